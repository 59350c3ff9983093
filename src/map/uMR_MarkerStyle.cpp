#include "uMR_MarkerStyle.h"

#include "uMR_Types.h"

#include <cmath>

namespace {
constexpr int32_t SartMmsiFirst = 970000000;
constexpr int32_t SartMmsiLast = 974999999;
constexpr int32_t NavStatusSartActive = 14;
} // namespace

int MarkerStyle::DirectionIndex(int32_t cog)
{
    if (cog < 0 || cog >= AIS_COG_NA)
        return 0;
    const int index = int(std::nearbyint(cog / 100.0));
    return index == Directions ? 0 : index;
}

TMarkerStyle MarkerStyle::Of(const TMarkerItem &item, bool own)
{
    TMarkerStyle style;
    style.Own = own;
    style.Direction = DirectionIndex(item.COG);
    const double scale = own ? OwnScale : TargetScale;
    if (own) {
        style.Picture = TMarkerPicture::Ship;
        style.Pixels = int(ShipPixels * scale);
    } else if ((item.iMMSI >= SartMmsiFirst && item.iMMSI <= SartMmsiLast) ||
               item.NavStatus == NavStatusSartActive) {
        // The store counts a SART as in test for every status but "active", so a SART with
        // another status shows the test picture rather than nothing.
        style.Picture =
            item.NavStatus == NavStatusSartActive ? TMarkerPicture::SartActive : TMarkerPicture::SartTest;
        style.Direction = 0;
        style.Pixels = int(SartPixels * scale);
    } else if (item.Moving) {
        style.Picture = TMarkerPicture::ShipMove;
        style.Pixels = int(ShipMovePixels * scale);
    } else {
        style.Picture = TMarkerPicture::Ship;
        style.Pixels = int(ShipPixels * scale);
    }
    return style;
}
