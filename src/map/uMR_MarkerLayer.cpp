/*
 * Keeps all map markers inside one graphics item rather than one item each. The layer owns a
 * vector of markers; each marker remembers its slot, its scene point projected once from its
 * position, and whether it is drawn on top. Adding, removing and hiding a marker each schedule a
 * repaint. paint draws every picture at its own pixel size at the view position of its scene
 * point, on-top markers last, then puts count badges on groups of overlapping pictures found by
 * Crowds. MarkerAt hit-tests in the same view pixels.
 */
#include "uMR_MarkerLayer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>
#include <limits>

TMapMarker::TMapMarker(const TMapMarkerDescriptor &descriptor)
    : FDescriptor(descriptor), FScene(MapProjection::ToScene(descriptor.Position))
{
}

TMarkerLayer::TMarkerLayer()
{
    // Presses are not taken by the item; the view resolves clicks through MarkerAt.
    setAcceptedMouseButtons(Qt::NoButton);
    // Makes option->exposedRect available to paint.
    setFlag(ItemUsesExtendedStyleOption);
}

TMapMarker *TMarkerLayer::Add(const TMapMarkerDescriptor &descriptor, bool onTop)
{
    auto marker = std::make_unique<TMapMarker>(descriptor);
    // The slot is the marker's index in FMarkers, which lets Owns and Remove work without a
    // search.
    marker->FSlot = FMarkers.size();
    marker->FOnTop = onTop;
    FMarkers.push_back(std::move(marker));
    update();
    return FMarkers.back().get();
}

bool TMarkerLayer::Owns(const TMapMarker *marker) const
{
    // A marker belongs here only if its slot is in range and that slot holds this very pointer.
    return marker && marker->FSlot < FMarkers.size() && FMarkers[marker->FSlot].get() == marker;
}

void TMarkerLayer::Remove(TMapMarker *marker)
{
    if (!Owns(marker))
        return;
    // The last marker takes the freed place: removal stays constant-time.
    const size_t slot = marker->FSlot;
    // With five markers, removing slot 1 moves the marker from slot 4 into slot 1 and sets its
    // slot to 1. Draw order among markers of equal rank changes as a result.
    if (slot + 1 != FMarkers.size()) {
        FMarkers[slot] = std::move(FMarkers.back());
        FMarkers[slot]->FSlot = slot;
    }
    FMarkers.pop_back();
    update();
}

void TMarkerLayer::SetVisible(TMapMarker *marker, bool visible)
{
    if (!Owns(marker) || marker->FDescriptor.Visible == visible)
        return;
    marker->FDescriptor.Visible = visible;
    update();
}

TMapMarker *TMarkerLayer::MarkerAt(const QPointF &viewPoint, const QTransform &toView) const
{
    TMapMarker *best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    for (const auto &marker : FMarkers) {
        if (!marker->Visible())
            continue;
        const QPointF centre = toView.map(marker->FScene);
        const QSizeF half = marker->Picture().deviceIndependentSize() / 2;
        const QPointF d = viewPoint - centre;
        // A hit must lie within half the picture's size of its centre on both axes.
        if (qAbs(d.x()) > half.width() || qAbs(d.y()) > half.height())
            continue;
        const double distance = QPointF::dotProduct(d, d);
        // An on-top marker beats any other, whatever the distance; between markers of equal rank,
        // the one whose centre is nearest the point wins.
        const bool better = best == nullptr || (marker->FOnTop && !best->FOnTop) ||
                            (marker->FOnTop == best->FOnTop && distance < bestDistance);
        if (better) {
            best = marker.get();
            bestDistance = distance;
        }
    }
    return best;
}

QRectF TMarkerLayer::boundingRect() const
{
    // The whole world and a margin: a marker's picture may reach past the edge.
    constexpr double Margin = 16;
    // Item coordinates are scene units here, so the margin is in scene units as well.
    return QRectF(-Margin, -Margin, MapProjection::WorldSize + 2 * Margin,
                  MapProjection::WorldSize + 2 * Margin);
}

