#pragma once
// Routing, transmitter and storage items of the device dialogue, and the aggregate record of
// the last device state the main window keeps. All functions are stateless.
#include "uMR_NMEA_Codec.h"

enum class TNMEA_BAUDRATE : uint8_t { baud4800, baud38400, baud115200 };

// Which GNSS sentences an output carries.
enum class TNMEA_GPS_SENTENCE : uint8_t { gpsOUT_NONE, gpsOUT_RMC, gpsOUT_RMC_GLL_GGS, gpsOUT_ALL };

// SD_LOG: the flash is used for logging; SD_MSD: it is offered to the PC as a USB drive.
enum class TNMEA_SD_STATUS : uint8_t { SD_LOG, SD_MSD };

// Routing of one data source: baud rate (NMEA 0183 ports only) and the outputs it feeds.
struct TNMEA_OUTPUT {
    TNMEA_BAUDRATE baudRate = TNMEA_BAUDRATE::baud4800;
    bool toNMEA_1 = false;
    bool toNMEA_2 = false;
    bool toNMEA_3 = false;
    bool toUSB = false;
    bool toWIFI = false;
    bool toN2K = false;
    bool toLAN = false;
    bool operator==(const TNMEA_OUTPUT &) const = default;
};

struct TNMEA_GPS_OUTPUT {
    int32_t GPS_Source = 0;
    TNMEA_GPS_SENTENCE toNMEA_1 = TNMEA_GPS_SENTENCE::gpsOUT_NONE;
    TNMEA_GPS_SENTENCE toNMEA_2 = TNMEA_GPS_SENTENCE::gpsOUT_NONE;
    TNMEA_GPS_SENTENCE toNMEA_3 = TNMEA_GPS_SENTENCE::gpsOUT_NONE;
    TNMEA_GPS_SENTENCE toUSB = TNMEA_GPS_SENTENCE::gpsOUT_NONE;
    TNMEA_GPS_SENTENCE toWIFI = TNMEA_GPS_SENTENCE::gpsOUT_NONE;
    TNMEA_GPS_SENTENCE toLAN = TNMEA_GPS_SENTENCE::gpsOUT_NONE;
    TNMEA_GPS_SENTENCE toN2K = TNMEA_GPS_SENTENCE::gpsOUT_NONE;
    bool operator==(const TNMEA_GPS_OUTPUT &) const = default;
};

// AIS distance filters. A limit is the square of the range in nautical miles, -1 for "none"
// (65535 on the wire). Filter 1 applies to the NMEA 0183 outputs, filter 2 to USB, WiFi and
// NMEA 2000.
struct TNMEA_DFILT {
    int32_t DistFlt1_Limit = 0;
    int32_t DistFlt2_Limit = 0;
    bool DistFltOut1_en = false;
    bool DistFltOut2_en = false;
    bool operator==(const TNMEA_DFILT &) const = default;
};

// Alarm sentences on the plotter outputs; true when the device reports "0".
struct TNMEA_ALRM_OUTPUT {
    bool enabled = false;
    bool operator==(const TNMEA_ALRM_OUTPUT &) const = default;
};

struct TNMEA_SILENT {
    bool HWenabled = false;   // silenced by the hardware switch
    bool SWenabled = false;   // silenced by setting (receive only)
    bool bSilentMode = false; // not filled by the decoder
    bool operator==(const TNMEA_SILENT &) const = default;
};

struct TNMEA_SAIS {
    bool enabled = false; // long-range AIS transmissions on
    bool operator==(const TNMEA_SAIS &) const = default;
};

struct TNMEA_SD_CARD {
    TNMEA_SD_STATUS Status = TNMEA_SD_STATUS::SD_LOG;
    bool operator==(const TNMEA_SD_CARD &) const = default;
};

struct TNMEA_LOGGING {
    bool enabled = false; // AIS and GNSS data logging on
    bool operator==(const TNMEA_LOGGING &) const = default;
};

