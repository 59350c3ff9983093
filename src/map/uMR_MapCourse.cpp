#include "uMR_MapCourse.h"

#include "uMR_SortListHandler.h"
#include "uMR_Types.h"

#include <cmath>
#include <numbers>

int32_t CourseFromPositions(int32_t oldLat, int32_t oldLon, int32_t newLat, int32_t newLon)
{
    if (oldLat >= AIS_LAT_NA || newLat >= AIS_LAT_NA || oldLon >= AIS_LON_NA || newLon >= AIS_LON_NA)
        return AIS_COG_NA;
    // Minutes of arc in single precision, the cosine factor of the old latitude: the same
    // flat-earth bearing as the ship list's.
    const float oldLatMin = float(oldLat / 10000.0);
    const float oldLonMin = float(oldLon / 10000.0);
    const float newLatMin = float(newLat / 10000.0);
    const float newLonMin = float(newLon / 10000.0);
    const float k = float(std::cos(oldLatMin / 60.0 * std::numbers::pi / 180));
    const float degrees = TSortListHandler::BearingDegrees(k, newLonMin, newLatMin, oldLonMin, oldLatMin);
    // NaN fails the test as well.
    if (!(degrees <= 360))
        return AIS_COG_NA;
    return int32_t(std::nearbyint(double(degrees) * 10));
}
