#pragma once
// The map window as the target store and the main window see it.
#include "uMR_MarkerItem.h"

#include <QRecursiveMutex>
#include <cstdint>

// The map's pending-marker queue with its lock. The store calls Add_New and Add_Own only while
// it holds CriticalSect_MarkerList(); Add_Del takes that lock itself.
class TMapMarkerSink {
public:
    virtual ~TMapMarkerSink() = default;

    virtual QRecursiveMutex &CriticalSect_MarkerList() = 0;
    virtual void Add_New(const TMarkerItem &item) = 0;
    virtual void Add_Del(int32_t mmsi) = 0;
    virtual void Add_Own(const TMarkerItem &item) = 0;
    // Set by the map when every target should be posted again; cleared by the store.
    virtual bool RefreshAll() const = 0;
    virtual void SetRefreshAll(bool value) = 0;
};

// What the main window's clock exchanges with the map: whether lines arrive from the device,
// and the location sensor's last position, the own position when no RMC sentences come.
class TMapLink : public TMapMarkerSink {
public:
    virtual void SetDataLinkActive(bool active) = 0;
    virtual TMarkerItem LocationSensorMark() const = 0;
};
