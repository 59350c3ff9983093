/*
 * Thin wrappers that either block the thread or run a local event loop, with a bounded poll built
 * on the latter.
 */
#include "EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

void ProcessPendingEvents(QEventLoop::ProcessEventsFlags flags)
{
    QCoreApplication::processEvents(flags);
}

void BlockFor(int ms)
{
    // A zero or negative ms returns immediately.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void WaitProcessingEvents(int ms)
{
    QEventLoop loop;
    // A negative ms is treated as 0. The loop is still entered and quits on its next pass.
    QTimer::singleShot(ms > 0 ? ms : 0, &loop, &QEventLoop::quit);
    loop.exec();
}

bool WaitUntil(const std::function<bool()> &done, int boundMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        const qint64 left = boundMs - elapsed.elapsed();
        // The condition is checked once more at the bound, so a step completed during the last
        // slice still counts.
        if (left <= 0)
            return done();
        // Short slices: the condition is usually met by a queued step, not by a timer.
        WaitProcessingEvents(int(qMin<qint64>(left, 5)));
    }
    return true;
}
