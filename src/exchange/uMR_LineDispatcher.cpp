#include "uMR_LineDispatcher.h"

#include "uMR_ScanSequencer.h"

#include <QMetaObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Sentences of the connection-time sequence: the device's ADC, LED and SD reports on, and its
// GNSS output set to a fixed configuration while the tool is connected. Closing the link
// restores the model's configuration.
QStringList ConnectionSentences()
{
    return {NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::ADC, true), NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::LED, true),
            NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::SD, true), TScanSequencer::ConnectionGpsSentence()};
}

// Lines whose loss costs nothing but a moment of traffic: AIS sentences ("!AIVDM", "!AIVDO")
// and the WiFi link's empty silence marks. Replies, status and GNSS lines are never shed.
bool IsTraffic(const QString &line)
{
    return line.isEmpty() || line.startsWith(u'!');
}

} // namespace

TLineDispatcher::TLineDispatcher(TWiring wiring, TTiming timing, QThreadPool *pool, QObject *parent)
    : QObject(parent), FWiring(wiring), FTiming(timing), FPool(pool ? pool : QThreadPool::globalInstance()),
      FTaskList(MaxTask), FThreadUseCount(MaxTask, 0)
{
    // The watcher reports a task's end only once its future counts as finished, so the slot
    // is free when the waiting lines are moved; its queued report dies with this object.
    for (QFutureWatcher<void> &end : FSlotEnd)
        connect(&end, &QFutureWatcherBase::finished, this, &TLineDispatcher::DrainWaiting);
    FShedReport.setSingleShot(true);
    connect(&FShedReport, &QTimer::timeout, this, &TLineDispatcher::ReportShedTraffic);
}

TLineDispatcher::~TLineDispatcher()
{
    // The tasks use this object (line counter, queued display step): let them end first.
    FWaiting.clear();
    FWaitingTraffic.clear();
    WaitForTasks();
}

void TLineDispatcher::WaitForTasks()
{
    for (QFuture<void> &task : FTaskList)
        task.waitForFinished();
}

void TLineDispatcher::DispatchLine(const QString &line)
{
    SetWIFI_SyncText(line);
    DispatchLine();
}

bool TLineDispatcher::ScanSlots()
{
    // A default-constructed future counts as finished: an empty slot is free.
    FnTask = 0;
    while (FnTask < MaxTask && !FTaskList[FnTask].isFinished())
        ++FnTask;
    return FnTask < MaxTask;
}

void TLineDispatcher::ReportOverflow()
{
    if (FThreadOverflow)
        return;
    FThreadOverflow = true;
    // Once connected, a lost reply costs a resend of its query at most. During the read-out the
    // device outruns the tool: the session ends, in one consistent state, instead of going on
    // under a report that it failed.
    if (FWiring.Window.PRVX_Connected())
        return;
    FWaiting.clear();
    FWaitingTraffic.clear();
    emit FWiring.Window.SessionEndRequested(QString::fromUtf8(DispatchUnresponsiveText));
}

void TLineDispatcher::ShedTraffic(const QString &line)
{
    if (line.isEmpty())
        return; // a silence mark carries nothing to miss
    ++FShedCount;
    if (!FShedReport.isActive())
        FShedReport.start(FTiming.Interval(ShedReportInterval));
}

void TLineDispatcher::ReportShedTraffic()
{
    if (FShedCount == 0)
        return;
    emit FWiring.Window.AppendConnectionStatusRequested(
        QStringLiteral("Busy link: %1 AIS line(s) dropped.").arg(FShedCount));
    FShedCount = 0;
}

