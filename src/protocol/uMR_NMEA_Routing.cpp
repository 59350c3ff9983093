/*
 * Builds and reads the PMRV configuration bodies for output routing, GNSS sentence output, the
 * distance filter and the single-value items. Each of the six routing items is described as data:
 * a RoutingItem lists its baud rule and its TNMEA_OUTPUT flags in wire order. One decoder and one
 * encoder walk that list, so both sides use the same field order. Reply values start at fields[3].
 * The ReplyBody functions index fields without checks because NMEA_DecodeReply tests the row's
 * minimum count first.
 */
#include "uMR_NMEA_Routing.h"

#include "uMR_NMEA_Items.h"
#include "uMR_NMEA_ReplyBody.h"

#include <vector>

namespace {

using Flag = bool TNMEA_OUTPUT::*;

// How an item's reply reads the baud field; items without one carry no baud field.
enum class BaudRule { None, DefaultHigh, DefaultLow };

// One routing item: its name, the fields after the item name in wire order, and the record
// that replaces everything when a field is missing.
struct RoutingItem {
    const char *name;
    BaudRule baud;
    std::vector<Flag> flags;
    // Used whole, not merged with what was read, whenever any field of the reply cannot be read.
    TNMEA_OUTPUT fallback;
};

using B = TNMEA_BAUDRATE;
using O = TNMEA_OUTPUT;

const RoutingItem kNMEA1 = {"NMEA1",
                            BaudRule::DefaultHigh,
                            {&O::toNMEA_1, &O::toNMEA_2, &O::toNMEA_3, &O::toUSB, &O::toWIFI, &O::toLAN},
                            O{B::baud38400, false, false, false, false, false, false, false}};
// Copies kNMEA1's layout; objects at namespace scope in one file are initialised in definition
// order, so kNMEA1 is ready first.
const RoutingItem kNMEA2 = {"NMEA2", kNMEA1.baud, kNMEA1.flags, kNMEA1.fallback};
const RoutingItem kMUX = {"MUX", BaudRule::DefaultLow, kNMEA1.flags,
                          O{B::baud4800, true, true, true, true, true, false, true}};
// No baud rule, so the encoder writes no baud value and the decoder reads the first flag from
// fields[3].
const RoutingItem kUSB = {"USB",
                          BaudRule::None,
                          {&O::toNMEA_1, &O::toNMEA_2, &O::toNMEA_3, &O::toWIFI, &O::toLAN},
                          O{B::baud4800, false, false, false, false, false, false, false}};
const RoutingItem kWIFI = {"WIFI_CONF",
                           BaudRule::DefaultHigh,
                           {&O::toNMEA_1, &O::toNMEA_2, &O::toNMEA_3, &O::toUSB, &O::toLAN},
                           O{B::baud38400, true, true, true, true, false, false, true}};
const RoutingItem kAIS = {
    "AIS_CONF",
    BaudRule::None,
    {&O::toNMEA_1, &O::toNMEA_2, &O::toNMEA_3, &O::toUSB, &O::toWIFI, &O::toN2K, &O::toLAN},
    O{B::baud4800, true, true, false, true, true, true, true}};

// '2' means 115200 under every rule. Otherwise DefaultHigh gives 4800 only for '0', and DefaultLow
// gives 38400 only for '1'. Example: '5' gives 38400 under DefaultHigh and 4800 under DefaultLow.
TNMEA_BAUDRATE baudOf(const QString &text, BaudRule rule)
{
    if (text == u"2")
        return B::baud115200;
    if (rule == BaudRule::DefaultHigh)
        return text == u"0" ? B::baud4800 : B::baud38400;
    return text == u"1" ? B::baud38400 : B::baud4800;
}

// Reads into a local record and assigns out only at the end, so out is either fully decoded or the
// fallback. Members missing from the item's list keep a fresh TNMEA_OUTPUT's defaults.
void decodeRouting(const RoutingItem &item, const QStringList &fields, TNMEA_OUTPUT &out)
{
    try {
        TNMEA_OUTPUT result;
        int index = 3;
        if (item.baud != BaudRule::None)
            result.baudRate = baudOf(NMEA_Field(fields, index++), item.baud);
        // Only the exact text '1' sets a flag; '0', an empty field or any other text clears it.
        for (Flag flag : item.flags)
            result.*flag = NMEA_Field(fields, index++) == u"1";
        out = result;
    } catch (const ENMEA_Error &) {
        // An ENMEA_Error raised while reading drops every value read so far in favour of the
        // fallback.
        out = item.fallback;
    }
}

// Writes fields in the order the decoder reads them: the baud as the enumeration's integer value
// when the item has a rule, then 1 or 0 for each flag.
QString encodeRouting(const RoutingItem &item, const TNMEA_OUTPUT &out)
{
    QStringList values{"PMRV", "SET", item.name};
    if (item.baud != BaudRule::None)
        values << QString::number(static_cast<int>(out.baudRate));
    for (Flag flag : item.flags)
        values << (out.*flag ? "1" : "0");
    return values.join(u',');
}

QString flagBody(const char *item, bool on)
{
    return QString("PMRV,SET,%1,%2").arg(item, on ? "1" : "0");
}

using G = TNMEA_GPS_OUTPUT;
using GpsField = TNMEA_GPS_SENTENCE TNMEA_GPS_OUTPUT::*;
// The outputs in wire order: NMEA 3 comes before USB and NMEA 2.
const GpsField kGpsWireOrder[] = {&G::toNMEA_1, &G::toNMEA_3, &G::toUSB, &G::toNMEA_2,
                                  &G::toWIFI,   &G::toLAN,    &G::toN2K};

} // namespace

