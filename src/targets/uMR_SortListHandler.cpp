#include "uMR_SortListHandler.h"

#include "uMR_Types.h"

#include <cmath>
#include <limits>

namespace {
constexpr double PI = 3.14159265358979323846;

// Nearest integer, ties to even (the default rounding mode); false when the value does not fit.
// Every value rounded here is a single-precision number times 10 at most, exact in double.
bool RoundToInt(double value, int32_t &out)
{
    if (!std::isfinite(value) || value > std::numeric_limits<int32_t>::max() ||
        value < std::numeric_limits<int32_t>::min())
        return false;
    out = static_cast<int32_t>(std::nearbyint(value));
    return true;
}
} // namespace

float TSortListHandler::BearingDegrees(float cosFactor, float targetLon, float targetLat, float ownLon,
                                       float ownLat)
{
    // East and north components; the quadrant picks the base angle.
    const float dx = static_cast<float>((static_cast<double>(targetLon) - ownLon) * cosFactor);
    const float dy = static_cast<float>(static_cast<double>(targetLat) - ownLat);
    float base;
    if (dy < 0)
        base = 3.1415927f;
    else if (dx >= 0)
        base = dy > 0 ? 0.0f : 1.5707964f;
    else
        base = dy > 0 ? 6.2831855f : 4.712389f;
    float angle = base;
    if (dy != 0)
        angle = static_cast<float>(std::atan(static_cast<double>(dx) / dy) + base);
    return static_cast<float>(static_cast<double>(angle) * 180 / PI);
}

void TSortListHandler::SetUnknown()
{
    FDistance = -1;
    FBearing = -1;
    FValid = false;
}

void TSortListHandler::Calculate(const TGeoCoord &own, const TGeoCoord &target)
{
    if (own.Lat == AIS_LAT_NA || own.Lon == AIS_LON_NA || target.Lat == AIS_LAT_NA ||
        target.Lon == AIS_LON_NA) {
        SetUnknown();
        return;
    }
    // Minutes of arc in single precision; double is ample for the intermediate steps.
    const float ownLat = static_cast<float>(own.Lat / 10000.0);
    const float ownLon = static_cast<float>(own.Lon / 10000.0);
    const float tgtLat = static_cast<float>(target.Lat / 10000.0);
    const float tgtLon = static_cast<float>(target.Lon / 10000.0);
    // The store measures every target from one own position: the cosine is kept for it.
    if (own.Lat != FCosLat) {
        FCosLat = own.Lat;
        FCosFactor = static_cast<float>(std::cos(ownLat / 60.0 * PI / 180));
    }
    const float k = FCosFactor;

    const double dLat = static_cast<double>(ownLat) - tgtLat;
    const double dLon = (static_cast<double>(ownLon) - tgtLon) * k;
    const float d = static_cast<float>(std::sqrt(dLat * dLat + dLon * dLon));
    int32_t distance;
    if (!RoundToInt(static_cast<double>(d) * 10, distance)) {
        SetUnknown();
        return;
    }
    FValid = true;
    FDistance = distance;
    CalcBearing(k, tgtLon, tgtLat, ownLon, ownLat);
    if (!FValid)
        SetUnknown();
}

void TSortListHandler::CalcBearing(float cosFactor, float targetLon, float targetLat, float ownLon,
                                   float ownLat)
{
    const float degrees = BearingDegrees(cosFactor, targetLon, targetLat, ownLon, ownLat);
    int32_t bearing;
    // NaN fails the first test, so a fault never yields a bearing.
    if (!(degrees <= 360) || !RoundToInt(degrees, bearing)) {
        FValid = false;
        return;
    }
    FBearing = bearing;
    FValid = true;
}
