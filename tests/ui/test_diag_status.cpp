// The diagnostics Status tab: the rules of the status-bar text and the transmitter verdict,
// the error and warning lists with their countdown, the lamp column, the decoding task, the
// service view, and the whole path from svox_devsim's reports to the window.
#include "DevSimProcess.h"
#include "Device.h"
#include "DiagLineTask.h"
#include "DiagStatusDisplay.h"
#include "ErrWarnGrid.h"
#include "LedRow.h"
#include "PageDiagStatus.h"
#include "QtPrinters.h"
#include "Reports.h"
#include "Unit_Main.h"
#include "Unit_SVOX.h"
#include "UsbSessionRig.h"
#include "uMR_Types.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsEffect>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QtConcurrent>
#include <gtest/gtest.h>

namespace {

// Builds a lamp report the way the device sends one: the mask goes in as upper-case hexadecimal
// after "$PMRV,RES,LED" and runs through NMEA_DecodeLED, so the tests exercise the real decoder.
// For example, Error | Warning | Rx is 4 + 1 + 32 = 37, sent as "25".
TNMEA_LED Led(int32_t mask)
{
    TNMEA_LED led;
    NMEA_DecodeLED({QStringLiteral("$PMRV"), QStringLiteral("RES"), QStringLiteral("LED"),
                    QString::number(mask, 16).toUpper()},
                   led);
    return led;
}

// Bit values of the lamp mask as these tests combine them. LampsFollowTheirBits checks that each
// value lights exactly one lamp, so a change here must match the decoder's bit layout.
enum Bit : int32_t {
    Warning = 1 << 0,
    OK = 1 << 1,
    Error = 1 << 2,
    SRM = 1 << 3,
    Silent = 1 << 4,
    Rx = 1 << 5,
    Tx = 1 << 6,
    CPA = 1 << 7
};

// Wraps a sentence body with NMEA_BuildSentence. The bad-checksum case in DiagLineTask edits the
// text after this call, so the stored checksum no longer matches the body.
QString Line(const char *body)
{
    return NMEA_BuildSentence(QString::fromLatin1(body));
}

// "code|message|countdown" per row.
QStringList Rows(const TErrWarnGrid &grid)
{
    // The grid always keeps a trailing row with no code, which shows up here as "||".
    QStringList rows;
    for (int r = 0; r < grid.rowCount(); ++r)
        rows << grid.Cell(r, 0) + "|" + grid.Cell(r, 1) + "|" + grid.Cell(r, 2);
    return rows;
}

// "off", or the lamp's colour as #rrggbb when it is on. A lamp whose glow and fill disagree
// is neither.
QString Lamp(const QWidget &root, const char *name)
{
    // Returns "missing" instead of dereferencing null, so a renamed lamp fails the comparison with
    // a readable value rather than crashing.
    const auto *lamp = root.findChild<QLabel *>(QString::fromLatin1(name));
    if (!lamp)
        return QStringLiteral("missing");
    // Takes the first six-digit lower-case hex colour after "background-color: ". If the style
    // sheet has none, captured() yields an empty string.
    const QString fill = QRegularExpression(QStringLiteral("background-color: (#[0-9a-f]{6})"))
                             .match(lamp->styleSheet())
                             .captured(1);
    // The glow is the enabled state of the lamp's graphics effect, so every lamp queried here must
    // have one.
    const bool glow = lamp->graphicsEffect()->isEnabled();
    // A lamp counts as off only when it is both unlit and filled black.
    if (!glow && fill == QLatin1String("#000000"))
        return QStringLiteral("off");
    // A lamp counts as on only when it glows and its fill is not black; a glow over black, or
    // black without a glow, reads "inconsistent".
    return glow && fill != QLatin1String("#000000") ? fill : QStringLiteral("inconsistent");
}

// QColor::name() gives "#rrggbb" without alpha, the same form Lamp extracts from the style sheet,
// so colours from both sources compare directly.
QString Hex(uint32_t argb)
{
    return QColor::fromRgba(argb).name();
}

// The lamps, the status bar and the Status tab with the display steps wired to them.
struct StatusRig {
    // The host is the parent of the three widgets below and deletes them with itself.
    QWidget host;
    TLedRow *leds = new TLedRow(&host);
    TDeviceStatusBar *bar = new TDeviceStatusBar(&host);
    TPageDiagStatus *page = new TPageDiagStatus(&host);
    // Declared before display so it already exists when display's initialiser takes a reference to
    // it; the same holds for leds, bar, page and log.
    TSVOX_Setting settings;
    QStringList log;
    // Holds the last value the display passed to its USB-power callback.
    bool usbPowerOnly = false;
    // Counts the display's calls to its lamp-report callback; eight lamp reports must give 8.
    int ledAnswered = 0;
    // The callbacks, in order: append a logged warning line, record the USB-power-only state, and
    // count answered lamp reports.
    TDiagStatusDisplay display{{*leds, *bar, *page, settings, [this](const QString &line) { log << line; },
                                [this](bool on) { usbPowerOnly = on; }, [this] { ++ledAnswered; }}};

