#include "common/RefreshClock.h"

#include "common/IClientPlugin.h"

#include <algorithm>

RefreshClock::RefreshClock() : m_timer(this)
{
    Bind(wxEVT_TIMER, &RefreshClock::OnTimer, this, m_timer.GetId());
}

RefreshClock::~RefreshClock()
{
    m_timer.Stop();
    Unbind(wxEVT_TIMER, &RefreshClock::OnTimer, this, m_timer.GetId());
}

void RefreshClock::Request(Client* client)
{
    Wait(m_waiting, client);
}

void RefreshClock::RequestFirst(Client* client)
{
    Wait(m_first, client);
}

void RefreshClock::Wait(std::vector<Client*>& list, Client* client)
{
    if(!client || IsWaiting(client)) {
        return;
    }
    list.push_back(client);
    if(!m_timer.IsRunning()) {
        m_timer.StartOnce(kPeriodMs);
    }
}

void RefreshClock::Cancel(Client* client)
{
    for(std::vector<Client*>* list : {&m_first, &m_waiting}) {
        list->erase(std::remove(list->begin(), list->end(), client), list->end());
    }
    // One that goes during a tick is not called later in it.
    std::replace(m_ticking.begin(), m_ticking.end(), client, static_cast<Client*>(nullptr));
    if(m_first.empty() && m_waiting.empty()) {
        m_timer.Stop();
    }
}

bool RefreshClock::IsWaiting(const Client* client) const
{
    return std::find(m_first.begin(), m_first.end(), client) != m_first.end() ||
           std::find(m_waiting.begin(), m_waiting.end(), client) != m_waiting.end();
}

void RefreshClock::Tick()
{
    m_timer.Stop();
    // What the first ones mark joins this tick.
    Call(m_first);
    Call(m_waiting);
    if(m_first.empty() && m_waiting.empty()) {
        m_timer.Stop(); // started by a request that this tick answered
    }
}

void RefreshClock::Call(std::vector<Client*>& list)
{
    // Requests made by the clients called now wait for the next tick.
    m_ticking.swap(list);
    list.clear();
    for(std::size_t i = 0; i < m_ticking.size(); ++i) {
        if(Client* client = m_ticking[i]) {
            m_ticking[i] = nullptr;
            client->OnRefreshTick();
        }
    }
    m_ticking.clear();
}

void RefreshClock::OnTimer(wxTimerEvent& event)
{
    wxUnusedVar(event);
    Tick();
}

RefreshClock* PluginRefreshClock()
{
    return g_plugin ? &g_plugin->GetRefreshClock() : nullptr;
}
