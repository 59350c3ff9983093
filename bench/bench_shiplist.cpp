// The ship list's once-a-second refresh on the user-interface thread (the snapshot of the sort
// list, the rows handed to the view, the details and the repaint that follows) with 5,000 and
// 50,000 targets whose positions change every second. The store's merge runs on the pool in the
// tool and is left out of the timing.
#include "BenchTargets.h"
#include "FormRxData.h"
#include "uMR_AppDataModul.h"

#include <QApplication>
#include <QListView>
#include <benchmark/benchmark.h>

namespace {
constexpr int32_t FIRST_MMSI = 211000000;

using BenchTargets::DEG;
using BenchTargets::NullDisplay;

TAIS_ShipMsg Position(int32_t i, int32_t round)
{
    return BenchTargets::Position(FIRST_MMSI, i, round);
}

TAIS_ShipMsg Static(int32_t i)
{
    TAIS_ShipMsg m;
    m.iMsgID = 5;
    m.iMMSI = FIRST_MMSI + i;
    m.sShipName = QStringLiteral("VESSEL %1").arg(i * 7919 % 100000).leftJustified(20, QLatin1Char(' '));
    m.iShipsType = 70;
    return m;
}

const TDataModule2 &Pictures()
{
    static const TDataModule2 pictures;
    return pictures;
}

void BM_ShipListRefresh(benchmark::State &state)
{
    const auto count = int32_t(state.range(0));
    NullDisplay display;
    TRxLists store(display);
    store.SetOwnPosition({55 * DEG, 10 * DEG, 0, 0});
    for (int32_t i = 0; i < count; ++i)
        store.Add_New(Position(i, 0));
    store.Update_Lists();
    for (int32_t i = 0; i < count; ++i)
        store.Add_New(Static(i));
    store.Update_Lists();

    TForm_ShipList form(store, Pictures());
    form.SetDataLinkActive(true);
    form.show();
    form.UpdateRxDataLists();
    form.UpdateRxDataForm();
    QApplication::processEvents();

    int32_t round = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // The pool task's part: a second's messages merged, ranges recalculated, sorted.
        for (int32_t i = 0; i < count; ++i)
            store.Add_New(Position(i, round));
        form.UpdateRxDataLists();
        ++round;
        state.ResumeTiming();

        form.UpdateRxDataForm();
        QApplication::processEvents(); // the view's relayout and repaint
    }
    state.counters["targets"] = double(count);
}
BENCHMARK(BM_ShipListRefresh)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    // Runs without a display, like the tests.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
