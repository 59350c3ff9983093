#pragma once
// Stands in for the map and the ship list until those windows are built: the target store
// posts its markers here and they are dropped; the RMC flag is kept for the store to read.
#include "uMR_RxListsDisplay.h"

#include <atomic>

class TDetachedTargetDisplay : public TRxListsDisplay {
public:
    QRecursiveMutex &CriticalSect_MarkerList() override { return FLock; }
    void Add_New(const TMarkerItem &) override {}
    void Add_Del(int32_t) override {}
    void Add_Own(const TMarkerItem &) override {}
    bool RefreshAll() const override { return false; }
    void SetRefreshAll(bool) override {}
    bool ReceivingRMC() const override { return FReceivingRMC; }
    void SetReceivingRMC(bool value) { FReceivingRMC = value; }

private:
    QRecursiveMutex FLock;
    std::atomic<bool> FReceivingRMC{false};
};
