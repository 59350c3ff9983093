#include "uMR_ExchangeItems.h"

#include "Unit_SVOX.h"
#include "uMR_SettingWire.h"

#include <array>
#include <exception>
#include <variant>

namespace {

using enum TScanReq;
using K = THandlerKind;
using Model = const TSVOX_Setting &;
using Reply = const TReplyRecord &;

template <typename... Kinds>
constexpr uint8_t Takes(Kinds... kinds)
{
    return (uint8_t(1u << static_cast<unsigned>(kinds)) | ...);
}

template <auto Setter>
void RoutingToModel(Reply r, TSVOX_Setting &s)
{
    (s.*Setter)(ToModel(std::get<TNMEA_OUTPUT>(r)));
}

constexpr std::array<TExchangeItem, SCAN_REQ_COUNT> kItems =
    {
        {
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
                 }},
            {.Req = REQ_VSD,
             .Label = "Vessel type",
             .Handlers = Takes(K::RunStaticTask),
             .SetBody = [](Model s) { return NMEA_EncodeVSD(s.ShipTypItem()); },
             .ToModel = [](Reply r, TSVOX_Setting &s) { s.SetShipTypItem(std::get<TNMEA_VSD>(r).ShipType); }},
            {.Req = REQ_MMSI,
             .Label = "MMSI",
             .Handlers = Takes(K::RunStaticTask),
             .SetBody = [](Model s) { return NMEA_EncodeMMSI({.sMMSI = s.MMSI()}); },
             .ToModel = [](Reply r, TSVOX_Setting &s) { s.SetMMSI(std::get<TNMEA_MMSI>(r).sMMSI); }},
            {.Req = REQ_VER, .Handlers = Takes(K::RunStaticTask)},
            // The routing page's GPS row is only a by-product of a reply: it does not restart the
            // sequencer.
            {.Req = REQ_GPS,
             .Label = "GNSS sentences per output",
             .Handlers = Takes(K::RunConnTask, K::RunInterfTask),
             .Kicks = TKick::Never,
             .SetBody = [](Model s) { return NMEA_EncodeGPSCONF(ToWire(s.GPS_Output())); },
             .ToModel =
                 [](Reply r, TSVOX_Setting &s) { s.SetGPS_Output(ToModel(std::get<TNMEA_GPS_OUTPUT>(r))); }},
            {.Req = REQ_CPA,
             .Label = "CPA alarm",
             .Handlers = Takes(K::RunStaticTask, K::RunCPATask),
             .SetBody =
                 [](Model s) {
                     return NMEA_EncodeCPA({.tCPA = s.TCPA(), .dCPA = s.CPA(), .SWenabled = s.CPA_en()});
                 },
             .ToModel =
                 [](Reply r, TSVOX_Setting &s) {
                     const auto &cpa = std::get<TNMEA_CPA>(r);
                     s.SetCPA(cpa.dCPA);
                     s.SetTCPA(cpa.tCPA);
                     s.SetCPA_en(cpa.SWenabled);
                 }},
            {.Req = REQ_PRODDATE, .Handlers = Takes(K::RunStaticTask)},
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
                 }},
            {.Req = REQ_HOOK},
            {.Req = REQ_NMEA1,
             .Label = "NMEA 1 baud rate and routing",
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeNMEA1(ToWire(s.NMEA1_Output())); },
             .ToModel = RoutingToModel<&TSVOX_Setting::SetNMEA1_Output>},
            {.Req = REQ_NMEA2,
             .Label = "NMEA 2 baud rate and routing",
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeNMEA2(ToWire(s.NMEA2_Output())); },
             .ToModel = RoutingToModel<&TSVOX_Setting::SetNMEA2_Output>},
            {.Req = REQ_MUX,
             .Label = "NMEA 3 baud rate and routing",
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeMUX(ToWire(s.NMEA3_Output())); },
             .ToModel = RoutingToModel<&TSVOX_Setting::SetNMEA3_Output>},
            {.Req = REQ_USB,
             .Label = "USB input routing",
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeUSB(ToWire(s.USB_Output())); },
             .ToModel = RoutingToModel<&TSVOX_Setting::SetUSB_Output>},
            {.Req = REQ_WIFI,
             .Label = "WiFi input routing",
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeWIFI(ToWire(s.WIFI_Output())); },
             .ToModel = RoutingToModel<&TSVOX_Setting::SetWIFI_Output>},
            {.Req = REQ_AIS,
             .Label = "AIS data routing",
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeAIS(ToWire(s.AIS_Output())); },
             .ToModel = RoutingToModel<&TSVOX_Setting::SetAIS_Output>},
            // The model keeps the opposite sense of the wire: "1" goes out when ALR_Sentence_en is set.
            {.Req = REQ_ALM,
             .Label = "Alarm on plotter (0: on)",
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeALM(!s.ALR_Sentence_en()); },
             .ToModel =
                 [](Reply r, TSVOX_Setting &s) { s.SetALR_Sentence_en(!std::get<TNMEA_ALRM_OUTPUT>(r).enabled); }},
            {.Req = REQ_VSWR},
            {.Req = REQ_NDFILT,
             .Label = "AIS distance filters",
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeNDFILT(ToWire(s.DistFilter())); },
             .ToModel =
                 [](Reply r, TSVOX_Setting &s) {
                     const auto &f = std::get<TNMEA_DFILT>(r);
                     s.SetDistFilter({f.DistFlt1_Limit, f.DistFlt2_Limit, f.DistFltOut1_en, f.DistFltOut2_en});
                 }},
            {.Req = REQ_SD,
             .Label = "Flash memory use",
             .Handlers = Takes(K::RunInterfTask, K::RunFlashTask),
             .SetBody = [](Model s) { return NMEA_EncodeSD(s.SD_Status() == TSVOX_SD_Status::sdDrive); },
             .ToModel =
                 [](Reply r, TSVOX_Setting &s) {
                     const bool drive = std::get<TNMEA_SD_CARD>(r).Status == TNMEA_SD_STATUS::SD_MSD;
                     s.SetSD_Status(drive ? TSVOX_SD_Status::sdDrive : TSVOX_SD_Status::sdLogging);
                 }},
            {.Req = REQ_LOG,
             .Label = "Data logging",
             .Handlers = Takes(K::RunInterfTask, K::RunFlashTask),
             .SetBody = [](Model s) { return NMEA_EncodeLOG(s.Logging_On()); },
             .ToModel = [](Reply r, TSVOX_Setting &s) { s.SetLogging_On(std::get<TNMEA_LOGGING>(r).enabled); }},
            // Lamp reports arrive unasked all the time: only the answer to the lamp query restarts
            // the sequencer, the reports must not disturb its pacing.
            {.Req = REQ_LED, .Handlers = Takes(K::RunIdleTask, K::RunStaticTask), .Kicks = TKick::WhenAsked},
            {.Req = REQ_SIL,
             .Label = "Transmitter silenced",
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeSM({.SWenabled = s.RxOnly_SW()}); },
             .ToModel = [](Reply r, TSVOX_Setting &s) { s.SetRxOnly_SW(std::get<TNMEA_SILENT>(r).SWenabled); }},
            {.Req = REQ_SAIS,
             .Label = "Long-range AIS",
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeSAIS(s.SAIS_en()); },
             .ToModel = [](Reply r, TSVOX_Setting &s) { s.SetSAIS_en(std::get<TNMEA_SAIS>(r).enabled); }},
            // A new key invalidates any PIN entered for the previous one.
            {
                .Req = REQ_KEY,
                .Handlers = Takes(K::RunStaticTask),
                .Apply =
                    [](Reply r, TSVOX_Setting &s) {
                        s.SetKey(TSVOX_KEY{std::get<TNMEA_KEY>(r).sValue, QString()});
                    }},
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

} // namespace

const TExchangeItem *ExchangeItem(TScanReq item)
{
    const auto index = static_cast<size_t>(item);
    return index < kItems.size() ? &kItems[index] : nullptr;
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
