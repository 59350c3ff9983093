/*
 * Builds and runs the main window. The constructor first creates the settings model, target store,
 * line tasks and USB link, then the frame, and then the objects that need the frame's pages: the
 * page display, sequencer, dispatcher and clock. Navigation buttons and status bar panels switch
 * the page control, whose tab bar is hidden, and a page change asks the sequencer to re-read that
 * page. Connection state changes lock or unlock the pages through SetBusy. The first show fills
 * host and port from the state file, and destruction writes it back before stopping the clock, the
 * ship list merge, the dispatcher, the sequencer and the link.
 */
#include "Unit_Main.h"

#include "DetachedTargetDisplay.h"
#include "DeviceStatusBar.h"
#include "EventWait.h"
#include "LedRow.h"
#include "PageAdmin.h"
#include "PageConnection.h"
#include "PageDiagnostics.h"
#include "PageDisplay.h"
#include "PageMessenger.h"
#include "PageSetup.h"
#include "PageStart.h"
#include "SessionState.h"
#include "TargetLineTasks.h"
#include "Unit_SVOX.h"
#include "uMR_LineDispatcher.h"
#include "uMR_NMEA_Class.h"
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
#include <QTabBar>
#include <QTabWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {
// Colours of the status bar's connection text: grey when disconnected, yellow while connecting,
// green when connected.
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kYellow(0xE0, 0xC0, 0x00);
const QColor kGreen = QColor::fromRgba(ColorGood);
} // namespace

