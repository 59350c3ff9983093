#pragma once
// The dispatcher of received lines. Both links hand every line, on the user-interface thread,
// to DispatchLine, which picks a free slot of an eight-slot task table, chooses a handler by
// the read-out phase or by the page shown, and starts it on the shared thread pool. A line
// that finds every slot busy waits in a bounded queue, in arrival order, and takes the next
// slot that frees; the user-interface thread never waits for one. The seven
// configuration handlers decode off the user-interface thread and queue their display step
// back; the display step applies the record, reports it (ReplyDecoded), marks the request item
// done and restarts the sequencer at once.
//
// Wiring in the main window: it owns one TScanSequencer, one TLineDispatcher and the
// TExchangeWindow whose signals both emit, fills the TLineTasks and connects ReplyDecoded to
// the pages' display. Each received line goes to DispatchLine(line). Entering the connected
// state calls Sequencer.EnterConnectedState() and SetThreadOverflow(false) before
// RequestPageData; the clock tick reads FThreadUse(), counts DataLinkTimeOut() down and calls
// ResetLineCnt().
#include "SentenceLink.h"
#include "uMR_ExchangeIntf.h"
#include "uMR_ExchangeTiming.h"
#include "uMR_ExchangeWindow.h"
#include "uMR_NMEA_Class.h"
#include "uMR_NMEA_Items.h"
#include "uMR_ReplyTask.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QVector>
#include <array>
#include <atomic>
#include <deque>
#include <memory>

class QThreadPool;
class TSVOX_Setting;
class TScanSequencer;

// Operator message when the task table overflows before the read-out completed.
inline constexpr auto DispatchUnresponsiveText = "Device unresponsive. Please terminate App and restart!";

class TLineDispatcher : public QObject {
    Q_OBJECT
public:
    // Slots of the task table.
    static constexpr int32_t MaxTask = 8;
    // Seconds the data link counts as alive after a recognised sentence.
    static constexpr int32_t DataLinkAlive = 5;
    // Lines that may wait for a slot. The links hand over a whole read in a row: a USB read or
    // a TCP segment carries some tens of lines, and an AIS flood of 500 lines/s gives a second
    // of AIS traffic in about 250 lines. 256 lines cover such bursts while the pool catches
    // up; a queue that stays full means the tasks no longer end, and only then are lines lost.
    // The links bound each line, so the queue's memory stays bounded too.
    static constexpr int32_t MaxWaiting = 256;

    struct TWiring {
        TScanSequencer &Sequencer;
        ISentenceLink &Link;
        TExchangeWindow &Window;
        TLineTasks Tasks;
        TSVOX_Setting &Settings;
    };

    // `pool` defaults to QThreadPool::globalInstance().
    explicit TLineDispatcher(TWiring wiring, TTiming timing = {}, QThreadPool *pool = nullptr,
                             QObject *parent = nullptr);
    // Waits for the running tasks; waiting lines and display steps still queued are dropped
    // with the object.
    ~TLineDispatcher() override;

    // The line being dispatched; the transport writes it right before calling DispatchLine().
    void SetWIFI_SyncText(const QString &line) { FWIFI_SyncText = line; }
    // Dispatches WIFI_SyncText: starts its task, or queues it behind the lines already
    // waiting for a slot; drops it only when that queue is full. Never waits.
    void DispatchLine();
    // Convenience: SetWIFI_SyncText(line), then DispatchLine().
    void DispatchLine(const QString &line);

    // Handler starters: start a pool task on the line in slot `slot` of TaskList.
    void RunIdleTask(const QString &Sentence, int32_t slot);
    void RunConnTask(const QString &Sentence, int32_t slot);
    void RunStaticTask(const QString &Sentence, int32_t slot);
    void RunInterfTask(const QString &Sentence, int32_t slot);
    void RunCPATask(const QString &Sentence, int32_t slot);
    void RunAnchorTask(const QString &Sentence, int32_t slot);
    void RunFlashTask(const QString &Sentence, int32_t slot);
    void RunDiagTask(const QString &Sentence, int32_t slot);
    void RunGPSTask(const QString &Sentence, int32_t slot);
    void RunSentTask(const QString &Sentence, int32_t slot);
    void RunReceivedTask_Single(const QString &Sentence, int32_t slot);
    void RunReceivedTask_Multi(const QString &Sentence, int32_t slot);

    // State read by the clock tick and the connection display.
    const QVector<int32_t> &FThreadUse() const { return FThreadUseCount; }
    // Set when a line found neither a slot nor room in the queue; cleared by the next line
    // that finds either.
    bool ThreadOverflow() const { return FThreadOverflow; }
    void SetThreadOverflow(bool value) { FThreadOverflow = value; }
    void ResetLineCnt() { FLineCnt.store(0); }
    int32_t DataLinkTimeOut() const { return FDataLinkTimeOut; }
    void SetDataLinkTimeOut(int32_t value) { FDataLinkTimeOut = value; }

signals:
    // The display step of a configuration reply, on the user-interface thread, with each
    // decoded reply (its type and record): the receiver shows the record on its page and keeps
    // it in the window's device state where the page does so. Before it, a KEY reply is stored
    // in the settings model's Key (with an empty PIN); after it, the request item is marked
    // done, the sequencer restarted and, during a save, the read-back of the basic setup items
    // compared with the settings model. So the receiver need not touch the sequencer at all.
    void ReplyDecoded(const TReplyValue &reply);

private:
    using TContext = std::shared_ptr<TReplyTaskContext>;

    bool ScanSlots();
    // Moves waiting lines into free slots, oldest first.
    void DrainWaiting();
    void StartLine(const QString &line);
    void ReportOverflow();
    void DispatchReadOut(const QString &line);
    void DispatchConnected(const QString &line);
    void DispatchByPage(const QString &line);
    void StartReplyTask(THandlerKind kind, const QString &line, int32_t slot);
    // Task body on the pool: decode, then queue the display step.
    void RunReplyTask(const TContext &ctx);
    // Runs a task body the window supplied; an empty one starts nothing.
    void StartForeignTask(const TLineTasks::TBody &body, const QString &line, int32_t slot);
    // Display steps, on the user-interface thread.
    void ShowReply(const TReplyTaskContext &ctx);
    void ShowConnReply(const TReplyTaskContext &ctx);
    // The model's part of the reply, then its page.
    void ApplyReply(const TExchangeItem &item, const TReplyValue &reply);
    void RunConnectionSequence();
    void KickSequencer(bool dots);

    TWiring FWiring;
    TTiming FTiming;
    QThreadPool *FPool;
    TNMEA2_QuickEval NMEA_QuickEval;
    QString FWIFI_SyncText;
    QVector<QFuture<void>> FTaskList;
    // One per slot: reports on this object's thread once the slot's task has completed.
    std::array<QFutureWatcher<void>, MaxTask> FSlotEnd;
    std::deque<QString> FWaiting;
    QVector<int32_t> FThreadUseCount;
    int32_t FnTask = 0;
    bool FThreadOverflow = false;
    bool FWIFI_Unresponsive = false;
    std::atomic<int32_t> FLineCnt{0};
    int32_t FDataLinkTimeOut = 0;
    bool FConnSequenceActive = false;
};