void TLineDispatcher::DispatchLine()
{
    // A slot may have freed before its end report arrived: older lines take it first.
    DrainWaiting();
    if (FWaiting.empty() && FWaitingTraffic.empty() && ScanSlots()) {
        FThreadOverflow = false;
        StartLine(FWIFI_SyncText); // the task gets its own copy
        return;
    }
    const bool traffic = IsTraffic(FWIFI_SyncText);
    std::deque<QString> &queue = traffic ? FWaitingTraffic : FWaiting;
    if (queue.size() >= size_t(MaxWaiting)) {
        if (traffic)
            ShedTraffic(FWIFI_SyncText);
        else
            ReportOverflow(); // the line is lost
        return;
    }
    if (!traffic)
        FThreadOverflow = false;
    queue.push_back(FWIFI_SyncText);
}

void TLineDispatcher::DrainWaiting()
{
    while ((!FWaiting.empty() || !FWaitingTraffic.empty()) && ScanSlots()) {
        std::deque<QString> &queue = FWaiting.empty() ? FWaitingTraffic : FWaiting;
        const QString line = std::move(queue.front());
        queue.pop_front();
        StartLine(line);
    }
}

void TLineDispatcher::StartLine(const QString &line)
{
    // The handler is chosen when the line takes its slot, by the phase and page of that moment,
    // as the task's display step will also find them.
    FThreadUseCount[FnTask] += 1;
    if (FWiring.Window.PRVX_Connected())
        DispatchConnected(line);
    else
        DispatchReadOut(line);
}

void TLineDispatcher::DispatchReadOut(const QString &line)
{
    // During the initial read-out only the connection page takes lines; the phase decides the
    // handler.
    if (FWiring.Window.CurrentPage().Main != TMainPage::Connection)
        return;
    switch (FWiring.Sequencer.TabQueue()) {
    case 1: RunConnTask(line, FnTask); break;
    case 2: RunStaticTask(line, FnTask); break;
    case 3: RunInterfTask(line, FnTask); break;
    default: break;
    }
}

void TLineDispatcher::DispatchConnected(const QString &line)
{
    if (!NMEA_QuickEval.Check(line)) {
        DispatchByPage(line);
        return;
    }
    // Lines that go to their own handler whatever page is shown.
    switch (NMEA_QuickEval.Typ()) {
    case TNMEA_Typ::nmVDM_S: RunReceivedTask_Single(line, FnTask); break;
    case TNMEA_Typ::nmVDM_M: RunReceivedTask_Multi(line, FnTask); break;
    case TNMEA_Typ::nmVDO: RunSentTask(line, FnTask); break;
    case TNMEA_Typ::nmRMC: RunGPSTask(line, FnTask); break;
    case TNMEA_Typ::nmALR:
    case TNMEA_Typ::nmTXT:
    case TNMEA_Typ::nmLED: RunDiagTask(line, FnTask); break;
    case TNMEA_Typ::nmKEY: RunStaticTask(line, FnTask); break;
    default: break;
    }
    FDataLinkTimeOut = DataLinkAlive;
}

void TLineDispatcher::DispatchByPage(const QString &line)
{
    if (FWiring.Window.RestoreActive() || FWiring.Window.Windowless()) {
        StartReplyTask(THandlerKind::RunRestoreTask, line, FnTask);
        return;
    }
    const TPagePos page = FWiring.Window.CurrentPage();
    switch (page.Main) {
    case TMainPage::Start: RunIdleTask(line, FnTask); break;
    case TMainPage::Connection: RunConnTask(line, FnTask); break;
    case TMainPage::BaseInput: RunStaticTask(line, FnTask); break;
    case TMainPage::Setup:
        switch (static_cast<TSetupPage>(page.Sub)) {
        case TSetupPage::Interfaces:
        case TSetupPage::Transmitter: RunInterfTask(line, FnTask); break;
        case TSetupPage::CPA: RunCPATask(line, FnTask); break;
        case TSetupPage::Anchor: RunAnchorTask(line, FnTask); break;
        case TSetupPage::Flash: RunFlashTask(line, FnTask); break;
        case TSetupPage::WiFi: RunDiagTask(line, FnTask); break;
        default: break; // factory reset: dropped
        }
        break;
    case TMainPage::Diagnostics:
        switch (static_cast<TDiagPage>(page.Sub)) {
        case TDiagPage::SentData: RunSentTask(line, FnTask); break;
        case TDiagPage::ReceivedData: RunInterfTask(line, FnTask); break;
        case TDiagPage::Status:
        case TDiagPage::GNSS:
        case TDiagPage::Radar: RunDiagTask(line, FnTask); break;
        default: break;
        }
        break;
    default: break; // messenger, admin: dropped
    }
}

