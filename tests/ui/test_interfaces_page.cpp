// The Interfaces page: the distance-filter entries, the routing grid and its mapping to the
// device's records and the settings model, keyboard use; then against the simulated
// transponder: the re-read on entry, a save, and "Default" answered with "Yes" and "No".
#include "DevSimProcess.h"
#include "DistanceFilter.h"
#include "FakePageContext.h"
#include "PageInterfaces.h"
#include "QtPrinters.h"
#include "Unit_Main.h"
#include "Unit_SVOX.h"
#include "UsbSessionRig.h"
#include "uMR_NMEA_Codec.h"
#include "uMR_ScanSequencer.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

using enum TNMEA_GPS_SENTENCE;
constexpr QChar kMark(u'\u2714');

// The cells of columns 3 to 8 of a grid row: 'x' on, '.' off, '-' fixed.
QString RowCells(const QAbstractItemModel &model, int row)
{
    QString cells;
    for (int column = 3; column <= 8; ++column) {
        const QString text = model.index(row, column).data().toString();
        cells += text == QString(kMark) ? QChar('x')
                 : text == "-"          ? QChar('-')
                 : text.isEmpty()       ? QChar('.')
                                        : '?';
    }
    return cells;
}

// Routing record from the wire order of NMEA1: baud, NMEA 1, NMEA 2, NMEA 3, USB, WiFi, N2K, LAN.
TNMEA_OUTPUT Out(TNMEA_BAUDRATE baud, const char *flags)
{
    auto on = [&](int i) { return flags[i] == '1'; };
    return {baud, on(0), on(1), on(2), on(3), on(4), on(5), on(6)};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Distance-filter entries

TEST(DistanceFilterTest, DeviceLimitSelectsTheNearestEntry)
{
    struct Case {
        int32_t limit;
        int32_t index;
    };
    const Case cases[] = {
        {-1, DistanceFilter::NoEntry},
        {-4, DistanceFilter::NoEntry},
        {0, 0},
        {1, 0},
        {4, 0},
        {5, 1},
        {9, 1},
        {25, 1},
        {26, 2},
        {36, 2},
        {64, 2},
        {65, 3},
        {81, 3},
        {100, 3},
        {121, 3},
        {122, 4},
        {144, 4},
        {196, 4},
        {197, 5},
        {225, 5},
        {8100, 5},
        {8101, 6},
        {9801, 6},
        {10000, 6},
        {std::numeric_limits<int32_t>::max(), 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DistanceFilter::IndexOfLimit(c.limit), c.index) << c.limit;
}

TEST(DistanceFilterTest, EntryGivesTheSquaredRangeAndItsEnableFlag)
{
    struct Case {
        int32_t index;
        DistanceFilter::TLimit limit;
    };
    const Case cases[] = {{0, {0, false}},   {1, {9, true}},   {2, {36, true}},
                          {3, {81, true}},   {4, {144, true}}, {5, {225, true}},
                          {6, {9801, true}}, {7, {-1, true}},  {-1, {-1, true}}};
    for (const Case &c : cases) {
        EXPECT_EQ(DistanceFilter::LimitOfIndex(c.index), c.limit) << c.index;
        // What is written selects the same entry when the device reports it back.
        if (c.index >= 0 && c.index < DistanceFilter::EntryCount) {
            EXPECT_EQ(DistanceFilter::IndexOfLimit(c.limit.Limit), c.index);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The page with a fake window

namespace {

class FakeHost : public TFakePageContext {
public:
    int saves = 0; // saves of the interface items after their pause
    std::optional<bool> allowStatic;
    void StartSave(TReqSet job, int32_t firstInterval) override
    {
        saves += job == ReqSets::Interfaces && firstInterval == ExchangeInterval::PortsSave;
    }
};

class InterfacesPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.FillFilterLists();
        page.resize(640, 480);
        page.show();
    }
    QTableView *Grid() { return page.findChild<QTableView *>("StringGrid_SetupInterfaces_IO"); }
    const QAbstractItemModel &Model() { return *Grid()->model(); }
    QComboBox *List(const char *name) { return page.findChild<QComboBox *>(name); }
    QPushButton *Save() { return page.findChild<QPushButton *>("Button_SetupInterfaces_Save"); }
    void Click(int row, int column)
    {
        Grid()->scrollTo(Grid()->model()->index(row, column));
        const QRect cell = Grid()->visualRect(Model().index(row, column));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Picks the next entry of a list as the operator does with the keyboard.
    void NextEntry(const char *name) { QTest::keyClick(List(name), Qt::Key_Down); }

    FakeHost host;
    TSVOX_Setting settings;
    TNMEA_SVOX_Interface device;
    QRecursiveMutex lock;
    TPageInterfaces page{host, settings, device, lock};
    QMetaObject::Connection allowReport = QObject::connect(&page, &TPageInterfaces::Msg5BeforeMsg1Changed,
                                                           [this](bool value) { host.allowStatic = value; });
};

} // namespace

TEST_F(InterfacesPageTest, GridShowsTitlesFixedCellsAndHiddenColumns)
{
    const QStringList titles = {"NMEA 1 Input", "NMEA 2 Input", "NMEA 3 Input",        "USB", "WiFi",
                                "AIS",          "GPS",          "AIS Distance Filter", ""};
    ASSERT_EQ(Model().rowCount(), 9);
    ASSERT_EQ(Model().columnCount(), 9);
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(Model().index(row, 0).data().toString(), titles[row]);
    const QStringList headers = {"Input / Data", "", "", "NMEA 1", "NMEA 2", "NMEA 3", "N2K", "USB", "WiFi"};
    for (int column = 0; column < 9; ++column)
        EXPECT_EQ(Model().headerData(column, Qt::Horizontal).toString(), headers[column]);
    EXPECT_TRUE(Grid()->isColumnHidden(1));
    EXPECT_TRUE(Grid()->isColumnHidden(2));
    EXPECT_FALSE(Grid()->isColumnHidden(3));

    const QStringList empty = {"...-..", "...-..", "...-..", "...--.", "...-.-", "......", "......"};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(RowCells(Model(), row), empty[row]) << row;
    for (const char *name : {"ComboBox_DFilt_NMEA", "ComboBox_DFilt_USB_WiFi_N2K"}) {
        ASSERT_NE(List(name), nullptr) << name;
        EXPECT_EQ(List(name)->count(), 7);
        EXPECT_EQ(List(name)->itemText(0), "no Filter");
        EXPECT_EQ(List(name)->itemText(6), "99 nm");
    }
    for (const char *name :
         {"ComboBox_SetupInterfaces_IO1", "ComboBox_SetupInterfaces_IO2", "ComboBox_SetupInterfaces_IO3"}) {
        ASSERT_NE(List(name), nullptr) << name;
        EXPECT_EQ(List(name)->itemText(2), "115200");
    }
    EXPECT_TRUE(Save()->isHidden());
}

TEST_F(InterfacesPageTest, ClickTogglesOnlyTheSwitchableCells)
{
    // The fixed cells stay as they are and count as no edit.
    for (const auto &[row, column] :
         {std::pair{0, 6}, {2, 6}, {4, 6}, {3, 7}, {4, 8}, {7, 3}, {8, 5}, {1, 0}}) {
        Click(row, column);
        EXPECT_FALSE(host.edited) << row << "," << column;
    }
    EXPECT_TRUE(Save()->isHidden());
    EXPECT_EQ(RowCells(Model(), 3), "...--.");

    Click(3, 8);
    EXPECT_EQ(RowCells(Model(), 3), "...--x");
    EXPECT_TRUE(host.edited);
    EXPECT_FALSE(Save()->isHidden());
    Click(3, 8);
    EXPECT_EQ(RowCells(Model(), 3), "...--.");
    // Back to what the device reported: nothing to save.
    EXPECT_TRUE(Save()->isHidden());
    EXPECT_FALSE(host.edited);
}

TEST_F(InterfacesPageTest, SpaceTogglesTheFocusedCell)
{
    Grid()->setFocus();
    Grid()->setCurrentIndex(Model().index(5, 3));
    QTest::keyClick(Grid(), Qt::Key_Space);
    EXPECT_EQ(RowCells(Model(), 5), "x.....");
    EXPECT_TRUE(host.edited);
    EXPECT_FALSE(Save()->isHidden());
    QTest::keyClick(Grid(), Qt::Key_Right);
    QTest::keyClick(Grid(), Qt::Key_Space);
    EXPECT_EQ(RowCells(Model(), 5), "xx....");
    QTest::keyClick(Grid(), Qt::Key_Space);
    EXPECT_EQ(RowCells(Model(), 5), "x.....");

    host.edited = false;
    Grid()->setCurrentIndex(Model().index(4, 8));
    QTest::keyClick(Grid(), Qt::Key_Space);
    EXPECT_EQ(RowCells(Model(), 4), "...-.-");
    EXPECT_FALSE(host.edited);
}

// A screen reader hears each routing cell's source, output and state, and the cell is a check box
// whose checked state follows the check mark; the fixed cells say that they cannot be switched.
TEST_F(InterfacesPageTest, ScreenReaderHearsRouteAndStateOfEachCell)
{
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(Grid());
    ASSERT_TRUE(grid && grid->tableInterface());
    const auto cell = [&](int row, int column) { return grid->tableInterface()->cellAt(row, column); };
    const struct {
        int row, column;
        const char *off;
        const char *on;
    } cases[] = {
        {5, 3, "AIS to NMEA 1: off", "AIS to NMEA 1: on"},
        {2, 8, "NMEA 3 Input to WiFi: off", "NMEA 3 Input to WiFi: on"},
        {6, 6, "GPS to N2K: off", "GPS to N2K: on"},
        {3, 7, "USB to USB: not possible", "USB to USB: not possible"},
        {0, 6, "NMEA 1 Input to N2K: not possible", "NMEA 1 Input to N2K: not possible"},
    };
    for (const auto &c : cases) {
        const bool switchable = std::string(c.on) != c.off;
        for (const bool on : {false, true}) {
            if (on)
                Click(c.row, c.column);
            QAccessibleInterface *spoken = cell(c.row, c.column);
            ASSERT_NE(spoken, nullptr) << c.on;
            EXPECT_EQ(spoken->text(QAccessible::Name), on ? c.on : c.off);
            EXPECT_EQ(spoken->state().checkable, switchable) << c.on;
            EXPECT_EQ(spoken->state().checked, switchable && on) << c.on;
        }
    }
    // The check box is the screen reader's: the grid still shows the check mark alone.
    EXPECT_EQ(Model().index(5, 3).data().toString(), QString(kMark));
    EXPECT_EQ(RowCells(Model(), 5), "x.....");
    EXPECT_EQ(cell(0, 0)->text(QAccessible::Name), "NMEA 1 Input");
}

TEST_F(InterfacesPageTest, RepliesFillTheirRowsAndAreKept)
{
    struct Case {
        TNMEA_Typ typ;
        TNMEA_OUTPUT out;
        int row;
        const char *cells;
        const char *baudList; // the list the reply sets, with the entry it shows
        const char *baud;
        TNMEA_OUTPUT TNMEA_SVOX_Interface::*kept;
    };
    const Case cases[] = {
        {TNMEA_Typ::nmNMEA1, Out(TNMEA_BAUDRATE::baud115200, "1011011"), 0, "x.x-x.",
         "ComboBox_SetupInterfaces_IO1", "115200", &TNMEA_SVOX_Interface::NMEA1_Output},
        {TNMEA_Typ::nmNMEA2, Out(TNMEA_BAUDRATE::baud4800, "0100100"), 1, ".x.-.x",
         "ComboBox_SetupInterfaces_IO2", "4800", &TNMEA_SVOX_Interface::NMEA2_Output},
        {TNMEA_Typ::nmMUX, Out(TNMEA_BAUDRATE::baud38400, "0011000"), 2, "..x-x.",
         "ComboBox_SetupInterfaces_IO3", "38400", &TNMEA_SVOX_Interface::NMEA3_Output},
        {TNMEA_Typ::nmUSB, Out(TNMEA_BAUDRATE::baud4800, "1011111"), 3, "x.x--x", nullptr, nullptr,
         &TNMEA_SVOX_Interface::USB_Output},
        {TNMEA_Typ::nmWIFI_CONF, Out(TNMEA_BAUDRATE::baud38400, "0101111"), 4, ".x.-x-", nullptr, nullptr,
         &TNMEA_SVOX_Interface::WIFI_Output},
        {TNMEA_Typ::nmAIS_CONF, Out(TNMEA_BAUDRATE::baud4800, "1100110"), 5, "xx.x.x", nullptr, nullptr,
         &TNMEA_SVOX_Interface::AIS_Output},
    };
    for (const Case &c : cases) {
        page.ShowOutput(c.typ, c.out);
        EXPECT_EQ(RowCells(Model(), c.row), c.cells) << c.row;
        EXPECT_EQ(device.*c.kept, c.out) << c.row;
        if (c.baudList) {
            EXPECT_EQ(List(c.baudList)->currentText(), c.baud) << c.row;
        }
    }

    TNMEA_GPS_OUTPUT gps;
    gps.toNMEA_1 = gpsOUT_ALL;
    gps.toNMEA_3 = gpsOUT_RMC;
    gps.toUSB = gpsOUT_RMC_GLL_GGS;
    gps.toN2K = gpsOUT_RMC;
    gps.toLAN = gpsOUT_ALL;
    page.ShowGps(gps);
    EXPECT_EQ(RowCells(Model(), 6), "x.xxx.");
    EXPECT_EQ(device.GPS_Output, gps);
    // No reply was taken for an operator's edit.
    EXPECT_FALSE(host.edited);
    EXPECT_TRUE(Save()->isHidden());
}

TEST_F(InterfacesPageTest, FilterReplySelectsEntriesAndTellsTheTargetStore)
{
    struct Case {
        TNMEA_DFILT filter;
        int nmea;  // entry shown in the NMEA 0183 list, -1 none
        int other; // ... in the USB, WiFi and NMEA 2000 list
        bool allowStatic;
    };
    const Case cases[] = {
        {{36, 100, true, false}, 2, 3, true},
        {{1, 10000, false, true}, 0, 6, false},
        {{-1, 9, true, true}, -1, 1, false},
        {{0, -1, false, false}, 0, -1, true},
    };
    for (const Case &c : cases) {
        page.ShowDistanceFilter(c.filter);
        EXPECT_EQ(List("ComboBox_DFilt_NMEA")->currentIndex(), c.nmea) << c.filter.DistFlt1_Limit;
        EXPECT_EQ(List("ComboBox_DFilt_USB_WiFi_N2K")->currentIndex(), c.other) << c.filter.DistFlt2_Limit;
        EXPECT_EQ(host.allowStatic, c.allowStatic) << c.filter.DistFlt2_Limit;
        EXPECT_EQ(device.DistFilt, c.filter);
    }
}

TEST_F(InterfacesPageTest, SaveWritesTheGridAndKeepsWhatTheGridDoesNotShow)
{
    // The device reports outputs the page has no cell for (LAN, N2K of the inputs, USB to USB,
    // WiFi to WiFi, the AIS data's baud rate); they must go back unchanged.
    page.ShowOutput(TNMEA_Typ::nmNMEA1, Out(TNMEA_BAUDRATE::baud4800, "0000011"));
    page.ShowOutput(TNMEA_Typ::nmNMEA2, Out(TNMEA_BAUDRATE::baud38400, "1000001"));
    page.ShowOutput(TNMEA_Typ::nmMUX, Out(TNMEA_BAUDRATE::baud115200, "0000000"));
    page.ShowOutput(TNMEA_Typ::nmUSB, Out(TNMEA_BAUDRATE::baud4800, "0001111"));
    page.ShowOutput(TNMEA_Typ::nmWIFI_CONF, Out(TNMEA_BAUDRATE::baud4800, "0000111"));
    page.ShowOutput(TNMEA_Typ::nmAIS_CONF, Out(TNMEA_BAUDRATE::baud115200, "0000001"));
    TNMEA_GPS_OUTPUT gps;
    gps.toNMEA_1 = gpsOUT_RMC; // left on: written as every sentence
    gps.toUSB = gpsOUT_ALL;    // switched off below
    gps.toLAN = gpsOUT_ALL;    // no cell: none
    page.ShowGps(gps);
    page.ShowDistanceFilter({-1, -1, false, false});

    Click(0, 3);
    Click(3, 4);
    Click(4, 7);
    Click(5, 6);
    Click(6, 7);
    NextEntry("ComboBox_SetupInterfaces_IO1");
    NextEntry("ComboBox_DFilt_NMEA"); // from nothing shown to "no Filter"
    NextEntry("ComboBox_DFilt_NMEA"); // "3 nm"
    Save()->click();
    EXPECT_EQ(host.saves, 1);
    EXPECT_TRUE(Save()->isHidden());
    EXPECT_FALSE(host.edited);

    using B = TSVOX_BAUDRATE;
    struct Expect {
        TSVOX_OUTPUT (TSVOX_Setting::*get)() const;
        TSVOX_OUTPUT out;
    };
    const Expect expected[] = {
        // baud, NMEA 1, NMEA 2, NMEA 3, USB, WiFi, N2K, LAN
        {&TSVOX_Setting::NMEA1_Output, {B::baud38400, true, false, false, false, false, true, true}},
        {&TSVOX_Setting::NMEA2_Output, {B::baud38400, true, false, false, false, false, false, true}},
        {&TSVOX_Setting::NMEA3_Output, {B::baud115200, false, false, false, false, false, false, false}},
        {&TSVOX_Setting::USB_Output, {B::baud115200, false, true, false, true, true, true, true}},
        {&TSVOX_Setting::WIFI_Output, {B::baud38400, false, false, false, true, true, true, true}},
        {&TSVOX_Setting::AIS_Output, {B::baud115200, false, false, false, false, false, true, true}},
    };
    for (const Expect &e : expected) {
        const TSVOX_OUTPUT got = (settings.*e.get)();
        EXPECT_TRUE(got == e.out) << &e - expected;
    }
    using S = TSVOX_GPS_Sentences;
    const TSVOX_GPS_OUTPUT gpsModel = settings.GPS_Output();
    EXPECT_EQ(gpsModel.toNMEA_1, S::gpsAll);
    EXPECT_EQ(gpsModel.toUSB, S::gpsNone);
    EXPECT_EQ(gpsModel.toNMEA_2, S::gpsNone);
    EXPECT_EQ(gpsModel.toLAN, S::gpsNone);
    // The filter list left alone keeps the device's switched-off filter.
    EXPECT_EQ(settings.DistFilter(), (TSVOX_DFILT{9, -1, true, false}));
    EXPECT_EQ(device.DistFilt, (TNMEA_DFILT{9, -1, true, false}));
}

TEST_F(InterfacesPageTest, NothingHappensWithoutAnEditOrDuringTheReadOut)
{
    Save()->show();
    Save()->click();
    EXPECT_EQ(host.saves, 0);

    host.initialScan = true;
    NextEntry("ComboBox_SetupInterfaces_IO2");
    NextEntry("ComboBox_DFilt_USB_WiFi_N2K");
    EXPECT_FALSE(host.edited);
    page.findChild<QPushButton *>("Button1")->click();
    EXPECT_TRUE(host.questions.isEmpty());
    host.edited = true;
    Save()->click();
    EXPECT_EQ(host.saves, 0);
}

TEST_F(InterfacesPageTest, DefaultAsksAndYesSavesTheFactoryRouting)
{
    for (int row = 0; row < 7; ++row)
        for (int column = 3; column <= 8; ++column)
            Click(row, column);
    page.findChild<QPushButton *>("Button1")->click();
    EXPECT_EQ(host.questions,
              QStringList{"Do you really want to reset all Interface settings to factory state?"});
    EXPECT_EQ(host.saves, 0);

    page.RestoreDefaults();
    const QStringList factory = {"...-..", "...-..", "xx.-xx", "...--.", "...-.-", "xx.xxx", "xxxxxx"};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(RowCells(Model(), row), factory[row]) << row;
    EXPECT_EQ(List("ComboBox_SetupInterfaces_IO1")->currentText(), "38400");
    EXPECT_EQ(List("ComboBox_SetupInterfaces_IO2")->currentText(), "38400");
    EXPECT_EQ(List("ComboBox_SetupInterfaces_IO3")->currentText(), "4800");
    EXPECT_EQ(List("ComboBox_DFilt_NMEA")->currentText(), "no Filter");
    EXPECT_EQ(List("ComboBox_DFilt_USB_WiFi_N2K")->currentText(), "no Filter");
    EXPECT_EQ(host.saves, 1);
    EXPECT_FALSE(host.edited);
    EXPECT_TRUE(Save()->isHidden());
    EXPECT_EQ(settings.DistFilter(), (TSVOX_DFILT{0, 0, false, false}));
    EXPECT_EQ(settings.NMEA3_Output().baudRate, TSVOX_BAUDRATE::baud4800);
}

// ---------------------------------------------------------------------------------------------
// Against svox_devsim

namespace {

constexpr double kScale = 0.1;

class InterfacesSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
        rig.Open(kScale);
        ASSERT_TRUE(rig.Connect(sim.PtyPath()));
        ASSERT_TRUE(rig.WaitIdle());
    }
    // Shows the page and waits for its re-read to end; the lines the device received from then
    // on are ReceivedSince(). The simulator traces a line before it answers, so once the
    // sequencer is idle the trace holds every query sent.
    void EnterInterfaces()
    {
        MarkNow();
        Button("Button_Setup")->click();
        ASSERT_EQ(rig.Window().CurrentPage().Main, TMainPage::Setup);
        ASSERT_EQ(rig.Window().CurrentPage().Sub, int(TSetupPage::Interfaces));
        ASSERT_TRUE(rig.WaitIdle());
    }
    QStringList ReceivedSince() { return sim.ReceivedLines().mid(FMark); }
    void MarkNow() { FMark = sim.ReceivedLines().size(); }
    // Waits until the device has received `expected` as its latest lines.
    bool ReceivedEndsWith(const QStringList &expected)
    {
        return QTest::qWaitFor(
            [&] {
                const QStringList all = ReceivedSince();
                return all.mid(all.size() - expected.size()) == expected;
            },
            5000);
    }
    QPushButton *Button(const char *name) { return rig.Find<QPushButton>(name); }
    QTableView *Grid() { return rig.Find<QTableView>("StringGrid_SetupInterfaces_IO"); }
    void Click(int row, int column)
    {
        Grid()->scrollTo(Grid()->model()->index(row, column));
        const QRect cell = Grid()->visualRect(Grid()->model()->index(row, column));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QComboBox *List(const char *name) { return rig.Find<QComboBox>(name); }
    // The device's stored values of an item, as its flash file holds them.
    QString Stored(const char *item) const { return sim.StoredItem(item); }
    bool WaitProgrammed()
    {
        return QTest::qWaitFor([&] { return rig.Probe().Popup().isVisible() && !rig.Window().Busy(); },
                               20000);
    }
    static QStringList Framed(const QStringList &bodies)
    {
        QStringList lines;
        for (const QString &body : bodies)
            lines << NMEA_BuildSentence(body);
        return lines;
    }

    TDevSimProcess sim;
    TUsbSessionRig rig;
    qsizetype FMark = 0;
};

const QStringList kRoutingQueries = {"PMRV,GET,NMEA1", "PMRV,GET,NMEA2",     "PMRV,GET,MUX",
                                     "PMRV,GET,USB",   "PMRV,GET,WIFI_CONF", "PMRV,GET,AIS_CONF",
                                     "PMRV,GET,NDFILT"};

} // namespace

TEST_F(InterfacesSessionTest, EnteringThePageReReadsItsItems)
{
    EnterInterfaces();
    EXPECT_EQ(ReceivedSince(), Framed(kRoutingQueries));
    // The simulator's factory routing; the GPS row is its own output from the read-out.
    const QStringList rows = {"...-xx", "...-xx", "xx.-xx", "xx.--x", "xx.-x-", "xx.xxx", "x..xxx"};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(RowCells(*Grid()->model(), row), rows[row]) << row;
    EXPECT_EQ(List("ComboBox_SetupInterfaces_IO1")->currentText(), "38400");
    EXPECT_EQ(List("ComboBox_SetupInterfaces_IO2")->currentText(), "4800");
    EXPECT_EQ(List("ComboBox_SetupInterfaces_IO3")->currentText(), "38400");
    // 65535: no limit, no entry shown.
    EXPECT_EQ(List("ComboBox_DFilt_NMEA")->currentIndex(), -1);
}

TEST_F(InterfacesSessionTest, SaveProgramsTheDeviceInOrder)
{
    EnterInterfaces();
    MarkNow();
    Click(0, 3);
    Click(5, 5);
    QTest::keyClick(List("ComboBox_SetupInterfaces_IO2"), Qt::Key_Down);
    for (int i = 0; i < 3; ++i) // nothing shown, "no Filter", "3 nm", "6 nm"
        QTest::keyClick(List("ComboBox_DFilt_NMEA"), Qt::Key_Down);
    Button("Button_SetupInterfaces_Save")->click();
    ASSERT_TRUE(WaitProgrammed());
    EXPECT_EQ(rig.Probe().Popup().Text(), "Programming successful.");

    // Each item: set, then its query; then the device's GNSS output, the store command and the
    // session's GNSS output.
    const QStringList sets = {"PMRV,SET,NMEA1,1,1,0,0,1,1,0",   "PMRV,SET,NMEA2,1,0,0,0,1,1,0",
                              "PMRV,SET,MUX,1,1,1,0,1,1,0",     "PMRV,SET,USB,1,1,0,1,0",
                              "PMRV,SET,WIFI_CONF,1,1,1,0,1,0", "PMRV,SET,AIS_CONF,1,1,1,1,1,1,1",
                              "PMRV,SET,NDFILT,36,65535,1"};
    QStringList expected;
    for (int i = 0; i < sets.size(); ++i)
        expected << sets[i] << kRoutingQueries[i];
    expected << "PMRV,SET,GPSCONF,0,3,0,3,0,3,0,3"
             << "PMRV,SET,SAVE"
             << "PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2";
    EXPECT_TRUE(ReceivedEndsWith(Framed(expected))) << ReceivedSince().join('\n').toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !Stored("NMEA1").isEmpty(); }, 3000));
    EXPECT_EQ(Stored("NMEA1"), "1,1,0,0,1,1,0");
    EXPECT_EQ(Stored("NMEA2"), "1,0,0,0,1,1,0");
    EXPECT_EQ(Stored("AIS_CONF"), "1,1,1,1,1,1,1");
    EXPECT_EQ(Stored("NDFILT"), "36,65535,1");
    EXPECT_EQ(Stored("GPSCONF"), "0,3,0,3,0,3,0,3");
    // The read-back shows what the device now holds.
    EXPECT_EQ(RowCells(*Grid()->model(), 0), "x..-xx");
    EXPECT_EQ(List("ComboBox_DFilt_NMEA")->currentText(), "6 nm");
}

