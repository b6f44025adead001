/*
 * Gathers the clients that asked for a repaint and calls each one once on a single-shot timer
 * tick. Request adds a client and starts the timer only when it is idle. Tick swaps the waiting
 * list out, so requests made during the calls wait for the next tick. It also registers that list
 * on m_ticking, so Cancel can null a client out of every tick in progress, nested ones included.
 */
#include "common/RefreshClock.h"

#include "common/IClientPlugin.h"

#include <algorithm>

namespace {
// Takes the innermost tick's clients off the stack however the tick ends.
class Popped
{
public:
    explicit Popped(std::vector<std::vector<RefreshClock::Client*>*>& stack) : m_stack(stack) {}
    ~Popped() { m_stack.pop_back(); }
    Popped(const Popped&) = delete;
    Popped& operator=(const Popped&) = delete;

private:
    std::vector<std::vector<RefreshClock::Client*>*>& m_stack;
};
} // namespace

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
    if(!client || IsWaiting(client)) {
        return;
    }
    m_waiting.push_back(client);
    if(!m_timer.IsRunning()) {
        // Only an idle timer is started, so a later request does not push the tick back.
        m_timer.StartOnce(kPeriodMs);
    }
}

void RefreshClock::Cancel(Client* client)
{
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), client), m_waiting.end());
    // One that goes during a tick is not called later in it.
    for(std::vector<Client*>* ticking : m_ticking) {
        // Nulling the slot rather than erasing it keeps the running tick's loop over that vector
        // valid.
        std::replace(ticking->begin(), ticking->end(), client, static_cast<Client*>(nullptr));
    }
    if(m_waiting.empty()) {
        // With no client waiting the timer stops, so an idle terminal gets no tick.
        m_timer.Stop();
    }
}

bool RefreshClock::IsWaiting(const Client* client) const
{
    return std::find(m_waiting.begin(), m_waiting.end(), client) != m_waiting.end();
}

void RefreshClock::Tick()
{
    // Tick may be called directly, not only from the timer; stopping it prevents a second tick for
    // the clients just taken.
    m_timer.Stop();
    // Requests made by the clients called now wait for the next tick.
    std::vector<Client*> ticking;
    ticking.swap(m_waiting);
    m_ticking.push_back(&ticking);
    const Popped popped(m_ticking);
    for(Client*& slot : ticking) {
        if(Client* client = slot) {
            slot = nullptr;
            client->OnRefreshTick();
        }
    }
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
