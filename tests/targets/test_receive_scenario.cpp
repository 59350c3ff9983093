// Real !AIVDM lines through the receive tasks and the once-a-second update.
#include "AisSentences.h"
#include "FakeRxListsDisplay.h"
#include "uMR_ReceiveTasks.h"

#include <QThreadPool>
#include <gtest/gtest.h>

namespace {
constexpr int32_t DEG = 600000;
constexpr int32_t CLASS_A = 211234560;
constexpr int32_t CLASS_B = 244000123;
constexpr int32_t SART = 970012345;
constexpr int32_t SILENT = 211999999;
constexpr int32_t DROPPED = 211555555;

class Receive : public ::testing::Test {
protected:
    FakeRxListsDisplay display;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    TRxLists lists{display, [this] { return now; }};

    void Single(const QString &line) { RunReceivedTask_Single(lists, line).waitForFinished(); }
    void Multi(const QStringList &lines)
    {
        for (const QString &line : lines)
            RunReceivedTask_Multi(lists, line).waitForFinished();
    }
    void Tick(int seconds = 1)
    {
        now = now.addSecs(seconds);
        lists.Update_Lists();
        lists.CleanUp_and_Sort();
    }
    const TShipSortListItem &Item(int32_t mmsi) const
    {
        return *lists.ShipList_Sort()[size_t(lists.Find_Sort(mmsi))];
    }
    // Position reports of the three live targets, so that only the silent one ages.
    void ReportLiveTargets()
    {
        Single(SingleLine(Msg1Payload({CLASS_A, 54 * DEG + 60000, 10 * DEG, 123, 900, 88, 0})));
        Single(SingleLine(Msg18Payload({CLASS_B, 54 * DEG, 10 * DEG - 50000, 45, 2700, 270})));
        Single(SingleLine(Msg1Payload({SART, 54 * DEG - 30000, 10 * DEG, 0, 0, 511, 14})));
    }
};

TEST_F(Receive, ClassAClassBSartAndASilentTarget)
{
    lists.SetOwnPosition({54 * DEG, 10 * DEG, 0, 0});

    // First interval: position reports create the targets.
    ReportLiveTargets();
    Single(SingleLine(Msg18Payload({SILENT, 54 * DEG + 120000, 10 * DEG, 0, 0, 511})));
    // Dropped on the way: a one-sentence message 5, a bad checksum, a short line, and a
    // message 5 whose second part never comes.
    const QString msg5 = Msg5Payload(DROPPED, "NEVER SEEN", 70, "NOWHERE");
    Single(SingleLine(msg5));
    QString corrupt = SingleLine(Msg1Payload({DROPPED, 0, 0}));
    corrupt[20] = corrupt[20] == 'A' ? 'B' : 'A';
    Single(corrupt);
    Single(QStringLiteral("!AIVDM,1,1,,A,1*00"));
    Multi({MultiLines(msg5, 7)[0]});
    Tick();

    ASSERT_EQ(lists.ShipCount(), 4);
    EXPECT_EQ(lists.ShipInfo(DROPPED), nullptr);
    const TAIS2_ShipInfo &a = *lists.ShipInfo(CLASS_A);
    EXPECT_EQ(a.Lat(), 54 * DEG + 60000);
    EXPECT_EQ(a.Lon(), 10 * DEG);
    EXPECT_EQ(a.SOG(), 123);
    EXPECT_EQ(a.COG(), 900);
    EXPECT_EQ(a.TH(), 88);
    EXPECT_EQ(a.ShipName(), "~211234560");
    EXPECT_EQ(Item(CLASS_A).Distance, 60);
    EXPECT_EQ(Item(CLASS_A).Bearing, 0);
    EXPECT_TRUE(Item(CLASS_A).IsMoving);
    EXPECT_EQ(Item(CLASS_B).Bearing, 270);
    EXPECT_EQ(lists.ShipInfo(SART)->ShipsType(), 100);
    EXPECT_TRUE(lists.MakeMarkerItem(SART).Moving);

    // Second interval: message 5 in two parts, second part first; 24A and 24B.
    const QStringList parts = MultiLines(Msg5Payload(CLASS_A, "MS ALPHA", 70, "KIEL"), 3);
    Multi({parts[1], parts[0]});
    Single(SingleLine(Msg24APayload(CLASS_B, "SAILOR")));
    Single(SingleLine(Msg24BPayload(CLASS_B, 37, "DK1234")));
    Tick();

    EXPECT_EQ(a.ShipName(), "MS ALPHA            ");
    EXPECT_EQ(a.CallSign(), "DABC   ");
    EXPECT_EQ(a.ShipsType(), 70);
    EXPECT_EQ(a.Dimension(), (TAIS_Dimension{"120", "20"}));
    EXPECT_EQ(a.IMO(), "9123456");
    EXPECT_EQ(a.ETA(), "14. Feb. 16:00 UTC");
    EXPECT_EQ(a.Draught(), 75);
    EXPECT_EQ(a.Destination(), "KIEL                ");
    EXPECT_EQ(a.Lat(), 54 * DEG + 60000) << "static data keep the position";
    const TAIS2_ShipInfo &b = *lists.ShipInfo(CLASS_B);
    EXPECT_EQ(b.ShipName(), "SAILOR              ");
    EXPECT_EQ(b.ShipsType(), 37);
    EXPECT_EQ(b.CallSign(), "DK1234 ");
    EXPECT_EQ(b.Dimension(), (TAIS_Dimension{"10", "4"}));

    // Distance order, nearest first: SART 0.5 nm, class B about 0.5 nm, A 6 nm, silent 12 nm.
    std::vector<int32_t> order;
    for (const auto &item : lists.ShipList_Sort())
        order.push_back(item->MMSI);
    EXPECT_EQ(order.back(), SILENT);
    EXPECT_EQ(order[2], CLASS_A);

    // Ten minutes on with only the silent target quiet (a late tick adds the real seconds):
    // it goes at the first tick past 600.
    ASSERT_EQ(Item(SILENT).TimeFromLastReport, 1);
    ReportLiveTargets();
    Tick(599);
    ASSERT_NE(lists.ShipInfo(SILENT), nullptr);
    EXPECT_EQ(Item(SILENT).TimeFromLastReport, 600);
    ReportLiveTargets();
    Tick();
    EXPECT_EQ(lists.ShipInfo(SILENT), nullptr);
    EXPECT_EQ(display.Del, (QList<int32_t>{SILENT}));
    EXPECT_EQ(lists.ShipCount(), 3);
    EXPECT_EQ(lists.ShipList_Sort().size(), 3u);
    EXPECT_EQ(Item(CLASS_A).TimeFromLastReport, 0);
}
} // namespace
