/*
 * Exercises IdleLockMonitor against a clock the fixture owns: the monitor is built with a callback
 * that returns m_now, and Advance moves that time by hand, so every idle interval is exact to the
 * millisecond. The tests cover the rules the monitor keeps. Only a recorded activity starts the
 * idle time. CheckIdle locks once a whole interval has passed, and only one lock holds at a time.
 * An interval of zero switches the idle lock off, but TryLock still locks. After an unlock the
 * next lock waits a full interval from the lock. A clock that goes back never locks. Without a
 * callback, the system time is used.
 */
#include "frame/IdleLockMonitor.h"

#include <gtest/gtest.h>

namespace {

// A clock the test moves by hand.
class IdleLockMonitorTest : public ::testing::Test
{
protected:
    IdleLockMonitorTest()
        : m_now(wxDateTime(8, wxDateTime::Dec, 2026, 9, 30, 0)), m_monitor([this] { return m_now; })
    {}

    void Advance(long milliseconds) { m_now += wxTimeSpan::Milliseconds(milliseconds); }

    // Must stay declared before m_monitor: members are built in declaration order, and the
    // monitor's clock callback reads m_now.
    wxDateTime m_now;
    IdleLockMonitor m_monitor;
};

TEST_F(IdleLockMonitorTest, WithoutAnyActivitySinceStartTheIdleLockNeverTriggers)
{
    // A whole day passes with no OnActivity, so there is no valid last activity to measure from.
    Advance(24L * 3600 * 1000);
    EXPECT_FALSE(m_monitor.CheckIdle(60));
    EXPECT_FALSE(m_monitor.IsLocked());
    EXPECT_FALSE(m_monitor.GetLastActivityTime().IsValid());
}

TEST_F(IdleLockMonitorTest, LockIsDueOnceTheWholeIntervalHasPassed)
{
    m_monitor.OnActivity();
    Advance(59999);
    EXPECT_FALSE(m_monitor.IsIdleFor(60));
    EXPECT_FALSE(m_monitor.CheckIdle(60)) << "59.999 s count as 59";
    // At exactly 60 000 ms the idle time equals the interval, which is enough for the lock to be
    // due.
    Advance(1);
    EXPECT_TRUE(m_monitor.IsIdleFor(60));
    EXPECT_TRUE(m_monitor.CheckIdle(60));
    EXPECT_TRUE(m_monitor.IsLocked());
    EXPECT_FALSE(m_monitor.IsIdleFor(0)) << "never while locked";
    EXPECT_EQ(m_now, m_monitor.GetLastActivityTime()) << "the idle time starts again at the lock";
}

TEST_F(IdleLockMonitorTest, ActivityStartsTheIdleTimeAgain)
{
    m_monitor.OnActivity();
    Advance(50000);
    m_monitor.OnActivity();
    // The second activity at 50 s restarts the count, so at 100 s only 50 s are idle; at 110 s the
    // full 60 s are reached.
    Advance(50000);
    EXPECT_FALSE(m_monitor.CheckIdle(60));
    Advance(10000);
    EXPECT_TRUE(m_monitor.CheckIdle(60));
}

TEST_F(IdleLockMonitorTest, IntervalZeroSwitchesTheIdleLockOffButTheCommandStillLocks)
{
    m_monitor.OnActivity();
    // One hour idle with interval 0 is still not due.
    Advance(3600L * 1000);
    EXPECT_FALSE(m_monitor.CheckIdle(0));
    EXPECT_FALSE(m_monitor.IsLocked());
    EXPECT_TRUE(m_monitor.TryLock());
    EXPECT_TRUE(m_monitor.IsLocked());
}

TEST_F(IdleLockMonitorTest, OnlyOneLockAtATime)
{
    m_monitor.OnActivity();
    Advance(60000);
    ASSERT_TRUE(m_monitor.CheckIdle(60));
    // Another 120 s go by while the first lock holds.
    Advance(120000);
    EXPECT_FALSE(m_monitor.CheckIdle(60)) << "due or showing: no second lock";
    EXPECT_FALSE(m_monitor.TryLock()) << "the lock command does nothing while locked";
    m_monitor.Unlock();
    EXPECT_FALSE(m_monitor.IsLocked());
    EXPECT_TRUE(m_monitor.TryLock());
    EXPECT_FALSE(m_monitor.TryLock());
}

TEST_F(IdleLockMonitorTest, AfterUnlockTheNextIdleLockWaitsAFullIntervalFromTheLock)
{
    m_monitor.OnActivity();
    Advance(60000);
    ASSERT_TRUE(m_monitor.CheckIdle(60));
    Advance(30000); // the user types the password
    // The lock at 60 s reset the idle start, so at the unlock (90 s) only 30 s count; at 120 s the
    // full 60 s are reached.
    m_monitor.Unlock();
    EXPECT_FALSE(m_monitor.CheckIdle(60));
    Advance(30000);
    EXPECT_TRUE(m_monitor.CheckIdle(60));
}

TEST_F(IdleLockMonitorTest, AClockThatGoesBackDoesNotLock)
{
    m_monitor.OnActivity();
    // The clock goes back one hour, so the elapsed time since the activity is negative.
    Advance(-3600L * 1000);
    EXPECT_FALSE(m_monitor.CheckIdle(60));
}

TEST(IdleLockMonitorClock, WithoutAClockTheSystemTimeIsUsed)
{
    IdleLockMonitor monitor;
    // Taken before OnActivity, so the system-time stamp must be no earlier.
    const wxDateTime before = wxDateTime::UNow();
    monitor.OnActivity();
    EXPECT_TRUE(monitor.GetLastActivityTime().IsValid());
    EXPECT_GE(monitor.GetLastActivityTime(), before);
    EXPECT_FALSE(monitor.CheckIdle(60));
}

} // namespace
