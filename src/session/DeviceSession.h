#pragma once
// TDeviceSession: one device session, with no widget. It owns the USB and TCP links and the
// selected link, the exchange's report object, the request sequencer, the line dispatcher, the
// WiFi module search and the factory reset's timed steps, and keeps the session's flags. Its
// callers (the main window, the command-line tool, tests) speak to it in requests and listen to
// its signals, which are the exchange's reports plus the decoded replies.
//
// Everything runs on the thread that created the session (the user-interface thread in the
// window). Reports are direct signals: a report has been carried out when its signal returns,
// which the sequencer's steps rely on. The dispatcher's line tasks run on the thread pool and
// hand their results back with queued calls.
#include "FactoryResetFlow.h"
#include "NetworkDefaults.h"
#include "SentenceLink.h"
#include "Timing.h"
#include "uMR_ExchangeIntf.h"
#include "uMR_ScanSequencer.h"

#include <QObject>
#include <QString>
#include <memory>

class TExchangeWindow;
class TLineDispatcher;
class TModuleDiscovery;
class QThreadPool;
class TRxLists;
class TSVOX_Setting;
class TTcpLink;
class TUsbLink;
struct TReplyValue;

struct TDeviceSessionOptions {
    // Every interval of the dialogue; tests run time faster.
    TTiming Timing;
    // The WiFi module's defaults and the search's reach (loopback in loopback mode).
    NetworkDefaults Net = NetworkDefaults::FromEnvironment();
    // No window shows the pages (a command-line tool, a test): the replies of every item are
    // taken whatever page, and the session itself keeps the settings model at the device's
    // values (each reply of a read-out or a re-read is taken into it). In the window the pages
    // do that as they show the replies.
    bool Windowless = false;
    // The pool the received lines' tasks run on; null: the shared pool. A test holds a pool of
    // its own to play a machine that cannot keep up with the device.
    QThreadPool *LinePool = nullptr;
};

class TDeviceSession : public QObject, public IFactoryResetHost {
    Q_OBJECT
public:
    // `settings` is the device's settings model the replies fill and the saves send; it must
    // outlive the session.
    explicit TDeviceSession(TSVOX_Setting &settings, TDeviceSessionOptions options = {},
                            QObject *parent = nullptr);
    ~TDeviceSession() override;

    // -- Where received lines go. Set before the first link opens; a task left empty drops its
    // lines. The bodies run on the thread pool.
    // AIS lines go into the target store (which must outlive the session).
    void AttachTargets(TRxLists &store);
    // Lamps, readings, alarms and the receiver's status; RMC and the GNSS status sentences;
    // the device's own transmissions.
    void SetStatusTasks(TLineTasks::TBody diag, TLineTasks::TBody gnss, TLineTasks::TBody sent);
    // Before what the status tasks feed goes: waits for the running tasks, then drops the bodies.
    void DetachStatusTasks();

    // -- The links.
    void SelectLink(TLinkChoice choice);
    bool UsbSelected() const;
    // The serial device the USB link opens: a device path such as /dev/ttyUSB0, or a port's
    // name as the system lists it (ttyUSB0), taken to its path.
    void SetUsbPort(const QString &port);
    // Opens the serial port and starts the read-out. False when the port cannot be opened;
    // OpenFailure() then says why (the system's reason).
    bool ConnectUsb();
    QString OpenFailure() const;
    // Connects to the WiFi module; the read-out starts once connected, a failure is reported
    // through LinkLog and the disconnected state.
    void ConnectWiFi(const QString &host, quint16 port);
    // Closes the selected link; `sendClosing` writes the closing sentences first (GNSS routing
    // restored, settings stored, reports off).
    void Disconnect(bool sendClosing = true);
    // The program ends: the closing sentences on each open link, every link closed.
    void Close();
    bool SelectedLinkOpen() const;
    bool AnyLinkOpen() const;

    // -- Requests.
    // A saving job on `job` (each item's set sentence, then its read-back), or a plain read.
    void StartSave(TReqSet job, int32_t firstInterval);
    void StartRead(TReqSet job, int32_t firstInterval);
    // Re-reads the items of `page` (after the first read-out).
    void RequestPageData(TPagePos page);
    // The page shown: the read-out's replies are taken only on the connection page, and after
    // it the replies of items of other pages are dropped, except while a restore is active
    // (the exchange's restore flag, which the backup flow sets) or the session is windowless.
    void SetCurrentPage(TPagePos page);
    // A sentence body on the selected link, framed and checksummed.
    void SendSentence(const QString &body);
    // The device's key for the factory reset.
    void RequestKey();
    // "$PMRV,SET,FACTORY,<pin>": closes the link, sends the command, lets the device reboot.
    void StartFactoryReset(const QString &pin);
    // Searches for WiFi modules; each answer is reported by ModuleFound.
    void FindModules();

