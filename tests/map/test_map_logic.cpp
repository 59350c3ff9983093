// The map's pure rules: marker direction and picture, the sensor's course, the base-map
// reader's refusals, and which tile servers may be asked.
#include "NetworkDefaults.h"
#include "uMR_BaseMap.h"
#include "uMR_MapCourse.h"
#include "uMR_MapOverlay.h"
#include "uMR_MarkerLayer.h"
#include "uMR_MarkerStyle.h"
#include "uMR_TileSource.h"
#include "uMR_Types.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Positions count ten-thousandths of a minute, 60 × 10000 per degree. For example, 54 * DEG +
// 10000 is one minute north of 54°.
constexpr int32_t DEG = 600000;

// A marker record with what picks its picture; position and texts do not matter here.
TMarkerItem Item(int32_t mmsi, int32_t cog, bool moving, int32_t navStatus)
{
    // Fields not set here keep the defaults of TMarkerItem.
    TMarkerItem item;
    item.iMMSI = mmsi;
    item.COG = cog;
    item.Moving = moving;
    item.NavStatus = navStatus;
    return item;
}

// COG is in tenths of a degree and each picture covers 10°, so the index is COG / 100 rounded half
// to even and taken modulo 36. For example, 250 gives 2.5, which becomes 2, while 251 gives 3.
// Values of 3600 and above, and negative values, give 0.
TEST(MarkerDirection, ThirtySixDirectionsRoundedToEvenAndWrapped)
{
    struct Case {
        int32_t cog;
        int index;
    };
    const Case cases[] = {
        {0, 0},     {49, 0},    {50, 0}, // 0.5 ties to even: 0
        {51, 1},    {150, 2},            // 1.5 ties to even: 2
        {250, 2},   {251, 3},   {900, 9},        {1800, 18},
        {2700, 27}, {3549, 35}, {3550, 36 % 36}, // 35.5 ties to even: 36, which wraps to north
        {3595, 0},  {3599, 0},  {3600, 0},       // not available
        {5110, 0},                               // a heading of 511 x 10
        {-100, 0},                               // never a negative picture index
    };
    for (const Case &c : cases)
        EXPECT_EQ(MarkerStyle::DirectionIndex(c.cog), c.index) << "COG " << c.cog;
}

