// The version popup: serial number texts, the WiFi defaults, the reset input checks, the
// factory command's steps and the updater launch.
#include "FactoryResetFlow.h"
#include "FakePageContext.h"
#include "PageVersion.h"
#include "SentenceLink.h"
#include "Unit_SVOX.h"
#include "UpdaterLaunch.h"
#include "VersionTexts.h"
#include "uMR_ExchangeItems.h"
#include "uMR_NMEA_Codec.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each row checks SerialText and then feeds that result, not the raw device text, into
// DefaultWifiPassword. A serial number that SerialText turns into "no SN!" or into an empty string
// therefore gets "no SN!" as its password. So does a serial text that is kept but holds a letter,
// as "12A4" shows.
TEST(VersionTexts, SerialTextAndDefaultPassword)
{
    // The expected passwords below hold only for this pair of values passed as the rule.
    const TWifiPasswordRule rule{100, 500};
    const struct {
        const char *serNo, *serial, *password;
    } cases[] = {
        {"000123", "123", "0022300377"},
        {"7", "7", "0010700493"},
        {"600", "600", "0070000100"},         // above the reference: the distance stays positive
        {"123456", "123456", "123556122956"}, // groups grow past five digits
        {"", "no SN!", "no SN!"},
        {"000", "", "no SN!"}, // only zeros: no number left
        {"12A4", "12A4", "no SN!"},
        {"1234567890123456", "1234567890123456", "no SN!"}, // too long to be a serial number
    };
    for (const auto &c : cases) {
        // Leading zeros are dropped ("000123" gives "123"). An empty input becomes "no SN!", while
        // "000" leaves an empty string.
        const QString serial = SerialText(QString::fromLatin1(c.serNo));
        EXPECT_EQ(serial, QString::fromLatin1(c.serial)) << c.serNo;
        // The serial number goes into each failure message so a failing row can be found.
        EXPECT_EQ(DefaultWifiPassword(serial, rule), QString::fromLatin1(c.password)) << c.serNo;
    }
}

// The device's seconds as a date a person reads; anything else as it came.
TEST(VersionTexts, ProductionDateAsUtcDateAndTime)
{
    // Both "0x" and "0X" prefixes are read. Text that is not a complete hex number, has more than
    // 16 hex digits, or gives seconds outside what a date can show comes back exactly as given.
    const std::pair<const char *, const char *> cases[] = {
        {"0x65A79E18", "2024-01-17 09:30:00 UTC"},
        {"0x00000000", "1970-01-01 00:00:00 UTC"},
        {"0X5f5e1000", "2020-09-13 12:26:40 UTC"},
        {"0xFFFFFFFFFFFFFFFF", "1969-12-31 23:59:59 UTC"}, // before 1970: two's complement
        {"0x7FFFFFFFFFFFFFFF", "0x7FFFFFFFFFFFFFFF"},      // past any year a date can show
        {"0x", "0x"},
        {"0x12345678901234567", "0x12345678901234567"},
        {"0xG1", "0xG1"},
        {"2024-01-17", "2024-01-17"},
        {"", ""},
    };
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(ProductionDateText(QString::fromLatin1(text)), QString::fromLatin1(shown)) << text;
}

