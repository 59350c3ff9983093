#pragma once
// Stands in for the map and the ship list until those windows are built: the target store
// posts its markers here and they go on to the map once one is attached (dropped before);
// the RMC flag is kept for the store to read.
#include "uMR_RxListsDisplay.h"

#include <atomic>

class TDetachedTargetDisplay : public TRxListsDisplay {
public:
    // Once, before the clock first runs the store's update: from then on the map's own lock
    // guards its queue.
    void AttachMap(TMapMarkerSink &map) { FMap.store(&map); }

    QRecursiveMutex &CriticalSect_MarkerList() override
    {
        TMapMarkerSink *map = FMap.load();
        return map ? map->CriticalSect_MarkerList() : FLock;
    }
    void Add_New(const TMarkerItem &item) override
    {
        if (TMapMarkerSink *map = FMap.load())
            map->Add_New(item);
    }
    void Add_Del(int32_t mmsi) override
    {
        if (TMapMarkerSink *map = FMap.load())
            map->Add_Del(mmsi);
    }
    void Add_Own(const TMarkerItem &item) override
    {
        if (TMapMarkerSink *map = FMap.load())
            map->Add_Own(item);
    }
    bool RefreshAll() const override
    {
        const TMapMarkerSink *map = FMap.load();
        return map && map->RefreshAll();
    }
    void SetRefreshAll(bool value) override
    {
        if (TMapMarkerSink *map = FMap.load())
            map->SetRefreshAll(value);
    }
    bool ReceivingRMC() const override { return FReceivingRMC; }
    void SetReceivingRMC(bool value) { FReceivingRMC = value; }

private:
    QRecursiveMutex FLock;
    std::atomic<bool> FReceivingRMC{false};
    std::atomic<TMapMarkerSink *> FMap{nullptr};
};
