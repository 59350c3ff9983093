#pragma once
// TMainForm, the tool's main window: navigation between the pages, the connection display,
// the busy lock, the state file and the orderly shutdown. The sequencer, the dispatcher, the
// USB link, the clock, the popup and each page are objects of their own that the window owns
// and wires; the window implements the small interfaces they need from it.
#include "ClockTick.h"
#include "InfoPopup.h"
#include "NetworkDefaults.h"
#include "PageBaseInput.h"
#include "StateFile.h"
#include "Timing.h"
#include "UsbLink.h"
#include "uMR_ExchangeIntf.h"

#include <QFuture>
#include <QMainWindow>
#include <QRecursiveMutex>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TDetachedTargetDisplay;
class TDeviceStatusBar;
class TLedRow;
class TLineDispatcher;
class TMapLink;
class TNMEA2_QuickEval;
class TNMEA2_InfoBox;
class TPageConnection;
class TPageDiagnostics;
class TPageDisplay;
class TPageSetup;
class TRxLists;
class TSVOX_Setting;
class TScanSequencer;
class TTargetLineTasks;

struct TMainFormOptions {
    // Every interval of the dialogue and the clock; tests run time faster.
    TTiming Timing;
    // Where the state file lives; empty: the per-user default.
    QString StatePath;
};

