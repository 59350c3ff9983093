/*
 * Implements the map as a QGraphicsView over a square world scene scaled by 2^zoom. Sea, optional
 * tiles, land and graticule lines are painted as a cached background in scene units; range rings,
 * graticule labels, the scale bar and the tile attribution are painted each frame in viewport
 * pixels. The camera lives in FZoom and FCentre: SetView and CentreOnScene set both, and
 * scrollContentsBy reads the centre back after a drag, with FScrolling separating the widget's own
 * scrolling from the operator's. All markers sit in one TMarkerLayer item in the scene. Wheel,
 * keys and drags move the camera and emit ViewMovedByOperator; a short left click emits
 * MarkerClicked instead.
 */
#include "uMR_MapWidget.h"

#include "uMR_MapOverlay.h"
#include "uMR_TileLayer.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace {
const QColor SeaColour(0xc6, 0xdd, 0xef);
const QColor GraticuleColour(0x5a, 0x7d, 0x9a, 110);
const QColor RingColour(0xe3, 0x05, 0x13, 160);
// The zoom changes by this much per 120 units of wheel angle delta.
constexpr double WheelStep = 0.5; // zoom levels per wheel notch
// Compared with the Manhattan length of the pointer's travel between press and release.
constexpr int ClickSlop = 4;      // pixels a click may move before it is a drag
// An arrow key pans by this share of the window's width or height.
constexpr double KeyPanShare = 0.25;
constexpr double MinLabelledSpacing = 64; // pixels between range rings that all get a label
// Pixels kept free around the points a framed view shows: half the largest marker picture and
// a little sea.
constexpr double FrameMargin = 48;
} // namespace

TMapWidget::TMapWidget(const TBaseMap &land, QWidget *parent)
    : QGraphicsView(parent), FLand(land), FMarkers(new TMarkerLayer)
{
    // The scene holds only the marker layer item, so it keeps no spatial index.
    FScene.setItemIndexMethod(QGraphicsScene::NoIndex);
    // The scene takes ownership of the layer.
    FScene.addItem(FMarkers);
    setScene(&FScene);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragMode(ScrollHandDrag);
    // ZoomAround and SetView place the centre themselves; with NoAnchor, setTransform does not
    // shift the view on its own.
    setTransformationAnchor(NoAnchor);
    setResizeAnchor(AnchorViewCenter);
    // The land is drawn once per view and scrolled along while panning; the overlays sit at
    // fixed places in the window, so every frame repaints the whole viewport.
    setCacheMode(CacheBackground);
    setViewportUpdateMode(FullViewportUpdate);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundBrush(SeaColour);
    // Sets the transform, scene rect and centre for the initial zoom of 0 before the first paint.
    SetZoom(FZoom);
}

TMapWidget::~TMapWidget() = default;

double TMapWidget::PixelsPerUnit() const
{
    // Each zoom level doubles the scale: zoom 0 gives 1 pixel per scene unit, zoom 3 gives 8.
    return std::exp2(FZoom);
}

void TMapWidget::SetZoom(double zoom)
{
    // Anchored at the viewport centre, so the scene centre stays put.
    ZoomAround(zoom, QRectF(viewport()->rect()).center());
}

void TMapWidget::ZoomAround(double zoom, const QPointF &anchor)
{
    // The scene point under the anchor is found at the old scale and kept under it at the new one.
    // At zoom 2 (4 px per unit), an anchor 100 px right of centre is FCentre + 25 units; at zoom 3
    // (8 px per unit), the new centre is that point minus 12.5 units. The anchor then stays 100 px
    // right of the centre.
    const QPointF offset = anchor - QRectF(viewport()->rect()).center();
    const QPointF fixed = FCentre + offset / PixelsPerUnit();
    // Clamped before the new centre is computed, so a clamped zoom still keeps the anchor fixed.
    const double clamped = std::clamp(zoom, MinZoom, MaxZoom);
    SetView(clamped, fixed - offset / std::exp2(clamped));
}

void TMapWidget::SetView(double zoom, const QPointF &centre)
{
    FZoom = zoom;
    const double scale = PixelsPerUnit();
    setTransform(QTransform::fromScale(scale, scale));
    // The scene rect's margin depends on the scale; it must be refitted before centring, or
    // centerOn would be limited by the old rect.
    FitSceneRect();
    CentreOnScene(centre);
    // The cached background was drawn at the old scale.
    resetCachedContent();
    emit CameraChanged();
}

