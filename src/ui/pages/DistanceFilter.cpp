#include "DistanceFilter.h"

#include <cmath>

namespace DistanceFilter {

namespace {
// Range of each entry in nautical miles; the limit is its square.
constexpr int32_t kRange[EntryCount] = {0, 3, 6, 9, 12, 15, 99};
// Upper bound of the ranges each entry but the last stands for.
constexpr double kUpTo[EntryCount - 1] = {2, 5, 8, 11, 14, 90};
} // namespace

int32_t IndexOfLimit(int32_t limit)
{
    if (limit < 0)
        return NoEntry;
    const double range = std::sqrt(double(limit));
    for (int32_t i = 0; i < EntryCount - 1; ++i)
        if (range <= kUpTo[i])
            return i;
    return EntryCount - 1;
}

TLimit LimitOfIndex(int32_t index)
{
    if (index < 0 || index >= EntryCount)
        return {-1, true};
    return {kRange[index] * kRange[index], index > 0};
}

} // namespace DistanceFilter