TMainForm::TMainForm(TMainFormOptions options, QWidget *parent)
    : QMainWindow(parent), fOptions(std::move(options)), fNet(NetworkDefaults::FromEnvironment())
{
    // An empty StatePath in the options means the per-user default path is used.
    fStatePath = fOptions.StatePath.isEmpty() ? TStateFile::DefaultPath() : fOptions.StatePath;
    // System menu and minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("MainForm"));

    fSettings = std::make_unique<TSVOX_Setting>();
    fQuickEval = std::make_unique<TNMEA2_QuickEval>();
    fInfoBox = std::make_unique<TNMEA2_InfoBox>();
    fTargetDisplay = std::make_unique<TDetachedTargetDisplay>();
    // Each object here takes a reference to the one made before it, so the order cannot change:
    // target display, then store, then line tasks.
    fTargets = std::make_unique<TRxLists>(*fTargetDisplay);
    fLineTasks = std::make_unique<TTargetLineTasks>(*fTargets);
    // The link, the sequencer and the dispatcher belong to the window's object tree as well;
    // their owners here delete them first, which takes them out of it.
    fUsb = std::make_unique<TUsbLink>(*this, this);

    BuildFrame();

    // Comes after BuildFrame, because it needs the basic setup page created there.
    fPageDisplay = std::make_unique<TPageDisplay>(*fBaseInput, *fSettings, fStatusLock);
    fSequencer = std::make_unique<TScanSequencer>(*this, *this, *fSettings, fOptions.Timing, this);
    // The dispatcher is wired to the sequencer and the page display, so it must be made after
    // both; the clock, which drives the dispatcher, comes last.
    fDispatcher = std::make_unique<TLineDispatcher>(
        TLineDispatcher::TWiring{*fSequencer, *this, *this, *fPageDisplay, *fLineTasks, *fSettings},
        fOptions.Timing, nullptr, this);
    fClock = std::make_unique<TClockTick>(*this, *fDispatcher, fOptions.Timing);

    WireNavigation();
    // The window starts at the minimum client size, centred on the primary screen when one exists.
    resize(MinClientWidth, MinClientHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm()
{
    // The state of this session for the next start, replacing the file. A window that was never
    // shown never read the file and must not replace it with empty fields.
    if (fShown) {
        // Host and port are taken from the connection page as they are at the end; the key is the
        // one read at start.
        const TToolState ended{fStateAtStart.Key, fConnection->Host(), fConnection->Port()};
        TStateFile::Write(fStatePath, TSessionState::ToRemember(fStateAtStart, ended, fNet));
    }
    // Stopping the clock before waiting for the merge keeps its ticks from starting another one.
    fClock->Stop();
    fShipListRebuild.waitForFinished();
    // The dispatcher waits for its tasks before the store and the pages they feed go.
    fDispatcher.reset();
    // The sequencer and the link are destroyed after the dispatcher, which holds references to the
    // sequencer.
    fSequencer.reset();
    fUsb.reset();
}

void TMainForm::BuildFrame()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);

    // Every button is a child of the central widget, which owns it; its object name is what the
    // style and lookups use.
    auto makeButton = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), central);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    fBtnConnection = makeButton("Button_Connection", "Connection");
    fBtnBaseInput = makeButton("Button_BaseInput", "Basic Setup");
    fBtnSetup = makeButton("Button_Setup", "Advanced");
    fBtnDiagnostics = makeButton("Button_Diagnostics", "Diagnostics");
    fBtnMessenger = makeButton("Button_Messenger", "Messenger");
    fBtnAdmin = makeButton("Button_Admin", "Admin");
    fBtnInfo = makeButton("Button_Info", "Info/Update");
    // Pages that need a device stay disabled until a connection is made; Messenger and Admin start
    // hidden.
    fBtnBaseInput->setEnabled(false);
    fBtnSetup->setEnabled(false);
    fBtnDiagnostics->setEnabled(false);
    fBtnMessenger->hide();
    fBtnAdmin->hide();

    auto *nav = new QGridLayout;
    const QList<QPushButton *> pageButtons = {fBtnConnection, fBtnBaseInput, fBtnSetup, fBtnDiagnostics,
                                              fBtnMessenger};
    static const char *const markerNames[] = {"Marker_Connection", "Marker_BaseInput", "Marker_Setup",
                                              "Marker_Diagnostics", "Marker_Messenger"};
    // Button i and its marker share row i. Marker i belongs to main page index i + 1, because
    // index 0 is the Start page, which has no button.
    for (int i = 0; i < pageButtons.size(); ++i) {
        auto *marker = new QLabel(QStringLiteral("◢"), central);
        marker->setObjectName(QString::fromLatin1(markerNames[i]));
        marker->hide();
        fMarkers.append(marker);
        nav->addWidget(pageButtons[i], i, 0);
        nav->addWidget(marker, i, 1, Qt::AlignBottom | Qt::AlignRight);
    }
    // Admin goes in the row below the page buttons and gets no marker.
    nav->addWidget(fBtnAdmin, int(pageButtons.size()), 0);
    fLeds = new TLedRow(central);
    fLeds->hide();
    fSpinner = new QProgressBar(central);
    fSpinner->setObjectName(QStringLiteral("AniIndicator_Busy"));
    // A range of 0 to 0 turns the bar into an endless busy animation.
    fSpinner->setRange(0, 0);
    fSpinner->setMaximumHeight(8);
    fSpinner->hide();

    auto *left = new QVBoxLayout;
    left->addLayout(nav);
    left->addWidget(fLeds);
    left->addStretch();
    left->addWidget(fSpinner);
    left->addWidget(fBtnInfo);

    fMainTabs = new QTabWidget(central);
    fMainTabs->setObjectName(QStringLiteral("TabControl_Main"));
    // With the tab bar hidden, pages are switched only by the buttons and panels, through
    // ShowPage.
    fMainTabs->tabBar()->hide();
    fConnection = new TPageConnection(fMainTabs);
    fBaseInput = new TPageBaseInput(*this, *fSettings, fStatusLock, fMainTabs);
    fSetup = new TPageSetup(fMainTabs);
    fDiagnostics = new TPageDiagnostics(fMainTabs);
    // Index order is fixed: the dispatcher picks handlers by it.
    fMainTabs->addTab(new TPageStart(fMainTabs), QString());
    fMainTabs->addTab(fConnection, QString());
    fMainTabs->addTab(fBaseInput, QString());
    fMainTabs->addTab(fSetup, QString());
    fMainTabs->addTab(fDiagnostics, QString());
    fMainTabs->addTab(new TPageMessenger(fMainTabs), QString());
    fMainTabs->addTab(new TPageAdmin(fMainTabs), QString());

    fStatusBar = new TDeviceStatusBar(central);
    fStatusBar->setEnabled(false);

    auto *grid = new QGridLayout(central);
    grid->addLayout(left, 0, 0);
    grid->addWidget(fMainTabs, 0, 1);
    grid->addWidget(fStatusBar, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    TConfirmActions actions;
    actions.CurrentPage = [this] { return CurrentPage(); };
    // These lambdas read fSequencer only when called, which is why they can be set up here before
    // the sequencer exists.
    actions.RequestKey = [this] { fSequencer->StartJob(ReqSets::Key, false, ExchangeInterval::KeyRequest); };
    fPopup = new TInfoPopup(fConfirm, std::move(actions), this);
}

