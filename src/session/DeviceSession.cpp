#include "DeviceSession.h"

#include "EventWait.h"
#include "ModuleDiscovery.h"
#include "TcpLink.h"
#include "UsbLink.h"
#include "uMR_ExchangeItems.h"
#include "uMR_ExchangeWindow.h"
#include "uMR_LineDispatcher.h"
#include "uMR_ReceiveTasks.h"

TDeviceSession::TDeviceSession(TSVOX_Setting &settings, TDeviceSessionOptions options, QObject *parent)
    : QObject(parent), FSettings(settings), FOptions(std::move(options))
{
    FExchange = std::make_unique<TExchangeWindow>();
    FExchange->SetWindowless(FOptions.Windowless);
    // Without a window the read-out runs as on the connection page, where it starts.
    if (FOptions.Windowless)
        FExchange->SetCurrentPage({TMainPage::Connection, 0});
    FUsb = std::make_unique<TUsbLink>();
    FWifi = std::make_unique<TTcpLink>(FOptions.Net.Loopback());
    FLink = std::make_unique<TSelectedLink>(*FUsb, *FWifi);
    FSequencer = std::make_unique<TScanSequencer>(*FLink, *FExchange, FSettings, FOptions.Timing);
    // The tasks read FTasks when a line comes: the bodies can be set after the dispatcher exists.
    const TLineTasks tasks{
        [this](const QString &line) { Run(FTasks.RunDiagTask, line); },
        [this](const QString &line) { Run(FTasks.RunGPSTask, line); },
        [this](const QString &line) { Run(FTasks.RunSentTask, line); },
        [this](const QString &line) { Run(FTasks.RunReceivedTask_Single, line); },
        [this](const QString &line) { Run(FTasks.RunReceivedTask_Multi, line); },
    };
    FDispatcher = std::make_unique<TLineDispatcher>(
        TLineDispatcher::TWiring{*FSequencer, *FLink, *FExchange, tasks, FSettings}, FOptions.Timing,
        FOptions.LinePool);
    FDiscovery = std::make_unique<TModuleDiscovery>(FOptions.Net, FOptions.Timing);
    FFactoryReset = std::make_unique<TFactoryResetFlow>(*this, *FLink, FOptions.Timing);
    WireExchange();
    WireLink(*FUsb, TClosingSequence::UsbLink);
    WireLink(*FWifi, TClosingSequence::WiFiLink);
    connect(FDiscovery.get(), &TModuleDiscovery::Found, this, &TDeviceSession::ModuleFound);
    connect(FDiscovery.get(), &TModuleDiscovery::Log, this, &TDeviceSession::StatusLine);
    connect(FFactoryReset.get(), &TFactoryResetFlow::Finished, this, &TDeviceSession::FactoryResetFinished);
    PushResetFlags();
}

TDeviceSession::~TDeviceSession()
{
    // The dispatcher waits for its tasks before what they feed goes.
    FDispatcher.reset();
    FSequencer.reset();
    FWifi.reset();
    FUsb.reset();
}

void TDeviceSession::Run(const TLineTasks::TBody &body, const QString &line)
{
    if (body)
        body(line);
}

void TDeviceSession::AttachTargets(TRxLists &store)
{
    TRxLists *lists = &store;
    FTasks.RunReceivedTask_Single = [lists](const QString &line) { ReceivedLine_Single(*lists, line); };
    FTasks.RunReceivedTask_Multi = [lists](const QString &line) { ReceivedLine_Multi(*lists, line); };
}

void TDeviceSession::SetStatusTasks(TLineTasks::TBody diag, TLineTasks::TBody gnss, TLineTasks::TBody sent)
{
    FTasks.RunDiagTask = std::move(diag);
    FTasks.RunGPSTask = std::move(gnss);
    FTasks.RunSentTask = std::move(sent);
}

void TDeviceSession::DetachStatusTasks()
{
    // Lines start their tasks on this thread: none starts while this waits.
    FDispatcher->WaitForTasks();
    SetStatusTasks({}, {}, {});
}

