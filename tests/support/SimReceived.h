#pragma once
// What the simulated device received, checked from a test.
#include "DevSimProcess.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// Waits until the last sentences the device received are `expected`, in that order; on failure
// the message shows the last ones it did receive.
inline testing::AssertionResult ReceivedEndsWith(const TDevSimProcess &sim, const QStringList &expected,
                                                 int timeoutMs = 3000)
{
    QStringList tail;
    const bool arrived = QTest::qWaitFor(
        [&] {
            const QStringList all = sim.ReceivedLines();
            tail = all.mid(all.size() - expected.size());
            return tail == expected;
        },
        timeoutMs);
    if (arrived)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "last received: " << tail.join(' ').toStdString();
}
