/*
 * Keeps the last activity time and a locked flag, and measures idle time against a clock that
 * tests may replace. CheckIdle and TryLock both set the flag, and only Unlock clears it.
 */
#include "frame/IdleLockMonitor.h"

#include <utility>

IdleLockMonitor::IdleLockMonitor(Clock clock) : m_clock(std::move(clock)), m_isScreenLocked(false) {}

void IdleLockMonitor::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

void IdleLockMonitor::OnActivity()
{
    m_lastActivityTime = Now();
}

bool IdleLockMonitor::CheckIdle(long intervalSeconds)
{
    if(intervalSeconds == 0 || !IsIdleFor(intervalSeconds)) {
        return false;
    }
    // The idle time restarts at the lock, so after Unlock the next check measures from the lock,
    // not from the old activity, and does not lock again at once.
    m_lastActivityTime = Now();
    m_isScreenLocked = true;
    return true;
}

bool IdleLockMonitor::IsIdleFor(long seconds) const
{
    if(!m_lastActivityTime.IsValid() || m_isScreenLocked) {
        return false;
    }
    // Whole seconds, cut down: 59.9 s idle reads as 59, not yet due for an interval of 60.
    const wxLongLong elapsedSeconds = (Now() - m_lastActivityTime).GetMilliseconds() / 1000;
    return elapsedSeconds >= seconds;
}

bool IdleLockMonitor::TryLock()
{
    if(m_isScreenLocked) {
        return false;
    }
    m_isScreenLocked = true;
    return true;
}

void IdleLockMonitor::Unlock()
{
    m_isScreenLocked = false;
}

wxDateTime IdleLockMonitor::Now() const
{
    return m_clock ? m_clock() : wxDateTime::UNow();
}
