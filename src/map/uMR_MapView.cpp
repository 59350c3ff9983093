/*
 * Implements the map window: a top bar with a back button, a caption and a data-link symbol, then
 * the map widget, then a bottom bar of buttons. Marker updates arrive on a pool thread through
 * Add_New, Add_Del and Add_Own, which only queue them under FCriticalSect_MarkerList. A timer on
 * the user-interface thread, started at the window's first activation, swaps the queues out in
 * ApplyPending and rebuilds those markers on the map. showEvent and closeEvent carry the view's
 * centre and zoom from one showing to the next, and FrameFleet refits the view while the fleet is
 * followed.
 */
#include "uMR_MapView.h"

#include "uMR_MapCourse.h"
#include "uMR_MapWidget.h"
#include "uMR_TileLayer.h"
#include "uMR_Types.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <cmath>

namespace {
// 10000 × 60 units per degree, the same units as the positions that ToDegrees converts.
constexpr double UnitsPerDegree = 600000; // 1/10000 minute
constexpr int LinkSymbolPixels = 24;
constexpr double LinkRockDegrees = 25;

TMapCoordinate ToDegrees(int32_t lat, int32_t lon)
{
    return {lat / 10000.0 / 60, lon / 10000.0 / 60};
}

QPixmap LinkSymbol(double degrees)
{
    QPixmap pixmap(LinkSymbolPixels, LinkSymbolPixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/map/link.svg"));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(LinkSymbolPixels / 2.0, LinkSymbolPixels / 2.0);
    // The picture turns about its centre: translate to the centre, rotate, translate back.
    painter.rotate(degrees);
    painter.translate(-LinkSymbolPixels / 2.0, -LinkSymbolPixels / 2.0);
    renderer.render(&painter, QRectF(0, 0, LinkSymbolPixels, LinkSymbolPixels));
    return pixmap;
}

QWidget *ToolBar(QWidget *parent, const QString &objectName)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(objectName);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x52));
    palette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(palette);
    return bar;
}

QPushButton *Button(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}
} // namespace

TForm_Map::TForm_Map(TMapOptions options, QWidget *parent)
    : QWidget(parent, Qt::Window), FOptions(std::move(options))
{
    setObjectName(QStringLiteral("Form_Map"));
    setWindowTitle(QStringLiteral("Map"));
    // The sensor's position and course start as not available. LocationChanged is the only place
    // in this window that sets them.
    FMarkerLocationSensor.Lat = AIS_LAT_NA;
    FMarkerLocationSensor.Lon = AIS_LON_NA;
    FMarkerLocationSensor.COG = AIS_COG_NA;

    QString error;
    const TBaseMap land = TBaseMap::Load(FOptions.BaseMapPath, &error);
    // A refused base map still gives a working map, just without land. The failure is only logged.
    if (land.IsEmpty())
        qWarning("map: base map %s refused: %s", qPrintable(FOptions.BaseMapPath), qPrintable(error));
    FMap = new TMapWidget(land, this);
    FMap->setObjectName(QStringLiteral("MapView_Map"));
    FMap->SetZoom(InitialZoom);
    if (!FOptions.TileUrl.isEmpty())
        FMap->SetTileLayer(
            std::make_unique<TTileLayer>(FOptions.TileUrl, FOptions.TileAttribution, FOptions.TileCacheDir));
    FLinkPictures[0] = LinkSymbol(0);
    FLinkPictures[1] = LinkSymbol(LinkRockDegrees);
    BuildLayout();

    FMarkerTimer.setObjectName(QStringLiteral("Timer_Marker"));
    connect(&FMarkerTimer, &QTimer::timeout, this, &TForm_Map::MarkerTimerTick);
    // A camera change asks for a refresh two timer ticks later; see MarkerTimerTick.
    connect(FMap, &TMapWidget::CameraChanged, this, [this] { FTimerRefresh = 2; });
    connect(FMap, &TMapWidget::MarkerClicked, this, &TForm_Map::MarkerClicked);
    // Moving the view by hand stops the automatic framing of the fleet.
    connect(FMap, &TMapWidget::ViewMovedByOperator, this, [this] { FFollowFleet = false; });
}

TForm_Map::~TForm_Map()
{
    // The map goes with the children after this destructor; its last signals must not reach
    // this half-destroyed window.
    disconnect(FMap, nullptr, this, nullptr);
}

