// The intervals a timing hands out, and the kinds of wait: which waits let the thread's other
// steps run and which keep them out (the device's gaps rely on the blocking ones).
#include "EventWait.h"
#include "Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The application is created once and never deleted. argc and argv are static because
// QCoreApplication keeps referring to them for its whole lifetime.
QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "test_timing";
    static char *argv[] = {name, nullptr};
    static auto *app = new QCoreApplication(argc, argv);
    return *app;
}

TEST(Timing, Intervals)
{
    const struct {
        double scale;
        int32_t ms;
        int32_t expected;
        const char *why;
    } cases[] = {
        {1.0, 2000, 2000, "production uses the real values"},
        {0.25, 50, 13, "tests run time faster, rounded"},
        {0.001, 50, 1, "a real wait stays one: a timer of 0 would fire on every pass of the loop"},
        {0.0, 100, 1, "even at no time at all"},
        {1.0, 0, 0, "no wait stays none"},
        {0.1, -5, 0, "nor does a negative one become a wait"},
    };
    // Interval scales and rounds with ties upward: 50 * 0.25 = 12.5 becomes 13. Any positive wait
    // is kept at least 1, and zero or negative stays 0.
    for (const auto &c : cases)
        EXPECT_EQ(TTiming{c.scale}.Interval(c.ms), c.expected) << c.why;
}

TEST(EventWait, EachWaitKeepsItsKind)
{
    App();
    const TTiming timing{0.5};
    const struct {
        const char *wait;
        std::function<void()> run;
        bool processesEvents;
    } cases[] = {
        {"BlockFor", [] { BlockFor(5); }, false},
        {"TTiming::Block", [&] { timing.Block(10); }, false},
        {"ProcessPendingEvents", [] { ProcessPendingEvents(); }, true},
        {"TTiming::Pause", [&] { timing.Pause(10); }, true},
        {"WaitProcessingEvents", [] { WaitProcessingEvents(5); }, true},
    };
    for (const auto &c : cases) {
        bool ran = false;
        // The queued lambda runs only when events are processed, so ran shows whether the wait
        // under test processed them.
        QMetaObject::invokeMethod(
            &App(), [&ran] { ran = true; }, Qt::QueuedConnection);
        c.run();
        EXPECT_EQ(ran, c.processesEvents) << c.wait;
        ProcessPendingEvents(); // nothing stays queued for the next case
        EXPECT_TRUE(ran) << c.wait;
    }
}

TEST(EventWait, WaitUntilEndsWithTheConditionOrAtTheBound)
{
    App();
    bool done = false;
    QMetaObject::invokeMethod(
        &App(), [&done] { done = true; }, Qt::QueuedConnection);
    // The bound is far larger than needed, so only the queued step meeting the condition can end
    // this wait with true.
    EXPECT_TRUE(WaitUntil([&done] { return done; }, 60000)) << "a queued step meets the condition";

    QElapsedTimer elapsed;
    elapsed.start();
    // A condition that never holds makes WaitUntil return false, and only after the full 20 ms.
    EXPECT_FALSE(WaitUntil([] { return false; }, 20));
    EXPECT_GE(elapsed.elapsed(), 20) << "the bound is waited out";
}

} // namespace