void TLineDispatcher::RunIdleTask(const QString &s, int32_t slot)
{
    StartReplyTask(THandlerKind::RunIdleTask, s, slot);
}
void TLineDispatcher::RunConnTask(const QString &s, int32_t slot)
{
    StartReplyTask(THandlerKind::RunConnTask, s, slot);
}
void TLineDispatcher::RunStaticTask(const QString &s, int32_t slot)
{
    StartReplyTask(THandlerKind::RunStaticTask, s, slot);
}
void TLineDispatcher::RunInterfTask(const QString &s, int32_t slot)
{
    StartReplyTask(THandlerKind::RunInterfTask, s, slot);
}
void TLineDispatcher::RunCPATask(const QString &s, int32_t slot)
{
    StartReplyTask(THandlerKind::RunCPATask, s, slot);
}
void TLineDispatcher::RunAnchorTask(const QString &s, int32_t slot)
{
    StartReplyTask(THandlerKind::RunAnchorTask, s, slot);
}
void TLineDispatcher::RunFlashTask(const QString &s, int32_t slot)
{
    StartReplyTask(THandlerKind::RunFlashTask, s, slot);
}
void TLineDispatcher::RunDiagTask(const QString &s, int32_t slot)
{
    StartForeignTask(FWiring.Tasks.RunDiagTask, s, slot);
}
void TLineDispatcher::RunGPSTask(const QString &s, int32_t slot)
{
    StartForeignTask(FWiring.Tasks.RunGPSTask, s, slot);
}
void TLineDispatcher::RunSentTask(const QString &s, int32_t slot)
{
    StartForeignTask(FWiring.Tasks.RunSentTask, s, slot);
}
void TLineDispatcher::RunReceivedTask_Single(const QString &s, int32_t slot)
{
    StartForeignTask(FWiring.Tasks.RunReceivedTask_Single, s, slot);
}
void TLineDispatcher::RunReceivedTask_Multi(const QString &s, int32_t slot)
{
    StartForeignTask(FWiring.Tasks.RunReceivedTask_Multi, s, slot);
}

void TLineDispatcher::StartReplyTask(THandlerKind kind, const QString &line, int32_t slot)
{
    auto ctx = std::make_shared<TReplyTaskContext>();
    ctx->Kind = kind;
    ctx->TNo = slot;
    ctx->Sentence = line;
    FTaskList[slot] = QtConcurrent::run(FPool, [this, ctx] { RunReplyTask(ctx); });
    FSlotEnd[slot].setFuture(FTaskList[slot]);
}

void TLineDispatcher::RunReplyTask(const TContext &ctx)
{
    if (ctx->Sentence.isEmpty())
        return; // a read time-out of the WiFi link: nothing to show
    DecodeReplyLine(*ctx);
    if (ctx->Kind == THandlerKind::RunConnTask) {
        const int32_t n = FLineCnt.fetch_add(1) + 1;
        ctx->Zeile = QString::number(n) + QStringLiteral(": ") + QString::number(ctx->TNo) +
                     QStringLiteral(": ") + ctx->Sentence;
    }
    QMetaObject::invokeMethod(
        this, [this, ctx] { ShowReply(*ctx); }, Qt::QueuedConnection);
}

