#pragma once
// The exchange side of each request item, one row per TScanReq (uMR_ExchangeItems.cpp): its set
// sentence built from the settings model, which configuration handlers take its reply, whether
// the reply restarts the sequencer, what the reply means for the model beyond its page, which
// read-out phase and page jobs ask for it, and how a configuration copy keeps it. The sequencer's
// item sets and the copy's item list are gathered from these rows.
// The protocol side of the same items (query, reply type, decoder) is in uMR_NMEA_Items.h.
#include "uMR_NMEA_Items.h"
#include "uMR_ReqSet.h"

#include <QStringList>
#include <array>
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

// The phase of the initial read-out that asks for an item.
enum class TReadOutPhase : uint8_t { None, GeneralConfig, StaticData, InterfaceSettings };

// The jobs of the pages: each re-reads (and its Save button writes) one set of items.
enum class TPageSet : uint8_t { BaseInput, Interfaces, Transmitter, CPA, Anchor, Flash, Key };

// How a configuration copy (ConfigBackup.h) keeps an item; an item without a key is not kept.
struct TBackupRule {
    // The item's name in a file ("SSD", "NMEA1"); files of earlier versions use the same names.
    const char *Key = nullptr;
    // How many leading value fields of the set sentence the copy keeps (0: all; the others are
    // constants of the sentence).
    int Fields = 0;
    // The rules the values must keep beyond what the codec checks: those of the page that
    // edits the item; nullptr when the codec's checks are all.
    bool (*InRange)(const QStringList &values) = nullptr;
};

// The longest set sentence carries eight values (GNSS output).
inline constexpr int MaxItemValues = 8;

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
    // The read-out phase that asks for the item.
    TReadOutPhase ReadOut = TReadOutPhase::None;
    // The page jobs that ask for the item, one bit per TPageSet.
    uint8_t Pages = 0;
    // How a configuration copy keeps the item.
    TBackupRule Backup{};
    // The names of the item's values in the order of its set sentence, with their units, as the
    // restore table shows them; none for an item of one value, which its own row shows.
    std::array<const char *, MaxItemValues> ValueNames{};
};

// The row of an item; nullptr for a value outside the enumeration.
const TExchangeItem *ExchangeItem(TScanReq item);
// What an item means to the operator, as every message names it: its row's label, or the
// request's name for an item no operator sets.
QString ExchangeItemLabel(TScanReq item);
// The row of the item that a reply of this type answers; nullptr when no item asks for it.
const TExchangeItem *ExchangeItemOfReply(TNMEA_Typ typ);

// The item sets of the read-out phases and of the pages' re-reads and saves, gathered from the
// rows (constant-initialised: usable during static initialisation).
namespace ReqSets {
extern const TReqSet GeneralConfig;
extern const TReqSet StaticData;
extern const TReqSet InterfaceSettings;
extern const TReqSet BaseInput;
extern const TReqSet Interfaces;
extern const TReqSet Transmitter;
extern const TReqSet CPA;
extern const TReqSet Anchor;
extern const TReqSet Flash;
extern const TReqSet Key;
} // namespace ReqSets

// During a save the reply is the read-back of what was written from `model`: true when the
// device holds anything else, i.e. its reply would not give the same set sentence again. The
// device does not acknowledge set sentences, so the read-back is the only proof of a save.
bool ReadBackDiffers(const TExchangeItem &item, const TReplyRecord &reply, const TSVOX_Setting &model);
