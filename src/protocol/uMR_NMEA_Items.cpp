#include "uMR_NMEA_Items.h"

#include "uMR_NMEA_ReplyBody.h"

#include <array>
#include <string>
#include <string_view>

namespace {

using enum TNMEA_Typ;
using enum TScanReq;

using TDecode = TReplyRecord (*)(const QStringList &fields);

// The decoders that fill a record passed in.
template <typename Record, void (*Decode)(const QStringList &, Record &)>
TReplyRecord into(const QStringList &fields)
{
    Record record;
    Decode(fields, record);
    return record;
}

TReplyRecord decodeVSD(const QStringList &f)
{
    return TNMEA_VSD{NMEA_DecodeVSD(f)};
}

// A reply body behind the row's field-count check.
template <auto Body>
TReplyRecord checked(const QStringList &fields)
{
    return Body(fields);
}

// A configuration item: the request that asks for it and the reply type that answers it. Adding
// an item to the device dialogue is one row here (and its row on the exchange side).
struct TItemRow {
    TScanReq Req;
    const char *ReqName;
    const char *Query;
    TNMEA_Typ Typ;
    const char *TypName;
    std::string_view Wire;
    // The fewest fields a reply must have to be decoded, the address field included: a shorter
    // reply is refused before its decoder runs. 0 for the decoders that give defaults for
    // missing fields.
    int MinFields;
    TDecode Decode;
};

constexpr TItemRow kItems[] = {
    {REQ_SSD, "REQ_SSD", "AIAIQ,SSD", nmSSD, "nmSSD", "$AISSD", 7, checked<ReplyBody::SSD>},
    {REQ_VSD, "REQ_VSD", "AIAIQ,VSD", nmVSD, "nmVSD", "$AIVSD", 0, decodeVSD},
    {REQ_MMSI, "REQ_MMSI", "PMRV,GET,MMSI", nmMMSI, "nmMMSI", "MMSI", 4, checked<ReplyBody::MMSI>},
    {REQ_VER, "REQ_VER", "AIAIQ,VER", nmVER, "nmVER", "$AIVER", 10, checked<ReplyBody::VER>},
    {REQ_GPS, "REQ_GPS", "PMRV,GET,GPSCONF", nmGPSCONF, "nmGPSCONF", "GPSCONF", 0,
     into<TNMEA_GPS_OUTPUT, NMEA_DecodeGPSCONF>},
    {REQ_CPA, "REQ_CPA", "PMRV,GET,CPA", nmCPA, "nmCPA", "CPA", 7, checked<ReplyBody::CPA>},
    {REQ_PRODDATE, "REQ_PRODDATE", "PMRV,GET,PRODDATE", nmPRODDATE, "nmPRODDATE", "PRODDATE", 4,
     checked<ReplyBody::PRODDATE>},
    {REQ_ANCHOR, "REQ_ANCHOR", "PMRV,GET,ANCHOR", nmANCHOR, "nmANCHOR", "ANCHOR", 6,
     checked<ReplyBody::ANCHOR>},
    {REQ_NMEA1, "REQ_NMEA1", "PMRV,GET,NMEA1", nmNMEA1, "nmNMEA1", "NMEA1", 0,
     into<TNMEA_OUTPUT, NMEA_DecodeNMEA1>},
    {REQ_NMEA2, "REQ_NMEA2", "PMRV,GET,NMEA2", nmNMEA2, "nmNMEA2", "NMEA2", 0,
     into<TNMEA_OUTPUT, NMEA_DecodeNMEA2>},
    {REQ_MUX, "REQ_MUX", "PMRV,GET,MUX", nmMUX, "nmMUX", "MUX", 0, into<TNMEA_OUTPUT, NMEA_DecodeMUX>},
    {REQ_USB, "REQ_USB", "PMRV,GET,USB", nmUSB, "nmUSB", "USB", 0, into<TNMEA_OUTPUT, NMEA_DecodeUSB>},
    {REQ_WIFI, "REQ_WIFI", "PMRV,GET,WIFI_CONF", nmWIFI_CONF, "nmWIFI_CONF", "WIFI_CONF", 0,
     into<TNMEA_OUTPUT, NMEA_DecodeWIFI>},
    {REQ_AIS, "REQ_AIS", "PMRV,GET,AIS_CONF", nmAIS_CONF, "nmAIS_CONF", "AIS_CONF", 0,
     into<TNMEA_OUTPUT, NMEA_DecodeAIS>},
    {REQ_ALM, "REQ_ALM", "PMRV,GET,ALM", nmALM, "nmALM", "ALM", 4, checked<ReplyBody::ALM>},
    {REQ_VSWR, "REQ_VSWR", "PMRV,GET,VSWR", nmVSWR, "nmVSWR", "VSWR", 0, nullptr}, // classified, not decoded
    {REQ_NDFILT, "REQ_NDFILT", "PMRV,GET,NDFILT", nmNDFILT, "nmNDFILT", "NDFILT", 0,
     into<TNMEA_DFILT, NMEA_DecodeNDFILT>},
    {REQ_SD, "REQ_SD", "PMRV,GET,SD", nmSD, "nmSD", "SD", 4, checked<ReplyBody::SD>},
    {REQ_LOG, "REQ_LOG", "PMRV,GET,LOG", nmLOG, "nmLOG", "LOG", 4, checked<ReplyBody::LOG>},
    {REQ_LED, "REQ_LED", "PMRV,GET,LED", nmLED, "nmLED", "LED", 0, into<TNMEA_LED, NMEA_DecodeLED>},
    {REQ_SIL, "REQ_SIL", "PMRV,GET,SM", nmSIL, "nmSIL", "SM", 5, checked<ReplyBody::SM>},
    // The device expects the trailing comma.
    {REQ_SAIS, "REQ_SAIS", "PMRV,GET,SAIS,", nmSAIS, "nmSAIS", "SAIS", 4, checked<ReplyBody::SAIS>},
    {REQ_KEY, "REQ_KEY", "PMRV,GET,KEY", nmKEY, "nmKEY", "KEY", 4, checked<ReplyBody::KEY>},
};

// Sentence types that no request asks for: the device's own reports, GNSS and AIS traffic.
struct TSentenceRow {
    TNMEA_Typ Typ;
    const char *Name;
    std::string_view Wire; // empty: no line is classified as this type by its text
};

constexpr TSentenceRow kSentences[] = {
    {nmVDM, "nmVDM", "!AIVDM"},       {nmVDM_S, "nmVDM_S", {}}, // quick classifier only
    {nmVDM_M, "nmVDM_M", {}},                                   // quick classifier only
    {nmVDO, "nmVDO", "!AIVDO"},       {nmRMC, "nmRMC", "$GPRMC"},
    {nmGGA, "nmGGA", "$GPGGA"},       {nmGLL, "nmGLL", "$GPGLL"},
    {nmGSV, "nmGSV", "$GPGSV"},       {nmZDA, "nmZDA", "$GPZDA"},
    {nmPMRV, "nmPMRV", {}},           {nmALR, "nmALR", "$AIALR"},
    {nmTXT, "nmTXT", "$AITXT"},       {nmGSA, "nmGSA", "$GPGSA"},
    {nmADC, "nmADC", "ADC"},          {nmUBX_MON_HW, "nmUBX_MON_HW", "UBX_MON_HW"},
    {nmNONE_NMEA, "nmNONE_NMEA", {}},
};

// Request items that no reply answers: the steps of a job and the query the device ignores.
struct TRequestRow {
    TScanReq Req;
    const char *Name;
    const char *Query; // nullptr: the item has no query
};

constexpr TRequestRow kRequests[] = {
    {START, "START", nullptr},
    {REQ_HOOK, "REQ_HOOK", "PMRV,GET,HOOK"}, // the device has no reply for it
    {REQ_FACTORY, "REQ_FACTORY", nullptr},
    {REQ_SAVE, "REQ_SAVE", nullptr},
    {NONE, "NONE", nullptr},
};

// The lookup tables, indexed by the enumerations' values, gathered from the rows above.
struct TTypRow {
    TNMEA_Typ Typ = nmNONE_NMEA;
    const char *Name = nullptr;
    std::string_view Wire;
    TScanReq Req = NONE; // the item a reply answers; NONE when no item asks for it
    int MinFields = 0;
    TDecode Decode = nullptr;
};

struct TReqRow {
    TScanReq Req = NONE;
    const char *Name = nullptr;
    const char *Query = nullptr;
};

constexpr auto kTypes = [] {
    std::array<TTypRow, NMEA_TYP_COUNT> rows{};
    for (const TSentenceRow &s : kSentences)
        rows[static_cast<size_t>(s.Typ)] = {s.Typ, s.Name, s.Wire, NONE, 0, nullptr};
    for (const TItemRow &i : kItems)
        rows[static_cast<size_t>(i.Typ)] = {i.Typ, i.TypName, i.Wire, i.Req, i.MinFields, i.Decode};
    return rows;
}();

constexpr auto kReqs = [] {
    std::array<TReqRow, SCAN_REQ_COUNT> rows{};
    for (const TRequestRow &r : kRequests)
        rows[static_cast<size_t>(r.Req)] = {r.Req, r.Name, r.Query};
    for (const TItemRow &i : kItems)
        rows[static_cast<size_t>(i.Req)] = {i.Req, i.ReqName, i.Query};
    return rows;
}();

// Every member of each enumeration has exactly one row: as many rows as members, and every
// slot filled by the row of its own member.
template <typename Rows, typename Member>
constexpr bool onePerMember(const Rows &rows, Member Rows::value_type::*member, size_t given)
{
    if (given != rows.size())
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].Name || static_cast<size_t>(rows[i].*member) != i)
            return false;
    return true;
}
static_assert(onePerMember(kTypes, &TTypRow::Typ, std::size(kItems) + std::size(kSentences)));
static_assert(onePerMember(kReqs, &TReqRow::Req, std::size(kItems) + std::size(kRequests)));

