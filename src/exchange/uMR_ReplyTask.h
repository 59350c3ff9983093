#pragma once
// The seven configuration handlers of received lines: which sentence types each one decodes,
// the context a task shares with its display step, and the task body that runs on the pool.
#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Routing.h"
#include "uMR_NMEA_Status.h"

#include <cstdint>
#include <optional>

enum class THandlerKind : uint8_t {
    RunIdleTask,   // start page: lamp state only
    RunConnTask,   // connection page: GPS configuration, terminal line for every line
    RunStaticTask, // basic setup, version, key, CPA, anchor, lamp state
    RunInterfTask, // routing, transmitter and flash items
    RunCPATask,
    RunAnchorTask,
    RunFlashTask
};

// One handler task's context, shared by the task and its display step and freed when both
// are done. The result records start zeroed for every line; only the one matching NTyp is
// filled.
struct TReplyTaskContext {
    THandlerKind Kind = THandlerKind::RunIdleTask;
    int32_t TNo = 0;  // task slot
    QString Sentence; // the line, without its line end
    // Result part.
    QString Zeile; // RunConnTask: the terminal line
    TNMEA_LED _Diag_LED;
    TNMEA_GPS_OUTPUT _GPS_Output;
    TNMEA_CPA _CPA_Info;
    TNMEA_ANCHOR _Anchor_Info;
    TNMEA_KEY _Static_Key;
    TNMEA_PRODDATE _Static_Date;
    TNMEA_VER _Static_VER;
    TNMEA_MMSI _Static_MMSI;
    TNMEA_VSD _Static_VSD;
    TNMEA_SSD _Static_SSD;
    TNMEA_SILENT _Interf_SIL;
    TNMEA_SAIS _Interf_SAIS;
    TNMEA_LOGGING _Interf_LOG;
    TNMEA_SD_CARD _Interf_SD;
    TNMEA_ALRM_OUTPUT _Interf_ALM;
    TNMEA_DFILT _Interf_DFILT;
    TNMEA_OUTPUT _Interf_NMEA;
    TNMEA_Typ NTyp = TNMEA_Typ::nmNONE_NMEA;
};

// True when the handler decodes and applies lines of this type.
bool HandlerTakes(THandlerKind kind, TNMEA_Typ typ);

// The request item a reply of this type answers.
std::optional<TScanReq> ReplyItem(TNMEA_Typ typ);

// Task body: classifies the line (checksum included) and, when the handler takes its type,
// decodes it into the context. Any decoding error leaves NTyp at nmNONE_NMEA; nothing raises.
void DecodeReplyLine(TReplyTaskContext &ctx);