// The rows show the order the problems are reported in: an empty PIN first (even with no key),
// then a missing key (even with a too-short PIN), then a PIN length other than four. A
// four-character PIN that is not all ASCII digits raises no input problem but still fails
// verification.
TEST(VersionTexts, ResetInputInTheOrderToFixIt)
{
    const QString key = QStringLiteral("0123456789ABCDEF");
    const struct {
        QString key, pin;
        const char *problem;
        bool verified;
    } cases[] = {
        {QString(), QString(), VersionText::PinEmpty, false},
        {key, QString(), VersionText::PinEmpty, false},
        {QString(), QStringLiteral("1234"), VersionText::NoKey, false},
        {QString(), QStringLiteral("12"), VersionText::NoKey, false},
        {key, QStringLiteral("123"), VersionText::PinLength, false},
        {key, QStringLiteral("12345"), VersionText::PinLength, false},
        {key, QStringLiteral("12a4"), "", false},
        {key, QStringLiteral("١٢٣٤"), "", false}, // digits, but not the device's
        {key, QStringLiteral("0815"), "", true},
    };
    for (const auto &c : cases) {
        // An empty problem text means the input is fine and the PIN goes on to verification.
        EXPECT_EQ(ResetInputProblem(c.key, c.pin), QString::fromUtf8(c.problem)) << qPrintable(c.pin);
        EXPECT_EQ(VerifyResetPIN(c.key, c.pin), c.verified) << qPrintable(c.pin);
    }
}

// Fake page context that counts key read requests and ignores other reads. Messages and Questions
// are aliases of the base's lists, so the tests read what the popup reported. Resets and Releases
// are counted by the fixture's signal connections, not by the host.
class FakeVersionHost : public TFakePageContext {
public:
    // The comparison adds 1 only when the requested set is ReqSets::Key.
    void StartRead(TReqSet job, int32_t) override { KeyRequests += job == ReqSets::Key; }
    QStringList &Messages = messages;
    QStringList &Questions = questions;
    int KeyRequests = 0, Resets = 0, Releases = 0;
};

// Members are built in declaration order. The folder, host, settings and lock exist before the
// popup that takes them, and the connections are made after the popup exists.
class VersionPopupTest : public ::testing::Test {
protected:
    void SetUp() override { popup.OpenInfo(true); }
    template <class T>
    T *Part(const char *name)
    {
        // Looks the child up by object name among the popup's descendants.
        return popup.findChild<T *>(QString::fromLatin1(name));
    }
    void Click(const char *name) { Part<QPushButton>(name)->click(); }
    void OpenResetView()
    {
        Click("Button_InfoOnReset");
        ASSERT_TRUE(Part<QWidget>("Layout_Factory_Reset")->isVisible());
    }

    // The popup gets this fresh, empty folder, so no updater program is present in it.
    QTemporaryDir dir;
    FakeVersionHost host;
    TSVOX_Setting settings;
    QRecursiveMutex lock;
    TPopupVerInfo popup{host, settings, lock, dir.path(), nullptr};
    // The connections are members so they exist before SetUp opens the popup. Each signal raises
    // the host's counter.
    QMetaObject::Connection reset =
        QObject::connect(&popup, &TPopupVerInfo::FactoryResetRequested, [this] { ++host.Resets; });
    QMetaObject::Connection release =
        QObject::connect(&popup, &TPopupVerInfo::UsbPortReleaseRequested, [this] { ++host.Releases; });
};

// Each refused row sets its own key and PIN, so the rows do not depend on each other. Every
// refusal leaves one message and no reset signal, and it leaves the key in the settings at its
// default. So the checks run before anything is taken into the model or sent.
TEST_F(VersionPopupTest, ExecuteResetChecksBeforeAnythingIsSent)
{
    const QString key = QStringLiteral("0123456789ABCDEF");
    const struct {
        QString key, pin;
        const char *message;
    } refused[] = {
        {key, QStringLiteral("123"), VersionText::PinLength},
        {key, QString(), VersionText::PinEmpty},
        {QString(), QStringLiteral("1234"), VersionText::NoKey},
        {key, QStringLiteral("12x4"), VersionText::PinIncorrect},
    };
    OpenResetView();
    for (const auto &c : refused) {
        popup.SetKeyText(c.key);
        Part<QLineEdit>("Edit_Info_Pin")->setText(c.pin);
        // "12x4" passes the input checks, so it is refused only at verification, with
        // PinIncorrect.
        Click("Button_Info_FactoryReset");
        ASSERT_FALSE(host.Messages.isEmpty());
        EXPECT_EQ(host.Messages.takeLast(), QString::fromLatin1(c.message));
        EXPECT_EQ(host.Resets, 0);
        EXPECT_EQ(settings.Key(), TSVOX_KEY{}) << "nothing taken into the model";
    }

    // A valid key and PIN give one reset signal and no message. The pair goes into the settings,
    // both fields are cleared, and the popup closes.
    popup.SetKeyText(key);
    Part<QLineEdit>("Edit_Info_Pin")->setText(QStringLiteral("4711"));
    Click("Button_Info_FactoryReset");
    EXPECT_EQ(host.Resets, 1);
    EXPECT_TRUE(host.Messages.isEmpty());
    EXPECT_EQ(settings.Key(), (TSVOX_KEY{key, QStringLiteral("4711")}));
    EXPECT_TRUE(popup.KeyText().isEmpty());
    EXPECT_TRUE(Part<QLineEdit>("Edit_Info_Pin")->text().isEmpty());
    EXPECT_FALSE(popup.isVisible());
}