void TForm_Map::BuildLayout()
{
    auto *top = ToolBar(this, QStringLiteral("ToolBar_Map"));
    auto *topRow = new QHBoxLayout(top);
    auto *back = Button(top, QStringLiteral("Button_Map_Back"), QStringLiteral("<"));
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    auto *caption = new QLabel(QStringLiteral("Map"), top);
    caption->setObjectName(QStringLiteral("Label_Map_Caption"));
    FLinkSymbol = new QLabel(top);
    FLinkSymbol->setObjectName(QStringLiteral("Image_Map_Link"));
    FLinkSymbol->setPixmap(FLinkPictures[0]);
    topRow->addWidget(back);
    topRow->addStretch();
    topRow->addWidget(caption);
    topRow->addStretch();
    topRow->addWidget(FLinkSymbol);

    auto *bottom = ToolBar(this, QStringLiteral("ToolBar_Map_Bottom"));
    auto *bottomRow = new QHBoxLayout(bottom);
    auto *center = Button(bottom, QStringLiteral("Button_Map_Center"), QStringLiteral("Center"));
    FButtonMoving = Button(bottom, QStringLiteral("Button_Map_Moving"), QStringLiteral("All"));
    auto *refresh = Button(bottom, QStringLiteral("Button_Map_Refresh"), QStringLiteral("Refresh"));
    auto *mapType = Button(bottom, QStringLiteral("Button_Map_Type"), QStringLiteral("Map Type"));
    connect(center, &QPushButton::clicked, this, &TForm_Map::CenterClick);
    connect(FButtonMoving, &QPushButton::clicked, this, &TForm_Map::MovingClick);
    connect(refresh, &QPushButton::clicked, this, &TForm_Map::RefreshClick);
    connect(mapType, &QPushButton::clicked, this, &TForm_Map::MapTypeClick);
    for (QPushButton *button : {center, FButtonMoving, refresh, mapType})
        bottomRow->addWidget(button);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(top);
    column->addWidget(FMap, 1);
    column->addWidget(bottom);
    resize(480, 640);
}

// ---------------------------------------------------------------------------------------------
// The store's side (pool thread)

void TForm_Map::Add_New(const TMarkerItem &item)
{
    QMutexLocker lock(&FCriticalSect_MarkerList);
    // While only moving targets are shown, a still target is not queued at all.
    if (FShowMovingOnly && !item.Moving)
        return;
    // FMarkerNewIndex maps an MMSI to its slot in FMarkerNew. Repeated updates of one target
    // between ticks therefore overwrite one entry instead of piling up. Both are cleared together
    // in ApplyPending.
    const qsizetype index = FMarkerNewIndex.value(item.iMMSI, -1);
    if (index >= 0) {
        FMarkerNew[index] = item;
    } else {
        FMarkerNewIndex.insert(item.iMMSI, FMarkerNew.size());
        FMarkerNew.append(item);
    }
}

void TForm_Map::Add_Del(int32_t mmsi)
{
    QMutexLocker lock(&FCriticalSect_MarkerList);
    // The set keeps each MMSI once in the list, and the list keeps the order of first requests.
    if (!FMarkerDelSet.contains(mmsi)) {
        FMarkerDelSet.insert(mmsi);
        FMarkerDel.append(mmsi);
    }
}

void TForm_Map::Add_Own(const TMarkerItem &item)
{
    QMutexLocker lock(&FCriticalSect_MarkerList);
    FMarkerOwn = item;
    // Only the latest own-ship item is kept. The flag tells ApplyPending whether a new one came in
    // since the last batch.
    FMarkerOwnUpdate = true;
}

// ---------------------------------------------------------------------------------------------
// User-interface thread

void TForm_Map::ShowTarget(int32_t lat, int32_t lon)
{
    // Only a known position is remembered. The zoom to it happens at the next showEvent.
    if (lat == AIS_LAT_NA || lon == AIS_LON_NA)
        return;
    FZoomToTarget = true;
    FTargetPosition = ToDegrees(lat, lon);
}

void TForm_Map::ShowMapWindow()
{
    show();
    raise();
    activateWindow();
}

void TForm_Map::LocationChanged(const TMapCoordinate &oldLocation, const TMapCoordinate &newLocation)
{
    const auto units = [](double degrees) {
        // Degrees are rounded to 1/10000 minute; for example, 54.5 degrees becomes 32,700,000
        // units.
        const double value = std::nearbyint(degrees * UnitsPerDegree);
        // A position beyond any latitude or longitude counts as not available.
        return std::isfinite(value) && std::abs(value) <= AIS_LON_NA ? int32_t(value) : AIS_LON_NA;
    };
    const int32_t oldLat = units(oldLocation.Latitude);
    const int32_t oldLon = units(oldLocation.Longitude);
    const int32_t newLat = units(newLocation.Latitude);
    const int32_t newLon = units(newLocation.Longitude);
    const int32_t course = CourseFromPositions(oldLat, oldLon, newLat, newLon);
    // Without a course the position is marked not available as well, so the sensor keeps a
    // position only together with a course.
    if (course == AIS_COG_NA) {
        FMarkerLocationSensor.Lat = AIS_LAT_NA;
        FMarkerLocationSensor.Lon = AIS_LON_NA;
    } else {
        FMarkerLocationSensor.Lat = newLat;
        FMarkerLocationSensor.Lon = newLon;
    }
    FMarkerLocationSensor.COG = course;
    FMarkerLocationSensor.Moving = false;
    FMarkerLocationSensor.Titel = QStringLiteral("Location-Sensor");
    FMarkerLocationSensor.Untertitel.clear();
}

