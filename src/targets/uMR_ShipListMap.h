#pragma once
// What the ship list needs from the map window. The two windows pass a target both ways through
// it: a row opened in the list sets the map's zoom target, and a marker clicked on the map
// (ClickTarget) is picked up and selected by the list when it becomes active again.
#include <cstdint>

class IShipListMap {
public:
    virtual ~IShipListMap() = default;

    // MMSI of the marker clicked last, -1 for none.
    virtual int32_t ClickTarget() const = 0;
    virtual void SetClickTarget(int32_t mmsi) = 0;
    // Zoom to the target given by ShowTarget when the map is shown next.
    virtual void SetZoomToTarget(bool value) = 0;
    // Leave the markers alone while the operator holds the list still.
    virtual void SetStopUpdate(bool value) = 0;
    // Position in 1/10000 minute; ignored when either is not available.
    virtual void ShowTarget(int32_t lat, int32_t lon) = 0;
    virtual void ShowMapWindow() = 0;
};