// With an empty key field, Get key sends one key read request at once. Once ShowKey has filled the
// field, the same click asks AskNewKey through the host instead. With this fake host's answer, no
// new request is sent and the key stays.
TEST_F(VersionPopupTest, GetKeyAsksFirstWhenAKeyIsThere)
{
    OpenResetView();
    Click("Button_Info_GetKey");
    EXPECT_EQ(host.KeyRequests, 1);
    EXPECT_TRUE(host.Questions.isEmpty());

    popup.ShowKey(TNMEA_KEY{QStringLiteral("FEDCBA9876543210"), QString()});
    EXPECT_EQ(popup.KeyText(), QStringLiteral("FEDCBA9876543210"));
    Click("Button_Info_GetKey");
    EXPECT_EQ(host.KeyRequests, 1);
    EXPECT_EQ(host.Questions, QStringList{QString::fromLatin1(VersionText::AskNewKey)});
    EXPECT_EQ(popup.KeyText(), QStringLiteral("FEDCBA9876543210"));
}

// On opening, a 16-character key makes the key field read-only and an empty key makes it editable.
// Any other length keeps the read-only state it had before.
TEST_F(VersionPopupTest, KeyFieldLocksOnAFullKeyWhenOpened)
{
    auto *key = Part<QLineEdit>("Edit_Info_Key");
    const struct {
        QString before;
        bool readOnlyBefore;
        bool readOnlyAfter;
    } cases[] = {
        {QStringLiteral("0123456789ABCDEF"), false, true},
        {QString(), true, false},
        {QStringLiteral("0123"), true, true}, // other lengths leave it as it was
        {QStringLiteral("0123"), false, false},
    };
    for (const auto &c : cases) {
        // Closing first makes each OpenInfo a new opening, so the lock rule runs again for every
        // row.
        popup.close();
        popup.SetKeyText(c.before);
        key->setReadOnly(c.readOnlyBefore);
        popup.OpenInfo(false);
        EXPECT_EQ(key->isReadOnly(), c.readOnlyAfter) << qPrintable(c.before);
    }
}

