// The map window fed by a target store that received real !AIVDM lines: one batch of markers a
// second, the pictures they get, the moving filter, clicks, centring and zooming, the location
// sensor's fallback through the main window's clock, and tiles from a loopback server.
#include "../targets/AisSentences.h"
#include "DetachedTargetDisplay.h"
#include "Program.h"
#include "uMR_MapView.h"
#include "uMR_MapWidget.h"
#include "uMR_ReceiveTasks.h"
#include "uMR_TileLayer.h"
#include "uMR_Types.h"

#include <QBuffer>
#include <QNetworkDiskCache>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr int32_t DEG = 600000;

// A marker record with what picks its picture; position and texts do not matter here.
TMarkerItem Item(int32_t mmsi, int32_t cog, bool moving, int32_t navStatus)
{
    TMarkerItem item;
    item.iMMSI = mmsi;
    item.COG = cog;
    item.Moving = moving;
    item.NavStatus = navStatus;
    return item;
}
constexpr int32_t MOVING = 211234560; // class A at 12.3 knots, course 90°
constexpr int32_t STILL = 244000123;  // class B at 0.5 knots, course 100°, heading 270°
constexpr int32_t SART = 970012345;   // active SART
const TGeoCoord OWN{54 * DEG, 10 * DEG, 450, 65};

TMapCoordinate Degrees(int32_t lat, int32_t lon)
{
    return {lat / double(DEG), lon / double(DEG)};
}

bool Near(const TMapCoordinate &a, const TMapCoordinate &b, double tolerance = 1e-6)
{
    return std::abs(a.Latitude - b.Latitude) < tolerance && std::abs(a.Longitude - b.Longitude) < tolerance;
}

TMapOptions FastOptions()
{
    TMapOptions options;
    options.Timing.Scale = 0.02; // a marker batch every 20 ms
    return options;
}

class MapWindow : public ::testing::Test {
protected:
    TForm_Map form{FastOptions()};
    TDetachedTargetDisplay display;
    TRxLists store{display};
    TMapWidget &map = *form.findChild<TMapWidget *>(QStringLiteral("MapView_Map"));
    TDataModule1 pictures;