    TErrWarnGrid &Errors() { return *host.findChild<TErrWarnGrid *>("StringGrid_DiagnosticsStatus_Error"); }
    TErrWarnGrid &Warnings()
    {
        return *host.findChild<TErrWarnGrid *>("StringGrid_DiagnosticsStatus_Warning");
    }
    QString Text(const char *name) { return host.findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    // Uses isHidden rather than isVisible because the host is never shown: only a widget's own
    // hidden state separates the panels from the grids here.
    bool Hidden(const char *name) { return host.findChild<QWidget *>(QString::fromLatin1(name))->isHidden(); }
    // Field order is time, code, condition, a fixed "V", text. In these tests condition "A" raises
    // the alarm and "V" ends it.
    void Alarm(const char *id, const char *condition, const char *text = "alarm")
    {
        display.ShowAlarm({QStringLiteral("120000.00"), QString::fromLatin1(id),
                           QString::fromLatin1(condition), QStringLiteral("V"), QString::fromLatin1(text)});
    }
    // Fills both the text and the numeric power fields, because the labels show the text while the
    // transmitter verdict is computed from PwrFw and PwrRev. Transmit voltage and temperature stay
    // fixed.
    void Adc(const char *idle, int32_t fw, int32_t rev)
    {
        TNMEA_ADC adc;
        adc.sIdleVolt = QString::fromLatin1(idle);
        adc.sTxVolt = QStringLiteral("11 V");
        adc.PwrFw = fw;
        adc.sPwrFw = QString::number(fw);
        adc.PwrRev = rev;
        adc.sPwrRev = QString::number(rev);
        adc.sTemperature = QStringLiteral("31°C");
        display.ShowSupplyStatus(adc);
    }
};

} // namespace

// Each case gives the text already shown and a lamp mask, and expects the next status-bar text,
// colour and hint from NextDeviceStatus.
TEST(DiagStatusRules, DeviceStatusTextAfterALampReport)
{
    // A default-constructed status stands for the bar before any lamp report.
    const TDeviceStatusText start;
    const TDeviceStatusText allOk{"All OK", ColorGood, {}};
    const TDeviceStatusText error{"ERROR!", ColorError, {}};
    const TDeviceStatusText rxOnly{"Rx-Only", ColorGood, "no AIS Transmissions"};
    struct Case {
        const char *what;
        TDeviceStatusText shown;
        int32_t mask;
        TDeviceStatusText expected;
    };
    // For example, "power only" sends OK | Rx = 2 + 32 = 34, reported as "22", and expects All OK
    // in ColorGood.
    const Case cases[] = {
        {"power only", start, OK | Rx, allOk},
        {"no flag clears All OK, keeps its colour", allOk, 0, {"", ColorGood, {}}},
        {"no flag keeps ERROR!", error, 0, error},
        {"no flag keeps Rx-Only", rxOnly, 0, rxOnly},
        {"error", allOk, Error, error},
        {"error and warning read ERROR! in orange", start, Error | Warning, {"ERROR!", ColorWarning, {}}},
        {"warning", allOk, OK | Warning, {"WARNING!", ColorWarning, {}}},
        {"silent", start, OK | Silent, rxOnly},
        {"silent under an error only sets the hint",
         start,
         Error | Silent,
         {"ERROR!", ColorError, "no AIS Transmissions"}},
        {"power after an error period", error, OK, allOk},
        {"the hint stays", rxOnly, OK, {"All OK", ColorGood, "no AIS Transmissions"}},
    };
    for (const Case &c : cases) {
        const TDeviceStatusText got = NextDeviceStatus(c.shown, Led(c.mask));
        EXPECT_EQ(got.Text, c.expected.Text) << c.what;
        // Colours are compared as #rrggbb strings so a failure prints readable values.
        EXPECT_EQ(Hex(got.Colour), Hex(c.expected.Colour)) << c.what;
        EXPECT_EQ(got.Hint, c.expected.Hint) << c.what;
    }
}

// std::nullopt from TxAntennaVerdict means both labels keep their current texts. A value gives the
// transmitter text first and the antenna text second.
TEST(DiagStatusRules, TransmitterAndAntennaVerdict)
{
    struct Case {
        int32_t fw, rev;
        bool errorActive;
        std::optional<TTxVerdict> expected;
    };
    const TTxVerdict ok{"OK", "OK"}, antennaFail{"OK", "Fail"}, paFail{"PA-Fail", "-"};
    const Case cases[] = {
        {12, 2, false, ok},             // ratio exactly 6
        {11, 2, false, antennaFail},    // ratio below 6
        {1000, 60, false, antennaFail}, // reflected power at its limit
        {1000, 59, false, ok},
        {1, 1, true, paFail},
        {1, 1, false, antennaFail},
        {2, 2, true, paFail},
        {3, 2, true, antennaFail},
        {40, 0, true, std::nullopt}, // nothing reflected: both keep their texts
    };
    for (const Case &c : cases)
        EXPECT_EQ(TxAntennaVerdict(c.fw, c.rev, c.errorActive), c.expected)
            << c.fw << "/" << c.rev << " error " << c.errorActive;
}

// Only the exact text "0 V" counts; an empty number, a blank before "V" or a non-digit does not
// count as zero.
TEST(DiagStatusRules, UsbPowerIsAnIdleSupplyOfZeroVolts)
{
    EXPECT_TRUE(IdleSupplyIsZero("0 V"));
    for (const char *other : {"12 V", "10 V", "1 V", "", " V", "x V"})
        EXPECT_FALSE(IdleSupplyIsZero(QString::fromLatin1(other))) << other;
}

// A fresh grid holds one row with no code, which the next Raise fills.
TEST(ErrWarnGrid, RaisingFillsTheTrailingRowOrRefreshesTheCodesRow)
{
    TErrWarnGrid grid(QStringLiteral("grid"));
    EXPECT_EQ(Rows(grid), QStringList{"||"});
    // Raise fills the trailing row with the code, the message and a countdown of 60, then appends
    // a new empty row.
    grid.Raise("002", "VSWR");
    grid.Raise("005", "Supply");
    EXPECT_EQ(Rows(grid), (QStringList{"002|VSWR|60", "005|Supply|60", "||"}));
    grid.CountDown();
    // Raising a code that already has a row resets its countdown to 60 and keeps the first
    // message: the row still reads "Supply".
    grid.Raise("005", "Supply again");
    EXPECT_EQ(Rows(grid), (QStringList{"002|VSWR|59", "005|Supply|60", "||"}));
    // A code-less report would leave two rows without a code.
    grid.Raise("", "no code");
    grid.Expire("");
    EXPECT_EQ(Rows(grid), (QStringList{"002|VSWR|59", "005|Supply|60", "||"}));
}

TEST(ErrWarnGrid, RowLivesSixtyTicksAfterItsLastReport)
{
    TErrWarnGrid grid(QStringLiteral("grid"));
    grid.Raise("002", "VSWR");
    for (int tick = 0; tick < 60; ++tick)
        grid.CountDown();
    EXPECT_EQ(Rows(grid), (QStringList{"002|VSWR|0", "||"}));
    grid.CountDown();
    EXPECT_EQ(Rows(grid), QStringList{"||"});
}

TEST(ErrWarnGrid, ExpiredRowsGoWithinTwoTicksAndTheRowMovingUpWaitsATick)
{
    TErrWarnGrid grid(QStringLiteral("grid"));
    grid.Raise("001", "a");
    grid.Raise("002", "b");
    grid.Raise("003", "c");
    // Expire sets the named row's countdown to 1 instead of removing it.
    grid.Expire("002");
    EXPECT_EQ(Rows(grid), (QStringList{"001|a|60", "002|b|1", "003|c|60", "||"}));
    // ExpireAll sets every coded row to 1, and one tick brings them all to 0.
    grid.ExpireAll();
    grid.CountDown();
    EXPECT_EQ(Rows(grid), (QStringList{"001|a|0", "002|b|0", "003|c|0", "||"}));
    // The next lamp report must not set the rows back to "1".
    grid.ExpireAll();
    grid.Expire("002");
    // Index 0 goes, 002 moves up and is skipped; index 1 (now 003) goes; index 2 is past the end.
    grid.CountDown();
    EXPECT_EQ(Rows(grid), (QStringList{"002|b|0", "||"}));
    // The row that moved up and was skipped goes on the next tick, so an expired row never
    // outlives two ticks.
    grid.CountDown();
    EXPECT_EQ(Rows(grid), QStringList{"||"});
}

// The lists name their columns, and the row that only waits for the next code is not drawn as
// an empty entry: an empty list shows its headers alone.
TEST(ErrWarnGrid, HeadersNameTheColumnsAndOnlyRowsWithACodeShow)
{
    TErrWarnGrid grid(QStringLiteral("grid"));
    // The grid is sized and shown so the header lays out its sections before their widths are
    // measured.
    grid.resize(300, 200);
    grid.show();
    // Collects codes of rows not hidden, so the trailing empty row never counts as an entry.
    const auto shownRows = [&] {
        QStringList rows;
        for (int r = 0; r < grid.rowCount(); ++r)
            if (!grid.isRowHidden(r))
                rows << grid.Cell(r, 0);
        return rows;
    };
    ASSERT_FALSE(grid.horizontalHeader()->isHidden());
    QStringList headers;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString text = grid.horizontalHeaderItem(c)->text();
        headers << text;
        // Lets pending layout events resize the header sections before the width check.
        QApplication::processEvents();
        // Each header section must be at least as wide as its text in the grid's font.
        EXPECT_GE(grid.horizontalHeader()->sectionSize(c), grid.fontMetrics().horizontalAdvance(text))
            << "clipped: " << text.toStdString();
    }
    EXPECT_EQ(headers, (QStringList{"Code", "Message", "Left (s)"}));
    EXPECT_EQ(shownRows(), QStringList());
    grid.Raise("002", "VSWR");
    grid.Raise("005", "Supply");
    EXPECT_EQ(shownRows(), (QStringList{"002", "005"}));
    // 62 ticks is one more than the 61 a freshly raised row lives, so both rows are gone.
    for (int tick = 0; tick < 62; ++tick)
        grid.CountDown();
    EXPECT_EQ(shownRows(), QStringList());
    EXPECT_EQ(Rows(grid), QStringList{"||"});
}