class TMainForm : public QMainWindow,
                  public IExchangeWindow,
                  public ISentenceLink,
                  public IUsbLinkHost,
                  public IBaseInputHost,
                  public IClockHost {
    Q_OBJECT
public:
    static constexpr int MinClientWidth = 640;
    static constexpr int MinClientHeight = 480;
    static constexpr auto Caption = "Marivo Programming Tool (v1.7)";
    static constexpr auto NoPortText = "Connection not available.\r\rPlease connect to the correct port!";

    explicit TMainForm(TMainFormOptions options = {}, QWidget *parent = nullptr);
    ~TMainForm() override;

    // IExchangeWindow
    void ShowConnectionState(TConnectionState state) override;
    void SetBusy(bool busy) override;
    void ShowInformation(const QString &text) override;
    void AppendConnectionStatus(const QString &line) override;
    void AppendConnectionStatusText(const QString &text) override;
    void AppendConnectionTerminal(const QString &line) override;
    void HandleConnectUSB(bool sendClosing) override;
    TPagePos CurrentPage() const override;
    bool PRVX_Connected() const override { return FPRVX_Connected; }
    void ShowDeviceValues() override;

    // ISentenceLink
    void SendSentence(const QString &body) override;
    bool UsbSelected() const override;
    bool SelectedLinkOpen() const override;

    // Re-reads the settings of the page shown (after the first read-out).
    void RequestPageData();
    // Fills the port box from the system's serial ports.
    void RefreshComPorts();
    // Chooses the port to open: a listed name or a typed device path.
    void SelectComPort(const QString &text);

    TConnectionState ConnectionState() const { return FState; }
    bool Busy() const { return FBusy; }

    // The window's flags that several flows share: the factory reset and the WiFi module reset
    // drive the port themselves while theirs is set (an open then starts no read-out), and the
    // diagnostics status page reports a device on USB power alone, which the WiFi module setup
    // refuses to work with.
    bool FactoryResetActive() const { return FFactoryResetActive; }
    void SetFactoryResetActive(bool value) { FFactoryResetActive = value; }
    bool WIFI_ResetActive() const { return FConfirm.WIFI_ResetActive; }
    void SetWIFI_ResetActive(bool value) { FConfirm.WIFI_ResetActive = value; }
    bool USB_PowerOnly() const { return FUSB_PowerOnly; }
    void SetUSB_PowerOnly(bool value) { FUSB_PowerOnly = value; }

    // The target store, one for the program: the ship list and the map, windows of their own
    // that the program creates after this one, show it.
    TRxLists &Targets() { return *FTargets; }
    // The map window, created after this one: the store's markers go to it, the clock tells it
    // whether the device link is alive and takes its location sensor's position when no RMC
    // sentences arrive. Once, before the window is first shown; the map outlives the window.
    void AttachMap(TMapLink &map);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // IUsbLinkHost
    void UsbLog(const QString &text) override;
    void UsbScrollLog() override;
    bool UsbOpenedByResetFlow() const override;
    bool UsbWifiResetActive() const override;
    void UsbStartReadout() override;
    void UsbLineReceived(const QString &line) override;
    void UsbDisconnected() override;
    void UsbLinkLost(const QString &reason) override;
    void UsbSendClosingSequence() override;
    // IBaseInputHost
    bool InitialScan() const override;
    bool SettingsEditByUser() const override { return FSettingsEditByUser; }
    void SetSettingsEditByUser(bool value) override { FSettingsEditByUser = value; }
    void StartBaseInputSave() override;
    void StartBaseInputRead() override;
    void ShowValidMMSI(const QString &value) override;
    // IClockHost
    void CountDownErrorWarning() override {}
    void ShowSentStopwatches(int32_t, int32_t, int32_t) override {}
    void ShowLocalTime(const QString &) override {}
    void FormatProgressTick() override {}
    void WifiResetProgressTick() override {}
    void StartShipListRebuild() override;
    void SetDataLinkActive(bool active) override;
    void SetRmcArriving(bool arriving) override;
    void ShowThreadUse(const QString &line) override;

    void BuildFrame();
    void WireNavigation();
    void FirstShow();
    void ConnectClick();
    void ShowPage(TMainPage page, int sub = -1);
    void MainPageChanged(int index);
    void SetupPageChanged();

    TMainFormOptions FOptions;
    NetworkDefaults FNet;
    QRecursiveMutex FStatusLock;
    TConfirmFlags FConfirm;
    std::unique_ptr<TSVOX_Setting> FSettings;
    std::unique_ptr<TNMEA2_QuickEval> FQuickEval;
    std::unique_ptr<TNMEA2_InfoBox> FInfoBox;
    std::unique_ptr<TDetachedTargetDisplay> FTargetDisplay;
    TMapLink *FMap = nullptr;
    std::unique_ptr<TRxLists> FTargets;
    std::unique_ptr<TTargetLineTasks> FLineTasks;
    std::unique_ptr<TPageDisplay> FPageDisplay;
    std::unique_ptr<TScanSequencer> FSequencer;
    std::unique_ptr<TLineDispatcher> FDispatcher;
    std::unique_ptr<TUsbLink> FUsb;
    std::unique_ptr<TClockTick> FClock;
    QFuture<void> FShipListRebuild;

    // The frame.
    QTabWidget *FMainTabs = nullptr;
    TPageConnection *FConnection = nullptr;
    TPageBaseInput *FBaseInput = nullptr;
    TPageSetup *FSetup = nullptr;
    TPageDiagnostics *FDiagnostics = nullptr;
    TLedRow *FLeds = nullptr;
    TDeviceStatusBar *FStatusBar = nullptr;
    TInfoPopup *FPopup = nullptr;
    QProgressBar *FSpinner = nullptr;
    QPushButton *FBtnConnection = nullptr;
    QPushButton *FBtnBaseInput = nullptr;
    QPushButton *FBtnSetup = nullptr;
    QPushButton *FBtnDiagnostics = nullptr;
    QPushButton *FBtnMessenger = nullptr;
    QPushButton *FBtnAdmin = nullptr;
    QPushButton *FBtnInfo = nullptr;
    QList<QLabel *> FMarkers; // one corner marker per page button, by page index - 1

    TConnectionState FState = TConnectionState::csDisconnected;
    TToolState FStateAtStart;
    QString FStatePath;
    bool FShown = false;
    bool FFactoryResetActive = false;
    bool FUSB_PowerOnly = false;
    bool FPRVX_Connected = false;
    bool FBusy = false;
    bool FSettingsEditByUser = false;
    bool FInPageChange = false;
};
