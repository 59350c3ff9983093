/*
 * Frames sentences, computes and verifies checksums, splits lines into fields, classifies them and
 * parses their numbers, and encodes and decodes the configuration items. NMEA_Classify splits a
 * line, takes the type from the AIS address or from the reply item that follows "RES", and keeps
 * it only when the checksum holds. Decoders pass the resulting fields to NMEA_DecodeReplyAs, which
 * calls the matching ReplyBody function. Encoders build bodies whose texts go through
 * NMEA_CheckFieldText, ready for NMEA_BuildSentence.
 */
#include "uMR_NMEA_Codec.h"

#include "uMR_NMEA_Items.h"
#include "uMR_NMEA_ReplyBody.h"

#include <limits>

namespace {

// Example: body "AB" gives 0x41 ^ 0x42 = 0x03.
uint8_t checksumOf(QStringView body)
{
    uint8_t sum = 0;
    for (QChar c : body)
        sum ^= static_cast<uint8_t>(c.unicode() & 0xFF);
    return sum;
}

QString hex2(uint8_t value)
{
    // Pads to two digits: 0x3 gives "03", 0xA5 gives "A5".
    return QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

QString NMEA_Checksum(const QString &body)
{
    return hex2(checksumOf(body));
}

QString NMEA_BuildSentence(const QString &body)
{
    return u'$' + body + u'*' + NMEA_Checksum(body);
}

bool NMEA_ChecksumOK(const QString &line)
{
    const qsizetype n = line.size();
    if (n < 4)
        return false; // no room for a start character, "*" and two digits
    // The digits are a checksum only behind "*": without it they are data that happen to
    // match, and a damaged line would pass.
    if (line[n - 3] != u'*')
        return false;
    // Skips the start character and the last three. Example: "$AB*03" has n = 6 and body "AB".
    const QStringView body = QStringView(line).mid(1, n - 4);
    // The digits as hex2 writes them (uppercase), compared in place.
    const uint8_t sum = checksumOf(body);
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    // Lowercase checksum digits never match.
    return line[n - 2] == kHex[sum >> 4] && line[n - 1] == kHex[sum & 0xF];
}

TNMEA_Typ NMEA_Classify(const QString &line, QStringList &fields)
{
    fields.clear();
    // Lines that start with neither "$" nor "!" give no fields.
    if (line.isEmpty() || (line[0] != u'$' && line[0] != u'!'))
        return TNMEA_Typ::nmNONE_NMEA;

    // The last character is never examined, and text after the last separator is dropped,
    // so the checksum digits never become a field.
    // Empty fields are null strings.
    qsizetype start = 0;
    // Example: "$GPRMC,A,B*1F" gives "$GPRMC", "A" and "B"; the start character stays in field 0,
    // and "1F" after the last separator is dropped.
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u',' || c == u'*') {
            fields.append(i > start ? line.sliced(start, i - start) : QString());
            start = i + 1;
        }
    }
    // Fewer than three fields means fields[2] below would not exist.
    if (fields.size() < 3)
        return TNMEA_Typ::nmNONE_NMEA;

    // The AIS sentences go by their address whatever follows it; any other line whose second
    // field is RES is a reply, whatever its address.
    TNMEA_Typ typ = TNMEA_Typ::nmNONE_NMEA;
    // An AIS line whose address is unknown falls through to the RES test below.
    if (fields[0].startsWith(u'!'))
        typ = NMEA_TypOfAddress(fields[0]);
    if (typ == TNMEA_Typ::nmNONE_NMEA)
        typ = fields[1] == u"RES" ? NMEA_TypOfReplyItem(fields[2]) : NMEA_TypOfAddress(fields[0]);

    // The checksum is tested only once a type was found; a failure turns the type back to
    // nmNONE_NMEA.
    if (typ != TNMEA_Typ::nmNONE_NMEA && !NMEA_ChecksumOK(line))
        typ = TNMEA_Typ::nmNONE_NMEA;
    return typ;
}

const QLocale &NMEA_NumberFormat()
{
    // Built once. Formatting writes no group separator, and parsing rejects input that contains
    // one.
    static const QLocale format = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return c;
    }();
    return format;
}

const QString &NMEA_Field(const QStringList &fields, int index)
{
    if (index < 0 || index >= fields.size())
        throw ENMEA_Error("missing field " + std::to_string(index));
    return fields[index];
}

