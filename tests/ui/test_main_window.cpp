// The main window's frame: pages, navigation, connection display, state file, size rule.
#include "MainFormProbe.h"
#include "PortMemory.h"
#include "PtyDevice.h"
#include "QtPrinters.h"
#include "Unit_Main.h"
#include "UsbLink.h"
#include "uMR_Receive.h"
#include "uMR_ScanSequencer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    std::unique_ptr<TProgram> MakeProgram()
    {
        auto program = std::make_unique<TProgram>(TMainFormOptions{TTiming{0.05}, StatePath()});
        program->Window().show();
        return program;
    }
    QString StatePath() const { return dir.filePath(QStringLiteral("~test_SVOX_ProgTool.fds")); }
    // The clock ticks: each tick shows the task slots' use in the terminal memo.
    static bool ClockTicks(QWidget &w)
    {
        auto *terminal = Find<QPlainTextEdit>(w, "Memo_Connection_Terminal");
        return QTest::qWaitFor([&] { return terminal->toPlainText() == "0, 0, 0, 0, 0, 0, 0, 0, "; }, 2000);
    }
    template <class T>
    static T *Find(QWidget &w, const char *name)
    {
        T *child = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(MainWindowTest, StartsOnTheStartPageWithOnlyConnectionAndInfoUsable)
{
    auto program = MakeProgram();
    TMainForm *w = &program->Window();
    EXPECT_EQ(w->windowTitle(), "Marivo Programming Tool (v1.7)");
    EXPECT_EQ(w->size(), QSize(640, 480));
    // Centred on the screen, give or take the window frame.
    EXPECT_LE((w->geometry().center() - w->screen()->availableGeometry().center()).manhattanLength(), 8);
    auto *tabs = Find<QTabWidget>(*w, "TabControl_Main");
    const char *pages[] = {"MainTab_Start",       "MainTab_Connection", "MainTab_BaseInput", "MainTab_Setup",
                           "MainTab_Diagnostics", "MainTab_Messenger",  "MainTab_Admin"};
    ASSERT_EQ(tabs->count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(tabs->widget(i)->objectName(), QLatin1String(pages[i]));
    EXPECT_EQ(tabs->currentIndex(), 0);

    auto *setup = Find<QTabWidget>(*w, "TabControl_Setup");
    const char *setupCaptions[] = {"Interfaces", "AIS-Transmitter", "CPA", "Anchor", "Flash Memory",
                                   "WiFi",       "Factory Reset"};
    ASSERT_EQ(setup->count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(setup->tabText(i), QLatin1String(setupCaptions[i]));
    // The factory reset is done from the version popup: its sub-page never shows.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(setup->isTabVisible(i), i != int(TSetupPage::FactoryReset)) << i;
    auto *diag = Find<QTabWidget>(*w, "TabControl_Diagnostics");
    const char *diagCaptions[] = {"Status",      "GNSS",    "Sent Data", "Received Data",
                                  "Radarscreen", "Monitor", "Check"};
    ASSERT_EQ(diag->count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(diag->tabText(i), QLatin1String(diagCaptions[i]));

    struct Button {
        const char *name;
        const char *caption;
        bool enabled;
        bool visible;
    };
    const Button buttons[] = {
        {"Button_Connection", "Connection", true, true}, {"Button_BaseInput", "Basic Setup", false, true},
        {"Button_Setup", "Advanced", false, true},       {"Button_Diagnostics", "Diagnostics", false, true},
        {"Button_Messenger", "Messenger", false, false}, {"Button_Admin", "Admin", true, false},
        {"Button_ConfigBackup", "Backup", false, true},  {"Button_Info", "Info/Update", true, true},
    };
    for (const Button &b : buttons) {
        auto *button = Find<QPushButton>(*w, b.name);
        EXPECT_EQ(button->text(), QLatin1String(b.caption));
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.name;
        EXPECT_EQ(button->isVisible(), b.visible) << b.name;
        // One column of buttons of one width.
        if (b.visible)
            EXPECT_EQ(button->width(), Find<QPushButton>(*w, "Button_Connection")->width()) << b.name;
    }
    EXPECT_EQ(Find<QLabel>(*w, "Label_StatusBar_Connection")->text(), "Disconnected");
    EXPECT_FALSE(Find<QWidget>(*w, "StatusBar_DeviceStatus")->isEnabled());
    EXPECT_FALSE(Find<QWidget>(*w, "Layout_LED")->isVisible());
    EXPECT_TRUE(Find<QRadioButton>(*w, "RadioButton_Connection_SelectUSB")->isChecked());
    EXPECT_FALSE(Find<QPushButton>(*w, "Button_BaseInput_Save")->isVisible());
    EXPECT_EQ(Find<QPushButton>(*w, "Button_Connection_Refresh")->text(), QStringLiteral("↻"));

    Find<QPushButton>(*w, "Button_Connection")->click();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(Find<QWidget>(*w, "Layout_LED")->isVisible());
    EXPECT_TRUE(Find<QLabel>(*w, "Marker_Connection")->isVisible());
}

// The port the operator used last is shown first while it is there; in loopback mode (every
// test) the session's port is not remembered in its place.
TEST_F(MainWindowTest, TheLastPortIsShownFirstWhileItIsThere)
{
    const QString portPath = PortMemory::PathBeside(StatePath());
    const QString pty = dir.filePath(QStringLiteral("ttySVOX"));
    QFile(pty).open(QIODevice::WriteOnly);
    ASSERT_TRUE(PortMemory::Write(portPath, pty));
    {
        auto program = MakeProgram();
    TMainForm *w = &program->Window();
        EXPECT_EQ(Find<QComboBox>(*w, "ComboBox_Connection_ComPort")->currentText(), pty);
        w->SelectComPort(QStringLiteral("/tmp/other"));
    }
    EXPECT_EQ(PortMemory::Read(portPath), pty);

    QFile::remove(pty);
    auto program = MakeProgram();
    TMainForm *w = &program->Window();
    EXPECT_EQ(Find<QComboBox>(*w, "ComboBox_Connection_ComPort")->currentText(),
              PortChoice::Preferred(TUsbLink::Ports(), {}));
}

TEST_F(MainWindowTest, FirstShowAndActivationStartTheClock)
{
    // Shown but not (yet) activated, as on a display without a window manager.
    TProgram shownProgram(TMainFormOptions{TTiming{0.05}, StatePath()});
    TMainForm &shown = shownProgram.Window();
    shown.show();
    EXPECT_TRUE(ClockTicks(shown));

    auto program = MakeProgram();
    TMainForm *w = &program->Window();
    w->activateWindow();
    EXPECT_TRUE(ClockTicks(*w));
}

// The clock's merge also sorts: targets merged in one order come out in the list's order.
TEST_F(MainWindowTest, ClockMergeSortsTheTargetList)
{
    auto program = MakeProgram();
    TMainForm *w = &program->Window();
    TRxLists &store = program->Targets();
    store.SetSortParam(TSortParam::spNameUp);
    for (int32_t mmsi : {211000001, 211000002, 211000003}) { // merged newest first
        TAIS_ShipMsg m;
        m.iMsgID = 1;
        m.iMMSI = mmsi;
        m.iLat = 10000;
        m.iLon = 0;
        store.Add_New(m);
    }
    w->activateWindow();
    const auto order = [&] {
        QMutexLocker lock(&store.CriticalSect_ShipList_Sort());
        std::vector<int32_t> mmsis;
        for (const TShipSortListItem *item : store.ShipList_Sort())
            mmsis.push_back(item->MMSI);
        return mmsis;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return order() == std::vector<int32_t>{211000001, 211000002, 211000003};
        },
        3000));
}

TEST_F(MainWindowTest, TooSmallASizeSnapsBackToTheMinimum)
{
    auto program = MakeProgram();
    TMainForm *w = &program->Window();
    w->resize(1000, 400);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(640, 480); }, 2000))
        << w->width() << "x" << w->height();
    w->resize(800, 600);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(800, 600); }, 2000));
}

