#include "uMR_NMEA_Codec.h"

#include <array>

namespace {

const std::array<const char *, NMEA_TYP_COUNT> kTypNames = {
    "nmVDM", "nmVDM_S", "nmVDM_M", "nmVDO", "nmRMC", "nmGGA", "nmGLL", "nmGSV", "nmZDA", "nmPMRV",
    "nmSSD", "nmVSD", "nmMMSI", "nmANCHOR", "nmVER", "nmPRODDATE", "nmNMEA1", "nmNMEA2", "nmMUX", "nmUSB",
    "nmWIFI_CONF", "nmAIS_CONF", "nmALM", "nmVSWR", "nmALR", "nmTXT", "nmNDFILT", "nmCPA", "nmGPSCONF", "nmGSA",
    "nmADC", "nmLED", "nmSD", "nmLOG", "nmSIL", "nmSAIS", "nmKEY", "nmUBX_MON_HW", "nmNONE_NMEA"};

struct NamedTyp {
    const char *name;
    TNMEA_Typ typ;
};

// Item names of the device's replies ($xxx,RES,<item>,...).
const NamedTyp kReplyItems[] = {
    {"LED", TNMEA_Typ::nmLED},         {"ADC", TNMEA_Typ::nmADC},
    {"MMSI", TNMEA_Typ::nmMMSI},       {"ANCHOR", TNMEA_Typ::nmANCHOR},
    {"SAIS", TNMEA_Typ::nmSAIS},       {"NMEA1", TNMEA_Typ::nmNMEA1},
    {"NMEA2", TNMEA_Typ::nmNMEA2},     {"MUX", TNMEA_Typ::nmMUX},
    {"USB", TNMEA_Typ::nmUSB},         {"WIFI_CONF", TNMEA_Typ::nmWIFI_CONF},
    {"AIS_CONF", TNMEA_Typ::nmAIS_CONF}, {"ALM", TNMEA_Typ::nmALM},
    {"VSWR", TNMEA_Typ::nmVSWR},       {"NDFILT", TNMEA_Typ::nmNDFILT},
    {"CPA", TNMEA_Typ::nmCPA},         {"GPSCONF", TNMEA_Typ::nmGPSCONF},
    {"SD", TNMEA_Typ::nmSD},           {"LOG", TNMEA_Typ::nmLOG},
    {"SM", TNMEA_Typ::nmSIL},          {"PRODDATE", TNMEA_Typ::nmPRODDATE},
    {"KEY", TNMEA_Typ::nmKEY},         {"UBX_MON_HW", TNMEA_Typ::nmUBX_MON_HW},
};

// Address fields of the standard sentences the tool understands.
const NamedTyp kAddresses[] = {
    {"$GPRMC", TNMEA_Typ::nmRMC}, {"$GPGGA", TNMEA_Typ::nmGGA}, {"$GPGSV", TNMEA_Typ::nmGSV},
    {"$GPGSA", TNMEA_Typ::nmGSA}, {"$GPGLL", TNMEA_Typ::nmGLL}, {"$GPZDA", TNMEA_Typ::nmZDA},
    {"$AISSD", TNMEA_Typ::nmSSD}, {"$AIVSD", TNMEA_Typ::nmVSD}, {"$AIVER", TNMEA_Typ::nmVER},
    {"$AIALR", TNMEA_Typ::nmALR}, {"$AITXT", TNMEA_Typ::nmTXT},
};

TNMEA_Typ lookup(const QString &key, const auto &table) {
    for (const NamedTyp &entry : table)
        if (key == QLatin1String(entry.name))
            return entry.typ;
    return TNMEA_Typ::nmNONE_NMEA;
}

uint8_t checksumOf(QStringView body) {
    uint8_t sum = 0;
    for (QChar c : body)
        sum ^= static_cast<uint8_t>(c.unicode() & 0xFF);
    return sum;
}

QString hex2(uint8_t value) {
    return QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

QString NMEA_TypName(TNMEA_Typ typ) {
    const auto index = static_cast<size_t>(typ);
    return index < kTypNames.size() ? QString::fromLatin1(kTypNames[index]) : QString();
}

QString NMEA_Checksum(const QString &body) {
    return hex2(checksumOf(body));
}

QString NMEA_BuildSentence(const QString &body) {
    return u'$' + body + u'*' + NMEA_Checksum(body);
}

bool NMEA_ChecksumOK(const QString &line) {
    const qsizetype n = line.size();
    if (n < 4)
        return false; // no room for a start character, "*" and two digits
    const QStringView body = QStringView(line).mid(1, n - 4);
    return hex2(checksumOf(body)) == QStringView(line).right(2);
}

TNMEA_Typ NMEA_Classify(const QString &line, QStringList &fields) {
    fields.clear();
    if (line.isEmpty() || (line[0] != u'$' && line[0] != u'!'))
        return TNMEA_Typ::nmNONE_NMEA;

    // The last character is never examined, and text after the last separator is dropped,
    // so the checksum digits never become a field.
    QString current;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u',' || c == u'*') {
            fields.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (fields.size() < 3)
        return TNMEA_Typ::nmNONE_NMEA;

    TNMEA_Typ typ;
    if (fields[0] == u"!AIVDO")
        typ = TNMEA_Typ::nmVDO;
    else if (fields[0] == u"!AIVDM")
        typ = TNMEA_Typ::nmVDM;
    else if (fields[1] == u"RES")
        typ = lookup(fields[2], kReplyItems);
    else
        typ = lookup(fields[0], kAddresses);

    if (typ != TNMEA_Typ::nmNONE_NMEA && !NMEA_ChecksumOK(line))
        typ = TNMEA_Typ::nmNONE_NMEA;
    return typ;
}

const QLocale &NMEA_NumberFormat() {
    static const QLocale format = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return c;
    }();
    return format;
}

const QString &NMEA_Field(const QStringList &fields, int index) {
    if (index < 0 || index >= fields.size())
        throw ENMEA_Error("missing field " + std::to_string(index));
    return fields[index];
}
