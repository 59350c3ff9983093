#pragma once
// The device's status reports (LED, ADC, GNSS receiver monitor), alarms and texts, the GNSS
// sentences RMC, GGA, GSA and GSV, and the commands that switch the reports on and off.
// All functions are stateless and may run on any thread.
#include "uMR_NMEA_Codec.h"

#include <QDateTime>
#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Report switches: "PMRV,DEBUG,<report>,1" or ",0".

enum class TNMEA_DEBUG_REPORT : uint8_t { ADC, LED, SD, SWITCH };

// Body for NMEA_BuildSentence, e.g. "PMRV,DEBUG,LED,1".
QString NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT report, bool on);

// ---------------------------------------------------------------------------------------------
// Records.

// Lamp state: the bit mask and one flag per bit.
struct TNMEA_LED {
    int32_t LED = 0;
    QString sLED;             // field as received
    bool LED_Warning = false; // bit 0
    bool LED_OK = false;      // bit 1
    bool LED_Error = false;   // bit 2
    bool LED_SRM = false;     // bit 3
    bool LED_Silent = false;  // bit 4
    bool LED_Rx = false;      // bit 5
    bool LED_Tx = false;      // bit 6
    bool LED_CPA = false;     // bit 7
    bool operator==(const TNMEA_LED &) const = default;
};

// Analogue measurements, each as number and display text.
struct TNMEA_ADC {
    int32_t RSSI1 = 0;
    QString sRSSI1;
    int32_t RSSI2 = 0;
    QString sRSSI2;
    int32_t PwrFw = 0; // forward transmit power, raw count
    QString sPwrFw;
    int32_t PwrRev = 0; // reflected power, raw count
    QString sPwrRev;
    int32_t IdleVolt = 0; // supply at rest, raw count of 0.16 V
    QString sIdleVolt;
    int32_t TxVolt = 0; // supply while transmitting, raw count of 0.16 V
    QString sTxVolt;
    int32_t SysLock = 0;
    QString sSysLock;
    int32_t Sys3Lock = 0;
    QString sSys3Lock;
    int32_t BB3_Threshold = 0;
    QString sBB3_Threshold;
    int32_t Temperature = 0; // degrees Celsius
    QString sTemperature;
    bool operator==(const TNMEA_ADC &) const = default;
};

enum class TNMEA_UBX_ANT_STATUS : uint8_t { gpsAntInit, gpsAntUnknown, gpsAntOK, gpsAntShort, gpsAntOpen };
enum class TNMEA_UBX_ANT_POWER : uint8_t { gpsAntPwrOff, gpsAntPwrOn, gpsAntPwrUnknown };
enum class TNMEA_UBX_ITFM : uint8_t { gpsITFM_Unknown, gpsITFM_OK, gpsITFM_Warning, gpsITFM_Critical };

// The device's copy of its GNSS receiver's hardware status (u-blox MON-HW).
struct TNMEA_UBX_MON_HW {
    int32_t Noise = 0;
    QString sNoise;
    int32_t AGC = 0;
    QString sAGC;
    TNMEA_UBX_ANT_STATUS AntennaStatus = TNMEA_UBX_ANT_STATUS::gpsAntInit;
    TNMEA_UBX_ANT_POWER AntennaPower = TNMEA_UBX_ANT_POWER::gpsAntPwrOff;
    bool RTC_IsCal = false;
    bool RTC_Absent = false;
    bool saveBootActive = false;
    TNMEA_UBX_ITFM InterfMonitor = TNMEA_UBX_ITFM::gpsITFM_Unknown;
    int32_t CW_Jamming = 0;
    QString sCW_Jamming;
    bool operator==(const TNMEA_UBX_MON_HW &) const = default;
};

struct TNMEA_ALR {
    QString Zeit;        // alarm time
    QString ID;          // alarm number
    QString Zustand;     // condition
    QString Quittierung; // acknowledge state
    QString Text0;
    bool operator==(const TNMEA_ALR &) const = default;
};

