#pragma once
// The course between two successive positions of the location sensor.
#include <cstdint>

// All positions in 1/10000 minute; the course in 1/10 degree, 3600 when it cannot be told
// (a position not available, or no usable angle).
int32_t CourseFromPositions(int32_t oldLat, int32_t oldLon, int32_t newLat, int32_t newLon);
