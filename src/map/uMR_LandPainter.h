#pragma once
// Draws the base map's land in scene coordinates (Web Mercator). The rings are projected once
// and thinned for the small zoom levels, and only the rings that reach into the exposed area
// are drawn, so a frame costs about what is on the screen.
#include "uMR_BaseMap.h"

#include <QPolygonF>
#include <QRectF>
#include <vector>

class QPainter;

class TLandPainter {
public:
    explicit TLandPainter(const TBaseMap &map);

    // `exposed` in scene units, `pixelsPerUnit` the view's scale. `filled` false draws the
    // coastlines alone (over raster tiles).
    void Paint(QPainter &painter, const QRectF &exposed, double pixelsPerUnit, bool filled) const;

private:
    struct TRing {
        QPolygonF Points;
        QRectF Bounds;
    };
    struct TLevel {
        double PixelsPerUnit; // the finest scale the level is good for
        std::vector<TRing> Rings;
    };

    std::vector<TLevel> FLevels; // coarse to fine; the last holds every point
};
