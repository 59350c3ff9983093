// The transmitter, CPA, anchor and flash sub-pages against the simulated transponder over a
// pseudo-terminal: what each page reads on entry, what a change writes and stores, the
// hardware switch holding an alarm on, and the flash format in both storage modes.
#include "DevSimProcess.h"
#include "QtPrinters.h"
#include "TextShade.h"
#include "UsbSessionRig.h"
#include "uMR_NMEA_Codec.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The tool's intervals (and its clock) run ten times faster; the device answers at once.
constexpr double kScale = 0.1;

QString Framed(const char *body)
{
    return NMEA_BuildSentence(QString::fromLatin1(body));
}

QStringList Framed(std::initializer_list<const char *> bodies)
{
    QStringList out;
    for (const char *body : bodies)
        out << Framed(body);
    return out;
}

class SetupPagesSession : public ::testing::Test {
public: // the cases' actions use the helpers
    // Starts the simulator with `config` as its scenario's configuration (and the `faults` of its
    // command line), connects and waits
    // until the read-out and the Basic Setup re-read have ended.
    void Connect(const QJsonObject &config = {}, const QStringList &faults = {})
    {
        QStringList args = faults;
        if (!config.isEmpty()) {
            const QString path = rig.FilePath(QStringLiteral("scenario.json"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(QJsonObject{{"config", config}}).toJson());
            file.close();
            args << QStringLiteral("--scenario") << path;
        }
        ASSERT_TRUE(sim.Start(args)) << sim.Error().toStdString();
        rig.Open(kScale);
        ASSERT_TRUE(rig.Connect(sim.PtyPath()));
        ASSERT_TRUE(rig.WaitIdle());
    }
    // Advanced Settings, its interfaces re-read ended, then the sub-page.
    void ShowSub(TSetupPage sub)
    {
        rig.Find<QPushButton>("Button_Setup")->click();
        ASSERT_TRUE(rig.WaitIdle());
        rig.Find<QTabWidget>("TabControl_Setup")->setCurrentIndex(int(sub));
        ASSERT_TRUE(rig.WaitIdle());
    }
    // Lines the device received since `mark` lines had arrived.
    QStringList ReceivedSince(qsizetype mark) const { return sim.ReceivedLines().mid(mark); }
    // Waits until the device has received `expected` after `mark`, in that order.
    void ExpectReceived(qsizetype mark, const QStringList &expected)
    {
        QStringList got;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                got = ReceivedSince(mark);
                return got.size() >= expected.size();
            },
            5000));
        EXPECT_EQ(got, expected);
    }
    // Nothing but the page's re-read reaches the device after `mark`: the re-read is asked for
    // now, so once it has arrived anything sent before it has too.
    void ExpectOnlyReReadSince(qsizetype mark, const QStringList &reRead)
    {
        rig.Window().RequestPageData();
        ExpectReceived(mark, reRead);
        EXPECT_TRUE(rig.WaitIdle());
    }
    bool WaitPopup(const QString &text)
    {
        return QTest::qWaitFor(
            [&] { return rig.Probe().Popup().isVisible() && rig.Probe().Popup().Text() == text; }, 10000);
    }
    // The device's stored values of an item, as its flash file holds them.
    QString Stored(const char *item) const { return sim.StoredItem(item); }
    void TypeInto(const char *field, const char *text)
    {
        QLineEdit *edit = rig.Find<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

    TDevSimProcess sim;
    TUsbSessionRig rig;
};

// The store sequence that follows every save: the device's own GNSS output, the store
// command, the session's GNSS output.
const QStringList kStore =
    Framed({"PMRV,SET,GPSCONF,0,3,0,3,0,3,3,1", "PMRV,SET,SAVE", "PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2"});

} // namespace