// A SART is an MMSI from 970000000 to 974999999, or nav status 14 anywhere. Status 14 gives
// SartActive; any other status inside the range gives SartTest. SART pictures always point at
// index 0. The own ship always gets the still Ship picture, flagged true and sized 37: 1795
// becomes 17.95, which rounds to 18.
TEST(MarkerStyle, StillMovingSartAndOwnShip)
{
    using P = TMarkerPicture;
    struct Case {
        const char *what;
        TMarkerItem item;
        bool own;
        TMarkerStyle style;
    };
    const Case cases[] = {
        {"still target turned to its course",
         Item(211000001, 2700, false, 0),
         false,
         {P::Ship, 27, false, 25}},
        {"moving target", Item(211000002, 455, true, 0), false, {P::ShipMove, 5, false, 37}},
        {"active SART by MMSI", Item(970000001, 900, true, 14), false, {P::SartActive, 0, false, 28}},
        {"SART in test", Item(974999999, 900, true, 15), false, {P::SartTest, 0, false, 28}},
        {"SART with another status shows the test picture",
         Item(972000000, 0, true, 0),
         false,
         {P::SartTest, 0, false, 28}},
        {"status 14 outside the SART range",
         Item(211000003, 0, true, 14),
         false,
         {P::SartActive, 0, false, 28}},
        {"just outside the SART range", Item(975000000, 1800, true, 15), false, {P::ShipMove, 18, false, 37}},
        {"own ship: still symbol, black, larger", Item(0, 1795, false, 0), true, {P::Ship, 18, true, 37}},
        {"own ship ignores moving", Item(0, 100, true, 14), true, {P::Ship, 1, true, 37}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MarkerStyle::Of(c.item, c.own), c.style) << c.what;
}

// The argument is degrees per pixel at a zoom, 360 / (256 · 2^zoom). At zoom 3 that is about
// 0.176°, so 100 pixels cover 17.6° and the step rounds up to 20°. At zoom 10 the 100 pixels cover
// 8.2', which gives a 10' step.
TEST(MapOverlay, RoundGraticuleStepsLabelsAndDistances)
{
    struct StepCase {
        double zoom;
        double step;
    };
    // 100 pixels apart at least: 90° for the whole world, 10' around zoom 10.
    const StepCase steps[] = {{0, 90}, {1, 90}, {3, 20}, {10, 10 / 60.0}, {18, 0.1 / 60}};
    for (const StepCase &c : steps)
        EXPECT_DOUBLE_EQ(MapOverlay::GraticuleStep(360 / (256 * std::exp2(c.zoom))), c.step)
            << "zoom " << c.zoom;

    struct TextCase {
        QString text;
        const char *expected;
    };
    // The step sets the precision of the text: whole degrees drop the minutes, 10' shows whole
    // minutes and 0.5' shows tenths. -9.999999 at a 1' step rounds up to 10°00'W. RoundDistance
    // rounds down onto its ladder, so 3.7 gives 2 and 0.3 gives 0.25, with 0.01 and 2000 as the
    // floor and the ceiling.
    const TextCase texts[] = {
        {MapOverlay::LatitudeText(-33, 30), "33°S"},
        {MapOverlay::LatitudeText(54.5, 10 / 60.0), "54°30'N"},
        {MapOverlay::LatitudeText(0, 1), "0°N"},
        {MapOverlay::LongitudeText(10 + 5.5 / 60, 0.5 / 60), "10°05.5'E"},
        {MapOverlay::LongitudeText(-9.999999, 1 / 60.0), "10°00'W"},
        {MapOverlay::DistanceText(MapOverlay::RoundDistance(0.3)), "0.25 nm"},
        {MapOverlay::DistanceText(MapOverlay::RoundDistance(3.7)), "2 nm"},
        {MapOverlay::DistanceText(MapOverlay::RoundDistance(1e6)), "2000 nm"},
        {MapOverlay::DistanceText(MapOverlay::RoundDistance(0.001)), "0.01 nm"},
    };
    for (const TextCase &c : texts)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
}

// A framed view: the zoom that keeps the farthest point in the window with room to spare, in
// half levels, never closer than asked and never below the whole world.
TEST(MapOverlay, FrameZoomAndRingsFitTheView)
{
    // FitZoom takes the half extent, the view size, a margin of 40 pixels and a closest zoom of
    // 15. Each axis allows (half view − margin) / half extent pixels per scene unit. The smaller
    // of the two axes wins, its log2 is rounded down to a half level, and the result is clamped to
    // the range 0 to 15.
    struct Case {
        const char *what;
        QSizeF halfExtent; // scene units either side of the centre
        QSizeF view;
        double expected;
    };
    const Case cases[] = {
        // (240 - 40) / 0.05 = 4000 = 2^11.97 wide, (300 - 40) / 0.01 higher: 11.5.
        {"wide", {0.05, 0.01}, {480, 600}, 11.5},
        {"tall", {0.001, 0.05}, {480, 600}, 12}, // (300 - 40) / 0.05 = 5200 = 2^12.34
        {"one point: the closest zoom asked", {0, 0}, {480, 600}, 15},
        {"the world: no less than the whole", {200, 200}, {480, 600}, 0},
        {"a window smaller than the margins", {0.01, 0.01}, {60, 60}, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(MapOverlay::FitZoom(c.halfExtent, c.view, 40, 15), c.expected) << c.what;

    // Four rings within half of what is shown: 240 pixels at 0.02 nm each give rings 1 nm apart;
    // the whole world at zoom 0 (256 pixels, about 49 nm each at 54°N) gives 1000 nm, not 2000.
    EXPECT_DOUBLE_EQ(MapOverlay::RingSpacing(480, 0.02), 1);
    EXPECT_DOUBLE_EQ(MapOverlay::RingSpacing(256, 49), 1000);
}

// Markers drawn on top of each other are counted where the first of them lies; markers apart
// by more than the reach are not, however many there are.
TEST(MarkerCrowds, CountsMarkersThatHideEachOther)
{
    // Crowds(centres, 12) joins markers within distance 12 (inclusive) of the first marker of a
    // group. Only groups of two or more are reported, at the first marker's position. In "two
    // crowds and a loner", (3,4) and (-5,0) both lie 5 from (0,0), so that group counts 3. In the
    // chain, (20,0) is 20 from the first marker and is left out.
    struct Case {
        const char *what;
        std::vector<QPointF> centres;
        std::vector<TMarkerCrowd> expected;
    };
    const Case cases[] = {
        {"apart", {{0, 0}, {20, 0}, {0, 20}}, {}},
        {"a pair across a cell edge", {{11.5, 5}, {12.5, 5}}, {{{11.5, 5}, 2}}},
        {"seven ships in one pixel", std::vector<QPointF>(7, QPointF(100, 100)), {{{100, 100}, 7}}},
        {"two crowds and a loner",
         {{0, 0}, {50, 50}, {3, 4}, {200, 0}, {52, 49}, {-5, 0}},
         {{{0, 0}, 3}, {{50, 50}, 2}}},
        {"exactly at the reach joins", {{0, 0}, {12, 0}}, {{{0, 0}, 2}}},
        {"a chain is measured from its first marker", {{0, 0}, {10, 0}, {20, 0}}, {{{0, 0}, 2}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TMarkerLayer::Crowds(c.centres, 12), c.expected) << c.what;
}

// Longitude differences are scaled by the cosine of the latitude before the bearing is taken. At
// 60° the 20000 east counts as 10000, equal to the 10000 north, which gives 450. A bearing of
// 359.99° rounds to 3600 and is not wrapped to 0. Not-available inputs also give 3600, while
// standing still gives 900.
TEST(CourseFromPositions, FlatEarthBearingInTenthsOfADegree)
{
    struct Case {
        const char *what;
        int32_t oldLat, oldLon, newLat, newLon;
        int32_t course;
    };
    const Case cases[] = {
        {"north", 54 * DEG, 10 * DEG, 54 * DEG + 10000, 10 * DEG, 0},
        {"east", 54 * DEG, 10 * DEG, 54 * DEG, 10 * DEG + 10000, 900},
        {"south", 54 * DEG, 10 * DEG, 54 * DEG - 10000, 10 * DEG, 1800},
        {"west", 54 * DEG, 10 * DEG, 54 * DEG, 10 * DEG - 10000, 2700},
        {"standing still: the east base angle", 54 * DEG, 10 * DEG, 54 * DEG, 10 * DEG, 900},
        // At 60° a minute of longitude is half a minute of latitude: 2' east and 1' north is 45°.
        {"north-east at 60°", 60 * DEG, 10 * DEG, 60 * DEG + 10000, 10 * DEG + 20000, 450},
        {"just west of north", 0, 0, 10000, -1, 3600},
        {"old latitude not available", AIS_LAT_NA, 0, 0, 0, 3600},
        {"new longitude not available", 0, 0, 0, AIS_LON_NA, 3600},
        {"beyond not available", 0, AIS_LON_NA + 1, 0, 0, 3600},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CourseFromPositions(c.oldLat, c.oldLon, c.newLat, c.newLon), c.course) << c.what;
}

QByteArray ShippedBaseMap()
{
    // If SVOX_SOURCE_DIR is unset or the file cannot be opened, the result is empty, which the
    // callers' ASSERTs catch.
    QFile file(QString::fromLocal8Bit(qgetenv("SVOX_SOURCE_DIR")) + "/resources/map/land-50m.bin");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rewrites the trailing checksum so a change reaches the checks behind it.
QByteArray Resealed(QByteArray data)
{
    // The last four bytes hold the checksum over everything before them, stored little-endian.
    data.chop(4);
    // zlib's CRC-32, as the conversion script writes it.
    quint32 crc = 0xFFFFFFFFu;
    // The CRC starts at all ones, shifts each byte through bit by bit with the least significant
    // bit first, and ends with a final XOR.
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    char tail[4];
    qToLittleEndian(crc, tail);
    return data.append(tail, 4);
}

// WithU32 writes a little-endian value into a copy of the data. Callers reseal the result, so only
// the reader's field checks can reject it.
QByteArray WithU32(QByteArray data, qsizetype offset, quint32 value)
{
    qToLittleEndian(value, data.data() + offset);
    return data;
}

TEST(BaseMap, ShippedResourceReadsWhole)
{
    const QByteArray data = ShippedBaseMap();
    ASSERT_FALSE(data.isEmpty());
    QString error;
    const TBaseMap map = TBaseMap::Read(data, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(map.Rings().size(), 1000u);
    // Somewhere there is land near 52.5°N 13.4°E (inland Europe): a ring's box holds it.
    bool found = false;
    for (const TLandRing &ring : map.Rings()) {
        int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
        for (const QPoint &p : ring) {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
        // Ring points hold the longitude in x and the latitude in y, both in DEG units.
        found |= minX < 13.4 * DEG && maxX > 13.4 * DEG && minY < 52.5 * DEG && maxY > 52.5 * DEG;
    }
    EXPECT_TRUE(found);
}

TEST(BaseMap, RefusesDamagedResources)
{
    const QByteArray good = ShippedBaseMap();
    ASSERT_GT(good.size(), 100);
    // As read here, the layout puts the version at offset 8, the ring count at 12 and the point
    // count at 16. Ring lengths follow as 4-byte entries from offset 20, then the points as 8
    // bytes each, longitude first.
    const quint32 rings = qFromLittleEndian<quint32>(good.constData() + 12);
    const quint32 points = qFromLittleEndian<quint32>(good.constData() + 16);
    const qsizetype firstPoint = 20 + qsizetype(rings) * 4;
    QByteArray flipped = good;
    // This data is not resealed, so only the checksum can reject the flipped bit.
    flipped[firstPoint + 3] = char(flipped[firstPoint + 3] ^ 0x01);
    QByteArray otherMagic = good;
    otherMagic[0] = 'X';

    struct Case {
        const char *what;
        QByteArray data;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"header only", good.left(20)},
        {"truncated by one byte", good.left(good.size() - 1)},
        {"cut in the middle", good.left(good.size() / 2)},
        {"one byte more", good + '\0'},
        {"a flipped bit in a point", flipped},
        {"another magic", Resealed(otherMagic)},
        {"another version", Resealed(WithU32(good, 8, 2))},
        {"no rings", Resealed(WithU32(good, 12, 0))},
        {"absurd point count", Resealed(WithU32(good, 16, 0xFFFFFFFFu))},
        {"ring lengths beyond the points", Resealed(WithU32(good, 20, points))},
        {"a ring of two points",
         Resealed(WithU32(WithU32(good, 20, 2), 24,
                          qFromLittleEndian<quint32>(good.constData() + 24) +
                              qFromLittleEndian<quint32>(good.constData() + 20) - 2))},
        {"a longitude beyond 180°", Resealed(WithU32(good, firstPoint, quint32(181 * DEG)))},
        {"a latitude beyond 90°", Resealed(WithU32(good, firstPoint + 4, quint32(-91 * DEG)))},
    };
    for (const Case &c : cases) {
        QString error;
        const TBaseMap map = TBaseMap::Read(c.data, &error);
        EXPECT_TRUE(map.IsEmpty()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    // Resealing unchanged data reproduces the stored checksum, which shows Resealed matches the
    // reader's CRC.
    EXPECT_FALSE(TBaseMap::Read(Resealed(good)).IsEmpty()) << "resealing alone changes nothing";
}

TEST(TileSource, LoopbackModeAsksLoopbackServersOnly)
{
    struct Case {
        const char *url;
        bool loopbackMode;
        bool accepted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8099/{z}/{x}/{y}.png", true, true},
        {"http://localhost/{z}/{x}/{y}.png", true, true},
        {"http://[::1]:80/tiles/{z}/{x}/{y}", true, true},
        {"http://127.8.9.10/{z}/{x}/{y}", true, true},
        {"https://tiles.example.org/{z}/{x}/{y}.png", true, false},
        {"http://192.168.16.254/{z}/{x}/{y}.png", true, false},
        {"http://localhost.example.org/{z}/{x}/{y}", true, false},
        {"http://127.0.0.1@tiles.example.org/{z}/{x}/{y}", true, false},
        {"https://tiles.example.org/{z}/{x}/{y}.png", false, true},
        {"ftp://127.0.0.1/{z}/{x}/{y}", false, false},
        {"file:///tmp/{z}/{x}/{y}.png", false, false},
        {"http://127.0.0.1/{z}/{x}.png", true, false}, // no {y}
        {"not a url {z}{x}{y}", false, false},
    };
    for (const Case &c : cases) {
        QString why;
        EXPECT_EQ(TileSource::Accept(QString::fromLatin1(c.url), c.loopbackMode, &why), c.accepted)
            << c.url << (c.loopbackMode ? " (loopback mode)" : "");
        EXPECT_EQ(why.isEmpty(), c.accepted) << c.url;
    }
}

TEST(TileSource, NoneByDefaultAndTheEnvironmentOverrideInLoopbackMode)
{
    // Passing the URLs through QStringLiteral keeps them as QString, the type Choose returns.
    const QString local = QStringLiteral("http://127.0.0.1:8099/{z}/{x}/{y}.png");
    const QString remote = QStringLiteral("https://tiles.example.org/{z}/{x}/{y}.png");
    struct Case {
        const char *what;
        NetworkDefaults net;
        QString setting;
        QString chosen;
    };
    // In loopback mode a loopback override beats the setting. A remote override, or a remote
    // setting, leaves no server at all. Outside loopback mode the setting is taken as given.
    const Case cases[] = {
        {"no setting, no loopback: none (never a built-in server)",
         NetworkDefaults(false, QString()),
         {},
         {}},
        {"no setting, loopback: none", NetworkDefaults(true, QString()), {}, {}},
        {"setting outside loopback mode", NetworkDefaults(false, QString()), remote, remote},
        {"remote setting in loopback mode: refused", NetworkDefaults(true, QString()), remote, {}},
        {"loopback override wins in loopback mode", NetworkDefaults(true, local), remote, local},
        {"remote override in loopback mode: refused, setting refused too",
         NetworkDefaults(true, remote),
         remote,
         {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TileSource::Choose(c.net, c.setting), c.chosen) << c.what;
    // TileUrl puts zoom 7, x 68 and y 41 into the {z}, {x} and {y} placeholders.
    EXPECT_EQ(TileSource::TileUrl(local, 7, 68, 41), QStringLiteral("http://127.0.0.1:8099/7/68/41.png"));
}
} // namespace
