// The target store: merge rules, substitute names, SART marks, ageing, own position, markers.
#include "FakeRxListsDisplay.h"
#include "uMR_Receive.h"

#include <gtest/gtest.h>

namespace {
// With latitude 0 as the own position, a target at MIN is reported at Distance 10 and one at 2 *
// MIN at 20, so Distance counts tenths of a nautical mile.
constexpr int32_t MIN = 10000; // one minute of arc in 1/10000 minute

// Message 18 stands for a class B report. SOG is in tenths of a knot and COG in tenths of a
// degree: 450 is 45.0°.
TAIS_ShipMsg Pos(int32_t mmsi, uint8_t id = 1, int32_t lat = MIN, int32_t sog = 0, int32_t nav = 0)
{
    TAIS_ShipMsg m;
    m.iMsgID = id;
    m.iMMSI = mmsi;
    m.iLat = lat;
    m.iLon = 0;
    m.iSOG = sog;
    m.iCOG = 450;
    m.iTH = AIS_TH_NA;
    m.iNavStatus = nav;
    return m;
}

TAIS_ShipMsg Static5(int32_t mmsi, const QString &name)
{
    TAIS_ShipMsg m;
    m.iMsgID = 5;
    m.iMMSI = mmsi;
    m.sShipName = name;
    m.sCallSign = "DABC";
    m.iShipsType = 70;
    m.Dimension = {"120", "20"};
    m.sIMO = "9123456";
    m.sETA = "14. Feb. 16:00 UTC";
    m.iDraught = 75;
    m.sDestination = "HAMBURG";
    return m;
}

// Message 24 part A is given to the store as id 240, with the name only.
TAIS_ShipMsg PartA(int32_t mmsi, const QString &name)
{
    TAIS_ShipMsg m;
    m.iMsgID = 240;
    m.iMMSI = mmsi;
    m.sShipName = name;
    return m;
}

// Part B (id 241) carries type, call sign and dimensions, but no name.
TAIS_ShipMsg PartB(int32_t mmsi, int32_t type, const QString &callSign)
{
    TAIS_ShipMsg m;
    m.iMsgID = 241;
    m.iMMSI = mmsi;
    m.iShipsType = type;
    m.sCallSign = callSign;
    m.Dimension = {"12", "4"};
    return m;
}

// The clock lambda returns `now`, so each test sets the time the store sees. The fake display
// records New, Own and Del postings, and the test sets its Rmc and Refresh flags.
class Store : public ::testing::Test {
protected:
    FakeRxListsDisplay display;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    TRxLists lists{display, [this] { return now; }};

