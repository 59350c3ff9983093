// Adding a configuration item to the device dialogue touches these places, each checked by the
// compiler or by a test where a miss would otherwise go unnoticed:
//  1. Its members of TScanReq and TNMEA_Typ (uMR_NMEA_Codec.h); the tables' static_asserts
//     (one row per member) fail until steps 2 and 3 are done.
//  2. Its protocol row in uMR_NMEA_Items.cpp: query, wire name, minimum field count of the
//     reply, decoder (with the encoder and, for a new record type, the record and its
//     TReplyRecord alternative).
//  3. Its exchange row below: label, handlers, set sentence, reply to model, read-out phase,
//     page sets, backup rule, value names. The read-out phases, the page jobs, the copy's item
//     list and the restore table are gathered from it; the static_asserts under the table
//     refuse a settable item without label or backup key, and an item whose phase or page set
//     has no handler that takes its reply.
//  4. A new record type only: its display in TPageDisplay (src/ui/pages/PageDisplay.cpp) and
//     its JSON members (tools/svox_decode); both are std::visit over TReplyRecord and do not
//     compile without them.
//  5. The page widget that shows and edits it, and its field in the settings model.
//  6. Its row in the simulator (tools/svox_devsim/ConfigItems.cpp); test_devsim_dialogue
//     checks that the simulator answers every item the tool asks for.
#include "uMR_ExchangeItems.h"

#include "Unit_SVOX.h"
#include "VesselDataRules.h"
#include "uMR_SettingWire.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <variant>

