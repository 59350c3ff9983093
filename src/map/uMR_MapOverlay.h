#pragma once
// The measures drawn over the map: graticule spacing and labels, the scale bar's length and
// the range rings' spacing, all chosen from round values for the current scale.
#include <QSizeF>
#include <QString>

namespace MapOverlay {
// Graticule spacing in degrees: the smallest round step that keeps lines `minPixels` apart.
double GraticuleStep(double degreesPerPixel, double minPixels = 100);
// "54°N" for whole-degree steps, "54°30'N" below, "10°05.5'E" with a decimal below a minute.
QString LatitudeText(double degrees, double step);
QString LongitudeText(double degrees, double step);
// The largest round distance in nautical miles that fits in `maxNm`.
double RoundDistance(double maxNm);
// "0.25 nm", "2 nm".
QString DistanceText(double nm);
// The zoom at which a view of `view` pixels shows `halfExtent` (scene units either side of its
// centre) with `margin` pixels to spare on each side: the largest half level up to `maxZoom`,
// at least 0.
double FitZoom(const QSizeF &halfExtent, const QSizeF &view, double margin, double maxZoom);
// Spacing of the four range rings: round, the outermost within half the shorter side of what
// the window shows of the world (`pixels`).
double RingSpacing(double pixels, double nmPerPixel);
} // namespace MapOverlay
