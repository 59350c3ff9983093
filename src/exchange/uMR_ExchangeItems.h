#pragma once
// The exchange side of each request item, one row per TScanReq (uMR_ExchangeItems.cpp): its set
// sentence built from the settings model, which configuration handlers take its reply, whether
// the reply restarts the sequencer, and what the reply means for the model beyond its page.
// The protocol side of the same items (query, reply type, decoder) is in uMR_NMEA_Items.h.
#include "uMR_NMEA_Items.h"

#include <cstdint>

class TSVOX_Setting;

// The seven configuration handlers of received lines.
enum class THandlerKind : uint8_t {
    RunIdleTask,   // start page: lamp state only
    RunConnTask,   // connection page: GPS configuration, terminal line for every line
    RunStaticTask, // basic setup, version, key, CPA, anchor, lamp state
    RunInterfTask, // routing, transmitter and flash items
    RunCPATask,
    RunAnchorTask,
    RunFlashTask,
    RunRestoreTask // a configuration restore: every item with a set sentence, whatever the page
};

// When a reply restarts the sequencer.
enum class TKick : uint8_t {
    Always,
    Never,
    WhenAsked // only when it answers the query the sequencer is waiting for, not when it arrives unasked
};

struct TExchangeItem {
    TScanReq Req;
    // What the item means to the operator, in messages that name it; nullptr for items no
    // operator sets.
    const char *Label = nullptr;
    // Handlers that decode and apply the item's reply, one bit per THandlerKind.
    uint8_t Handlers = 0;
    // A reply asks for the next item at once.
    TKick Kicks = TKick::Always;
    // The set body from the model; nullptr for an item without a set sentence. Raises
    // ENMEA_Error when a text of the model cannot travel in a sentence.
    QString (*SetBody)(const TSVOX_Setting &model) = nullptr;
    // What the device's reply says of the model's fields that the set sentence is built from
    // (nullptr for an item without a set sentence): the reply taken as the configuration to
    // write back.
    void (*ToModel)(const TReplyRecord &reply, TSVOX_Setting &model) = nullptr;
    // What the reply changes in the model itself, before its page shows it.
    void (*Apply)(const TReplyRecord &reply, TSVOX_Setting &model) = nullptr;
};

// The row of an item; nullptr for a value outside the enumeration.
const TExchangeItem *ExchangeItem(TScanReq item);
// The row of the item that a reply of this type answers; nullptr when no item asks for it.
const TExchangeItem *ExchangeItemOfReply(TNMEA_Typ typ);

// During a save the reply is the read-back of what was written from `model`: true when the
// device holds anything else, i.e. its reply would not give the same set sentence again. The
// device does not acknowledge set sentences, so the read-back is the only proof of a save.
bool ReadBackDiffers(const TExchangeItem &item, const TReplyRecord &reply, const TSVOX_Setting &model);