TEST_F(SetupPagesSession, EachSubPageReadsItsItemsOnEntry)
{
    Connect();
    const struct {
        TSetupPage sub;
        QStringList queries;
    } cases[] = {
        {TSetupPage::Transmitter, Framed({"PMRV,GET,ALM", "PMRV,GET,SM", "PMRV,GET,SAIS,"})},
        {TSetupPage::CPA, Framed({"PMRV,GET,CPA"})},
        {TSetupPage::Anchor, Framed({"PMRV,GET,ANCHOR"})},
        {TSetupPage::Flash, Framed({"PMRV,GET,SD", "PMRV,GET,LOG"})},
    };
    auto *tabs = rig.Find<QTabWidget>("TabControl_Setup");
    rig.Find<QPushButton>("Button_Setup")->click();
    ASSERT_TRUE(rig.WaitIdle());
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.sub));
        const qsizetype mark = sim.ReceivedLines().size();
        tabs->setCurrentIndex(int(c.sub));
        ASSERT_TRUE(rig.WaitIdle());
        EXPECT_EQ(ReceivedSince(mark), c.queries);
    }
    // What the simulator's defaults show.
    EXPECT_EQ(rig.Find<QLineEdit>("Edit_SetupCPA_CPA")->text(), "926.00");
    EXPECT_EQ(rig.Find<QLineEdit>("Edit_SetupCPA_tCPA")->text(), "10");
    EXPECT_EQ(rig.Find<QLabel>("Label_SetupCPA_Activate")->text(), "active");
    EXPECT_EQ(rig.Find<QLabel>("Label_StatusBar_CPA")->text(), QString(QChar(0x2714)));
    EXPECT_EQ(rig.Find<QLineEdit>("Edit_SetupAnchor_Meter")->text(), "40");
    EXPECT_EQ(rig.Find<QLabel>("Label_SetupAnchor_Feet")->text(), "( 131 feet )");
    EXPECT_EQ(rig.Find<QLabel>("Label_StatusBar_Anchor")->text(), QString(QChar(0x2716)));
    EXPECT_TRUE(rig.Find<QCheckBox>("Switch_SetupTransmitter_Silent")->isChecked());
    EXPECT_EQ(rig.Find<QLabel>("Label_SetupTransmitter_SAIS")->text(), "not active");
    EXPECT_EQ(rig.Find<QLabel>("Label_SetupTransmitter_ALM")->text(), "yes");
    EXPECT_TRUE(rig.Find<QRadioButton>("RadioButton_SetupFlash_Log")->isChecked());
    EXPECT_TRUE(rig.Find<QRadioButton>("RadioButton_SetupFlash_Log")->isEnabled());
    EXPECT_EQ(rig.Find<QLabel>("Label_LogActive")->text(), "no logging");
}