    void SetUp() override
    {
        ASSERT_NE(form.findChild<TMapWidget *>(QStringLiteral("MapView_Map")), nullptr);
        display.AttachMap(form);
        display.SetReceivingRMC(true);
        store.SetOwnPosition(OWN);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void Hear(const AisPosition &p, bool classB = false)
    {
        ReceivedLine_Single(store, SingleLine(classB ? Msg18Payload(p) : Msg1Payload(p)));
    }
    void HearAll()
    {
        Hear({MOVING, 54 * DEG + 60000, 10 * DEG, 123, 900, 88, 0});
        Hear({STILL, 54 * DEG, 10 * DEG - 50000, 5, 1000, 270}, true);
        Hear({SART, 54 * DEG - 30000, 10 * DEG, 0, 0, 511, 14});
    }
    // The once-a-second update of the store, as the clock's pool task runs it.
    void Merge()
    {
        store.Update_Lists();
        store.CleanUp_and_Sort();
    }
    const TMapMarker *Marker(const QString &title) const
    {
        for (const auto &marker : map.Markers().Markers()) {
            if (marker->Title() == title)
                return marker.get();
        }
        return nullptr;
    }
    static QString Name(int32_t mmsi) { return QStringLiteral("~%1").arg(mmsi, 9, 10, QLatin1Char('0')); }
    bool WaitForCount(size_t count)
    {
        return QTest::qWaitFor([&] { return map.Markers().Count() == count; }, 5000);
    }
    QImage Expected(const TMarkerItem &item, bool own) const
    {
        return pictures.Picture(MarkerStyle::Of(item, own)).toImage();
    }
    QPushButton &Button(const char *name)
    {
        return *form.findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QPoint ViewPoint(const TMapCoordinate &c) const { return map.mapFromScene(MapProjection::ToScene(c)); }
    // The map's centre lies on this position, give or take two pixels (the view scrolls by
    // whole pixels and rounds the centre of an even-sized window).
    bool CentredOn(const TMapCoordinate &c) const
    {
        const QPoint offset = ViewPoint(c) - map.viewport()->rect().center();
        return std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2;
    }
};

TEST_F(MapWindow, OneBatchPlacesEveryTargetWithItsPictureAndTheOwnShipInBlack)
{
    HearAll();
    Merge();
    ASSERT_TRUE(WaitForCount(4));

    struct Case {
        int32_t mmsi;
        TMapCoordinate position;
        TMarkerItem style; // what picks the picture
        const char *subtitle;
    };
    const Case cases[] = {
        {MOVING, Degrees(54 * DEG + 60000, 10 * DEG), Item(MOVING, 900, true, 0), "12.3 knots"},
        // Slow: the still symbol turned to its heading (270°), not its course (100°).
        {STILL, Degrees(54 * DEG, 10 * DEG - 50000), Item(STILL, 2700, false, 15), "0.5 knots"},
        {SART, Degrees(54 * DEG - 30000, 10 * DEG), Item(SART, 0, true, 14), "0.0 knots"},
    };
    for (const Case &c : cases) {
        const TMapMarker *marker = Marker(Name(c.mmsi));
        ASSERT_NE(marker, nullptr) << c.mmsi;
        EXPECT_TRUE(Near(marker->Position(), c.position)) << c.mmsi;
        EXPECT_TRUE(marker->Visible()) << c.mmsi;
        EXPECT_EQ(marker->Subtitle(), QString::fromLatin1(c.subtitle)) << c.mmsi;
        EXPECT_EQ(marker->Picture().toImage(), Expected(c.style, false)) << c.mmsi;
    }
    const TMapMarker *own = Marker(QStringLiteral("Own Ship"));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(Near(own->Position(), Degrees(OWN.Lat, OWN.Lon)));
    EXPECT_EQ(own->Subtitle(), QStringLiteral("6.5 knots"));
    // Course 45.0° lies halfway between two pictures and goes to the even one (40°).
    const QImage ownPicture = own->Picture().toImage();
    EXPECT_EQ(ownPicture, Expected(Item(0, 400, false, 0), true));
    EXPECT_EQ(ownPicture.size(), QSize(37, 37));
    bool onlyBlack = true;
    for (int y = 0; y < ownPicture.height(); ++y)
        for (int x = 0; x < ownPicture.width(); ++x)
            onlyBlack &= qAlpha(ownPicture.pixel(x, y)) == 0 || (ownPicture.pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_TRUE(onlyBlack);
    // The first own position centres the map.
    EXPECT_TRUE(CentredOn(Degrees(OWN.Lat, OWN.Lon)));
}

TEST_F(MapWindow, ChangedTargetsAreReplacedAndRemovedOnesGo)
{
    HearAll();
    Merge();
    ASSERT_TRUE(WaitForCount(4));

    Hear({MOVING, 54 * DEG + 90000, 10 * DEG + 30000, 40, 1800, 180, 0});
    Merge();
    const TMapCoordinate moved = Degrees(54 * DEG + 90000, 10 * DEG + 30000);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const TMapMarker *m = Marker(Name(MOVING));
        return m && Near(m->Position(), moved);
    }));
    EXPECT_EQ(map.Markers().Count(), 4u) << "replaced, not added";
    EXPECT_EQ(Marker(Name(MOVING))->Picture().toImage(), Expected(Item(MOVING, 1800, true, 0), false));

    form.Add_Del(STILL);
    form.Add_Del(STILL);
    form.Add_Del(123456789); // never shown
    ASSERT_TRUE(WaitForCount(3));
    EXPECT_EQ(Marker(Name(STILL)), nullptr);
}

TEST_F(MapWindow, MovingFilterHidesStillTargetsUntilAllIsChosenAgain)
{
    HearAll();
    Merge();
    ASSERT_TRUE(WaitForCount(4));

    QPushButton &filter = Button("Button_Map_Moving");
    QTest::mouseClick(&filter, Qt::LeftButton);
    EXPECT_EQ(filter.text(), QStringLiteral("Moving"));
    EXPECT_TRUE(form.RefreshAll());
    // Every target marker is off; the store posts them all again, the still one is turned away.
    Merge();
    EXPECT_FALSE(form.RefreshAll());
    ASSERT_TRUE(WaitForCount(3));
    EXPECT_EQ(Marker(Name(STILL)), nullptr);
    EXPECT_NE(Marker(Name(MOVING)), nullptr);
    EXPECT_NE(Marker(Name(SART)), nullptr) << "a SART always counts as moving";

    // A target that slows down is no longer posted: its marker stays as last drawn, while a
    // SART that drifts in the same second is moved.
    const TMapCoordinate before = Marker(Name(MOVING))->Position();
    Hear({MOVING, 55 * DEG, 11 * DEG, 3, 900, 88, 0});
    Hear({SART, 54 * DEG - 40000, 10 * DEG, 0, 0, 511, 14});
    Merge();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const TMapMarker *sart = Marker(Name(SART));
        return sart && Near(sart->Position(), Degrees(54 * DEG - 40000, 10 * DEG));
    }));
    EXPECT_EQ(map.Markers().Count(), 3u);
    EXPECT_TRUE(Near(Marker(Name(MOVING))->Position(), before));

    QTest::mouseClick(&filter, Qt::LeftButton);
    EXPECT_EQ(filter.text(), QStringLiteral("All"));
    Merge();
    ASSERT_TRUE(WaitForCount(4));
    EXPECT_TRUE(Near(Marker(Name(MOVING))->Position(), Degrees(55 * DEG, 11 * DEG)));
}

