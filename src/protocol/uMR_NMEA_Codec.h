#pragma once
// Sentence framing, checksum and classification, and the item codecs of the device dialogue.
#include "uMR_Types.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <stdexcept>

// The 39 sentence types; the ordinals are stored as bytes by the line handlers.
enum class TNMEA_Typ : uint8_t {
    nmVDM, nmVDM_S, nmVDM_M, nmVDO, nmRMC, nmGGA, nmGLL, nmGSV, nmZDA, nmPMRV,
    nmSSD, nmVSD, nmMMSI, nmANCHOR, nmVER, nmPRODDATE, nmNMEA1, nmNMEA2, nmMUX, nmUSB,
    nmWIFI_CONF, nmAIS_CONF, nmALM, nmVSWR, nmALR, nmTXT, nmNDFILT, nmCPA, nmGPSCONF, nmGSA,
    nmADC, nmLED, nmSD, nmLOG, nmSIL, nmSAIS, nmKEY, nmUBX_MON_HW, nmNONE_NMEA
};
inline constexpr int NMEA_TYP_COUNT = 39;

// Member name of a sentence type ("nmRMC"), as used in logs and in svox_decode's output.
QString NMEA_TypName(TNMEA_Typ typ);

// Raised by decoders on malformed input and by encoders on text that would break the framing.
class ENMEA_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "$" + body + "*" + two uppercase hexadecimal checksum digits.
QString NMEA_BuildSentence(const QString &body);
// XOR of the low 8 bits of every character of the body, as two uppercase hex digits.
QString NMEA_Checksum(const QString &body);
// Checksum test of a received line (start character, body, "*", two digits; no CR LF).
bool NMEA_ChecksumOK(const QString &line);
// Clears and refills `fields`; returns nmNONE_NMEA for unknown lines and bad checksums.
TNMEA_Typ NMEA_Classify(const QString &line, QStringList &fields);

// The unit's number format: the C locale, so "." is the decimal separator whatever the system.
const QLocale &NMEA_NumberFormat();
// Field `index` of a decoded line; raises ENMEA_Error when the line has no such field.
const QString &NMEA_Field(const QStringList &fields, int index);