// The demo's device is a believable one: through a whole cycle of its scenario the antenna
// verdict the tool draws from the power readings says "Fail" exactly while the device's VSWR
// alarm is active, and "OK" otherwise.
TEST(DemoDevice, VswrAlarmAndPowerReadingsAgree)
{
    devsim::Device device(1);
    // The scenario is read from the source tree named by SVOX_SOURCE_DIR, so that variable must be
    // set for this test.
    devsim::Reports reports(
        device,
        devsim::LoadScenario(
            QDir(qEnvironmentVariable("SVOX_SOURCE_DIR")).filePath("resources/demo_scenario.json")),
        1);
    // Requests ADC and LED reports from the device; without them a second would end with no ADC
    // reading and the assertion below would stop the test.
    device.Handle(NMEA_BuildSentence(NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::ADC, true)));
    device.Handle(NMEA_BuildSentence(NMEA_EncodeDEBUG(TNMEA_DEBUG_REPORT::LED, true)));
    // The alarm and lamp states carry over between seconds because a second need not contain an
    // ALR or LED sentence.
    bool vswrAlarm = false;
    bool errorLamp = false;
    int alarmSeconds = 0;
    // Within one second the reports come before the alarm sentences: compared per second.
    for (int second = 1; second <= 300; ++second) {
        // Reset each second so a missing ADC report is caught instead of reusing the previous one.
        std::optional<TNMEA_ADC> adc;
        for (const devsim::Output &out : reports.Tick()) {
            QStringList fields;
            switch (NMEA_Classify(out.Line, fields)) {
            case TNMEA_Typ::nmALR: {
                TNMEA_ALR alr;
                NMEA_DecodeALR(fields, alr);
                // Only the VSWR alarm, code 002, is tracked: "A" sets it and any other condition
                // clears it.
                if (alr.ID == QLatin1String("002"))
                    vswrAlarm = alr.Zustand == QLatin1String("A");
                break;
            }
            case TNMEA_Typ::nmLED: {
                TNMEA_LED led;
                NMEA_DecodeLED(fields, led);
                errorLamp = led.LED_Error;
                break;
            }
            case TNMEA_Typ::nmADC:
                adc.emplace();
                NMEA_DecodeADC(fields, *adc);
                break;
            default: break;
            }
        }
        ASSERT_TRUE(adc) << "second " << second;
        // The verdict uses the Error lamp as last reported, as the display does with ErrorActive.
        const auto verdict = TxAntennaVerdict(adc->PwrFw, adc->PwrRev, errorLamp);
        // std::nullopt would mean nothing was reflected; the demo must give a verdict every
        // second.
        ASSERT_TRUE(verdict) << "second " << second;
        EXPECT_EQ(verdict->Antenna, vswrAlarm ? "Fail" : "OK") << "second " << second;
        EXPECT_EQ(verdict->Transmitter, "OK") << "second " << second;
        // Adds one per second the alarm is active, proving the scenario actually raises it.
        alarmSeconds += vswrAlarm;
    }
    EXPECT_GT(alarmSeconds, 0) << "the demo shows its alarm";
}

