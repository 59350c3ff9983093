#include "uMR_ScanSequencer.h"

#include "uMR_ExchangeItems.h"
#include "uMR_NMEA_Status.h"

#include <exception>

TScanSequencer::TScanSequencer(ISentenceLink &link, TExchangeWindow &window, TSVOX_Setting &settings,
                               TTiming timing, QObject *parent)
    : QObject(parent), FLink(link), FWindow(window), FSettings(settings), FTiming(timing)
{
    // A repeating timer used single-shot: every tick disables it, whoever wants the next step
    // sets the interval and enables it again.
    FTimer_Scan.setSingleShot(false);
    FTimer_Scan.setTimerType(Qt::PreciseTimer); // the device's pauses are short
    connect(&FTimer_Scan, &QTimer::timeout, this, &TScanSequencer::Timer_ScanTimer);
}

void TScanSequencer::SendRequest(TScanReq item)
{
    const QString body = NMEA_QueryBody(item);
    if (!body.isEmpty())
        FLink.SendSentence(body);
}

bool TScanSequencer::SendSetting(TScanReq item)
{
    const TExchangeItem *row = ExchangeItem(item);
    if (!row || !row->SetBody)
        return false;
    QString body;
    try {
        body = row->SetBody(FSettings);
    } catch (const std::exception &) {
        // A text the framing cannot carry (for example a "," in the ship name): nothing goes out
        // and the caller counts the item as failed.
        return false;
    }
    FLink.SendSentence(body);
    return true;
}

void TScanSequencer::SendClosingSentences(TClosingSequence which)
{
    using namespace ExchangeInterval;
    const bool usb = which == TClosingSequence::UsbLink;
    // Plain waits: a running job's next step or a display step must not write in between the
    // closing sentences. The job goes on once the caller processes events again.
    StoreWithOwnGps();
    if (which != TClosingSequence::Window) // the window closes without a pause here
        FTiming.Block(CloseShort);
    FLink.SendSentence(NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::ADC, false));
    FTiming.Block(CloseShort);
    FLink.SendSentence(NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::LED, false));
    FTiming.Block(usb ? CloseLong : CloseShort);
    if (!usb) { // the USB close leaves the SD report alone
        FLink.SendSentence(NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::SD, false));
        FTiming.Block(CloseLong);
    }
    FLink.SendSentence(NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::SWITCH, false));
    FTiming.Block(CloseLong);
}

QString TScanSequencer::ConnectionGpsSentence()
{
    return QStringLiteral("PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2");
}

void TScanSequencer::StoreWithOwnGps()
{
    if (FOwnGpsKnown) {
        SendSetting(TScanReq::REQ_GPS);
        FTiming.Block(ExchangeInterval::CloseShort);
    }
    SendSetting(TScanReq::REQ_SAVE);
}

void TScanSequencer::StoreSettings()
{
    // Plain waits, as in the closing sentences: nothing may be written in between.
    StoreWithOwnGps();
    FTiming.Block(ExchangeInterval::CloseShort);
    FLink.SendSentence(ConnectionGpsSentence());
}

QString TScanSequencer::KeptText() const
{
    QStringList labels;
    for (int i = 0; i < SCAN_REQ_COUNT; ++i) {
        const TExchangeItem *item = ExchangeItem(TScanReq(i));
        if (FScanProc.Kept.Contains(TScanReq(i)) && item->Label)
            labels << QString::fromUtf8(item->Label);
    }
    if (labels.isEmpty())
        return QString();
    return QString::fromUtf8(ScanText::KeptValues) + labels.join(QStringLiteral("; ")) + u'.';
}

void TScanSequencer::ReportSaveFailure(const QString &detail)
{
    emit FWindow.ShowDeviceValuesRequested();
    QString text = QString::fromUtf8(ScanText::ProgFail);
    if (!detail.isEmpty())
        text += QLatin1String("\r\n") + detail;
    emit FWindow.ShowInformationRequested(text);
}

void TScanSequencer::Restart(int32_t realInterval)
{
    FTimer_Scan.stop();
    FTimer_Scan.start(FTiming.Interval(realInterval));
}

void TScanSequencer::StartJob(TReqSet job, bool saving, int32_t firstInterval)
{
    FScanProc.Job = job;
    FScanProc.Item = TScanReq::START;
    FScanProc.Trials = 0;
    FScanProc.Finished = false;
    FScanProc.Saving = saving;
    FScanProc.Success = true;
    FScanProc.Kept = TReqSet{};
    Restart(firstInterval);
}

void TScanSequencer::StartSave(TReqSet job, int32_t firstInterval)
{
    if (!FLink.SelectedLinkOpen()) {
        ReportSaveFailure(QString::fromUtf8(ScanText::NoLink));
        return;
    }
    emit FWindow.SetBusyRequested(true);
    StartJob(job, true, firstInterval);
}

void TScanSequencer::RequestGeneralConfig()
{
    FTabQueue = 1;
    FOwnGpsKnown = false; // a new session: the output is the connected device's to report
    emit FWindow.AppendConnectionStatusRequested(QString::fromUtf8(ScanText::Phase1));
    FScanProc.InitialScan = true;
    StartJob(ReqSets::GeneralConfig, false, ExchangeInterval::ReadOutFirst);
}

void TScanSequencer::RequestStaticData()
{
    FTabQueue = 2;
    emit FWindow.AppendConnectionStatusRequested(QString::fromUtf8(ScanText::Phase2));
    StartJob(ReqSets::StaticData, false, ExchangeInterval::ReadOutFirst);
}

