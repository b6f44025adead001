/*
 * Follows one money request that a window has sent until the request's fate is known, and turns
 * each change of fate into a call on the window. It reads fates from a MoneyRequestLedger that it
 * follows for changes. That ledger is either one given to it, one it owns after SetRegistry, the
 * login's ledger, or a fresh one it creates for itself. Start records the request and puts the
 * window into waiting. OnEntryChanged defers Tell, which reports only new fate text and calls Drop
 * once the fate is final. MaySend asks before sending a request while similar ones are still
 * unsettled.
 */
#include "funds/UnsettledRequestWait.h"

#include "common/IClientPlugin.h"
#include "common/ModalMessageBox.h"

#include <wx/intl.h>

UnsettledRequestWait::UnsettledRequestWait(Window& window) : m_window(window) {}

UnsettledRequestWait::~UnsettledRequestWait()
{
    Drop();
}

void UnsettledRequestWait::SetRegistry(RequestNotify* registry)
{
    Drop();
    // Drop runs first so that the old ledger is no longer followed when m_own is replaced. A null
    // registry leaves no owned ledger.
    m_own = registry ? std::make_unique<MoneyRequestLedger>(nullptr, registry) : nullptr;
}

MoneyRequestLedger* UnsettledRequestWait::Ledger()
{
    if(m_given) {
        return m_given;
    }
    if(m_own) {
        return m_own.get();
    }
    if(MoneyRequestLedger* login = LoginMoneyLedger()) {
        return login;
    }
    // A window without a login (tests) keeps its requests itself.
    m_own = std::make_unique<MoneyRequestLedger>(nullptr);
    return m_own.get();
}

void UnsettledRequestWait::Start(int requestId, const MoneyRequest& request, unsigned timeoutMs)
{
    MoneyRequestLedger* ledger = Ledger();
    Follow(ledger);
    m_requestId = requestId;
    m_state = eAwaited;
    // The first fate text is stored, so Tell stays silent until the text changes.
    m_told = MoneyRequestLedger::FateText(ledger->Add(requestId, request, timeoutMs));
    m_window.Waiting(true);
}

bool UnsettledRequestWait::MaySend(const MoneyRequest& request)
{
    const auto unsettled = Ledger()->UnsettledLike(request);
    if(unsettled.empty()) {
        return true;
    }
    wxString question = _("Requests of this kind into this account still without a known fate; each may yet "
                          "be carried out:");
    for(const Entry* entry : unsettled) {
        question += "\n" + MoneyRequestLedger::Describe(*entry) + ": " + MoneyRequestLedger::FateText(*entry);
    }
    question += "\n\n" + _("Send this request as well?");
    // When m_ask is set, it replaces the message box, and its answer decides.
    if(m_ask) {
        return m_ask(question);
    }
    // No is the default, so only an explicit Yes sends the request.
    return ModalMessageBox::Show(question, MoneyRequestLedger::FateCaption(),
                                 wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE) == wxYES;
}

void UnsettledRequestWait::Drop()
{
    m_state = eIdle;
    m_requestId = -1;
    m_told.clear();
    Follow(nullptr);
}

void UnsettledRequestWait::Unplug()
{
    Drop();
    m_own.reset();
}

void UnsettledRequestWait::OnEntryChanged(const Entry& entry)
{
    if(entry.requestId == m_requestId) {
        // Changes to other requests are ignored. Tell is deferred so that it runs after the ledger
        // has finished its change, not inside the notification.
        m_later.CallAfter([this] { Tell(); });
    }
}

// Unlike Drop, this does not unfollow, because the ledger itself is already gone.
void UnsettledRequestWait::OnLedgerGone()
{
    // Its login has gone, and the window with it.
    m_state = eIdle;
    m_requestId = -1;
    m_told.clear();
}

void UnsettledRequestWait::Tell()
{
    MoneyRequestLedger* ledger = GetLedger();
    // A negative id means nothing is being awaited.
    const Entry* entry = ledger && m_requestId >= 0 ? ledger->Find(m_requestId) : nullptr;
    if(!entry || entry->loginEnded) {
        Drop(); // the window ends with its login and says nothing
        return;
    }
    const wxString text = MoneyRequestLedger::FateText(*entry);
    if(text == m_told) {
        return; // told already
    }
    m_told = text;
    const Fate fate = entry->fate;
    // eOnItsWay keeps the wait. eNoAnswer marks the request as unsettled, keeps the wait, and also
    // tells the window.
    if(fate == MoneyRequestLedger::eOnItsWay || fate == MoneyRequestLedger::eNoAnswer) {
        m_state = fate == MoneyRequestLedger::eOnItsWay ? eAwaited : eUnsettled;
        m_window.Waiting(true);
        if(fate == MoneyRequestLedger::eNoAnswer) {
            m_window.TellFate(fate, text);
        }
        return;
    }
    // Settled, or as known as it gets. A success closes the window with
    // "ok" still disabled; otherwise it may send again.
    const bool late = entry->unanswered;
    // Only a refusal passes on the answer code; a request that was carried out reports 0.
    const int code = fate == MoneyRequestLedger::eRefused ? entry->answerCode : 0;
    // A late answer shows the fate text instead of the market's answer text.
    const wxString answer = late ? text : entry->answerText;
    // The fields are read from the entry before Drop, which resets the state and unfollows the
    // ledger.
    Drop();
    // A request that was carried out leaves the window waiting, so "ok" stays disabled as the
    // window closes.
    if(fate != MoneyRequestLedger::eCarriedOut) {
        m_window.Waiting(false);
    }
    if(fate == MoneyRequestLedger::eCarriedOut || fate == MoneyRequestLedger::eRefused) {
        m_window.Answered(code, answer, late);
    } else {
        m_window.TellFate(fate, text);
    }
}