TEST(DiagStatusDisplay, LampsFollowTheirBits)
{
    struct Case {
        int32_t bit;
        const char *lamp;
        uint32_t colour;
    };
    const Case cases[] = {
        {OK, "Circle_LED_OK", ColorGood},
        {Rx, "Circle_LED_RX", ColorGood},
        {Tx, "Circle_LED_TX", ColorGood},
        {Silent, "Circle_LED_RXOnly", ColorWarning},
        {Warning, "Circle_LED_Warning", ColorWarning},
        {SRM, "Circle_LED_SRM", ColorWarning},
        {Error, "Circle_LED_Error", ColorError},
        {CPA, "Circle_LED_Alert", ColorWarning},
    };
    StatusRig rig;
    // Only one bit is set per report, so every other lamp must be off; the display therefore
    // clears lamps whose bit is absent.
    for (const Case &on : cases) {
        rig.display.ShowLED(Led(on.bit));
        for (const Case &c : cases)
            EXPECT_EQ(Lamp(rig.host, c.lamp), c.lamp == on.lamp ? Hex(c.colour) : QStringLiteral("off"))
                << "bit " << on.bit << " lamp " << c.lamp;
    }
    EXPECT_EQ(rig.ledAnswered, 8);
}

TEST(DiagStatusDisplay, LampReportSetsTheFlagsAndShortensTheRowsOfLampsGoneOff)
{
    StatusRig rig;
    // The receiver label starts as "standby" before any lamp report.
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_Receiver_Value"), "standby");
    rig.Alarm("002", "A", "VSWR");
    rig.display.ShowWarningText({"021", "GNSS lost"});
    // Error | Warning | Rx = 37, sent as "25", sets both flags and the receiver text; the earlier
    // alarm and warning text already made their rows with 60 left.
    rig.display.ShowLED(Led(Error | Warning | Rx));
    EXPECT_TRUE(rig.settings.ErrorActive());
    EXPECT_TRUE(rig.settings.WarningActive());
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_Receiver_Value"), "OK");
    EXPECT_EQ(Rows(rig.Errors()), (QStringList{"002|VSWR|60", "||"}));

    // The Error lamp going off shortens the error rows to 1 tick, while the still-lit Warning lamp
    // leaves its row at 60.
    rig.display.ShowLED(Led(OK | Warning));
    EXPECT_FALSE(rig.settings.ErrorActive());
    EXPECT_EQ(Rows(rig.Errors()), (QStringList{"002|VSWR|1", "||"}));
    EXPECT_EQ(Rows(rig.Warnings()), (QStringList{"021|GNSS lost|60", "||"}));
    // The receiver keeps its text when the RX lamp goes off.
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_Receiver_Value"), "OK");

    // With only OK lit the warning rows shorten too, and the bar reads All OK.
    rig.display.ShowLED(Led(OK));
    EXPECT_FALSE(rig.settings.WarningActive());
    EXPECT_EQ(Rows(rig.Warnings()), (QStringList{"021|GNSS lost|1", "||"}));
    EXPECT_EQ(rig.bar->DeviceStatus().Text, "All OK");
    // The warning text reached the log callback exactly once.
    EXPECT_EQ(rig.log, QStringList{"GNSS lost"});
}

