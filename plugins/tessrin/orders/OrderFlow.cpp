/*
 * Carries one order window's request from check to answer. Send runs the final check, asks the
 * window to confirm when it always confirms, when the pre-confirm setting is on or when the
 * account has unsettled orders, then checks again and dispatches the request variant to the
 * sender. A request that left is added to the ledger and kept in m_told with the fate text last
 * shown, and this observer follows that ledger. OnEntryChanged defers Tell through m_later, and
 * Tell reports each new fate text once, forgetting the id when the entry settles.
 */
#include "orders/OrderFlow.h"

#include "common/IClientPlugin.h"
#include "common/MessageLine.h"
#include "common/SettingsAccessors.h"
#include "orders/IOrderSender.h"
#include "orders/PluginOrderSender.h"

#include <wx/intl.h>

namespace {

// Merges the lambdas into one visitor so std::visit picks the overload by the alternative's type;
// the deduction guide below lets it be built straight from a brace list.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// What a window says when the request could not leave.
wxString FailureText(const OrderRequest& request)
{
    // Every alternative of OrderRequest needs a lambda here, so a new alternative does not compile
    // until its failure caption is added.
    return std::visit(Overloaded{[](const sFFixSetOrder&) { return _("Set Order Failed!"); },
                                 [](const sFFixModifyOrder&) { return _("Modify Order Failed!"); },
                                 [](const sFFixCancelOrder&) { return _("Cancel Order Failed!"); },
                                 [](const sFFixHoldBillDelivery&) { return _("Delivery Request Failed!"); },
                                 [](const sFFixPositionCloseOrder&) { return _("Close Poistion Failed!"); }},
                      request);
}

} // namespace

wxString OrderFlow::FateCaption()
{
    return _("Order Status");
}

// m_sender starts as a PluginOrderSender until SetSender replaces it; the lambda handed to m_login
// empties m_told, so ids of one ledger are never looked up in another.
OrderFlow::OrderFlow(Window& window, RecordStore* store)
    : m_window(window), m_store(store), m_sender(std::make_unique<PluginOrderSender>()),
      m_login(*this, &LoginOrderLedger, [this] { m_told.clear(); })
{}

OrderFlow::~OrderFlow() = default;

void OrderFlow::SetSender(std::unique_ptr<IOrderSender> sender)
{
    m_sender = std::move(sender);
}

// m_told is cleared before the switch because its ids belong to the ledger being left.
void OrderFlow::SetLedger(OrderLedger* ledger)
{
    m_told.clear();
    m_login.Fix(ledger);
}

OrderLedger* OrderFlow::Ledger() const
{
    return m_login.Get();
}

// GetLedger() is the ledger this observer follows now, Ledger() the one orders go to; following
// starts here only for a real account and only when nothing is followed yet.
void OrderFlow::WatchAccount(int accountKey)
{
    m_account = accountKey;
    if(accountKey != 0 && !GetLedger()) {
        Follow(Ledger());
    }
}

FinalOrderCheck::Verdict OrderFlow::Check(int kind, const OrderRequest& request) const
{
    return FinalOrderCheck::Check(m_store, kind, request, Ledger());
}

// A negative result means the request did not leave, and Send reports it with the kind's failure
// caption.
int OrderFlow::SendRequest(OrderRequest& request)
{
    if(!m_sender) {
        return -1;
    }
    return std::visit(
        Overloaded{[this](sFFixSetOrder& r) { return m_sender->SetOrder(r); },
                   [this](sFFixModifyOrder& r) { return m_sender->ModifyOrder(r); },
                   [this](sFFixCancelOrder& r) { return m_sender->CancelOrder(r); },
                   [this](sFFixHoldBillDelivery& r) { return m_sender->HoldBillDelivery(r); },
                   [this](sFFixPositionCloseOrder& r) { return m_sender->PositionCloseOrder(r); }},
        request);
}

