/*
 * Carries events from any thread to the GUI thread through one mutex-guarded vector. Put appends
 * and queues at most one wake event until Take has drained the vector; Take then clears it and
 * re-arms the wake. Held prices wait for the next Take.
 */
#include "connection/MdInbox.h"

#include <utility>

void MdInbox::Put(std::unique_ptr<wxThreadEvent> event, bool isPrice)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(std::move(event));
    if(!(isPrice && m_holdingPrices)) {
        WakeLocked();
    }
}

void MdInbox::WakeLocked()
{
    if(m_wakeQueued) {
        return;
    }
    m_wakeQueued = true;
    wxQueueEvent(m_owner, new wxThreadEvent(wxEVT_THREAD, kWakeId));
}

std::unique_ptr<wxThreadEvent> MdInbox::Take()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if(m_next == m_events.size()) {
        // Whatever comes next wakes the GUI again.
        m_wakeQueued = false;
        m_events.clear();
        m_next = 0;
        return nullptr;
    }
    // The slot keeps a moved-from null until the vector is cleared, so m_next stays a valid index
    // while events keep arriving.
    return std::move(m_events[m_next++]);
}

void MdInbox::HoldPrices()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holdingPrices = true;
}

bool MdInbox::ReleasePricesIfEmpty()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if(m_next != m_events.size()) {
        return false;
    }
    m_holdingPrices = false;
    return true;
}

bool MdInbox::HoldsPrices() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_holdingPrices;
}
