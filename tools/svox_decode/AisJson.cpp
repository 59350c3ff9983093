// AIS lines: one-sentence lines give their payload field directly, multi-sentence !AIVDM lines
// go through the shared assembly table; every completed message is decoded and rendered with
// the field names of its per-type record.
#include "RecordJson.h"
#include "uMR_AIS_Codec.h"
#include "uMR_NMEA_Class.h"
#include "uMR_NMEA_Multi.h"

namespace {

using nlohmann::json;

json toJson(const TAIS_Dimension &d);
json toJson(const TAIS_GPS_Pos &p);

// Builds a message object. std::map keeps keys sorted, so fields are added in key order and
// each insertion lands at the end without a search; texts are mostly ASCII and copied as is.
class Fields {
public:
    explicit Fields(json &object) : FObject(object.get_ref<json::object_t &>()) {}

    Fields &operator()(const char *key, int32_t value)
    {
        FObject.emplace_hint(FObject.end(), key, value);
        return *this;
    }
    Fields &operator()(const char *key, const QString &text)
    {
        FObject.emplace_hint(FObject.end(), key, utf8(text));
        return *this;
    }
    Fields &operator()(const char *key, json value)
    {
        FObject.emplace_hint(FObject.end(), key, std::move(value));
        return *this;
    }
    Fields &operator()(const char *key, const TAIS_Dimension &d) { return (*this)(key, toJson(d)); }
    Fields &operator()(const char *key, const TAIS_GPS_Pos &p) { return (*this)(key, toJson(p)); }

private:
    static std::string utf8(const QString &text)
    {
        std::string out(static_cast<size_t>(text.size()), '\0');
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c >= 0x80)
                return text.toStdString();
            out[static_cast<size_t>(i)] = static_cast<char>(c);
        }
        return out;
    }

    json::object_t &FObject;
};

json toJson(const TAIS_Dimension &d)
{
    json j = json::object();
    Fields{j}("Breite", d.Breite)("Laenge", d.Laenge);
    return j;
}

json toJson(const TAIS_GPS_Pos &p)
{
    json j = json::object();
    Fields{j}("A", p.A)("B", p.B)("C", p.C)("D", p.D);
    return j;
}

// Every field of the record under its own name, plus "msgtype". The list holds the fields of
// all per-type records in key order; each record renders the ones it has.
template <typename Record>
void addFields(json &j, int32_t code, const Record &m)
{
    Fields f{j};
#define AIS_JSON_FIELD(name)                                                                                 \
    if constexpr (requires { m.name; })                                                                      \
    f(#name, m.name)
    AIS_JSON_FIELD(Dimension);
    AIS_JSON_FIELD(GPS_AntPos);
    AIS_JSON_FIELD(iCOG);
    AIS_JSON_FIELD(iDraught);
    AIS_JSON_FIELD(iGNSS);
    AIS_JSON_FIELD(iLat);
    AIS_JSON_FIELD(iLon);
    AIS_JSON_FIELD(iMMSI);
    AIS_JSON_FIELD(iNavStatus);
    AIS_JSON_FIELD(iRxStat);
    AIS_JSON_FIELD(iSOG);
    AIS_JSON_FIELD(iShipType);
    AIS_JSON_FIELD(iShipsType);
    AIS_JSON_FIELD(iSlotIncr);
    AIS_JSON_FIELD(iSlotNo);
    AIS_JSON_FIELD(iSlotTO);
    AIS_JSON_FIELD(iSp);
    AIS_JSON_FIELD(iSp1);
    AIS_JSON_FIELD(iSp2);
    AIS_JSON_FIELD(iSpMan);
    AIS_JSON_FIELD(iSpare);
    AIS_JSON_FIELD(iSyncState);
    AIS_JSON_FIELD(iTH);
    AIS_JSON_FIELD(iTimeStamp);
    f("msgtype", code);
    AIS_JSON_FIELD(sCB_Band);
    AIS_JSON_FIELD(sCB_DSC);
    AIS_JSON_FIELD(sCB_Disp);
    AIS_JSON_FIELD(sCB_M22);
    AIS_JSON_FIELD(sCB_Unit);
    AIS_JSON_FIELD(sCOG);
    AIS_JSON_FIELD(sCallSign);
    AIS_JSON_FIELD(sComm_Flag);
    AIS_JSON_FIELD(sComm_State);
    AIS_JSON_FIELD(sCurrPos);
    AIS_JSON_FIELD(sDestination);
    AIS_JSON_FIELD(sETA);
    AIS_JSON_FIELD(sGNSS);
    AIS_JSON_FIELD(sIMO);
    AIS_JSON_FIELD(sLat);
    AIS_JSON_FIELD(sLon);
    AIS_JSON_FIELD(sMMSI);
    AIS_JSON_FIELD(sMode);
    AIS_JSON_FIELD(sName);
    AIS_JSON_FIELD(sNavStatus);
    AIS_JSON_FIELD(sPA);
    AIS_JSON_FIELD(sRAIM);
    AIS_JSON_FIELD(sROT);
    AIS_JSON_FIELD(sSOG);
    AIS_JSON_FIELD(sSRM_Text);
    AIS_JSON_FIELD(sShipName);
    AIS_JSON_FIELD(sShipType);
    AIS_JSON_FIELD(sShipsType);
    AIS_JSON_FIELD(sUTC_h_min);
    AIS_JSON_FIELD(sVendorID);
#undef AIS_JSON_FIELD
}

// Runs the decoder of `code` and hands its record to `visit`; false for types without one.
template <typename Visit>
bool visitDecoded(int32_t code, const QString &payload, Visit &&visit)
{
    switch (code) {
    case 1:
    case 2:
    case 3: visit(AIS_DecodeMsg1(payload)); return true;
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
std::optional<QString> completedPayload(const QString &line)
{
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
    default: return std::nullopt;
    }
}

} // namespace

std::vector<json> AisLineJson(const QString &line, bool all)
{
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

int AisLineCount(const QString &line, bool all)
{
    const std::optional<QString> payload = completedPayload(line);
    if (!payload)
        return 0;
    const bool decoded = visitDecoded(AIS_MsgType(*payload), *payload, [](const auto &) {});
    return decoded || all ? 1 : 0;
}