TEST(DiagStatusDisplay, AlarmsSetVswrAndTheirRows)
{
    StatusRig rig;
    // An inactive report for a code with no row leaves VSWR at "OK" and adds nothing.
    rig.Alarm("002", "V");
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_VSWR_Value"), "OK"); // without a row of its own
    EXPECT_EQ(Rows(rig.Errors()), QStringList{"||"});
    rig.Alarm("002", "A", "VSWR");
    rig.Alarm("007", "A", "Supply");
    // Repeating an active alarm refreshes its row rather than adding a second one.
    rig.Alarm("002", "A", "VSWR");
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_VSWR_Value"), "Fail");
    EXPECT_EQ(Rows(rig.Errors()), (QStringList{"002|VSWR|60", "007|Supply|60", "||"}));
    // The inactive report shortens 007's row to 1, like a lamp going off.
    rig.Alarm("007", "V");
    // An unknown condition changes neither the rows nor the VSWR text.
    rig.Alarm("002", "X"); // no known condition
    EXPECT_EQ(Rows(rig.Errors()), (QStringList{"002|VSWR|60", "007|Supply|1", "||"}));
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_VSWR_Value"), "Fail");
}

TEST(DiagStatusDisplay, SupplyReportShowsReadingsVerdictAndUsbPowerNotice)
{
    StatusRig rig;
    // Idle supply "0 V" turns on the USB-power notice: both lists hide and their notice panels
    // show. The power ratio of 12 to 2 is 6, so both verdicts read "OK".
    rig.Adc("0 V", 12, 2);
    EXPECT_TRUE(rig.usbPowerOnly);
    EXPECT_TRUE(rig.Hidden("StringGrid_DiagnosticsStatus_Error"));
    EXPECT_TRUE(rig.Hidden("StringGrid_DiagnosticsStatus_Warning"));
    EXPECT_FALSE(rig.Hidden("Panel_DiagnosticsStatus_Error"));
    EXPECT_FALSE(rig.Hidden("Panel_DiagnosticsStatus_Warning"));
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_SupplyIdle_Value"), "0 V");
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_SupplyTX_Value"), "11 V");
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_TXForward_Value"), "12");
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_TXReverse_Value"), "2");
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_Temp_Value"), "31°C");
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_Transmitter_Value"), "OK");
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_Ant_Status"), "OK");

    // The verdict reads the Error lamp's flag; nothing reflected leaves it as it was.
    rig.display.ShowLED(Led(Error));
    // With the Error flag set, 1 forward against 1 reflected gives PA-Fail and "-"; a non-zero
    // idle supply hides the notice again.
    rig.Adc("12 V", 1, 1);
    EXPECT_FALSE(rig.usbPowerOnly);
    EXPECT_FALSE(rig.Hidden("StringGrid_DiagnosticsStatus_Error"));
    EXPECT_TRUE(rig.Hidden("Panel_DiagnosticsStatus_Warning"));
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_Transmitter_Value"), "PA-Fail");
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_Ant_Status"), "-");
    // 40 forward with nothing reflected gives no verdict, so PA-Fail remains.
    rig.Adc("12 V", 40, 0);
    EXPECT_EQ(rig.Text("Label_DiagnosticsStatus_Transmitter_Value"), "PA-Fail");
}