std::optional<int32_t> NMEA_ParseInt(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    // A sign alone leaves i at the end and is refused below.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // One more than the int32 maximum is allowed through the loop, because "-2147483648" needs
        // it; the check after negating refuses "2147483648".
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> NMEA_ParseHex(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
        // Example: "FFFFFFFF" gives -1 and "80000000" gives -2147483648; leading zeros are
        // accepted because only the value is bounded.
        if (value > std::numeric_limits<uint32_t>::max())
            return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// ---------------------------------------------------------------------------------------------
// Configuration items

namespace {

const char *flag(bool on)
{
    return on ? "1" : "0";
}

} // namespace

const QString &NMEA_CheckFieldText(const QString &text, const char *fieldName, bool commaAllowed)
{
    static constexpr char16_t kReserved[] = u",*$!\\^~\r\n";
    for (QChar c : text) {
        // A "," passes when commas are allowed; any character outside the reserved set passes.
        if ((c == u',' && commaAllowed) || !QStringView(kReserved).contains(c))
            continue;
        // CR and LF are named in the message, because they would not show as characters.
        const std::string shown = c == u'\r' ? "CR" : c == u'\n' ? "LF" : std::string(1, char(c.unicode()));
        throw ENMEA_Error(std::string(fieldName) + ": reserved character '" + shown + "' not allowed");
    }
    return text;
}

// The reply bodies read their fields unchecked: NMEA_DecodeReply has checked the item's
// minimum field count (uMR_NMEA_Items.cpp).

TNMEA_SSD ReplyBody::SSD(const QStringList &f)
{
    // "@" is the AIS padding character; the device pads call sign and name with it.
    return {QString(f[1]).remove(u'@'), QString(f[2]).remove(u'@'), {f[3], f[4], f[5], f[6]}};
}

void NMEA_DecodeSSD(const QStringList &fields, TNMEA_SSD &ssd)
{
    ssd = NMEA_DecodeReplyAs<TNMEA_SSD>(TNMEA_Typ::nmSSD, fields);
}

int32_t NMEA_DecodeVSD(const QStringList &fields)
{
    // VSD does not go through the reply check: a missing or non-numeric field gives 0.
    return fields.size() > 1 ? NMEA_ParseInt(fields[1]).value_or(0) : 0;
}

TNMEA_MMSI ReplyBody::MMSI(const QStringList &f)
{
    // A non-numeric MMSI gives 0, and the text is still kept as received.
    return {NMEA_ParseInt(f[3]).value_or(0), f[3]};
}

void NMEA_DecodeMMSI(const QStringList &fields, TNMEA_MMSI &mmsi)
{
    mmsi = NMEA_DecodeReplyAs<TNMEA_MMSI>(TNMEA_Typ::nmMMSI, fields);
}

TNMEA_VER ReplyBody::VER(const QStringList &f)
{
    // Field 5 is skipped.
    return {f[4], f[6], f[7], f[8], f[9]};
}

void NMEA_DecodeVER(const QStringList &fields, TNMEA_VER &ver)
{
    ver = NMEA_DecodeReplyAs<TNMEA_VER>(TNMEA_Typ::nmVER, fields);
}

TNMEA_PRODDATE ReplyBody::PRODDATE(const QStringList &f)
{
    const QString &text = f[3];
    // A date-time without a zone suffix is taken as UTC: the device keeps UTC.
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Only the first 40 characters of the text go into the message.
    if (!when.isValid())
        throw ENMEA_Error("PRODDATE: not an ISO 8601 date-time: " + text.left(40).toStdString());
    // A time read with no zone is relabelled UTC without moving its clock; toUTC then converts
    // times that carry an offset.
    if (when.timeSpec() == Qt::LocalTime)
        when.setTimeSpec(Qt::UTC);
    when = when.toUTC();
    // Dates before 1970 come out in two's complement, 16 digits, as a 64-bit hex dump would.
    const auto seconds = static_cast<quint64>(when.toSecsSinceEpoch());
    // At least 8 digits. Example: 255 seconds gives "0x000000FF".
    return {text, "0x" + QString::number(seconds, 16).toUpper().rightJustified(8, u'0'), when};
}

void NMEA_DecodePRODDATE(const QStringList &fields, TNMEA_PRODDATE &date)
{
    date = NMEA_DecodeReplyAs<TNMEA_PRODDATE>(TNMEA_Typ::nmPRODDATE, fields);
}

TNMEA_CPA ReplyBody::CPA(const QStringList &f)
{
    TNMEA_CPA cpa;
    const auto distance = NMEA_ParseInt(f[3]);
    const auto time = NMEA_ParseInt(f[4]);
    // Unless both numbers parse, distance and time stay 0.
    if (distance && time) {
        cpa.dCPA = *distance;
        cpa.tCPA = *time;
    }
    // Only an exact "1" counts as enabled.
    cpa.SWenabled = f[5] == u"1";
    cpa.HWenabled = f[6] == u"1";
    return cpa;
}

void NMEA_DecodeCPA(const QStringList &fields, TNMEA_CPA &cpa)
{
    cpa = NMEA_DecodeReplyAs<TNMEA_CPA>(TNMEA_Typ::nmCPA, fields);
}

TNMEA_ANCHOR ReplyBody::ANCHOR(const QStringList &f)
{
    // Any flag text other than "0", empty included, counts as enabled; a non-numeric radius gives
    // 0.
    return {NMEA_ParseInt(f[3]).value_or(0), f[4] != u"0", f[5] != u"0"};
}

void NMEA_DecodeANCHOR(const QStringList &fields, TNMEA_ANCHOR &anchor)
{
    anchor = NMEA_DecodeReplyAs<TNMEA_ANCHOR>(TNMEA_Typ::nmANCHOR, fields);
}

TNMEA_KEY ReplyBody::KEY(const QStringList &f)
{
    return {f[3], QString()}; // the PIN is the operator's, never the device's
}

void NMEA_DecodeKEY(const QStringList &fields, QString &sValue)
{
    // Only the device's key is handed back; the PIN slot of the decoded item is dropped.
    sValue = NMEA_DecodeReplyAs<TNMEA_KEY>(TNMEA_Typ::nmKEY, fields).sValue;
}

QString NMEA_EncodeSSD(const TNMEA_SSD &ssd)
{
    const TAIS_GPS_Pos &pos = ssd.GPS_AntPos;
    // An ENMEA_Error from any text check is raised before the body is built. The fields follow the
    // call sign and name with A, B, C, D, then "0" and "AI".
    return QStringList{"AISSD",
                       NMEA_CheckFieldText(ssd.CallSign, "CallSign"),
                       NMEA_CheckFieldText(ssd.Name, "Name"),
                       NMEA_CheckFieldText(pos.A, "A"),
                       NMEA_CheckFieldText(pos.B, "B"),
                       NMEA_CheckFieldText(pos.C, "C"),
                       NMEA_CheckFieldText(pos.D, "D"),
                       "0",
                       "AI"}
        .join(u',');
}

QString NMEA_EncodeVSD(int32_t shipType)
{
    // The ship type is followed by eight empty fields.
    return "AIVSD," + QString::number(shipType) + ",,,,,,,,";
}

QString NMEA_EncodeMMSI(const TNMEA_MMSI &mmsi)
{
    return "PMRV,SET,MMSI," + NMEA_CheckFieldText(mmsi.sMMSI, "sMMSI");
}

QString NMEA_EncodeCPA(const TNMEA_CPA &cpa)
{
    // The order is distance, time, then the setting flag; HWenabled is not sent.
    return QString("PMRV,SET,CPA,%1,%2,%3").arg(cpa.dCPA).arg(cpa.tCPA).arg(flag(cpa.SWenabled));
}

QString NMEA_EncodeANCHOR(const TNMEA_ANCHOR &anchor)
{
    // The radius is followed by the setting flag; HWenabled is not sent.
    return QString("PMRV,SET,ANCHOR,%1,%2").arg(anchor.Radius).arg(flag(anchor.SWenabled));
}

QString NMEA_EncodeFACTORY(const TNMEA_KEY &key)
{
    // The PIN is checked like any other text field before it is sent.
    return "PMRV,SET,FACTORY," + NMEA_CheckFieldText(key.sPIN, "sPIN");
}

QString NMEA_EncodeSAVE()
{
    return QStringLiteral("PMRV,SET,SAVE");
}