struct TNMEA_TXT {
    QString ID;
    QString Text0;
    bool operator==(const TNMEA_TXT &) const = default;
};

// Own position and motion. A null DateTime stands for "no time" (the record of a line
// without a fix). Lat and Lon are declared for the display but not filled by the decoder.
struct TNMEA_RMC {
    QDateTime DateTime;
    bool Valid = false;
    QString sLat;              // degrees with five decimals
    int32_t iLat = AIS_LAT_NA; // 1/10000 minute, north positive
    QString sLon;
    int32_t iLon = AIS_LON_NA; // east positive
    int32_t SOG = AIS_SOG_NA;  // 1/10 knot
    QString sSog;
    int32_t COG = AIS_COG_NA; // 1/10 degree
    QString sCOG;
    double Lat = 0;
    double Lon = 0;
    bool operator==(const TNMEA_RMC &) const = default;
};

struct TNMEA_GGA {
    QString SatInUse;
    bool operator==(const TNMEA_GGA &) const = default;
};

enum class TNMEA_GPS_FIX : uint8_t { GPS_FIX_NO, GPS_FIX_2D, GPS_FIX_3D };

struct TNMEA_GSA {
    TNMEA_GPS_FIX GPS_Fix = TNMEA_GPS_FIX::GPS_FIX_NO;
    std::array<QString, 12> Active_Sats; // satellite numbers
    QString PDOP;
    QString HDOP;
    QString VDOP;
    bool operator==(const TNMEA_GSA &) const = default;
};

struct TNMEA_GSV {
    bool FirstMultiSentence = false;
    QString SatInView;
    QString SatID1;
    QString SatSNR1;
    QString SatID2;
    QString SatSNR2;
    QString SatID3;
    QString SatSNR3;
    QString SatID4;
    QString SatSNR4;
    bool operator==(const TNMEA_GSV &) const = default;
};

// ---------------------------------------------------------------------------------------------
// Decoders. They take the field list of NMEA_Classify. Where a decoder raises (ENMEA_Error:
// GGA without field 7, RMC date or time unreadable, MON-HW fields 5 to 7 missing or its flag
// field not hexadecimal) the output is left untouched; every other problem gives defaults.

// Fewer than 4 fields: LED 0 and sLED empty, the flags untouched.
void NMEA_DecodeLED(const QStringList &fields, TNMEA_LED &led);
void NMEA_DecodeADC(const QStringList &fields, TNMEA_ADC &adc);
void NMEA_DecodeMONHW(const QStringList &fields, TNMEA_UBX_MON_HW &monhw);
void NMEA_DecodeALR(const QStringList &fields, TNMEA_ALR &alr);
void NMEA_DecodeTXT(const QStringList &fields, TNMEA_TXT &txt);
void NMEA_DecodeRMC(const QStringList &fields, TNMEA_RMC &rmc);
void NMEA_DecodeGGA(const QStringList &fields, QString &SatInUse);
// Fewer than 18 fields: the record is left as it was.
void NMEA_DecodeGSA(const QStringList &fields, TNMEA_GSA &gsa);
void NMEA_DecodeGSV(const QStringList &fields, TNMEA_GSV &gsv);

// Sub-decoders of RMC. `value` is ddmm.mmmm (latitude) or dddmm.mmmm (longitude); the
// hemisphere "S" or "W" negates. An unreadable value gives "n.a." and the not-available value.
void NMEA_DecodeLat(const QString &value, const QString &hemisphere, int32_t &iLat, QString &sLat);
void NMEA_DecodeLon(const QString &value, const QString &hemisphere, int32_t &iLon, QString &sLon);
// Course in degrees and speed in knots, to 1/10 units; "n.a." and the not-available value
// when empty or unreadable.
void NMEA_DecodeCOG(const QString &text, int32_t &COG, QString &sCOG);
void NMEA_DecodeSOG(const QString &text, int32_t &SOG, QString &sSog);
