/*
 * Assembles the main window: a navigation column of buttons with corner markers, a page area with
 * a hidden tab bar whose index order the session relies on, and the device status bar. The
 * constructor builds the frame first, then the helpers that need its pages (advanced pages, leave
 * guard, diagnostics display, page display, clock), then wires status tasks, session signals,
 * navigation, diagnostics and the WiFi page. Page moves go through NavigateTo and the leave guard
 * to ShowPage, which uses FInPageChange to suppress the per-step re-reads and asks for one re-read
 * at the end. The session's busy lock disables navigation and page contents, and the lock's end
 * releases a move held back for a save. The first show reads the saved state, and the destructor
 * writes it back only if the window was shown.
 */
#include "Unit_Main.h"

#include "AboutBox.h"
#include "AdvancedPages.h"
#include "ConfigBackupFlow.h"
#include "DetachedTargetDisplay.h"
#include "DeviceSession.h"
#include "DeviceStatusBar.h"
#include "DiagLineTask.h"
#include "DiagStatusDisplay.h"
#include "EventWait.h"
#include "FieldWidths.h"
#include "FormRxData.h"
#include "FormWiFiHelp.h"
#include "GnssLineTask.h"
#include "KeyboardAccess.h"
#include "LeaveGuard.h"
#include "LedRow.h"
#include "LineTap.h"
#include "PageAdmin.h"
#include "PageConnection.h"
#include "PageDiagnostics.h"
#include "PageDisplay.h"
#include "PageFlash.h"
#include "PageMessenger.h"
#include "PageSetup.h"
#include "PageStart.h"
#include "PageVersion.h"
#include "PageWiFi.h"
#include "PortMemory.h"
#include "RouterSetup.h"
#include "SentLineTask.h"
#include "SessionRecordSwitch.h"
#include "SessionState.h"
#include "TcpLink.h"
#include "UiPictures.h"
#include "Unit_SVOX.h"
#include "UsbLink.h"
#include "WifiModuleReset.h"
#include "uMR_NMEA_InfoBox.h"
#include "uMR_Receive.h"
#include "uMR_ScanSequencer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QThreadPool>
#include <QToolButton>
#include <QtConcurrent>

namespace {
// Connection-text colours: grey for disconnected, yellow for connecting and resetting, and
// ColorGood for connected.
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kYellow(0xE0, 0xC0, 0x00);
const QColor kGreen = QColor::fromRgba(ColorGood);

// Hidden or shown, the widget keeps its room: the navigation column keeps its width and the
// window its size when a marker, the lamps or the busy bar come and go.
void KeepRoomWhenHidden(QWidget *w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}
} // namespace