// The wire texts of one kind, gathered at compile time so that classification walks only
// those.
struct TWire {
    std::string_view Text;
    TNMEA_Typ Typ;
};

enum class TWireKind { Encapsulated, Address, ReplyItem };

constexpr TWireKind kindOf(std::string_view wire)
{
    return wire.front() == '!'   ? TWireKind::Encapsulated
           : wire.front() == '$' ? TWireKind::Address
                                 : TWireKind::ReplyItem;
}

constexpr size_t countWires(TWireKind kind)
{
    size_t n = 0;
    for (const TTypRow &row : kTypes)
        n += !row.Wire.empty() && kindOf(row.Wire) == kind;
    return n;
}

template <TWireKind Kind>
constexpr auto wiresOf()
{
    std::array<TWire, countWires(Kind)> wires{};
    size_t n = 0;
    for (const TTypRow &row : kTypes)
        if (!row.Wire.empty() && kindOf(row.Wire) == Kind)
            wires[n++] = {row.Wire, row.Typ};
    return wires;
}

// A text that named two types would leave the second unreachable.
constexpr bool wiresUnique()
{
    for (size_t i = 0; i < kTypes.size(); ++i)
        for (size_t j = i + 1; j < kTypes.size(); ++j)
            if (!kTypes[i].Wire.empty() && kTypes[i].Wire == kTypes[j].Wire)
                return false;
    return true;
}
static_assert(wiresUnique());