void NMEA_DecodeGPSCONF(const QStringList &fields, TNMEA_GPS_OUTPUT &gps)
{
    // Any missing field, non-number or ordinal outside the enumeration gives the default;
    // an out-of-range ordinal would otherwise reach the pages' choice boxes.
    TNMEA_GPS_OUTPUT result;
    // Eleven fields are needed: the source at fields[3] and the seven outputs at fields[4..10].
    bool ok = fields.size() > 10;
    if (ok) {
        const auto source = NMEA_ParseInt(fields[3]);
        ok = source.has_value();
        result.GPS_Source = source.value_or(0);
    }
    int index = 4;
    for (GpsField field : kGpsWireOrder) {
        if (!ok)
            break;
        // A non-number becomes -1 and fails the range test. The loop stops at the first failure,
        // and the value stored for that field is overwritten below.
        const int ordinal = NMEA_ParseInt(fields[index++]).value_or(-1);
        ok = ordinal >= 0 && ordinal <= static_cast<int>(TNMEA_GPS_SENTENCE::gpsOUT_ALL);
        result.*field = static_cast<TNMEA_GPS_SENTENCE>(ordinal);
    }
    if (!ok) {
        using S = TNMEA_GPS_SENTENCE;
        // Replaces the whole record, including the fields that were read successfully.
        result = {0,
                  S::gpsOUT_ALL,
                  S::gpsOUT_NONE,
                  S::gpsOUT_NONE,
                  S::gpsOUT_ALL,
                  S::gpsOUT_ALL,
                  S::gpsOUT_ALL,
                  S::gpsOUT_RMC};
    }
    gps = result;
}

QString NMEA_EncodeGPSCONF(const TNMEA_GPS_OUTPUT &gps)
{
    QStringList values{"PMRV", "SET", "GPSCONF", QString::number(gps.GPS_Source)};
    for (GpsField field : kGpsWireOrder)
        values << QString::number(static_cast<int>(gps.*field));
    return values.join(u',');
}

void NMEA_DecodeNMEA1(const QStringList &fields, TNMEA_OUTPUT &out)
{
    decodeRouting(kNMEA1, fields, out);
}
void NMEA_DecodeNMEA2(const QStringList &fields, TNMEA_OUTPUT &out)
{
    decodeRouting(kNMEA2, fields, out);
}
void NMEA_DecodeMUX(const QStringList &fields, TNMEA_OUTPUT &out)
{
    decodeRouting(kMUX, fields, out);
}
void NMEA_DecodeUSB(const QStringList &fields, TNMEA_OUTPUT &out)
{
    decodeRouting(kUSB, fields, out);
}
void NMEA_DecodeWIFI(const QStringList &fields, TNMEA_OUTPUT &out)
{
    decodeRouting(kWIFI, fields, out);
}
void NMEA_DecodeAIS(const QStringList &fields, TNMEA_OUTPUT &out)
{
    decodeRouting(kAIS, fields, out);
}

QString NMEA_EncodeNMEA1(const TNMEA_OUTPUT &out)
{
    return encodeRouting(kNMEA1, out);
}
QString NMEA_EncodeNMEA2(const TNMEA_OUTPUT &out)
{
    return encodeRouting(kNMEA2, out);
}
QString NMEA_EncodeMUX(const TNMEA_OUTPUT &out)
{
    return encodeRouting(kMUX, out);
}
QString NMEA_EncodeUSB(const TNMEA_OUTPUT &out)
{
    return encodeRouting(kUSB, out);
}
QString NMEA_EncodeWIFI(const TNMEA_OUTPUT &out)
{
    return encodeRouting(kWIFI, out);
}
QString NMEA_EncodeAIS(const TNMEA_OUTPUT &out)
{
    return encodeRouting(kAIS, out);
}

void NMEA_DecodeNDFILT(const QStringList &fields, TNMEA_DFILT &filter)
{
    // A reply with fewer than six fields leaves filter untouched instead of setting defaults.
    if (fields.size() <= 5)
        return;
    // A non-number reads as 0, and 65535 on the wire means no limit, so it becomes -1.
    const auto limit = [](const QString &text) {
        const int32_t value = NMEA_ParseInt(text).value_or(0);
        return value == 65535 ? -1 : value;
    };
    const QString &mask = fields[5];
    // Mask text 1 enables filter 1, 2 enables filter 2 and 3 enables both; any other text enables
    // neither. Example: 500, 65535, 1 gives {500, -1, true, false}.
    filter = {limit(fields[3]), limit(fields[4]), mask == u"1" || mask == u"3", mask == u"2" || mask == u"3"};
}

