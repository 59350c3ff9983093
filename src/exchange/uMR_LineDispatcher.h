#pragma once
// The dispatcher of received lines. Both links hand every line, on the user-interface thread,
// to DispatchLine, which picks a free slot of an eight-slot task table, chooses a handler by
// the read-out phase or by the page shown, and starts it on the shared thread pool. A line
// that finds every slot busy waits in a bounded queue, in arrival order, and takes the next
// slot that frees; the user-interface thread never waits for one. Traffic (AIS lines and the
// WiFi link's silence marks) waits in a queue of its own behind the configuration replies and
// status lines, and is the first to be shed when lines arrive faster than the tasks end, so a
// burst of AIS traffic can never push a reply out of the read-out. The seven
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
#include <QTimer>
#include <QVector>
#include <array>
#include <atomic>
#include <deque>
#include <memory>

class QThreadPool;
class TSVOX_Setting;
class TScanSequencer;

// Operator message when the device sends more replies and status lines than the tool can take
// before the read-out completed: the session ends with it.
inline constexpr auto DispatchUnresponsiveText = "Device unresponsive. Please terminate App and restart!";

class TLineDispatcher : public QObject {
    Q_OBJECT
public:
    // Slots of the task table.
    static constexpr int32_t MaxTask = 8;
    // Seconds the data link counts as alive after a recognised sentence.
    static constexpr int32_t DataLinkAlive = 5;
    // Lines that may wait for a slot, in each of the two queues. The links hand over a whole
    // read in a row: a USB read or a TCP segment carries some tens of lines, a module that
    // delivers its backlog at connect some thousands. Replies and status lines come one per
    // query or report, so 256 of them waiting means the tasks no longer end. Traffic beyond
    // its 256 is shed and counted. The links bound each line, so the queues' memory stays
    // bounded too.
    static constexpr int32_t MaxWaiting = 256;
    // Real milliseconds between two connection-log notes of shed traffic.
    static constexpr int32_t ShedReportInterval = 1000;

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
    // Returns once the running tasks have ended (lines still waiting start later as usual).
    void WaitForTasks();

    // The line being dispatched; the transport writes it right before calling DispatchLine().
    void SetWIFI_SyncText(const QString &line) { FWIFI_SyncText = line; }
    // Dispatches WIFI_SyncText: starts its task, or queues it behind the lines of its kind
    // already waiting for a slot. Traffic beyond its full queue is shed; a reply or status line
    // beyond its full queue is lost, and before the read-out completed ends the session
    // (TExchangeWindow::SessionEndRequested). Never waits.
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
    // Set when a reply or status line found neither a slot nor room in its queue; cleared by
    // the next line that finds either.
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
    // Moves waiting lines into free slots: replies and status lines first, each queue oldest
    // first.
    void DrainWaiting();
    void StartLine(const QString &line);
    void ReportOverflow();
    // Counts a shed AIS line; the connection log hears of the count once a second.
    void ShedTraffic(const QString &line);
    void ReportShedTraffic();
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
    std::deque<QString> FWaiting;        // replies and status lines
    std::deque<QString> FWaitingTraffic; // AIS lines and silence marks
    int64_t FShedCount = 0;              // traffic shed since the last note
    QTimer FShedReport;
    QVector<int32_t> FThreadUseCount;
    int32_t FnTask = 0;
    bool FThreadOverflow = false;
    std::atomic<int32_t> FLineCnt{0};
    int32_t FDataLinkTimeOut = 0;
    bool FConnSequenceActive = false;
};
