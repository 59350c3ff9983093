#include "uMR_LandPainter.h"

#include "uMR_MapProjection.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr double UnitsPerDegree = 600000;
// Thinned copies for zoom levels 0, 2 and 4 (a scene unit is 2^zoom pixels); from zoom 6 the
// full data. Points closer than about half a pixel to the last kept one are dropped.
constexpr double LevelZooms[] = {0, 2, 4};
constexpr double Tolerance = 0.5; // pixels

// A ring that crosses the 180th meridian jumps from one edge of the world to the other; it is
// unwrapped into one continuous ring that reaches past the edge.
QPolygonF Project(const TLandRing &ring)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(ring.size()));
    double offset = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const QPoint &p = ring[i];
        if (i > 0) {
            const int jump = p.x() - ring[i - 1].x();
            if (jump > 180 * UnitsPerDegree)
                offset -= MapProjection::WorldSize;
            else if (jump < -180 * UnitsPerDegree)
                offset += MapProjection::WorldSize;
        }
        polygon.append(MapProjection::ToScene({p.y() / UnitsPerDegree, p.x() / UnitsPerDegree}) +
                       QPointF(offset, 0));
    }
    return polygon;
}

// The unwrapped rings, and a copy one world over of each part that reaches past an edge, so
// both edges of the map show it.
std::vector<QPolygonF> ProjectAll(const TBaseMap &map)
{
    std::vector<QPolygonF> rings;
    rings.reserve(map.Rings().size());
    for (const TLandRing &ring : map.Rings()) {
        QPolygonF polygon = Project(ring);
        const QRectF bounds = polygon.boundingRect();
        if (bounds.left() < 0)
            rings.push_back(polygon.translated(MapProjection::WorldSize, 0));
        if (bounds.right() > MapProjection::WorldSize)
            rings.push_back(polygon.translated(-MapProjection::WorldSize, 0));
        rings.push_back(std::move(polygon));
    }
    return rings;
}

QPolygonF Thin(const QPolygonF &ring, double tolerance)
{
    QPolygonF thin;
    for (const QPointF &p : ring) {
        if (thin.isEmpty() || (p - thin.last()).manhattanLength() >= tolerance)
            thin.append(p);
    }
    return thin;
}
} // namespace

TLandPainter::TLandPainter(const TBaseMap &map)
{
    std::vector<QPolygonF> full = ProjectAll(map);

    for (const double zoom : LevelZooms) {
        const double pixelsPerUnit = std::pow(2.0, zoom + 1);
        TLevel level{pixelsPerUnit, {}};
        for (const QPolygonF &ring : full) {
            const QRectF bounds = ring.boundingRect();
            // A ring smaller than a pixel or two would not show.
            if ((bounds.width() + bounds.height()) * pixelsPerUnit < 2)
                continue;
            QPolygonF thin = Thin(ring, Tolerance / pixelsPerUnit);
            if (thin.size() >= 3)
                level.Rings.push_back({std::move(thin), bounds});
        }
        FLevels.push_back(std::move(level));
    }
    TLevel finest{0, {}};
    for (QPolygonF &ring : full) {
        const QRectF bounds = ring.boundingRect();
        finest.Rings.push_back({std::move(ring), bounds});
    }
    FLevels.push_back(std::move(finest));
}

void TLandPainter::Paint(QPainter &painter, const QRectF &exposed, double pixelsPerUnit, bool filled) const
{
    const TLevel *level = &FLevels.back();
    for (const TLevel &candidate : FLevels) {
        if (pixelsPerUnit <= candidate.PixelsPerUnit) {
            level = &candidate;
            break;
        }
    }
    // One path for all rings, filled odd-even, so that a lake inside a ring stays water.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const TRing &ring : level->Rings) {
        if (ring.Bounds.intersects(exposed)) {
            path.addPolygon(ring.Points);
            path.closeSubpath();
        }
    }
    painter.save();
    painter.setPen(QPen(QColor(0x6b, 0x5b, 0x3e), 0)); // cosmetic: one pixel at every zoom
    painter.setBrush(filled ? QBrush(QColor(0xee, 0xe4, 0xc8)) : Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}