// The serial number label shows SerialText of the device text. WifiDefaultsChanged fires once per
// reply, with an SSID made of a fixed prefix plus that serial text. The password comes from the
// one-argument DefaultWifiPassword, which uses its default rule.
TEST_F(VersionPopupTest, VersionReplyFillsValuesAndWifiDefaults)
{
    QSignalSpy wifi(&popup, &TPopupVerInfo::WifiDefaultsChanged);
    popup.ShowVersion(TNMEA_VER{QStringLiteral("MRV"), QStringLiteral("000123"), QStringLiteral("AIS-B2"),
                                QStringLiteral("2.14"), QStringLiteral("C")});
    EXPECT_EQ(Part<QLabel>("Label_Info_SN_Value")->text(), QStringLiteral("123"));
    EXPECT_EQ(Part<QLabel>("Label_Info_Model_Value")->text(), QStringLiteral("AIS-B2"));
    EXPECT_EQ(Part<QLabel>("Label_Info_FW_Value")->text(), QStringLiteral("2.14"));
    EXPECT_EQ(Part<QLabel>("Label_Info_HW_Value")->text(), QStringLiteral("C"));
    ASSERT_EQ(wifi.size(), 1);
    EXPECT_EQ(wifi[0][0].toString(), QStringLiteral("Marivo_123"));
    EXPECT_EQ(wifi[0][1].toString(), DefaultWifiPassword(QStringLiteral("123")));

    // An empty reply gives "no SN!" as the serial text, the same text after the SSID prefix, and
    // "no SN!" as the password.
    popup.ShowVersion(TNMEA_VER{});
    EXPECT_EQ(Part<QLabel>("Label_Info_SN_Value")->text(), QStringLiteral("no SN!"));
    EXPECT_EQ(wifi[1][0].toString(), QStringLiteral("Marivo_no SN!"));
    EXPECT_EQ(wifi[1][1].toString(), QStringLiteral("no SN!"));
}

// Before any reply every value says it has not been read; the production date shows as a
// date, with the device's text as its tooltip and on the clipboard after OK.
TEST_F(VersionPopupTest, ValuesSayNotReadThenTheProductionDateShowsAsADate)
{
    for (const char *value : {"Label_Info_FW_Value", "Label_Info_HW_Value", "Label_Info_MFD_Value",
                              "Label_Info_Model_Value", "Label_Info_SN_Value"})
        EXPECT_EQ(Part<QLabel>(value)->text(), QStringLiteral("(not read)")) << value;
    TNMEA_PRODDATE date;
    // The label shows the converted date. The device's raw text is kept as the tooltip.
    date.UNIX_Time = QStringLiteral("0x5F5E1000");
    popup.ShowProductionDate(date);
    EXPECT_EQ(Part<QLabel>("Label_Info_MFD_Value")->text(), QStringLiteral("2020-09-13 12:26:40 UTC"));
    EXPECT_EQ(Part<QLabel>("Label_Info_MFD_Value")->toolTip(), QStringLiteral("0x5F5E1000"));
    // OK copies the raw production date text to the system clipboard and closes the popup.
    Click("Button_Info_OK");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("0x5F5E1000"));
    EXPECT_FALSE(popup.isVisible());
}

// The fixture's folder holds no updater. Update first asks for the USB port release, then reports
// one message with the full path where the program was looked for.
TEST_F(VersionPopupTest, MissingUpdaterIsReported)
{
    Click("Button_Info_Update");
    EXPECT_EQ(host.Releases, 1);
    ASSERT_EQ(host.Messages.size(), 1);
    EXPECT_TRUE(host.Messages[0].contains(dir.filePath(QString::fromLatin1(UpdaterLaunch::ProgramName))))
        << qPrintable(host.Messages[0]);
}

// Start returns an empty string when it launched the program and a message otherwise. The three
// stages are: no file, a file without the execute bit, and an executable file.
TEST(UpdaterLaunch, StartsOnlyAnExecutableProgramInTheFolder)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QString::fromLatin1(UpdaterLaunch::ProgramName));
    EXPECT_FALSE(UpdaterLaunch::Start(dir.path()).isEmpty()) << "missing";

    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString mark = dir.filePath(QStringLiteral("started"));
    // The script writes its argument count to a mark file, which shows both that it ran and how
    // many arguments it got.
    file.write(QStringLiteral("#!/bin/sh\necho \"$#\" > '%1'\n").arg(mark).toUtf8());
    file.close();
    EXPECT_FALSE(UpdaterLaunch::Start(dir.path()).isEmpty()) << "not executable";

    // setPermissions replaces the whole set, so read and write are given again along with execute.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(UpdaterLaunch::Start(dir.path()).isEmpty());
    // The script may still be running when Start returns, so the test waits up to ten seconds for
    // the mark file to fill.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(mark).size() > 0; }, 10000));
    QFile started(mark);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().trimmed(), QByteArray("0")) << "no arguments";
}

