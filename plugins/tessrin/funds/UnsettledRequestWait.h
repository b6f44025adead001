#pragma once

#include "connection/MoneyRequestLedger.h"

#include <functional>
#include <memory>
#include <wx/event.h>
#include <wx/string.h>

class RequestNotify;

// The wait of a money window: its request moves money or goods, or changes
// what an account or the login rests on, and must not go twice while its
// fate is unknown. The request belongs to the login's ledger
// (MoneyRequestLedger); the wait follows its entry as the order flow
// follows an order, and tells the window through the same steps: Waiting
// while it is on its way or of unknown fate, Answered when the answer comes
// (in time or late), TellFate while it has none. After a time-out, or when
// the trade link drops first, the window sends nothing more until the late
// answer, or the records read once the link is back, settle it, or the
// listening for it ends. Closing the window ends no request; when its login
// ends the window is told nothing (the kick-out's box names the request).
// GUI thread only.
class UnsettledRequestWait : private MoneyRequestLedger::Observer
{
public:
    using Fate = MoneyRequestLedger::Fate;
    using Entry = MoneyRequestLedger::Entry;

    // What a window does at each step.
    class Window
    {
    public:
        virtual ~Window() = default;
        // The answer, or the records' proof that it was carried out: code 0
        // or a refusal; `late` when it had no answer in time.
        virtual void Answered(int code, const wxString& text, bool late) = 0;
        // What is known of it while no answer came: `text` says it.
        virtual void TellFate(Fate fate, const wxString& text) = 0;
        // Its request is on its way or of unknown fate (nothing more may
        // go), or neither.
        virtual void Waiting(bool waiting) = 0;
    };

    explicit UnsettledRequestWait(Window& window);
    ~UnsettledRequestWait() override;
    UnsettledRequestWait(const UnsettledRequestWait&) = delete;
    UnsettledRequestWait& operator=(const UnsettledRequestWait&) = delete;

    // Tests hand in a registry with their own clock: the wait keeps a
    // ledger of its own over it.
    void SetRegistry(RequestNotify* registry);
    // Tests hand in a ledger (null: the login's).
    void SetLedger(MoneyRequestLedger* ledger) { m_given = ledger; }
    // Puts the question of MaySend: true sends (by default a box whose
    // default sends nothing).
    using Ask = std::function<bool(const wxString& question)>;
    void SetAsk(Ask ask) { m_ask = std::move(ask); }

    // A request of the kind of another still without a known fate, into the
    // same account, may do the same twice: the trader is shown them and
    // asked, as an order beside an unanswered one is. True when there are
    // none or the trader chose to send it as well.
    bool MaySend(const MoneyRequest& request);

    // Adds the request the market took under `requestId` to the ledger and
    // follows it; nothing may be awaited or unsettled.
    void Start(int requestId, const MoneyRequest& request, unsigned timeoutMs);
    // Stops following: the request goes on in the ledger.
    void Drop();
    // At unload: stops following and lets go of a ledger of its own.
    void Unplug();

    bool IsWaiting() const { return m_state == eAwaited; }
    int GetRequestId() const { return m_state == eAwaited ? m_requestId : -1; }
    bool IsUnsettled() const { return m_state == eUnsettled; }
    bool CanSend() const { return m_state == eIdle; }

private:
    enum State {
        eIdle,
        eAwaited,
        eUnsettled,
    };
    MoneyRequestLedger* Ledger();
    void OnEntryChanged(const Entry& entry) override;
    void OnLedgerGone() override;
    // Tells the window what its entry now is, once for each thing to tell.
    void Tell();

    Window& m_window;
    std::unique_ptr<MoneyRequestLedger> m_own;
    MoneyRequestLedger* m_given = nullptr;
    State m_state = eIdle;
    int m_requestId = -1;
    wxString m_told; // what the window was told of its entry last
    Ask m_ask;
    // Tells after the change that caused it: a window may show a box.
    wxEvtHandler m_later;
};