// `request` is taken by value because Confirm may change its prices and SendRequest takes it by
// reference.
bool OrderFlow::Send(int kind, OrderRequest request)
{
    // One order at a time: while the last id's entry is still on its way, a new order is refused
    // before any check.
    if(IsWaiting()) {
        m_window.ShowError(_("The last order is still awaiting its answer"), MessageLine::kOwnCode);
        return false;
    }
    FinalOrderCheck::Verdict verdict = Check(kind, request);
    if(!verdict.Passed()) {
        m_window.Refused(verdict);
        return false;
    }
    OrderLedger* ledger = Ledger();
    std::vector<wxString> unanswered;
    // Unsettled orders are gathered for the account the ledger's preview assigns; without a
    // ledger, or for account 0, the list stays empty and only the window and the setting decide on
    // a confirmation.
    const int account = ledger ? ledger->Preview(request).accountKey : 0;
    if(account != 0) {
        for(const OrderLedger::Entry* entry : ledger->Unsettled(account)) {
            unanswered.push_back(ledger->Describe(*entry));
        }
    }
    // An unanswered order forces the confirmation even when the trader switched confirmations off.
    if(m_window.ConfirmsEveryOrder() || IsOrderPreConfirm() || !unanswered.empty()) {
        if(!m_window.Confirm(request, unanswered)) {
            return false;
        }
        // The final OK: the confirmation may have stood while prices and orders moved.
        verdict = Check(kind, request);
        if(!verdict.Passed()) {
            m_window.Refused(verdict);
            return false;
        }
    }
    m_window.BeforeSend();
    const int id = SendRequest(request);
    if(id < 0) {
        m_window.ShowError(MessageLine::UnsentText(FailureText(request)), MessageLine::kOwnCode);
        return false;
    }
    // Set before the ledger test, so GetRequestId reports the id even when no ledger follows it.
    m_lastId = id;
    if(!ledger) {
        return true; // nothing follows it: no login
    }
    // A different ledger than the followed one drops the ids told so far, since they refer to the
    // old ledger.
    if(ledger != GetLedger()) {
        m_told.clear();
        Follow(ledger);
    }
    // The id is entered before Add so a change raised during Add already schedules a Tell; the
    // text stored right after makes that deferred Tell find it told and stay silent.
    m_told[id] = wxString();
    const wxString text = OrderLedger::FateText(ledger->Add(id, request));
    m_told[id] = text;
    m_window.Waiting(true, text);
    return true;
}

// False with no ledger, with an unknown id, or before the first order (-1).
bool OrderFlow::IsWaiting() const
{
    const OrderLedger* ledger = GetLedger();
    const OrderLedger::Entry* entry = ledger ? ledger->Find(m_lastId) : nullptr;
    return entry && entry->fate == OrderLedger::eOnItsWay;
}

// Only ids still in m_told count; Tell erases settled ones, so this looks at orders not yet
// settled whose answer did not come in time.
bool OrderFlow::HasUnanswered() const
{
    const OrderLedger* ledger = GetLedger();
    for(const auto& [id, told] : m_told) {
        const OrderLedger::Entry* entry = ledger ? ledger->Find(id) : nullptr;
        if(entry && entry->unanswered && !entry->IsSettled()) {
            return true;
        }
    }
    return false;
}

// Stops receiving changes; the entries themselves stay in the ledger.
void OrderFlow::Drop()
{
    m_told.clear();
    m_account = 0;
    Follow(nullptr);
}

void OrderFlow::OnEntryChanged(const OrderLedger::Entry& entry)
{
    if(m_account != 0 && entry.accountKey == m_account) {
        m_window.OrdersChanged();
    }
    if(m_told.count(entry.requestId)) {
        const int id = entry.requestId;
        // Deferred so the window's box opens after the ledger's notification, not inside it; Tell
        // looks the id up again, so an entry gone by then is ignored.
        m_later.CallAfter([this, id] { Tell(id); });
    }
}

void OrderFlow::Tell(int requestId)
{
    const OrderLedger* ledger = GetLedger();
    const OrderLedger::Entry* entry = ledger ? ledger->Find(requestId) : nullptr;
    const auto told = m_told.find(requestId);
    if(!entry || told == m_told.end()) {
        return;
    }
    const wxString text = OrderLedger::FateText(*entry);
    // Several changes can leave the same fate text; only a new text is told.
    if(text == told->second) {
        return; // told already
    }
    told->second = text;
    const bool last = requestId == m_lastId;
    // Still on its way: only the waiting text changes, and nothing is erased.
    if(entry->fate == OrderLedger::eOnItsWay) {
        m_window.Waiting(true, text);
        return;
    }
    // Any other fate ends the wait, but only for the window's last order.
    if(last) {
        m_window.Waiting(false, wxString());
    }
    // A settled entry is forgotten; one answered in time goes to Answered with code 0 when carried
    // out, else the answer code, and a refusal carries the ledger's answer text. Late answers and
    // unsettled fates go to TellFate instead.
    if(entry->IsSettled()) {
        m_told.erase(told);
        if(!entry->unanswered) {
            const bool refused = entry->fate == OrderLedger::eRefused;
            m_window.Answered(entry->fate == OrderLedger::eCarriedOut ? 0 : entry->answerCode,
                              refused ? entry->answerText : text);
            return;
        }
    }
    m_window.TellFate(text, entry->fate == OrderLedger::eCarriedOut);
}
