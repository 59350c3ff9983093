// The WiFi page on its own: the connection type rule, the buttons only the tool sets, the
// USB-power notice; the refusals of the router setup and the module reset; the router setup
// with and without its outside program.
#include "FormWiFiHelp.h"
#include "PageWiFi.h"
#include "RouterSetup.h"
#include "Program.h"
#include "WifiModuleReset.h"

#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Any address in the 192.168.16 network counts as a PC connection. Only an empty address means no
// connection. Everything else is a hotspot, including an address whose text merely starts the same
// way or contains the network later on.
TEST(WiFiConnectionType, FromTheModuleAddress)
{
    const struct {
        const char *ip;
        TWiFiConnectionType type;
    } cases[] = {
        {"", TWiFiConnectionType::NotConnected},
        {"192.168.16.254", TWiFiConnectionType::ConnectedToPC},
        {"192.168.16.1", TWiFiConnectionType::ConnectedToPC},
        {"192.168.1.50", TWiFiConnectionType::ConnectedToHotspot},
        {"192.168.160.7", TWiFiConnectionType::ConnectedToHotspot}, // same start, other network
        {"10.192.168.16.5", TWiFiConnectionType::ConnectedToHotspot},
        {"127.0.0.1", TWiFiConnectionType::ConnectedToHotspot},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WiFiConnectionTypeFor(QString::fromLatin1(c.ip)), c.type) << c.ip;
}

QRadioButton *Radio(QWidget &page, const char *name)
{
    return page.findChild<QRadioButton *>(QString::fromLatin1(name));
}

// The radio buttons follow only SetModuleIp. A mouse click or an arrow key moves the check for a
// moment and it is put back. The IP field shows the address that was set.
TEST(WiFiPage, TypeButtonsFollowTheAddressAndIgnoreTheOperator)
{
    TPageWiFi page;
    page.show();
    QRadioButton *pc = Radio(page, "RadioButton_SetupWiFi_TypePC");
    QRadioButton *router = Radio(page, "RadioButton_SetupWiFi_TypeRouter");
    QRadioButton *none = Radio(page, "RadioButton_SetupWiFi_TypeNoConnection");
    EXPECT_TRUE(none->isChecked());

    page.SetModuleIp(QStringLiteral("192.168.16.254"));
    EXPECT_TRUE(pc->isChecked());
    EXPECT_EQ(page.findChild<QLineEdit *>("Edit_SetupWifi_IP")->text(), QStringLiteral("192.168.16.254"));
    QTest::mouseClick(router, Qt::LeftButton);
    EXPECT_TRUE(pc->isChecked()) << "an operator's click is taken back";
    pc->setFocus();
    QTest::keyClick(pc, Qt::Key_Down); // arrow keys move the check in a group
    EXPECT_TRUE(pc->isChecked());

    page.SetModuleIp(QStringLiteral("192.168.1.50"));
    EXPECT_TRUE(router->isChecked());
    page.SetModuleIp(QString());
    EXPECT_TRUE(none->isChecked());
}

// While the power-only state is set, the notice panel fills the page rectangle and is the topmost
// widget at its centre. The reset button is disabled, and all of this is undone when the state is
// cleared. The second part shows the main window forwarding the same state to its own WiFi page.
TEST(WiFiPage, UsbPowerNoticeCoversThePageWhileTheWindowSaysSo)
{
    TPageWiFi page;
    page.resize(600, 400);
    page.show();
    auto *panel = page.findChild<QWidget *>("Panel_SetupWiFi_USBPower");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isHidden());
    page.SetUSB_PowerOnly(true);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->geometry(), page.rect());
    // What lies under the page's centre is the notice, not the page's controls.
    QWidget *atCentre = page.childAt(page.rect().center());
    EXPECT_TRUE(atCentre == panel || panel->isAncestorOf(atCentre));
    // ... and Tab cannot reach them either.
    auto *reset = page.findChild<QPushButton *>("Button_SetupWiFi_Reset");
    EXPECT_FALSE(reset->isEnabled());
    page.SetUSB_PowerOnly(false);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(reset->isEnabled());

    // The window passes the device's report on to its WiFi page.
    TProgram program;
    TMainForm &window = program.Window();
    // findChild searches the window's whole widget tree, so the panel of the window's WiFi page is
    // found by name.
    auto *windowPanel = window.findChild<QWidget *>("Panel_SetupWiFi_USBPower");
    window.SetUSB_PowerOnly(true);
    EXPECT_FALSE(windowPanel->isHidden());
    window.SetUSB_PowerOnly(false);
    EXPECT_TRUE(windowPanel->isHidden());
}

// A window as the router setup and the reset see it.
struct FakeWindow {
    bool usbSelected = true;
    bool portOpen = true;
    bool powerOnly = false;
    bool resetActive = false;
    int searches = 0;
    QStringList popups;
    QString lastTitle;

