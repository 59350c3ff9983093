// The satellite chart's rebuild: both series emptied, one invisible slot per satellite in view,
// then a bar per satellite with its colour. It runs on the user-interface thread once per
// complete GSV cycle, about once a second. Goal: a rebuild with a full sky stays under 2 ms.
#include "SatChart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QApplication &App()
{
    static int argc = 1;
    static char name[] = "bench_satchart";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void Rebuild(TSatChart &chart, int sats)
{
    chart.Rebuild(sats);
    for (int i = 0; i < sats; ++i)
        chart.AddSat(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), 20 + i % 30, i % 3 != 0);
}

// Series updates only; Qt Charts lays the bars out on the next paint.
void BM_SatChartRebuild(benchmark::State &state)
{
    App();
    TSatChart chart;
    chart.resize(640, 300);
    const int sats = int(state.range(0));
    for (auto _ : state)
        Rebuild(chart, sats);
}
BENCHMARK(BM_SatChartRebuild)->Arg(12)->Arg(36)->Unit(benchmark::kMicrosecond);

// The rebuild and the paint that follows it, into an image.
void BM_SatChartRebuildAndPaint(benchmark::State &state)
{
    App();
    TSatChart chart;
    chart.resize(640, 300);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    const int sats = int(state.range(0));
    for (auto _ : state) {
        Rebuild(chart, sats);
        QPainter painter(&image);
        chart.render(&painter);
    }
}
BENCHMARK(BM_SatChartRebuildAndPaint)->Arg(12)->Unit(benchmark::kMicrosecond);

} // namespace