// The last routing, transmitter and storage state received from the device. No item fills
// LAN_Output or N2K_Output; the MUX item is the third NMEA 0183 port (NMEA3_Output).
struct TNMEA_SVOX_Interface {
    TNMEA_ALRM_OUTPUT Alarm_Output;
    TNMEA_DFILT DistFilt;
    TNMEA_GPS_OUTPUT GPS_Output;
    TNMEA_OUTPUT AIS_Output;
    TNMEA_OUTPUT NMEA1_Output;
    TNMEA_OUTPUT NMEA2_Output;
    TNMEA_OUTPUT NMEA3_Output;
    TNMEA_OUTPUT USB_Output;
    TNMEA_OUTPUT WIFI_Output;
    TNMEA_OUTPUT LAN_Output;
    TNMEA_OUTPUT N2K_Output;
    TNMEA_SILENT Silent;
    TNMEA_SAIS SAIS;
    TNMEA_SD_CARD SD_Card;
    TNMEA_LOGGING Logging;
    TNMEA_KEY Key;
    bool operator==(const TNMEA_SVOX_Interface &) const = default;
};

// Routing decoders never raise: a missing field gives the item's default record.
void NMEA_DecodeGPSCONF(const QStringList &fields, TNMEA_GPS_OUTPUT &gps);
void NMEA_DecodeNMEA1(const QStringList &fields, TNMEA_OUTPUT &out);
void NMEA_DecodeNMEA2(const QStringList &fields, TNMEA_OUTPUT &out);
void NMEA_DecodeMUX(const QStringList &fields, TNMEA_OUTPUT &out);
void NMEA_DecodeUSB(const QStringList &fields, TNMEA_OUTPUT &out);
void NMEA_DecodeWIFI(const QStringList &fields, TNMEA_OUTPUT &out);
void NMEA_DecodeAIS(const QStringList &fields, TNMEA_OUTPUT &out);
// Leaves `filter` unchanged when the reply has five fields or fewer.
void NMEA_DecodeNDFILT(const QStringList &fields, TNMEA_DFILT &filter);
// These raise ENMEA_Error when their value fields are missing (the item's minimum field count,
// checked by NMEA_DecodeReply, which they go through).
bool NMEA_DecodeALM(const QStringList &fields);
void NMEA_DecodeSM(const QStringList &fields, TNMEA_SILENT &silent);
bool NMEA_DecodeSAIS(const QStringList &fields);
TNMEA_SD_STATUS NMEA_DecodeSD(const QStringList &fields);
bool NMEA_DecodeLOG(const QStringList &fields);

QString NMEA_EncodeGPSCONF(const TNMEA_GPS_OUTPUT &gps);
QString NMEA_EncodeNMEA1(const TNMEA_OUTPUT &out);
QString NMEA_EncodeNMEA2(const TNMEA_OUTPUT &out);
QString NMEA_EncodeMUX(const TNMEA_OUTPUT &out);
QString NMEA_EncodeUSB(const TNMEA_OUTPUT &out);
QString NMEA_EncodeWIFI(const TNMEA_OUTPUT &out);
QString NMEA_EncodeAIS(const TNMEA_OUTPUT &out);
QString NMEA_EncodeNDFILT(const TNMEA_DFILT &filter);
QString NMEA_EncodeALM(bool enabled);
QString NMEA_EncodeSM(const TNMEA_SILENT &silent);
QString NMEA_EncodeSAIS(bool enabled);
QString NMEA_EncodeSD(bool toDrive);
QString NMEA_EncodeLOG(bool enabled);

// Commands the pages send directly, without a request item.
// "PMRV,SET,SD,FORMAT": format the device's flash.
QString NMEA_EncodeSD_FORMAT();
// "PMRV,SET,WIFI_NMEA,0" before and ",1" after a sequence of WiFi module commands.
QString NMEA_EncodeWIFI_NMEA(bool on);
// "PMRV,SET,WIFI_CMD," + length of `text` in uppercase hex (at least two digits) + "," +
// ("1" for an AT command, "0" for an escape string) + "," + text. The length field delimits
// the text, so it may hold ","; the other reserved characters raise ENMEA_Error.
QString NMEA_EncodeWIFI_CMD(const QString &text, bool atCommand);
