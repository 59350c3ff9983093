#pragma once
// One row of the ship list: a target's name with its range, bearing and age.
#include <QString>
#include <cstdint>

class TShipSortListItem {
public:
    explicit TShipSortListItem(int32_t mmsi) : MMSI(mmsi) {}

    int32_t MMSI;
    QString Name;
    int32_t Distance = 0;           // 1/10 nautical mile, -1 when unknown
    int32_t Bearing = 0;            // degrees, -1 when unknown
    bool Valid = false;             // range and bearing are known
    int32_t TimeFromLastReport = 0; // clock ticks (about seconds) since the last merged message
    bool IsMoving = false;
};
