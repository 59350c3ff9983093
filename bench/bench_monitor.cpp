// The NMEA monitor's feed under a flood: the cost per tapped line (ring, filter, batch), one
// refresh of the view's batch, and the rebuild from a full ring when the filter changes.
#include "NmeaMonitorFeed.h"

#include <benchmark/benchmark.h>

namespace {

TTappedLine Line(int i)
{
    static const QDateTime time = QDateTime::currentDateTimeUtc();
    return {time, TLineDirection::RX,
            i % 4 == 0 ? QStringLiteral("$GPRMC,120000.00,A,5423.000,N,01010.000,E,4.5,20.0,010326,,,A*00")
                       : QStringLiteral("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24")};
}

// One tapped line into a full ring, with and without a filter.
void BM_FeedAdd(benchmark::State &state)
{
    TNmeaMonitorFeed feed;
    feed.SetFilter(state.range(0) ? QStringLiteral("RMC") : QString());
    for (int i = 0; i < TNmeaMonitorFeed::DefaultRingSize; ++i)
        feed.Add(Line(i));
    int i = 0;
    for (auto _ : state) {
        feed.Add(Line(i++));
        if (i % TNmeaMonitorFeed::DefaultBatchSize == 0)
            benchmark::DoNotOptimize(feed.TakeBatch());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FeedAdd)->Arg(0)->Arg(1);

// A second of a 500 lines/s flood and the five refreshes that show it.
void BM_FloodSecond(benchmark::State &state)
{
    TNmeaMonitorFeed feed;
    for (auto _ : state) {
        for (int refresh = 0; refresh < 5; ++refresh) {
            for (int i = 0; i < 100; ++i)
                feed.Add(Line(i));
            benchmark::DoNotOptimize(feed.TakeBatch());
        }
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FloodSecond);

// The rebuild a new filter asks for: every line of a full ring tested and collected.
void BM_ShownFromFullRing(benchmark::State &state)
{
    TNmeaMonitorFeed feed;
    for (int i = 0; i < TNmeaMonitorFeed::DefaultRingSize; ++i)
        feed.Add(Line(i));
    feed.SetFilter(QStringLiteral("VDM"));
    for (auto _ : state)
        benchmark::DoNotOptimize(feed.Shown());
}
BENCHMARK(BM_ShownFromFullRing);

} // namespace
