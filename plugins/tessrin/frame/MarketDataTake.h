#pragma once

#include "common/RefreshClock.h"

#include <functional>

class Client;

// Hands the current login's Client the market data it holds at the refresh
// clock's tick, before the windows, so that they show it in that tick. GUI
// thread only.
class MarketDataTake : public RefreshClock::Client
{
public:
    using CurrentClient = std::function<::Client*()>;

    MarketDataTake(RefreshClock& clock, CurrentClient client);
    ~MarketDataTake();
    MarketDataTake(const MarketDataTake&) = delete;
    MarketDataTake& operator=(const MarketDataTake&) = delete;

    // One take at the next tick.
    void Request() { m_clock.RequestFirst(this); }
    void OnRefreshTick() override;

private:
    RefreshClock& m_clock;
    CurrentClient m_client;
};
