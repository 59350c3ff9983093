// Eight receiving threads, a merge every millisecond, a reader of the sorted list and a
// user changing the order and the own position, all at once: no crash, no deadlock, no
// broken invariant, and every vessel sent ends up in the store.
#include "AisSentences.h"
#include "FakeRxListsDisplay.h"
#include "uMR_ReceiveTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

namespace {
using namespace std::chrono_literals;

constexpr int SENDERS = 8;
constexpr int VESSELS_PER_SENDER = 150;
constexpr int32_t FIRST_MMSI = 211000000;
constexpr auto RUN_TIME = 1500ms;
constexpr auto DEADLOCK_LIMIT = 60s;

// Ends the process when the run hangs, so a deadlock fails instead of stalling the suite.
class Watchdog {
public:
    Watchdog()
        : FThread([this] {
              std::unique_lock lock(FMutex);
              if (!FDone.wait_for(lock, DEADLOCK_LIMIT, [this] { return FFinished; })) {
                  fprintf(stderr, "target store stress run hung: deadlock\n");
                  std::_Exit(2);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(FMutex);
            FFinished = true;
        }
        FDone.notify_all();
        FThread.join();
    }

private:
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FFinished = false;
    std::thread FThread;
};

struct VesselLines {
    QString position;
    QStringList staticParts; // a two-part message 5, empty for class B vessels
    QString name;            // 24A for class B vessels
};

std::vector<VesselLines> LinesOfSender(int sender)
{
    std::vector<VesselLines> lines;
    for (int i = 0; i < VESSELS_PER_SENDER; ++i) {
        const int32_t mmsi = FIRST_MMSI + sender * VESSELS_PER_SENDER + i;
        const AisPosition pos{mmsi, 54 * 600000 + i * 100, 10 * 600000 + sender * 100, i % 200, 900};
        VesselLines v;
        if (i % 2 == 0) {
            v.position = SingleLine(Msg1Payload(pos));
            // Each sender has its own sequential identifier, so its parts are not mixed with
            // another sender's.
            v.staticParts =
                MultiLines(Msg5Payload(mmsi, QStringLiteral("SHIP %1").arg(mmsi), 70, "PORT"), sender);
        } else {
            v.position = SingleLine(Msg18Payload(pos));
            v.name = SingleLine(Msg24APayload(mmsi, QStringLiteral("B %1").arg(mmsi)));
        }
        lines.push_back(v);
    }
    return lines;
}

void SendAll(TRxLists &lists, const std::vector<VesselLines> &vessels, bool withStatic)
{
    for (const VesselLines &v : vessels) {
        ReceivedLine_Single(lists, v.position);
        if (!withStatic)
            continue;
        for (const QString &part : v.staticParts)
            ReceivedLine_Multi(lists, part);
        if (!v.name.isEmpty())
            ReceivedLine_Single(lists, v.name);
    }
}

void ExpectConsistent(const TRxLists &lists)
{
    QMutexLocker shipLock(&lists.CriticalSect_ShipList());
    QMutexLocker sortLock(&lists.CriticalSect_ShipList_Sort());
    ASSERT_EQ(qsizetype(lists.ShipList_Sort().size()), lists.ShipCount());
    std::set<int32_t> seen;
    for (const auto &item : lists.ShipList_Sort()) {
        ASSERT_NE(lists.ShipInfo(item->MMSI), nullptr);
        ASSERT_TRUE(seen.insert(item->MMSI).second) << "duplicate " << item->MMSI;
    }
}

TEST(StoreStress, ConcurrentReceiveMergeReadAndSort)
{
    Watchdog watchdog;
    FakeRxListsDisplay display;
    TRxLists lists(display);

    std::vector<std::vector<VesselLines>> lines;
    for (int s = 0; s < SENDERS; ++s)
        lines.push_back(LinesOfSender(s));

    std::atomic<bool> running{true};
    std::atomic<bool> sending{true};
    std::atomic<int> sendersDone{0};
    std::atomic<bool> positionsOnly{false};
    std::atomic<int> updates{0};
    std::atomic<int> reads{0};
    std::atomic<bool> readerFault{false};

    std::vector<std::thread> threads;
    for (int s = 0; s < SENDERS; ++s) {
        threads.emplace_back([&, s] {
            while (sending)
                SendAll(lists, lines[s], true);
            ++sendersDone;
            // Vessels aged out under the fast merges, or whose static data always came in the
            // same interval as their position, come back with a position report alone.
            while (!positionsOnly)
                std::this_thread::sleep_for(1ms);
            SendAll(lists, lines[s], false);
        });
    }
    std::thread updater([&] {
        while (running) {
            lists.Update_Lists();
            lists.CleanUp_and_Sort();
            ++updates;
            std::this_thread::sleep_for(1ms);
        }
    });
    std::thread reader([&] {
        while (running) {
            QMutexLocker shipLock(&lists.CriticalSect_ShipList());
            QMutexLocker sortLock(&lists.CriticalSect_ShipList_Sort());
            if (qsizetype(lists.ShipList_Sort().size()) != lists.ShipCount())
                readerFault = true;
            for (const auto &item : lists.ShipList_Sort()) {
                const TAIS2_ShipInfo *info = lists.ShipInfo(item->MMSI);
                if (!info || info->ShipName() != item->Name)
                    readerFault = true;
            }
            ++reads;
            sortLock.unlock();
            shipLock.unlock();
            std::this_thread::sleep_for(200us); // the window refreshes now and then
        }
    });
    std::thread user([&] {
        int step = 0;
        while (running) {
            lists.SetSortParam(static_cast<TSortParam>(step % 4));
            lists.SetOwnPosition({54 * 600000 + step, 10 * 600000, 0, 0});
            display.Refresh = step % 50 == 0;
            lists.SetAllow_Msg5_before_Msg1(step % 7 == 0);
            ++step;
            std::this_thread::sleep_for(2ms);
        }
    });

    // At least RUN_TIME, and until merges and reads have interleaved with the senders however
    // slow the machine is.
    std::this_thread::sleep_for(RUN_TIME);
    while (updates < 10 || reads < 10)
        std::this_thread::sleep_for(1ms);
    sending = false;
    while (sendersDone < SENDERS)
        std::this_thread::sleep_for(1ms);
    lists.Update_Lists(); // settles the last mixed intervals
    positionsOnly = true;
    for (auto &t : threads)
        t.join();
    running = false;
    updater.join();
    reader.join();
    user.join();

    lists.Update_Lists();
    lists.CleanUp_and_Sort();

    RecordProperty("updates", updates.load());
    RecordProperty("reads", reads.load());
    EXPECT_FALSE(readerFault.load()) << "a reader saw a half-merged store";
    ExpectConsistent(lists);
    EXPECT_EQ(lists.ShipCount(), SENDERS * VESSELS_PER_SENDER);
    for (int32_t mmsi = FIRST_MMSI; mmsi < FIRST_MMSI + SENDERS * VESSELS_PER_SENDER; ++mmsi)
        ASSERT_NE(lists.ShipInfo(mmsi), nullptr) << mmsi;
}
} // namespace
