#include "frame/MarketDataTake.h"

#include "connection/Client.h"

#include <utility>

MarketDataTake::MarketDataTake(RefreshClock& clock, CurrentClient client)
    : m_clock(clock), m_client(std::move(client))
{}

MarketDataTake::~MarketDataTake()
{
    m_clock.Cancel(this);
}

void MarketDataTake::OnRefreshTick()
{
    // A Client of another login holds nothing for this take: it asks anew.
    if(::Client* client = m_client()) {
        client->TakeHeldMarketData();
    }
}
