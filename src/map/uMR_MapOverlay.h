#pragma once
// The measures drawn over the map: graticule spacing and labels, the scale bar's length and
// the range rings' spacing, all chosen from round values for the current scale.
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
} // namespace MapOverlay