namespace {

using enum TScanReq;
using K = THandlerKind;
using P = TPageSet;
using R = TReadOutPhase;
using Model = const TSVOX_Setting &;
using Reply = const TReplyRecord &;
using Values = const QStringList &;

template <typename... Kinds>
constexpr uint8_t Takes(Kinds... kinds)
{
    return (uint8_t(1u << static_cast<unsigned>(kinds)) | ...);
}

template <typename... Pages>
constexpr uint8_t In(Pages... pages)
{
    return (uint8_t(1u << static_cast<unsigned>(pages)) | ...);
}

bool IntIn(const QString &text, int32_t lo, int32_t hi)
{
    const std::optional<int32_t> v = NMEA_ParseInt(text);
    return v && *v >= lo && *v <= hi && QString::number(*v) == text;
}

bool AllDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The value names of the restore table.
constexpr const char *N1 = "to NMEA 1", *N2 = "to NMEA 2", *N3 = "to NMEA 3", *ToUsb = "to USB",
                     *ToWifi = "to WiFi", *ToLan = "to LAN", *ToN2k = "to NMEA 2000", *Baud = "Baud rate";
constexpr std::array<const char *, MaxItemValues> kPortNames{Baud, N1, N2, N3, ToUsb, ToWifi, ToLan};

// A lambda rather than a function template: the static_asserts below may test its address.
template <auto Setter>
constexpr auto RoutingToModel =
    [](Reply r, TSVOX_Setting &s) { (s.*Setter)(ToModel(std::get<TNMEA_OUTPUT>(r))); };

constexpr std::array<TExchangeItem, SCAN_REQ_COUNT> kItems = {{
    {.Req = START},
    {.Req = REQ_SSD,
     .Label = "Vessel data and antenna position",
     .Handlers = Takes(K::RunStaticTask),
     .SetBody =
         [](Model s) {
             return NMEA_EncodeSSD({s.CallSign(), s.ShipsName(), s.Dimension()});
         },
     .ToModel =
         [](Reply r, TSVOX_Setting &s) {
             const auto &ssd = std::get<TNMEA_SSD>(r);
             s.SetCallSign(ssd.CallSign);
             s.SetShipsName(ssd.Name);
             s.SetDimension(ssd.GPS_AntPos);
         },
     .ReadOut = R::StaticData,
     .Pages = In(P::BaseInput),
     // The rules of the basic setup page: call sign, ship name, antenna A, B, C, D.
     .Backup = {.Key = "SSD",
                .Fields = 6,
                .InRange =
                    [](Values v) {
                        using namespace VesselDataRules;
                        return TextError(QString(), v[0], CallSignLength).isEmpty() &&
                               TextError(QString(), v[1], NameLength).isEmpty() &&
                               CheckAntenna({v[2], v[3], v[4], v[5]}) == TAntennaCheck::Ok &&
                               std::all_of(v.begin() + 2, v.begin() + 6,
                                           [](const QString &m) { return IntIn(m, 0, INT32_MAX); });
                    }},
     .ValueNames = {"Call sign", "Ship name", "Antenna A (m)", "Antenna B (m)", "Antenna C (m)",
                    "Antenna D (m)"}},
    {.Req = REQ_VSD,
     .Label = "Vessel type",
     .Handlers = Takes(K::RunStaticTask),
     .SetBody = [](Model s) { return NMEA_EncodeVSD(s.ShipTypItem()); },
     .ToModel = [](Reply r, TSVOX_Setting &s) { s.SetShipTypItem(std::get<TNMEA_VSD>(r).ShipType); },
     .ReadOut = R::StaticData,
     .Pages = In(P::BaseInput),
     // Ship and cargo type: an 8-bit field of the AIS static report.
     .Backup = {.Key = "VSD", .Fields = 1, .InRange = [](Values v) { return IntIn(v[0], 0, 255); }}},
    {.Req = REQ_MMSI,
     .Label = "MMSI",
     .Handlers = Takes(K::RunStaticTask),
     .SetBody = [](Model s) { return NMEA_EncodeMMSI({.sMMSI = s.MMSI()}); },
     .ToModel = [](Reply r, TSVOX_Setting &s) { s.SetMMSI(std::get<TNMEA_MMSI>(r).sMMSI); },
     .ReadOut = R::StaticData,
     .Pages = In(P::BaseInput),
     .Backup = {.Key = "MMSI", .InRange = [](Values v) { return v[0].size() == 9 && AllDigits(v[0]); }}},
    {.Req = REQ_VER, .Handlers = Takes(K::RunStaticTask), .ReadOut = R::StaticData},
    // The routing page's GPS row is only a by-product of a reply: it does not restart the
    // sequencer.
    {.Req = REQ_GPS,
     .Label = "GNSS sentences per output",
     .Handlers = Takes(K::RunConnTask, K::RunInterfTask),
     .Kicks = TKick::Never,
     .SetBody = [](Model s) { return NMEA_EncodeGPSCONF(ToWire(s.GPS_Output())); },
     .ToModel = [](Reply r, TSVOX_Setting &s) { s.SetGPS_Output(ToModel(std::get<TNMEA_GPS_OUTPUT>(r))); },
     .ReadOut = R::GeneralConfig,
     .Backup = {.Key = "GPS"},
     .ValueNames = {"Source", N1, N3, ToUsb, N2, ToWifi, ToLan, ToN2k}},
    {.Req = REQ_CPA,
     .Label = "CPA alarm",
     .Handlers = Takes(K::RunStaticTask, K::RunCPATask),
     .SetBody =
         [](Model s) { return NMEA_EncodeCPA({.tCPA = s.TCPA(), .dCPA = s.CPA(), .SWenabled = s.CPA_en()}); },
     .ToModel =
         [](Reply r, TSVOX_Setting &s) {
             const auto &cpa = std::get<TNMEA_CPA>(r);
             s.SetCPA(cpa.dCPA);
             s.SetTCPA(cpa.tCPA);
             s.SetCPA_en(cpa.SWenabled);
         },
     .ReadOut = R::StaticData,
     .Pages = In(P::CPA),
     .Backup = {.Key = "CPA",
                .InRange = [](Values v) { return IntIn(v[0], 0, INT32_MAX) && IntIn(v[1], 0, INT32_MAX); }},
     .ValueNames = {"Distance (1/100 nm)", "Time (minutes)", "On"}},
    {.Req = REQ_PRODDATE, .Handlers = Takes(K::RunStaticTask), .ReadOut = R::StaticData},
    {.Req = REQ_ANCHOR,
     .Label = "Anchor alarm",
     .Handlers = Takes(K::RunStaticTask, K::RunAnchorTask),
     .SetBody =
         [](Model s) {
             return NMEA_EncodeANCHOR({.Radius = s.AnchorRadius(), .SWenabled = s.AnchorAlarm_en()});
         },
     .ToModel =
         [](Reply r, TSVOX_Setting &s) {
             const auto &anchor = std::get<TNMEA_ANCHOR>(r);
             s.SetAnchorRadius(anchor.Radius);
             s.SetAnchorAlarm_en(anchor.SWenabled);
         },
     .ReadOut = R::StaticData,
     .Pages = In(P::Anchor),
     // The anchor page takes at most four digits.
     .Backup = {.Key = "ANCHOR", .InRange = [](Values v) { return IntIn(v[0], 0, 9999); }},
     .ValueNames = {"Radius (m)", "On"}},
    {.Req = REQ_HOOK},
    {.Req = REQ_NMEA1,
     .Label = "NMEA 1 baud rate and routing",
     .Handlers = Takes(K::RunInterfTask),
     .SetBody = [](Model s) { return NMEA_EncodeNMEA1(ToWire(s.NMEA1_Output())); },
     .ToModel = RoutingToModel<&TSVOX_Setting::SetNMEA1_Output>,
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Interfaces),
     .Backup = {.Key = "NMEA1"},
     .ValueNames = kPortNames},
    {.Req = REQ_NMEA2,
     .Label = "NMEA 2 baud rate and routing",
     .Handlers = Takes(K::RunInterfTask),
     .SetBody = [](Model s) { return NMEA_EncodeNMEA2(ToWire(s.NMEA2_Output())); },
     .ToModel = RoutingToModel<&TSVOX_Setting::SetNMEA2_Output>,
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Interfaces),
     .Backup = {.Key = "NMEA2"},
     .ValueNames = kPortNames},
    {.Req = REQ_MUX,
     .Label = "NMEA 3 baud rate and routing",
     .Handlers = Takes(K::RunInterfTask),
     .SetBody = [](Model s) { return NMEA_EncodeMUX(ToWire(s.NMEA3_Output())); },
     .ToModel = RoutingToModel<&TSVOX_Setting::SetNMEA3_Output>,
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Interfaces),
     .Backup = {.Key = "MUX"},
     .ValueNames = kPortNames},
    {.Req = REQ_USB,
     .Label = "USB input routing",
     .Handlers = Takes(K::RunInterfTask),
     .SetBody = [](Model s) { return NMEA_EncodeUSB(ToWire(s.USB_Output())); },
     .ToModel = RoutingToModel<&TSVOX_Setting::SetUSB_Output>,
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Interfaces),
     .Backup = {.Key = "USB"},
     .ValueNames = {N1, N2, N3, ToWifi, ToLan}},
    {.Req = REQ_WIFI,
     .Label = "WiFi input routing",
     .Handlers = Takes(K::RunInterfTask),
     .SetBody = [](Model s) { return NMEA_EncodeWIFI(ToWire(s.WIFI_Output())); },
     .ToModel = RoutingToModel<&TSVOX_Setting::SetWIFI_Output>,
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Interfaces),
     .Backup = {.Key = "WIFI"},
     .ValueNames = {Baud, N1, N2, N3, ToUsb, ToLan}},
    {.Req = REQ_AIS,
     .Label = "AIS data routing",
     .Handlers = Takes(K::RunInterfTask),
     .SetBody = [](Model s) { return NMEA_EncodeAIS(ToWire(s.AIS_Output())); },
     .ToModel = RoutingToModel<&TSVOX_Setting::SetAIS_Output>,
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Interfaces),
     .Backup = {.Key = "AIS"},
     .ValueNames = {N1, N2, N3, ToUsb, ToWifi, ToN2k, ToLan}},
    // The model keeps the opposite sense of the wire: "1" goes out when ALR_Sentence_en is set.
    {.Req = REQ_ALM,
     .Label = "Alarm on plotter (0: on)",
     .Handlers = Takes(K::RunInterfTask),
     .SetBody = [](Model s) { return NMEA_EncodeALM(!s.ALR_Sentence_en()); },
     .ToModel = [](Reply r,
                   TSVOX_Setting &s) { s.SetALR_Sentence_en(!std::get<TNMEA_ALRM_OUTPUT>(r).enabled); },
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Transmitter),
     .Backup = {.Key = "ALM"}},
    {.Req = REQ_VSWR},
    {.Req = REQ_NDFILT,
     .Label = "AIS distance filters",
     .Handlers = Takes(K::RunInterfTask),
     .SetBody = [](Model s) { return NMEA_EncodeNDFILT(ToWire(s.DistFilter())); },
     .ToModel =
         [](Reply r, TSVOX_Setting &s) {
             const auto &f = std::get<TNMEA_DFILT>(r);
             s.SetDistFilter({f.DistFlt1_Limit, f.DistFlt2_Limit, f.DistFltOut1_en, f.DistFltOut2_en});
         },
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Interfaces),
     // Limits are 16 bits on the wire, 65535 standing for "none".
     .Backup = {.Key = "NDFILT",
                .InRange = [](Values v) { return IntIn(v[0], 0, 65535) && IntIn(v[1], 0, 65535); }},
     .ValueNames = {"Filter 1 limit", "Filter 2 limit", "Outputs (1, 2; 3: both)"}},
    {.Req = REQ_SD,
     .Label = "Flash memory use",
     .Handlers = Takes(K::RunInterfTask, K::RunFlashTask),
     .SetBody = [](Model s) { return NMEA_EncodeSD(s.SD_Status() == TSVOX_SD_Status::sdDrive); },
     .ToModel =
         [](Reply r, TSVOX_Setting &s) {
             const bool drive = std::get<TNMEA_SD_CARD>(r).Status == TNMEA_SD_STATUS::SD_MSD;
             s.SetSD_Status(drive ? TSVOX_SD_Status::sdDrive : TSVOX_SD_Status::sdLogging);
         },
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Flash),
     .Backup = {.Key = "SD"}},
    {.Req = REQ_LOG,
     .Label = "Data logging",
     .Handlers = Takes(K::RunInterfTask, K::RunFlashTask),
     .SetBody = [](Model s) { return NMEA_EncodeLOG(s.Logging_On()); },
     .ToModel = [](Reply r, TSVOX_Setting &s) { s.SetLogging_On(std::get<TNMEA_LOGGING>(r).enabled); },
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Flash),
     .Backup = {.Key = "LOG"}},
    // Lamp reports arrive unasked all the time: only the answer to the lamp query restarts
    // the sequencer, the reports must not disturb its pacing.
    {.Req = REQ_LED,
     .Handlers = Takes(K::RunIdleTask, K::RunStaticTask),
     .Kicks = TKick::WhenAsked,
     .ReadOut = R::StaticData},
    {.Req = REQ_SIL,
     .Label = "Transmitter silenced",
     .Handlers = Takes(K::RunInterfTask),
     .SetBody = [](Model s) { return NMEA_EncodeSM({.SWenabled = s.RxOnly_SW()}); },
     .ToModel = [](Reply r, TSVOX_Setting &s) { s.SetRxOnly_SW(std::get<TNMEA_SILENT>(r).SWenabled); },
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Transmitter),
     .Backup = {.Key = "SIL"}},
    {.Req = REQ_SAIS,
     .Label = "Long-range AIS",
     .Handlers = Takes(K::RunInterfTask),
     .SetBody = [](Model s) { return NMEA_EncodeSAIS(s.SAIS_en()); },
     .ToModel = [](Reply r, TSVOX_Setting &s) { s.SetSAIS_en(std::get<TNMEA_SAIS>(r).enabled); },
     .ReadOut = R::InterfaceSettings,
     .Pages = In(P::Transmitter),
     .Backup = {.Key = "SAIS"}},
    // A new key invalidates any PIN entered for the previous one.
    {.Req = REQ_KEY,
     .Handlers = Takes(K::RunStaticTask),
     .Apply =
         [](Reply r, TSVOX_Setting &s) {
             s.SetKey(TSVOX_KEY{std::get<TNMEA_KEY>(r).sValue, QString()});
         },
     .Pages = In(P::Key)},
    {.Req = REQ_FACTORY,
     .SetBody =
         [](Model s) {
             return NMEA_EncodeFACTORY({s.Key().sValue, s.Key().sPIN});
         }},
    {.Req = REQ_SAVE, .SetBody = [](Model) { return NMEA_EncodeSAVE(); }},
    {.Req = NONE},
}};

