// AIS lines: one-sentence lines are cut at their fixed positions, multi-sentence !AIVDM lines
// go through the shared assembly table; every completed message is decoded and rendered with
// the field names of its per-type record.
#include "RecordJson.h"
#include "uMR_AIS_Codec.h"
#include "uMR_NMEA_Class.h"
#include "uMR_NMEA_Multi.h"

namespace {

using nlohmann::json;

json toJson(const TAIS_Dimension &d) {
    return {{"Laenge", ::toJson(d.Laenge)}, {"Breite", ::toJson(d.Breite)}};
}

json toJson(const TAIS_GPS_Pos &p) {
    return {{"A", ::toJson(p.A)}, {"B", ::toJson(p.B)}, {"C", ::toJson(p.C)}, {"D", ::toJson(p.D)}};
}

void addFields(json &j, const TAIS_Msg1 &m) {
    j["iMMSI"] = m.iMMSI;
    j["iNavStatus"] = m.iNavStatus;
    j["sNavStatus"] = ::toJson(m.sNavStatus);
    j["sROT"] = ::toJson(m.sROT);
    j["iSOG"] = m.iSOG;
    j["sPA"] = ::toJson(m.sPA);
    j["sLon"] = ::toJson(m.sLon);
    j["iLon"] = m.iLon;
    j["sLat"] = ::toJson(m.sLat);
    j["iLat"] = m.iLat;
    j["iCOG"] = m.iCOG;
    j["iTH"] = m.iTH;
    j["iTimeStamp"] = m.iTimeStamp;
    j["iSpMan"] = m.iSpMan;
    j["iSpare"] = m.iSpare;
    j["sRAIM"] = ::toJson(m.sRAIM);
    j["iSyncState"] = m.iSyncState;
    j["iSlotTO"] = m.iSlotTO;
    j["iRxStat"] = m.iRxStat;
    j["iSlotNo"] = m.iSlotNo;
    j["sUTC_h_min"] = ::toJson(m.sUTC_h_min);
    j["iSlotIncr"] = m.iSlotIncr;
}

void addFields(json &j, const TAIS_Msg5 &m) {
    j["iMMSI"] = m.iMMSI;
    j["sIMO"] = ::toJson(m.sIMO);
    j["sCallSign"] = ::toJson(m.sCallSign);
    j["sShipName"] = ::toJson(m.sShipName);
    j["iShipsType"] = m.iShipsType;
    j["sShipsType"] = ::toJson(m.sShipsType);
    j["Dimension"] = toJson(m.Dimension);
    j["GPS_AntPos"] = toJson(m.GPS_AntPos);
    j["iGNSS"] = m.iGNSS;
    j["sGNSS"] = ::toJson(m.sGNSS);
    j["sETA"] = ::toJson(m.sETA);
    j["iDraught"] = m.iDraught;
    j["sDestination"] = ::toJson(m.sDestination);
}

void addFields(json &j, const TAIS_Msg14 &m) {
    j["iMMSI"] = m.iMMSI;
    j["sSRM_Text"] = ::toJson(m.sSRM_Text);
}

void addFields(json &j, const TAIS_Msg18 &m) {
    j["iMMSI"] = m.iMMSI;
    j["iSp1"] = m.iSp1;
    j["iSOG"] = m.iSOG;
    j["sSOG"] = ::toJson(m.sSOG);
    j["sPA"] = ::toJson(m.sPA);
    j["sLon"] = ::toJson(m.sLon);
    j["iLon"] = m.iLon;
    j["sLat"] = ::toJson(m.sLat);
    j["iLat"] = m.iLat;
    j["iCOG"] = m.iCOG;
    j["sCOG"] = ::toJson(m.sCOG);
    j["iTH"] = m.iTH;
    j["iTimeStamp"] = m.iTimeStamp;
    j["iSp2"] = m.iSp2;
    j["sCB_Unit"] = ::toJson(m.sCB_Unit);
    j["sCB_Disp"] = ::toJson(m.sCB_Disp);
    j["sCB_DSC"] = ::toJson(m.sCB_DSC);
    j["sCB_Band"] = ::toJson(m.sCB_Band);
    j["sCB_M22"] = ::toJson(m.sCB_M22);
    j["sMode"] = ::toJson(m.sMode);
    j["sRAIM"] = ::toJson(m.sRAIM);
    j["sComm_Flag"] = ::toJson(m.sComm_Flag);
    j["sComm_State"] = ::toJson(m.sComm_State);
}

void addFields(json &j, const TAIS_Msg24A &m) {
    j["iMMSI"] = m.iMMSI;
    j["sName"] = ::toJson(m.sName);
}

void addFields(json &j, const TAIS_Msg24B &m) {
    j["iMMSI"] = m.iMMSI;
    j["iShipType"] = m.iShipType;
    j["sShipType"] = ::toJson(m.sShipType);
    j["sVendorID"] = ::toJson(m.sVendorID);
    j["sCallSign"] = ::toJson(m.sCallSign);
    j["Dimension"] = toJson(m.Dimension);
    j["GPS_AntPos"] = toJson(m.GPS_AntPos);
    j["iSp"] = m.iSp;
}

void addFields(json &j, const TAIS_Msg27 &m) {
    j["iMMSI"] = m.iMMSI;
    j["sMMSI"] = ::toJson(m.sMMSI);
    j["iNavStatus"] = m.iNavStatus;
    j["sNavStatus"] = ::toJson(m.sNavStatus);
    j["iSOG"] = m.iSOG;
    j["sSOG"] = ::toJson(m.sSOG);
    j["sPA"] = ::toJson(m.sPA);
    j["sLon"] = ::toJson(m.sLon);
    j["iLon"] = m.iLon;
    j["sLat"] = ::toJson(m.sLat);
    j["iLat"] = m.iLat;
    j["iCOG"] = m.iCOG;
    j["sCOG"] = ::toJson(m.sCOG);
    j["sCurrPos"] = ::toJson(m.sCurrPos);
    j["sRAIM"] = ::toJson(m.sRAIM);
}

// The object of one completed message; nullopt for types without a record unless `all`.
std::optional<json> messageJson(const QString &payload, bool all) {
    const int32_t code = AIS_MsgType(payload);
    json j = {{"msgtype", code}};
    switch (code) {
    case 1: case 2: case 3: addFields(j, AIS_DecodeMsg1(payload)); break;
    case 5: addFields(j, AIS_DecodeMsg5(payload)); break;
    case 14: addFields(j, AIS_DecodeMsg14(payload)); break;
    case 18: addFields(j, AIS_DecodeMsg18(payload)); break;
    case 27: addFields(j, AIS_DecodeMsg27(payload)); break;
    case 240: addFields(j, AIS_DecodeMsg24A(payload)); break;
    case 241: addFields(j, AIS_DecodeMsg24B(payload)); break;
    default:
        if (!all)
            return std::nullopt;
        break;
    }
    return j;
}

} // namespace

std::vector<json> AisLineJson(const QString &line, bool all) {
    TNMEA2_QuickEval quick;
    quick.Check(line);
    QString payload;
    switch (quick.Typ()) {
    case TNMEA_Typ::nmVDM_S:
    case TNMEA_Typ::nmVDO:
        // The fixed-position cut is only defined for framed lines with a valid checksum.
        if (line.size() <= 20 || !NMEA_ChecksumOK(line))
            return {};
        payload = AIS_PayloadOf(line);
        break;
    case TNMEA_Typ::nmVDM_M: {
        TNMEA2_MultiEval multi;
        if (!multi.VDM_MultiSentence(line))
            return {};
        payload = multi.VDx_Payload();
        break;
    }
    default:
        return {};
    }
    std::optional<json> message = messageJson(payload, all);
    if (!message)
        return {};
    return {std::move(*message)};
}
