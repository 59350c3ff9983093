#pragma once
// Sentence framing, checksum and classification, and the item codecs of the device dialogue.
#include "uMR_Types.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <stdexcept>

// The 39 sentence types; the ordinals are stored as bytes by the line handlers. Their names
// and wire texts: uMR_NMEA_Items.h.
enum class TNMEA_Typ : uint8_t {
    nmVDM,
    nmVDM_S,
    nmVDM_M,
    nmVDO,
    nmRMC,
    nmGGA,
    nmGLL,
    nmGSV,
    nmZDA,
    nmPMRV,
    nmSSD,
    nmVSD,
    nmMMSI,
    nmANCHOR,
    nmVER,
    nmPRODDATE,
    nmNMEA1,
    nmNMEA2,
    nmMUX,
    nmUSB,
    nmWIFI_CONF,
    nmAIS_CONF,
    nmALM,
    nmVSWR,
    nmALR,
    nmTXT,
    nmNDFILT,
    nmCPA,
    nmGPSCONF,
    nmGSA,
    nmADC,
    nmLED,
    nmSD,
    nmLOG,
    nmSIL,
    nmSAIS,
    nmKEY,
    nmUBX_MON_HW,
    nmNONE_NMEA
};
inline constexpr int NMEA_TYP_COUNT = 39;

// Raised by decoders on malformed input and by encoders on text that would break the framing.
class ENMEA_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "$" + body + "*" + two uppercase hexadecimal checksum digits.
QString NMEA_BuildSentence(const QString &body);
// XOR of the low 8 bits of every character of the body, as two uppercase hex digits.
QString NMEA_Checksum(const QString &body);
// Checksum test of a received line (start character, body, "*", two digits; no CR LF). The
// "*" must stand before the two digits.
bool NMEA_ChecksumOK(const QString &line);
// Clears and refills `fields`; returns nmNONE_NMEA for unknown lines and bad checksums.
TNMEA_Typ NMEA_Classify(const QString &line, QStringList &fields);

// The unit's number format: the C locale, so "." is the decimal separator whatever the system.
const QLocale &NMEA_NumberFormat();
// Field `index` of a decoded line; raises ENMEA_Error when the line has no such field.
const QString &NMEA_Field(const QStringList &fields, int index);
// A decimal integer field: optional "+" or "-", then digits only, within 32 bits. Anything
// else, blanks included, is not a number (nullopt), whichever decoder reads it.
std::optional<int32_t> NMEA_ParseInt(QStringView text);
// A hexadecimal field as the device writes it, without prefix: up to 32 bits, the top bit
// giving a negative number as on the device.
std::optional<int32_t> NMEA_ParseHex(QStringView text);

// ---------------------------------------------------------------------------------------------
// Configuration items: identity and static data, CPA and anchor alarms, the factory-reset key
// and the store command (names and query bodies: uMR_NMEA_Items.h). All functions are
// stateless.

// Request items, in the order the sequencer works through them.
enum class TScanReq : uint8_t {
    START,
    REQ_SSD,
    REQ_VSD,
    REQ_MMSI,
    REQ_VER,
    REQ_GPS,
    REQ_CPA,
    REQ_PRODDATE,
    REQ_ANCHOR,
    REQ_HOOK,
    REQ_NMEA1,
    REQ_NMEA2,
    REQ_MUX,
    REQ_USB,
    REQ_WIFI,
    REQ_AIS,
    REQ_ALM,
    REQ_VSWR,
    REQ_NDFILT,
    REQ_SD,
    REQ_LOG,
    REQ_LED,
    REQ_SIL,
    REQ_SAIS,
    REQ_KEY,
    REQ_FACTORY,
    REQ_SAVE,
    NONE
};
inline constexpr int SCAN_REQ_COUNT = 28;

struct TNMEA_SSD {
    QString CallSign;
    QString Name;
    TAIS_GPS_Pos GPS_AntPos;
    bool operator==(const TNMEA_SSD &) const = default;
};

struct TNMEA_VSD {
    int32_t ShipType = 0;
    bool operator==(const TNMEA_VSD &) const = default;
};

struct TNMEA_MMSI {
    int32_t iMMSI = 0;
    QString sMMSI;
    bool operator==(const TNMEA_MMSI &) const = default;
};

struct TNMEA_VER {
    QString VendorID;
    QString SerNo;
    QString PartNo;
    QString SWver;
    QString HWver;
    bool operator==(const TNMEA_VER &) const = default;
};

struct TNMEA_PRODDATE {
    QString Date_Time;      // as received
    QString UNIX_Time;      // "0x" + seconds since 1970 in uppercase hex, at least 8 digits
    QDateTime DateTimeType; // UTC
    bool operator==(const TNMEA_PRODDATE &) const = default;
};

struct TNMEA_CPA {
    int32_t tCPA = 0;       // minutes
    int32_t dCPA = 0;       // 1/100 nautical mile
    bool SWenabled = false; // switched on by setting
    bool HWenabled = false; // switched on by the device's hardware switch
    bool operator==(const TNMEA_CPA &) const = default;
};

struct TNMEA_ANCHOR {
    int32_t Radius = 0; // metres
    bool SWenabled = false;
    bool HWenabled = false;
    bool operator==(const TNMEA_ANCHOR &) const = default;
};

struct TNMEA_KEY {
    QString sValue; // key the device reports for a factory reset
    QString sPIN;   // one-time PIN entered by the operator
    bool operator==(const TNMEA_KEY &) const = default;
};

// Returns `text` when it can travel as one field of a sentence. Raises ENMEA_Error naming
// `fieldName` when the text holds a character the framing reserves ("," "*" "$" "!" "\" "^"
// "~" CR LF). With `commaAllowed` a "," is let through, for texts whose extent the sentence
// gives by a length field. Every encoder that takes text goes through here.
const QString &NMEA_CheckFieldText(const QString &text, const char *fieldName, bool commaAllowed = false);

// Decoders take the field list of NMEA_Classify. They go through NMEA_DecodeReply
// (uMR_NMEA_Items.h), which raises ENMEA_Error on a reply with fewer fields than its item's
// minimum (VSD has none: a missing type is 0); PRODDATE also raises on a date that is not
// ISO 8601. The output is written only on success.
void NMEA_DecodeSSD(const QStringList &fields, TNMEA_SSD &ssd);
int32_t NMEA_DecodeVSD(const QStringList &fields);
void NMEA_DecodeMMSI(const QStringList &fields, TNMEA_MMSI &mmsi);
void NMEA_DecodeVER(const QStringList &fields, TNMEA_VER &ver);
void NMEA_DecodePRODDATE(const QStringList &fields, TNMEA_PRODDATE &date);
void NMEA_DecodeCPA(const QStringList &fields, TNMEA_CPA &cpa);
void NMEA_DecodeANCHOR(const QStringList &fields, TNMEA_ANCHOR &anchor);
void NMEA_DecodeKEY(const QStringList &fields, QString &sValue);

// Encoders return the body for NMEA_BuildSentence; text fields are checked as above.
QString NMEA_EncodeSSD(const TNMEA_SSD &ssd);
QString NMEA_EncodeVSD(int32_t shipType);
QString NMEA_EncodeMMSI(const TNMEA_MMSI &mmsi);
QString NMEA_EncodeCPA(const TNMEA_CPA &cpa);
QString NMEA_EncodeANCHOR(const TNMEA_ANCHOR &anchor);
QString NMEA_EncodeFACTORY(const TNMEA_KEY &key);
QString NMEA_EncodeSAVE();