TEST_F(MainWindowTest, StateFileGivesHostAndPortAndIsWrittenAtTheEnd)
{
    {
        auto program = MakeProgram();
    TMainForm *w = &program->Window(); // no file: the defaults, loopback host in loopback mode
        EXPECT_EQ(Find<QLineEdit>(*w, "Edit_Connection_IP")->text(), "127.0.0.1");
        EXPECT_EQ(Find<QLineEdit>(*w, "Edit_Connection_Port")->text(), "8080");
        Find<QLineEdit>(*w, "Edit_Connection_Port")->setText(QStringLiteral("9123"));
    }
    // Loopback is for the session only: the file gets the real default host.
    const TToolState written{QString(), "192.168.16.254", "9123"};
    EXPECT_EQ(TStateFile::Read(StatePath(), TToolState{}), written);

    // A window that was never shown leaves the file alone.
    {
        TProgram hidden(TMainFormOptions{TTiming{0.05}, StatePath()});
    }
    EXPECT_EQ(TStateFile::Read(StatePath(), TToolState{}), written);

    struct Restore {
        TToolState inFile;
        const char *host; // shown in loopback mode
    };
    const Restore cases[] = {
        // A host remembered from a real session is not used in loopback mode, nor replaced.
        {{"KEY1", "192.168.16.254", "8081"}, "127.0.0.1"},
        // Three empty strings (three zero bytes) restore three empty fields.
        {{"", "", ""}, ""},
        // The fields hold a host of 15 and a port of 10 characters whole.
        {{"K", "127.000.000.001", "1234567890"}, "127.000.000.001"},
    };
    for (const Restore &c : cases) {
        ASSERT_TRUE(TStateFile::Write(StatePath(), c.inFile));
        {
            auto program = MakeProgram();
    TMainForm *w = &program->Window();
            EXPECT_EQ(Find<QLineEdit>(*w, "Edit_Connection_IP")->text(), c.host);
            EXPECT_EQ(Find<QLineEdit>(*w, "Edit_Connection_Port")->text(), c.inFile.Port);
        }
        // What was read at the start is written back at the end, key and remembered host too.
        EXPECT_EQ(TStateFile::Read(StatePath(), TToolState{}), c.inFile);
    }
}

