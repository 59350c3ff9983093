#include "UpdateTiming.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> ScalePercent{100};

int RealMs(TUpdateInterval interval) {
    switch (interval) {
    case TUpdateInterval::DevicePoll: return 500;
    case TUpdateInterval::SettleWait: return 50;
    // Erasing the whole application flash takes the bootloader a few seconds at most.
    case TUpdateInterval::DeviceAnswer: return 5000;
    case TUpdateInterval::ProgramAnswer: return 200;
    // Sending a line again while its answer is only late gives the device the line twice and
    // leaves one answer too many, which would pass for the next line's.
    case TUpdateInterval::ProgramAnswerLimit: return 2000;
    case TUpdateInterval::ProgressTick: return 1000;
    }
    return 1000;
}

} // namespace

int TUpdateTiming::Ms(TUpdateInterval interval) {
    return std::max(1, RealMs(interval) * ScalePercent.load() / 100);
}

void TUpdateTiming::SetScalePercent(int percent) {
    ScalePercent.store(std::clamp(percent, 1, 100));
}