    // One clock tick: merge and recalculate, then clean up and sort (the list is not held).
    void Tick(int seconds = 1)
    {
        // The clock moves before the update, so the ageing in Update_Lists sees the new time.
        now = now.addSecs(seconds);
        lists.Update_Lists();
        lists.CleanUp_and_Sort();
    }
    const TShipSortListItem *Item(int32_t mmsi) const
    {
        const qsizetype i = lists.Find_Sort(mmsi);
        // A null result means the MMSI is not in the sorted list, for example after ageing out.
        return i < 0 ? nullptr : lists.ShipList_Sort()[size_t(i)];
    }
    std::vector<int32_t> Order() const
    {
        std::vector<int32_t> order;
        for (const auto &item : lists.ShipList_Sort())
            order.push_back(item->MMSI);
        return order;
    }
    // The sorted list and the store must hold the same targets: equal counts, and every sorted
    // item has a store entry.
    void ExpectConsistent() const
    {
        ASSERT_EQ(qsizetype(lists.ShipList_Sort().size()), lists.ShipCount());
        for (const auto &item : lists.ShipList_Sort())
            EXPECT_NE(lists.ShipInfo(item->MMSI), nullptr) << item->MMSI;
    }
};

TEST_F(Store, StaticDataWaitsForAPositionReportOfItsOwnInterval)
{
    // No target exists yet and static data alone never creates one, even without a position in the
    // same interval.
    lists.Add_New(Static5(211000001, "ALPHA"));
    Tick();
    EXPECT_EQ(lists.ShipCount(), 0);
    EXPECT_TRUE(lists.ShipList_New().empty()) << "the skipped record is discarded";

    // Position and static data of a new target in one interval: still skipped, both dropped.
    lists.Add_New(Pos(211000001));
    lists.Add_New(Static5(211000001, "ALPHA"));
    Tick();
    EXPECT_EQ(lists.ShipCount(), 0);

    // An interval with a position report alone creates the target. It takes the "~" plus MMSI name
    // and type -1 until static data arrive.
    lists.Add_New(Pos(211000001));
    Tick();
    ASSERT_NE(lists.ShipInfo(211000001), nullptr);
    EXPECT_EQ(lists.ShipInfo(211000001)->ShipName(), "~211000001");
    EXPECT_EQ(lists.ShipInfo(211000001)->ShipsType(), -1);

    lists.Add_New(Static5(211000001, "ALPHA"));
    Tick();
    const TAIS2_ShipInfo &t = *lists.ShipInfo(211000001);
    EXPECT_EQ(t.ShipName(), "ALPHA");
    EXPECT_EQ(Item(211000001)->Name, "ALPHA");
    EXPECT_EQ(t.CallSign(), "DABC");
    EXPECT_EQ(t.ShipsType(), 70);
    EXPECT_EQ(t.Dimension(), (TAIS_Dimension{"120", "20"}));
    EXPECT_EQ(t.IMO(), "9123456");
    EXPECT_EQ(t.ETA(), "14. Feb. 16:00 UTC");
    EXPECT_EQ(t.Draught(), 75);
    EXPECT_EQ(t.Destination(), "HAMBURG");
    EXPECT_EQ(t.Lat(), MIN) << "static data leave the position alone";
    ExpectConsistent();
}

TEST_F(Store, ClassBCreatedByItsNameOnlyWhenAllowed)
{
    // With permission, a 24A name alone creates a target. Its latitude is not available, so
    // Distance is -1, Valid is false, and the marker is posted without a position.
    lists.SetAllow_Msg5_before_Msg1(true);
    lists.Add_New(PartA(244000001, "SAILOR"));
    Tick();
    ASSERT_NE(lists.ShipInfo(244000001), nullptr);
    EXPECT_EQ(lists.ShipInfo(244000001)->ShipName(), "SAILOR");
    EXPECT_EQ(lists.ShipInfo(244000001)->Lat(), AIS_LAT_NA);
    EXPECT_EQ(Item(244000001)->Distance, -1);
    EXPECT_FALSE(Item(244000001)->Valid);
    ASSERT_EQ(display.New.size(), 1) << "a new name redraws the marker";
    EXPECT_EQ(display.New[0].Titel, "SAILOR");
    EXPECT_EQ(display.New[0].Lat, AIS_LAT_NA);
}

TEST_F(Store, ClassBWithoutPermissionNeedsAnIntervalWithPositionOnly)
{
    // Without permission, a position and a name in the same interval for a new target drop both.
    lists.Add_New(Pos(244000002, 18));
    lists.Add_New(PartA(244000002, "SAILOR"));
    Tick();
    EXPECT_EQ(lists.ShipCount(), 0);

    // Latitude 2 * MIN gives Distance 20. A SOG of 55 (5.5 knots) is above the 10 threshold, so
    // the target is moving.
    lists.Add_New(Pos(244000002, 18, 2 * MIN, 55));
    Tick();
    ASSERT_NE(lists.ShipInfo(244000002), nullptr);
    EXPECT_EQ(Item(244000002)->Distance, 20);
    EXPECT_TRUE(Item(244000002)->IsMoving);

    const qsizetype postedBefore = display.New.size();
    lists.Add_New(PartB(244000002, 37, "DK1234"));
    Tick();
    EXPECT_EQ(lists.ShipInfo(244000002)->ShipsType(), 37);
    EXPECT_EQ(lists.ShipInfo(244000002)->CallSign(), "DK1234");
    EXPECT_EQ(display.New.size(), postedBefore) << "type and call sign do not redraw the marker";

    lists.Add_New(PartA(244000002, "SAILOR"));
    Tick();
    EXPECT_EQ(Item(244000002)->Name, "SAILOR");
    EXPECT_EQ(display.New.last().Titel, "SAILOR");
}

TEST_F(Store, SartMarksAndMovingMarkers)
{
    // MMSIs 970000000 to 974999999 get type 100 with status 14 and 101 with the other statuses
    // shown, and their markers are always moving. Outside that range the type stays -1, and only
    // status 14 makes the marker moving.
    struct Case {
        int32_t mmsi;
        int32_t navStatus;
        int32_t shipsType;
        bool markerMoving;
    } const cases[] = {
        {970000001, 14, 100, true}, {970000001, 15, 101, true}, // the same target switching to test mode
        {974999999, 0, 101, true},  {975000000, 14, -1, true}, // not a SART, but status 14 draws it as moving
        {969999999, 15, -1, false},
    };
    for (const auto &c : cases) {
        lists.Add_New(Pos(c.mmsi, 1, MIN, 0, c.navStatus));
        Tick();
        ASSERT_NE(lists.ShipInfo(c.mmsi), nullptr) << c.mmsi;
        EXPECT_EQ(lists.ShipInfo(c.mmsi)->ShipsType(), c.shipsType) << c.mmsi;
        EXPECT_EQ(lists.ShipInfo(c.mmsi)->NavStatus(), c.navStatus) << c.mmsi;
        EXPECT_EQ(lists.MakeMarkerItem(c.mmsi).Moving, c.markerMoving) << c.mmsi;
    }
}

TEST_F(Store, TargetsWithoutANameGetTheirZeroPaddedMmsi)
{
    lists.SetAllow_Msg5_before_Msg1(true);
    // The substitute pads the MMSI to nine digits: 1234567 becomes "~001234567". The name "n.a."
    // counts as no name.
    lists.Add_New(Pos(1234567));
    lists.Add_New(Static5(211000002, "n.a."));
    lists.Add_New(Pos(999999999));
    lists.Add_New(PartA(211000003, "BRAVO               "));
    Tick();
    EXPECT_EQ(Item(1234567)->Name, "~001234567");
    EXPECT_EQ(lists.ShipInfo(211000002)->ShipName(), "~211000002");
    EXPECT_EQ(Item(211000002)->Name, "~211000002");
    EXPECT_EQ(Item(999999999)->Name, "~999999999");
    EXPECT_EQ(Item(211000003)->Name, "BRAVO               ") << "names are not trimmed";

    // Ascending name order puts the substitutes after every real name.
    lists.SetSortParam(TSortParam::spNameUp);
    lists.CleanUp_and_Sort();
    EXPECT_EQ(Order(), (std::vector<int32_t>{211000003, 1234567, 211000002, 999999999}));
}

TEST_F(Store, PendingMessagesOfOneTargetMergeLaterOverwritingEarlier)
{
    // Two messages for one MMSI before an update merge into one pending record, so the pending
    // list holds two entries, not three.
    lists.Add_New(Pos(211000004, 1, MIN, 30, 5));
    lists.Add_New(Pos(211000005));
    lists.Add_New(Pos(211000004, 18, 3 * MIN, 70));
    ASSERT_EQ(lists.ShipList_New().size(), 2u);
    EXPECT_EQ(lists.Find_New(211000004), 0);
    EXPECT_EQ(lists.Find_New(211000005), 1);
    EXPECT_EQ(lists.Find_New(211000006), -1);
    const TAIS2_ShipInfo &p = *lists.ShipList_New()[0];
    EXPECT_TRUE(p.HasMsg(1) && p.HasMsg(18));
    EXPECT_EQ(p.Lat(), 3 * MIN);
    EXPECT_EQ(p.SOG(), 70);
    EXPECT_EQ(p.NavStatus(), 5) << "only message 1 carries the status";

    // Update_Lists alone moves the pending records into the store and empties the pending list;
    // sorting waits for CleanUp_and_Sort.
    lists.Update_Lists();
    EXPECT_EQ(lists.ShipInfo(211000004)->Lat(), 3 * MIN);
    EXPECT_TRUE(lists.ShipInfo(211000004)->HasMsg(18));
    EXPECT_EQ(lists.Find_New(211000004), -1);
    // The pending list is walked from its end: before sorting, the later target comes first.
    EXPECT_EQ(lists.Find_Sort(211000005), 0);
    EXPECT_EQ(lists.Find_Sort(211000004), 1);
}

TEST_F(Store, AgeCountsTicksAndLongPausesInSeconds)
{
    // A tick shorter than 11 seconds adds 1 to the age and a longer one adds its seconds: 1 + 1 +
    // 11 = 13, then 13 + 587 = 600. At 600 the target still stays.
    lists.Add_New(Pos(211000007));
    Tick();
    EXPECT_EQ(Item(211000007)->TimeFromLastReport, 0);
    Tick();
    EXPECT_EQ(Item(211000007)->TimeFromLastReport, 1);
    Tick(10);
    EXPECT_EQ(Item(211000007)->TimeFromLastReport, 2) << "under 11 seconds counts as one tick";
    Tick(11);
    EXPECT_EQ(Item(211000007)->TimeFromLastReport, 13);
    Tick(587);
    EXPECT_EQ(Item(211000007)->TimeFromLastReport, 600);
    EXPECT_TRUE(display.Del.isEmpty());

    // While the ship list is held there is no clean-up: the silent target stays.
    now = now.addSecs(1);
    // The age reaches 601 here. Removal, and the Del posting, happen only in CleanUp_and_Sort.
    lists.Update_Lists();
    ASSERT_EQ(Item(211000007)->TimeFromLastReport, 601);
    lists.CleanUp_and_Sort();
    EXPECT_EQ(Item(211000007), nullptr);
    EXPECT_EQ(lists.ShipInfo(211000007), nullptr);
    EXPECT_EQ(display.Del, (QList<int32_t>{211000007}));
    ExpectConsistent();
}

TEST_F(Store, RangesFromTheOwnPositionAndOrderByDistance)
{
    lists.Add_New(Pos(211000010, 1, 3 * MIN));
    lists.Add_New(Pos(211000011, 1, MIN));
    lists.Add_New(Pos(211000012, 1, AIS_LAT_NA));
    lists.Add_New(Pos(211000013, 1, 2 * MIN));
    Tick();
    // Until the first RMC the own position is 0 N 0 E.
    EXPECT_EQ(Item(211000011)->Distance, 10);
    EXPECT_EQ(Item(211000011)->Bearing, 0);
    EXPECT_TRUE(Item(211000011)->Valid);
    EXPECT_EQ(Item(211000012)->Distance, -1);
    // Ascending distance puts the unknown distance (-1) first, then 10, 20 and 30.
    EXPECT_EQ(Order(), (std::vector<int32_t>{211000012, 211000011, 211000013, 211000010}));

    // Descending order reverses this and puts the unknown distance last.
    lists.SetSortParam(TSortParam::spDistanceDown);
    Tick();
    EXPECT_EQ(Order(), (std::vector<int32_t>{211000010, 211000013, 211000011, 211000012}));

    // Own position unknown: every distance is unknown and the order falls back to the names.
    lists.SetSortParam(TSortParam::spDistanceUp);
    lists.SetOwnPosition({AIS_LAT_NA, AIS_LON_NA, 0, 0});
    Tick();
    for (const auto &item : lists.ShipList_Sort()) {
        EXPECT_EQ(item->Distance, -1);
        EXPECT_EQ(item->Bearing, -1);
        EXPECT_FALSE(item->Valid);
    }
    // Every name is a substitute "~2110000xx", so name order equals ascending MMSI order.
    EXPECT_EQ(Order(), (std::vector<int32_t>{211000010, 211000011, 211000012, 211000013}));
    ExpectConsistent();
}

TEST_F(Store, MarkerItemsFollowSpeedHeadingAndCourse)
{
    // A target is moving when its SOG is above 10 (1.0 knot) or unknown, and its marker then shows
    // the course. A still target shows its heading times ten (90 becomes 900), or the course when
    // no heading is known. The subtitle is SOG / 10 with one decimal, or "-" when the speed is
    // unknown.
    struct Case {
        int32_t sog, cog, th;
        bool moving;
        int32_t markerCog;
        const char *subtitle;
    } const cases[] = {
        {50, 1234, 90, true, 1234, "5.0 knots"},        // moving: the course
        {10, 1234, 90, false, 900, "1.0 knots"},        // 1.0 knot is still: the heading
        {5, 1234, AIS_TH_NA, false, 1234, "0.5 knots"}, // still without heading: the course
        {AIS_SOG_NA, 100, 90, true, 100, "-"},          // unknown speed counts as moving
    };
    int32_t mmsi = 211000020;
    for (const auto &c : cases) {
        TAIS_ShipMsg m = Pos(++mmsi, 1, MIN, c.sog);
        m.iCOG = c.cog;
        m.iTH = c.th;
        lists.Add_New(m);
        Tick();
        ASSERT_FALSE(display.New.isEmpty());
        const TMarkerItem &item = display.New.last();
        EXPECT_EQ(item.iMMSI, mmsi);
        EXPECT_EQ(item.Lat, MIN);
        EXPECT_EQ(item.Lon, 0);
        EXPECT_EQ(item.Titel, QString("~%1").arg(mmsi));
        EXPECT_EQ(item.Moving, c.moving) << c.sog;
        // The sorted item's IsMoving is checked against the raw SOG compared with 10,
        // independently of the marker's rule.
        EXPECT_EQ(Item(mmsi)->IsMoving, c.sog > 10) << c.sog;
        EXPECT_EQ(item.COG, c.markerCog) << c.sog;
        EXPECT_EQ(item.Untertitel, c.subtitle) << c.sog;
        // The posted marker must equal what MakeMarkerItem builds now, and an unknown MMSI gives a
        // default item.
        EXPECT_EQ(item, lists.MakeMarkerItem(mmsi));
    }
    EXPECT_EQ(lists.MakeMarkerItem(1), TMarkerItem{}) << "unknown MMSI";
}

TEST_F(Store, OwnMarkerTitleFollowsTheRmcSource)
{
    // The first tick already posts the own marker at 0 N 0 E.
    Tick();
    ASSERT_EQ(display.Own.size(), 1) << "0 N 0 E is a usable position";

    // COG 1800 and SOG 123 appear as marker COG 1800 and the subtitle "12.3 knots". The own marker
    // is never drawn as moving.
    lists.SetOwnPosition({30 * MIN, 40 * MIN, 1800, 123});
    display.Rmc = true;
    Tick();
    const TMarkerItem own = display.Own.last();
    EXPECT_EQ(own.Lat, 30 * MIN);
    EXPECT_EQ(own.Lon, 40 * MIN);
    EXPECT_EQ(own.COG, 1800);
    EXPECT_FALSE(own.Moving);
    EXPECT_EQ(own.Titel, "Own Ship");
    EXPECT_EQ(own.Untertitel, "12.3 knots");

    // Without an RMC source the title changes and the subtitle is empty.
    display.Rmc = false;
    Tick();
    EXPECT_EQ(display.Own.last().Titel, "Location Sensor");
    EXPECT_EQ(display.Own.last().Untertitel, "");

    // An unknown latitude or an unknown longitude alone is enough for no own marker to be posted.
    for (const TGeoCoord unknown : {TGeoCoord{AIS_LAT_NA, 0, 0, 0}, TGeoCoord{0, AIS_LON_NA, 0, 0}}) {
        const qsizetype before = display.Own.size();
        lists.SetOwnPosition(unknown);
        Tick();
        EXPECT_EQ(display.Own.size(), before);
    }
}

TEST_F(Store, RefreshAllPostsEveryTargetOnce)
{
    lists.Add_New(Pos(211000030));
    lists.Add_New(Pos(211000031));
    Tick();
    display.New.clear();
    Tick();
    EXPECT_TRUE(display.New.isEmpty()) << "nothing new, nothing posted";

    // The store clears the display's Refresh flag and reposts every target once, even though
    // nothing changed.
    display.Refresh = true;
    Tick();
    EXPECT_FALSE(display.Refresh);
    ASSERT_EQ(display.New.size(), 2);
    EXPECT_NE(display.New[0].iMMSI, display.New[1].iMMSI);
}

TEST_F(Store, MessagesParkedDuringTheRecalculationWaitForTheNextUpdate)
{
    bool injected = false;
    // The first clock read does nothing and every later read adds a message. The first update must
    // read the clock more than once, because the message added while it runs must still be pending
    // afterwards. It reaches the store only in the second update.
    TRxLists store(display, [&] {
        // Recalc_Lists reads the clock with the new-list lock free, as a receive task may run.
        if (!injected) {
            injected = true;
        } else {
            store.Add_New(Pos(211000040));
        }
        return now;
    });
    store.Update_Lists();
    ASSERT_EQ(store.ShipList_New().size(), 1u);
    store.Update_Lists();
    EXPECT_NE(store.ShipInfo(211000040), nullptr);
}
} // namespace
