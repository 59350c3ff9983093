// The ship list window over a store filled with real !AIVDM lines, driven the way the clock
// drives it: the store's update, then the window's refresh.
#include "AisSentences.h"
#include "FakeRxListsDisplay.h"
#include "FormRxData.h"
#include "QtPrinters.h"
#include "uMR_AppDataModul.h"
#include "uMR_ReceiveTasks.h"
#include "uMR_ShipListMap.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
constexpr int32_t DEG = 600000;
constexpr int32_t CLASS_A = 211234560; // Germany
constexpr int32_t CLASS_B = 244000123; // Netherlands
constexpr int32_t NO_FIX = 366999001;  // USA, position not available
constexpr int32_t UNNAMED = 970012345; // a SART: no name, no flag
constexpr int32_t LAT_NA = 91 * DEG;
constexpr int32_t LON_NA = 181 * DEG;

// Records what the list asks of the map.
class FakeMap : public IShipListMap {
public:
    int32_t ClickTarget() const override { return Clicked; }
    void SetClickTarget(int32_t mmsi) override { Clicked = mmsi; }
    void SetZoomToTarget(bool value) override { Zoom = value; }
    void SetStopUpdate(bool value) override { Stopped = value; }
    void ShowTarget(int32_t lat, int32_t lon) override { Target = {lat, lon}; }
    void ShowMapWindow() override { ++Shown; }

    int32_t Clicked = -1;
    bool Zoom = false;
    bool Stopped = false;
    int Shown = 0;
    QPair<int32_t, int32_t> Target{0, 0};
};

// AIS text fields as the decoder gives them: 20 characters, padded with blanks.
QString Padded(const char *text)
{
    return QString::fromLatin1(text).leftJustified(20, ' ');
}

class ShipList : public ::testing::Test {
protected:
    static const TDataModule2 &Pictures()
    {
        static const TDataModule2 pictures;
        return pictures;
    }

    void SetUp() override
    {
        store.SetOwnPosition({54 * DEG, 10 * DEG, 0, 0});
        form.SetMap(&map);
        // Positions first: with static data in the same interval a target is not created.
        Single(SingleLine(Msg1Payload({CLASS_A, 54 * DEG + 60000, 10 * DEG, 123, 900, 88, 0})));
        Single(SingleLine(Msg18Payload({CLASS_B, 54 * DEG, 10 * DEG - 50000, 45, 2700, 270})));
        Single(SingleLine(Msg18Payload({NO_FIX, LAT_NA, LON_NA})));
        Single(SingleLine(Msg1Payload({UNNAMED, 54 * DEG - 120000, 10 * DEG, 0, 0, 511, 14})));
        Tick();
        for (const QString &line : MultiLines(Msg5Payload(CLASS_A, "NORDLICHT", 70, "KIEL"), 4))
            RunReceivedTask_Multi(store, line).waitForFinished();
        Single(SingleLine(Msg24APayload(CLASS_B, "ZEEMEEUW")));
        Single(SingleLine(Msg24BPayload(CLASS_B, 37, "PH1234")));
        Single(SingleLine(Msg24APayload(NO_FIX, "ALPHA")));
        Tick();
    }

    void Single(const QString &line) { RunReceivedTask_Single(store, line).waitForFinished(); }
    // Position reports of every first target except `quiet`.
    void ReportAllBut(int32_t quiet)
    {
        if (quiet != CLASS_A)
            Single(SingleLine(Msg1Payload({CLASS_A, 54 * DEG + 60000, 10 * DEG, 123, 900, 88, 0})));
        if (quiet != CLASS_B)
            Single(SingleLine(Msg18Payload({CLASS_B, 54 * DEG, 10 * DEG - 50000, 45, 2700, 270})));
        Single(SingleLine(Msg18Payload({NO_FIX, LAT_NA, LON_NA})));
        Single(SingleLine(Msg1Payload({UNNAMED, 54 * DEG - 120000, 10 * DEG, 0, 0, 511, 14})));
    }
    // One clock tick: the store's update on "the pool", then the window's refresh.
    void Tick(int seconds = 1)
    {
        now = now.addSecs(seconds);
        form.UpdateRxDataLists();
        form.UpdateRxDataForm();
    }

