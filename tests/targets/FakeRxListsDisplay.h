/*
 * Stands in for the ship list: every marker the store adds or deletes is appended to a public
 * list. The refresh and RMC flags are plain atomics that the test sets and reads.
 */
#pragma once
// Records what the target store hands to the map and answers the ship list's RMC flag.
#include "uMR_RxListsDisplay.h"

#include <QList>
#include <QMutexLocker>
#include <atomic>

class FakeRxListsDisplay : public TRxListsDisplay {
public:
    // The store locks this same recursive mutex, so it may call Add_New and the others while it
    // already holds it. A test reading the lists should take it too.
    QRecursiveMutex &CriticalSect_MarkerList() override { return Lock; }
    void Add_New(const TMarkerItem &item) override
    {
        QMutexLocker l(&Lock);
        New.append(item);
    }
    void Add_Del(int32_t mmsi) override
    {
        QMutexLocker l(&Lock);
        Del.append(mmsi);
    }
    void Add_Own(const TMarkerItem &item) override
    {
        QMutexLocker l(&Lock);
        Own.append(item);
    }
    bool RefreshAll() const override { return Refresh; }
    // These flags are atomics and take no lock.
    void SetRefreshAll(bool value) override { Refresh = value; }
    bool ReceivingRMC() const override { return Rmc; }

    QRecursiveMutex Lock;
    QList<TMarkerItem> New;
    QList<int32_t> Del;
    QList<TMarkerItem> Own;
    std::atomic<bool> Refresh{false};
    std::atomic<bool> Rmc{false};
};