TMainForm::TMainForm(TMainFormParts parts, TMainFormOptions options, QWidget *parent)
    : QMainWindow(parent), FOptions(std::move(options)), FNet(NetworkDefaults::FromEnvironment()),
      FSession(parts.Session), FSettings(parts.Settings), FTargets(parts.Targets),
      FTargetDisplay(parts.TargetDisplay)
{
    // An empty StatePath in the options falls back to the default state file, and the port memory
    // file sits beside whichever path is chosen.
    FStatePath = FOptions.StatePath.isEmpty() ? TStateFile::DefaultPath() : FOptions.StatePath;
    // System menu and minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("MainForm"));
    setWindowIcon(UiPictures::WindowIcon());

    // Must exist before WireStatusTasks, which builds the GNSS task from it.
    FInfoBox = std::make_unique<TNMEA2_InfoBox>();
    // Creates the pages, buttons and status bar that every helper below is handed, so it must come
    // first.
    BuildFrame();

    // Needs FSetup and FStatusBar, both made by BuildFrame.
    FAdvanced =
        std::make_unique<TAdvancedPages>(*this, FSettings, FStatusLock, *FStatusBar, FConfirm, *FSetup);
    // The guard reads FBusy through this lambda when an answer arrives, so it sees the lock as it
    // is at that moment.
    FLeaveGuard = std::make_unique<TLeaveGuard>(*this, [this] { return FBusy; });
    FLeaveGuard->Register({TMainPage::BaseInput, 0}, *FBaseInput);
    FLeaveGuard->Register({TMainPage::Setup, int32_t(TSetupPage::Interfaces)}, *FInterfaces);
    FAdvanced->RegisterEditedPages(*FLeaveGuard);
    // The callbacks route diagnostics back into the window: log lines go to the connection page,
    // the USB power-only flag goes to the session and the WiFi page, and the LED item of the scan
    // sequencer is completed.
    FDiagStatus = std::make_unique<TDiagStatusDisplay>(
        TDiagStatusDisplay::TWiring{*FLeds, *FStatusBar, FDiagnostics->Status(), FSettings,
                                    [this](const QString &line) { AppendConnectionStatus(line); },
                                    [this](bool usbPowerOnly) { SetUSB_PowerOnly(usbPowerOnly); },
                                    [this] { FSession.Sequencer().CompleteItem(TScanReq::REQ_LED); }});
    // Given a reference to FDiagStatus, so that must be built first.
    FDiagTask = std::make_unique<TDiagLineTask>(*this, *FDiagStatus, &FDiagnostics->Gnss());
    FPageDisplay = std::make_unique<TPageDisplay>(*FBaseInput, *FInterfaces, FSettings, FStatusLock,
                                                  *FAdvanced, *FDiagStatus, *FVerInfo);
    FClock = std::make_unique<TClockTick>(*this, FSession.Dispatcher(), FOptions.Timing);

    // The order matters: WireNavigation connects PushCurrentPage ahead of the page-change
    // handlers, and the later steps use pages and popups made in BuildFrame.
    WireStatusTasks();
    WireSession();
    WireNavigation();
    WireDiagnostics();
    WireWiFiPage();
    // Starts at the minimum size, centred on the primary screen when there is one.
    resize(MinClientWidth, MinClientHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm()
{
    // The state of this session for the next start, replacing the file. A window that was never
    // shown never read the file and must not replace it with empty fields.
    if (FShown) {
        // The closing values are the key text and the host and port shown on the Connection page;
        // ToRemember combines them with the state read at start.
        const TToolState ended{FVerInfo->KeyText(), FConnection->Host(), FConnection->Port()};
        TStateFile::Write(FStatePath, TSessionState::ToRemember(FStateAtStart, ended, FNet));
        // A demo or test port in loopback mode must not cost the user the device's port.
        const QString port = FNet.Loopback() ? FLastPort : FConnection->ComPort();
        // The port memory is written only on a change, e.g. if the last port read was also the one
        // chosen at closing, the file is left alone.
        if (port != FLastPort)
            PortMemory::Write(PortMemory::PathBeside(FStatePath), port);
    }
    // The clock stops first, then a ship list merge still running on the pool is waited for, since
    // it uses FTargets and the ship list window.
    FClock->Stop();
    FShipListRebuild.waitForFinished();
    // The status tasks end before the pages they feed go.
    FSession.DetachStatusTasks();
}

void TMainForm::BuildFrame()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);

    // Every navigation button is a child of the central widget and carries its object name.
    auto makeButton = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), central);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    FBtnConnection = makeButton("Button_Connection", "Connection");
    FBtnBaseInput = makeButton("Button_BaseInput", "Basic Setup");
    FBtnSetup = makeButton("Button_Setup", "Advanced");
    FBtnDiagnostics = makeButton("Button_Diagnostics", "Diagnostics");
    FBtnMessenger = makeButton("Button_Messenger", "Messenger");
    FBtnAdmin = makeButton("Button_Admin", "Admin");
    FBtnInfo = makeButton("Button_Info", "Info/Update");
    // These start disabled. SetBusy(false) enables every navigation button, and the disconnected
    // state disables the device pages again right after.
    FBtnBaseInput->setEnabled(false);
    FBtnSetup->setEnabled(false);
    FBtnDiagnostics->setEnabled(false);
    // Messenger and Admin start hidden, and nothing in this file shows them.
    FBtnMessenger->hide();
    FBtnAdmin->hide();
    // The backup flow reaches the window only through these callbacks: starting a save, reading
    // the busy flag and showing a message.
    FBackup = new TConfigBackupFlow(
        {*this, FSettings, FStatusLock, FSession.Exchange(),
         [this](TReqSet job, int32_t firstInterval) { StartSave(job, firstInterval); },
         [this] { return FBusy; }, [this](const QString &text) { ShowInformation(text); }},
        central);
    FLeds = new TLedRow(central);
    FLeds->hide();
    FSpinner = new QProgressBar(central);
    FSpinner->setObjectName(QStringLiteral("AniIndicator_Busy"));
    // A range of 0..0 makes the bar show an endless busy animation instead of a value.
    FSpinner->setRange(0, 0);
    FSpinner->setMaximumHeight(8);
    FSpinner->hide();
    KeepRoomWhenHidden(FLeds);
    KeepRoomWhenHidden(FSpinner);

    // One column: every button takes the width of the widest caption in the font and scale the
    // window is shown with, and the corner markers have a column of their own beside it.
    auto *nav = new QGridLayout;
    const QList<QPushButton *> pageButtons = {FBtnConnection, FBtnBaseInput, FBtnSetup, FBtnDiagnostics,
                                              FBtnMessenger};
    static const char *const markerNames[] = {"Marker_Connection", "Marker_BaseInput", "Marker_Setup",
                                              "Marker_Diagnostics", "Marker_Messenger"};
    int row = 0;
    // The marker for button i sits beside it in column 1. FMarkers[i] belongs to main page i+1,
    // because the Start page (index 0) has no button, and MainPageChanged relies on this.
    for (int i = 0; i < pageButtons.size(); ++i, ++row) {
        auto *marker = new QLabel(QStringLiteral("◢"), central);
        marker->setObjectName(QString::fromLatin1(markerNames[i]));
        marker->hide();
        KeepRoomWhenHidden(marker);
        FMarkers.append(marker);
        nav->addWidget(pageButtons[i], row, 0);
        nav->addWidget(marker, row, 1, Qt::AlignBottom | Qt::AlignRight);
    }
    // After the five page rows come the Admin row, the lamps across both columns, a stretch row
    // that pushes the rest to the bottom, and then the busy bar, the backup button and the info
    // button.
    nav->addWidget(FBtnAdmin, row++, 0);
    nav->addWidget(FLeds, row++, 0, 1, 2);
    nav->setRowStretch(row++, 1);
    nav->addWidget(FSpinner, row++, 0, 1, 2);
    nav->addWidget(FBackup->Button(), row++, 0);
    nav->addWidget(FBtnInfo, row, 0);

    FMainTabs = new QTabWidget(central);
    FMainTabs->setObjectName(QStringLiteral("TabControl_Main"));
    // Pages are switched only by code, so the tab bar is never shown and the tab captions stay
    // empty.
    FMainTabs->tabBar()->hide();
    FConnection = new TPageConnection(FMainTabs);
    FBaseInput = new TPageBaseInput(*this, FSettings, FStatusLock, FMainTabs);
    FSetup = new TPageSetup(FMainTabs);
    // The Interfaces page lives inside the Setup page and is not a main tab of its own.
    FInterfaces = new TPageInterfaces(*this, FSettings, FsyInterf_SVOX, FStatusLock, FSetup);
    FSetup->Place(TSetupPage::Interfaces, FInterfaces);
    FDiagnostics = new TPageDiagnostics(FMainTabs);
    connect(FBaseInput, &TPageBaseInput::ValidMMSIChanged, FDiagnostics, &TPageDiagnostics::SetValidMMSI);
    connect(FInterfaces, &TPageInterfaces::Msg5BeforeMsg1Changed, this,
            [this](bool allow) { FTargets.SetAllow_Msg5_before_Msg1(allow); });
    // Index order is fixed: the dispatcher picks handlers by it.
    FMainTabs->addTab(new TPageStart(FMainTabs), QString());
    // Index 0 is Start, followed by Connection, BaseInput, Setup, Diagnostics, Messenger and
    // Admin. Code converts between TMainPage and these indices with plain casts, as in ShowPage
    // and CurrentPage.
    FMainTabs->addTab(FConnection, QString());
    FMainTabs->addTab(FBaseInput, QString());
    FMainTabs->addTab(FSetup, QString());
    FMainTabs->addTab(FDiagnostics, QString());
    FMainTabs->addTab(new TPageMessenger(FMainTabs), QString());
    FMainTabs->addTab(new TPageAdmin(FMainTabs), QString());

    FStatusBar = new TDeviceStatusBar(central);
    // Disabled until a connection enables it.
    FStatusBar->setEnabled(false);

    auto *grid = new QGridLayout(central);
    grid->addLayout(nav, 0, 0);
    grid->addWidget(FMainTabs, 0, 1);
    grid->addWidget(FStatusBar, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // The info popup reaches the window and its pages only through these actions.
    TConfirmActions actions;
    actions.CurrentPage = [this] { return CurrentPage(); };
    actions.RequestKey = [this] { FSession.RequestKey(); };
    actions.RestoreDefaults = [this] { FInterfaces->RestoreDefaults(); };
    actions.SendFormat = [this] { FAdvanced->Flash().SendFormat(); };
    actions.RunWifiReset = [this] { FWifiReset->Run(); };
    FPopup = new TInfoPopup(FConfirm, std::move(actions), this);
    FVerInfo = new TPopupVerInfo(*this, FSettings, FStatusLock, QCoreApplication::applicationDirPath(), this);
    // The info popup is told whether a device is connected each time it opens.
    connect(FBtnInfo, &QPushButton::clicked, this, [this] { FVerInfo->OpenInfo(PRVX_Connected()); });
    connect(FVerInfo, &TPopupVerInfo::FactoryResetRequested, this, &TMainForm::SendFactoryReset);
    connect(FVerInfo, &TPopupVerInfo::UsbPortReleaseRequested, this, &TMainForm::ReleaseUsbPort);
    connect(FVerInfo, &TPopupVerInfo::AboutClicked, this, [this] {
        auto *about = new TAboutBox(QString::fromLatin1(Caption), FVerInfo);
        // Deleted when closed, so each About click makes a fresh box.
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->open();
    });
    // Owned by the window through its QObject parent, so the pointer is not kept.
    new TKeyboardAccess(*this, *FMainTabs,
                        {{FBtnConnection, QKeySequence(Qt::CTRL | Qt::Key_1)},
                         {FBtnBaseInput, QKeySequence(Qt::CTRL | Qt::Key_2)},
                         {FBtnSetup, QKeySequence(Qt::CTRL | Qt::Key_3)},
                         {FBtnDiagnostics, QKeySequence(Qt::CTRL | Qt::Key_4)},
                         {FBtnInfo, QKeySequence(Qt::CTRL | Qt::Key_I)}});
}

