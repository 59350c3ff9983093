// Range, bearing and list order.
#include "uMR_SortListComparer.h"
#include "uMR_SortListHandler.h"
#include "uMR_Types.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {
// Coordinates are in 1/10000 minute of arc, so DEG is 60 * MIN and one minute north of the equator
// is exactly one nautical mile.
constexpr int32_t MIN = 10000;  // one minute of arc in 1/10000 minute
constexpr int32_t DEG = 600000; // one degree

// One expected result: distance in tenths of a nautical mile (one minute of latitude gives 10),
// bearing in whole degrees, and -1 for both when any coordinate is not available.
struct RangeCase {
    const char *what;
    TGeoCoord own;
    TGeoCoord target;
    int32_t distance;
    int32_t bearing;
    bool valid;
};

TEST(SortListHandler, RangeAndBearing)
{
    // Worked values: north-east at the equator has a cosine factor of 1, so the distance is sqrt(1
    // + 1) = 1.414 nm, which gives 14 tenths at 45 degrees. Half the world is 180 * 60 = 10800
    // minutes, which gives 108000 tenths. At 60 degrees the factor is 0.5, so two minutes east are
    // one mile. From 60 to 61 degrees north the factor plays no part: 60 minutes give 600 tenths.
    const RangeCase cases[] = {
        {"same position picks the east base angle", {0, 0}, {0, 0}, 0, 90, true},
        {"one minute north is 1.0 nm", {0, 0}, {MIN, 0}, 10, 0, true},
        {"due east", {0, 0}, {0, MIN}, 10, 90, true},
        {"due south", {0, 0}, {-MIN, 0}, 10, 180, true},
        {"due west", {0, 0}, {0, -MIN}, 10, 270, true},
        {"north-east quadrant", {0, 0}, {MIN, MIN}, 14, 45, true},
        {"south-west quadrant", {0, 0}, {-MIN, -MIN}, 14, 225, true},
        {"just west of due north reads 360", {0, 0}, {MIN, -10}, 10, 360, true},
        {"at 60 degrees two minutes of longitude are one mile",
         {60 * DEG, 0},
         {60 * DEG, 2 * MIN},
         10,
         90,
         true},
        {"only the own latitude sets the cosine factor", {60 * DEG, 0}, {61 * DEG, 0}, 600, 0, true},
        {"tie 2.5 rounds to even", {0, 0}, {2500, 0}, 2, 0, true},
        {"tie 7.5 rounds to even", {0, 0}, {7500, 0}, 8, 0, true},
        {"own latitude not available", {AIS_LAT_NA, 0}, {0, 0}, -1, -1, false},
        {"own longitude not available", {0, AIS_LON_NA}, {0, 0}, -1, -1, false},
        {"target latitude not available", {0, 0}, {AIS_LAT_NA, 0}, -1, -1, false},
        {"target longitude not available", {0, 0}, {0, AIS_LON_NA}, -1, -1, false},
        {"a hair west of north still reads 360", {0, 0}, {10 * DEG, -1}, 6000, 360, true},
        {"half the world away", {0, 0}, {0, 180 * DEG}, 108000, 90, true},
    };
    // A fresh handler per case, so no result or cosine factor carries over from the case before.
    for (const auto &c : cases) {
        TSortListHandler h;
        h.Calculate(c.own, c.target);
        EXPECT_EQ(h.Distance(), c.distance) << c.what;
        EXPECT_EQ(h.Bearing(), c.bearing) << c.what;
        EXPECT_EQ(h.Valid(), c.valid) << c.what;
    }
}

// The range and bearing written out step by step with every intermediate in x87 extended
// precision and every stored value in single precision; the handler works in double.
RangeCase ExtendedReference(const TGeoCoord &own, const TGeoCoord &target)
{
    using X = long double;
    const X pi = 3.14159265358979323846264338327950288L;
    const RangeCase unknown{"", own, target, -1, -1, false};
    if (own.Lat == AIS_LAT_NA || own.Lon == AIS_LON_NA || target.Lat == AIS_LAT_NA ||
        target.Lon == AIS_LON_NA)
        return unknown;
    // Each coordinate becomes minutes and is stored as a float before any further step.
    const float po = float(X(own.Lat) / 10000), lo = float(X(own.Lon) / 10000);
    const float pt = float(X(target.Lat) / 10000), lt = float(X(target.Lon) / 10000);
    // The cosine factor comes from the own latitude in degrees (minutes / 60) alone, never from
    // the target's.
    const float k = float(cosl(X(po) / 60 * pi / 180));
    // Only the squares are used here, so the sign of north and east does not matter.
    const X north = X(po) - pt, east = (X(lo) - lt) * k;
    const float d = float(sqrtl(north * north + east * east));
    const float dx = float((X(lt) - lo) * k), dy = float(X(pt) - po);
    // Base angle per quadrant: south adds pi; north-east adds 0; due east or the same position
    // gives pi/2; north-west adds 2 pi; due west gives 3 pi/2. The arctangent supplies the signed
    // offset from that base.
    const float base = dy < 0    ? 3.1415927f
                       : dx >= 0 ? (dy > 0 ? 0.0f : 1.5707964f)
                                 : (dy > 0 ? 6.2831855f : 4.712389f);
    // With dy == 0 the arctangent is skipped, so there is no division by zero and the angle is the
    // base alone.
    const float angle = dy != 0 ? float(atanl(X(dx) / dy) + base) : base;
    // Just west of north, dx < 0 and dy > 0, so the angle is 2 pi minus a tiny amount, about
    // 359.99 degrees, which rounds to 360 rather than 0.
    const float degrees = float(X(angle) * 180 / pi);
    // A bearing above 360 degrees is reported the same way as a missing coordinate.
    if (degrees > 360)
        return unknown;
    // nearbyintl rounds in the default mode, to the nearest value with ties to even: 0.25 nm
    // becomes 2.5 tenths and then 2, and 0.75 nm becomes 7.5 tenths and then 8.
    return {"", own, target, int32_t(nearbyintl(X(d) * 10)), int32_t(nearbyintl(degrees)), true};
}

