#pragma once
// The entries of the two AIS distance-filter lists and the device's filter limits. The device
// takes the square of the range in nautical miles; a limit set elsewhere shows as the entry
// its range falls under: up to 2 nm "no Filter", up to 5 nm "3 nm", and so on in steps of
// 3 nm to 14 nm "12 nm", up to 90 nm "15 nm", beyond that "99 nm".
#include <cstdint>

namespace DistanceFilter {

// Entries of each list: "no Filter", "3 nm", "6 nm", "9 nm", "12 nm", "15 nm", "99 nm".
inline constexpr int32_t EntryCount = 7;
// The index that shows no entry (the device reported no limit).
inline constexpr int32_t NoEntry = EntryCount;

// The list index for a limit the device reported; NoEntry for -1 (none) and for any other
// negative limit, which names no range.
int32_t IndexOfLimit(int32_t limit);

struct TLimit {
    int32_t Limit;
    bool Enabled;
    bool operator==(const TLimit &) const = default;
};
// The limit and enable flag for a list index; an index outside the list (nothing shown) gives
// limit -1, enabled.
TLimit LimitOfIndex(int32_t index);

} // namespace DistanceFilter