    // Each callback captures this and reads the flags when it is called, so flags changed after
    // Host() still count, and the window must outlive the returned host. Opening the port and
    // writing a sentence succeed exactly when portOpen is set. Searches are counted and
    // information popups are recorded with their title.
    TWifiSetupHost Host()
    {
        TWifiSetupHost h;
        h.UsbSelected = [this] { return usbSelected; };
        h.UsbPortOpen = [this] { return portOpen; };
        h.USB_PowerOnly = [this] { return powerOnly; };
        h.ShowInformation = [this](const QString &text, const QString &title) {
            popups << text;
            lastTitle = title;
        };
        h.FindIPwithUDP = [this] { ++searches; };
        h.SetWIFI_ResetActive = [this](bool active) { resetActive = active; };
        h.CloseUsbLink = [] {};
        h.SetBusy = [](bool) {};
        h.OpenUsbPort = [this] { return portOpen; };
        h.WriteUsbSentence = [this](const QString &) { return portOpen; };
        h.ShowResetting = [] {};
        h.ShowConnected = [] {};
        h.ShowDisconnected = [] {};
        h.RunUSBTask = [] {};
        return h;
    }
};

// The rows show the order of the checks: a link other than USB first, then power-only, then a
// closed port. Only when all pass does the click ask its question, mark the reset active and set
// the progress back to 0. No row leaves the reset running.
TEST(WifiModuleReset, RefusesOrAsks)
{
    const struct {
        bool usbSelected, portOpen, powerOnly;
        const char *popup;
        bool asks;
    } cases[] = {
        {false, true, false, WifiResetText::OverWiFi, false},
        {false, false, true, WifiResetText::OverWiFi, false}, // the link choice is checked first
        {true, true, true, WifiResetText::UsbPowerOnly, false},
        {true, false, true, WifiResetText::UsbPowerOnly, false},
        {true, false, false, WifiResetText::NoUsb, false},
        {true, true, false, WifiResetText::Question, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.popup);
        FakeWindow window;
        window.usbSelected = c.usbSelected;
        window.portOpen = c.portOpen;
        window.powerOnly = c.powerOnly;
        TPageWiFi page;
        // A progress of 17 set beforehand tells a refusal, which keeps it, from a start, which
        // clears it.
        page.SetResetProgress(17);
        TWifiModuleReset reset(window.Host(), page, TTiming{});
        reset.ResetClick();
        EXPECT_EQ(window.popups, QStringList{QString::fromLatin1(c.popup)});
        EXPECT_EQ(window.lastTitle, QStringLiteral("Information"));
        EXPECT_EQ(window.resetActive, c.asks);
        EXPECT_EQ(page.ResetProgress(), c.asks ? 0 : 17);
        EXPECT_FALSE(page.ResetRunning());
    }
}

// The length field of the eighth of the 14 rows is the hex length of the AT command text. With
// "Marivo_" and ten password digits that is 11+7+1+8+1+10 = 38, written 26. Empty texts give 21,
// written 15.
TEST(WifiModuleReset, AccessPointCommandTakesAsManyHexDigitsAsItsLengthNeeds)
{
    const struct {
        const char *ssid, *password, *body;
    } cases[] = {
        {"Marivo_", "0123456789", "PMRV,SET,WIFI_CMD,26,1,at+RapWIFI=Marivo_,wpa2_aes,0123456789"},
        {"", "", "PMRV,SET,WIFI_CMD,15,1,at+RapWIFI=,wpa2_aes,"},
    };
    for (const auto &c : cases) {
        const std::vector<TWifiResetRow> rows =
            WifiResetSentences(QString::fromLatin1(c.ssid), QString::fromLatin1(c.password));
        ASSERT_EQ(rows.size(), 14u);
        EXPECT_EQ(rows[7].Body, QString::fromLatin1(c.body));
    }
    // An SSID of 250 characters gives 271, which needs three hex digits: 10F.
    const QString longSsid(250, QLatin1Char('s'));
    EXPECT_TRUE(WifiResetSentences(longSsid, QString())[7].Body.startsWith(
        QLatin1String("PMRV,SET,WIFI_CMD,10F,1,")));
}

// Receives what the tool hands the system's browser.
class UrlSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by the name "Open" once the sink is registered for http, so
    // no real browser is started.
    void Open(const QUrl &url) { urls << url; }
};

class RouterSetupTest : public ::testing::Test {
protected:
    // The loopback module address makes every expected URL local. Registering the sink for http
    // keeps URLs from leaving the test, and TearDown removes it again.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        page.SetModuleIp(QStringLiteral("127.0.0.1"));
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &sink, "Open");
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

    // A stand-in for the outside program: writes its argument count and arguments beside it.
    void InstallProgram()
    {
        // The script writes its argument count and then each argument on a line of its own into
        // args.txt beside itself.
        QFile program(folder.filePath(QString::fromLatin1(TRouterSetup::ProgramName)));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
        program.close();
        // The execute bit is added to the permissions the file already has.
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    }
    QStringList ProgramArgs() const
    {
        QFile file(folder.filePath(QStringLiteral("args.txt")));
        // A missing file, because the program never ran, gives an empty list.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QTemporaryDir folder;
    FakeWindow window;
    TPageWiFi page;
    TForm_WiFi_Help help;
    UrlSink sink;
};

