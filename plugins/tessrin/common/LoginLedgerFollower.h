#pragma once

#include <functional>
#include <pelmora/EventNotifier.h>
#include <pelmora/HostEvents.h>
#include <utility>
#include <wx/event.h>

// Keeps an observer of a login's ledger (OrderLedger, MoneyRequestLedger) on
// the ledger of the current login: the one there is when it is made, then
// each new login's as soon as the plug-in announces its Client (bus 778877),
// before the login can send anything. A window or bar made before a login,
// or living through several, so misses none of a login's requests. A member
// of the observer it keeps; GUI thread only.
template <class Ledger> class LoginLedgerFollower
{
public:
    using Observer = typename Ledger::Observer;
    // The current login's ledger; null without a login.
    using Current = Ledger* (*)();

    // `changed` runs after the observer follows a new login's ledger.
    LoginLedgerFollower(Observer& observer, Current current, std::function<void()> changed = nullptr)
        : m_observer(observer), m_current(current), m_changed(std::move(changed))
    {
        EventNotifier::Get()->Bind(wxEVT_CMD_CLIENT_CREATED, &LoginLedgerFollower::OnClientCreated, this);
        m_observer.Follow(m_current());
    }
    ~LoginLedgerFollower()
    {
        EventNotifier::Get()->Unbind(wxEVT_CMD_CLIENT_CREATED, &LoginLedgerFollower::OnClientCreated, this);
    }
    LoginLedgerFollower(const LoginLedgerFollower&) = delete;
    LoginLedgerFollower& operator=(const LoginLedgerFollower&) = delete;

    // Follows `ledger` from now on, whatever the logins (tests); null: the
    // current login's again.
    void Fix(Ledger* ledger)
    {
        m_fixed = ledger;
        m_observer.Follow(ledger ? ledger : m_current());
    }
    bool IsFixed() const { return m_fixed != nullptr; }
    // The ledger fixed, else the current login's.
    Ledger* Get() const { return m_fixed ? m_fixed : m_current(); }

private:
    void OnClientCreated(wxCommandEvent& event)
    {
        event.Skip();
        if(m_fixed) {
            return;
        }
        m_observer.Follow(m_current());
        if(m_changed) {
            m_changed();
        }
    }

    Observer& m_observer;
    Current m_current;
    std::function<void()> m_changed;
    Ledger* m_fixed = nullptr;
};
