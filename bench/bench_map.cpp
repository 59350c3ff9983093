// The map window with 5,000 targets: one marker batch in which every marker changed (goal:
// under 50 ms), and one repainted frame with the base map and 5,000 markers while the map is
// panned (goal: under 16 ms a frame), offscreen. A zoom step (the land redrawn whole) for
// comparison.
#include "uMR_MapView.h"
#include "uMR_MapWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {
constexpr int Targets = 5000;
constexpr int32_t DEG = 600000;

// Target i around 54°N 7°E (the German Bight), inside a window at zoom 8; `round` moves every
// target and turns it.
TMarkerItem Target(int i, int round)
{
    TMarkerItem item;
    item.iMMSI = 211000000 + i;
    item.Lat = 53 * DEG + (i * 7919 + round * 613) % (2 * DEG);
    item.Lon = 5 * DEG + (i * 104729 + round * 977) % (4 * DEG);
    item.COG = (i * 37 + round * 90) % 3600;
    item.Moving = (i + round) % 3 != 0;
    item.Titel = QStringLiteral("T%1").arg(i);
    item.Untertitel = QStringLiteral("12.3 knots");
    return item;
}

void Post(TForm_Map &form, int round)
{
    QMutexLocker lock(&form.CriticalSect_MarkerList());
    for (int i = 0; i < Targets; ++i)
        form.Add_New(Target(i, round));
}

const TMapMarker *Titled(const TMapWidget &map, const QString &title)
{
    for (const auto &marker : map.Markers().Markers()) {
        if (marker->Title() == title)
            return marker.get();
    }
    return nullptr;
}

// The batch runs on the window's marker timer (1 ms here); the time from posting to the last
// marker placed includes that wait. The batch ends with the first item (applied last to first).
void BM_ApplyChangedMarkers(benchmark::State &state)
{
    TMapOptions options;
    options.Timing.Scale = 0.001;
    TForm_Map form(options);
    form.resize(1024, 768);
    form.show();
    form.activateWindow();
    auto &map = *form.findChild<TMapWidget *>(QStringLiteral("MapView_Map"));
    int round = 0;
    for (auto _ : state) {
        ++round;
        const TMarkerItem first = Target(0, round);
        const TMapCoordinate expected{first.Lat / 10000.0 / 60, first.Lon / 10000.0 / 60};
        QElapsedTimer clock;
        clock.start();
        Post(form, round);
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const TMapMarker *m = Titled(map, QStringLiteral("T0"));
            if (m && std::abs(m->Position().Latitude - expected.Latitude) < 1e-9 &&
                std::abs(m->Position().Longitude - expected.Longitude) < 1e-9 &&
                map.Markers().Count() == size_t(Targets))
                break;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["markers"] = Targets;
}
BENCHMARK(BM_ApplyChangedMarkers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

struct TPanRig {
    TPanRig()
    {
        TMapOptions options;
        options.Timing.Scale = 0.001;
        Form = std::make_unique<TForm_Map>(options);
        Form->resize(1024, 768);
        Form->show();
        Form->activateWindow();
        Map = Form->findChild<TMapWidget *>(QStringLiteral("MapView_Map"));
        Post(*Form, 1);
        while (Map->Markers().Count() < size_t(Targets))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        Map->SetZoom(8);
        Map->SetCenter({54, 7});
        Map->viewport()->repaint();
    }
    std::unique_ptr<TForm_Map> Form;
    TMapWidget *Map = nullptr;
};

// A scripted pan: 6 pixels right and 3 down per frame, back and forth, each frame painted.
void BM_PanFrame(benchmark::State &state)
{
    TPanRig rig;
    QScrollBar *h = rig.Map->horizontalScrollBar();
    QScrollBar *v = rig.Map->verticalScrollBar();
    int frame = 0;
    for (auto _ : state) {
        const int direction = (frame++ / 60) % 2 ? -1 : 1;
        h->setValue(h->value() + 6 * direction);
        v->setValue(v->value() + 3 * direction);
        rig.Map->viewport()->repaint();
    }
}
BENCHMARK(BM_PanFrame)->Unit(benchmark::kMillisecond);

// A zoom step redraws the land from scratch (the cached background is dropped).
void BM_ZoomFrame(benchmark::State &state)
{
    TPanRig rig;
    int step = 0;
    for (auto _ : state) {
        rig.Map->SetZoom(step++ % 2 ? 8 : 7);
        rig.Map->viewport()->repaint();
    }
}
BENCHMARK(BM_ZoomFrame)->Unit(benchmark::kMillisecond);

// The whole world at zoom 2 with every marker in the window.
void BM_WorldFrame(benchmark::State &state)
{
    TPanRig rig;
    rig.Map->SetZoom(2);
    int step = 0;
    for (auto _ : state) {
        rig.Map->SetCenter({20, double(step++ % 2 ? 0 : 10)});
        rig.Map->resetCachedContent();
        rig.Map->viewport()->repaint();
    }
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