TEST_F(MapWindow, ClickingAMarkerNamesItsTarget)
{
    HearAll();
    Merge();
    ASSERT_TRUE(WaitForCount(4));
    map.SetZoom(12);
    map.SetCenter(Degrees(OWN.Lat, OWN.Lon));
    QSignalSpy clicked(&form, &TForm_Map::TargetClicked);

    struct Case {
        const char *what;
        TMapCoordinate where;
        int32_t mmsi;
    };
    const Case cases[] = {
        {"a target", Degrees(54 * DEG + 60000, 10 * DEG), MOVING},
        {"another target", Degrees(54 * DEG - 30000, 10 * DEG), SART},
        {"the own ship", Degrees(OWN.Lat, OWN.Lon), -1},
        {"open sea", Degrees(54 * DEG + 20000, 10 * DEG + 40000), -1},
    };
    for (const Case &c : cases) {
        form.SetClickTarget(0);
        QTest::mouseClick(map.viewport(), Qt::LeftButton, {}, ViewPoint(c.where));
        EXPECT_EQ(form.ClickTarget(), c.mmsi) << c.what;
        ASSERT_FALSE(clicked.isEmpty()) << c.what;
        EXPECT_EQ(clicked.takeLast().at(0).toInt(), c.mmsi) << c.what;
    }
}

TEST_F(MapWindow, CentresOnceOnTheOwnShipThenOnlyWhenAsked)
{
    Merge();
    ASSERT_TRUE(WaitForCount(1));
    ASSERT_TRUE(CentredOn(Degrees(OWN.Lat, OWN.Lon)));

    const TGeoCoord moved{OWN.Lat + 120000, OWN.Lon + 120000, 900, 50};
    store.SetOwnPosition(moved);
    Merge();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const TMapMarker *own = Marker(QStringLiteral("Own Ship"));
        return own && Near(own->Position(), Degrees(moved.Lat, moved.Lon));
    }));
    EXPECT_TRUE(CentredOn(Degrees(OWN.Lat, OWN.Lon))) << "the map stays";

    QTest::mouseClick(&Button("Button_Map_Center"), Qt::LeftButton);
    Merge();
    EXPECT_TRUE(QTest::qWaitFor([&] { return CentredOn(Degrees(moved.Lat, moved.Lon)); }));

    // Own position not available: the own marker stays as it was and the map is not centred,
    // even when asked, while targets still arrive.
    store.SetOwnPosition({AIS_LAT_NA, AIS_LON_NA, 0, 0});
    map.SetCenter(Degrees(OWN.Lat, OWN.Lon));
    QTest::mouseClick(&Button("Button_Map_Center"), Qt::LeftButton);
    Hear({MOVING, 54 * DEG + 60000, 10 * DEG, 123, 900, 88, 0});
    Merge();
    ASSERT_TRUE(WaitForCount(2));
    EXPECT_TRUE(Near(Marker(QStringLiteral("Own Ship"))->Position(), Degrees(moved.Lat, moved.Lon)));
    EXPECT_TRUE(CentredOn(Degrees(OWN.Lat, OWN.Lon)));
}