TEST(DiagStatusPage, AltRightPressOnTheHardwareBoxShowsTheServiceRows)
{
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        bool service;
    };
    // Only a right press with Alt alone shows the service rows; an extra modifier or another
    // button leaves the normal rows.
    const Case cases[] = {
        {Qt::RightButton, Qt::AltModifier, true},
        {Qt::RightButton, Qt::AltModifier | Qt::ShiftModifier, false},
        {Qt::LeftButton, Qt::AltModifier, false},
        {Qt::RightButton, Qt::NoModifier, false},
    };
    for (const Case &c : cases) {
        // A fresh page per case, so a view switched by one press cannot carry into the next case.
        TPageDiagStatus page;
        page.show();
        // The press lands at (20, 20), inside the hardware group box.
        QTest::mousePress(page.findChild<QGroupBox *>("GroupBox_DiagnosticsStatus_Hardware"), c.button,
                          c.mods, QPoint(20, 20));
        const auto hidden = [&](const char *name) { return page.findChild<QLabel *>(name)->isHidden(); };
        EXPECT_EQ(hidden("Label_DiagnosticsStatus_VSWR_Value"), c.service) << c.button << " " << c.mods;
        for (const char *row :
             {"Label_DiagnosticsStatus_TXForward_Value", "Label_DiagnosticsStatus_TXReverse_Value",
              "Label_DiagnosticsStatus_Temp_Value"})
            EXPECT_EQ(hidden(row), !c.service) << row << " " << c.button << " " << c.mods;
    }
}

namespace {

// Records the display steps it is given, on the user-interface thread.
class RecordingDisplay : public IDiagStatusDisplay, public IGnssDiagDisplay {
public:
    void ShowLED(const TNMEA_LED &led) override { Calls << "LED:" + led.sLED; }
    void ShowSupplyStatus(const TNMEA_ADC &adc) override { Calls << "ADC:" + adc.sIdleVolt; }
    void ShowAlarm(const TNMEA_ALR &alr) override { Calls << "ALR:" + alr.ID; }
    void ShowWarningText(const TNMEA_TXT &txt) override { Calls << "TXT:" + txt.ID; }
    void ShowSatsInUse(const TNMEA_GGA &gga) override { Calls << "GGA:" + gga.SatInUse; }
    void ShowSatsInView(const TNMEA_GSV &gsv) override { Calls << "GSV:" + gsv.SatInView; }
    void ShowFixAndDOP(const TNMEA_GSA &gsa) override { Calls << "GSA:" + gsa.PDOP; }
    void ShowReceiverMonitor(const TNMEA_UBX_MON_HW &m) override { Calls << "MONHW:" + m.sNoise; }
    QStringList Calls;
};

} // namespace

