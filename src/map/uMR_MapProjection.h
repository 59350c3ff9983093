#pragma once
// Web Mercator, the projection of the usual z/x/y raster tiles: the world is a square of
// WorldSize scene units at zoom 0 and twice as wide at each further zoom level.
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <numbers>

// A map position in degrees.
struct TMapCoordinate {
    double Latitude = 0;
    double Longitude = 0;
    bool operator==(const TMapCoordinate &) const = default;
};

namespace MapProjection {
constexpr double WorldSize = 256;
// Mercator's limit: the latitude at which the projected world becomes square.
constexpr double MaxLatitude = 85.05112878;
constexpr double EarthCircumference = 40075016.686; // metres at the equator
constexpr double MetresPerNauticalMile = 1852;

inline QPointF ToScene(const TMapCoordinate &c)
{
    const double lat = std::clamp(c.Latitude, -MaxLatitude, MaxLatitude) * std::numbers::pi / 180;
    const double x = (c.Longitude + 180) / 360 * WorldSize;
    const double y = (1 - std::asinh(std::tan(lat)) / std::numbers::pi) / 2 * WorldSize;
    return {x, y};
}

inline TMapCoordinate FromScene(const QPointF &p)
{
    const double n = std::numbers::pi * (1 - 2 * p.y() / WorldSize);
    return {std::atan(std::sinh(n)) * 180 / std::numbers::pi, p.x() / WorldSize * 360 - 180};
}

// Nautical miles covered by one scene unit at the given latitude.
inline double NauticalMilesPerUnit(double latitude)
{
    const double lat = std::clamp(latitude, -MaxLatitude, MaxLatitude) * std::numbers::pi / 180;
    return EarthCircumference * std::cos(lat) / WorldSize / MetresPerNauticalMile;
}
} // namespace MapProjection
