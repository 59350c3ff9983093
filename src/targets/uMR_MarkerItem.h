#pragma once
// The record the target store hands to the map for one marker (a target or the own ship).
#include <QString>
#include <cstdint>

struct TMarkerItem {
    int32_t iMMSI = 0;
    int32_t Lat = 0; // 1/10000 minute
    int32_t Lon = 0; // 1/10000 minute
    int32_t COG = 0; // 1/10 degree; picks the symbol's rotation
    bool Moving = false;
    int32_t NavStatus = 0;
    QString Titel;      // marker title
    QString Untertitel; // marker subtitle
    bool operator==(const TMarkerItem &) const = default;
};
