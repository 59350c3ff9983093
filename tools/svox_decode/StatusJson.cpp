// Status reports, alarms, texts and GNSS sentences as JSON, fields by their record names. The
// lamp state is a configuration reply (ConfigJson.cpp).
#include "RecordJson.h"
#include "uMR_NMEA_Status.h"

namespace {

// Member order does not matter here: the writer sorts an object's members by key when the object
// ends.
void adcMembers(TJsonWriter &out, const TNMEA_ADC &r)
{
    out.Member("RSSI1", r.RSSI1)
        .Member("sRSSI1", r.sRSSI1)
        .Member("RSSI2", r.RSSI2)
        .Member("sRSSI2", r.sRSSI2)
        .Member("PwrFw", r.PwrFw)
        .Member("sPwrFw", r.sPwrFw)
        .Member("PwrRev", r.PwrRev)
        .Member("sPwrRev", r.sPwrRev)
        .Member("IdleVolt", r.IdleVolt)
        .Member("sIdleVolt", r.sIdleVolt)
        .Member("TxVolt", r.TxVolt)
        .Member("sTxVolt", r.sTxVolt)
        .Member("SysLock", r.SysLock)
        .Member("sSysLock", r.sSysLock)
        .Member("Sys3Lock", r.Sys3Lock)
        .Member("sSys3Lock", r.sSys3Lock)
        .Member("BB3_Threshold", r.BB3_Threshold)
        .Member("sBB3_Threshold", r.sBB3_Threshold)
        .Member("Temperature", r.Temperature)
        .Member("sTemperature", r.sTemperature);
}

void monHwMembers(TJsonWriter &out, const TNMEA_UBX_MON_HW &r)
{
    out.Member("Noise", r.Noise).Member("sNoise", r.sNoise).Member("AGC", r.AGC).Member("sAGC", r.sAGC);
    // The name list must hold every enumerator from 0 up to the template's last one, in order; the
    // static_assert in WriteEnum checks only the count. A value past the list is written as its
    // number. An enumerator added to the type therefore needs both the template argument and the
    // list changed.
    WriteEnum<TNMEA_UBX_ANT_STATUS::gpsAntOpen>(
        out.Key("AntennaStatus"), r.AntennaStatus,
        {"gpsAntInit", "gpsAntUnknown", "gpsAntOK", "gpsAntShort", "gpsAntOpen"});
    WriteEnum<TNMEA_UBX_ANT_POWER::gpsAntPwrUnknown>(out.Key("AntennaPower"), r.AntennaPower,
                                                     {"gpsAntPwrOff", "gpsAntPwrOn", "gpsAntPwrUnknown"});
    out.Member("RTC_IsCal", r.RTC_IsCal)
        .Member("RTC_Absent", r.RTC_Absent)
        .Member("saveBootActive", r.saveBootActive);
    WriteEnum<TNMEA_UBX_ITFM::gpsITFM_Critical>(
        out.Key("InterfMonitor"), r.InterfMonitor,
        {"gpsITFM_Unknown", "gpsITFM_OK", "gpsITFM_Warning", "gpsITFM_Critical"});
    out.Member("CW_Jamming", r.CW_Jamming).Member("sCW_Jamming", r.sCW_Jamming);
}

void alrMembers(TJsonWriter &out, const TNMEA_ALR &r)
{
    out.Member("Zeit", r.Zeit)
        .Member("ID", r.ID)
        .Member("Zustand", r.Zustand)
        .Member("Quittierung", r.Quittierung)
        .Member("Text0", r.Text0);
}

void txtMembers(TJsonWriter &out, const TNMEA_TXT &r)
{
    out.Member("ID", r.ID).Member("Text0", r.Text0);
}

void rmcMembers(TJsonWriter &out, const TNMEA_RMC &r)
{
    // A line without a fix has no time: null rather than an arbitrary epoch.
    if (r.DateTime.isNull())
        out.Member("DateTime", nullptr);
    else
        out.Member("DateTime", r.DateTime.toString(Qt::ISODate));
    out.Member("Valid", r.Valid)
        .Member("sLat", r.sLat)
        .Member("iLat", r.iLat)
        .Member("sLon", r.sLon)
        .Member("iLon", r.iLon)
        .Member("SOG", r.SOG)
        .Member("sSog", r.sSog)
        .Member("COG", r.COG)
        .Member("sCOG", r.sCOG)
        .Member("Lat", r.Lat)
        .Member("Lon", r.Lon);
}

void ggaMembers(TJsonWriter &out, const TNMEA_GGA &r)
{
    // Only SatInUse is written, because the decoder lambda for GGA fills nothing else.
    out.Member("SatInUse", r.SatInUse);
}

void gsaMembers(TJsonWriter &out, const TNMEA_GSA &r)
{
    WriteEnum<TNMEA_GPS_FIX::GPS_FIX_3D>(out.Key("GPS_Fix"), r.GPS_Fix,
                                         {"GPS_FIX_NO", "GPS_FIX_2D", "GPS_FIX_3D"});
    // The satellites stay in the decoder's order, each as a JSON string, so an empty list gives
    // [].
    out.Key("Active_Sats").BeginArray();
    for (const QString &sat : r.Active_Sats)
        out.Value(sat);
    out.EndArray();
    out.Member("PDOP", r.PDOP).Member("HDOP", r.HDOP).Member("VDOP", r.VDOP);
}

void gsvMembers(TJsonWriter &out, const TNMEA_GSV &r)
{
    out.Member("FirstMultiSentence", r.FirstMultiSentence)
        .Member("SatInView", r.SatInView)
        .Member("SatID1", r.SatID1)
        .Member("SatSNR1", r.SatSNR1)
        .Member("SatID2", r.SatID2)
        .Member("SatSNR2", r.SatSNR2)
        .Member("SatID3", r.SatID3)
        .Member("SatSNR3", r.SatSNR3)
        .Member("SatID4", r.SatID4)
        .Member("SatSNR4", r.SatSNR4);
}

// Decodes into a fresh record (which may raise), then writes it as one object.
template <typename Record, typename Decode, typename Members>
bool decoded(TJsonWriter &out, TNMEA_Typ typ, const QStringList &fields, Decode decode, Members members)
{
    // decode runs before BeginObject. A decoder that raises therefore leaves nothing of this
    // record in out, and the caller only has to turn the line into an unknown one.
    Record record;
    decode(fields, record);
    out.BeginObject();
    members(out, record);
    // "sentence" is added last, but once the object ends it is sorted in among the record's own
    // keys.
    out.Member("sentence", SentenceName(typ));
    out.EndObject();
    // Once a case matches the result is always true. Decoding errors come back as exceptions, not
    // as false.
    return true;
}

} // namespace