void TMapWidget::CentreOnScene(const QPointF &centre)
{
    // The view scrolls by whole pixels; the exact centre is kept apart, so that reading it
    // back and setting it again does not wander.
    FScrolling = true;
    // FScrolling stops scrollContentsBy from replacing the exact centre with the pixel-rounded
    // one.
    centerOn(centre);
    FScrolling = false;
    FCentre = centre;
}

void TMapWidget::FitSceneRect()
{
    // Any point of the world can be the centre, even when the world is smaller than the window.
    const double margin = std::max(viewport()->width(), viewport()->height()) / PixelsPerUnit();
    FScene.setSceneRect(QRectF(0, 0, MapProjection::WorldSize, MapProjection::WorldSize)
                            .adjusted(-margin, -margin, margin, margin));
}

void TMapWidget::resizeEvent(QResizeEvent *event)
{
    // The base class scrolls while resizing; this is not a drag.
    FScrolling = true;
    QGraphicsView::resizeEvent(event);
    FScrolling = false;
    // The margin depends on the viewport size, and the exact stored centre is restored afterwards.
    FitSceneRect();
    CentreOnScene(FCentre);
}

TMapCoordinate TMapWidget::Center() const
{
    // Read from the stored centre rather than the viewport, so the value is not rounded to whole
    // pixels.
    return MapProjection::FromScene(FCentre);
}

void TMapWidget::SetCenter(const TMapCoordinate &centre)
{
    CentreOnScene(MapProjection::ToScene(centre));
    // Emits CameraChanged only, not ViewMovedByOperator.
    emit CameraChanged();
}

void TMapWidget::FrameAround(const TMapCoordinate &centre, const QList<TMapCoordinate> &points,
                             double maxZoom)
{
    const QPointF middle = MapProjection::ToScene(centre);
    QSizeF halfExtent(0, 0);
    // The half extent is the largest horizontal and largest vertical distance of any point from
    // the centre. Points 30 units west and 10 units south give 30 × 10; an empty list leaves 0 ×
    // 0.
    for (const TMapCoordinate &point : points) {
        const QPointF d = MapProjection::ToScene(point) - middle;
        halfExtent = halfExtent.expandedTo(QSizeF(std::abs(d.x()), std::abs(d.y())));
    }
    SetView(MapOverlay::FitZoom(halfExtent, viewport()->size(), FrameMargin, std::min(maxZoom, MaxZoom)),
            middle);
}

void TMapWidget::SetMapType(TMapType type)
{
    FMapType = type;
    // The map type decides what the cached background holds.
    resetCachedContent();
    viewport()->update();
}

void TMapWidget::SetTileLayer(std::unique_ptr<TTileLayer> tiles)
{
    FTiles = std::move(tiles);
    if (FTiles) {
        // Each arriving tile discards the cached background, so the next paint draws it.
        connect(FTiles.get(), &TTileLayer::TileArrived, this, [this] {
            resetCachedContent();
            viewport()->update();
        });
    }
    // Also runs when the tiles are removed, so the cache drops the old tiles.
    resetCachedContent();
    viewport()->update();
}

TMapMarker *TMapWidget::AddMarker(const TMapMarkerDescriptor &descriptor, bool onTop)
{
    return FMarkers->Add(descriptor, onTop);
}

void TMapWidget::RemoveMarker(TMapMarker *marker)
{
    FMarkers->Remove(marker);
}

void TMapWidget::SetMarkerVisible(TMapMarker *marker, bool visible)
{
    FMarkers->SetVisible(marker, visible);
}

void TMapWidget::SetRangeRingCentre(const std::optional<TMapCoordinate> &centre)
{
    // Equal centres skip the repaint. Rings are foreground, so no cache has to be reset.
    if (FRangeRingCentre == centre)
        return;
    FRangeRingCentre = centre;
    viewport()->update();
}

void TMapWidget::drawBackground(QPainter *painter, const QRectF &rect)
{
    painter->fillRect(rect, SeaColour);
    // Tiles are drawn only in Hybrid with a tile layer set; the land painter's last argument is
    // false exactly when tiles were drawn under it.
    const bool tiles = FMapType == TMapType::Hybrid && FTiles;
    if (tiles)
        FTiles->Paint(*painter, rect, FZoom);
    FLand.Paint(*painter, rect, PixelsPerUnit(), !tiles);
    DrawGraticuleLines(*painter, rect);
}