TEST_F(MainWindowTest, ConnectingToAMissingPortShowsThePopup)
{
    auto program = MakeProgram();
    TMainForm *w = &program->Window();
    Find<QPushButton>(*w, "Button_Connection")->click();
    w->SelectComPort(QStringLiteral("/dev/svox-no-such-port"));
    Find<QPushButton>(*w, "Rectangle_Connect")->click();
    const TInfoPopup &popup = TMainFormProbe(*program).Popup();
    EXPECT_TRUE(popup.isVisible());
    // The fixed text, then the port and the system's reason.
    EXPECT_EQ(popup.Text(), "Connection not available.\r\rPlease connect to the correct port!\r\r"
                            "Port /dev/svox-no-such-port: No such file or directory.");
    EXPECT_EQ(w->ConnectionState(), TConnectionState::csDisconnected);
    EXPECT_EQ(w->CurrentPage().Main, TMainPage::Connection);
    EXPECT_FALSE(Find<QCheckBox>(*w, "Switch_Connect")->isChecked());
}

TEST_F(MainWindowTest, ConnectionStatesDriveSwitchLabelsAndNavigation)
{
    auto program = MakeProgram();
    TMainForm *w = &program->Window();
    auto *sw = Find<QCheckBox>(*w, "Switch_Connect");
    auto *label = Find<QLabel>(*w, "Label_Connect");
    auto *status = Find<QLabel>(*w, "Label_StatusBar_Connection");

    // Without an open link nothing can claim a connection.
    w->ShowConnectionState(TConnectionState::csConnected);
    EXPECT_EQ(status->text(), "Disconnected");
    EXPECT_FALSE(w->PRVX_Connected());

    TPtyDevice device; // a port that opens and stays silent
    ASSERT_TRUE(device.IsValid());
    Find<QPushButton>(*w, "Button_Connection")->click();
    w->SelectComPort(device.SlavePath());
    Find<QPushButton>(*w, "Rectangle_Connect")->click();
    const TMainFormProbe probe(*program);
    ASSERT_TRUE(probe.UsbLink().IsOpen());
    w->ShowConnectionState(TConnectionState::csConnecting);
    EXPECT_EQ(status->text(), "Connecting...");
    EXPECT_EQ(label->text(), "wait...");
    EXPECT_TRUE(sw->isChecked());
    EXPECT_FALSE(sw->isEnabled());
    EXPECT_TRUE(w->Busy());
    EXPECT_FALSE(Find<QPushButton>(*w, "Button_Connection")->isEnabled());

    w->ShowConnectionState(TConnectionState::csConnected);
    EXPECT_EQ(status->text(), "Connected");
    EXPECT_EQ(label->text(), "disconnect");
    EXPECT_TRUE(sw->isEnabled() && sw->isChecked());
    EXPECT_TRUE(w->PRVX_Connected());
    EXPECT_FALSE(w->Busy());
    EXPECT_EQ(w->CurrentPage().Main, TMainPage::BaseInput);
    EXPECT_EQ(probe.Sequencer().TabQueue(), 4);
    EXPECT_FALSE(probe.Sequencer().ScanProc().InitialScan);
    EXPECT_TRUE(Find<QPushButton>(*w, "Button_Setup")->isEnabled());
    EXPECT_FALSE(Find<QRadioButton>(*w, "RadioButton_Connection_SelectWiFi")->isEnabled());

    // Entering Advanced always selects Interfaces and re-reads the interface settings.
    Find<QTabWidget>(*w, "TabControl_Setup")->setCurrentIndex(int(TSetupPage::CPA));
    Find<QPushButton>(*w, "Button_Setup")->click();
    EXPECT_EQ(w->CurrentPage().Sub, int(TSetupPage::Interfaces));
    EXPECT_EQ(probe.Sequencer().ScanProc().Job, ReqSets::Interfaces);
    // Another Advanced sub-page re-reads its own items.
    Find<QTabWidget>(*w, "TabControl_Setup")->setCurrentIndex(int(TSetupPage::Anchor));
    EXPECT_EQ(probe.Sequencer().ScanProc().Job, ReqSets::Anchor);

    w->ShowConnectionState(TConnectionState::csDisconnected);
    EXPECT_EQ(status->text(), "Disconnected");
    EXPECT_FALSE(sw->isChecked());
    EXPECT_FALSE(w->PRVX_Connected());
    // A read-out has completed: back to the Connection page, not the start page.
    EXPECT_EQ(w->CurrentPage().Main, TMainPage::Connection);
    EXPECT_FALSE(Find<QPushButton>(*w, "Button_BaseInput")->isEnabled());
}