std::vector<TMarkerCrowd> TMarkerLayer::Crowds(const std::vector<QPointF> &centres, double reach)
{
    // Grid cells of the reach's size: a marker only needs to look at the crowds that start in
    // its cell and the eight around it.
    std::vector<TMarkerCrowd> crowds;
    // Maps a grid cell to the crowds whose first centre lies in it.
    QHash<QPair<qint64, qint64>, QList<size_t>> starts;
    const auto cellOf = [reach](const QPointF &p) {
        return QPair<qint64, qint64>(qint64(std::floor(p.x() / reach)), qint64(std::floor(p.y() / reach)));
    };
    for (const QPointF &centre : centres) {
        const auto [cx, cy] = cellOf(centre);
        bool joined = false;
        for (qint64 dx = -1; dx <= 1 && !joined; ++dx)
            for (qint64 dy = -1; dy <= 1 && !joined; ++dy)
                for (const size_t index : starts.value({cx + dx, cy + dy})) {
                    // Distance is measured from the crowd's first centre. With reach 10, centres
                    // at x 0, 8 and 16 give a crowd of two and then a new crowd at 16, since 16 is
                    // out of reach of 0.
                    const QPointF d = centre - crowds[index].At;
                    if (QPointF::dotProduct(d, d) <= reach * reach) {
                        ++crowds[index].Count;
                        joined = true;
                        break;
                    }
                }
        if (!joined) {
            starts[{cx, cy}].append(crowds.size());
            crowds.push_back({centre, 1});
        }
    }
    // A single picture is no crowd and gets no badge.
    std::erase_if(crowds, [](const TMarkerCrowd &crowd) { return crowd.Count < 2; });
    return crowds;
}

void TMarkerLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // Pictures keep their pixel size: place each centre by the view transform, then draw
    // untransformed. The own ship (on top) comes last.
    const QTransform toView = painter->worldTransform();
    // The exposed area in view pixels, widened by 40 px so pictures whose centres lie just outside
    // still get drawn.
    const QRectF exposed = toView.mapRect(option->exposedRect).adjusted(-40, -40, 40, 40);
    std::vector<QPointF> drawn;
    painter->save();
    painter->resetTransform();
    for (const bool onTop : {false, true}) {
        for (const auto &marker : FMarkers) {
            if (!marker->Visible() || marker->FOnTop != onTop)
                continue;
            const QPointF centre = toView.map(marker->FScene);
            if (!exposed.contains(centre))
                continue;
            const QPixmap &picture = marker->Picture();
            const QSizeF size = picture.deviceIndependentSize();
            // Whole pixels: a picture at a fractional place would be resampled.
            painter->drawPixmap(
                QPoint(qRound(centre.x() - size.width() / 2), qRound(centre.y() - size.height() / 2)),
                picture);
            // Only drawn pictures count toward crowds.
            drawn.push_back(centre);
        }
    }
    // Pictures on top of each other read as one: a badge tells how many lie there.
    painter->setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter->font());
    for (const TMarkerCrowd &crowd : Crowds(drawn, CrowdReach)) {
        const QString count = QString::number(crowd.Count);
        const double height = metrics.height() + 2;
        const double width = std::max(height, metrics.horizontalAdvance(count) + 8);
        // The badge sits up and to the right of the crowd's first centre.
        const QRectF badge(crowd.At + QPointF(CrowdReach / 2, -CrowdReach / 2 - height),
                           QSizeF(width, height));
        painter->setPen(QPen(QColor(0x1f, 0x3a, 0x52), 1));
        painter->setBrush(Qt::white);
        painter->drawRoundedRect(badge, height / 2, height / 2);
        painter->setPen(Qt::black);
        painter->drawText(badge, Qt::AlignCenter, count);
    }
    painter->restore();
}