TEST(SortListHandler, AgreesWithTheExtendedPrecisionSteps)
{
    // Without a 64-bit mantissa the reference cannot reproduce the extended intermediates, and its
    // results could differ by rounding alone.
    if (std::numeric_limits<long double>::digits < 64)
        GTEST_SKIP() << "no extended precision on this platform";
    // Random own positions over the whole globe with targets in the harbour, in the bay and
    // up to a degree away, where rounding ties and quadrant borders are most likely to differ.
    std::mt19937 random(20240229);
    std::uniform_int_distribution<int32_t> lat(-84 * DEG, 84 * DEG), lon(-180 * DEG, 180 * DEG);
    // Offsets in 1/10000 minute: 0.005 minute, 0.2 minute, 6 minutes and one degree. Using i % 4
    // gives each span 10000 draws.
    const int32_t spans[] = {50, 2000, 60000, DEG};
    // One handler is reused across all draws, so any state left over from the previous draw would
    // show up as a mismatch.
    TSortListHandler h;
    for (int i = 0; i < 40000; ++i) {
        const int32_t span = spans[i % 4];
        std::uniform_int_distribution<int32_t> offset(-span, span);
        const TGeoCoord own{lat(random), lon(random)};
        const TGeoCoord target{own.Lat + offset(random), own.Lon + offset(random)};
        h.Calculate(own, target);
        const RangeCase want = ExtendedReference(own, target);
        SCOPED_TRACE(testing::Message()
                     << own.Lat << " " << own.Lon << " -> " << target.Lat << " " << target.Lon);
        // ASSERT stops at the first mismatch instead of reporting thousands of failures for one
        // cause.
        ASSERT_EQ(h.Distance(), want.distance);
        ASSERT_EQ(h.Bearing(), want.bearing);
        ASSERT_EQ(h.Valid(), want.valid);
    }
}

TEST(SortListHandler, FollowsAChangingOwnLatitude)
{
    // One handler serves every target of a recalculation; a new own latitude must give a new
    // cosine factor.
    TSortListHandler h;
    // At the equator two minutes of longitude are 2 nm (20). At 60 degrees the factor of 0.5
    // halves this to 10.
    h.Calculate({0, 0}, {0, 2 * MIN});
    EXPECT_EQ(h.Distance(), 20);
    h.Calculate({60 * DEG, 0}, {60 * DEG, 2 * MIN});
    EXPECT_EQ(h.Distance(), 10);
    // A missing own latitude gives -1. The next call must then recompute the factor from latitude
    // 0 and not keep the one from 60 degrees.
    h.Calculate({AIS_LAT_NA, 0}, {60 * DEG, 2 * MIN});
    EXPECT_EQ(h.Distance(), -1);
    h.Calculate({0, 0}, {0, 2 * MIN});
    EXPECT_EQ(h.Distance(), 20);
}

TEST(SortListHandler, FaultyBearingLeavesThePreviousOne)
{
    TSortListHandler h;
    h.CalcBearing(1.0f, 45.0f, 0.0f, 0.0f, 0.0f); // east
    ASSERT_TRUE(h.Valid());
    ASSERT_EQ(h.Bearing(), 90);
    // A NaN input clears Valid, but Bearing still returns the last good value of 90.
    h.CalcBearing(std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(h.Valid());
    EXPECT_EQ(h.Bearing(), 90);
}

std::vector<QString> SortedNames(TSortParam param)
{
    QRecursiveMutex lock;
    TSortListComparer comparer(lock);
    comparer.SetSortParameter(param);
    std::vector<TShipSortListItem> items;
    const std::pair<const char *, int32_t> rows[] = {
        {"Bravo", 50}, {"alpha", 50}, {"Alpha", -1}, {"~000123456", 20}, {"Al", 50}};
    // Each item is built with emplace_back(1), and then only its name and distance are set.
    for (const auto &[name, distance] : rows) {
        items.emplace_back(1);
        items.back().Name = QString::fromLatin1(name);
        items.back().Distance = distance;
    }
    QMutexLocker held(&lock); // the store sorts under the lock; Compare re-enters it
    std::sort(items.begin(), items.end(),
              [&](const auto &a, const auto &b) { return comparer.Compare(a, b) < 0; });
    std::vector<QString> names;
    for (const auto &i : items)
        names.push_back(i.Name);
    return names;
}

TEST(SortListComparer, OrdersByParameter)
{
    using V = std::vector<QString>;
    // Ordinal, case-sensitive: upper case before lower case, "~" after both, prefix first.
    EXPECT_EQ(SortedNames(TSortParam::spNameUp), (V{"Al", "Alpha", "Bravo", "alpha", "~000123456"}));
    EXPECT_EQ(SortedNames(TSortParam::spNameDown), (V{"~000123456", "alpha", "Bravo", "Alpha", "Al"}));
    // Unknown distance (-1) first going up, last going down; ties by ascending name both ways.
    EXPECT_EQ(SortedNames(TSortParam::spDistanceUp), (V{"Alpha", "~000123456", "Al", "Bravo", "alpha"}));
    EXPECT_EQ(SortedNames(TSortParam::spDistanceDown), (V{"Al", "Bravo", "alpha", "~000123456", "Alpha"}));
    // A parameter value outside the named ones sorts the same way as spNameDown.
    EXPECT_EQ(SortedNames(static_cast<TSortParam>(7)), SortedNames(TSortParam::spNameDown));
}
} // namespace