bool TForm_Map::event(QEvent *event)
{
    // The timer starts at the first activation, not at construction. From then on each tick
    // restarts it.
    if (event->type() == QEvent::WindowActivate && !FMarkerTimer.isActive())
        FMarkerTimer.start(FOptions.Timing.Interval(MarkerInterval));
    return QWidget::event(event);
}

void TForm_Map::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Zoom first: a centre set at a small zoom is only as exact as one of its pixels.
    if (FZoomToTarget) {
        FMap->SetZoom(TargetZoom);
        FMap->SetCenter(FTargetPosition);
        FZoomToTarget = false;
    } else if (FCenterFirstTime) {
        FMap->SetZoom(FLastMapZoom);
        FMap->SetCenter(FLastMapCoordinate);
    } else {
        FMap->SetZoom(0);
    }
    FStopUpdate = false;
    // Asks for a refresh at the next tick.
    FTimerRefresh = 1;
}

void TForm_Map::closeEvent(QCloseEvent *event)
{
    // The back button and the window's own close both remember the view for the next showing.
    FLastMapCoordinate = FMap->Center();
    FLastMapZoom = FMap->Zoom();
    QWidget::closeEvent(event);
}

void TForm_Map::MarkerTimerTick()
{
    // ApplyPending runs the event loop between slices, so a tick can arrive while it is still
    // working. FApplying turns such a re-entrant tick away.
    if (FApplying)
        return;
    // The timer is stopped for the work and started after it, so the interval counts from the end
    // of a batch.
    FMarkerTimer.stop();
    if (!FStopUpdate)
        ApplyPending();
    FMarkerTimer.start(FOptions.Timing.Interval(MarkerInterval));
    // FTimerRefresh counts ticks down: 1 refreshes at the next tick, 2 at the one after, and 0
    // means no refresh is pending.
    if (FTimerRefresh > 0 && --FTimerRefresh == 0)
        RefreshClick();
}

void TForm_Map::ApplyPending()
{
    QList<TMarkerItem> items;
    QList<int32_t> removed;
    TMarkerItem own;
    bool ownUpdate;
    {
        // The queues are swapped out and the lock is released at once, so the pool thread can keep
        // queuing while the map is rebuilt.
        QMutexLocker lock(&FCriticalSect_MarkerList);
        items.swap(FMarkerNew);
        FMarkerNewIndex.clear();
        removed.swap(FMarkerDel);
        FMarkerDelSet.clear();
        own = FMarkerOwn;
        ownUpdate = FMarkerOwnUpdate;
        FMarkerOwnUpdate = false;
    }
    if (ownUpdate)
        UpdateOwnMarker(own);
    // While the data link is active, the link symbol flips between its two pictures once per
    // batch.
    if (FDataLinkActive)
        RockConnectionSymbol();

    FApplying = true;
    // One repaint for the batch: the events processed between slices would otherwise redraw
    // the whole map after every few markers.
    FMap->setUpdatesEnabled(false);
    int applied = 0;
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const TMarkerItem &item = *it;
        // A marker is always replaced as a whole.
        FMap->RemoveMarker(FMarkerList.value(item.iMMSI, nullptr));
        TMapMarker *marker = CreateMarker(item, false);
        FMarkerList.insert(item.iMMSI, marker);
        // The filter is checked again here because the switch may have changed after the item was
        // queued.
        FMap->SetMarkerVisible(marker, !FShowMovingOnly || item.Moving);
        // The event loop runs once every MarkersPerSlice markers, which keeps the window
        // responsive during a large batch.
        if (++applied % MarkersPerSlice == 0)
            QCoreApplication::processEvents();
    }
    FApplying = false;

    // Deletions are applied after additions, so a target that was added and deleted within one
    // batch ends up removed.
    for (auto it = removed.crbegin(); it != removed.crend(); ++it) {
        const auto found = FMarkerList.constFind(*it);
        if (found == FMarkerList.cend())
            continue;
        FMap->RemoveMarker(*found);
        FMarkerList.erase(found);
    }
    // The view follows the fleet only while following is on and after the first own-ship position
    // has centred the map.
    if (FFollowFleet && FCenterFirstTime)
        FrameFleet();
    FMap->setUpdatesEnabled(true);
}