void TMainForm::WireNavigation()
{
    // The Connection button also re-enables the page's selected link group.
    connect(fBtnConnection, &QPushButton::clicked, this, [this] {
        ShowPage(TMainPage::Connection);
        fConnection->EnableSelectedGroup();
    });
    connect(fBtnBaseInput, &QPushButton::clicked, this, [this] { ShowPage(TMainPage::BaseInput); });
    // Setup and Diagnostics open at their first sub-page; the other buttons pass no sub-page.
    connect(fBtnSetup, &QPushButton::clicked, this, [this] { ShowPage(TMainPage::Setup, 0); });
    connect(fBtnDiagnostics, &QPushButton::clicked, this, [this] { ShowPage(TMainPage::Diagnostics, 0); });
    connect(fBtnMessenger, &QPushButton::clicked, this, [this] { ShowPage(TMainPage::Messenger); });
    connect(fBtnAdmin, &QPushButton::clicked, this, [this] { ShowPage(TMainPage::Admin); });

    // Status bar panels jump straight to the sub-page that belongs to them.
    connect(fStatusBar, &TDeviceStatusBar::DevicePanelClicked, this,
            [this] { ShowPage(TMainPage::Diagnostics, int(TDiagPage::Status)); });
    connect(fStatusBar, &TDeviceStatusBar::GnssPanelClicked, this,
            [this] { ShowPage(TMainPage::Diagnostics, int(TDiagPage::GNSS)); });
    connect(fStatusBar, &TDeviceStatusBar::CpaPanelClicked, this,
            [this] { ShowPage(TMainPage::Setup, int(TSetupPage::CPA)); });
    connect(fStatusBar, &TDeviceStatusBar::AnchorPanelClicked, this,
            [this] { ShowPage(TMainPage::Setup, int(TSetupPage::Anchor)); });
    connect(fStatusBar, &TDeviceStatusBar::MessengerPanelClicked, this,
            [this] { ShowPage(TMainPage::Messenger); });

    connect(fMainTabs, &QTabWidget::currentChanged, this, &TMainForm::MainPageChanged);
    connect(fSetup, &TPageTabs::SubChanged, this, &TMainForm::SetupPageChanged);

    connect(fConnection, &TPageConnection::ConnectClicked, this, &TMainForm::ConnectClick);
    connect(fConnection, &TPageConnection::RefreshClicked, this, &TMainForm::RefreshComPorts);
    connect(fConnection, &TPageConnection::PortChosen, this, &TMainForm::SelectComPort);
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // fShown limits FirstShow to the first show; later shows only pass through to the base class.
    if (!fShown) {
        fShown = true;
        FirstShow();
        // Without a window manager (a bare X server) a window is never activated; the clock
        // must run all the same, so the first show starts it too.
        fClock->Start();
    }
}

bool TMainForm::event(QEvent *event)
{
    // Every activation calls Start again, not just the first one.
    if (event->type() == QEvent::WindowActivate)
        fClock->Start();
    return QMainWindow::event(event);
}

