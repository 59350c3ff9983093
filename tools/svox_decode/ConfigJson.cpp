// JSON of the configuration replies, one rendering per record of the reply value. A record
// without a rendering here does not compile.
#include "RecordJson.h"

namespace {

using json = nlohmann::json;

json toJson(TNMEA_BAUDRATE v)
{
    return enumJson<TNMEA_BAUDRATE::baud115200>(v, {"baud4800", "baud38400", "baud115200"});
}

json toJson(TNMEA_GPS_SENTENCE v)
{
    return enumJson<TNMEA_GPS_SENTENCE::gpsOUT_ALL>(
        v, {"gpsOUT_NONE", "gpsOUT_RMC", "gpsOUT_RMC_GLL_GGS", "gpsOUT_ALL"});
}

json toJson(TNMEA_SD_STATUS v)
{
    return enumJson<TNMEA_SD_STATUS::SD_MSD>(v, {"SD_LOG", "SD_MSD"});
}

json toJson(const TAIS_GPS_Pos &p)
{
    return {{"A", ::toJson(p.A)}, {"B", ::toJson(p.B)}, {"C", ::toJson(p.C)}, {"D", ::toJson(p.D)}};
}

json recordJson(const TNMEA_SSD &r)
{
    return {
        {"CallSign", ::toJson(r.CallSign)}, {"Name", ::toJson(r.Name)}, {"GPS_AntPos", toJson(r.GPS_AntPos)}};
}

json recordJson(const TNMEA_VSD &r)
{
    return {{"ShipType", r.ShipType}};
}

json recordJson(const TNMEA_MMSI &r)
{
    return {{"iMMSI", r.iMMSI}, {"sMMSI", ::toJson(r.sMMSI)}};
}

json recordJson(const TNMEA_VER &r)
{
    return {{"VendorID", ::toJson(r.VendorID)},
            {"SerNo", ::toJson(r.SerNo)},
            {"PartNo", ::toJson(r.PartNo)},
            {"SWver", ::toJson(r.SWver)},
            {"HWver", ::toJson(r.HWver)}};
}

json recordJson(const TNMEA_PRODDATE &r)
{
    return {{"Date_Time", ::toJson(r.Date_Time)},
            {"UNIX_Time", ::toJson(r.UNIX_Time)},
            {"DateTimeType", ::toJson(r.DateTimeType.toString(Qt::ISODate))}};
}

json recordJson(const TNMEA_CPA &r)
{
    return {{"tCPA", r.tCPA}, {"dCPA", r.dCPA}, {"SWenabled", r.SWenabled}, {"HWenabled", r.HWenabled}};
}

json recordJson(const TNMEA_ANCHOR &r)
{
    return {{"Radius", r.Radius}, {"SWenabled", r.SWenabled}, {"HWenabled", r.HWenabled}};
}

json recordJson(const TNMEA_KEY &r)
{
    return {{"sValue", ::toJson(r.sValue)}, {"sPIN", ::toJson(r.sPIN)}};
}

json recordJson(const TNMEA_LED &r)
{
    return {{"LED", r.LED},
            {"sLED", ::toJson(r.sLED)},
            {"LED_Warning", r.LED_Warning},
            {"LED_OK", r.LED_OK},
            {"LED_Error", r.LED_Error},
            {"LED_SRM", r.LED_SRM},
            {"LED_Silent", r.LED_Silent},
            {"LED_Rx", r.LED_Rx},
            {"LED_Tx", r.LED_Tx},
            {"LED_CPA", r.LED_CPA}};
}

json recordJson(const TNMEA_GPS_OUTPUT &r)
{
    return {{"GPS_Source", r.GPS_Source},     {"toNMEA_1", toJson(r.toNMEA_1)},
            {"toNMEA_2", toJson(r.toNMEA_2)}, {"toNMEA_3", toJson(r.toNMEA_3)},
            {"toUSB", toJson(r.toUSB)},       {"toWIFI", toJson(r.toWIFI)},
            {"toLAN", toJson(r.toLAN)},       {"toN2K", toJson(r.toN2K)}};
}

json recordJson(const TNMEA_OUTPUT &o)
{
    return {{"baudRate", toJson(o.baudRate)},
            {"toNMEA_1", o.toNMEA_1},
            {"toNMEA_2", o.toNMEA_2},
            {"toNMEA_3", o.toNMEA_3},
            {"toUSB", o.toUSB},
            {"toWIFI", o.toWIFI},
            {"toN2K", o.toN2K},
            {"toLAN", o.toLAN}};
}

json recordJson(const TNMEA_DFILT &r)
{
    return {{"DistFlt1_Limit", r.DistFlt1_Limit},
            {"DistFlt2_Limit", r.DistFlt2_Limit},
            {"DistFltOut1_en", r.DistFltOut1_en},
            {"DistFltOut2_en", r.DistFltOut2_en}};
}

json recordJson(const TNMEA_ALRM_OUTPUT &r)
{
    return {{"enabled", r.enabled}};
}

json recordJson(const TNMEA_SILENT &r)
{
    return {{"HWenabled", r.HWenabled}, {"SWenabled", r.SWenabled}, {"bSilentMode", r.bSilentMode}};
}

json recordJson(const TNMEA_SAIS &r)
{
    return {{"enabled", r.enabled}};
}

json recordJson(const TNMEA_SD_CARD &r)
{
    return {{"Status", toJson(r.Status)}};
}

json recordJson(const TNMEA_LOGGING &r)
{
    return {{"enabled", r.enabled}};
}

json recordJson(std::monostate)
{
    return nullptr; // nothing decoded
}

} // namespace

std::optional<nlohmann::json> ConfigRecordJson(TNMEA_Typ typ, const QStringList &fields)
{
    const TReplyRecord record = NMEA_DecodeReply(typ, fields);
    json out = std::visit([](const auto &r) { return recordJson(r); }, record);
    if (out.is_null())
        return std::nullopt; // not a configuration reply
    out["sentence"] = ::toJson(NMEA_TypName(typ));
    return out;
}