// The flow's steps as a log, with the time each step came since the one before.
class RecordingHost : public IFactoryResetHost, public ISentenceLink {
public:
    // Serves as both the reset host and the sentence link, so the flow's host calls and its
    // sentences land in one ordered log.
    void SetFactoryResetActive(bool value) override { Add(value ? "active" : "inactive"); }
    void SetBusy(bool busy) override { Busy = busy; }
    void SwitchSelectedLinkOff() override
    {
        Add("off");
        Open = false;
        Busy = false; // as the disconnected display does
    }
    bool OpenUsbPort() override
    {
        Add("open");
        Open = true;
        return true;
    }
    void CloseUsbPort() override
    {
        Add("close");
        Open = false;
    }
    void ShowDisconnected() override { Add("disconnected"); }
    // A sentence sent while the link is closed is logged as "lost", so a send after "off" or
    // "close" shows up in the steps.
    void SendSentence(const QString &body) override { Add((Open ? "send " : "lost ") + body.toStdString()); }
    bool UsbSelected() const override { return Usb; }
    bool SelectedLinkOpen() const override { return Open; }

    void Add(const std::string &step)
    {
        Steps.push_back(step);
        // restart returns the milliseconds since the previous step and starts timing the next gap.
        Gaps.push_back(Clock.restart());
        BusyAt.push_back(Busy);
    }

    bool Usb = true;
    bool Open = true;
    bool Busy = false;
    QElapsedTimer Clock;
    std::vector<std::string> Steps;
    std::vector<qint64> Gaps;
    std::vector<bool> BusyAt;
};

// Over USB the flow switches the link off, reopens the port before sending and closes it
// afterwards. Over another link it sends first and then switches off. Each minimum gap is an
// unscaled pause, converted with the same TTiming the flow got, with 1 ms of slack. The busy check
// skips the first and last steps, where the lock is not yet set or already cleared.
TEST(FactoryResetFlow, WireSequenceAndPausesPerLink)
{
    const struct {
        bool usb;
        std::vector<std::string> steps;
        std::vector<qint64> minGaps; // real ms before each step
    } cases[] = {
        {true,
         {"active", "off", "open", "send PMRV,SET,FACTORY,4711", "close", "inactive", "disconnected"},
         {0, 0, 2000, 200, 200, 1000, 0}},
        {false,
         {"active", "send PMRV,SET,FACTORY,4711", "off", "inactive", "disconnected"},
         {0, 0, 200, 3000, 0}},
    };
    const TTiming timing{0.05};
    for (const auto &c : cases) {
        RecordingHost host;
        host.Usb = c.usb;
        TFactoryResetFlow flow(host, host, timing);
        QSignalSpy finished(&flow, &TFactoryResetFlow::Finished);
        host.Clock.start();
        flow.Start(QStringLiteral("4711"));
        flow.Start(QStringLiteral("9999")); // a second press while it runs changes nothing
        // wait runs the event loop so the flow's timed steps can happen, giving up after ten
        // seconds.
        ASSERT_TRUE(finished.wait(10000));
        EXPECT_FALSE(flow.Running());
        EXPECT_EQ(host.Steps, c.steps);
        // Bounded by both sizes, so a log with too few steps fails on the steps comparison instead
        // of reading past its end.
        for (size_t i = 0; i < c.minGaps.size() && i < host.Gaps.size(); ++i)
            EXPECT_GE(host.Gaps[i], timing.Interval(int32_t(c.minGaps[i])) - 1) << host.Steps[i];
        // Locked from the start to the end, although the link going unlocks the window.
        for (size_t i = 1; i + 1 < host.BusyAt.size(); ++i)
            EXPECT_TRUE(host.BusyAt[i]) << host.Steps[i];
    }
}

} // namespace
