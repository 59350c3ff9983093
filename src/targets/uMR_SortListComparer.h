#pragma once
// The order of the ship list: by name or by distance, either direction.
#include "uMR_ShipSortListItem.h"

#include <QRecursiveMutex>
#include <cstdint>

enum class TSortParam : uint8_t { spNameUp, spNameDown, spDistanceUp, spDistanceDown };

class TSortListComparer {
public:
    // `sortLock` is the store's CriticalSect_ShipList_Sort, which guards the sort parameter.
    explicit TSortListComparer(QRecursiveMutex &sortLock) : FSortLock(sortLock) {}

    TSortParam SortParameter() const;
    void SetSortParameter(TSortParam value);

    // Negative, 0 or positive, as left sorts before, with or after right.
    int Compare(const TShipSortListItem &left, const TShipSortListItem &right) const;
    // The same without taking the lock, for a sort that already holds it.
    int CompareLocked(const TShipSortListItem &left, const TShipSortListItem &right) const;

private:
    QRecursiveMutex &FSortLock;
    TSortParam FSortParameter = TSortParam::spDistanceUp;
};
