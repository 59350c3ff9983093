#pragma once
// TMainForm, the tool's main window: the frame, navigation between the pages, the connection
// display, the busy lock, the leave guard, the state file and the orderly shutdown. The device
// session (links, sequencer, dispatcher) is handed in and driven through its requests; the window
// shows what it reports. The clock, the popup and each page are objects of their own that the
// window owns and wires.
#include "ClockTick.h"
#include "InfoPopup.h"
#include "NetworkDefaults.h"
#include "PageBaseInput.h"
#include "PageContext.h"
#include "PageInterfaces.h"
#include "StateFile.h"
#include "Timing.h"
#include "uMR_ExchangeIntf.h"

#include <QFuture>
#include <QMainWindow>
#include <QRecursiveMutex>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TAdvancedPages;
class TConfigBackupFlow;
class TDetachedTargetDisplay;
class TDeviceSession;
class TDiagLineTask;
class TDiagStatusDisplay;
class TDeviceStatusBar;
class TForm_ShipList;
class TLeaveGuard;
class TLedRow;
class TMapLink;
class TNMEA2_InfoBox;
class TPageConnection;
class TPageDiagnostics;
class TPageDisplay;
class TPageSetup;
class TPageWiFi;
class TForm_WiFi_Help;
class TRouterSetup;
class TWifiModuleReset;
class TPopupVerInfo;
class TRxLists;
class TSVOX_Setting;

// What the program builds before the window and hands it: they outlive the window.
struct TMainFormParts {
    TDeviceSession &Session;
    TSVOX_Setting &Settings;
    TRxLists &Targets;
    TDetachedTargetDisplay &TargetDisplay;
};

struct TMainFormOptions {
    // Every interval of the dialogue and the clock; tests run time faster.
    TTiming Timing;
    // Where the state file lives; empty: the per-user default.
    QString StatePath;
};

class TMainForm : public QMainWindow, public IPageContext, public IClockHost {
    Q_OBJECT
public:
    static constexpr int MinClientWidth = 640;
    static constexpr int MinClientHeight = 480;
    static constexpr auto Caption = "Marivo Programming Tool (v1.7)";
    static constexpr auto NoPortText = "Connection not available.\r\rPlease connect to the correct port!";
    static constexpr auto NoHostText = "Please enter host and port!";
    static constexpr auto PortNotNumberText = "The port must be a number from 0 to 65535.";

    explicit TMainForm(TMainFormParts parts, TMainFormOptions options = {}, QWidget *parent = nullptr);
    ~TMainForm() override;

    TPagePos CurrentPage() const;
    // The initial read-out has completed (set by ShowConnectionState(csConnected)).
    bool PRVX_Connected() const;

    // Re-reads the settings of the page shown (after the first read-out).
    void RequestPageData();
    // Fills the port box from the system's serial ports.
    void RefreshComPorts();
    // Chooses the port to open: a listed name or a typed device path.
    void SelectComPort(const QString &text);

    TConnectionState ConnectionState() const;
    bool Busy() const { return FBusy; }

    // The WiFi module reset drives the port itself while its flag is set (an open then starts
    // no read-out); the popup's "Cancel" may clear it. The diagnostics status page reports a
    // device on USB power alone, which the WiFi module setup refuses to work with.
    void SetWIFI_ResetActive(bool value);
    void SetUSB_PowerOnly(bool value);