// Opened before anything is known, the map shows the whole world; the first batch with the own
// position frames the own ship and the targets, and so does every batch that brings a target,
// until the operator moves the view.
TEST_F(MapWindow, FramesTheOwnShipAndTheTargetsUntilTheOperatorMovesTheView)
{
    EXPECT_DOUBLE_EQ(map.Zoom(), 0);
    HearAll();
    Merge();
    ASSERT_TRUE(WaitForCount(4));
    const auto inView = [&](int32_t lat, int32_t lon) {
        return map.viewport()->rect().adjusted(20, 20, -20, -20).contains(ViewPoint(Degrees(lat, lon)));
    };
    EXPECT_TRUE(CentredOn(Degrees(OWN.Lat, OWN.Lon)));
    // The farthest target is 0.1° (6 nm) north of the own ship: zoomed in to a few miles.
    EXPECT_GE(map.Zoom(), 10);
    EXPECT_TRUE(inView(54 * DEG + 60000, 10 * DEG));
    EXPECT_TRUE(inView(54 * DEG, 10 * DEG - 50000));
    EXPECT_TRUE(inView(54 * DEG - 30000, 10 * DEG));

    // A newcomer farther out widens the view.
    const double framed = map.Zoom();
    constexpr int32_t FAR = 235000111;
    Hear({FAR, 54 * DEG - 150000, 10 * DEG + 200000, 80, 900, 90, 0});
    Merge();
    ASSERT_TRUE(WaitForCount(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return map.Zoom() < framed; }));
    EXPECT_TRUE(inView(54 * DEG - 150000, 10 * DEG + 200000));
    EXPECT_TRUE(CentredOn(Degrees(OWN.Lat, OWN.Lon)));

    // Once the operator zooms, the view is theirs: a further target does not move it, and
    // closing and showing the window brings back their view.
    map.setFocus();
    QTest::keyClick(&map, Qt::Key_Plus);
    const double chosen = map.Zoom();
    constexpr int32_t FARTHER = 235000222;
    Hear({FARTHER, 55 * DEG, 11 * DEG, 80, 900, 90, 0});
    Merge();
    ASSERT_TRUE(WaitForCount(6));
    EXPECT_DOUBLE_EQ(map.Zoom(), chosen);
    form.close();
    form.show();
    EXPECT_DOUBLE_EQ(map.Zoom(), chosen);
    EXPECT_TRUE(CentredOn(Degrees(OWN.Lat, OWN.Lon)));
}

TEST_F(MapWindow, ShowingZoomsToTheTargetChosenInTheShipList)
{
    form.close();
    form.ShowTarget(AIS_LAT_NA, 10 * DEG);
    EXPECT_FALSE(form.ZoomToTarget());
    form.ShowTarget(54 * DEG + 60000, 10 * DEG);
    EXPECT_TRUE(form.ZoomToTarget());
    form.show();
    EXPECT_FALSE(form.ZoomToTarget());
    EXPECT_DOUBLE_EQ(map.Zoom(), TForm_Map::TargetZoom);
    EXPECT_TRUE(CentredOn(Degrees(54 * DEG + 60000, 10 * DEG)));

    // Never centred on the own ship: shown again, the whole world.
    form.close();
    form.show();
    EXPECT_DOUBLE_EQ(map.Zoom(), 0);

    // Once centred, closed and shown again: the view it had when it closed.
    Merge();
    ASSERT_TRUE(WaitForCount(1));
    map.SetZoom(9);
    const TMapCoordinate shown{54.2, 10.3};
    map.SetCenter(shown);
    form.close();
    form.show();
    EXPECT_DOUBLE_EQ(map.Zoom(), 9);
    EXPECT_TRUE(CentredOn(shown));
}

TEST(MapLocationSensor, GivesTheOwnPositionWhenNoRmcArrives)
{
    QTemporaryDir dir;
    TForm_Map form;
    TProgram program(TMainFormOptions{TTiming{0.01}, dir.filePath(QStringLiteral("state.fds"))});
    TMainForm &window = program.Window();
    window.AttachMap(form);
    EXPECT_EQ(form.LocationSensorMark().Lat, AIS_LAT_NA);

    // Two sensor positions one minute apart, due east.
    form.LocationChanged({54.0, 10.0}, {54.0, 10.0 + 1 / 60.0});
    const TMarkerItem mark = form.LocationSensorMark();
    EXPECT_EQ(mark.Lat, 54 * DEG);
    EXPECT_EQ(mark.Lon, 10 * DEG + 10000);
    EXPECT_EQ(mark.COG, 900);
    EXPECT_EQ(mark.Titel, QStringLiteral("Location-Sensor"));

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.Targets().OwnPosition().Lat == 54 * DEG; }, 5000));
    EXPECT_EQ(program.Targets().OwnPosition(), (TGeoCoord{54 * DEG, 10 * DEG + 10000, 900, AIS_SOG_NA}));
    window.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));

    // A course that cannot be told makes the sensor's position not available.
    form.LocationChanged({54.0, 10.0}, {54.0, 10.0});
    EXPECT_EQ(form.LocationSensorMark().Lat, 54 * DEG) << "standing still still has the east base angle";
    form.LocationChanged({91.0, 10.0}, {54.0, 10.0});
    EXPECT_EQ(form.LocationSensorMark().Lat, AIS_LAT_NA);
    EXPECT_EQ(form.LocationSensorMark().Lon, AIS_LON_NA);
    EXPECT_EQ(form.LocationSensorMark().COG, AIS_COG_NA);
}