void TDeviceSession::WireExchange()
{
    // Every sender lives on this thread: each report is carried out before its signal returns,
    // as the sequencer's steps and the link's line order need.
    TExchangeWindow *x = FExchange.get();
    connect(x, &TExchangeWindow::ShowConnectionStateRequested, this, &TDeviceSession::SetConnectionState);
    connect(x, &TExchangeWindow::SetBusyRequested, this, &TDeviceSession::BusyChanged);
    connect(x, &TExchangeWindow::ShowInformationRequested, this, &TDeviceSession::InformationRequested);
    connect(x, &TExchangeWindow::AppendConnectionStatusRequested, this, &TDeviceSession::StatusLine);
    connect(x, &TExchangeWindow::AppendConnectionStatusTextRequested, this, &TDeviceSession::StatusText);
    connect(x, &TExchangeWindow::AppendConnectionTerminalRequested, this, &TDeviceSession::TerminalLine);
    connect(x, &TExchangeWindow::HandleConnectUSBRequested, this, [this](bool sendClosing) {
        if (FUsb->IsOpen())
            FUsb->DisconnectUSB(sendClosing);
    });
    connect(x, &TExchangeWindow::ShowDeviceValuesRequested, this, &TDeviceSession::DeviceValuesChanged);
    connect(x, &TExchangeWindow::SessionEndRequested, this,
            [this](const QString &reason) { EndUnaskedSession(reason, reason); });
    connect(FDispatcher.get(), &TLineDispatcher::ReplyDecoded, this, &TDeviceSession::KeepInModel);
    connect(FDispatcher.get(), &TLineDispatcher::ReplyDecoded, this, &TDeviceSession::ReplyDecoded);
}

void TDeviceSession::KeepInModel(const TReplyValue &reply)
{
    // The replies of a save are its read-backs: the sequencer compares them with the model that
    // was sent, so they must not overwrite it first.
    if (!FOptions.Windowless || FSequencer->ScanProc().Saving)
        return;
    if (const TExchangeItem *row = ExchangeItemOfReply(reply.NTyp); row && row->ToModel)
        row->ToModel(reply.Record, FSettings);
}

void TDeviceSession::WireLink(TDeviceLink &link, TClosingSequence closing)
{
    TDeviceLink *l = &link;
    connect(l, &TDeviceLink::LinkLog, this, &TDeviceSession::StatusLine);
    connect(l, &TDeviceLink::LinkScrollLog, this, &TDeviceSession::ScrollStatusToEnd);
    connect(l, &TDeviceLink::ReadoutRequested, this, [this] { FSequencer->RequestGeneralConfig(); });
    connect(l, &TDeviceLink::LineReceived, this, [this](const QString &line) {
        emit LineReceived(line);
        FDispatcher->SetWIFI_SyncText(line);
        FDispatcher->DispatchLine();
    });
    connect(l, &TDeviceLink::LineSent, this, &TDeviceSession::LineSent);
    connect(l, &TDeviceLink::LinkDisconnected, this,
            [this] { SetConnectionState(TConnectionState::csDisconnected); });
    connect(l, &TDeviceLink::LinkLost, this, [this](const QString &reason) {
        EndUnaskedSession(reason, QString::fromUtf8(ScanText::LinkLost) + reason);
    });
    connect(l, &TDeviceLink::ClosingSequenceWanted, this,
            [this, closing] { FSequencer->SendClosingSentences(closing); });
}

// ---------------------------------------------------------------------------------------------
// Links

void TDeviceSession::SelectLink(TLinkChoice choice)
{
    FLink->Select(choice);
}

bool TDeviceSession::UsbSelected() const
{
    return FLink->UsbSelected();
}

void TDeviceSession::SetUsbPort(const QString &port)
{
    FUsb->SetDeviceName(TUsbLink::DeviceNameFor(port));
}

bool TDeviceSession::ConnectUsb()
{
    if (FUsb->IsOpen())
        return true;
    if (!FUsb->Open())
        return false;
    emit StatusLine(QStringLiteral("Open COM-Port."));
    SetConnectionState(TConnectionState::csConnecting);
    return true;
}

QString TDeviceSession::OpenFailure() const
{
    return FUsb->OpenFailure();
}

void TDeviceSession::ConnectWiFi(const QString &host, quint16 port)
{
    SetConnectionState(TConnectionState::csConnecting);
    FWifi->Connect(host, port);
}

void TDeviceSession::Disconnect(bool sendClosing)
{
    if (FLink->UsbSelected()) {
        if (FUsb->IsOpen())
            FUsb->DisconnectUSB(sendClosing);
    } else if (FWifi->IsOpen()) {
        FWifi->DisconnectWiFi(sendClosing);
        ProcessPendingEvents();
    }
}

void TDeviceSession::Close()
{
    for (TDeviceLink *link :
         {static_cast<TDeviceLink *>(FUsb.get()), static_cast<TDeviceLink *>(FWifi.get())}) {
        if (!link->IsOpen())
            continue;
        emit StatusLine(QStringLiteral("Stop Thread."));
        FSequencer->SendClosingSentences(TClosingSequence::Window);
        link->Close();
        ProcessPendingEvents();
    }
    FSequencer->Timer_Scan().stop();
}

bool TDeviceSession::SelectedLinkOpen() const
{
    return FLink->SelectedLinkOpen();
}