    // The information popup, which tests answer.
    TInfoPopup &Popup() const { return *FPopup; }
    // The ship list window over Targets(): this window takes it as a child, so it goes only
    // after the clock's last merge; the clock runs its update and "Open Shiplist" shows it.
    void AttachShipList(TForm_ShipList *list);

public slots:
    // The session's state as the window reports it (the session then shows it here).
    void ShowConnectionState(TConnectionState state);
    void SetBusy(bool busy) override;
    void ShowInformation(const QString &text) override;
    void AppendConnectionStatus(const QString &line) override;
    void HandleConnectUSB(bool sendClosing);
    void HandleConnectWiFi();
    void ShowDeviceValues();
    // The map window, created after this one: the store's markers go to it, the clock tells it
    // whether the device link is alive and takes its location sensor's position when no RMC
    // sentences arrive. Once, before the window is first shown; the map outlives the window.
    void AttachMap(TMapLink &map);
    // Starts the WiFi module search; each answer fills the WiFi host field.
    void FindIPwithUDP();

signals:
    // The address of a WiFi module that answered the search.
    void ModuleIpFound(const QString &ip);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // IPageContext (with SetBusy, ShowInformation and AppendConnectionStatus above)
    bool InitialScan() const override;
    bool SettingsEditByUser() const override { return FSettingsEditByUser; }
    void SetSettingsEditByUser(bool value) override { FSettingsEditByUser = value; }
    void ShowInformationTitled(const QString &text, const QString &title) override;
    void Ask(TPageQuestion which, const QString &question) override;
    void StartSave(TReqSet job, int32_t firstInterval) override;
    void StartRead(TReqSet job, int32_t firstInterval) override;
    bool SelectedLinkOpen() const override;
    void SendSentence(const QString &body) override;
    // IClockHost
    void CountDownErrorWarning() override;
    void ShowSentStopwatches(int32_t m18, int32_t m24, int32_t m27) override;
    void ShowLocalTime(const QString &time) override;
    void FormatProgressTick() override;
    void WifiResetProgressTick() override;
    void StartShipListRebuild() override;
    void SetDataLinkActive(bool active) override;
    void SetRmcArriving(bool arriving) override;
    void ShowThreadUse(const QString &line) override;
    // The version popup's requests.
    void SendFactoryReset();
    void ReleaseUsbPort();
    void BuildFrame();
    void WireSession();
    void WireStatusTasks();
    void WireNavigation();
    void WireDiagnostics();
    void WireWiFiPage();
    // The page shown, told the session anew.
    void PushCurrentPage();
    void FirstShow();
    void ConnectClick();
    // The session ended without the operator asking: the log in view and, unless already
    // reported, a popup saying why.
    void ShowSessionLost(const QString &message, bool reported);
    // What the window shows for the session's connection state.
    void DisplayConnectionState(TConnectionState state);
    void ShowPage(TMainPage page, int sub = -1);
    // The operator's move to a page: the page left keeps no unsaved edits unasked.
    void NavigateTo(TMainPage page, int sub = -1);
    void MainPageChanged(int index);
    void SetupPageChanged();

    TMainFormOptions FOptions;
    NetworkDefaults FNet;
    QRecursiveMutex FStatusLock;
    TConfirmFlags FConfirm;
    TDeviceSession &FSession;
    TSVOX_Setting &FSettings;
    // The device's last reported routing, transmitter and storage state.
    TNMEA_SVOX_Interface FsyInterf_SVOX;
    TRxLists &FTargets;
    TDetachedTargetDisplay &FTargetDisplay;
    std::unique_ptr<TNMEA2_InfoBox> FInfoBox;
    TMapLink *FMap = nullptr;
    std::unique_ptr<TDiagStatusDisplay> FDiagStatus;
    std::unique_ptr<TDiagLineTask> FDiagTask;
    std::unique_ptr<TAdvancedPages> FAdvanced;
    std::unique_ptr<TLeaveGuard> FLeaveGuard;
    std::unique_ptr<TPageDisplay> FPageDisplay;
    std::unique_ptr<TClockTick> FClock;
    std::unique_ptr<TRouterSetup> FRouterSetup;
    std::unique_ptr<TWifiModuleReset> FWifiReset;
    QFuture<void> FShipListRebuild;
    TForm_ShipList *FShipList = nullptr;

    // The frame.
    QTabWidget *FMainTabs = nullptr;
    TPageConnection *FConnection = nullptr;
    TPageBaseInput *FBaseInput = nullptr;
    TPageInterfaces *FInterfaces = nullptr;
    TPageSetup *FSetup = nullptr;
    TPageWiFi *FWiFiPage = nullptr;
    TForm_WiFi_Help *FWiFiHelp = nullptr;
    TPageDiagnostics *FDiagnostics = nullptr;
    TLedRow *FLeds = nullptr;
    TDeviceStatusBar *FStatusBar = nullptr;
    TInfoPopup *FPopup = nullptr;
    TPopupVerInfo *FVerInfo = nullptr;
    TConfigBackupFlow *FBackup = nullptr;
    QProgressBar *FSpinner = nullptr;
    QPushButton *FBtnConnection = nullptr;
    QPushButton *FBtnBaseInput = nullptr;
    QPushButton *FBtnSetup = nullptr;
    QPushButton *FBtnDiagnostics = nullptr;
    QPushButton *FBtnMessenger = nullptr;
    QPushButton *FBtnAdmin = nullptr;
    QPushButton *FBtnInfo = nullptr;
    QList<QLabel *> FMarkers; // one corner marker per page button, by page index - 1

    TToolState FStateAtStart;
    // The serial port the operator used last (PortMemory).
    QString FLastPort;
    QString FStatePath;
    bool FShown = false;
    bool FBusy = false;
    bool FSettingsEditByUser = false;
    bool FInPageChange = false;
};