    // -- The session's flags.
    // The initial read-out has completed (the connected state was entered).
    bool PRVX_Connected() const;
    // True until the first complete read-out; also while a save or a restore runs, whose
    // replies are read-backs as those of the read-out.
    bool InitialScan() const;
    bool FactoryResetActive() const { return FFactoryResetActive; }
    bool WIFI_ResetActive() const { return FWIFI_ResetActive; }
    void SetWIFI_ResetActive(bool value);
    // The device reports power from USB alone (no transmitting, no WiFi module setup).
    bool USB_PowerOnly() const { return FUSB_PowerOnly; }
    void SetUSB_PowerOnly(bool value);
    TConnectionState State() const { return FState; }
    // The connection state as the exchange reports it; a flow that takes the device away
    // reports csDisconnected here. "Connected" is taken only while the selected link is open.
    void SetConnectionState(TConnectionState state);
    // While set, opening the USB port starts no reader and no read-out, and nothing of the
    // session writes on it: the factory reset drives the port itself.
    void SetFactoryResetActive(bool value) override;
    // The sequencer's state of the running job (saving, success, finished).
    const TScanProc &ScanProc() const;

    // -- The parts, for flows that drive a port themselves (the WiFi module's setup and reset),
    // the clock and tests.
    TUsbLink &Usb() { return *FUsb; }
    TTcpLink &Wifi() { return *FWifi; }
    TScanSequencer &Sequencer() { return *FSequencer; }
    TLineDispatcher &Dispatcher() { return *FDispatcher; }
    TModuleDiscovery &Discovery() { return *FDiscovery; }
    // The flags the sequencer and the dispatcher read (read-out done, page shown, restore).
    TExchangeWindow &Exchange() { return *FExchange; }

signals:
    // The connection state changed (after the session's own bookkeeping: PRVX_Connected set,
    // connected state entered). "Connected" only while the selected link is open.
    void ConnectionStateChanged(TConnectionState state);
    // Navigation locked (a job runs) or free again.
    void BusyChanged(bool busy);
    // A message for the operator; "\r\n" breaks the line.
    void InformationRequested(const QString &text);
    // The connection log: a line, text for the end of its last line, scrolling it to its end.
    void StatusLine(const QString &line);
    void StatusText(const QString &text);
    void ScrollStatusToEnd();
    // A line of the dialogue for the terminal log.
    void TerminalLine(const QString &line);
    // A save did not reach the device: show the device's own values again.
    void DeviceValuesChanged();
    // One decoded configuration reply, after it was stored in the settings model.
    void ReplyDecoded(const TReplyValue &reply);
    // Every line received and every sentence sent on either link, without line ends.
    void LineReceived(const QString &line);
    void LineSent(const QString &line);
    // The session ended without being asked (link lost, device outrunning the tool): the job
    // has ended and the link is closed. `message` is for the operator; `reported` is true when
    // a save under way has already reported its failure with the cause, or a reset flow takes
    // the device away on purpose.
    void SessionLost(const QString &message, bool reported);
    // A WiFi module answered the search.
    void ModuleFound(const QString &ip);
    // The factory reset has ended (the device reboots).
    void FactoryResetFinished();

private:
    // IFactoryResetHost
    void SetBusy(bool busy) override;
    void SwitchSelectedLinkOff() override;
    bool OpenUsbPort() override;
    void CloseUsbPort() override;
    void ShowDisconnected() override;

    static void Run(const TLineTasks::TBody &body, const QString &line);
    void WireExchange();
    void KeepInModel(const TReplyValue &reply);
    void WireLink(TDeviceLink &link, TClosingSequence closing);
    void EndUnaskedSession(const QString &cause, const QString &message);
    void PushResetFlags();

    TSVOX_Setting &FSettings;
    TDeviceSessionOptions FOptions;
    TLineTasks FTasks;
    std::unique_ptr<TExchangeWindow> FExchange;
    std::unique_ptr<TUsbLink> FUsb;
    std::unique_ptr<TTcpLink> FWifi;
    std::unique_ptr<TSelectedLink> FLink;
    std::unique_ptr<TScanSequencer> FSequencer;
    std::unique_ptr<TLineDispatcher> FDispatcher;
    std::unique_ptr<TModuleDiscovery> FDiscovery;
    std::unique_ptr<TFactoryResetFlow> FFactoryReset;
    TConnectionState FState = TConnectionState::csDisconnected;
    bool FFactoryResetActive = false;
    bool FWIFI_ResetActive = false;
    bool FUSB_PowerOnly = false;
};