// A tile server on 127.0.0.1 that answers every request with one small PNG (or with `body`, which
// it calls a PNG too) that may be cached for a day, and records paths.
class LocalTileServer : public QObject {
public:
    explicit LocalTileServer(const QByteArray &body = QByteArray())
    {
        QImage tile(256, 256, QImage::Format_RGB32);
        tile.fill(Qt::darkGreen);
        QBuffer buffer(&FPng);
        buffer.open(QIODevice::WriteOnly);
        tile.save(&buffer, "PNG");
        if (!body.isEmpty())
            FPng = body;
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = FServer.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    Paths << QString::fromLatin1(request.split(' ').value(1));
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: max-age=86400\r\n"
                        "Content-Length: " +
                        QByteArray::number(FPng.size()) + "\r\nConnection: close\r\n\r\n" + FPng);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        FServer.listen(QHostAddress::LocalHost);
    }
    quint16 Port() const { return FServer.serverPort(); }
    QStringList Paths;

private:
    QTcpServer FServer;
    QByteArray FPng;
};

TEST(MapTiles, HybridViewFetchesTilesFromALoopbackServer)
{
    LocalTileServer server;
    ASSERT_NE(server.Port(), 0);
    QTemporaryDir cache;
    TMapOptions options;
    options.TileUrl = QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(server.Port());
    options.TileAttribution = QStringLiteral("test tiles");
    options.TileCacheDir = cache.path();
    TForm_Map form(options);
    form.show();
    auto &map = *form.findChild<TMapWidget *>(QStringLiteral("MapView_Map"));
    map.SetZoom(3);
    map.viewport()->repaint();
    EXPECT_TRUE(server.Paths.isEmpty()) << "the base map alone asks no server";

    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Button_Map_Type")), Qt::LeftButton);
    EXPECT_EQ(map.MapType(), TMapType::Hybrid);
    map.viewport()->repaint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.Paths.isEmpty(); }, 5000));
    const QRegularExpression tilePath(QStringLiteral("^/3/[0-7]/[0-7]\\.png$"));
    for (const QString &path : server.Paths)
        EXPECT_TRUE(tilePath.match(path).hasMatch()) << path.toStdString();
}

// The disk cache keeps tiles, not whatever a server sends: a body that does not decode as a tile
// is not there for the next session, which asks the server again.
TEST(MapTiles, OnlyWhatDecodesAsATileStaysInTheDiskCache)
{
    const auto paint = [](TTileLayer &layer) {
        QImage canvas(64, 64, QImage::Format_RGB32);
        QPainter painter(&canvas);
        layer.Paint(painter, QRectF(0, 0, 1, 1), 0); // zoom 0: the one tile 0/0/0
    };
    const auto cached = [](const QTemporaryDir &dir, quint16 port) {
        QNetworkDiskCache cache;
        cache.setCacheDirectory(dir.path());
        return cache.metaData(QUrl(QStringLiteral("http://127.0.0.1:%1/0/0/0.png").arg(port))).isValid();
    };
    for (const QByteArray &body : {QByteArray("<html>no tile here</html>"), QByteArray()}) {
        const bool tile = body.isEmpty();
        LocalTileServer server(body);
        ASSERT_NE(server.Port(), 0);
        const QString url = QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(server.Port());
        QTemporaryDir cache;
        {
            TTileLayer layer(url, QString(), cache.path());
            QSignalSpy arrived(&layer, &TTileLayer::TileArrived);
            paint(layer);
            ASSERT_TRUE(QTest::qWaitFor([&] { return server.Paths.size() == 1; }, 5000)) << tile;
            if (tile) {
                ASSERT_TRUE(arrived.wait(5000));
            }
            EXPECT_EQ(QTest::qWaitFor([&] { return cached(cache, server.Port()); }, 1000), tile) << tile;
        }
        // The next session: a cached tile comes from the disk, anything else from the server.
        TTileLayer again(url, QString(), cache.path());
        QSignalSpy arrived(&again, &TTileLayer::TileArrived);
        paint(again);
        if (tile) {
            EXPECT_TRUE(arrived.wait(5000));
        }
        EXPECT_EQ(QTest::qWaitFor([&] { return server.Paths.size() == 2; }, 2000), !tile) << tile;
    }
}
} // namespace