TEST_F(InterfacesSessionTest, DefaultAnsweredYesSavesTheFactoryRoutingAtOnce)
{
    EnterInterfaces();
    MarkNow();
    Button("Button1")->click();
    TInfoPopup &popup = rig.Probe().Popup();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.Text(), "Do you really want to reset all Interface settings to factory state?");
    QPushButton *yes = popup.findChild<QPushButton *>("Button_Popup_InformationError_OK");
    EXPECT_EQ(yes->text(), "Yes");
    EXPECT_FALSE(popup.findChild<QPushButton *>("Button_Popup_InformationError_Cancel")->isHidden());
    yes->click();
    EXPECT_TRUE(rig.Window().Busy());
    ASSERT_TRUE(WaitProgrammed());
    EXPECT_EQ(popup.Text(), "Programming successful.");
    // The question is answered: the result is a plain message, and its OK restores nothing
    // again.
    EXPECT_EQ(yes->text(), "OK");
    EXPECT_TRUE(popup.findChild<QPushButton *>("Button_Popup_InformationError_Cancel")->isHidden());
    yes->click();
    EXPECT_FALSE(rig.Window().Busy());
    EXPECT_FALSE(rig.Probe().Sequencer().ScanProc().Saving);

    EXPECT_TRUE(ReceivedEndsWith(Framed({"PMRV,SET,SAVE", "PMRV,SET,GPSCONF,0,3,2,3,2,3,0,2"})));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Stored("NMEA1").isEmpty(); }, 3000));
    // LAN has no cell: it keeps what the device had (AIS data to LAN on).
    const std::pair<const char *, const char *> stored[] = {
        {"NMEA1", "1,0,0,0,0,0,0"}, {"NMEA2", "1,0,0,0,0,0,0"},     {"MUX", "0,1,1,0,1,1,0"},
        {"USB", "0,0,0,0,0"},       {"WIFI_CONF", "1,0,0,0,0,0"},   {"AIS_CONF", "1,1,0,1,1,1,1"},
        {"NDFILT", "0,0,0"},        {"GPSCONF", "0,3,3,3,3,3,0,3"},
    };
    for (const auto &[item, values] : stored)
        EXPECT_EQ(Stored(item), values) << item;
}