void TMapWidget::DrawGraticuleLines(QPainter &painter, const QRectF &rect) const
{
    // The world's pixel width spans 360 degrees of longitude; a world 1024 px wide gives about
    // 0.35 degrees per pixel.
    const double degreesPerPixel = 360 / (MapProjection::WorldSize * PixelsPerUnit());
    const double step = MapOverlay::GraticuleStep(degreesPerPixel);
    const TMapCoordinate topLeft = MapProjection::FromScene(rect.topLeft());
    const TMapCoordinate bottomRight = MapProjection::FromScene(rect.bottomRight());
    painter.save();
    painter.setPen(QPen(GraticuleColour, 0));
    // The first meridian is the smallest multiple of the step at or east of the left edge: step 5
    // with the edge at −12.3 starts at −10. Parallels run from the south edge (bottom right)
    // because scene y grows southward.
    for (double lon = std::ceil(topLeft.Longitude / step) * step; lon <= bottomRight.Longitude; lon += step) {
        const double x = MapProjection::ToScene({0, lon}).x();
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
    for (double lat = std::ceil(bottomRight.Latitude / step) * step; lat <= topLeft.Latitude; lat += step) {
        const double y = MapProjection::ToScene({lat, 0}).y();
        painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
    painter.restore();
}

void TMapWidget::drawForeground(QPainter *painter, const QRectF &)
{
    painter->save();
    // Overlays are drawn in viewport pixels, so they stay fixed while the map pans.
    painter->resetTransform();
    painter->setRenderHint(QPainter::Antialiasing);
    DrawRangeRings(*painter);
    DrawGraticuleLabels(*painter);
    DrawScaleBar(*painter);
    if (FMapType == TMapType::Hybrid && FTiles && !FTiles->Attribution().isEmpty()) {
        const QRect area = viewport()->rect().adjusted(4, 4, -4, -4);
        painter->setPen(Qt::black);
        painter->drawText(area, Qt::AlignRight | Qt::AlignBottom, FTiles->Attribution());
    }
    painter->restore();
}

void TMapWidget::DrawGraticuleLabels(QPainter &painter) const
{
    const QRect view = viewport()->rect();
    // The visible area in scene units, for a viewport-based overlay.
    const QRectF scene = mapToScene(view).boundingRect();
    const double degreesPerPixel = 360 / (MapProjection::WorldSize * PixelsPerUnit());
    const double step = MapOverlay::GraticuleStep(degreesPerPixel);
    const TMapCoordinate topLeft = MapProjection::FromScene(scene.topLeft());
    const TMapCoordinate bottomRight = MapProjection::FromScene(scene.bottomRight());
    painter.setPen(QColor(0x1f, 0x3a, 0x52));
    const QFontMetrics metrics = painter.fontMetrics();
    for (double lon = std::ceil(topLeft.Longitude / step) * step; lon <= bottomRight.Longitude; lon += step) {
        // The scene margin reaches past the world, where these longitudes would be labelled.
        if (lon < -180 || lon > 180)
            continue;
        const int x = mapFromScene(MapProjection::ToScene({0, lon})).x();
        painter.drawText(QPoint(x + 3, metrics.ascent() + 2), MapOverlay::LongitudeText(lon, step));
    }
    for (double lat = std::ceil(bottomRight.Latitude / step) * step; lat <= topLeft.Latitude; lat += step) {
        const int y = mapFromScene(MapProjection::ToScene({lat, 0})).y();
        if (y < 2 * metrics.height()) // clear of the longitude labels
            continue;
        painter.drawText(QPoint(3, y - 3), MapOverlay::LatitudeText(lat, step));
    }
}

void TMapWidget::DrawRangeRings(QPainter &painter) const
{
    if (!FRangeRingCentre)
        return;
    const QPointF centre = mapFromScene(MapProjection::ToScene(*FRangeRingCentre));
    // Distances are measured at the ring centre's latitude.
    const double nmPerPixel =
        MapProjection::NauticalMilesPerUnit(FRangeRingCentre->Latitude) / PixelsPerUnit();
    const QRect view = viewport()->rect();
    // Four rings across half the shorter side of the window, or of the world where the whole
    // world is smaller than the window: rings wider than the earth tell nothing.
    const double shown =
        std::min({double(view.width()), double(view.height()), MapProjection::WorldSize * PixelsPerUnit()});
    const double spacing = MapOverlay::RingSpacing(shown, nmPerPixel);
    // RingSpacing gives the spacing in nautical miles; it is converted back to pixels here.
    const double spacingPixels = spacing / nmPerPixel;
    painter.setBrush(Qt::NoBrush);
    for (int ring = 1; ring <= 4; ++ring) {
        const double radius = ring * spacingPixels;
        painter.setPen(QPen(RingColour, 1, Qt::DashLine));
        painter.drawEllipse(centre, radius, radius);
        // Close rings carry only the outermost label, so the texts do not run into each other.
        if (spacingPixels < MinLabelledSpacing && ring < 4)
            continue;
        painter.setPen(RingColour);
        // Right of the ring, or inside it where the window ends first.
        const QString label = MapOverlay::DistanceText(ring * spacing);
        const double width = painter.fontMetrics().horizontalAdvance(label);
        // Goes right of the ring when the label fits before the window's right edge, otherwise
        // inside the ring. With the centre at x 700, radius 80 and a 30 px label in a window whose
        // right edge is 799, 812 > 799, so the label starts 48 px right of the centre.
        const double x = centre.x() + radius + 2 + width <= view.right() ? radius + 2 : radius - 2 - width;
        painter.drawText(centre + QPointF(x, -2), label);
    }
}

void TMapWidget::DrawScaleBar(QPainter &painter) const
{
    constexpr int MaxBar = 120;
    const QRect view = viewport()->rect();
    // Scaled at the latitude of the view centre.
    const double nmPerPixel = MapProjection::NauticalMilesPerUnit(Center().Latitude) / PixelsPerUnit();
    const double nm = MapOverlay::RoundDistance(MaxBar * nmPerPixel);
    // The bar is the rounded distance converted back to pixels: at 0.01 nm per pixel, 120 px is
    // 1.2 nm, and if that rounds to 1 nm the bar is 100 px long.
    const int length = int(std::lround(nm / nmPerPixel));
    const QPoint start(10, view.height() - 12);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(start, start + QPoint(length, 0));
    painter.drawLine(start, start - QPoint(0, 5));
    painter.drawLine(start + QPoint(length, 0), start + QPoint(length, -5));
    painter.drawText(start + QPoint(4, -6), MapOverlay::DistanceText(nm));
}

void TMapWidget::wheelEvent(QWheelEvent *event)
{
    // Fractional values from fine-grained wheels zoom in proportion; 240 units give one full
    // level.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) {
        ZoomAround(FZoom + notches * WheelStep, event->position());
        emit ViewMovedByOperator();
    }
    // Accepted even without vertical motion, so the base view does not scroll on the event.
    event->accept();
}

void TMapWidget::keyPressEvent(QKeyEvent *event)
{
    const QRectF view(viewport()->rect());
    QPointF pan;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        SetZoom(FZoom + 1);
        emit ViewMovedByOperator();
        return;
    case Qt::Key_Minus:
        SetZoom(FZoom - 1);
        emit ViewMovedByOperator();
        return;
    case Qt::Key_Left: pan = {-view.width() * KeyPanShare, 0}; break;
    case Qt::Key_Right: pan = {view.width() * KeyPanShare, 0}; break;
    case Qt::Key_Up: pan = {0, -view.height() * KeyPanShare}; break;
    case Qt::Key_Down: pan = {0, view.height() * KeyPanShare}; break;
    // Any other key goes to the base view, and the camera signals are not emitted.
    default: QGraphicsView::keyPressEvent(event); return;
    }
    // The pan is in pixels and is converted to scene units: a 200 px step at zoom 2 moves the
    // centre 50 units.
    CentreOnScene(FCentre + pan / PixelsPerUnit());
    emit CameraChanged();
    emit ViewMovedByOperator();
}