void TMainForm::FirstShow()
{
    setWindowTitle(QString::fromLatin1(Caption));
    fStateAtStart = TStateFile::Read(fStatePath, TSessionState::Defaults());
    // The stored values pass through ForSession together with the environment's network defaults
    // before they fill host and port.
    const TToolState session = TSessionState::ForSession(fStateAtStart, fNet);
    fConnection->SetHost(session.Host);
    fConnection->SetPort(session.Port);

    fMainTabs->setCurrentIndex(int(TMainPage::Start));
    fBaseInput->FillVesselTypes();
    RefreshComPorts();
    fLeds->hide();
    fBaseInput->HideSaveButton();
    // Showing the disconnected state also clears the busy lock and picks the start or connection
    // page.
    ShowConnectionState(TConnectionState::csDisconnected);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A WiFi module reset or a flash format must run to its end.
    if (fConfirm.WIFI_ResetActive) {
        // Ignoring the event keeps the window open while the flag is set.
        event->ignore();
        return;
    }
    // With an open link, the closing sentences go out before the port closes, and pending events
    // are processed before the window accepts the close.
    if (fUsb->IsOpen()) {
        fConnection->Log(QStringLiteral("Stop Thread."));
        fSequencer->SendClosingSentences(TClosingSequence::Window);
        fUsb->Close();
        ProcessPendingEvents();
    }
    fClock->Stop();
    // The scan timer is stopped as well, so no exchange step runs after the close.
    fSequencer->Timer_Scan().stop();
    fPopup->close();
    event->accept();
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Any resize below the minimum is pushed back up to the minimum client size.
    if (width() < MinClientWidth || height() < MinClientHeight)
        resize(MinClientWidth, MinClientHeight);
}

// ---------------------------------------------------------------------------------------------
// Connection display and busy lock

void TMainForm::ShowConnectionState(TConnectionState state)
{
    // "Connected" only with a link to show it for: a read-out that ends after the link went
    // must not claim a connection.
    if (state == TConnectionState::csConnected && !SelectedLinkOpen())
        state = TConnectionState::csDisconnected;
    // fState records the state after the downgrade above, so ConnectionState never reports a
    // connection without an open link.
    fState = state;
    switch (state) {
    case TConnectionState::csDisconnected:
        // SetBusy(false) enables every navigation button, so it has to run before the lines below
        // that disable the device pages again.
        SetBusy(false);
        fSpinner->hide();
        fStatusBar->SetConnectionText(QStringLiteral("Disconnected"), kGrey);
        fStatusBar->ClearDeviceTexts();
        fStatusBar->setEnabled(false);
        fLeds->SetAllOff();
        fBtnBaseInput->setEnabled(false);
        fBtnSetup->setEnabled(false);
        fBtnDiagnostics->setEnabled(false);
        fBtnMessenger->setEnabled(false);
        fConnection->ShowState(state);
        fPRVX_Connected = false;
        // While the sequencer's initial scan is set, the Start page is shown instead of the
        // Connection page.
        ShowPage(fSequencer->ScanProc().InitialScan ? TMainPage::Start : TMainPage::Connection);
        break;
    case TConnectionState::csConnecting:
        fSpinner->show();
        fStatusBar->SetConnectionText(QStringLiteral("Connecting..."), kYellow);
        fConnection->ShowState(state);
        fPRVX_Connected = false;
        // fPRVX_Connected is cleared before SetBusy, so the busy spinner logic there treats this
        // as not connected.
        SetBusy(true);
        break;
    case TConnectionState::csConnected:
        fSpinner->hide();
        fStatusBar->setEnabled(true);
        fConnection->ShowState(state);
        fStatusBar->SetConnectionText(QStringLiteral("Connected"), kGreen);
        fPRVX_Connected = true;
        // A fresh connection clears any thread overflow left by an earlier session.
        fDispatcher->SetThreadOverflow(false);
        // The sequencer enters its connected state before the lock is released and the basic setup
        // page is shown, which triggers that page's read.
        fSequencer->EnterConnectedState();
        SetBusy(false);
        ShowPage(TMainPage::BaseInput);
        break;
    }
    ProcessPendingEvents();
}

