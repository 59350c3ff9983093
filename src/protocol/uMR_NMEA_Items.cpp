#include "uMR_NMEA_Items.h"

#include <array>
#include <string_view>

namespace {

using enum TNMEA_Typ;
using enum TScanReq;

using TDecode = TReplyRecord (*)(const QStringList &fields);

// One sentence type. A wire text starting with "$" or "!" is the address field of a standard
// sentence; any other is the item name of a reply ($xxx,RES,<item>,...).
struct TTypRow {
    TNMEA_Typ Typ;
    const char *Name;
    std::string_view Wire; // empty: no line is classified as this type by its text
    TScanReq Req;          // the item a reply answers; NONE when no item asks for it
    TDecode Decode;        // configuration replies only
};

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
TReplyRecord decodeALM(const QStringList &f)
{
    return TNMEA_ALRM_OUTPUT{NMEA_DecodeALM(f)};
}
TReplyRecord decodeSAIS(const QStringList &f)
{
    return TNMEA_SAIS{NMEA_DecodeSAIS(f)};
}
TReplyRecord decodeSD(const QStringList &f)
{
    return TNMEA_SD_CARD{NMEA_DecodeSD(f)};
}
TReplyRecord decodeLOG(const QStringList &f)
{
    return TNMEA_LOGGING{NMEA_DecodeLOG(f)};
}
TReplyRecord decodeKEY(const QStringList &f)
{
    TNMEA_KEY key; // the PIN is the operator's, never the device's
    NMEA_DecodeKEY(f, key.sValue);
    return key;
}

constexpr std::array<TTypRow, NMEA_TYP_COUNT> kTypes = {{
    {nmVDM, "nmVDM", "!AIVDM", NONE, nullptr},
    {nmVDM_S, "nmVDM_S", {}, NONE, nullptr}, // quick classifier only
    {nmVDM_M, "nmVDM_M", {}, NONE, nullptr}, // quick classifier only
    {nmVDO, "nmVDO", "!AIVDO", NONE, nullptr},
    {nmRMC, "nmRMC", "$GPRMC", NONE, nullptr},
    {nmGGA, "nmGGA", "$GPGGA", NONE, nullptr},
    {nmGLL, "nmGLL", "$GPGLL", NONE, nullptr},
    {nmGSV, "nmGSV", "$GPGSV", NONE, nullptr},
    {nmZDA, "nmZDA", "$GPZDA", NONE, nullptr},
    {nmPMRV, "nmPMRV", {}, NONE, nullptr},
    {nmSSD, "nmSSD", "$AISSD", REQ_SSD, into<TNMEA_SSD, NMEA_DecodeSSD>},
    {nmVSD, "nmVSD", "$AIVSD", REQ_VSD, decodeVSD},
    {nmMMSI, "nmMMSI", "MMSI", REQ_MMSI, into<TNMEA_MMSI, NMEA_DecodeMMSI>},
    {nmANCHOR, "nmANCHOR", "ANCHOR", REQ_ANCHOR, into<TNMEA_ANCHOR, NMEA_DecodeANCHOR>},
    {nmVER, "nmVER", "$AIVER", REQ_VER, into<TNMEA_VER, NMEA_DecodeVER>},
    {nmPRODDATE, "nmPRODDATE", "PRODDATE", REQ_PRODDATE, into<TNMEA_PRODDATE, NMEA_DecodePRODDATE>},
    {nmNMEA1, "nmNMEA1", "NMEA1", REQ_NMEA1, into<TNMEA_OUTPUT, NMEA_DecodeNMEA1>},
    {nmNMEA2, "nmNMEA2", "NMEA2", REQ_NMEA2, into<TNMEA_OUTPUT, NMEA_DecodeNMEA2>},
    {nmMUX, "nmMUX", "MUX", REQ_MUX, into<TNMEA_OUTPUT, NMEA_DecodeMUX>},
    {nmUSB, "nmUSB", "USB", REQ_USB, into<TNMEA_OUTPUT, NMEA_DecodeUSB>},
    {nmWIFI_CONF, "nmWIFI_CONF", "WIFI_CONF", REQ_WIFI, into<TNMEA_OUTPUT, NMEA_DecodeWIFI>},
    {nmAIS_CONF, "nmAIS_CONF", "AIS_CONF", REQ_AIS, into<TNMEA_OUTPUT, NMEA_DecodeAIS>},
    {nmALM, "nmALM", "ALM", REQ_ALM, decodeALM},
    {nmVSWR, "nmVSWR", "VSWR", REQ_VSWR, nullptr}, // classified, not decoded
    {nmALR, "nmALR", "$AIALR", NONE, nullptr},
    {nmTXT, "nmTXT", "$AITXT", NONE, nullptr},
    {nmNDFILT, "nmNDFILT", "NDFILT", REQ_NDFILT, into<TNMEA_DFILT, NMEA_DecodeNDFILT>},
    {nmCPA, "nmCPA", "CPA", REQ_CPA, into<TNMEA_CPA, NMEA_DecodeCPA>},
    {nmGPSCONF, "nmGPSCONF", "GPSCONF", REQ_GPS, into<TNMEA_GPS_OUTPUT, NMEA_DecodeGPSCONF>},
    {nmGSA, "nmGSA", "$GPGSA", NONE, nullptr},
    {nmADC, "nmADC", "ADC", NONE, nullptr},
    {nmLED, "nmLED", "LED", REQ_LED, into<TNMEA_LED, NMEA_DecodeLED>},
    {nmSD, "nmSD", "SD", REQ_SD, decodeSD},
    {nmLOG, "nmLOG", "LOG", REQ_LOG, decodeLOG},
    {nmSIL, "nmSIL", "SM", REQ_SIL, into<TNMEA_SILENT, NMEA_DecodeSM>},
    {nmSAIS, "nmSAIS", "SAIS", REQ_SAIS, decodeSAIS},
    {nmKEY, "nmKEY", "KEY", REQ_KEY, decodeKEY},
    {nmUBX_MON_HW, "nmUBX_MON_HW", "UBX_MON_HW", NONE, nullptr},
    {nmNONE_NMEA, "nmNONE_NMEA", {}, NONE, nullptr},
}};

struct TReqRow {
    TScanReq Req;
    const char *Name;
    const char *Query; // nullptr: the item has no query
};

constexpr std::array<TReqRow, SCAN_REQ_COUNT> kReqs = {{
    {START, "START", nullptr},
    {REQ_SSD, "REQ_SSD", "AIAIQ,SSD"},
    {REQ_VSD, "REQ_VSD", "AIAIQ,VSD"},
    {REQ_MMSI, "REQ_MMSI", "PMRV,GET,MMSI"},
    {REQ_VER, "REQ_VER", "AIAIQ,VER"},
    {REQ_GPS, "REQ_GPS", "PMRV,GET,GPSCONF"},
    {REQ_CPA, "REQ_CPA", "PMRV,GET,CPA"},
    {REQ_PRODDATE, "REQ_PRODDATE", "PMRV,GET,PRODDATE"},
    {REQ_ANCHOR, "REQ_ANCHOR", "PMRV,GET,ANCHOR"},
    {REQ_HOOK, "REQ_HOOK", "PMRV,GET,HOOK"}, // the device has no reply for it
    {REQ_NMEA1, "REQ_NMEA1", "PMRV,GET,NMEA1"},
    {REQ_NMEA2, "REQ_NMEA2", "PMRV,GET,NMEA2"},
    {REQ_MUX, "REQ_MUX", "PMRV,GET,MUX"},
    {REQ_USB, "REQ_USB", "PMRV,GET,USB"},
    {REQ_WIFI, "REQ_WIFI", "PMRV,GET,WIFI_CONF"},
    {REQ_AIS, "REQ_AIS", "PMRV,GET,AIS_CONF"},
    {REQ_ALM, "REQ_ALM", "PMRV,GET,ALM"},
    {REQ_VSWR, "REQ_VSWR", "PMRV,GET,VSWR"},
    {REQ_NDFILT, "REQ_NDFILT", "PMRV,GET,NDFILT"},
    {REQ_SD, "REQ_SD", "PMRV,GET,SD"},
    {REQ_LOG, "REQ_LOG", "PMRV,GET,LOG"},
    {REQ_LED, "REQ_LED", "PMRV,GET,LED"},
    {REQ_SIL, "REQ_SIL", "PMRV,GET,SM"},
    {REQ_SAIS, "REQ_SAIS", "PMRV,GET,SAIS,"}, // the device expects the trailing comma
    {REQ_KEY, "REQ_KEY", "PMRV,GET,KEY"},
    {REQ_FACTORY, "REQ_FACTORY", nullptr},
    {REQ_SAVE, "REQ_SAVE", nullptr},
    {NONE, "NONE", nullptr},
}};

// Each table has one row per member of its enumeration, in the enumeration's order, so a row
// is found by the member's value.
template <typename Rows, typename Member>
constexpr bool onePerMember(const Rows &rows, Member Rows::value_type::*member, auto last)
{
    if (rows.size() != static_cast<size_t>(last) + 1)
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
        if (static_cast<size_t>(rows[i].*member) != i)
            return false;
    return true;
}
static_assert(onePerMember(kTypes, &TTypRow::Typ, nmNONE_NMEA));
static_assert(onePerMember(kReqs, &TReqRow::Req, NONE));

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

TReplyRecord NMEA_DecodeReply(TNMEA_Typ typ, const QStringList &fields)
{
    const TTypRow *row = typRow(typ);
    return row && row->Decode ? row->Decode(fields) : TReplyRecord{};
}
