// JSON of the configuration, routing, transmitter and storage replies.
#include "RecordJson.h"

#include "uMR_NMEA_Routing.h"

#include <array>

namespace {

using json = nlohmann::json;

template <size_t N, typename Enum>
json enumName(const std::array<const char *, N> &names, Enum value) {
    const auto index = static_cast<size_t>(value);
    return index < N ? json(names[index]) : json(static_cast<int>(index));
}

json toJson(TNMEA_BAUDRATE v) {
    return enumName(std::array{"baud4800", "baud38400", "baud115200"}, v);
}

json toJson(TNMEA_GPS_SENTENCE v) {
    return enumName(std::array{"gpsOUT_NONE", "gpsOUT_RMC", "gpsOUT_RMC_GLL_GGS", "gpsOUT_ALL"}, v);
}

json toJson(TNMEA_SD_STATUS v) {
    return enumName(std::array{"SD_LOG", "SD_MSD"}, v);
}

json toJson(const TAIS_GPS_Pos &p) {
    return {{"A", ::toJson(p.A)}, {"B", ::toJson(p.B)}, {"C", ::toJson(p.C)}, {"D", ::toJson(p.D)}};
}

json toJson(const TNMEA_OUTPUT &o) {
    return {{"baudRate", toJson(o.baudRate)}, {"toNMEA_1", o.toNMEA_1}, {"toNMEA_2", o.toNMEA_2},
            {"toNMEA_3", o.toNMEA_3},         {"toUSB", o.toUSB},       {"toWIFI", o.toWIFI},
            {"toN2K", o.toN2K},               {"toLAN", o.toLAN}};
}

json routing(void (*decode)(const QStringList &, TNMEA_OUTPUT &), const QStringList &fields) {
    TNMEA_OUTPUT out;
    decode(fields, out);
    return toJson(out);
}

json recordOf(TNMEA_Typ typ, const QStringList &fields) {
    using T = TNMEA_Typ;
    switch (typ) {
    case T::nmSSD: {
        TNMEA_SSD r;
        NMEA_DecodeSSD(fields, r);
        return {{"CallSign", ::toJson(r.CallSign)}, {"Name", ::toJson(r.Name)}, {"GPS_AntPos", toJson(r.GPS_AntPos)}};
    }
    case T::nmVSD:
        return {{"ShipType", NMEA_DecodeVSD(fields)}};
    case T::nmMMSI: {
        TNMEA_MMSI r;
        NMEA_DecodeMMSI(fields, r);
        return {{"iMMSI", r.iMMSI}, {"sMMSI", ::toJson(r.sMMSI)}};
    }
    case T::nmVER: {
        TNMEA_VER r;
        NMEA_DecodeVER(fields, r);
        return {{"VendorID", ::toJson(r.VendorID)}, {"SerNo", ::toJson(r.SerNo)}, {"PartNo", ::toJson(r.PartNo)},
                {"SWver", ::toJson(r.SWver)},       {"HWver", ::toJson(r.HWver)}};
    }
    case T::nmPRODDATE: {
        TNMEA_PRODDATE r;
        NMEA_DecodePRODDATE(fields, r);
        return {{"Date_Time", ::toJson(r.Date_Time)}, {"UNIX_Time", ::toJson(r.UNIX_Time)},
                {"DateTimeType", ::toJson(r.DateTimeType.toString(Qt::ISODate))}};
    }
    case T::nmCPA: {
        TNMEA_CPA r;
        NMEA_DecodeCPA(fields, r);
        return {{"tCPA", r.tCPA}, {"dCPA", r.dCPA}, {"SWenabled", r.SWenabled}, {"HWenabled", r.HWenabled}};
    }
    case T::nmANCHOR: {
        TNMEA_ANCHOR r;
        NMEA_DecodeANCHOR(fields, r);
        return {{"Radius", r.Radius}, {"SWenabled", r.SWenabled}, {"HWenabled", r.HWenabled}};
    }
    case T::nmKEY: {
        TNMEA_KEY r;
        NMEA_DecodeKEY(fields, r.sValue);
        return {{"sValue", ::toJson(r.sValue)}, {"sPIN", ::toJson(r.sPIN)}};
    }
    case T::nmGPSCONF: {
        TNMEA_GPS_OUTPUT r;
        NMEA_DecodeGPSCONF(fields, r);
        return {{"GPS_Source", r.GPS_Source}, {"toNMEA_1", toJson(r.toNMEA_1)}, {"toNMEA_2", toJson(r.toNMEA_2)},
                {"toNMEA_3", toJson(r.toNMEA_3)}, {"toUSB", toJson(r.toUSB)},   {"toWIFI", toJson(r.toWIFI)},
                {"toLAN", toJson(r.toLAN)},       {"toN2K", toJson(r.toN2K)}};
    }
    case T::nmNMEA1:
        return routing(NMEA_DecodeNMEA1, fields);
    case T::nmNMEA2:
        return routing(NMEA_DecodeNMEA2, fields);
    case T::nmMUX:
        return routing(NMEA_DecodeMUX, fields);
    case T::nmUSB:
        return routing(NMEA_DecodeUSB, fields);
    case T::nmWIFI_CONF:
        return routing(NMEA_DecodeWIFI, fields);
    case T::nmAIS_CONF:
        return routing(NMEA_DecodeAIS, fields);
    case T::nmNDFILT: {
        TNMEA_DFILT r;
        NMEA_DecodeNDFILT(fields, r);
        return {{"DistFlt1_Limit", r.DistFlt1_Limit}, {"DistFlt2_Limit", r.DistFlt2_Limit},
                {"DistFltOut1_en", r.DistFltOut1_en}, {"DistFltOut2_en", r.DistFltOut2_en}};
    }
    case T::nmALM:
        return {{"enabled", NMEA_DecodeALM(fields)}};
    case T::nmSIL: {
        TNMEA_SILENT r;
        NMEA_DecodeSM(fields, r);
        return {{"HWenabled", r.HWenabled}, {"SWenabled", r.SWenabled}, {"bSilentMode", r.bSilentMode}};
    }
    case T::nmSAIS:
        return {{"enabled", NMEA_DecodeSAIS(fields)}};
    case T::nmSD:
        return {{"Status", toJson(NMEA_DecodeSD(fields))}};
    case T::nmLOG:
        return {{"enabled", NMEA_DecodeLOG(fields)}};
    default:
        return nullptr;
    }
}

} // namespace

std::optional<nlohmann::json> ConfigRecordJson(TNMEA_Typ typ, const QStringList &fields) {
    json record = recordOf(typ, fields);
    if (record.is_null())
        return std::nullopt;
    json out = {{"sentence", ::toJson(NMEA_TypName(typ))}};
    out.update(record);
    return out;
}
