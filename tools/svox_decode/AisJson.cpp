// AIS lines: one-sentence lines give their payload field directly, multi-sentence !AIVDM lines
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

// Runs the decoder of `code` and hands its record to `visit`; false for types without one.
template <typename Visit>
bool visitDecoded(int32_t code, const QString &payload, Visit &&visit) {
    switch (code) {
    case 1: case 2: case 3: visit(AIS_DecodeMsg1(payload)); return true;
    case 5: visit(AIS_DecodeMsg5(payload)); return true;
    case 14: visit(AIS_DecodeMsg14(payload)); return true;
    case 18: visit(AIS_DecodeMsg18(payload)); return true;
    case 27: visit(AIS_DecodeMsg27(payload)); return true;
    case 240: visit(AIS_DecodeMsg24A(payload)); return true;
    case 241: visit(AIS_DecodeMsg24B(payload)); return true;
    default: return false;
    }
}

// The payload of the message this line completes, if any.
std::optional<QString> completedPayload(const QString &line) {
    TNMEA2_QuickEval quick;
    quick.Check(line);
    switch (quick.Typ()) {
    case TNMEA_Typ::nmVDM_S:
    case TNMEA_Typ::nmVDO:
        if (!NMEA_ChecksumOK(line))
            return std::nullopt;
        return AIS_PayloadOf(line);
    case TNMEA_Typ::nmVDM_M: {
        TNMEA2_MultiEval multi;
        if (!multi.VDM_MultiSentence(line))
            return std::nullopt;
        return multi.VDx_Payload();
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::vector<json> AisLineJson(const QString &line, bool all) {
    const std::optional<QString> payload = completedPayload(line);
    if (!payload)
        return {};
    const int32_t code = AIS_MsgType(*payload);
    json j = json::object();
    if (!visitDecoded(code, *payload, [&](const auto &record) { addFields(j, code, record); })) {
        if (!all)
            return {};
        j["msgtype"] = code;
    }
    return {std::move(j)};
}

int AisLineCount(const QString &line, bool all) {
    const std::optional<QString> payload = completedPayload(line);
    if (!payload)
        return 0;
    const bool decoded = visitDecoded(AIS_MsgType(*payload), *payload, [](const auto &) {});
    return decoded || all ? 1 : 0;
}