void TMainForm::WireStatusTasks()
{
    // The bodies run on the thread pool; each hands its results to the page with queued calls.
    const TDiagLineTask *diag = FDiagTask.get();
    TPageSentData *sent = &FDiagnostics->SentData();
    // Each callback takes one line. The GNSS task is moved into its callback and keeps its state
    // there from line to line, while diag and sent are raw pointers into objects the window owns,
    // which is why the destructor detaches these tasks.
    FSession.SetStatusTasks([diag](const QString &line) { diag->Run(line); },
                            [gnss = TGnssLineTask{FTargets, *FInfoBox, FDiagnostics->Gnss()}](
                                const QString &line) mutable { gnss.RunGPSTask(line); },
                            [sent](const QString &line) { RunSentLine(*sent, line); });
}

void TMainForm::WireSession()
{
    // The session's reports run on this thread: each is carried out before its signal returns,
    // as the sequencer's steps and the link's line order need.
    TDeviceSession *s = &FSession;
    connect(s, &TDeviceSession::ConnectionStateChanged, this, &TMainForm::DisplayConnectionState);
    connect(s, &TDeviceSession::BusyChanged, this, &TMainForm::SetBusy);
    connect(s, &TDeviceSession::InformationRequested, this, &TMainForm::ShowInformation);
    connect(s, &TDeviceSession::StatusLine, FConnection, &TPageConnection::Log);
    connect(s, &TDeviceSession::StatusText, FConnection, &TPageConnection::AppendToLastLine);
    connect(s, &TDeviceSession::ScrollStatusToEnd, FConnection, &TPageConnection::ScrollLogToEnd);
    connect(s, &TDeviceSession::TerminalLine, FConnection, &TPageConnection::AppendTerminal);
    connect(s, &TDeviceSession::DeviceValuesChanged, this, &TMainForm::ShowDeviceValues);
    connect(s, &TDeviceSession::SessionLost, this, &TMainForm::ShowSessionLost);
    // Each decoded reply reaches both the backup flow and the page display.
    connect(s, &TDeviceSession::ReplyDecoded, FBackup, &TConfigBackupFlow::TakeReply);
    TPageDisplay *display = FPageDisplay.get();
    connect(s, &TDeviceSession::ReplyDecoded, this,
            [display](const TReplyValue &reply) { display->ShowReply(reply); });

    // Session recording, the NMEA monitor and the installation check see the lines of both
    // links, both ways, through one tap.
    auto *tap = new TLineTap(this);
    tap->Watch(FSession.Usb());
    tap->Watch(FSession.Wifi());
    connect(tap, &TLineTap::Tapped, &FDiagnostics->NmeaMonitor(), &TPageNmeaMonitor::Add);
    FDiagnostics->Check().Watch(*tap, FSettings, FOptions.Timing);
    const QString sessions =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/sessions");
    FConnection->AddToConnectRow(new TSessionRecordSwitch(*tap, sessions, FConnection));

    connect(FConnection, &TPageConnection::UsbChosen, this,
            [this](bool usb) { FSession.SelectLink(usb ? TLinkChoice::Usb : TLinkChoice::WiFi); });
    // The choice is pushed once now, so the session matches the Connection page before any
    // UsbChosen signal.
    FSession.SelectLink(FConnection->UsbSelected() ? TLinkChoice::Usb : TLinkChoice::WiFi);
    // A confirmation the operator answered may have ended the WiFi module reset.
    connect(FPopup, &QDialog::finished, this,
            [this] { FSession.SetWIFI_ResetActive(FConfirm.WIFI_ResetActive); });
}