    template <class T>
    T *Find(const char *name)
    {
        T *child = form.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QListView *List() { return Find<QListView>("ListView_ShipList"); }
    // "name | distance" per row, names without the padding the AIS text fields carry.
    QStringList Rows()
    {
        QStringList rows;
        const QAbstractItemModel *model = List()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex i = model->index(r, 0);
            rows << i.data().toString().trimmed() + " | " + i.data(Qt::UserRole + 1).toString();
        }
        return rows;
    }
    QString Count() { return Find<QLabel>("Label_ShipList_Count")->text(); }
    bool DetailsInFront()
    {
        return Find<QStackedWidget>("Stack_ShipList")->currentWidget()->objectName() == "Pane_TargetInfo";
    }
    QString Value(const char *name) { return Find<QLabel>(name)->text(); }
    int RowOf(int32_t mmsi)
    {
        const QAbstractItemModel *model = List()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 0).data(Qt::UserRole + 2).toInt() == mmsi)
                return r;
        }
        return -1;
    }
    void ClickRow(int row)
    {
        QListView *list = List();
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    FakeRxListsDisplay display;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    TRxLists store{display, [this] { return now; }};
    FakeMap map;
    TForm_ShipList form{store, Pictures()};
};

const QStringList DistanceUp = {"ALPHA | -", "ZEEMEEUW | 2.9 nm", "NORDLICHT | 6.0 nm",
                                "~970012345 | 12.0 nm"};

TEST_F(ShipList, ListsEveryTargetWithItsDistanceInTheStoresOrder)
{
    EXPECT_EQ(form.windowTitle(), "Marivo - Ship-List");
    EXPECT_EQ(Rows(), DistanceUp) << "unknown distance first, the unnamed SART by its MMSI";
    EXPECT_EQ(Count(), "AIS Objects found: 4  [Scroll LIST to show additional Ships]");
}

// A screen reader hears each row's name, distance and bearing (the view draws the distance beside
// the name, where the reader would not find it).
TEST_F(ShipList, RowsSpeakNameDistanceAndBearing)
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(List());
    ASSERT_TRUE(list && list->tableInterface());
    QStringList spoken;
    for (int r = 0; r < List()->model()->rowCount(); ++r)
        spoken << list->tableInterface()->cellAt(r, 0)->text(QAccessible::Name);
    EXPECT_EQ(spoken, QStringList({"ALPHA, distance unknown, bearing unknown",
                                   "ZEEMEEUW, 2.9 nautical miles, bearing 270 degrees",
                                   "NORDLICHT, 6.0 nautical miles, bearing 0 degrees",
                                   "~970012345, 12.0 nautical miles, bearing 180 degrees"}));
}

TEST_F(ShipList, EmptyStoreShowsNoRows)
{
    FakeRxListsDisplay emptyDisplay;
    TRxLists empty(emptyDisplay);
    TForm_ShipList emptyForm(empty, Pictures());
    emptyForm.UpdateRxDataLists();
    emptyForm.UpdateRxDataForm();
    auto *count = emptyForm.findChild<QLabel *>("Label_ShipList_Count");
    EXPECT_EQ(count->text(), "AIS Objects found: 0  [Scroll LIST to show additional Ships]");
    EXPECT_EQ(emptyForm.findChild<QListView *>()->model()->rowCount(), 0);
    EXPECT_EQ(emptyForm.ShowTargetDetails(0), -1);
}

TEST_F(ShipList, SortButtonCyclesThroughTheFourOrders)
{
    struct Step {
        const char *caption;
        QStringList rows;
    };
    const Step steps[] = {
        {"Distance down", {"~970012345 | 12.0 nm", "NORDLICHT | 6.0 nm", "ZEEMEEUW | 2.9 nm", "ALPHA | -"}},
        {"Name up", {"ALPHA | -", "NORDLICHT | 6.0 nm", "ZEEMEEUW | 2.9 nm", "~970012345 | 12.0 nm"}},
        {"Name down", {"~970012345 | 12.0 nm", "ZEEMEEUW | 2.9 nm", "NORDLICHT | 6.0 nm", "ALPHA | -"}},
        {"Distance up", DistanceUp},
    };
    auto *sort = Find<QToolButton>("Button_ShipList_Sort");
    EXPECT_EQ(sort->text(), "Distance up");
    for (const Step &step : steps) {
        sort->click();
        EXPECT_EQ(sort->text(), step.caption);
        Tick();
        EXPECT_EQ(Rows(), step.rows) << step.caption;
    }
}

