/*
 * Turns real milliseconds into scaled intervals and blocks the thread for them, optionally after
 * one pass over pending non-input events.
 */
#include "Timing.h"

#include "EventWait.h"

#include <cmath>
#include <limits>

int32_t TTiming::Interval(int32_t ms) const
{
    if (ms <= 0)
        return 0;
    const double scaled = ms * Scale;
    if (!(scaled >= 1.0)) // also a scale that is not a number
        return 1;
    if (scaled >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    // Rounds to the nearest whole number: with Scale 0.5, 3 ms gives 1.5, which becomes 2.
    return static_cast<int32_t>(std::lround(scaled));
}

void TTiming::Block(int32_t ms) const
{
    BlockFor(Interval(ms));
}

void TTiming::Pause(int32_t ms) const
{
    ProcessPendingEvents(QEventLoop::ExcludeUserInputEvents);
    Block(ms);
}