// The rows show the order of the checks: power-only before the USB port, and the USB port before a
// known module address. Each refusal shows one popup titled "Information", starts no UDP search
// and leaves the help hidden. The installed program never runs, so it writes no argument file.
TEST_F(RouterSetupTest, RefusesWithoutPowerUsbOrModule)
{
    const struct {
        bool powerOnly, portOpen;
        const char *ip;
        const char *popup;
    } cases[] = {
        {true, false, "", RouterSetupText::UsbPowerOnly},
        {false, false, "192.168.16.254", RouterSetupText::NoUsb},
        {false, true, "", RouterSetupText::NoModule},
    };
    InstallProgram();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.popup);
        // A new FakeWindow for each row, so popups and searches from earlier rows do not count.
        window = FakeWindow{};
        window.portOpen = c.portOpen;
        window.powerOnly = c.powerOnly;
        page.SetModuleIp(QString::fromLatin1(c.ip));
        TRouterSetup setup(window.Host(), page, help, folder.path(), true);
        setup.Execute();
        EXPECT_EQ(window.popups, QStringList{QString::fromLatin1(c.popup)});
        EXPECT_EQ(window.lastTitle, QStringLiteral("Information"));
        EXPECT_EQ(window.searches, 0);
        EXPECT_TRUE(help.isHidden());
    }
    EXPECT_TRUE(ProgramArgs().isEmpty());
}

// With everything in place, one search runs and the help opens. The program then gets one
// argument, the list page on the module's address. After the program ends, the help hides and a
// second search runs, with no browser hand-off and no popup.
TEST_F(RouterSetupTest, ProgramGetsTheListAddressThenTheModuleIsSearchedAgainAndTheHelpCloses)
{
    InstallProgram();
    TRouterSetup setup(window.Host(), page, help, folder.path(), true);
    setup.Execute();
    EXPECT_EQ(window.searches, 1);
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.windowTitle(), QStringLiteral("WiFi Help"));
    // The help hides only once the program has finished, so this wait also waits for the argument
    // file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return help.isHidden(); }, 10000));
    EXPECT_EQ(ProgramArgs(),
              (QStringList{QStringLiteral("1"), QStringLiteral("http://127.0.0.1/wifi_list1.asp")}));
    EXPECT_EQ(window.searches, 2);
    EXPECT_TRUE(sink.urls.isEmpty());
    EXPECT_TRUE(window.popups.isEmpty());
}

// The first two rows run with no program in the fresh folder. The third writes a non-script file
// with the execute bit set, which cannot run. In every row the help stays open and only the first
// search runs. For the 192.168.16 address, a popup containing the URL takes the place of the
// browser.
TEST_F(RouterSetupTest, WithoutARunnableProgramTheBrowserGetsTheAddressAndTheHelpStays)
{
    const struct {
        const char *ip;
        bool programThatCannotRun, opened;
    } cases[] = {
        {"127.0.0.1", false, true},
        {"192.168.16.254", false, false}, // loopback mode opens no outside address
        {"127.0.0.1", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ip);
        if (c.programThatCannotRun) {
            QFile program(folder.filePath(QString::fromLatin1(TRouterSetup::ProgramName)));
            ASSERT_TRUE(program.open(QIODevice::WriteOnly));
            program.write("not a program");
            program.close();
            program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        }
        sink.urls.clear();
        window = FakeWindow{};
        help.hide();
        page.SetModuleIp(QString::fromLatin1(c.ip));
        TRouterSetup setup(window.Host(), page, help, folder.path(), true);
        setup.Execute();
        const QUrl url(QStringLiteral("http://%1/wifi_list1.asp").arg(QString::fromLatin1(c.ip)));
        if (c.opened) {
            // The hand-off to the sink can arrive after Execute returns, so the test waits up to
            // five seconds for it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !sink.urls.isEmpty(); }, 5000));
            EXPECT_EQ(sink.urls, QList<QUrl>{url});
            EXPECT_TRUE(window.popups.isEmpty());
        } else {
            EXPECT_TRUE(sink.urls.isEmpty());
            ASSERT_EQ(window.popups.size(), 1);
            EXPECT_TRUE(window.popups[0].contains(url.toString()));
        }
        EXPECT_TRUE(help.isVisible());
        EXPECT_EQ(window.searches, 1);
    }
}

} // namespace

#include "test_wifi_page.moc"