TEST_F(ShipList, DetailsOfAClassAAndAClassBTarget)
{
    struct Case {
        int32_t mmsi;
        QString name;
        QStringList lines;
        QStringList values; // latitude, longitude, SOG, COG, TH, distance, bearing, last report
        QString ageAfter65s;
    };
    // The class B target is opened a minute and five seconds after the class A one. Positions
    // are written from single-precision degrees, hence 05.9998 for six minutes.
    const Case cases[] = {
        {CLASS_A,
         Padded("NORDLICHT"),
         {"MMSI: 211234560", "Call-Sign: DABC   ", "Destination: " + Padded("KIEL"),
          "ETA: 14. Feb. 16:00 UTC", "Type: Cargo Ship", "Size: 120 x 20 m", "Draught: 7.5 m",
          "Status: under way using engine", "Ship flag: Germany"},
         {"54° 05.9998' N", "010° 00.0000' E", "12.3 knots", "90.0°", "88°", "6.0 nm", "0°", "0:00"},
         "1:05"},
        {CLASS_B,
         Padded("ZEEMEEUW"),
         {"MMSI: 244000123", "Call-Sign: PH1234 ", "Destination: ", "ETA: ", "Type: Pleasure Craft",
          "Size: 10 x 4 m", "Draught: -", "Status: unknown", "Ship flag: Netherlands"},
         {"54° 00.0000' N", "009° 55.0000' E", "4.5 knots", "270.0°", "270°", "2.9 nm", "270°", "1:05"},
         "2:10"},
    };
    const char *valueNames[] = {"Value_TargetInfo_Latitude", "Value_TargetInfo_Longitude",
                                "Value_TargetInfo_SOG",      "Value_TargetInfo_COG",
                                "Value_TargetInfo_TH",       "Value_TargetInfo_Distance",
                                "Value_TargetInfo_Bearing",  "Value_TargetInfo_LastReport"};
    form.show();
    for (const Case &c : cases) {
        Find<QToolButton>("Button_TargetInfo_Back")->click();
        ASSERT_FALSE(DetailsInFront());
        ClickRow(RowOf(c.mmsi));
        ASSERT_TRUE(DetailsInFront());
        EXPECT_EQ(Value("Label_TargetInfo_Name"), c.name);
        EXPECT_EQ(Find<QPlainTextEdit>("Memo_TargetInfo")->toPlainText().split('\n'), c.lines);
        QStringList values;
        for (const char *name : valueNames)
            values << Value(name);
        EXPECT_EQ(values, c.values) << c.mmsi;
        EXPECT_FALSE(Find<QLabel>("Image_TargetInfo_Flag")->pixmap().isNull());
        EXPECT_FALSE(Find<QLabel>("Image_TargetInfo_ShipType")->pixmap().isNull());
        // The map is told where the chosen target lies, for its next showing.
        EXPECT_EQ(map.Clicked, -1);
        EXPECT_EQ(map.Target, qMakePair(store.ShipInfo(c.mmsi)->Lat(), store.ShipInfo(c.mmsi)->Lon()));
        // The details in front stay current.
        Tick(65);
        EXPECT_EQ(Value("Value_TargetInfo_LastReport"), c.ageAfter65s);
    }
}

TEST_F(ShipList, TargetWithoutFlagOrTypeHasNoFlagLineAndNoPictures)
{
    // The SART's MMSI names no country; ALPHA has never sent its type.
    for (const int32_t mmsi : {UNNAMED, NO_FIX}) {
        const int32_t shown = form.ShowTargetDetails(RowOf(mmsi));
        EXPECT_EQ(shown, mmsi);
        const QString text = Find<QPlainTextEdit>("Memo_TargetInfo")->toPlainText();
        EXPECT_EQ(text.contains("Ship flag: "), mmsi == NO_FIX) << mmsi;
    }
    EXPECT_TRUE(Find<QLabel>("Image_TargetInfo_ShipType")->pixmap().isNull());
    EXPECT_EQ(Value("Value_TargetInfo_Distance"), "-");
    EXPECT_EQ(Value("Value_TargetInfo_Bearing"), "-");
    // An index past the end (a target gone by ageing) leaves the details as they are.
    EXPECT_EQ(form.ShowTargetDetails(4), -1);
    EXPECT_EQ(Value("Label_TargetInfo_Name"), Padded("ALPHA"));
}