constexpr auto kEncapsulated = wiresOf<TWireKind::Encapsulated>();
constexpr auto kAddresses = wiresOf<TWireKind::Address>();
constexpr auto kReplyItems = wiresOf<TWireKind::ReplyItem>();

TNMEA_Typ lookup(const QString &key, const auto &wires)
{
    for (const TWire &wire : wires)
        if (key == QLatin1StringView(wire.Text.data(), qsizetype(wire.Text.size())))
            return wire.Typ;
    return nmNONE_NMEA;
}

const TTypRow *typRow(TNMEA_Typ typ)
{
    const auto index = static_cast<size_t>(typ);
    return index < kTypes.size() ? &kTypes[index] : nullptr;
}

const TReqRow *reqRow(TScanReq item)
{
    const auto index = static_cast<size_t>(item);
    return index < kReqs.size() ? &kReqs[index] : nullptr;
}

} // namespace

QString NMEA_TypName(TNMEA_Typ typ)
{
    const TTypRow *row = typRow(typ);
    return row ? QString::fromLatin1(row->Name) : QString();
}

QString NMEA_ScanReqName(TScanReq item)
{
    const TReqRow *row = reqRow(item);
    return row ? QString::fromLatin1(row->Name) : QString();
}

QString NMEA_QueryBody(TScanReq item)
{
    const TReqRow *row = reqRow(item);
    return row && row->Query ? QString::fromLatin1(row->Query) : QString();
}

TNMEA_Typ NMEA_TypOfAddress(const QString &address)
{
    return address.startsWith(u'!') ? lookup(address, kEncapsulated) : lookup(address, kAddresses);
}

TNMEA_Typ NMEA_TypOfReplyItem(const QString &item)
{
    return lookup(item, kReplyItems);
}

std::optional<TScanReq> NMEA_ReplyItem(TNMEA_Typ typ)
{
    const TTypRow *row = typRow(typ);
    if (!row || row->Req == NONE)
        return std::nullopt;
    return row->Req;
}

int NMEA_ReplyMinFields(TNMEA_Typ typ)
{
    const TTypRow *row = typRow(typ);
    return row ? row->MinFields : 0;
}

TReplyRecord NMEA_DecodeReply(TNMEA_Typ typ, const QStringList &fields)
{
    const TTypRow *row = typRow(typ);
    if (!row || !row->Decode)
        return {};
    if (fields.size() < row->MinFields)
        throw ENMEA_Error(std::string(row->Name) + ": " + std::to_string(fields.size()) +
                          " fields, at least " + std::to_string(row->MinFields) + " expected");
    return row->Decode(fields);
}
