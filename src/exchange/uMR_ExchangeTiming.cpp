/*
 * Scales each exchange interval by the timing's Scale factor and waits it out; Pause first
 * processes pending non-user events, while Block only sleeps.
 */
#include "uMR_ExchangeTiming.h"

#include <QCoreApplication>
#include <QThread>
#include <cmath>

int32_t TExchangeTiming::Interval(int32_t ms) const
{
    // A zero or negative interval, or a scale that is not positive (NaN included), gives no wait;
    // for example, 200 ms at scale 0.5 gives 100.
    if (ms <= 0 || !(Scale > 0.0))
        return 0;
    return static_cast<int32_t>(std::lround(ms * Scale));
}

void TExchangeTiming::Pause(int32_t ms) const
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Block(ms);
}

void TExchangeTiming::Block(int32_t ms) const
{
    const int32_t scaled = Interval(ms);
    if (scaled > 0)
        QThread::msleep(static_cast<unsigned long>(scaled));
}
