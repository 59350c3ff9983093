#pragma once
// The target store: one record per vessel heard, merged once a second from the messages the
// receive tasks park, aged out when silent, and a sorted list with range, bearing and age for
// the ship list and the map.
//
// Locks, always taken in this order: CriticalSect_ShipList, CriticalSect_ShipList_Sort,
// CriticalSect_ShipList_New, then the map's CriticalSect_MarkerList. All are re-entrant.
#include "uMR_AIS_Class.h"
#include "uMR_AIS_Codec.h"
#include "uMR_MarkerItem.h"
#include "uMR_RxListsDisplay.h"
#include "uMR_ShipSortListItem.h"
#include "uMR_SortListComparer.h"
#include "uMR_SortListHandler.h"

#include <QDateTime>
#include <QHash>
#include <QRecursiveMutex>
#include <atomic>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TRxLists {
public:
    using TClock = std::function<QDateTime()>;

    // `display` (the map and ship list) must outlive the store. `clock` gives "now" for the
    // ageing; tests pass a manual one.
    explicit TRxLists(TRxListsDisplay &display, TClock clock = &QDateTime::currentDateTimeUtc);
    // Receive tasks still running on the pool must have finished before the store goes.
    ~TRxLists();
    TRxLists(const TRxLists &) = delete;
    TRxLists &operator=(const TRxLists &) = delete;

    // Parks a decoded message until the next Update_Lists; takes only CriticalSect_ShipList_New.
    void Add_New(const TAIS_ShipMsg &msg);

    // The once-a-second merge: Update_Lists (ends with Recalc_Lists), then, unless the ship list
    // is held, CleanUp_and_Sort.
    void Update_Lists();
    void Recalc_Lists();
    void CleanUp_and_Sort();

    // Index of the MMSI in ShipList_New / ShipList_Sort, -1 when absent; each takes its list's
    // lock.
    qsizetype Find_New(int32_t mmsi) const;
    qsizetype Find_Sort(int32_t mmsi) const;

    // The map marker of a stored target (a default item when unknown); takes
    // CriticalSect_ShipList, so a caller holding a later lock must hold that one already.
    TMarkerItem MakeMarkerItem(int32_t mmsi) const;

    // Own position; the setter takes CriticalSect_ShipList.
    TGeoCoord OwnPosition() const;
    void SetOwnPosition(const TGeoCoord &value);
    // Sort order of the list; the setter takes CriticalSect_ShipList_Sort.
    TSortParam SortParam() const;
    void SetSortParam(TSortParam value);
    QDateTime LastRMC_Time() const;
    // May a static message (5, 24A, 24B) create a target.
    bool Allow_Msg5_before_Msg1() const { return FAllow_Msg5_before_Msg1.load(); }
    void SetAllow_Msg5_before_Msg1(bool value) { FAllow_Msg5_before_Msg1.store(value); }

    // Read access for the windows, under the locks named.
    // CriticalSect_ShipList: the record of an MMSI, nullptr when unknown; the number of targets.
    const TAIS2_ShipInfo *ShipInfo(int32_t mmsi) const;
    qsizetype ShipCount() const { return qsizetype(FShipList.size()); }
    // CriticalSect_ShipList_Sort: the sorted list (the store owns the items).
    const std::vector<TShipSortListItem *> &ShipList_Sort() const { return FShipList_Sort; }
    // CriticalSect_ShipList_New: the pending records.
    const std::vector<std::unique_ptr<TAIS2_ShipInfo>> &ShipList_New() const { return FShipList_New; }

    const TSortListComparer &SortListComparer() const { return FSortListComparer; }

    QRecursiveMutex &CriticalSect_ShipList() const { return FCriticalSect_ShipList; }
    QRecursiveMutex &CriticalSect_ShipList_Sort() const { return FCriticalSect_ShipList_Sort; }
    QRecursiveMutex &CriticalSect_ShipList_New() const { return FCriticalSect_ShipList_New; }

private:
    // A target's record and its sort item share one allocation, so the recalculation and the
    // sort touch one place in memory per target.
    struct TTarget {
        explicit TTarget(int32_t mmsi) : SortItem(mmsi) {}
        TShipSortListItem SortItem;
        TAIS2_ShipInfo Info;
    };

    // Merges one pending record into the store; false when it may not create its target.
    bool MergePending(const TAIS2_ShipInfo &pending);
    void PostOwnMarker();

    TRxListsDisplay &FDisplay;
    TClock FClock;

    mutable QRecursiveMutex FCriticalSect_ShipList;
    mutable QRecursiveMutex FCriticalSect_ShipList_Sort;
    mutable QRecursiveMutex FCriticalSect_ShipList_New;

    // CriticalSect_ShipList; map nodes never move, so FShipList_Sort may point into them.
    std::unordered_map<int32_t, TTarget> FShipList;
    TGeoCoord FOwnPosition;
    QDateTime FLastRMC_Time;
    // CriticalSect_ShipList_Sort
    std::vector<TShipSortListItem *> FShipList_Sort;
    TSortParam FSortParam = TSortParam::spDistanceUp;
    TSortListComparer FSortListComparer;
    TSortListHandler FSortListHandler;
    // CriticalSect_ShipList_New; the index makes Find_New constant-time.
    std::vector<std::unique_ptr<TAIS2_ShipInfo>> FShipList_New;
    QHash<int32_t, qsizetype> FNewIndex;

    std::atomic<bool> FAllow_Msg5_before_Msg1{false};
};
