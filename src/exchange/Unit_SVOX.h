#pragma once
// The settings model: the configuration the operator wants the transponder to have. The pages
// edit it and the save sequence sends it. A plain value holder: no I/O, no validation.
#include "uMR_Types.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// Which GNSS sentences an output carries; gpsNorm is the RMC+GLL+GGS set.
enum class TSVOX_GPS_Sentences : uint8_t { gpsAll, gpsRMC, gpsNorm, gpsNone };
enum class TSVOX_GPS_Source : uint8_t { gpsInt, gpsExt };
enum class TSVOX_BAUDRATE : uint8_t { baud4800, baud38400, baud115200 };
enum class TSVOX_SD_Status : uint8_t { sdLogging, sdDrive };
enum class TRx_Setting : uint8_t { rxAIS_AIS, rxProp_AIS, rxProp_Prop };

struct TSVOX_GPS_OUTPUT {
    TSVOX_GPS_Sentences toNMEA_1 = TSVOX_GPS_Sentences::gpsAll;
    TSVOX_GPS_Sentences toNMEA_2 = TSVOX_GPS_Sentences::gpsAll;
    TSVOX_GPS_Sentences toNMEA_3 = TSVOX_GPS_Sentences::gpsAll;
    TSVOX_GPS_Sentences toUSB = TSVOX_GPS_Sentences::gpsAll;
    TSVOX_GPS_Sentences toWiFi = TSVOX_GPS_Sentences::gpsAll;
    TSVOX_GPS_Sentences toN2K = TSVOX_GPS_Sentences::gpsAll;
    TSVOX_GPS_Sentences toLAN = TSVOX_GPS_Sentences::gpsAll;
    bool operator==(const TSVOX_GPS_OUTPUT &) const = default;
};

// Same layout as TNMEA_OUTPUT.
struct TSVOX_OUTPUT {
    TSVOX_BAUDRATE baudRate = TSVOX_BAUDRATE::baud4800;
    bool toNMEA_1 = false;
    bool toNMEA_2 = false;
    bool toNMEA_3 = false;
    bool toUSB = false;
    bool toWiFi = false;
    bool toN2K = false;
    bool toLAN = false;
    bool operator==(const TSVOX_OUTPUT &) const = default;
};

// Same meaning as TNMEA_DFILT.
struct TSVOX_DFILT {
    int32_t DistFlt1_Limit = 0;
    int32_t DistFlt2_Limit = 0;
    bool DistFltOut1_en = false;
    bool DistFltOut2_en = false;
    bool operator==(const TSVOX_DFILT &) const = default;
};

// Same meaning as TNMEA_KEY.
struct TSVOX_KEY {
    QString sValue;
    QString sPIN;
    bool operator==(const TSVOX_KEY &) const = default;
};

// The VHF channel numbers the device knows and their frequencies in MHz, entry by entry.
struct TSVOX_ChannelTable {
    QStringList Channels;
    QStringList Frequencies;
};
// Builds the 120-entry table: 1001-1028 and 1060-1088 (ship stations), 2001-2028 and
// 2060-2088 (coast stations), then the six special channels 3000 to 3007.
TSVOX_ChannelTable SVOX_ChannelTable();

