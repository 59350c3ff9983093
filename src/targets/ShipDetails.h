#pragma once
// The details of one target as the ship list shows them, read from the store under its locks.
#include "uMR_Receive.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct TShipDetails {
    int32_t MMSI = 0;
    int32_t Lat = AIS_LAT_NA; // 1/10000 minute, for the map's zoom target
    int32_t Lon = AIS_LON_NA;
    QString Name;
    // The text box: MMSI, call sign, destination, ETA, type, size, draught, status and, when
    // the MMSI names a country, the flag.
    QStringList Lines;
    QString Latitude;
    QString Longitude;
    QString Distance;
    QString LastReport;
    QString SOG;
    QString COG;
    QString TH;
    QString Bearing;
    int FlagIndex = -1; // flag picture and country row, -1 for none
    int ShipIndex = -1; // ship-type picture, -1 for none
};

// A distance in 1/10 nautical mile as the list shows it: "-" when unknown, else "1.3 nm".
QString ShipListDistanceText(int32_t distance);

// The target at `index` of the sort list, nothing when the index is out of range (a target
// removed by ageing may leave a selection beyond the end). `countries` are the flag rows'
// names. Takes CriticalSect_ShipList, then CriticalSect_ShipList_Sort.
std::optional<TShipDetails> ReadShipDetails(const TRxLists &store, qsizetype index,
                                            const QStringList &countries);