// One row per request item, in the enumeration's order, so a row is found by the item's value.
constexpr bool OnePerItem()
{
    for (size_t i = 0; i < kItems.size(); ++i)
        if (static_cast<size_t>(kItems[i].Req) != i)
            return false;
    return kItems.size() == static_cast<size_t>(NONE) + 1;
}
static_assert(OnePerItem());

// An item the operator sets (its set sentence is built from the model and its reply read back
// into it) is named in messages and kept by a configuration copy; only such items are kept.
constexpr bool SettableItemsNamedAndKept()
{
    for (const TExchangeItem &item : kItems) {
        const bool settable = item.SetBody && item.ToModel;
        if (settable != (item.Backup.Key != nullptr) || (settable && !item.Label))
            return false;
    }
    return true;
}
static_assert(SettableItemsNamedAndKept());

// Two items under one name in a file would overwrite each other.
constexpr bool BackupKeysUnique()
{
    for (size_t i = 0; i < kItems.size(); ++i)
        for (size_t j = i + 1; j < kItems.size(); ++j)
            if (kItems[i].Backup.Key && kItems[j].Backup.Key &&
                std::string_view(kItems[i].Backup.Key) == kItems[j].Backup.Key)
                return false;
    return true;
}
static_assert(BackupKeysUnique());

