#pragma once
// Which picture a map marker shows, turned which way and at what size.
#include "uMR_MarkerItem.h"

#include <cstdint>

enum class TMarkerPicture { Ship, ShipMove, SartActive, SartTest };

struct TMarkerStyle {
    TMarkerPicture Picture = TMarkerPicture::Ship;
    // Direction of the ship symbols, i x 10 degrees clockwise from north; 0 for SARTs.
    int Direction = 0;
    // Own ship: the still symbol in black.
    bool Own = false;
    // Edge of the shown picture in pixels (the pictures are square).
    int Pixels = 0;
    bool operator==(const TMarkerStyle &) const = default;
};

namespace MarkerStyle {
constexpr int Directions = 36;
constexpr int ShipPixels = 50;
constexpr int ShipMovePixels = 75;
constexpr int SartPixels = 56;
constexpr double OwnScale = 0.75;
constexpr double TargetScale = 0.5;

// COG in 1/10 degree to the symbol's direction: COG / 100 to the nearest integer, ties to
// even, when below 3600, else 0; 36 wraps to 0.
int DirectionIndex(int32_t cog);
TMarkerStyle Of(const TMarkerItem &item, bool own);
} // namespace MarkerStyle
