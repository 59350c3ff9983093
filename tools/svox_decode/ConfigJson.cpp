// JSON of the configuration replies, one rendering per record of the reply value. A record
// without a rendering here does not compile.
#include "RecordJson.h"

namespace {

void value(TJsonWriter &out, TNMEA_BAUDRATE v)
{
    // The names are the enumerators' own spellings, so the JSON shows the same identifiers the
    // code uses.
    WriteEnum<TNMEA_BAUDRATE::baud115200>(out, v, {"baud4800", "baud38400", "baud115200"});
}

void value(TJsonWriter &out, TNMEA_GPS_SENTENCE v)
{
    WriteEnum<TNMEA_GPS_SENTENCE::gpsOUT_ALL>(
        out, v, {"gpsOUT_NONE", "gpsOUT_RMC", "gpsOUT_RMC_GLL_GGS", "gpsOUT_ALL"});
}

void value(TJsonWriter &out, TNMEA_SD_STATUS v)
{
    WriteEnum<TNMEA_SD_STATUS::SD_MSD>(out, v, {"SD_LOG", "SD_MSD"});
}

void members(TJsonWriter &out, const TNMEA_SSD &r)
{
    // GPS_AntPos is written as a nested value through WriteJson, the same rendering the AIS
    // records use for antenna positions.
    out.Member("CallSign", r.CallSign).Member("Name", r.Name).Key("GPS_AntPos");
    WriteJson(out, r.GPS_AntPos);
}

void members(TJsonWriter &out, const TNMEA_VSD &r)
{
    out.Member("ShipType", r.ShipType);
}

void members(TJsonWriter &out, const TNMEA_MMSI &r)
{
    out.Member("iMMSI", r.iMMSI).Member("sMMSI", r.sMMSI);
}

void members(TJsonWriter &out, const TNMEA_VER &r)
{
    out.Member("VendorID", r.VendorID)
        .Member("SerNo", r.SerNo)
        .Member("PartNo", r.PartNo)
        .Member("SWver", r.SWver)
        .Member("HWver", r.HWver);
}

void members(TJsonWriter &out, const TNMEA_PRODDATE &r)
{
    out.Member("Date_Time", r.Date_Time)
        .Member("UNIX_Time", r.UNIX_Time)
        .Member("DateTimeType", r.DateTimeType.toString(Qt::ISODate));
}

void members(TJsonWriter &out, const TNMEA_CPA &r)
{
    out.Member("tCPA", r.tCPA)
        .Member("dCPA", r.dCPA)
        .Member("SWenabled", r.SWenabled)
        .Member("HWenabled", r.HWenabled);
}

void members(TJsonWriter &out, const TNMEA_ANCHOR &r)
{
    out.Member("Radius", r.Radius).Member("SWenabled", r.SWenabled).Member("HWenabled", r.HWenabled);
}

void members(TJsonWriter &out, const TNMEA_KEY &r)
{
    out.Member("sValue", r.sValue).Member("sPIN", r.sPIN);
}

void members(TJsonWriter &out, const TNMEA_LED &r)
{
    out.Member("LED", r.LED)
        .Member("sLED", r.sLED)
        .Member("LED_Warning", r.LED_Warning)
        .Member("LED_OK", r.LED_OK)
        .Member("LED_Error", r.LED_Error)
        .Member("LED_SRM", r.LED_SRM)
        .Member("LED_Silent", r.LED_Silent)
        .Member("LED_Rx", r.LED_Rx)
        .Member("LED_Tx", r.LED_Tx)
        .Member("LED_CPA", r.LED_CPA);
}

void members(TJsonWriter &out, const TNMEA_GPS_OUTPUT &r)
{
    out.Member("GPS_Source", r.GPS_Source);
    // A name-to-value table lets each output go through value(), so sentence sets appear as
    // enumerator names rather than numbers.
    const std::pair<const char *, TNMEA_GPS_SENTENCE> outputs[] = {
        {"toNMEA_1", r.toNMEA_1}, {"toNMEA_2", r.toNMEA_2}, {"toNMEA_3", r.toNMEA_3}, {"toUSB", r.toUSB},
        {"toWIFI", r.toWIFI},     {"toLAN", r.toLAN},       {"toN2K", r.toN2K}};
    for (const auto &[name, sentences] : outputs)
        value(out.Key(name), sentences);
}

void members(TJsonWriter &out, const TNMEA_OUTPUT &o)
{
    // Only the baud rate goes through its enum names; the outputs go in as they are held.
    value(out.Key("baudRate"), o.baudRate);
    out.Member("toNMEA_1", o.toNMEA_1)
        .Member("toNMEA_2", o.toNMEA_2)
        .Member("toNMEA_3", o.toNMEA_3)
        .Member("toUSB", o.toUSB)
        .Member("toWIFI", o.toWIFI)
        .Member("toN2K", o.toN2K)
        .Member("toLAN", o.toLAN);
}

void members(TJsonWriter &out, const TNMEA_DFILT &r)
{
    out.Member("DistFlt1_Limit", r.DistFlt1_Limit)
        .Member("DistFlt2_Limit", r.DistFlt2_Limit)
        .Member("DistFltOut1_en", r.DistFltOut1_en)
        .Member("DistFltOut2_en", r.DistFltOut2_en);
}

void members(TJsonWriter &out, const TNMEA_ALRM_OUTPUT &r)
{
    out.Member("enabled", r.enabled);
}

void members(TJsonWriter &out, const TNMEA_SILENT &r)
{
    out.Member("HWenabled", r.HWenabled)
        .Member("SWenabled", r.SWenabled)
        .Member("bSilentMode", r.bSilentMode);
}

void members(TJsonWriter &out, const TNMEA_SAIS &r)
{
    out.Member("enabled", r.enabled);
}

void members(TJsonWriter &out, const TNMEA_SD_CARD &r)
{
    value(out.Key("Status"), r.Status);
}

void members(TJsonWriter &out, const TNMEA_LOGGING &r)
{
    out.Member("enabled", r.enabled);
}

// Exists only so std::visit compiles over every alternative of the reply.
void members(TJsonWriter &, std::monostate) {} // never called: nothing decoded

} // namespace

bool ConfigRecordJson(TJsonWriter &out, TNMEA_Typ typ, const QStringList &fields)
{
    const TReplyRecord record = NMEA_DecodeReply(typ, fields);
    // Nothing is written for a non-configuration reply, so the caller can try other renderings.
    if (std::holds_alternative<std::monostate>(record))
        return false; // not a configuration reply
    out.BeginObject();
    std::visit([&](const auto &r) { members(out, r); }, record);
    // Written after the record's members; the writer sorts an object's keys when it closes, so
    // "sentence" still lands in key order.
    out.Member("sentence", SentenceName(typ));
    out.EndObject();
    return true;
}
