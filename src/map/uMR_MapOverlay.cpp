/*
 * Picks round values for the map's overlays from the current scale and formats them. GraticuleStep
 * and RoundDistance walk tables of round values in descending order. GraticuleStep keeps the last
 * step still wide enough on screen, and RoundDistance takes the first distance that fits.
 * RingSpacing builds on RoundDistance. AngleText formats latitudes and longitudes alike and takes
 * its precision from the graticule step. FitZoom works in zoom levels, each of which doubles the
 * scale.
 */
#include "uMR_MapOverlay.h"

#include <algorithm>
#include <cmath>

namespace {
// Degrees: 90° down to 0.1'.
constexpr double GraticuleSteps[] = {90,      60,      30,       20,       10,       5,
                                     2,       1,       30 / 60., 20 / 60., 10 / 60., 5 / 60.,
                                     2 / 60., 1 / 60., 0.5 / 60, 0.2 / 60, 0.1 / 60};
// Nautical miles, largest first.
constexpr double Distances[] = {2000, 1000, 500, 200,  100, 50,   20,   10,  5,
                                2,    1,    0.5, 0.25, 0.1, 0.05, 0.02, 0.01};

QString AngleText(double degrees, double step, QChar positive, QChar negative)
{
    const QChar hemisphere = degrees < 0 ? negative : positive;
    // Rounding to tenths of a minute before the split avoids labels such as 59.99'. For example,
    // 54.5 degrees gives 3270', which is 54° and 30'.
    const double minutesTotal = std::round(std::abs(degrees) * 600) / 10; // 0.1' resolution
    const int whole = int(minutesTotal / 60);
    const double minutes = minutesTotal - whole * 60;
    // Whole-degree lines need no minutes; below a minute they take a decimal.
    if (step >= 1)
        return QStringLiteral("%1°%2").arg(whole).arg(hemisphere);
    // Below one minute the minutes get one decimal and are padded to width 4 ("05.5"). Otherwise
    // they are padded to two digits ("05").
    const bool decimal = step < 1 / 60.0;
    return QStringLiteral("%1°%2'%3")
        .arg(whole)
        .arg(minutes, decimal ? 4 : 2, 'f', decimal ? 1 : 0, QLatin1Char('0'))
        .arg(hemisphere);
}
} // namespace

double MapOverlay::GraticuleStep(double degreesPerPixel, double minPixels)
{
    double chosen = GraticuleSteps[0];
    for (const double step : GraticuleSteps) {
        // The steps only shrink, so the first one that is too narrow ends the search. If even 90°
        // is too narrow, 90° is kept. Example: at 0.01 degrees per pixel, 1° spans exactly 100
        // pixels and 0.5° only 50, so the result is 1.
        if (step / degreesPerPixel < minPixels)
            break;
        chosen = step;
    }
    return chosen;
}

QString MapOverlay::LatitudeText(double degrees, double step)
{
    return AngleText(degrees, step, QLatin1Char('N'), QLatin1Char('S'));
}

QString MapOverlay::LongitudeText(double degrees, double step)
{
    return AngleText(degrees, step, QLatin1Char('E'), QLatin1Char('W'));
}

double MapOverlay::RoundDistance(double maxNm)
{
    for (const double d : Distances) {
        if (d <= maxNm)
            return d;
    }
    // Below the smallest entry the smallest one is still returned, so the bar never gets zero
    // length.
    return Distances[std::size(Distances) - 1];
}

QString MapOverlay::DistanceText(double nm)
{
    return QString::number(nm, 'g', 4) + QStringLiteral(" nm");
}

double MapOverlay::FitZoom(const QSizeF &halfExtent, const QSizeF &view, double margin, double maxZoom)
{
    double zoom = maxZoom;
    // The room is half the view less the margin on each side of the centre. An axis without room
    // gives zoom 0.
    const double room[] = {view.width() / 2 - margin, view.height() / 2 - margin};
    const double extent[] = {halfExtent.width(), halfExtent.height()};
    for (int axis = 0; axis < 2; ++axis) {
        if (room[axis] <= 0)
            return 0;
        if (extent[axis] > 0)
            zoom = std::min(zoom, std::log2(room[axis] / extent[axis]));
    }
    // The zoom is rounded down to half levels and is never below 0: 4.32 gives 4.0, and 4.6 gives
    // 4.5.
    return std::max(0.0, std::floor(zoom * 2) / 2);
}

double MapOverlay::RingSpacing(double pixels, double nmPerPixel)
{
    // Half of the pixels is split into four ring spacings and converted to nautical miles.
    // Example: 800 pixels at 0.01 nm per pixel give 100 × 0.01 = 1, so the spacing is 1 nm.
    return RoundDistance(pixels / 2 / 4 * nmPerPixel);
}