void TScanSequencer::RequestInterfaceSettings()
{
    FTabQueue = 3;
    // The operator left the connection page during phase 2: the third phase does not run and
    // the window stays in the connecting state.
    if (FWindow.CurrentPage().Main != TMainPage::Connection)
        return;
    emit FWindow.AppendConnectionStatusRequested(QString::fromUtf8(ScanText::Phase3));
    StartJob(ReqSets::InterfaceSettings, false, ExchangeInterval::ReadOutFirst);
}

void TScanSequencer::FinishInitialScan()
{
    Restart(ExchangeInterval::FinishScan);
    FTabQueue = TabQueueConnected;
    FScanProc.Job = TReqSet{};
    FScanProc.Success = false;
    FScanProc.Finished = true;
    FScanProc.Saving = false;
}

void TScanSequencer::RequestPageData(TPagePos page)
{
    if (FScanProc.InitialScan)
        return;
    TReqSet job = FScanProc.Job; // a page without a re-read set keeps the current job
    if (page.Main == TMainPage::BaseInput) {
        job = ReqSets::BaseInput;
    } else if (page.Main == TMainPage::Setup) {
        switch (static_cast<TSetupPage>(page.Sub)) {
        case TSetupPage::Interfaces: job = ReqSets::Interfaces; break;
        case TSetupPage::Transmitter: job = ReqSets::Transmitter; break;
        case TSetupPage::CPA: job = ReqSets::CPA; break;
        case TSetupPage::Anchor: job = ReqSets::Anchor; break;
        case TSetupPage::Flash: job = ReqSets::Flash; break;
        default: break;
        }
    }
    StartJob(job, false, ExchangeInterval::PageReRead);
}

void TScanSequencer::EnterConnectedState()
{
    FTabQueue = TabQueueConnected;
    FScanProc.InitialScan = false;
}

bool TScanSequencer::EndSession(const QString &reason)
{
    FTimer_Scan.stop();
    const bool saving = FScanProc.Saving;
    FScanProc.Job = TReqSet{};
    FScanProc.Finished = true;
    FScanProc.Saving = false;
    FScanProc.Success = false;
    // No completion is due any more: a late reply's kick ends in an empty step.
    FTabQueue = 0;
    if (saving)
        ReportSaveFailure(QString::fromUtf8(ScanText::LinkLost) + reason);
    return saving;
}

void TScanSequencer::Kick()
{
    Restart(ExchangeInterval::AfterReply);
}

void TScanSequencer::Timer_ScanTimer()
{
    // The pause between set and query, and the connection display, process pending events
    // once; a step fired from there would interleave two items on the wire. The timer is left
    // running then: whoever armed it during the running step wants a next step, which follows
    // one interval later.
    if (FInTick)
        return;
    FTimer_Scan.stop();
    FInTick = true;

    TScanProc &p = FScanProc;
    if (p.Trials > 0 && p.Job.Contains(p.Item) && p.Trials >= MaxTrials) {
        p.Job.Exclude(p.Item);
        p.Trials = 0;
        // A device that does not know the distance filter spoils neither read-out nor save.
        if (p.Item != TScanReq::REQ_NDFILT) {
            p.Success = false;
            // The page then shows no value of the device for it.
            emit FWindow.AppendConnectionStatusRequested(
                QStringLiteral("No answer: %1.").arg(ExchangeItemLabel(p.Item)));
        }
    }
    if (p.Job.IsEmpty())
        p.Finished = true;
    else
        SendNextItem();
    if (p.Finished)
        RunCompletion();

    FInTick = false;
}

void TScanSequencer::SendNextItem()
{
    TScanProc &p = FScanProc;
    while (p.Item != TScanReq::NONE && !p.Job.Contains(p.Item)) {
        p.Item = static_cast<TScanReq>(static_cast<uint8_t>(p.Item) + 1);
        p.Trials = 0;
    }
    if (p.Item == TScanReq::NONE) {
        // Only bits no item stands for are left: nothing can answer them, end the job.
        p.Job = TReqSet{};
        p.Finished = true;
        return;
    }
    p.ItemSet = TReqSet{p.Item};
    if (p.Saving) {
        if (!SendSetting(p.Item))
            p.Success = false;
        FTiming.Pause(ExchangeInterval::SetToQuery);
    }
    SendRequest(p.Item);
    p.Trials += 1;
    Restart(ExchangeInterval::AfterSend);
}

void TScanSequencer::RunCompletion()
{
    TScanProc &p = FScanProc;
    switch (FTabQueue) {
    case 1:
        if (p.Success) {
            RequestStaticData();
        } else if (FLink.UsbSelected()) {
            emit FWindow.ShowInformationRequested(QString::fromUtf8(ScanText::NotResponding));
            emit FWindow.HandleConnectUSBRequested(false);
        } else {
            // Over WiFi the tool carries on with the AIS data alone.
            emit FWindow.ShowInformationRequested(QString::fromUtf8(ScanText::LimitedInfo));
            emit FWindow.ShowConnectionStateRequested(TConnectionState::csConnected);
        }
        break;
    case 2: RequestInterfaceSettings(); break;
    case 3:
        if (!p.Success) {
            emit FWindow.ShowInformationRequested(QString::fromUtf8(ScanText::NoResponse));
            emit FWindow.ShowConnectionStateRequested(TConnectionState::csDisconnected);
        }
        emit FWindow.ShowConnectionStateRequested(TConnectionState::csConnected);
        break;
    case TabQueueConnected:
        emit FWindow.SetBusyRequested(false);
        if (p.Saving) {
            p.Saving = false;
            StoreSettings();
            if (p.Success)
                emit FWindow.ShowInformationRequested(QString::fromUtf8(ScanText::ProgOK));
            else
                ReportSaveFailure(KeptText());
        }
        break;
    default: break;
    }
}
