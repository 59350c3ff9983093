// AIS lines: one-sentence lines are cut at their fixed positions, multi-sentence !AIVDM lines
// go through the shared assembly table; every completed message is decoded and rendered with
// the field names of its per-type record.
#include "RecordJson.h"
#include "uMR_AIS_Codec.h"
#include "uMR_NMEA_Class.h"
#include "uMR_NMEA_Multi.h"

namespace {

using nlohmann::json;

// Builds a message object. std::map keeps keys sorted, so fields are added in key order and
// each insertion lands at the end without a search; texts are mostly ASCII and copied as is.
class Fields {
public:
    explicit Fields(json &object) : fObject(object.get_ref<json::object_t &>()) {}

    Fields &operator()(const char *key, int32_t value) {
        fObject.emplace_hint(fObject.end(), key, value);
        return *this;
    }
    Fields &operator()(const char *key, const QString &text) {
        fObject.emplace_hint(fObject.end(), key, utf8(text));
        return *this;
    }
    Fields &operator()(const char *key, json value) {
        fObject.emplace_hint(fObject.end(), key, std::move(value));
        return *this;
    }

private:
    static std::string utf8(const QString &text) {
        std::string out(static_cast<size_t>(text.size()), '\0');
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c >= 0x80)
                return text.toStdString();
            out[static_cast<size_t>(i)] = static_cast<char>(c);
        }
        return out;
    }

    json::object_t &fObject;
};

json toJson(const TAIS_Dimension &d) {
    json j = json::object();
    Fields{j}("Breite", d.Breite)("Laenge", d.Laenge);
    return j;
}

json toJson(const TAIS_GPS_Pos &p) {
    json j = json::object();
    Fields{j}("A", p.A)("B", p.B)("C", p.C)("D", p.D);
    return j;
}

void addFields(json &j, int32_t code, const TAIS_Msg1 &m) {
    Fields{j}
        ("iCOG", m.iCOG)
        ("iLat", m.iLat)
        ("iLon", m.iLon)
        ("iMMSI", m.iMMSI)
        ("iNavStatus", m.iNavStatus)
        ("iRxStat", m.iRxStat)
        ("iSOG", m.iSOG)
        ("iSlotIncr", m.iSlotIncr)
        ("iSlotNo", m.iSlotNo)
        ("iSlotTO", m.iSlotTO)
        ("iSpMan", m.iSpMan)
        ("iSpare", m.iSpare)
        ("iSyncState", m.iSyncState)
        ("iTH", m.iTH)
        ("iTimeStamp", m.iTimeStamp)
        ("msgtype", code)
        ("sLat", m.sLat)
        ("sLon", m.sLon)
        ("sNavStatus", m.sNavStatus)
        ("sPA", m.sPA)
        ("sRAIM", m.sRAIM)
        ("sROT", m.sROT)
        ("sUTC_h_min", m.sUTC_h_min);
}

void addFields(json &j, int32_t code, const TAIS_Msg5 &m) {
    Fields{j}
        ("Dimension", toJson(m.Dimension))
        ("GPS_AntPos", toJson(m.GPS_AntPos))
        ("iDraught", m.iDraught)
        ("iGNSS", m.iGNSS)
        ("iMMSI", m.iMMSI)
        ("iShipsType", m.iShipsType)
        ("msgtype", code)
        ("sCallSign", m.sCallSign)
        ("sDestination", m.sDestination)
        ("sETA", m.sETA)
        ("sGNSS", m.sGNSS)
        ("sIMO", m.sIMO)
        ("sShipName", m.sShipName)
        ("sShipsType", m.sShipsType);
}

void addFields(json &j, int32_t code, const TAIS_Msg14 &m) {
    Fields{j}
        ("iMMSI", m.iMMSI)
        ("msgtype", code)
        ("sSRM_Text", m.sSRM_Text);
}

void addFields(json &j, int32_t code, const TAIS_Msg18 &m) {
    Fields{j}
        ("iCOG", m.iCOG)
        ("iLat", m.iLat)
        ("iLon", m.iLon)
        ("iMMSI", m.iMMSI)
        ("iSOG", m.iSOG)
        ("iSp1", m.iSp1)
        ("iSp2", m.iSp2)
        ("iTH", m.iTH)
        ("iTimeStamp", m.iTimeStamp)
        ("msgtype", code)
        ("sCB_Band", m.sCB_Band)
        ("sCB_DSC", m.sCB_DSC)
        ("sCB_Disp", m.sCB_Disp)
        ("sCB_M22", m.sCB_M22)
        ("sCB_Unit", m.sCB_Unit)
        ("sCOG", m.sCOG)
        ("sComm_Flag", m.sComm_Flag)
        ("sComm_State", m.sComm_State)
        ("sLat", m.sLat)
        ("sLon", m.sLon)
        ("sMode", m.sMode)
        ("sPA", m.sPA)
        ("sRAIM", m.sRAIM)
        ("sSOG", m.sSOG);
}

void addFields(json &j, int32_t code, const TAIS_Msg24A &m) {
    Fields{j}
        ("iMMSI", m.iMMSI)
        ("msgtype", code)
        ("sName", m.sName);
}

void addFields(json &j, int32_t code, const TAIS_Msg24B &m) {
    Fields{j}
        ("Dimension", toJson(m.Dimension))
        ("GPS_AntPos", toJson(m.GPS_AntPos))
        ("iMMSI", m.iMMSI)
        ("iShipType", m.iShipType)
        ("iSp", m.iSp)
        ("msgtype", code)
        ("sCallSign", m.sCallSign)
        ("sShipType", m.sShipType)
        ("sVendorID", m.sVendorID);
}

void addFields(json &j, int32_t code, const TAIS_Msg27 &m) {
    Fields{j}
        ("iCOG", m.iCOG)
        ("iLat", m.iLat)
        ("iLon", m.iLon)
        ("iMMSI", m.iMMSI)
        ("iNavStatus", m.iNavStatus)
        ("iSOG", m.iSOG)
        ("msgtype", code)
        ("sCOG", m.sCOG)
        ("sCurrPos", m.sCurrPos)
        ("sLat", m.sLat)
        ("sLon", m.sLon)
        ("sMMSI", m.sMMSI)
        ("sNavStatus", m.sNavStatus)
        ("sPA", m.sPA)
        ("sRAIM", m.sRAIM)
        ("sSOG", m.sSOG);
}

// The object of one completed message; nullopt for types without a record unless `all`.
std::optional<json> messageJson(const QString &payload, bool all) {
    const int32_t code = AIS_MsgType(payload);
    json j = json::object();
    switch (code) {
    case 1: case 2: case 3: addFields(j, code, AIS_DecodeMsg1(payload)); break;
    case 5: addFields(j, code, AIS_DecodeMsg5(payload)); break;
    case 14: addFields(j, code, AIS_DecodeMsg14(payload)); break;
    case 18: addFields(j, code, AIS_DecodeMsg18(payload)); break;
    case 27: addFields(j, code, AIS_DecodeMsg27(payload)); break;
    case 240: addFields(j, code, AIS_DecodeMsg24A(payload)); break;
    case 241: addFields(j, code, AIS_DecodeMsg24B(payload)); break;
    default:
        if (!all)
            return std::nullopt;
        j["msgtype"] = code;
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