void TMapWidget::mousePressEvent(QMouseEvent *event)
{
    // Remembered so the release can tell a click from a drag.
    FPressPos = event->position().toPoint();
    QGraphicsView::mousePressEvent(event);
}

void TMapWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class runs first, so the hand drag ends either way.
    QGraphicsView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A release 3 px right and 1 px below the press (length 4) still counts as a click and
    // hit-tests the markers; 5 px is a drag.
    if ((event->position().toPoint() - FPressPos).manhattanLength() <= ClickSlop)
        emit MarkerClicked(FMarkers->MarkerAt(event->position(), viewportTransform()));
    else
        emit ViewMovedByOperator();
}

bool TMapWidget::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QGraphicsView::viewportEvent(event);
    // A marker's title and subtitle show while the pointer rests on it.
    const auto *help = static_cast<QHelpEvent *>(event);
    const TMapMarker *marker = FMarkers->MarkerAt(help->pos(), viewportTransform());
    if (marker)
        QToolTip::showText(help->globalPos(), marker->Title() + QLatin1Char('\n') + marker->Subtitle(),
                           viewport());
    else
        QToolTip::hideText();
    // Returning true marks the tooltip event as handled.
    return true;
}

void TMapWidget::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // Scrolls started by the widget itself keep their exact centre.
    if (FScrolling)
        return;
    // Dragged by the operator.
    FCentre = viewportTransform().inverted().map(QRectF(viewport()->rect()).center());
    emit CameraChanged();
}