void TMainForm::WireNavigation()
{
    // Before the handlers below: a re-read they start reads the new page.
    connect(FMainTabs, &QTabWidget::currentChanged, this, &TMainForm::PushCurrentPage);
    // Sub-page changes also push the position, so the session knows, for example, Diagnostics with
    // its GNSS tab and not only Diagnostics.
    connect(FSetup, &TPageTabs::SubChanged, this, &TMainForm::PushCurrentPage);
    connect(FDiagnostics, &TPageTabs::SubChanged, this, &TMainForm::PushCurrentPage);
    // Pushes the starting position once, before any change signal has fired.
    PushCurrentPage();
    connect(FBtnConnection, &QPushButton::clicked, this, [this] {
        // Before the first read-out the module's address may still be unknown.
        if (FSession.ScanProc().InitialScan && !FSession.AnyLinkOpen())
            FindIPwithUDP();
        NavigateTo(TMainPage::Connection);
        FConnection->EnableSelectedGroup();
    });
    // A found module's address fills the host field and goes on through ModuleIpFound to the WiFi
    // page.
    connect(&FSession, &TDeviceSession::ModuleFound, this, [this](const QString &ip) {
        FConnection->SetHost(ip);
        emit ModuleIpFound(ip);
    });
    connect(FBtnBaseInput, &QPushButton::clicked, this, [this] { NavigateTo(TMainPage::BaseInput); });
    // Sub 0 asks for the first tab, though MainPageChanged sends Advanced to Interfaces whenever
    // the main page becomes Setup.
    connect(FBtnSetup, &QPushButton::clicked, this, [this] { NavigateTo(TMainPage::Setup, 0); });
    connect(FBtnDiagnostics, &QPushButton::clicked, this, [this] { NavigateTo(TMainPage::Diagnostics, 0); });
    connect(FBtnMessenger, &QPushButton::clicked, this, [this] { NavigateTo(TMainPage::Messenger); });
    connect(FBtnAdmin, &QPushButton::clicked, this, [this] { NavigateTo(TMainPage::Admin); });

    // Panel clicks go through NavigateTo, so the leave guard applies; for example, a CPA panel
    // click opens Advanced at its CPA tab.
    connect(FStatusBar, &TDeviceStatusBar::DevicePanelClicked, this,
            [this] { NavigateTo(TMainPage::Diagnostics, int(TDiagPage::Status)); });
    connect(FStatusBar, &TDeviceStatusBar::GnssPanelClicked, this,
            [this] { NavigateTo(TMainPage::Diagnostics, int(TDiagPage::GNSS)); });
    connect(FStatusBar, &TDeviceStatusBar::CpaPanelClicked, this,
            [this] { NavigateTo(TMainPage::Setup, int(TSetupPage::CPA)); });
    connect(FStatusBar, &TDeviceStatusBar::AnchorPanelClicked, this,
            [this] { NavigateTo(TMainPage::Setup, int(TSetupPage::Anchor)); });
    connect(FStatusBar, &TDeviceStatusBar::MessengerPanelClicked, this,
            [this] { NavigateTo(TMainPage::Messenger); });

    // A click on another Advanced tab is such a move as well; the window's own moves are not.
    FSetup->SetLeaveCheck([this](int from, int to) {
        // While ShowPage or MainPageChanged switches the sub-page, the check passes at once. A
        // held move replays ShowSub(to) after the answer; the page's edits are gone by then, so
        // the second check passes.
        return FInPageChange ||
               FLeaveGuard->LeaveNow({TMainPage::Setup, from}, [this, to] { FSetup->ShowSub(to); });
    });
    // Connected after PushCurrentPage, so the session already has the new position when these
    // handlers ask for a re-read.
    connect(FMainTabs, &QTabWidget::currentChanged, this, &TMainForm::MainPageChanged);
    connect(FSetup, &TPageTabs::SubChanged, this, &TMainForm::SetupPageChanged);

    connect(FConnection, &TPageConnection::ConnectClicked, this, &TMainForm::ConnectClick);
    connect(FConnection, &TPageConnection::RefreshClicked, this, &TMainForm::RefreshComPorts);
    connect(FConnection, &TPageConnection::PortChosen, this, &TMainForm::SelectComPort);
}