bool StatusRecordJson(TJsonWriter &out, TNMEA_Typ typ, const QStringList &fields)
{
    switch (typ) {
    case TNMEA_Typ::nmADC: return decoded<TNMEA_ADC>(out, typ, fields, NMEA_DecodeADC, adcMembers);
    case TNMEA_Typ::nmUBX_MON_HW:
        return decoded<TNMEA_UBX_MON_HW>(out, typ, fields, NMEA_DecodeMONHW, monHwMembers);
    case TNMEA_Typ::nmALR: return decoded<TNMEA_ALR>(out, typ, fields, NMEA_DecodeALR, alrMembers);
    case TNMEA_Typ::nmTXT: return decoded<TNMEA_TXT>(out, typ, fields, NMEA_DecodeTXT, txtMembers);
    case TNMEA_Typ::nmRMC: return decoded<TNMEA_RMC>(out, typ, fields, NMEA_DecodeRMC, rmcMembers);
    case TNMEA_Typ::nmGGA:
        // NMEA_DecodeGGA fills only a count, so the lambda adapts it to the decode(fields, record)
        // shape that decoded calls.
        return decoded<TNMEA_GGA>(
            out, typ, fields, [](const QStringList &f, TNMEA_GGA &r) { NMEA_DecodeGGA(f, r.SatInUse); },
            ggaMembers);
    case TNMEA_Typ::nmGSA: return decoded<TNMEA_GSA>(out, typ, fields, NMEA_DecodeGSA, gsaMembers);
    case TNMEA_Typ::nmGSV: return decoded<TNMEA_GSV>(out, typ, fields, NMEA_DecodeGSV, gsvMembers);
    // Types that are not status or GNSS sentences give false and write nothing, so the caller can
    // try another renderer or print the line as undecoded.
    default: return false;
    }
}