TEST(DiagLineTask, DecodesOffTheUiThreadAndShowsInArrivalOrder)
{
    // The empty string stands for a read time-out; each malformed or unrelated line must produce
    // no call.
    const QStringList lines = {
        Line("PMRV,RES,LED,5A"),
        QString(), // a read time-out of the WiFi link
        Line("PMRV,RES,ADC,28,5,4E,4B,3A,38,1,1,20,0,0,31"),
        Line("PMRV,RES,UBX_MON_HW,82,2900,2,1,ZZ,9"), // flag field not hexadecimal: shown nowhere
        Line("AIALR,120000.00,002,A,V,VSWR"),
        Line("AIALR,120000.00,002,A,V,VSWR").replace("VSWR*", "VSWX*"), // bad checksum
        Line("AITXT,01,01,01,021,GNSS lost"),
        Line("GPGSA,A,3,02,05,07,,,,,,,,,,1.8,0.9,1.5"),
        Line("GPGGA,120000.00,5419.40,N,01008.36,E,1,05,0.9,12.0,M,45.0,M,,"),
        Line("PMRV,RES,UBX_MON_HW,82,2900,2,1,05,9"),
        Line("PMRV,RES,MMSI,211234560"), // not a diagnostics line
    };
    // Without a GNSS display the GSA, GGA and second UBX_MON_HW lines produce nothing.
    const QStringList statusOnly = {"LED:5A", "ADC:12 V", "ALR:002", "TXT:021"};
    // With one, the three GNSS calls follow in arrival order; the UBX_MON_HW line with "ZZ", the
    // bad checksum, the empty line and the MMSI line still produce nothing.
    const QStringList withGnss = {"LED:5A",  "ADC:12 V", "ALR:002", "TXT:021",
                                  "GSA:1.8", "GGA:05",   "MONHW:82"};
    for (const bool gnss : {false, true}) {
        QObject ui;
        RecordingDisplay display;
        // When gnss is false the task gets a null GNSS display, which must not stop the status
        // lines from reaching the recording display.
        const TDiagLineTask task(ui, display, gnss ? &display : nullptr);
        // The lines are run on a pool thread and the test waits for it to finish, so any display
        // call must then come through the user-interface thread's event loop.
        QtConcurrent::run([&] {
            for (const QString &line : lines)
                task.Run(line);
        }).waitForFinished();
        const QStringList &expected = gnss ? withGnss : statusOnly;
        // qWaitFor processes events while it waits, so queued calls get delivered.
        EXPECT_TRUE(QTest::qWaitFor([&] { return display.Calls.size() >= expected.size(); }, 5000));
        // One more pass of the event loop so any surplus call is recorded before the exact
        // comparison.
        QCoreApplication::processEvents();
        EXPECT_EQ(display.Calls, expected);
    }
}

// ---------------------------------------------------------------------------------------------
// Against svox_devsim

namespace {

// The tool's intervals and the simulator's reports both run ten times faster.
constexpr double kScale = 0.1;

class DiagStatusSession : public ::testing::Test {
protected:
    // Writes the scenario, starts the simulator at time scale 10 to match kScale, connects, and
    // opens the Diagnostics page once its button is enabled. Each step that fails returns false at
    // once.
    bool Start(const char *scenario)
    {
        QFile file(rig.FilePath(QStringLiteral("scenario.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(scenario) < 0)
            return false;
        file.close();
        if (!sim.Start({QStringLiteral("--scenario"), file.fileName(), QStringLiteral("--time-scale"),
                        QStringLiteral("10")}))
            return false;
        rig.Open(kScale);
        if (!rig.Connect(sim.PtyPath()))
            return false;
        if (!QTest::qWaitFor([&] { return Button("Button_Diagnostics")->isEnabled(); }, 10000))
            return false;
        Button("Button_Diagnostics")->click();
        return rig.Window().CurrentPage().Main == TMainPage::Diagnostics;
    }
    QPushButton *Button(const char *name) { return rig.Find<QPushButton>(name); }
    QString Text(const char *name) { return rig.Find<QLabel>(name)->text(); }
    TErrWarnGrid &Errors()
    {
        return *rig.Window().findChild<TErrWarnGrid *>("StringGrid_DiagnosticsStatus_Error");
    }
    // Reads the status text of the window's single device status bar.
    TDeviceStatusText DeviceStatus() { return rig.Window().findChild<TDeviceStatusBar *>()->DeviceStatus(); }

    TDevSimProcess sim;
    TUsbSessionRig rig;
};

} // namespace

TEST_F(DiagStatusSession, VswrAlarmIsRaisedWithItsRowAndClearedAgain)
{
    // Active for the first 6 s of every 12 s of scenario time, reported every 2 s.
    ASSERT_TRUE(Start(R"({"alarms": [{"id": "002", "text": "VSWR of antenna out of range", "from": 0,
                          "to": 60, "repeat": 20, "cycle": 120, "lamp": "error"}]})"))
        << sim.Error().toStdString();