void TMainForm::WireDiagnostics()
{
    TPageDiagGnss &gnss = FDiagnostics->Gnss();
    // The GNSS status text and its colour go straight to the status bar.
    connect(&gnss, &TPageDiagGnss::GnssStatusChanged, FStatusBar, &TDeviceStatusBar::SetGnssText);
    connect(&gnss, &TPageDiagGnss::FixModeChanged, &FDiagnostics->Status(), &TPageDiagStatus::SetGnssFix);
    // Each valid RMC sentence renews the clock's RMC timeout.
    connect(&gnss, &TPageDiagGnss::ValidRMC, this, [this] { FClock->SetRMC_TimeOut(TClockTick::RmcFresh); });
    connect(&FDiagnostics->SentData(), &TPageSentData::StopwatchRestarted, this,
            [this](int32_t msg) { FClock->RestartSentStopwatch(msg); });
}

void TMainForm::WireWiFiPage()
{
    // Made without a parent and placed on the Setup page's WiFi tab by Place.
    FWiFiPage = new TPageWiFi;
    FSetup->Place(TSetupPage::WiFi, FWiFiPage);
    FWiFiHelp = new TForm_WiFi_Help(this);
    // The host bundles the window functions that the router setup and the module reset may call,
    // so neither is handed the window itself.
    TWifiSetupHost host;
    host.UsbSelected = [this] { return FSession.UsbSelected(); };
    host.UsbPortOpen = [this] { return FSession.Usb().IsOpen(); };
    host.USB_PowerOnly = [this] { return FSession.USB_PowerOnly(); };
    host.ShowInformation = [this](const QString &text, const QString &title) {
        FPopup->ShowMessage(text, title);
    };
    host.FindIPwithUDP = [this] { FindIPwithUDP(); };
    host.SetWIFI_ResetActive = [this](bool active) { SetWIFI_ResetActive(active); };
    // Reuses the USB connect handler with sendClosing true: while the switch is on, it
    // disconnects.
    host.CloseUsbLink = [this] { HandleConnectUSB(true); };
    host.SetBusy = [this](bool busy) { SetBusy(busy); };
    host.OpenUsbPort = [this] { return FSession.Usb().Open(); };
    host.WriteUsbSentence = [this](const QString &body) { return FSession.Usb().TryWriteSentence(body); };
    host.ShowResetting = [this] { FStatusBar->SetConnectionText(QStringLiteral("Resetting..."), kYellow); };
    host.ShowConnected = [this] { FStatusBar->SetConnectionText(QStringLiteral("Connected"), kGreen); };
    host.ShowDisconnected = [this] { ShowConnectionState(TConnectionState::csDisconnected); };
    host.RunUSBTask = [this] { FSession.Usb().RunUSBTask(); };
    FRouterSetup = std::make_unique<TRouterSetup>(
        host, *FWiFiPage, *FWiFiHelp, QCoreApplication::applicationDirPath(), FNet.Loopback(), this);
    FWifiReset = std::make_unique<TWifiModuleReset>(host, *FWiFiPage, FOptions.Timing, this);
    connect(FWiFiPage, &TPageWiFi::RouterSetupClicked, FRouterSetup.get(), &TRouterSetup::Execute);
    connect(FWiFiPage, &TPageWiFi::ResetClicked, FWifiReset.get(), &TWifiModuleReset::ResetClick);
    connect(FWiFiPage, &TPageWiFi::RescanClicked, this, &TMainForm::FindIPwithUDP);
    connect(this, &TMainForm::ModuleIpFound, FWiFiPage, &TPageWiFi::SetModuleIp);
    connect(FVerInfo, &TPopupVerInfo::WifiDefaultsChanged, FWiFiPage, &TPageWiFi::SetWifiDefaults);
    // The port can change only on the Connection page; the WiFi page shows it when entered.
    connect(FSetup, &TPageTabs::SubChanged, this, [this](int index) {
        // Only entering the WiFi tab refreshes it.
        if (index != int(TSetupPage::WiFi))
            return;
        FWiFiPage->SetPort(FConnection->Port());
        // Entering the WiFi tab also starts a module search; a found address reaches the page
        // through ModuleIpFound.
        FindIPwithUDP();
        FWiFiPage->ShowConnectionType();
    });
}

// The power-only flag is held by both the session and the WiFi page, and the two are set together
// here.
void TMainForm::SetUSB_PowerOnly(bool value)
{
    FSession.SetUSB_PowerOnly(value);
    FWiFiPage->SetUSB_PowerOnly(value);
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show runs FirstShow, and FShown then tells the destructor to write the state
    // file.
    if (!FShown) {
        FShown = true;
        FirstShow();
        // Without a window manager (a bare X server) a window is never activated; the clock
        // must run all the same, so the first show starts it too.
        FClock->Start();
    }
}

bool TMainForm::event(QEvent *event)
{
    // Every activation calls Start, even while the clock is already running.
    if (event->type() == QEvent::WindowActivate)
        FClock->Start();
    return QMainWindow::event(event);
}

