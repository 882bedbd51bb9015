// The timer: when it ticks, and that a running QTimer really drives it.

#include "platform/timer.h"

#include <gtest/gtest.h>

#include <QtCore/QDeadlineTimer>
#include <QtTest/QTest>

#include <stdexcept>

using namespace vantrel;

TEST(Timer, NewTimerIsEnabledWithASecond)
{
    TTimer timer;
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    // A new timer runs even though no handler is attached yet.
    EXPECT_TRUE(timer.IsRunning());
}

TEST(Timer, TickRunsTheHandlerOnlyWhileTheTimerRuns)
{
    TTimer timer;
    int ticks = 0;
    TObject* sender = nullptr;
    timer.OnTimer = [&](TObject* s) {
        ++ticks;
        sender = s;
    };
    // Calling Tick directly tests the rule without an event loop. The timer passes itself as the
    // sender.
    timer.Tick();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(sender, &timer);
    timer.SetEnabled(false);
    timer.Tick();
    EXPECT_EQ(ticks, 1) << "a disabled timer does not tick";
    timer.SetEnabled(true);
    // Enabled alone is not enough: with an interval of 0 the timer does not run, and Tick does
    // nothing.
    timer.SetInterval(0);
    EXPECT_FALSE(timer.IsRunning());
    timer.Tick();
    EXPECT_EQ(ticks, 1) << "nor does one without an interval";
    timer.Tick();
    timer.OnTimer = nullptr;
    timer.SetInterval(5);
    EXPECT_NO_THROW(timer.Tick()) << "no handler, nothing to do";
}

TEST(Timer, EveryIntervalFiresOnTheEventLoop)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetInterval(5);
    // The loop ends at the third tick. The deadline only makes a timer that never fires fail after
    // five seconds instead of hanging.
    const QDeadlineTimer deadline(5000);
    while (ticks < 3 && !deadline.hasExpired())
        QTest::qWait(5);
    EXPECT_GE(ticks, 3);
    timer.SetEnabled(false);
    const int stopped = ticks;
    // Thirty milliseconds would have room for about six more ticks at this interval.
    QTest::qWait(30);
    EXPECT_EQ(ticks, stopped);
}

TEST(Timer, RestartOnAStoppedTimerKeepsItStopped)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetInterval(1);
    timer.SetEnabled(false);
    // Restart must not switch a disabled timer back on. With an interval of 1, a tick would show
    // well within the wait.
    timer.Restart();
    QTest::qWait(20);
    EXPECT_EQ(ticks, 0);
}

TEST(Timer, ADestroyedTimerNeverTicks)
{
    int ticks = 0;
    {
        TTimer timer;
        timer.OnTimer = [&](TObject*) { ++ticks; };
        timer.SetInterval(1);
    }
    // The counter outlives the timer, so a timeout delivered after destruction would be counted
    // here.
    QTest::qWait(20);
    EXPECT_EQ(ticks, 0);
}

TEST(Timer, AHandlerThatThrowsDoesNotStopTheEventLoop)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        // Each tick throws, so a second tick proves that the exception is stopped before it
        // reaches the event loop and that the timer goes on running.
        throw std::runtime_error("host");
    };
    timer.SetInterval(1);
    const QDeadlineTimer deadline(5000);
    while (ticks < 2 && !deadline.hasExpired())
        QTest::qWait(5);
    EXPECT_GE(ticks, 2);
}