    // Waits for the first row of the error list to carry code 002.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Errors().Cell(0, 0) == "002"; }, 30000))
        << Rows(Errors()).join(' ').toStdString();
    EXPECT_EQ(Errors().Cell(0, 1), "VSWR of antenna out of range");
    // Two rows: the alarm's row and the trailing row with no code.
    EXPECT_EQ(Errors().rowCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return DeviceStatus().Text == "ERROR!"; }, 5000));
    EXPECT_EQ(Hex(DeviceStatus().Colour), Hex(ColorError));
    EXPECT_EQ(Text("Label_DiagnosticsStatus_VSWR_Value"), "Fail");
    EXPECT_EQ(Lamp(rig.Window(), "Circle_LED_Error"), Hex(ColorError));
    // Counting down from 60 by one a tick, refreshed by the repeated reports.
    bool isNumber = false;
    // The countdown cell must parse as a whole number between 1 and 60 while the alarm is being
    // reported.
    const int countdown = Errors().Cell(0, 2).toInt(&isNumber);
    EXPECT_TRUE(isNumber && countdown > 0 && countdown <= 60) << Errors().Cell(0, 2).toStdString();

    // The "no longer active" report and the Error lamp going off end the row within two ticks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Errors().rowCount() == 1; }, 30000))
        << Rows(Errors()).join(' ').toStdString();
    EXPECT_EQ(Errors().Cell(0, 0), "");
    EXPECT_EQ(Text("Label_DiagnosticsStatus_VSWR_Value"), "OK");
    ASSERT_TRUE(QTest::qWaitFor([&] { return DeviceStatus().Text == "All OK"; }, 5000));
    EXPECT_EQ(Hex(DeviceStatus().Colour), Hex(ColorGood));
    EXPECT_EQ(Lamp(rig.Window(), "Circle_LED_Error"), "off");
    EXPECT_EQ(Lamp(rig.Window(), "Circle_LED_OK"), Hex(ColorGood));
}

TEST_F(DiagStatusSession, IdleSupplyOfZeroVoltsShowsTheUsbPowerNotice)
{
    ASSERT_TRUE(Start(R"({"diagnostics": {"idle_volt": 0, "tx_volt": 0}})")) << sim.Error().toStdString();
    auto *notice = rig.Window().findChild<QWidget *>("Panel_DiagnosticsStatus_Warning");
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 20000));
    // The session records the USB-power-only state alongside the visible notice.
    EXPECT_TRUE(rig.Program().Session().USB_PowerOnly());
    // isVisible is used here because the window is shown, so a hidden list reads false.
    EXPECT_FALSE(Errors().isVisible());
    EXPECT_EQ(Text("Label_DiagnosticsStatus_SupplyIdle_Value"), "0 V");
    EXPECT_TRUE(QTest::qWaitFor([&] { return DeviceStatus().Text == "All OK"; }, 5000));
    EXPECT_EQ(Lamp(rig.Window(), "Circle_LED_OK"), Hex(ColorGood));

    // Without a connection the lamps go black and the device text goes; the tab keeps what it
    // showed last.
    Button("Rectangle_Connect")->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rig.Window().ConnectionState() == TConnectionState::csDisconnected; }, 10000));
    EXPECT_EQ(Lamp(rig.Window(), "Circle_LED_OK"), "off");
    EXPECT_EQ(DeviceStatus().Text, "");
    // Disconnecting keeps the USB-power-only state as the last report set it.
    EXPECT_TRUE(rig.Program().Session().USB_PowerOnly());
    EXPECT_EQ(Text("Label_DiagnosticsStatus_SupplyIdle_Value"), "0 V");
}