void TMainForm::SetBusy(bool busy)
{
    fBusy = busy;
    // The Start page at index 0 is never disabled. Enabling reaches hidden buttons too, which stay
    // hidden, and disabled device-page buttons, which callers must disable again afterwards.
    for (QPushButton *b : {fBtnConnection, fBtnSetup, fBtnAdmin, fBtnBaseInput, fBtnDiagnostics,
                           fBtnMessenger, fBtnInfo})
        b->setEnabled(!busy);
    // The page contents are locked, not the (hidden) tab bar: disabling a tab would move the
    // page control to another page.
    for (int i = 1; i < fMainTabs->count(); ++i)
        fMainTabs->widget(i)->setEnabled(!busy);
    fStatusBar->setEnabled(!busy);
    // While busy, the spinner shows only when a device is connected or a factory or WiFi reset is
    // running.
    if (busy) {
        if (fPRVX_Connected || fFactoryResetActive || fConfirm.WIFI_ResetActive)
            fSpinner->show();
    } else {
        // Releasing the lock also ends the WiFi reset flag and the user-edit flag.
        fConfirm.WIFI_ResetActive = false;
        fSpinner->hide();
        fSettingsEditByUser = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Navigation

TPagePos TMainForm::CurrentPage() const
{
    TPagePos pos;
    // Sub is set only for Setup and Diagnostics, the two pages with sub-pages.
    pos.Main = TMainPage(fMainTabs->currentIndex());
    if (pos.Main == TMainPage::Setup)
        pos.Sub = fSetup->CurrentSub();
    else if (pos.Main == TMainPage::Diagnostics)
        pos.Sub = fDiagnostics->CurrentSub();
    return pos;
}

void TMainForm::ShowPage(TMainPage page, int sub)
{
    // The page first, then the sub-page; one re-read for the whole move.
    fInPageChange = true;
    // fInPageChange is raised here, so the page and sub-page change signals ask for nothing; the
    // single re-read happens at the end.
    const bool changed = fMainTabs->currentIndex() != int(page);
    fMainTabs->setCurrentIndex(int(page));
    if (page == TMainPage::Setup && sub >= 0)
        fSetup->ShowSub(sub);
    else if (page == TMainPage::Diagnostics && sub >= 0)
        fDiagnostics->ShowSub(sub);
    fInPageChange = false;
    // Setup re-reads even when it is already shown, because a jump between its sub-pages changes
    // CurrentPage; a repeat click on any other page already shown asks nothing.
    if (changed || page == TMainPage::Setup)
        RequestPageData();
}

void TMainForm::MainPageChanged(int index)
{
    for (QLabel *marker : fMarkers)
        marker->hide();
    // The LED row is hidden only on the Start page.
    fLeds->setVisible(index != int(TMainPage::Start));
    // For example, index 3 (Setup) shows marker 2. The Start page at index 0 and the Admin page at
    // index 6 have no marker.
    if (index >= 1 && index <= fMarkers.size())
        fMarkers[index - 1]->show();
    // Entering Setup always resets it to Interfaces, with the guard raised so the sub-page change
    // does not re-read. The caller's guard is restored afterwards, so a ShowPage to another
    // sub-page still applies its own sub-page after this.
    if (index == int(TMainPage::Setup)) {
        const bool outer = fInPageChange;
        fInPageChange = true;
        fSetup->ShowSub(int(TSetupPage::Interfaces));
        fInPageChange = outer;
    }
    if (!fInPageChange)
        RequestPageData();
}

void TMainForm::SetupPageChanged()
{
    if (!fInPageChange)
        RequestPageData();
}

void TMainForm::RequestPageData()
{
    fSequencer->RequestPageData(CurrentPage());
}

// ---------------------------------------------------------------------------------------------
// The USB link

void TMainForm::RefreshComPorts()
{
    // When any ports are found, the first one becomes the selected port.
    const QStringList ports = TUsbLink::PortList();
    fConnection->SetPortList(ports);
    if (!ports.isEmpty())
        SelectComPort(ports.first());
}

void TMainForm::SelectComPort(const QString &text)
{
    // Text that is blank after trimming leaves the selection unchanged.
    if (text.trimmed().isEmpty())
        return;
    fConnection->ShowComPort(text);
    fUsb->SetDeviceName(TUsbLink::DeviceNameFor(text));
}

void TMainForm::ConnectClick()
{
    if (fConnection->UsbSelected())
        HandleConnectUSB(true);
    // The WiFi link connects here once it is built.
}

void TMainForm::HandleConnectUSB(bool sendClosing)
{
    // When SwitchOn reports true, the click closes an open link instead of opening one.
    if (fConnection->SwitchOn()) {
        if (fUsb->IsOpen())
            fUsb->DisconnectUSB(sendClosing);
        return;
    }
    // The log is cleared on each open attempt, even when the link is already open and nothing else
    // happens.
    fConnection->ClearLog();
    if (fUsb->IsOpen())
        return;
    // A port that fails to open shows the "not available" popup, and the state stays unchanged.
    if (!fUsb->Open()) {
        ShowInformation(QString::fromLatin1(NoPortText));
        return;
    }
    fConnection->Log(QStringLiteral("Open COM-Port."));
    ShowConnectionState(TConnectionState::csConnecting);
}

// Sentences are sent only when USB is the selected link; otherwise they are dropped.
void TMainForm::SendSentence(const QString &body)
{
    if (fConnection->UsbSelected())
        fUsb->WriteSentence(body);
}

bool TMainForm::UsbSelected() const
{
    return fConnection->UsbSelected();
}

bool TMainForm::SelectedLinkOpen() const
{
    return fConnection->UsbSelected() && fUsb->IsOpen();
}

void TMainForm::UsbLog(const QString &text)
{
    fConnection->Log(text);
}

void TMainForm::UsbScrollLog()
{
    fConnection->ScrollLogToEnd();
}

bool TMainForm::UsbOpenedByResetFlow() const
{
    return fFactoryResetActive || fConfirm.WIFI_ResetActive;
}

bool TMainForm::UsbWifiResetActive() const
{
    return fConfirm.WIFI_ResetActive;
}

void TMainForm::UsbStartReadout()
{
    fSequencer->RequestGeneralConfig();
}

void TMainForm::UsbLineReceived(const QString &line)
{
    // Each received line is handed to the dispatcher through SetWIFI_SyncText before DispatchLine
    // runs.
    fDispatcher->SetWIFI_SyncText(line);
    fDispatcher->DispatchLine();
}

void TMainForm::UsbDisconnected()
{
    ShowConnectionState(TConnectionState::csDisconnected);
}

void TMainForm::UsbLinkLost(const QString &reason)
{
    // A lost link ends the sequencer's session with the reason before the disconnected state is
    // shown.
    fSequencer->EndSession(reason);
    ShowConnectionState(TConnectionState::csDisconnected);
}

void TMainForm::UsbSendClosingSequence()
{
    fSequencer->SendClosingSentences(TClosingSequence::UsbLink);
}

// ---------------------------------------------------------------------------------------------
// Messages and logs

void TMainForm::ShowInformation(const QString &text)
{
    fPopup->ShowMessage(text);
}

void TMainForm::AppendConnectionStatus(const QString &line)
{
    fConnection->Log(line);
}

void TMainForm::AppendConnectionStatusText(const QString &text)
{
    fConnection->AppendToLastLine(text);
}

void TMainForm::AppendConnectionTerminal(const QString &line)
{
    fConnection->AppendTerminal(line);
}

// ---------------------------------------------------------------------------------------------
// Basic setup page

bool TMainForm::InitialScan() const
{
    return fSequencer->ScanProc().InitialScan;
}

void TMainForm::StartBaseInputSave()
{
    // Saving and reading the basic setup page both use the page re-read interval.
    fSequencer->StartSave(ReqSets::BaseInput, ExchangeInterval::PageReRead);
}

void TMainForm::StartBaseInputRead()
{
    fSequencer->StartJob(ReqSets::BaseInput, false, ExchangeInterval::PageReRead);
}

void TMainForm::ShowDeviceValues()
{
    fBaseInput->ShowDeviceValues();
}

void TMainForm::ShowValidMMSI(const QString &value)
{
    fDiagnostics->SetValidMMSI(value);
}

// ---------------------------------------------------------------------------------------------
// Clock

void TMainForm::StartShipListRebuild()
{
    // One merge at a time; a slow merge skips a tick instead of piling up.
    if (fShipListRebuild.isRunning())
        return;
    // A raw pointer is captured; this is sound only because the destructor waits for this future
    // before fTargets is freed.
    TRxLists *store = fTargets.get();
    // Merge, recalculate, then drop silent targets and sort. The ship list window may hold the
    // clean-up while the operator scrolls; until it exists nothing holds it.
    fShipListRebuild = QtConcurrent::run(QThreadPool::globalInstance(), [store] {
        // The lists are merged and recalculated before the clean-up and sort, which then drop
        // silent targets.
        store->Update_Lists();
        store->CleanUp_and_Sort();
    });
}

void TMainForm::SetRmcArriving(bool arriving)
{
    fTargetDisplay->SetReceivingRMC(arriving);
}

void TMainForm::ShowThreadUse(const QString &line)
{
    fConnection->SetTerminal(line);
}