TEST_F(InterfacesSessionTest, DefaultAnsweredNoSendsNothing)
{
    EnterInterfaces();
    MarkNow();
    const QString before = RowCells(*Grid()->model(), 2);
    Button("Button1")->click();
    ASSERT_TRUE(rig.Probe().Popup().isVisible());
    rig.Probe().Popup().findChild<QPushButton *>("Button_Popup_InformationError_Cancel")->click();
    EXPECT_FALSE(rig.Probe().Popup().isVisible());
    // Nothing is due to go out: no job, no step armed, navigation free.
    EXPECT_FALSE(rig.Probe().Sequencer().Timer_Scan().isActive());
    EXPECT_TRUE(rig.Probe().Sequencer().ScanProc().Job.IsEmpty());
    EXPECT_FALSE(rig.Window().Busy());
    EXPECT_EQ(RowCells(*Grid()->model(), 2), before);
    EXPECT_TRUE(ReceivedSince().isEmpty());
    // A later OK of another message does not restore the defaults either.
    rig.Window().ShowInformation(QStringLiteral("Programming successful."));
    rig.Probe().Popup().findChild<QPushButton *>("Button_Popup_InformationError_OK")->click();
    EXPECT_FALSE(rig.Probe().Sequencer().Timer_Scan().isActive());
    EXPECT_FALSE(rig.Window().Busy());
}
