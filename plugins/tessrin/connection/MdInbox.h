#pragma once

#include <memory>
#include <mutex>
#include <vector>
#include <wx/event.h>

// The market-data front's events on their way from the library's thread to
// the GUI thread, in the order the front sent them. Each event wakes the GUI
// thread (a wxEVT_THREAD of kWakeId queued to the owner), except a price
// (a quote, price levels) that comes while the GUI holds prices: it waits
// for the GUI's next take
// (the refresh clock's tick, which shows it), so that the prices of one
// burst cost one wake-up instead of one each.
class MdInbox
{
public:
    static constexpr int kWakeId = 6101;

    explicit MdInbox(wxEvtHandler* owner) : m_owner(owner) {}
    MdInbox(const MdInbox&) = delete;
    MdInbox& operator=(const MdInbox&) = delete;

    // Any thread. A price may wait while prices are held.
    void Put(std::unique_ptr<wxThreadEvent> event, bool isPrice);

    // GUI thread: the oldest event, null when none waits. Taken one by one,
    // so that an event handled inside a nested event loop keeps its turn.
    std::unique_ptr<wxThreadEvent> Take();
    // GUI thread: prices wait for a take from now on.
    void HoldPrices();
    // GUI thread: prices wake the GUI again, unless one came since the last
    // take; false then (they stay held).
    bool ReleasePricesIfEmpty();
    bool HoldsPrices() const;

private:
    void WakeLocked();

    wxEvtHandler* m_owner; // not owned
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<wxThreadEvent>> m_events;
    std::size_t m_next = 0; // the oldest not taken
    bool m_wakeQueued = false;
    bool m_holdingPrices = false;
};
