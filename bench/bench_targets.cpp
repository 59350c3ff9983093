// The target store's once-a-second update (merge, recalculation, clean-up and sort) with
// 1,000, 10,000 and 50,000 targets and 2,000 pending messages per update, the cost of parking
// one message, and the memory one target takes.
#include "BenchTargets.h"
#include "uMR_Receive.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {
// Messages parked between two updates, the count named in the file's heading.
constexpr int PENDING_PER_UPDATE = 2000;
constexpr int32_t FIRST_MMSI = 200000000;

using BenchTargets::DEG;
using BenchTargets::NullDisplay;

TAIS_ShipMsg Position(int32_t i, int32_t round)
{
    return BenchTargets::Position(FIRST_MMSI, i, round);
}

// Ship names as the decoder gives them: up to 20 characters padded with spaces, differing
// early like real names.
QString Name(int32_t i)
{
    static const char *const syllables[] = {"AL", "BRE", "CA", "DOR", "EL", "FRI", "GA", "HAN",
                                            "IS", "JO",  "KA", "LUN", "MA", "NOR", "O",  "PI"};
    QString name;
    // The digits of i + 1 in base 16 each pick a syllable, up to 14 characters: i = 0 gives "HAN";
    // i = 15 (k = 16, then 1) gives "AL" then "JO", "ALJO".
    for (int32_t k = i + 1; k > 0 && name.size() < 14; k /= 16)
        name += QLatin1String(syllables[(k * 7 + name.size()) % 16]);
    return name.leftJustified(20, QLatin1Char(' '));
}

TAIS_ShipMsg Static(int32_t i)
{
    TAIS_ShipMsg m;
    m.iMsgID = 5;
    m.iMMSI = FIRST_MMSI + i;
    m.sShipName = Name(i);
    // Call signs repeat every 10,000 targets.
    m.sCallSign = QStringLiteral("DA%1").arg(i % 10000, 4, 10, QLatin1Char('0')) + QLatin1Char(' ');
    m.iShipsType = 70;
    m.Dimension = {QStringLiteral("120"), QStringLiteral("20")};
    m.sIMO = QString::number(9000000 + i);
    m.sETA = QStringLiteral("14. Feb. 16:00 UTC");
    m.iDraught = 75;
    m.sDestination = QStringLiteral("HAMBURG             ");
    return m;
}

// A store with `count` fully described targets.
void Fill(TRxLists &lists, int32_t count)
{
    // Positions are merged first and static data second, each batch with its own Update_Lists; the
    // sort runs once at the end.
    for (int32_t i = 0; i < count; ++i)
        lists.Add_New(Position(i, 0));
    lists.Update_Lists();
    for (int32_t i = 0; i < count; ++i)
        lists.Add_New(Static(i));
    lists.Update_Lists();
    lists.CleanUp_and_Sort();
}

void BM_FullUpdate(benchmark::State &state)
{
    const auto count = int32_t(state.range(0));
    NullDisplay display;
    TRxLists lists(display);
    lists.SetOwnPosition({55 * DEG, 10 * DEG, 0, 0});
    // The second benchmark argument selects the order, distance or name.
    lists.SetSortParam(TSortParam(state.range(1)));
    Fill(lists, count);
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int32_t k = 0; k < PENDING_PER_UPDATE; ++k)
            lists.Add_New(Position((round * PENDING_PER_UPDATE + k) % count, round));
        state.ResumeTiming();
        lists.Update_Lists();
        lists.CleanUp_and_Sort();
    }
}
BENCHMARK(BM_FullUpdate)
    ->ArgNames({"targets", "order"})
    ->ArgsProduct({{1000, 10000, 50000}, {int(TSortParam::spDistanceUp), int(TSortParam::spNameUp)}})
    ->Unit(benchmark::kMillisecond);

void BM_AddNew(benchmark::State &state)
{
    NullDisplay display;
    TRxLists lists(display);
    int32_t i = 0;
    for (auto _ : state) {
        // MMSIs repeat every 10,000 messages, and the untimed Update_Lists every 2,000 keeps the
        // parked messages at the same count as in BM_FullUpdate.
        lists.Add_New(Position(i % 10000, 0));
        if (++i % PENDING_PER_UPDATE == 0) {
            state.PauseTiming();
            lists.Update_Lists();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddNew);

void BM_MemoryPerTarget(benchmark::State &state)
{
    const auto count = int32_t(state.range(0));
    double perTarget = 0;
    for (auto _ : state) {
        NullDisplay display;
        // mallinfo2 reports the bytes malloc has handed out; the difference is taken while the
        // store is still alive, before its destructor frees it.
        const size_t before = mallinfo2().uordblks;
        {
            TRxLists lists(display);
            Fill(lists, count);
            perTarget = double(mallinfo2().uordblks - before) / count;
        }
    }
    state.counters["bytes_per_target"] = perTarget;
}
BENCHMARK(BM_MemoryPerTarget)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