void TMainForm::FirstShow()
{
    setWindowTitle(QString::fromLatin1(Caption));
    // Every page exists by now, also those that other parts of the program fill.
    FieldWidths::Cap(*this);
    TKeyboardAccess::ReleaseTabKey(*this);
    // Read with the defaults as fallback and kept in FStateAtStart, which the destructor combines
    // with the closing values.
    FStateAtStart = TStateFile::Read(FStatePath, TSessionState::Defaults());
    FLastPort = PortMemory::Read(PortMemory::PathBeside(FStatePath));
    // This session's host and port come from the stored state together with the network settings,
    // and they feed both the Connection page and the WiFi page.
    const TToolState session = TSessionState::ForSession(FStateAtStart, FNet);
    FConnection->SetHost(session.Host);
    FConnection->SetPort(session.Port);
    FVerInfo->SetKeyText(FStateAtStart.Key);
    FWiFiPage->SetPort(session.Port);

    // Opens on the Start page, where MainPageChanged hides the lamps and shows no marker.
    FMainTabs->setCurrentIndex(int(TMainPage::Start));
    FBaseInput->FillVesselTypes();
    FInterfaces->FillFilterLists();
    // Must follow the read of FLastPort above, since the preferred port is chosen from it.
    RefreshComPorts();
    FLeds->hide();
    FBaseInput->HideSaveButton();
    FInterfaces->HideSaveButton();
    // A ship list attached before the first show is initialised here.
    if (FShipList)
        FShipList->InitForm();
    // Hands the state to the session, which owns it; the display itself happens in
    // DisplayConnectionState.
    ShowConnectionState(TConnectionState::csDisconnected);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A WiFi module reset or a flash format must run to its end.
    if (FConfirm.WIFI_ResetActive || FAdvanced->Flash().IsFormattingSDCard()) {
        event->ignore();
        return;
    }
    // Edits not yet saved to the device are asked about, as when the page is left; the window
    // closes after "Discard", or once "Save" has stored them.
    if (PRVX_Connected() && !FLeaveGuard->LeaveNow(CurrentPage(), [this] { close(); })) {
        // The close is refused for now. The held move calls close() again, and by then the page
        // has no edits, so the close goes through.
        event->ignore();
        return;
    }
    // Ends the session and the clock before the popups close; the state file is written later, in
    // the destructor.
    FSession.Close();
    FClock->Stop();
    FPopup->close();
    FVerInfo->close();
    event->accept();
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Both sides go back to their minimum, even one that was already large enough; e.g. a wide
    // window that is too short also loses its width.
    if (width() < MinClientWidth || height() < MinClientHeight)
        resize(MinClientWidth, MinClientHeight);
}

// ---------------------------------------------------------------------------------------------
// Connection display and busy lock

void TMainForm::ShowConnectionState(TConnectionState state)
{
    // Nothing is drawn here, because the session owns the state.
    FSession.SetConnectionState(state);
}

TConnectionState TMainForm::ConnectionState() const
{
    return FSession.State();
}

// Runs on each ConnectionStateChanged from the session.
void TMainForm::DisplayConnectionState(TConnectionState state)
{
    switch (state) {
    case TConnectionState::csDisconnected:
        // SetBusy(false) comes first because it enables every navigation button and the status
        // bar; the lines after it disable the device pages and the status bar again.
        SetBusy(false);
        FSpinner->hide();
        FStatusBar->SetConnectionText(QStringLiteral("Disconnected"), kGrey);
        FStatusBar->ClearDeviceTexts();
        FStatusBar->setEnabled(false);
        FDiagnostics->SentData().ClearSentData();
        FDiagnostics->Gnss().ClearChart();
        FDiagnostics->Check().LinkEnded();
        FLeds->SetAllOff();
        FBtnBaseInput->setEnabled(false);
        FBtnSetup->setEnabled(false);
        FBtnDiagnostics->setEnabled(false);
        FBtnMessenger->setEnabled(false);
        FConnection->ShowState(state);
        FBackup->ConnectionChanged();
        // A move held for a save no longer follows once the link has ended.
        FLeaveGuard->DropHeldMove();
        // A connection attempt that failed leaves its port and log in view.
        ShowPage(FSession.ScanProc().InitialScan && CurrentPage().Main != TMainPage::Connection
                     ? TMainPage::Start
                     : TMainPage::Connection);
        break;
    case TConnectionState::csConnecting:
        // Edits of an earlier connection are not the next device's.
        FLeaveGuard->DiscardAll();
        FSpinner->show();
        FStatusBar->SetConnectionText(QStringLiteral("Connecting..."), kYellow);
        FConnection->ShowState(state);
        // The spinner is shown directly, since SetBusy shows it only when a device is connected or
        // a reset is running.
        SetBusy(true);
        break;
    case TConnectionState::csConnected:
        FSpinner->hide();
        FStatusBar->setEnabled(true);
        FConnection->ShowState(state);
        FStatusBar->SetConnectionText(QStringLiteral("Connected"), kGreen);
        FVerInfo->ShowResetButton();
        // Unlocking re-enables navigation and lets BusyEnded release any held move, before the
        // Basic Setup page opens.
        SetBusy(false);
        ShowPage(TMainPage::BaseInput);
        break;
    }
    ProcessPendingEvents();
}

void TMainForm::SetBusy(bool busy)
{
    // A factory reset holds the lock from its start to the device's end: the link going and
    // the jobs it ends must not unlock the window while the device is being reset.
    if (!busy && FSession.FactoryResetActive())
        return;
    // FBusy is the value the leave guard and the backup flow read.
    FBusy = busy;
    FBackup->BusyChanged(busy);
    for (QPushButton *b :
         {FBtnConnection, FBtnSetup, FBtnAdmin, FBtnBaseInput, FBtnDiagnostics, FBtnMessenger, FBtnInfo})
        b->setEnabled(!busy);
    // The page contents are locked, not the (hidden) tab bar: disabling a tab would move the
    // page control to another page.
    for (int i = 1; i < FMainTabs->count(); ++i)
        FMainTabs->widget(i)->setEnabled(!busy);
    // The status bar follows the lock, and the loop above leaves page 0 (Start) enabled at all
    // times.
    FStatusBar->setEnabled(!busy);
    if (busy) {
        // During a plain connection attempt the spinner comes from DisplayConnectionState, not
        // from here.
        if (FSession.PRVX_Connected() || FSession.FactoryResetActive() || FSession.WIFI_ResetActive())
            FSpinner->show();
    } else {
        // Any end of the lock clears the WiFi reset flag in FConfirm and in the session.
        SetWIFI_ResetActive(false);
        FSpinner->hide();
        FSettingsEditByUser = false;
        // Comes last, after the window is unlocked, so a held move can navigate.
        FLeaveGuard->BusyEnded();
    }
}

// ---------------------------------------------------------------------------------------------
// Navigation