// The handler that takes the replies while a phase or a page job asks for its items
// (TLineDispatcher: the read-out phase, else the page shown; the key reply always goes to the
// static handler).
constexpr K PhaseHandler(R phase)
{
    return phase == R::GeneralConfig ? K::RunConnTask
           : phase == R::StaticData  ? K::RunStaticTask
                                     : K::RunInterfTask;
}

constexpr K PageHandler(P page)
{
    switch (page) {
    case P::BaseInput:
    case P::Key: return K::RunStaticTask;
    case P::Interfaces:
    case P::Transmitter: return K::RunInterfTask;
    case P::CPA: return K::RunCPATask;
    case P::Anchor: return K::RunAnchorTask;
    case P::Flash: return K::RunFlashTask;
    }
    return K::RunRestoreTask;
}

constexpr bool TakenBy(const TExchangeItem &item, K kind)
{
    return (item.Handlers & Takes(kind)) != 0;
}

constexpr int PageSetCount = static_cast<int>(P::Key) + 1;

// A reply that no handler takes is never decoded: its item would be asked three times and
// given up, silently.
constexpr bool AskedItemsTaken()
{
    for (const TExchangeItem &item : kItems) {
        if (item.ReadOut != R::None && !TakenBy(item, PhaseHandler(item.ReadOut)))
            return false;
        for (int page = 0; page < PageSetCount; ++page)
            if ((item.Pages & In(P(page))) && !TakenBy(item, PageHandler(P(page))))
                return false;
    }
    return true;
}
static_assert(AskedItemsTaken());

