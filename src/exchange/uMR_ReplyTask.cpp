#include "uMR_ReplyTask.h"

#include <exception>

bool HandlerTakes(THandlerKind kind, TNMEA_Typ typ)
{
    using enum TNMEA_Typ;
    switch (kind) {
    case THandlerKind::RunIdleTask:
        return typ == nmLED;
    case THandlerKind::RunConnTask:
        return typ == nmGPSCONF;
    case THandlerKind::RunStaticTask:
        switch (typ) {
        case nmSSD: case nmVSD: case nmMMSI: case nmANCHOR: case nmVER: case nmPRODDATE:
        case nmCPA: case nmLED: case nmKEY:
            return true;
        default:
            return false;
        }
    case THandlerKind::RunInterfTask:
        switch (typ) {
        case nmNMEA1: case nmNMEA2: case nmMUX: case nmUSB: case nmWIFI_CONF: case nmAIS_CONF:
        case nmNDFILT: case nmGPSCONF: case nmALM: case nmSIL: case nmSAIS: case nmSD: case nmLOG:
            return true;
        default:
            return false;
        }
    case THandlerKind::RunCPATask:
        return typ == nmCPA;
    case THandlerKind::RunAnchorTask:
        return typ == nmANCHOR;
    case THandlerKind::RunFlashTask:
        return typ == nmSD || typ == nmLOG;
    }
    return false;
}

std::optional<TScanReq> ReplyItem(TNMEA_Typ typ)
{
    using enum TNMEA_Typ;
    using enum TScanReq;
    switch (typ) {
    case nmSSD: return REQ_SSD;
    case nmVSD: return REQ_VSD;
    case nmMMSI: return REQ_MMSI;
    case nmVER: return REQ_VER;
    case nmGPSCONF: return REQ_GPS;
    case nmCPA: return REQ_CPA;
    case nmPRODDATE: return REQ_PRODDATE;
    case nmANCHOR: return REQ_ANCHOR;
    case nmNMEA1: return REQ_NMEA1;
    case nmNMEA2: return REQ_NMEA2;
    case nmMUX: return REQ_MUX;
    case nmUSB: return REQ_USB;
    case nmWIFI_CONF: return REQ_WIFI;
    case nmAIS_CONF: return REQ_AIS;
    case nmALM: return REQ_ALM;
    case nmNDFILT: return REQ_NDFILT;
    case nmSD: return REQ_SD;
    case nmLOG: return REQ_LOG;
    case nmLED: return REQ_LED;
    case nmSIL: return REQ_SIL;
    case nmSAIS: return REQ_SAIS;
    case nmKEY: return REQ_KEY;
    default: return std::nullopt;
    }
}

namespace {

void Decode(TReplyTaskContext &c, TNMEA_Typ typ, const QStringList &f)
{
    using enum TNMEA_Typ;
    switch (typ) {
    case nmLED: NMEA_DecodeLED(f, c._Diag_LED); break;
    case nmGPSCONF: NMEA_DecodeGPSCONF(f, c._GPS_Output); break;
    case nmSSD: NMEA_DecodeSSD(f, c._Static_SSD); break;
    case nmVSD: c._Static_VSD.ShipType = NMEA_DecodeVSD(f); break;
    case nmMMSI: NMEA_DecodeMMSI(f, c._Static_MMSI); break;
    case nmVER: NMEA_DecodeVER(f, c._Static_VER); break;
    case nmPRODDATE: NMEA_DecodePRODDATE(f, c._Static_Date); break;
    case nmKEY: NMEA_DecodeKEY(f, c._Static_Key.sValue); break;
    case nmCPA: NMEA_DecodeCPA(f, c._CPA_Info); break;
    case nmANCHOR: NMEA_DecodeANCHOR(f, c._Anchor_Info); break;
    case nmNMEA1: NMEA_DecodeNMEA1(f, c._Interf_NMEA); break;
    case nmNMEA2: NMEA_DecodeNMEA2(f, c._Interf_NMEA); break;
    case nmMUX: NMEA_DecodeMUX(f, c._Interf_NMEA); break;
    case nmUSB: NMEA_DecodeUSB(f, c._Interf_NMEA); break;
    case nmWIFI_CONF: NMEA_DecodeWIFI(f, c._Interf_NMEA); break;
    case nmAIS_CONF: NMEA_DecodeAIS(f, c._Interf_NMEA); break;
    case nmNDFILT: NMEA_DecodeNDFILT(f, c._Interf_DFILT); break;
    case nmALM: c._Interf_ALM.enabled = NMEA_DecodeALM(f); break;
    case nmSIL: NMEA_DecodeSM(f, c._Interf_SIL); break;
    case nmSAIS: c._Interf_SAIS.enabled = NMEA_DecodeSAIS(f); break;
    case nmSD: c._Interf_SD.Status = NMEA_DecodeSD(f); break;
    case nmLOG: c._Interf_LOG.enabled = NMEA_DecodeLOG(f); break;
    default: break;
    }
}

} // namespace

void DecodeReplyLine(TReplyTaskContext &ctx)
{
    ctx.NTyp = TNMEA_Typ::nmNONE_NMEA;
    QStringList fields;
    const TNMEA_Typ typ = NMEA_Classify(ctx.Sentence, fields);
    if (!HandlerTakes(ctx.Kind, typ))
        return;
    try {
        Decode(ctx, typ, fields);
        ctx.NTyp = typ;
    } catch (...) {
        // Malformed content counts as no reply: nothing partial is shown, the item stays
        // pending and the sequencer asks again.
    }
}
