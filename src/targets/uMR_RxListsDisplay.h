#pragma once
// What the target store needs from the windows that show it: the map's pending-marker queue
// with its lock, and whether the own position currently comes from RMC sentences (ship list).
// The store calls Add_New and Add_Own only while it holds CriticalSect_MarkerList(); Add_Del
// takes that lock itself.
#include "uMR_MarkerItem.h"

#include <QRecursiveMutex>
#include <cstdint>

class TRxListsDisplay {
public:
    virtual ~TRxListsDisplay() = default;

    virtual QRecursiveMutex &CriticalSect_MarkerList() = 0;
    virtual void Add_New(const TMarkerItem &item) = 0;
    virtual void Add_Del(int32_t mmsi) = 0;
    virtual void Add_Own(const TMarkerItem &item) = 0;
    // Set by the map when every target should be posted again; cleared by the store.
    virtual bool RefreshAll() const = 0;
    virtual void SetRefreshAll(bool value) = 0;

    virtual bool ReceivingRMC() const = 0;
};
