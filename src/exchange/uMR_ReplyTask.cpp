#include "uMR_ReplyTask.h"

bool HandlerTakes(THandlerKind kind, TNMEA_Typ typ)
{
    const TExchangeItem *item = ExchangeItemOfReply(typ);
    if (kind == THandlerKind::RunRestoreTask)
        return item && item->SetBody;
    return item && (item->Handlers & (1u << static_cast<unsigned>(kind))) != 0;
}

void DecodeReplyLine(TReplyTaskContext &ctx)
{
    ctx.Reply = {};
    QStringList fields;
    const TNMEA_Typ typ = NMEA_Classify(ctx.Sentence, fields);
    if (!HandlerTakes(ctx.Kind, typ))
        return;
    try {
        ctx.Reply = {typ, NMEA_DecodeReply(typ, fields)};
    } catch (...) {
        // Malformed content counts as no reply: nothing partial is shown, the item stays
        // pending and the sequencer asks again.
    }
}