// A property Foo is Foo() and SetFoo(v) over the private field FFoo; setters are plain
// assignments without side effects or range checks.
#define SVOX_PROPERTY(Type, Name, Init)                                                                      \
public:                                                                                                      \
    Type Name() const                                                                                        \
    {                                                                                                        \
        return F##Name;                                                                                      \
    }                                                                                                        \
    void Set##Name(const Type &value)                                                                        \
    {                                                                                                        \
        F##Name = value;                                                                                     \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type F##Name = Init;

class TSVOX_Setting {
public:
    TSVOX_Setting();

    // Entry lists of the pages' choice boxes; owned by the instance.
    const QStringList &ShipTypList() const { return FShipTypList; }
    const QStringList &TargetRange1() const { return FTargetRange1; }
    const QStringList &TargetRange2() const { return FTargetRange2; }

    SVOX_PROPERTY(QString, MMSI, QStringLiteral("000000000"))
    SVOX_PROPERTY(QString, ShipsName, {})
    SVOX_PROPERTY(QString, CallSign, {})
    SVOX_PROPERTY(int32_t, ShipTypItem, 2)
    SVOX_PROPERTY(TAIS_GPS_Pos, Dimension, {})
    SVOX_PROPERTY(TSVOX_DFILT, DistFilter, {})
    SVOX_PROPERTY(TSVOX_GPS_OUTPUT, GPS_Output, AllNorm())
    SVOX_PROPERTY(TSVOX_OUTPUT, AIS_Output, {})
    SVOX_PROPERTY(TSVOX_OUTPUT, NMEA1_Output, {})
    SVOX_PROPERTY(TSVOX_OUTPUT, NMEA2_Output, {})
    SVOX_PROPERTY(TSVOX_OUTPUT, NMEA3_Output, {})
    SVOX_PROPERTY(TSVOX_OUTPUT, USB_Output, {})
    SVOX_PROPERTY(TSVOX_OUTPUT, WIFI_Output, {})
    SVOX_PROPERTY(int32_t, TCPA, 30) // minutes
    SVOX_PROPERTY(int32_t, CPA, 15)  // 1/100 nautical mile
    SVOX_PROPERTY(bool, CPA_en, false)
    SVOX_PROPERTY(int32_t, AnchorRadius, 500) // metres
    SVOX_PROPERTY(bool, AnchorAlarm_en, false)
    // True when the "Alarm on Plotter" switch is off: the opposite sense of the ALM item.
    SVOX_PROPERTY(bool, ALR_Sentence_en, true)
    SVOX_PROPERTY(bool, RxOnly_SW, false)
    SVOX_PROPERTY(bool, SAIS_en, false)
    SVOX_PROPERTY(TSVOX_SD_Status, SD_Status, TSVOX_SD_Status::sdLogging)
    SVOX_PROPERTY(bool, Logging_On, false)
    SVOX_PROPERTY(TSVOX_KEY, Key, {})
    SVOX_PROPERTY(bool, ErrorActive, false)
    SVOX_PROPERTY(bool, WarningActive, false)
    // Not sent: the GPS set sentence always carries source 0.
    SVOX_PROPERTY(TSVOX_GPS_Source, GPS_Source, TSVOX_GPS_Source::gpsInt)

    // Held only: no operation of the tool reads or writes these after construction.
    SVOX_PROPERTY(bool, GPS_ForceExt, false)
    SVOX_PROPERTY(bool, Switch_Function, false)
    SVOX_PROPERTY(bool, ClosedUserGroup_en, false)
    SVOX_PROPERTY(bool, AISconnectedToMux, false)
    SVOX_PROPERTY(bool, Mux_Out1_en, true)
    SVOX_PROPERTY(bool, Mux_Out2_en, true)
    SVOX_PROPERTY(bool, Baudrate_Out1_Hi, true)
    SVOX_PROPERTY(bool, Baudrate_Mux_Hi, false)
    SVOX_PROPERTY(bool, TargetFlt_Out1_en, false)
    SVOX_PROPERTY(bool, TargetFlt_Out2_en, false)
    SVOX_PROPERTY(int32_t, TargetRangeItem1, 2)
    SVOX_PROPERTY(int32_t, TargetRangeItem2, 2)
    SVOX_PROPERTY(int32_t, TargetFlt_Range1, 6)
    SVOX_PROPERTY(int32_t, TargetFlt_Range2, 6)
    // Indices into the channel table; the defaults are channels 3000 and 3001.
    SVOX_PROPERTY(int32_t, ITU_Chan1_Item, 114)
    SVOX_PROPERTY(int32_t, ITU_Chan2_Item, 115)
    SVOX_PROPERTY(TRx_Setting, RxSetting, TRx_Setting::rxAIS_AIS)
    SVOX_PROPERTY(QString, string_SDStatus, {})

private:
    static TSVOX_GPS_OUTPUT AllNorm();

    QStringList FShipTypList;
    QStringList FTargetRange1;
    QStringList FTargetRange2;
    QStringList FChannelList;
    QStringList FFrequencyList;
};

#undef SVOX_PROPERTY
