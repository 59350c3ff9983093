// AIS lines: one-sentence lines give their payload field directly, multi-sentence !AIVDM lines
// go through the shared assembly table; every completed message is decoded and rendered with
// the field names of its per-type record.
#include "RecordJson.h"
#include "uMR_AIS_Codec.h"
#include "uMR_NMEA_Class.h"
#include "uMR_NMEA_Multi.h"

namespace {

void value(TJsonWriter &out, int32_t v)
{
    out.Value(v);
}

void value(TJsonWriter &out, const QString &text)
{
    out.Value(text);
}

void value(TJsonWriter &out, const TAIS_GPS_Pos &p)
{
    WriteJson(out, p);
}

void value(TJsonWriter &out, const TAIS_Dimension &d)
{
    out.BeginObject();
    out.Member("Breite", d.Breite).Member("Laenge", d.Laenge);
    out.EndObject();
}

// Every field of the record under its own name, plus "msgtype". The list holds the fields of
// all per-type records in key order; each record renders the ones it has.
template <typename Record>
void addFields(TJsonWriter &out, int32_t code, const Record &m)
{
#define AIS_JSON_FIELD(name)                                                                                 \
    if constexpr (requires { m.name; })                                                                      \
    value(out.Key(#name), m.name)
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
    out.Member("msgtype", code);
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

int AisLineJson(TJsonWriter &out, TNMEA_Typ typ, const QString &line, bool all)
{
    const std::optional<QString> payload = completedPayload(line);
    if (!payload)
        return 0;
    const int32_t code = AIS_MsgType(*payload);
    // Each record is decoded before it is written: a decoder that raises leaves nothing.
    const bool decoded = visitDecoded(code, *payload, [&](const auto &record) {
        out.BeginObject();
        addFields(out, code, record);
        out.Member("sentence", SentenceName(typ));
        out.EndObject();
    });
    if (!decoded) {
        if (!all)
            return 0;
        out.BeginObject();
        out.Member("msgtype", code).Member("sentence", SentenceName(typ));
        out.EndObject();
    }
    return 1;
}

int AisLineCount(const QString &line, bool all)
{
    const std::optional<QString> payload = completedPayload(line);
    if (!payload)
        return 0;
    const bool decoded = visitDecoded(AIS_MsgType(*payload), *payload, [](const auto &) {});
    return decoded || all ? 1 : 0;
}