void TForm_Map::FrameFleet()
{
    // The own ship stays in the middle, where the range rings are; a target moving out of the
    // view does not move it, only one that comes or goes.
    QList<TMapCoordinate> shown;
    for (const auto &marker : FMap->Markers().Markers())
        if (marker->Visible())
            shown << marker->Position();
    // Only a change in the number of visible markers reframes the view. A target that moves but
    // stays visible leaves both the count and the view as they are.
    if (shown.size() == FFramedMarkers)
        return;
    FFramedMarkers = shown.size();
    // Until an own ship exists, the last remembered centre serves as the middle.
    FMap->FrameAround(FOwnShipMarker ? FOwnShipMarker->Position() : FLastMapCoordinate, shown, InitialZoom);
    FLastMapCoordinate = FMap->Center();
    FLastMapZoom = FMap->Zoom();
}

void TForm_Map::UpdateOwnMarker(const TMarkerItem &item)
{
    if (item.Lat == AIS_LAT_NA || item.Lon == AIS_LON_NA)
        return;
    const TMapCoordinate position = ToDegrees(item.Lat, item.Lon);
    // The first own position recentres the map, and so does each position after a Center click.
    // Later positions leave the view where the operator put it.
    if (FCenterToGPS || !FCenterFirstTime) {
        FCenterToGPS = false;
        FCenterFirstTime = true;
        FMap->SetCenter(position);
        FLastMapCoordinate = FMap->Center();
    }
    // The own-ship marker is replaced as a whole, like the targets' markers, and the range rings
    // follow the new position.
    FMap->RemoveMarker(FOwnShipMarker);
    FOwnShipMarker = CreateMarker(item, true);
    FMap->SetRangeRingCentre(position);
}

TMapMarker *TForm_Map::CreateMarker(const TMarkerItem &item, bool own)
{
    TMapMarkerDescriptor descriptor;
    descriptor.Position = ToDegrees(item.Lat, item.Lon);
    descriptor.Title = item.Titel;
    descriptor.Subtitle = item.Untertitel;
    // Picture hands out one shared pixmap per style, so many markers cost only one rendering.
    descriptor.Picture = FDataModule.Picture(MarkerStyle::Of(item, own));
    return FMap->AddMarker(descriptor, own);
}

void TForm_Map::RockConnectionSymbol()
{
    FLinkRocked = !FLinkRocked;
    FLinkSymbol->setPixmap(FLinkPictures[FLinkRocked ? 1 : 0]);
}

void TForm_Map::CenterClick()
{
    FCenterToGPS = true;
    FFollowFleet = false;
}

void TForm_Map::MovingClick()
{
    // Add_New reads this flag on the pool thread. load() reads it once for the toggle.
    FShowMovingOnly = !FShowMovingOnly.load();
    FButtonMoving->setText(FShowMovingOnly ? QStringLiteral("Moving") : QStringLiteral("All"));
    FMarkerTimer.stop();
    if (FShowMovingOnly) {
        // Off the map until the store posts them again; only moving targets come back.
        for (auto it = FMarkerList.begin(); it != FMarkerList.end(); ++it) {
            FMap->RemoveMarker(*it);
            *it = nullptr;
        }
    }
    {
        QMutexLocker lock(&FCriticalSect_MarkerList);
        // The request is set under the same lock the pool thread takes for queuing.
        FRefreshAll.store(true);
    }
    FMarkerTimer.start(FOptions.Timing.Interval(MarkerInterval));
}

void TForm_Map::MapTypeClick()
{
    FMap->SetMapType(FMap->MapType() == TMapType::Normal ? TMapType::Hybrid : TMapType::Normal);
}

void TForm_Map::RefreshClick()
{
    // The map redraws itself whenever its view or its markers change; nothing to do here.
}

void TForm_Map::MarkerClicked(TMapMarker *marker)
{
    // The result is -1 when the click hit no marker, or a marker missing from FMarkerList such as
    // the own ship. The signal is emitted in every case.
    FClickTarget = -1;
    if (marker) {
        // A linear search by pointer, since the list is keyed by MMSI.
        for (auto it = FMarkerList.cbegin(); it != FMarkerList.cend(); ++it) {
            if (*it == marker) {
                FClickTarget = it.key();
                break;
            }
        }
    }
    emit TargetClicked(FClickTarget);
}