// Each change writes its item (set sentence, then its query), stores it, and the device then
// holds the new value; the page shows what the device reports back.
TEST_F(SetupPagesSession, ChangesAreWrittenStoredAndReadBack)
{
    Connect();
    const struct {
        const char *name;
        TSetupPage sub;
        std::function<void(SetupPagesSession &)> change;
        const char *set;
        const char *query;
        const char *item;
        const char *stored;
    } cases[] = {
        {"transmitter off", TSetupPage::Transmitter,
         [](SetupPagesSession &t) { t.rig.Find<QCheckBox>("Switch_SetupTransmitter_Silent")->click(); },
         "PMRV,SET,SM,1", "PMRV,GET,SM", "SM", "1,0"},
        {"long-range on", TSetupPage::Transmitter,
         [](SetupPagesSession &t) { t.rig.Find<QCheckBox>("Switch_SetupTransmitter_SAIS")->click(); },
         "PMRV,SET,SAIS,1", "PMRV,GET,SAIS,", "SAIS", "1"},
        // The device's "1" is the switch's off.
        {"plotter alarms off", TSetupPage::Transmitter,
         [](SetupPagesSession &t) { t.rig.Find<QCheckBox>("Switch_SetupTransmitter_ALM")->click(); },
         "PMRV,SET,ALM,1", "PMRV,GET,ALM", "ALM", "1"},
        // 500 m are 26.998 hundredths of a mile.
        {"CPA values", TSetupPage::CPA,
         [](SetupPagesSession &t) {
             t.TypeInto("Edit_SetupCPA_CPA", "500");
             t.TypeInto("Edit_SetupCPA_tCPA", "12");
             t.rig.Find<QPushButton>("Button_SetupCPA_Save")->click();
         },
         "PMRV,SET,CPA,27,12,1", "PMRV,GET,CPA", "CPA", "27,12,1,0"},
        {"CPA off", TSetupPage::CPA,
         [](SetupPagesSession &t) {
             QTest::mouseClick(t.rig.Find<QWidget>("Panel_SetupCPA_Activate"), Qt::LeftButton);
         },
         "PMRV,SET,CPA,27,12,0", "PMRV,GET,CPA", "CPA", "27,12,0,0"},
        {"anchor radius", TSetupPage::Anchor,
         [](SetupPagesSession &t) {
             t.TypeInto("Edit_SetupAnchor_Meter", "100");
             t.rig.Find<QPushButton>("Button_SetupAnchor_Save")->click();
         },
         "PMRV,SET,ANCHOR,100,0", "PMRV,GET,ANCHOR", "ANCHOR", "100,0,0"},
        {"anchor on", TSetupPage::Anchor,
         [](SetupPagesSession &t) {
             QTest::mouseClick(t.rig.Find<QWidget>("Panel_SetupAnchor_Activate"), Qt::LeftButton);
         },
         "PMRV,SET,ANCHOR,100,1", "PMRV,GET,ANCHOR", "ANCHOR", "100,1,0"},
        {"logging on", TSetupPage::Flash,
         [](SetupPagesSession &t) { t.rig.Find<QCheckBox>("Switch_LoggingOn")->click(); }, "PMRV,SET,LOG,1",
         "PMRV,GET,LOG", "LOG", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ShowSub(c.sub);
        const qsizetype mark = sim.ReceivedLines().size();
        c.change(*this);
        ASSERT_TRUE(WaitPopup("Programming successful.")) << rig.Probe().Popup().Text().toStdString();
        rig.Probe().Popup().close();
        ExpectReceived(mark, QStringList{Framed(c.set), Framed(c.query)} + kStore);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Stored(c.item) == QLatin1String(c.stored); }, 3000))
            << Stored(c.item).toStdString();
        EXPECT_FALSE(rig.Window().Busy());
    }
    // The read-backs as the pages show them.
    EXPECT_EQ(rig.Find<QLineEdit>("Edit_SetupCPA_CPA")->text(), "500.04");
    EXPECT_EQ(rig.Find<QLabel>("Label_SetupCPA_Activate")->text(), "not active");
    EXPECT_EQ(rig.Find<QLabel>("Label_StatusBar_CPA")->text(), QString(QChar(0x2716)));
    EXPECT_EQ(rig.Find<QLabel>("Label_SetupAnchor_Feet")->text(), "( 328 feet )");
    EXPECT_EQ(rig.Find<QLabel>("Label_SetupAnchor_Activate")->text(), "active");
    EXPECT_EQ(rig.Find<QLabel>("Label_StatusBar_Anchor")->text(), QString(QChar(0x2714)));
    EXPECT_EQ(rig.Find<QLabel>("Label_LogActive")->text(), "logging");
}

