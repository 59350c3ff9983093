// Status reports, alarms, texts and GNSS sentences as JSON, fields by their record names. The
// lamp state is a configuration reply (ConfigJson.cpp).
#include "RecordJson.h"
#include "uMR_NMEA_Status.h"

namespace {

using nlohmann::json;

json adcJson(const TNMEA_ADC &r)
{
    return {{"RSSI1", r.RSSI1},
            {"sRSSI1", toJson(r.sRSSI1)},
            {"RSSI2", r.RSSI2},
            {"sRSSI2", toJson(r.sRSSI2)},
            {"PwrFw", r.PwrFw},
            {"sPwrFw", toJson(r.sPwrFw)},
            {"PwrRev", r.PwrRev},
            {"sPwrRev", toJson(r.sPwrRev)},
            {"IdleVolt", r.IdleVolt},
            {"sIdleVolt", toJson(r.sIdleVolt)},
            {"TxVolt", r.TxVolt},
            {"sTxVolt", toJson(r.sTxVolt)},
            {"SysLock", r.SysLock},
            {"sSysLock", toJson(r.sSysLock)},
            {"Sys3Lock", r.Sys3Lock},
            {"sSys3Lock", toJson(r.sSys3Lock)},
            {"BB3_Threshold", r.BB3_Threshold},
            {"sBB3_Threshold", toJson(r.sBB3_Threshold)},
            {"Temperature", r.Temperature},
            {"sTemperature", toJson(r.sTemperature)}};
}

json monHwJson(const TNMEA_UBX_MON_HW &r)
{
    return {{"Noise", r.Noise},
            {"sNoise", toJson(r.sNoise)},
            {"AGC", r.AGC},
            {"sAGC", toJson(r.sAGC)},
            {"AntennaStatus",
             enumJson<TNMEA_UBX_ANT_STATUS::gpsAntOpen>(
                 r.AntennaStatus, {"gpsAntInit", "gpsAntUnknown", "gpsAntOK", "gpsAntShort", "gpsAntOpen"})},
            {"AntennaPower", enumJson<TNMEA_UBX_ANT_POWER::gpsAntPwrUnknown>(
                                 r.AntennaPower, {"gpsAntPwrOff", "gpsAntPwrOn", "gpsAntPwrUnknown"})},
            {"RTC_IsCal", r.RTC_IsCal},
            {"RTC_Absent", r.RTC_Absent},
            {"saveBootActive", r.saveBootActive},
            {"InterfMonitor",
             enumJson<TNMEA_UBX_ITFM::gpsITFM_Critical>(
                 r.InterfMonitor, {"gpsITFM_Unknown", "gpsITFM_OK", "gpsITFM_Warning", "gpsITFM_Critical"})},
            {"CW_Jamming", r.CW_Jamming},
            {"sCW_Jamming", toJson(r.sCW_Jamming)}};
}

json rmcJson(const TNMEA_RMC &r)
{
    // A line without a fix has no time: null rather than an arbitrary epoch.
    const json dateTime = r.DateTime.isNull() ? json(nullptr) : toJson(r.DateTime.toString(Qt::ISODate));
    return {{"DateTime", dateTime},   {"Valid", r.Valid},       {"sLat", toJson(r.sLat)},
            {"iLat", r.iLat},         {"sLon", toJson(r.sLon)}, {"iLon", r.iLon},
            {"SOG", r.SOG},           {"sSog", toJson(r.sSog)}, {"COG", r.COG},
            {"sCOG", toJson(r.sCOG)}, {"Lat", r.Lat},           {"Lon", r.Lon}};
}

json gsaJson(const TNMEA_GSA &r)
{
    json sats = json::array();
    for (const QString &sat : r.Active_Sats)
        sats.push_back(toJson(sat));
    return {{"GPS_Fix",
             enumJson<TNMEA_GPS_FIX::GPS_FIX_3D>(r.GPS_Fix, {"GPS_FIX_NO", "GPS_FIX_2D", "GPS_FIX_3D"})},
            {"Active_Sats", sats},
            {"PDOP", toJson(r.PDOP)},
            {"HDOP", toJson(r.HDOP)},
            {"VDOP", toJson(r.VDOP)}};
}

json gsvJson(const TNMEA_GSV &r)
{
    return {{"FirstMultiSentence", r.FirstMultiSentence},
            {"SatInView", toJson(r.SatInView)},
            {"SatID1", toJson(r.SatID1)},
            {"SatSNR1", toJson(r.SatSNR1)},
            {"SatID2", toJson(r.SatID2)},
            {"SatSNR2", toJson(r.SatSNR2)},
            {"SatID3", toJson(r.SatID3)},
            {"SatSNR3", toJson(r.SatSNR3)},
            {"SatID4", toJson(r.SatID4)},
            {"SatSNR4", toJson(r.SatSNR4)}};
}

// Decodes into a fresh record and renders it.
template <typename Record, typename Decode, typename Render>
json decoded(const QStringList &fields, Decode decode, Render render)
{
    Record record;
    decode(fields, record);
    return render(record);
}

} // namespace

std::optional<nlohmann::json> StatusRecordJson(TNMEA_Typ typ, const QStringList &fields)
{
    switch (typ) {
    case TNMEA_Typ::nmADC: return decoded<TNMEA_ADC>(fields, NMEA_DecodeADC, adcJson);
    case TNMEA_Typ::nmUBX_MON_HW: return decoded<TNMEA_UBX_MON_HW>(fields, NMEA_DecodeMONHW, monHwJson);
    case TNMEA_Typ::nmALR:
        return decoded<TNMEA_ALR>(fields, NMEA_DecodeALR, [](const TNMEA_ALR &r) {
            return json{{"Zeit", toJson(r.Zeit)},
                        {"ID", toJson(r.ID)},
                        {"Zustand", toJson(r.Zustand)},
                        {"Quittierung", toJson(r.Quittierung)},
                        {"Text0", toJson(r.Text0)}};
        });
    case TNMEA_Typ::nmTXT:
        return decoded<TNMEA_TXT>(fields, NMEA_DecodeTXT, [](const TNMEA_TXT &r) {
            return json{{"ID", toJson(r.ID)}, {"Text0", toJson(r.Text0)}};
        });
    case TNMEA_Typ::nmRMC: return decoded<TNMEA_RMC>(fields, NMEA_DecodeRMC, rmcJson);
    case TNMEA_Typ::nmGGA:
        return decoded<TNMEA_GGA>(
            fields, [](const QStringList &f, TNMEA_GGA &r) { NMEA_DecodeGGA(f, r.SatInUse); },
            [](const TNMEA_GGA &r) {
                return json{{"SatInUse", toJson(r.SatInUse)}};
            });
    case TNMEA_Typ::nmGSA: return decoded<TNMEA_GSA>(fields, NMEA_DecodeGSA, gsaJson);
    case TNMEA_Typ::nmGSV: return decoded<TNMEA_GSV>(fields, NMEA_DecodeGSV, gsvJson);
    default: return std::nullopt;
    }
}
