#pragma once
// TReqSet: a set of request items, the unit of work of the sequencer (a job) and of the item
// columns of the exchange rows.
#include "uMR_NMEA_Codec.h"

#include <cstdint>
#include <initializer_list>

// Set of request items, stored as a 32-bit mask: bit n for the item of value n.
class TReqSet {
public:
    constexpr TReqSet() = default;
    constexpr TReqSet(std::initializer_list<TScanReq> items)
    {
        for (TScanReq item : items)
            FMask |= Bit(item);
    }

    constexpr bool Contains(TScanReq item) const { return (FMask & Bit(item)) != 0; }
    constexpr bool IsEmpty() const { return FMask == 0; }
    constexpr bool Overlaps(const TReqSet &other) const { return (FMask & other.FMask) != 0; }
    constexpr uint32_t Mask() const { return FMask; }
    constexpr void Include(TScanReq item) { FMask |= Bit(item); }
    constexpr void Exclude(TScanReq item) { FMask &= ~Bit(item); }
    constexpr bool operator==(const TReqSet &) const = default;

private:
    static constexpr uint32_t Bit(TScanReq item) { return uint32_t{1} << static_cast<uint32_t>(item); }
    uint32_t FMask = 0;
};
static_assert(SCAN_REQ_COUNT <= 32, "TReqSet holds one bit per request item");