// Entries the device cannot take are refused with a message that says why; nothing is sent.
TEST_F(SetupPagesSession, UnusableEntriesAreRefused)
{
    Connect();
    const struct {
        TSetupPage sub;
        const char *field;
        const char *typed;
        const char *save;
        const char *message;
        QStringList reRead;
    } cases[] = {
        {TSetupPage::CPA, "Edit_SetupCPA_CPA", "5OO", "Button_SetupCPA_Save",
         "CPA [meters] must be a number of meters, such as 500 or 277.80.", Framed({"PMRV,GET,CPA"})},
        {TSetupPage::CPA, "Edit_SetupCPA_tCPA", "1.5", "Button_SetupCPA_Save",
         "tCPA [min] must be a whole number of minutes, such as 10.", Framed({"PMRV,GET,CPA"})},
        {TSetupPage::Anchor, "Edit_SetupAnchor_Meter", "4.5", "Button_SetupAnchor_Save",
         "Marked value should only consist of numbers!", Framed({"PMRV,GET,ANCHOR"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        ShowSub(c.sub);
        const qsizetype mark = sim.ReceivedLines().size();
        TypeInto(c.field, c.typed);
        rig.Find<QPushButton>(c.save)->click();
        ASSERT_TRUE(rig.Probe().Popup().isVisible());
        EXPECT_EQ(rig.Probe().Popup().Text(), c.message);
        rig.Probe().Popup().close();
        EXPECT_FALSE(rig.Window().Busy());
        if (c.sub == TSetupPage::Anchor) { // the radius is marked, its feet text gone
            EXPECT_EQ(rig.Find<QLabel>("Label_SetupAnchor_Feet")->text(), "");
            EXPECT_TRUE(TextInShadeOf(*rig.Find<QLineEdit>(c.field), Qt::red));
        }
        ExpectOnlyReReadSince(mark, c.reRead);
    }
}

// The device's hardware switch holds both alarms on and silences the transmitter: the pages
// show it and refuse to change the alarms.
TEST_F(SetupPagesSession, HardwareSwitchHoldsTheAlarms)
{
    Connect({{"CPA", QJsonArray{50, 10, 0, 1}}, {"ANCHOR", QJsonArray{40, 0, 1}}, {"SM", QJsonArray{0, 1}}});
    const struct {
        TSetupPage sub;
        const char *label;
        const char *toggle;
        const char *panel;
        const char *symbol;
        const char *refusal;
        QStringList reRead;
    } cases[] = {
        {TSetupPage::CPA, "Label_SetupCPA_Activate", "Switch_SetupCPA_Activate", "Panel_SetupCPA_Activate",
         "Label_StatusBar_CPA",
         "Hardware switch active!\r\nYou cannot disable CPA while the Hardware switch is set.",
         Framed({"PMRV,GET,CPA"})},
        {TSetupPage::Anchor, "Label_SetupAnchor_Activate", "Switch_SetupAnchor_Activate",
         "Panel_SetupAnchor_Activate", "Label_StatusBar_Anchor", "Hardware switch active!",
         Framed({"PMRV,GET,ANCHOR"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ShowSub(c.sub);
        EXPECT_EQ(rig.Find<QLabel>(c.label)->text(), "Hardware switch active");
        EXPECT_TRUE(TextInShadeOf(*rig.Find<QLabel>(c.label), QColor::fromRgba(ColorWarning)))
            << rig.Find<QLabel>(c.label)->styleSheet().toStdString();
        EXPECT_TRUE(rig.Find<QCheckBox>(c.toggle)->isChecked());
        EXPECT_EQ(rig.Find<QLabel>(c.symbol)->text(), QString(QChar(0x2714)));
        EXPECT_TRUE(TextInShadeOf(*rig.Find<QLabel>(c.symbol), QColor::fromRgba(ColorGood)));
        EXPECT_FALSE(rig.Probe().Popup().isVisible()) << rig.Probe().Popup().Text().toStdString();

        const qsizetype mark = sim.ReceivedLines().size();
        QTest::mouseClick(rig.Find<QWidget>(c.panel), Qt::LeftButton);
        ASSERT_TRUE(rig.Probe().Popup().isVisible());
        EXPECT_EQ(rig.Probe().Popup().Text(), c.refusal);
        rig.Probe().Popup().close();
        EXPECT_TRUE(rig.Find<QCheckBox>(c.toggle)->isChecked());
        ExpectOnlyReReadSince(mark, c.reRead);
    }
    ShowSub(TSetupPage::Transmitter);
    EXPECT_FALSE(rig.Find<QCheckBox>("Switch_SetupTransmitter_Silent")->isChecked());
}

// In logging mode "Format" asks, "Yes" sends the command once, and the clock ends the format
// eleven ticks later; meanwhile the window is locked and does not close.
TEST_F(SetupPagesSession, FormatInLoggingMode)
{
    Connect();
    ShowSub(TSetupPage::Flash);
    const qsizetype mark = sim.ReceivedLines().size();
    rig.Find<QPushButton>("Button_SetupFlash_Format")->click();
    ASSERT_TRUE(rig.Probe().Popup().isVisible());
    EXPECT_EQ(rig.Probe().Popup().Text(),
              "WARNING: Formatting will result in loss of alle data, including manuel, "
              "logfiles and drivers! Proceed to format the SD card?");
    auto *yes = rig.Probe().Popup().findChild<QPushButton *>("Button_Popup_InformationError_OK");
    EXPECT_EQ(yes->text(), "Yes");
    EXPECT_TRUE(
        rig.Probe().Popup().findChild<QPushButton *>("Button_Popup_InformationError_Cancel")->isVisible());
    yes->click();

    auto *progress = rig.Find<QProgressBar>("ProgressBar_SetupFlash_Format");
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(rig.Find<QLabel>("Label_SetupFlash_Note")->isVisible());
    EXPECT_FALSE(rig.Find<QPushButton>("Button_Connection")->isEnabled());
    EXPECT_FALSE(rig.Window().close());
    EXPECT_TRUE(rig.Window().isVisible());
    ExpectReceived(mark, {Framed("PMRV,SET,SD,FORMAT")});
    EXPECT_TRUE(rig.Window()
                    .findChild<QPlainTextEdit *>("Memo_Connection_Status")
                    ->toPlainText()
                    .contains(Framed("PMRV,SET,SD,FORMAT")));

    ASSERT_TRUE(WaitPopup("Programming successful."));
    EXPECT_EQ(rig.Probe().Popup().Title(), "Information");
    EXPECT_EQ(progress->value(), 100);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(rig.Find<QPushButton>("Button_Connection")->isEnabled());
    EXPECT_EQ(ReceivedSince(mark), QStringList{Framed("PMRV,SET,SD,FORMAT")});
}

// A device in drive mode: once drive mode was chosen on the page, "Format" first saves logging
// mode and asks its question only after that save succeeded.
TEST_F(SetupPagesSession, FormatInDriveModeSwitchesToLoggingFirst)
{
    Connect({{"SD", "MSD"}});
    ShowSub(TSetupPage::Flash);
    auto *logMode = rig.Find<QRadioButton>("RadioButton_SetupFlash_Log");
    auto *driveMode = rig.Find<QRadioButton>("RadioButton_SetupFlash_Storage");
    ASSERT_TRUE(driveMode->isChecked());
    // The operator chooses drive mode (again): from now on the mode is saved.
    logMode->click();
    const qsizetype chosen = sim.ReceivedLines().size();
    driveMode->click();
    ASSERT_TRUE(WaitPopup("Programming successful."));
    rig.Probe().Popup().close();
    ExpectReceived(chosen, QStringList{Framed("PMRV,SET,SD,MSD"), Framed("PMRV,GET,SD")} + kStore);

    const qsizetype mark = sim.ReceivedLines().size();
    rig.Find<QPushButton>("Button_SetupFlash_Format")->click();
    EXPECT_TRUE(logMode->isChecked());
    const QString question =
        "Successfully switched to logging mode! WARNING: Formatting will result in loss of "
        "alle data, including manuel, logfiles and drivers! Proceed to format the SD card?";
    ASSERT_TRUE(WaitPopup(question)) << rig.Probe().Popup().Text().toStdString();
    ExpectReceived(mark, QStringList{Framed("PMRV,SET,SD,LOG"), Framed("PMRV,GET,SD")} + kStore);
    EXPECT_EQ(Stored("SD"), "LOG");
    auto *yes = rig.Probe().Popup().findChild<QPushButton *>("Button_Popup_InformationError_OK");
    EXPECT_EQ(yes->text(), "Yes");
    yes->click();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return sim.ReceivedLines().endsWith(Framed("PMRV,SET,SD,FORMAT")); }, 3000));
    ASSERT_TRUE(WaitPopup("Programming successful."));
    EXPECT_EQ(rig.Probe().Popup().Title(), "Information");
}

// A device found in drive mode, drive mode never chosen, and no MMSI yet: the mode buttons are
// locked, "Format" only shows logging mode, a second "Format" asks at once, "No" sends nothing.
TEST_F(SetupPagesSession, FormatInDriveModeBeforeDriveModeWasChosen)
{
    Connect({{"SD", "MSD"}, {"MMSI", "000000000"}});
    ShowSub(TSetupPage::Flash);
    auto *logMode = rig.Find<QRadioButton>("RadioButton_SetupFlash_Log");
    EXPECT_FALSE(logMode->isEnabled());
    EXPECT_FALSE(rig.Find<QRadioButton>("RadioButton_SetupFlash_Storage")->isEnabled());
    const qsizetype mark = sim.ReceivedLines().size();
    auto *format = rig.Find<QPushButton>("Button_SetupFlash_Format");
    format->click();
    EXPECT_TRUE(logMode->isChecked());
    EXPECT_FALSE(rig.Probe().Popup().isVisible());
    EXPECT_FALSE(rig.Probe().Sequencer().Timer_Scan().isActive());
    format->click();
    ASSERT_TRUE(rig.Probe().Popup().isVisible());
    EXPECT_TRUE(rig.Probe().Popup().Text().startsWith("WARNING: Formatting"));
    rig.Probe().Popup().findChild<QPushButton *>("Button_Popup_InformationError_Cancel")->click();
    EXPECT_FALSE(rig.Probe().Popup().isVisible());
    // Another sub-page's re-read marks the end (the flash page's own would show drive mode
    // again).
    rig.Find<QTabWidget>("TabControl_Setup")->setCurrentIndex(int(TSetupPage::CPA));
    ExpectReceived(mark, Framed({"PMRV,GET,CPA"}));
}

// The link went away under the page: "Yes" sends nothing, says so, and starts no progress.
TEST_F(SetupPagesSession, FormatWithoutLinkIsRefused)
{
    Connect();
    ShowSub(TSetupPage::Flash);
    rig.Probe().UsbLink().Close();
    rig.Find<QPushButton>("Button_SetupFlash_Format")->click();
    ASSERT_TRUE(rig.Probe().Popup().isVisible());
    rig.Probe().Popup().findChild<QPushButton *>("Button_Popup_InformationError_OK")->click();
    ASSERT_TRUE(WaitPopup("Cannot format. You are not connected!"));
    EXPECT_FALSE(rig.Find<QProgressBar>("ProgressBar_SetupFlash_Format")->isVisible());
    EXPECT_FALSE(sim.ReceivedLines().contains(Framed("PMRV,SET,SD,FORMAT")));
    EXPECT_TRUE(rig.Window().close());
}

// A change that cannot be saved (the port went away under the window) is reported, and the
// page shows the device's values again rather than the unsaved ones.
TEST_F(SetupPagesSession, FailedSaveShowsTheDevicesValuesAgain)
{
    Connect();
    ShowSub(TSetupPage::Transmitter);
    ShowSub(TSetupPage::CPA);
    rig.Probe().UsbLink().Close();
    const struct {
        const char *name;
        TSetupPage sub;
        std::function<void(SetupPagesSession &)> change;
        std::function<bool(SetupPagesSession &)> showsDevice;
    } cases[] = {
        {"long-range switch", TSetupPage::Transmitter,
         [](SetupPagesSession &t) { t.rig.Find<QCheckBox>("Switch_SetupTransmitter_SAIS")->click(); },
         [](SetupPagesSession &t) {
             return !t.rig.Find<QCheckBox>("Switch_SetupTransmitter_SAIS")->isChecked();
         }},
        {"CPA values", TSetupPage::CPA,
         [](SetupPagesSession &t) {
             t.TypeInto("Edit_SetupCPA_CPA", "500");
             t.rig.Find<QPushButton>("Button_SetupCPA_Save")->click();
         },
         [](SetupPagesSession &t) { return t.rig.Find<QLineEdit>("Edit_SetupCPA_CPA")->text() == "926.00"; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rig.Find<QTabWidget>("TabControl_Setup")->setCurrentIndex(int(c.sub));
        c.change(*this);
        ASSERT_TRUE(rig.Probe().Popup().isVisible());
        EXPECT_EQ(rig.Probe().Popup().Text(), "FAIL: Programming failed!\r\nNo connection to the device.");
        rig.Probe().Popup().close();
        EXPECT_TRUE(c.showsDevice(*this));
        EXPECT_FALSE(rig.Window().Busy());
    }
}

// The device does not take what was written and reports its old values on the read-back: no page
// may call that a success. The message names what the device kept; the page shows its values.
TEST_F(SetupPagesSession, ASaveTheDeviceDoesNotTakeFailsNamingTheItem)
{
    Connect({{"ANCHOR", QJsonArray{120, 0, 0}}},
            {QStringLiteral("--ignore-set"), QStringLiteral("ANCHOR,CPA,SAIS,SSD")});
    const QString fail = QStringLiteral("FAIL: Programming failed!\r\nThe device kept its own values of: ");
    const struct {
        const char *name;
        std::function<void(SetupPagesSession &)> change;
        const char *kept;
        std::function<bool(SetupPagesSession &)> showsDevice;
    } cases[] = {
        {"anchor radius",
         [](SetupPagesSession &t) {
             t.ShowSub(TSetupPage::Anchor);
             t.TypeInto("Edit_SetupAnchor_Meter", "75");
             t.rig.Find<QPushButton>("Button_SetupAnchor_Save")->click();
         },
         "Anchor alarm.",
         [](SetupPagesSession &t) { return t.rig.Find<QLineEdit>("Edit_SetupAnchor_Meter")->text() == "120"; }},
        {"CPA distance",
         [](SetupPagesSession &t) {
             t.ShowSub(TSetupPage::CPA);
             t.TypeInto("Edit_SetupCPA_CPA", "500");
             t.rig.Find<QPushButton>("Button_SetupCPA_Save")->click();
         },
         "CPA alarm.",
         [](SetupPagesSession &t) { return t.rig.Find<QLineEdit>("Edit_SetupCPA_CPA")->text() == "926.00"; }},
        {"long-range switch",
         [](SetupPagesSession &t) {
             t.ShowSub(TSetupPage::Transmitter);
             t.rig.Find<QCheckBox>("Switch_SetupTransmitter_SAIS")->click();
         },
         "Long-range AIS.",
         [](SetupPagesSession &t) {
             return !t.rig.Find<QCheckBox>("Switch_SetupTransmitter_SAIS")->isChecked();
         }},
        {"ship name",
         [](SetupPagesSession &t) {
             t.rig.Find<QPushButton>("Button_BaseInput")->click();
             ASSERT_TRUE(t.rig.WaitIdle());
             t.TypeInto("Edit_BaseInput_ShipName", "OTHER NAME");
             t.rig.Find<QPushButton>("Button_BaseInput_Save")->click();
         },
         "Vessel data and antenna position.",
         [](SetupPagesSession &t) {
             return t.rig.Find<QLineEdit>("Edit_BaseInput_ShipName")->text() == "SIMULATED VESSEL";
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*this);
        ASSERT_TRUE(WaitPopup(fail + QString::fromLatin1(c.kept)))
            << rig.Probe().Popup().Text().toStdString() << "\n"
            << sim.ReceivedLines().mid(sim.ReceivedLines().size() - 12).join('\n').toStdString() << "\n"
            << sim.Notes().mid(sim.Notes().size() - 8).join('\n').toStdString();
        rig.Probe().Popup().close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.showsDevice(*this); }, 3000));
        EXPECT_FALSE(rig.Window().Busy());
        ASSERT_TRUE(rig.WaitIdle());
    }
}