// What the link and the sequencer read of the window follows it: a reset flow owns the port it
// opens, and only the selected link can carry a connection.
TEST_F(MainWindowTest, LinkFollowsTheResetFlowAndTheSelectedLink)
{
    auto program = MakeProgram();
    TMainForm *w = &program->Window();
    TPtyDevice device;
    ASSERT_TRUE(device.IsValid());
    program->Session().SetFactoryResetActive(true);
    Find<QPushButton>(*w, "Button_Connection")->click();
    w->SelectComPort(device.SlavePath());
    Find<QPushButton>(*w, "Rectangle_Connect")->click();
    const TMainFormProbe probe(*program);
    ASSERT_TRUE(probe.UsbLink().IsOpen());
    EXPECT_EQ(probe.Sequencer().TabQueue(), 0); // no read-out started
    EXPECT_FALSE(
        Find<QPlainTextEdit>(*w, "Memo_Connection_Status")->toPlainText().contains("Device connected"));
    program->Session().SetFactoryResetActive(false);

    Find<QRadioButton>(*w, "RadioButton_Connection_SelectWiFi")->setChecked(true);
    w->ShowConnectionState(TConnectionState::csConnected);
    EXPECT_FALSE(w->PRVX_Connected()); // the USB port is open, but WiFi is selected
    Find<QRadioButton>(*w, "RadioButton_Connection_SelectUSB")->setChecked(true);
    w->ShowConnectionState(TConnectionState::csConnected);
    EXPECT_TRUE(w->PRVX_Connected());
}

TEST_F(MainWindowTest, ClosesWithWifiSelectedAndNothingConnected)
{
    auto program = MakeProgram();
    TMainForm *w = &program->Window();
    Find<QRadioButton>(*w, "RadioButton_Connection_SelectWiFi")->setChecked(true);
    EXPECT_TRUE(w->close());
}

TEST_F(MainWindowTest, CloseIsRefusedDuringAWifiReset)
{
    auto program = MakeProgram();
    TMainForm *w = &program->Window();
    w->SetWIFI_ResetActive(true);
    EXPECT_FALSE(w->close());
    w->SetWIFI_ResetActive(false);
    EXPECT_TRUE(w->close());
}