QString NMEA_EncodeNDFILT(const TNMEA_DFILT &filter)
{
    const auto limit = [](int32_t value) { return value == -1 ? QString("65535") : QString::number(value); };
    const int mask = (filter.DistFltOut1_en ? 1 : 0) + (filter.DistFltOut2_en ? 2 : 0);
    return QString("PMRV,SET,NDFILT,%1,%2,%3")
        .arg(limit(filter.DistFlt1_Limit), limit(filter.DistFlt2_Limit))
        .arg(mask);
}

// f[3] exists because the ALM row requires at least four fields before this runs.
TNMEA_ALRM_OUTPUT ReplyBody::ALM(const QStringList &f)
{
    // On the wire "0" means alarm sentences go out.
    return {f[3] == u"0"};
}

// Unlike the routing decoders, the flag wrappers let an ENMEA_Error for a short reply reach the
// caller.
bool NMEA_DecodeALM(const QStringList &fields)
{
    return NMEA_DecodeReplyAs<TNMEA_ALRM_OUTPUT>(TNMEA_Typ::nmALM, fields).enabled;
}

QString NMEA_EncodeALM(bool enabled)
{
    // Inverted to match the wire, so enabled sends 0.
    return flagBody("ALM", !enabled);
}

TNMEA_SILENT ReplyBody::SM(const QStringList &f)
{
    // f[3] carries the software setting and f[4] the hardware switch; any text other than '0'
    // counts as on. The SM row requires five fields.
    return {.HWenabled = f[4] != u"0", .SWenabled = f[3] != u"0"};
}

void NMEA_DecodeSM(const QStringList &fields, TNMEA_SILENT &silent)
{
    const TNMEA_SILENT decoded = NMEA_DecodeReplyAs<TNMEA_SILENT>(TNMEA_Typ::nmSIL, fields);
    silent.SWenabled = decoded.SWenabled; // bSilentMode is not the decoder's
    silent.HWenabled = decoded.HWenabled;
}

QString NMEA_EncodeSM(const TNMEA_SILENT &silent)
{
    // The hardware switch state is the device's own; only the setting is sent.
    return flagBody("SM", silent.SWenabled);
}

TNMEA_SAIS ReplyBody::SAIS(const QStringList &f)
{
    return {f[3] != u"0"};
}

bool NMEA_DecodeSAIS(const QStringList &fields)
{
    return NMEA_DecodeReplyAs<TNMEA_SAIS>(TNMEA_Typ::nmSAIS, fields).enabled;
}

QString NMEA_EncodeSAIS(bool enabled)
{
    return flagBody("SAIS", enabled);
}

TNMEA_SD_CARD ReplyBody::SD(const QStringList &f)
{
    // Only the exact text LOG selects logging; any other value reads as drive mode.
    return {f[3] == u"LOG" ? TNMEA_SD_STATUS::SD_LOG : TNMEA_SD_STATUS::SD_MSD};
}

TNMEA_SD_STATUS NMEA_DecodeSD(const QStringList &fields)
{
    return NMEA_DecodeReplyAs<TNMEA_SD_CARD>(TNMEA_Typ::nmSD, fields).Status;
}

QString NMEA_EncodeSD(bool toDrive)
{
    return toDrive ? QStringLiteral("PMRV,SET,SD,MSD") : QStringLiteral("PMRV,SET,SD,LOG");
}

TNMEA_LOGGING ReplyBody::LOG(const QStringList &f)
{
    return {f[3] != u"0"};
}

bool NMEA_DecodeLOG(const QStringList &fields)
{
    return NMEA_DecodeReplyAs<TNMEA_LOGGING>(TNMEA_Typ::nmLOG, fields).enabled;
}

QString NMEA_EncodeLOG(bool enabled)
{
    return flagBody("LOG", enabled);
}

QString NMEA_EncodeSD_FORMAT()
{
    return QStringLiteral("PMRV,SET,SD,FORMAT");
}

QString NMEA_EncodeWIFI_NMEA(bool on)
{
    return flagBody("WIFI_NMEA", on);
}

QString NMEA_EncodeWIFI_CMD(const QString &text, bool atCommand)
{
    NMEA_CheckFieldText(text, "text", true);
    // The first value is the text length in UTF-16 units as upper-case hex, padded to two digits:
    // 26 characters give 1A and 5 give 05. A length of 256 or more gives three digits.
    return QString("PMRV,SET,WIFI_CMD,%1,%2,%3")
        .arg(QString::number(text.size(), 16).toUpper().rightJustified(2, u'0'), atCommand ? "1" : "0", text);
}