TPagePos TMainForm::CurrentPage() const
{
    // Sub is set only for Setup and Diagnostics; other pages keep TPagePos's default.
    TPagePos pos;
    pos.Main = TMainPage(FMainTabs->currentIndex());
    if (pos.Main == TMainPage::Setup)
        pos.Sub = FSetup->CurrentSub();
    else if (pos.Main == TMainPage::Diagnostics)
        pos.Sub = FDiagnostics->CurrentSub();
    return pos;
}

void TMainForm::PushCurrentPage()
{
    FSession.SetCurrentPage(CurrentPage());
}

void TMainForm::ShowPage(TMainPage page, int sub)
{
    // The page first, then the sub-page; one re-read for the whole move.
    FInPageChange = true;
    // Noted before the switch. Setup re-reads even when it is already shown, e.g. a CPA panel
    // click while on Advanced.
    const bool changed = FMainTabs->currentIndex() != int(page);
    FMainTabs->setCurrentIndex(int(page));
    // A negative sub leaves the sub-page to whatever the page change itself selects.
    if (page == TMainPage::Setup && sub >= 0)
        FSetup->ShowSub(sub);
    else if (page == TMainPage::Diagnostics && sub >= 0)
        FDiagnostics->ShowSub(sub);
    // Cleared before the single RequestPageData, which then reads the final page and sub-page.
    FInPageChange = false;
    if (changed || page == TMainPage::Setup)
        RequestPageData();
}

void TMainForm::NavigateTo(TMainPage page, int sub)
{
    // Showing the page again leaves nothing, except on Advanced, which always goes back to
    // Interfaces and re-reads it.
    const TPagePos from = CurrentPage();
    // Moving to the same page (other than Advanced) skips the guard. When LeaveNow returns false,
    // the move is held and the guard runs ShowPage later.
    if ((from.Main == page && page != TMainPage::Setup) ||
        FLeaveGuard->LeaveNow(from, [this, page, sub] { ShowPage(page, sub); }))
        ShowPage(page, sub);
}

void TMainForm::MainPageChanged(int index)
{
    for (QLabel *marker : FMarkers)
        marker->hide();
    // The lamps are hidden only on the Start page.
    FLeds->setVisible(index != int(TMainPage::Start));
    // The marker for page n is FMarkers[n-1], so Start (0) and Admin (6, beyond the five markers)
    // show none.
    if (index >= 1 && index <= FMarkers.size())
        FMarkers[index - 1]->show();
    if (index == int(TMainPage::Setup)) {
        // Saves and restores the outer flag, so a switch made inside ShowPage stays suppressed,
        // and forces Interfaces without the leave check or a second re-read.
        const bool outer = FInPageChange;
        FInPageChange = true;
        FSetup->ShowSub(int(TSetupPage::Interfaces));
        FInPageChange = outer;
    }
    // A main-page change not made by ShowPage, such as FirstShow's, re-reads here.
    if (!FInPageChange)
        RequestPageData();
}

void TMainForm::SetupPageChanged()
{
    if (!FInPageChange)
        RequestPageData();
}

void TMainForm::RequestPageData()
{
    // The advanced pages learn of the entry, with the MMSI, before the session starts the read.
    FAdvanced->PageEntered(CurrentPage(), FBaseInput->MMSI());
    FSession.RequestPageData(CurrentPage());
}

// ---------------------------------------------------------------------------------------------
// The USB link

void TMainForm::RefreshComPorts()
{
    const QString shown =
        FConnection->SetPortList(TUsbLink::PortList(), PortChoice::Preferred(TUsbLink::Ports(), FLastPort));
    if (!shown.isEmpty())
        SelectComPort(shown);
}

void TMainForm::SelectComPort(const QString &text)
{
    // Blank or whitespace-only text is ignored.
    if (text.trimmed().isEmpty())
        return;
    FConnection->ShowComPort(text);
    FSession.SetUsbPort(text);
}

void TMainForm::ConnectClick()
{
    if (FConnection->UsbSelected())
        HandleConnectUSB(true);
    else
        HandleConnectWiFi();
}

void TMainForm::ShowSessionLost(const QString &message, bool reported)
{
    // The operator learns why where they look: the log of the connection page in view, and a
    // popup, unless a save already reported it or a reset flow took the device away on purpose.
    FConnection->ShowLog();
    if (!reported)
        ShowInformation(message);
}

void TMainForm::HandleConnectWiFi()
{
    const QString host = FConnection->Host();
    const QString portText = FConnection->Port();
    // Both fields are required before anything else, even before a disconnect.
    if (host.isEmpty() || portText.isEmpty()) {
        ShowInformation(QString::fromLatin1(NoHostText));
        return;
    }
    // The button toggles: with the switch on, it disconnects and sends the closing notice.
    if (FConnection->SwitchOn()) {
        FSession.Disconnect(true);
        return;
    }
    FConnection->ClearLog();
    bool isNumber = false;
    const uint port = portText.toUInt(&isNumber);
    // toUInt rejects non-digits, and the range check catches values like 70000, so only 0 to 65535
    // is accepted.
    if (!isNumber || port > 65535) {
        ShowConnectionState(TConnectionState::csDisconnected);
        ShowInformation(QString::fromLatin1(PortNotNumberText));
        return;
    }
    FSession.ConnectWiFi(host, quint16(port));
}

void TMainForm::HandleConnectUSB(bool sendClosing)
{
    if (FConnection->SwitchOn()) {
        FSession.Disconnect(sendClosing);
        return;
    }
    FConnection->ClearLog();
    // A failed open appends the session's failure text after two carriage returns.
    if (!FSession.ConnectUsb())
        ShowInformation(QString::fromLatin1(NoPortText) + QLatin1String("\r\r") + FSession.OpenFailure());
}