constexpr TReqSet ReadOutItems(R phase)
{
    TReqSet set;
    for (const TExchangeItem &item : kItems)
        if (item.ReadOut == phase)
            set.Include(item.Req);
    return set;
}

constexpr TReqSet PageItems(P page)
{
    TReqSet set;
    for (const TExchangeItem &item : kItems)
        if (item.Pages & In(page))
            set.Include(item.Req);
    return set;
}

} // namespace

constinit const TReqSet ReqSets::GeneralConfig = ReadOutItems(R::GeneralConfig);
constinit const TReqSet ReqSets::StaticData = ReadOutItems(R::StaticData);
constinit const TReqSet ReqSets::InterfaceSettings = ReadOutItems(R::InterfaceSettings);
constinit const TReqSet ReqSets::BaseInput = PageItems(P::BaseInput);
constinit const TReqSet ReqSets::Interfaces = PageItems(P::Interfaces);
constinit const TReqSet ReqSets::Transmitter = PageItems(P::Transmitter);
constinit const TReqSet ReqSets::CPA = PageItems(P::CPA);
constinit const TReqSet ReqSets::Anchor = PageItems(P::Anchor);
constinit const TReqSet ReqSets::Flash = PageItems(P::Flash);
constinit const TReqSet ReqSets::Key = PageItems(P::Key);

const TExchangeItem *ExchangeItem(TScanReq item)
{
    const auto index = static_cast<size_t>(item);
    return index < kItems.size() ? &kItems[index] : nullptr;
}

QString ExchangeItemLabel(TScanReq item)
{
    const TExchangeItem *row = ExchangeItem(item);
    return row && row->Label ? QString::fromUtf8(row->Label) : NMEA_ScanReqName(item);
}

const TExchangeItem *ExchangeItemOfReply(TNMEA_Typ typ)
{
    const std::optional<TScanReq> item = NMEA_ReplyItem(typ);
    return item ? ExchangeItem(*item) : nullptr;
}

bool ReadBackDiffers(const TExchangeItem &item, const TReplyRecord &reply, const TSVOX_Setting &model)
{
    if (!item.SetBody || !item.ToModel)
        return false;
    TSVOX_Setting device = model;
    try {
        item.ToModel(reply, device);
        return item.SetBody(device) != item.SetBody(model);
    } catch (const std::exception &) {
        return true; // a reply of another shape, or a text no sentence carries: not what was sent
    }
}
