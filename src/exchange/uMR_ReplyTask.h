#pragma once
// The seven configuration handlers of received lines: the context a task shares with its
// display step, and the task body that runs on the pool. Which sentence types each handler
// takes is a column of the request items' table (uMR_ExchangeItems.h).
#include "uMR_ExchangeItems.h"

#include <cstdint>

// One handler task's context, shared by the task and its display step and freed when both
// are done. The reply starts empty for every line.
struct TReplyTaskContext {
    THandlerKind Kind = THandlerKind::RunIdleTask;
    int32_t TNo = 0;  // task slot
    QString Sentence; // the line, without its line end
    // Result part.
    QString Zeile;     // RunConnTask: the terminal line
    TReplyValue Reply; // NTyp nmNONE_NMEA unless the handler took and decoded the line
};

// True when the handler decodes and applies lines of this type.
bool HandlerTakes(THandlerKind kind, TNMEA_Typ typ);

// Task body: classifies the line (checksum included) and, when the handler takes its type,
// decodes it into the context. Any decoding error leaves NTyp at nmNONE_NMEA; nothing raises.
void DecodeReplyLine(TReplyTaskContext &ctx);