bool TMainForm::PRVX_Connected() const
{
    return FSession.PRVX_Connected();
}

void TMainForm::SetWIFI_ResetActive(bool value)
{
    // FConfirm and the session each hold the flag; closeEvent reads FConfirm's.
    FConfirm.WIFI_ResetActive = value;
    FSession.SetWIFI_ResetActive(value);
}

// ---------------------------------------------------------------------------------------------
// Messages and logs

void TMainForm::ShowInformation(const QString &text)
{
    FPopup->ShowMessage(text);
}

void TMainForm::FindIPwithUDP()
{
    FSession.FindModules();
}

void TMainForm::AppendConnectionStatus(const QString &line)
{
    FConnection->Log(line);
}

// ---------------------------------------------------------------------------------------------
// Basic setup page

bool TMainForm::InitialScan() const
{
    return FSession.InitialScan();
}

void TMainForm::ShowDeviceValues()
{
    FBaseInput->ShowDeviceValues();
    FAdvanced->ShowDeviceValues();
}

void TMainForm::ShowInformationTitled(const QString &text, const QString &title)
{
    FPopup->ShowMessage(text, title);
}

void TMainForm::Ask(TPageQuestion which, const QString &question)
{
    // The pending flag records which request the question belongs to, and it is set before the
    // question shows.
    switch (which) {
    case TPageQuestion::InterfaceDefaults: FConfirm.DefaultsRequestPending = true; break;
    case TPageQuestion::NewKey: FConfirm.KeyRequestPending = true; break;
    }
    ShowInformation(question);
}

void TMainForm::StartSave(TReqSet job, int32_t firstInterval)
{
    FSession.StartSave(job, firstInterval);
}

void TMainForm::StartRead(TReqSet job, int32_t firstInterval)
{
    FSession.StartRead(job, firstInterval);
}

bool TMainForm::SelectedLinkOpen() const
{
    return FSession.SelectedLinkOpen();
}

void TMainForm::SendSentence(const QString &body)
{
    FSession.SendSentence(body);
}

// ---------------------------------------------------------------------------------------------
// Clock

void TMainForm::FormatProgressTick()
{
    FAdvanced->Flash().FormatProgressTick();
}

void TMainForm::WifiResetProgressTick()
{
    FWifiReset->ProgressTick();
}

void TMainForm::CountDownErrorWarning()
{
    FDiagnostics->Status().Update_Err_Warn_List();
}

void TMainForm::StartShipListRebuild()
{
    // One merge at a time; a slow merge skips a tick instead of piling up.
    if (FShipListRebuild.isRunning())
        return;
    // Raw pointers are captured for the pool thread, and the destructor waits for a running merge.
    TRxLists *store = &FTargets;
    TForm_ShipList *list = FShipList;
    // Merge, recalculate, then drop silent targets and sort. The ship list window may hold the
    // clean-up while the operator scrolls, and shows the result once the merge is done.
    FShipListRebuild = QtConcurrent::run(QThreadPool::globalInstance(), [store, list] {
        // With no ship list window, the store is merged and cleaned right here on the pool thread.
        if (!list) {
            store->Update_Lists();
            store->CleanUp_and_Sort();
            return;
        }
        list->UpdateRxDataLists();
        // The form update is queued to the list's own thread instead of being called from the
        // pool.
        QMetaObject::invokeMethod(list, &TForm_ShipList::UpdateRxDataForm, Qt::QueuedConnection);
    });
}

void TMainForm::AttachShipList(TForm_ShipList *list)
{
    // Reparented to the window with its own window flags kept, so it stays a separate window.
    list->setParent(this, list->windowFlags());
    FShipList = list;
    connect(FDiagnostics, &TPageDiagnostics::OpenShipList, list, [this] {
        // The ship list opens only while a device is connected.
        if (PRVX_Connected())
            FShipList->Open();
    });
}

void TMainForm::SetDataLinkActive(bool active)
{
    if (FShipList)
        FShipList->SetDataLinkActive(active);
    if (FMap)
        FMap->SetDataLinkActive(active);
}

void TMainForm::ShowSentStopwatches(int32_t m18, int32_t m24, int32_t m27)
{
    FDiagnostics->SentData().ShowStopwatches(m18, m24, m27);
}

void TMainForm::ShowLocalTime(const QString &time)
{
    FDiagnostics->Gnss().ShowLocalTime(time);
}

void TMainForm::SetRmcArriving(bool arriving)
{
    FTargetDisplay.SetReceivingRMC(arriving);
    // Without fresh RMC sentences the map's location sensor gives the own position.
    if (!arriving && FMap) {
        const TMarkerItem sensor = FMap->LocationSensorMark();
        // Uses the sensor's latitude, longitude and course, with speed marked not available.
        FTargets.SetOwnPosition({sensor.Lat, sensor.Lon, sensor.COG, AIS_SOG_NA});
    }
}

void TMainForm::AttachMap(TMapLink &map)
{
    FMap = &map;
    FTargetDisplay.AttachMap(map);
}

void TMainForm::ShowThreadUse(const QString &line)
{
    FConnection->SetTerminal(line);
}

// ---------------------------------------------------------------------------------------------
// Version popup and factory reset

void TMainForm::SendFactoryReset()
{
    QString pin;
    {
        // The PIN is read under FStatusLock, which the pages sharing FSettings also take, and the
        // lock is released before the reset starts.
        QMutexLocker lock(&FStatusLock);
        pin = FSettings.Key().sPIN;
    }
    FSession.StartFactoryReset(pin);
}

void TMainForm::ReleaseUsbPort()
{
    // Only an open USB port is released, through the toggle handler with sendClosing false.
    if (FSession.Usb().IsOpen())
        HandleConnectUSB(false);
}
