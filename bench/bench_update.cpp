// The updater's own cost per program line: frame building and the exchange through the
// hidapi binding, with a fake bootloader that answers at once. Goal: under 0.1 ms per line.
#include "BootFlash.h"
#include "Hid.h"
#include "MRV_Bootloader.h"
#include "MRV_HexFile.h"
#include "fake_hidapi.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

// Data records of 16 bytes, like a firmware file.
QStringList FirmwareLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QByteArray rec;
        rec.append(char(16)).append(char((i * 16) >> 8)).append(char(i * 16)).append(char(0));
        for (int k = 0; k < 16; ++k)
            rec.append(char(i + k));
        int sum = 0;
        for (char b : rec)
            sum += uint8_t(b);
        rec.append(char(-sum));
        lines.append(":" + QString::fromLatin1(rec.toHex().toUpper()));
    }
    return lines;
}

void BM_ProgramFrame(benchmark::State &state)
{
    const QStringList lines = FirmwareLines(1000);
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TBootSVOX::GetProgCmd(lines[i]));
        i = (i + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProgramFrame);

void BM_CheckUpdateLine(benchmark::State &state)
{
    const QStringList lines = FirmwareLines(1000);
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HexRecordFault(lines[i]));
        i = (i + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckUpdateLine);

// The whole programming run, per line: frame, write, answer read, progress.
void BM_FlashRunPerLine(benchmark::State &state)
{
    qputenv("SVOX_HIDAPI_LIBRARY", FAKE_HIDAPI_PATH);
    fake_hid_reset();
    fake_hid_plug("/dev/hidraw5", 0x04D8, 0x003C, L"");
    THid hid;
    hid.Open(0x04D8, 0x003C);
    const QStringList lines = FirmwareLines(int(state.range(0)));
    std::atomic<bool> abort{false};
    for (auto _ : state) {
        const TFlashResult result = FlashRun(
            hid, TTiming{}, lines, [](int) {}, abort);
        if (result.LinesSent != lines.size())
            throw std::runtime_error("flash run failed");
        state.PauseTiming();
        fake_hid_clear_log();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
    state.counters["per_line"] = benchmark::Counter(
        double(lines.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlashRunPerLine)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