TEST_F(ShipList, TouchHoldsTheListForTwoRefreshes)
{
    constexpr int32_t NEWCOMER = 211000001;
    form.show();
    QWidget *viewport = List()->viewport();
    const QPoint belowTheRows(5, viewport->height() - 5);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, belowTheRows);
    ASSERT_FALSE(DetailsInFront());

    // While the list is held, the class B target falls silent long enough to age out and a
    // new target arrives: neither shows, and nothing is removed.
    ReportAllBut(CLASS_B);
    Tick(601);
    EXPECT_EQ(Rows(), DistanceUp);
    EXPECT_TRUE(map.Stopped) << "the map leaves its markers alone too";
    ReportAllBut(CLASS_B);
    Single(SingleLine(Msg1Payload({NEWCOMER, 54 * DEG + 10000, 10 * DEG})));
    Tick();
    EXPECT_EQ(Rows(), DistanceUp);
    EXPECT_NE(store.ShipInfo(CLASS_B), nullptr);

    ReportAllBut(CLASS_B);
    Single(SingleLine(Msg1Payload({NEWCOMER, 54 * DEG + 10000, 10 * DEG})));
    Tick();
    EXPECT_EQ(Rows(), (QStringList{"ALPHA | -", "~211000001 | 1.0 nm", "NORDLICHT | 6.0 nm",
                                   "~970012345 | 12.0 nm"}));
    EXPECT_EQ(store.ShipInfo(CLASS_B), nullptr);
    EXPECT_FALSE(map.Stopped);
}

TEST_F(ShipList, OpenDetailsHoldTheOrderAndTheTargets)
{
    form.show();
    ClickRow(RowOf(CLASS_B));
    ASSERT_TRUE(DetailsInFront());
    ReportAllBut(CLASS_B);
    Tick(601);
    EXPECT_NE(store.ShipInfo(CLASS_B), nullptr);
    EXPECT_EQ(Value("Label_TargetInfo_Name"), Padded("ZEEMEEUW"));

    Find<QToolButton>("Button_TargetInfo_Back")->click();
    ReportAllBut(CLASS_B);
    Tick();
    EXPECT_EQ(store.ShipInfo(CLASS_B), nullptr);
    EXPECT_EQ(Rows(), (QStringList{"ALPHA | -", "NORDLICHT | 6.0 nm", "~970012345 | 12.0 nm"}));
}

TEST_F(ShipList, KeyboardMovesOpensAndGoesBack)
{
    // Keys go wherever the window puts the focus, as an operator's would.
    auto press = [this](Qt::Key key) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form, key);
    };
    form.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(DetailsInFront());
    EXPECT_EQ(Value("Label_TargetInfo_Name"), Padded("NORDLICHT")) << "third row in distance order";

    press(Qt::Key_Escape);
    EXPECT_FALSE(DetailsInFront());
    EXPECT_TRUE(form.isVisible());
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_EQ(Value("Label_TargetInfo_Name"), Padded("ZEEMEEUW"));
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible()) << "back from the list closes the window";
}

TEST_F(ShipList, TargetClickedOnTheMapIsSelectedWhenTheListIsActivatedAgain)
{
    form.show();
    QWidget mapWindow;
    mapWindow.show();
    mapWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mapWindow));
    map.Clicked = CLASS_A;
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const int row = RowOf(CLASS_A);
    EXPECT_EQ(List()->currentIndex().row(), row);
    EXPECT_EQ(Value("Label_TargetInfo_Name"), Padded("NORDLICHT"));
    EXPECT_EQ(map.Target, qMakePair(54 * DEG + 60000, 10 * DEG));
    EXPECT_EQ(map.Clicked, -1);
}
// The map window opens from either pane: from the list as it is, from the details zoomed to the
// target shown. Without a map window the buttons stay hidden.
TEST_F(ShipList, MapButtonsOpenTheMapOnlyWhenThereIsOne)
{
    form.show();
    auto *listMap = Find<QToolButton>("Button_ShipList_Map");
    auto *detailsMap = Find<QToolButton>("Button_TargetInfo_Map");
    ASSERT_TRUE(listMap->isVisible());
    listMap->click();
    EXPECT_EQ(map.Shown, 1);
    EXPECT_FALSE(map.Zoom);

    ClickRow(RowOf(CLASS_A));
    ASSERT_TRUE(DetailsInFront());
    ASSERT_TRUE(detailsMap->isVisible());
    detailsMap->click();
    EXPECT_EQ(map.Shown, 2);
    EXPECT_TRUE(map.Zoom);
    EXPECT_EQ(map.Target, qMakePair(54 * DEG + 60000, 10 * DEG));

    TForm_ShipList alone{store, Pictures()};
    alone.show();
    EXPECT_FALSE(alone.findChild<QToolButton *>(QStringLiteral("Button_ShipList_Map"))->isVisible());
}
} // namespace
