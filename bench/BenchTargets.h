#pragma once
// What the target-store benchmarks share: a display that takes the store's markers and drops
// them, and a moving target's position report.
#include "uMR_Receive.h"

#include <QRecursiveMutex>
#include <cstdint>

namespace BenchTargets {

constexpr int32_t DEG = 600000; // one degree in 1/10000 minute

class NullDisplay : public TRxListsDisplay {
public:
    QRecursiveMutex &CriticalSect_MarkerList() override { return FLock; }
    void Add_New(const TMarkerItem &) override {}
    void Add_Del(int32_t) override {}
    void Add_Own(const TMarkerItem &) override {}
    bool RefreshAll() const override { return false; }
    void SetRefreshAll(bool) override {}
    bool ReceivingRMC() const override { return true; }

private:
    QRecursiveMutex FLock;
};

// A position report of target i (MMSI firstMmsi + i), within about 60 nautical miles of an own
// ship at 55 N 10 E (a busy reception area, where many targets share a distance in tenths of a
// mile); `round` moves it so the distance order changes from one update to the next.
inline TAIS_ShipMsg Position(int32_t firstMmsi, int32_t i, int32_t round)
{
    TAIS_ShipMsg m;
    m.iMsgID = i % 2 ? 18 : 1;
    m.iMMSI = firstMmsi + i;
    m.iLat = 54 * DEG + (i * 7919 + round * 131) % (2 * DEG);
    m.iLon = 9 * DEG + (i * 104729 + round * 97) % (2 * DEG);
    m.iSOG = i % 150;
    m.iCOG = (i * 37) % 3600;
    m.iTH = (i * 11) % 360;
    return m;
}

} // namespace BenchTargets