bool TDeviceSession::AnyLinkOpen() const
{
    return FUsb->IsOpen() || FWifi->IsOpen();
}

// ---------------------------------------------------------------------------------------------
// Requests

void TDeviceSession::StartSave(TReqSet job, int32_t firstInterval)
{
    FSequencer->StartSave(job, firstInterval);
}

void TDeviceSession::StartRead(TReqSet job, int32_t firstInterval)
{
    FSequencer->StartJob(job, false, firstInterval);
}

void TDeviceSession::RequestPageData(TPagePos page)
{
    FSequencer->RequestPageData(page);
}

void TDeviceSession::SetCurrentPage(TPagePos page)
{
    FExchange->SetCurrentPage(page);
}

void TDeviceSession::SendSentence(const QString &body)
{
    FLink->SendSentence(body);
}

void TDeviceSession::RequestKey()
{
    StartRead(ReqSets::Key, ExchangeInterval::KeyRequest);
}

void TDeviceSession::StartFactoryReset(const QString &pin)
{
    FFactoryReset->Start(pin);
}

void TDeviceSession::FindModules()
{
    FDiscovery->FindIPwithUDP();
}

// ---------------------------------------------------------------------------------------------
// State

void TDeviceSession::SetConnectionState(TConnectionState state)
{
    // "Connected" only with a link to show it for: a read-out that ends after the link went
    // must not claim a connection.
    if (state == TConnectionState::csConnected && !FLink->SelectedLinkOpen())
        state = TConnectionState::csDisconnected;
    FState = state;
    FExchange->SetPRVX_Connected(state == TConnectionState::csConnected);
    if (state == TConnectionState::csConnected) {
        FDispatcher->SetThreadOverflow(false);
        FSequencer->EnterConnectedState();
    }
    emit ConnectionStateChanged(state);
}

void TDeviceSession::EndUnaskedSession(const QString &cause, const QString &message)
{
    // A save under way reports its own failure with the cause.
    const bool reported = FSequencer->EndSession(cause);
    // A link still open closes as the operator's switch closes it, with the closing sentences.
    if (FUsb->IsOpen())
        FUsb->DisconnectUSB(true);
    if (FWifi->IsOpen())
        FWifi->DisconnectWiFi(true);
    SetConnectionState(TConnectionState::csDisconnected);
    emit SessionLost(message, reported || FFactoryResetActive || FWIFI_ResetActive);
}

bool TDeviceSession::PRVX_Connected() const
{
    return FExchange->PRVX_Connected();
}

bool TDeviceSession::InitialScan() const
{
    // The replies of a save or a restore are read-backs, as those of the read-out: the pages
    // show them without answering a changed switch with a save of its own. Otherwise a device
    // that kept its old value would be answered with a save of that value, which it takes, and
    // the failed save would end as "Programming successful.".
    const TScanProc &scan = FSequencer->ScanProc();
    return scan.InitialScan || scan.Saving || FExchange->RestoreActive();
}

const TScanProc &TDeviceSession::ScanProc() const
{
    return FSequencer->ScanProc();
}

void TDeviceSession::SetWIFI_ResetActive(bool value)
{
    FWIFI_ResetActive = value;
    PushResetFlags();
}

void TDeviceSession::SetUSB_PowerOnly(bool value)
{
    FUSB_PowerOnly = value;
}

void TDeviceSession::PushResetFlags()
{
    // The factory reset and the WiFi module reset drive the port themselves.
    FUsb->SetResetFlowOwnsPort(FFactoryResetActive || FWIFI_ResetActive);
    FUsb->SetWifiResetActive(FWIFI_ResetActive);
}

// ---------------------------------------------------------------------------------------------
// The factory reset's steps

void TDeviceSession::SetFactoryResetActive(bool value)
{
    // Nothing of the session may write on the port the reset opens bare.
    if (value)
        FSequencer->EndSession(QString());
    FFactoryResetActive = value;
    PushResetFlags();
}

void TDeviceSession::SetBusy(bool busy)
{
    emit BusyChanged(busy);
}

void TDeviceSession::SwitchSelectedLinkOff()
{
    // The USB port closes without the closing sentences (the factory command follows on the
    // bare port); the WiFi link closes as its switch closes it.
    if (FLink->UsbSelected())
        Disconnect(false);
    else if (FWifi->IsOpen())
        FWifi->DisconnectWiFi(true);
}

bool TDeviceSession::OpenUsbPort()
{
    return FUsb->Open();
}

void TDeviceSession::CloseUsbPort()
{
    FUsb->Close();
}

void TDeviceSession::ShowDisconnected()
{
    SetConnectionState(TConnectionState::csDisconnected);
}