void TLineDispatcher::StartForeignTask(const TLineTasks::TBody &body, const QString &line, int32_t slot)
{
    if (!body)
        return;
    // The body lives in this object's wiring, which outlives the task (the destructor waits).
    const TLineTasks::TBody *run = &body;
    FTaskList[slot] = QtConcurrent::run(FPool, [run, line] {
        try {
            (*run)(line);
        } catch (...) {
            // A handler that lets an error escape must not keep its slot busy or end the pool
            // thread; the line is simply not shown.
        }
    });
    FSlotEnd[slot].setFuture(FTaskList[slot]);
}

void TLineDispatcher::ShowReply(const TReplyTaskContext &ctx)
{
    if (ctx.Kind == THandlerKind::RunConnTask) {
        ShowConnReply(ctx);
        return;
    }
    const TExchangeItem *item = ExchangeItemOfReply(ctx.Reply.NTyp);
    if (!item)
        return; // nothing decoded
    TScanProc &scan = FWiring.Sequencer.ScanProc();
    // Whether the sequencer waits for this reply, before the page display may complete it.
    const bool asked = scan.Item == item->Req && scan.Job.Contains(item->Req);
    if (item->Apply)
        item->Apply(ctx.Reply.Record, FWiring.Settings);
    // The device keeps what it accepted: a read-back of the item just written that differs from
    // what was sent means the save failed, whatever page saved it.
    if (scan.Saving && asked && ReadBackDiffers(*item, ctx.Reply.Record, FWiring.Settings)) {
        scan.Success = false;
        scan.Kept.Include(item->Req);
    }
    FWiring.Sequencer.CompleteItem(item->Req);
    // The page shows the reply only now: a page may answer it with a save of this very item
    // (a switch the device reports moved), and that save must keep the item it starts with.
    emit ReplyDecoded(ctx.Reply);
    if (item->Kicks == TKick::Never || (item->Kicks == TKick::WhenAsked && !asked))
        return;
    const bool dots = ctx.Kind != THandlerKind::RunCPATask && ctx.Kind != THandlerKind::RunAnchorTask;
    KickSequencer(dots);
}

void TLineDispatcher::ApplyReply(const TExchangeItem &item, const TReplyValue &reply)
{
    if (item.Apply)
        item.Apply(reply.Record, FWiring.Settings);
    emit ReplyDecoded(reply);
}

void TLineDispatcher::ShowConnReply(const TReplyTaskContext &ctx)
{
    const TExchangeItem *gps = ExchangeItemOfReply(ctx.Reply.NTyp);
    // A second GPS reply while the sentences of the first are still going out is applied, but
    // neither repeats the sentences nor restarts the sequencer: the running sequence does.
    const bool nested = FConnSequenceActive;
    if (gps) {
        ApplyReply(*gps, ctx.Reply);
        if (FWiring.Link.SelectedLinkOpen()) {
            FWiring.Sequencer.CompleteItem(gps->Req);
            if (!nested)
                RunConnectionSequence();
        }
    }
    emit FWiring.Window.AppendConnectionTerminalRequested(ctx.Zeile);
    if (gps && !nested)
        KickSequencer(true);
}

void TLineDispatcher::RunConnectionSequence()
{
    FConnSequenceActive = true;
    // The pauses process pending events; the sequencer must not send its next query in
    // between. The kick after the sequence restarts it.
    FWiring.Sequencer.Timer_Scan().stop();
    if (FWiring.Link.UsbSelected())
        FTiming.Pause(ExchangeInterval::ConnSentence);
    for (const QString &body : ConnectionSentences()) {
        FWiring.Link.SendSentence(body);
        FTiming.Pause(ExchangeInterval::ConnSentence);
    }
    FConnSequenceActive = false;
}

void TLineDispatcher::KickSequencer(bool dots)
{
    if (dots)
        emit FWiring.Window.AppendConnectionStatusTextRequested(QStringLiteral("..."));
    FWiring.Sequencer.Kick();
}
