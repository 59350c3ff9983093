#include "uMR_ExchangeItems.h"

#include "Unit_SVOX.h"
#include "uMR_SettingWire.h"

#include <array>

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

constexpr std::array<TExchangeItem, SCAN_REQ_COUNT> kItems =
    {
        {
            {.Req = START},
            {.Req = REQ_SSD,
             .Handlers = Takes(K::RunStaticTask),
             .SetBody =
                 [](Model s) {
                     return NMEA_EncodeSSD({s.CallSign(), s.ShipsName(), s.Dimension()});
                 },
             .ReadBackDiffers =
                 [](Reply r, Model s) {
                     const auto &ssd = std::get<TNMEA_SSD>(r);
                     return ssd.Name != s.ShipsName() || ssd.CallSign != s.CallSign();
                 }},
            {.Req = REQ_VSD,
             .Handlers = Takes(K::RunStaticTask),
             .SetBody = [](Model s) { return NMEA_EncodeVSD(s.ShipTypItem()); },
             .ReadBackDiffers = [](Reply r,
                                   Model s) { return std::get<TNMEA_VSD>(r).ShipType != s.ShipTypItem(); }},
            {.Req = REQ_MMSI,
             .Handlers = Takes(K::RunStaticTask),
             .SetBody = [](Model s) { return NMEA_EncodeMMSI({.sMMSI = s.MMSI()}); },
             .ReadBackDiffers = [](Reply r, Model s) { return std::get<TNMEA_MMSI>(r).sMMSI != s.MMSI(); }},
            {.Req = REQ_VER, .Handlers = Takes(K::RunStaticTask)},
            // The routing page's GPS row is only a by-product of a reply: it does not restart the
            // sequencer.
            {.Req = REQ_GPS,
             .Handlers = Takes(K::RunConnTask, K::RunInterfTask),
             .Kicks = TKick::Never,
             .SetBody = [](Model s) { return NMEA_EncodeGPSCONF(ToWire(s.GPS_Output())); }},
            {.Req = REQ_CPA,
             .Handlers = Takes(K::RunStaticTask, K::RunCPATask),
             .SetBody =
                 [](Model s) {
                     return NMEA_EncodeCPA({.tCPA = s.TCPA(), .dCPA = s.CPA(), .SWenabled = s.CPA_en()});
                 }},
            {.Req = REQ_PRODDATE, .Handlers = Takes(K::RunStaticTask)},
            {.Req = REQ_ANCHOR,
             .Handlers = Takes(K::RunStaticTask, K::RunAnchorTask),
             .SetBody =
                 [](Model s) {
                     return NMEA_EncodeANCHOR({.Radius = s.AnchorRadius(), .SWenabled = s.AnchorAlarm_en()});
                 }},
            {.Req = REQ_HOOK},
            {.Req = REQ_NMEA1,
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeNMEA1(ToWire(s.NMEA1_Output())); }},
            {.Req = REQ_NMEA2,
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeNMEA2(ToWire(s.NMEA2_Output())); }},
            {.Req = REQ_MUX,
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeMUX(ToWire(s.NMEA3_Output())); }},
            {.Req = REQ_USB,
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeUSB(ToWire(s.USB_Output())); }},
            {.Req = REQ_WIFI,
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeWIFI(ToWire(s.WIFI_Output())); }},
            {.Req = REQ_AIS,
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeAIS(ToWire(s.AIS_Output())); }},
            // The model keeps the opposite sense of the wire: "1" goes out when ALR_Sentence_en is set.
            {.Req = REQ_ALM,
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeALM(!s.ALR_Sentence_en()); }},
            {.Req = REQ_VSWR},
            {.Req = REQ_NDFILT,
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeNDFILT(ToWire(s.DistFilter())); }},
            {.Req = REQ_SD,
             .Handlers = Takes(K::RunInterfTask, K::RunFlashTask),
             .SetBody = [](Model s) { return NMEA_EncodeSD(s.SD_Status() == TSVOX_SD_Status::sdDrive); }},
            {.Req = REQ_LOG,
             .Handlers = Takes(K::RunInterfTask, K::RunFlashTask),
             .SetBody = [](Model s) { return NMEA_EncodeLOG(s.Logging_On()); }},
            // Lamp reports arrive unasked all the time: only the answer to the lamp query restarts
            // the sequencer, the reports must not disturb its pacing.
            {.Req = REQ_LED, .Handlers = Takes(K::RunIdleTask, K::RunStaticTask), .Kicks = TKick::WhenAsked},
            {.Req = REQ_SIL,
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeSM({.SWenabled = s.RxOnly_SW()}); }},
            {.Req = REQ_SAIS,
             .Handlers = Takes(K::RunInterfTask),
             .SetBody = [](Model s) { return NMEA_EncodeSAIS(s.SAIS_en()); }},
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
