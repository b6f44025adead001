#pragma once

#include "connection/RequestCallBack.h"
#include "connection/RequestNotify.h"
#include "connection/ServerClockWindow.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

// What the login's ledgers of requests share (OrderLedger,
// MoneyRequestLedger): an entry for every request from the moment it is sent
// until its fate is known, the wait for its answer in the registry, the
// observers that follow the ledger, and what a login leaves without an answer
// for the same user's next. `Ledger` is the ledger itself; `Entry` has
// requestId, sent, marketSent and IsSettled(); `Code` names a record an answer
// or a record's attribution explained. Window-free; GUI thread only.
template <class Ledger, class Entry, class Code> class RequestLedger : public RequestCallBack
{
public:
    using Clock = std::function<wxDateTime()>;
    // A notice for the output window: title and text.
    using NoticeSink = std::function<void(const wxString& title, const wxString& text)>;
    // The market's clock as this client knows it may be off by as much as a
    // quote may still move it: a record older than its send by more than this
    // was there before it.
    static constexpr long kClockSlackMs = kServerClockWindowMs;

    // Follows the ledger it was handed; detached when either goes.
    class Observer
    {
    public:
        virtual ~Observer() { Follow(nullptr); }
        // An entry was added or its fate changed.
        virtual void OnEntryChanged(const Entry& entry) = 0;
        // The records were all read again.
        virtual void OnRecordsRead() {}
        // The ledger goes (its login's Client with it); nothing is followed.
        virtual void OnLedgerGone() {}
        // Follows `ledger` (null: none) instead of the one followed so far.
        void Follow(Ledger* ledger)
        {
            if(ledger == m_ledger) {
                return;
            }
            if(m_ledger) {
                auto& list = static_cast<RequestLedger*>(m_ledger)->m_observers;
                list.erase(std::remove(list.begin(), list.end(), this), list.end());
            }
            m_ledger = ledger;
            if(m_ledger) {
                static_cast<RequestLedger*>(m_ledger)->m_observers.push_back(this);
            }
        }
        Ledger* GetLedger() const { return m_ledger; }

    private:
        friend class RequestLedger;
        Ledger* m_ledger = nullptr;
    };

    // What had no answer when a login ended, for the same user's next.
    struct Leftover
    {
        std::vector<Entry> entries;
        std::set<Code> claimed; // what answers and records explained stays explained
    };

    RequestLedger(const RequestLedger&) = delete;
    RequestLedger& operator=(const RequestLedger&) = delete;

    void SetClock(Clock clock) { m_clock = std::move(clock); }
    // The market's time of now (by default the clock's), which a record's own
    // time is compared with.
    void SetMarketClock(Clock clock) { m_marketClock = std::move(clock); }
    void SetNoticeSink(NoticeSink sink) { m_notice = std::move(sink); }

    const Entry* Find(int requestId) const
    {
        const auto found = m_entries.find(requestId);
        return found != m_entries.end() ? &found->second : nullptr;
    }

    Leftover TakeUnsettled()
    {
        Leftover taken;
        for(auto it = m_entries.begin(); it != m_entries.end();) {
            if(it->second.IsSettled()) {
                ++it;
                continue;
            }
            Withdraw(it->first);
            taken.entries.push_back(std::move(it->second));
            it = m_entries.erase(it);
        }
        if(!taken.entries.empty()) {
            taken.claimed = m_claimed;
        }
        return taken;
    }

    // Takes on what the same user's last login left without an answer; each
    // entry is told to the output window.
    void Adopt(Leftover leftover)
    {
        m_claimed.insert(leftover.claimed.begin(), leftover.claimed.end());
        for(Entry& entry : leftover.entries) {
            const int id = entry.requestId;
            if(m_entries.count(id)) {
                continue;
            }
            Entry& stored = m_entries[id] = std::move(entry);
            Reopen(stored);
            Notice(stored);
            Changed(stored);
        }
    }

protected:
    explicit RequestLedger(RequestNotify* registry)
        : m_clock([] { return wxDateTime::Now(); }), m_registry(registry)
    {}

    ~RequestLedger() override
    {
        const std::vector<Observer*> observers = std::move(m_observers);
        for(Observer* observer : observers) {
            observer->m_ledger = nullptr;
            observer->OnLedgerGone();
        }
        Withdraw(-1);
    }

    // The entry of a request the market took under `requestId`, stamped with
    // the time it was sent; its answer is awaited for `waitMs`.
    Entry& Store(int requestId, Entry entry, unsigned waitMs)
    {
        entry.requestId = requestId;
        entry.sent = m_clock();
        entry.marketSent = m_marketClock ? m_marketClock() : entry.sent;
        Entry& stored = m_entries[requestId] = std::move(entry);
        Registry()->WaitResponse(requestId, this, waitMs);
        return stored;
    }

    Entry* FindEntry(int requestId)
    {
        const auto found = m_entries.find(requestId);
        return found != m_entries.end() ? &found->second : nullptr;
    }

    // Entries not yet settled that `pick` takes, oldest first.
    std::vector<const Entry*> UnsettledWhere(const std::function<bool(const Entry&)>& pick) const
    {
        std::vector<const Entry*> open;
        for(const auto& [id, entry] : m_entries) {
            if(!entry.IsSettled() && pick(entry)) {
                open.push_back(&entry);
            }
        }
        std::stable_sort(open.begin(), open.end(),
                         [](const Entry* a, const Entry* b) { return a->sent.IsEarlierThan(b->sent); });
        return open;
    }

    // A record whose own time lies before the request was sent was there
    // before it: never its evidence. A record without a time may be.
    static bool IsOlder(const wxDateTime& recordTime, const Entry& entry)
    {
        return recordTime.IsValid() && entry.marketSent.IsValid() &&
               recordTime < entry.marketSent - wxTimeSpan::Milliseconds(kClockSlackMs);
    }

    RequestNotify* Registry() const { return m_registry ? m_registry : RequestNotify::Get(); }

    // Withdraws the wait for the request (every wait for -1), if any.
    void Withdraw(int requestId)
    {
        // Never made anew for this: at unload the registry may be gone already.
        RequestNotify* registry = m_registry ? m_registry : RequestNotify::GetIfExists();
        if(!registry) {
            return;
        }
        if(requestId < 0) {
            registry->RemoveCallBack(this);
        } else {
            registry->RemoveRequest(requestId);
        }
    }

    void Changed(const Entry& entry)
    {
        TellObservers([&](Observer& observer) { observer.OnEntryChanged(entry); });
    }
    void TellRecordsRead()
    {
        TellObservers([](Observer& observer) { observer.OnRecordsRead(); });
    }

    // An entry of the last login as this one takes it on.
    virtual void Reopen(Entry& entry) = 0;
    // Tells the output window of an entry without an answer.
    virtual void Notice(const Entry& entry) = 0;

    Clock m_clock;
    Clock m_marketClock;
    NoticeSink m_notice;
    std::map<int, Entry> m_entries;
    std::set<Code> m_claimed; // records an answer or an attribution explained

private:
    template <class Tell> void TellObservers(Tell tell)
    {
        // An observer may stop following while it is told.
        const std::vector<Observer*> observers = m_observers;
        for(Observer* observer : observers) {
            if(std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
                tell(*observer);
            }
        }
    }

    RequestNotify* m_registry;
    std::vector<Observer*> m_observers;
};
