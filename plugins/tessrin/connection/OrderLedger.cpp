// The ledger's entries: what is sent, its answers, what is told of it and
// what it takes from its account. The evidence of the pushes and of the
// records read again is in OrderLedgerEvidence.cpp.
#include "connection/OrderLedger.h"

#include "connection/RecordFromFix.h"
#include "connection/RequestNotify.h"
#include "db/CodeTexts.h"
#include "db/DateTimeText.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"

#include <algorithm>
#include <tradeapi/FFixCodes.h>
#include <wx/intl.h>

namespace {

namespace OrderType = tradeapi::OrderType;

// Maps a set order's type to the kind the ledger judges it as: binary, a close of a named bill
// (market close, aggregate market close), or a limit order (limit, stop, aggregate limit open and
// close). Any other type falls to eOpenAtMarket, so InFlight counts it as taking margin.
OrderLedger::What WhatSetOrderDoes(const sFFixSetOrder& request)
{
    switch(request.orderType) {
    case OrderType::kBinary:
        return OrderLedger::eBinary;
    case OrderType::kMarketClose:
    case OrderType::kAggregateMarketClose:
        return OrderLedger::eCloseBill;
    case OrderType::kLimit:
    case OrderType::kStop:
    case OrderType::kAggregateLimitOpen:
    case OrderType::kAggregateLimitClose:
        return OrderLedger::eOpenLimit;
    default:
        return OrderLedger::eOpenAtMarket;
    }
}

// Merges several lambdas into one visitor, so std::visit in Preview picks the lambda whose
// parameter matches the alternative the request holds.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Deduction guide: lets Overloaded{...} take its base types from the lambdas it is given.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

// A null store is allowed: Preview, TakeSnapshot, InFlight and Describe then read no records and
// fall back to what the request itself carries.
OrderLedger::OrderLedger(RecordStore* store, RequestNotify* registry)
    : RequestLedger(registry), m_store(store)
{}

// Builds the entry without storing it. Set orders and position closes carry their own account,
// symbol, side, quantity and price. Modify, cancel and delivery name only a code, so the rest
// comes from the record with that code.
OrderLedger::Entry OrderLedger::Preview(const OrderRequest& request) const
{
    Entry entry;
    entry.request = request;
    // The record acted on gives the account, symbol and side of what names a code only.
    auto takeRecord = [&](const wxString& code) {
        entry.code = code;
        if(!m_store) {
            return;
        }
        // The holding is looked up before the limit orders, so a code found in both takes the
        // hold's fields. The price then stays 0, because a hold gives none.
        const auto hold = m_store->m_trade_HoldBill_table->Find(code);
        if(hold != m_store->m_trade_HoldBill_table->GetIndexByPrimary().end()) {
            entry.accountKey = hold->accountKey;
            entry.symbolId = hold->symbolId;
            entry.side = hold->side;
            entry.quantity = hold->quantity;
            return;
        }
        const auto& limits = m_store->m_trade_Limit_table->GetIndexByPrimary();
        const auto limit = limits.find(code);
        if(limit != limits.end()) {
            entry.accountKey = limit->accountKey;
            entry.symbolId = limit->symbolId;
            entry.side = limit->side;
            entry.quantity = limit->quantityOrder;
            entry.price = limit->orderPrice;
        }
    };
    auto takeOrder = [&](int accountKey, int symbolId, char side, double quantity, double price) {
        entry.accountKey = accountKey;
        entry.symbolId = symbolId;
        entry.side = side;
        entry.quantity = quantity;
        entry.price = price;
    };
    std::visit(Overloaded{[&](const sFFixSetOrder& r) {
                              entry.what = WhatSetOrderDoes(r);
                              takeOrder(r.accountKey, r.symbolId, r.side, r.quantity, r.price);
                              // Only a close of a bill keeps a code. TakeSnapshot then reads that
                              // bill's quantity, delivery type and delivery status.
                              if(entry.what == eCloseBill) {
                                  entry.code = NarrowText(r.closeOrderCode);
                              }
                          },
                          [&](const sFFixModifyOrder& r) {
                              entry.what = eModify;
                              takeRecord(NarrowText(r.orderCode));
                          },
                          [&](const sFFixCancelOrder& r) {
                              entry.what = eCancel;
                              takeRecord(NarrowText(r.orderCode));
                          },
                          [&](const sFFixHoldBillDelivery& r) {
                              entry.what = eDelivery;
                              takeRecord(NarrowText(r.orderCode));
                          },
                          [&](const sFFixPositionCloseOrder& r) {
                              entry.what = eClosePosition;
                              takeOrder(r.accountKey, r.symbolId, r.side, r.quantity, r.price);
                          }},
               request);
    return entry;
}

// Preview must run first, because the snapshot is keyed on the entry's code, kind and account.
// Store then awaits the answer for kWaitMs (10 s), and Changed tells the observers of the stored
// entry, whose reference is returned.
const OrderLedger::Entry& OrderLedger::Add(int requestId, const OrderRequest& request)
{
    Entry entry = Preview(request);
    entry.before = TakeSnapshot(entry);
    const Entry& stored = Store(requestId, std::move(entry), kWaitMs);
    Changed(stored);
    return stored;
}

// Collects the code of every hold, limit order, close bill and binary order as they stand at the
// send. A record whose code is absent from these sets can later be new for this entry. With no
// store, every set stays empty.
OrderLedger::Snapshot OrderLedger::TakeSnapshot(const Entry& entry) const
{
    Snapshot snapshot;
    if(!m_store) {
        return snapshot;
    }
    for(const trade_HoldBill& hold : m_store->m_trade_HoldBill_table->GetIndexByPrimary()) {
        snapshot.holds.insert(hold.orderCode);
        if(hold.orderCode == entry.code) {
            snapshot.before = hold.quantity;
            snapshot.deliveryType = hold.deliveryType;
            snapshot.deliveryStatus = hold.deliveryStatus;
        }
    }
    for(const trade_Limit& limit : m_store->m_trade_Limit_table->GetIndexByPrimary()) {
        snapshot.limits.insert(limit.orderCode);
        // Every waiting limit order of the entry's account is kept, not only those of its symbol.
        if(limit.accountKey == entry.accountKey) {
            snapshot.accountLimits.push_back(limit);
        }
        if(entry.what == eCancel && limit.orderCode == entry.code) {
            snapshot.cancelled = limit;
        }
    }
    for(const trade_CloseBill& bill : m_store->m_trade_CloseBill_table->GetIndexByPrimary()) {
        snapshot.closeBills.insert(bill.orderCode);
    }
    for(const trade_BinaryOrder& order : m_store->m_trade_BinaryOrder_table->GetContainer()) {
        snapshot.binaryOrders.insert(order.orderCode);
    }
    // Only a position close reads the position. For example, a buy of 2 sent against a position
    // with sellQuantity 5 records before = 5.
    if(entry.what == eClosePosition) {
        const auto& positions = m_store->m_trade_Position_table->GetIndexByPrimary();
        const auto position = positions.find(entry.symbolId);
        if(position != positions.end()) {
            // A buy closes the sell side.
            snapshot.before = entry.side == 'b' ? position->sellQuantity : position->buyQuantity;
        }
    }
    return snapshot;
}

// Unknown and already settled entries are ignored, so a late answer cannot overturn a fate the
// records settled. A nonzero code means refused. On success, only a set order's text becomes
// resultCode; Settle claims it so no other entry takes that record.
void OrderLedger::OnResponse(int requestId, int errorCode, const wxString& text)
{
    Entry* entry = FindEntry(requestId);
    if(!entry || entry->IsSettled()) {
        return;
    }
    entry->answerCode = errorCode;
    entry->answerText = text;
    if(errorCode != 0) {
        Settle(*entry, eRefused);
        return;
    }
    // A set order's success names what it made.
    const bool names = std::holds_alternative<sFFixSetOrder>(entry->request);
    Settle(*entry, eCarriedOut, names ? text : wxString());
}

// Only the first timeout acts: it moves the entry from eOnItsWay to eNoAnswer and listens again
// for up to kMaxTimeoutMs.
void OrderLedger::OnResponseTimeOut(int requestId)
{
    Entry* entry = FindEntry(requestId);
    if(!entry || entry->IsSettled() || entry->fate != eOnItsWay) {
        return; // the end of the late listening: the records may still tell
    }
    entry->fate = eNoAnswer;
    entry->unanswered = true;
    // Its answer is still heard, however late.
    Registry()->WaitResponse(requestId, this, RequestNotify::kMaxTimeoutMs);
    Notice(*entry);
    Changed(*entry);
}

// The error code and text are dropped. The fate changes only from eOnItsWay, so an entry already
// marked maybe carried out keeps that fate. Nothing is waited for again, since the link is gone.
void OrderLedger::OnResponseLost(int requestId, int /*errorCode*/, const wxString& /*text*/)
{
    Entry* entry = FindEntry(requestId);
    if(!entry || entry->IsSettled()) {
        return;
    }
    entry->linkLost = true;
    entry->unanswered = true;
    if(entry->fate == eOnItsWay) {
        entry->fate = eNoAnswer;
    }
    Notice(*entry);
    Changed(*entry);
}

// Entries already marked lost with the link are skipped. The rest are marked the same way as in
// OnResponseLost, but with Changed only and no Notice.
void OrderLedger::OnLoginEnded()
{
    Withdraw(-1);
    for(auto& [id, entry] : m_entries) {
        if(entry.IsSettled() || entry.linkLost) {
            continue;
        }
        entry.linkLost = true;
        entry.unanswered = true;
        if(entry.fate == eOnItsWay) {
            entry.fate = eNoAnswer;
        }
        Changed(entry);
    }
}

// Marks an entry taken from the last login. It has both flags, fromLastLogin and linkLost, set, so
// FateText reports it in the last-login wording.
void OrderLedger::Reopen(Entry& entry)
{
    entry.fromLastLogin = true;
    entry.linkLost = true;
    entry.unanswered = true;
    if(entry.fate == eOnItsWay) {
        entry.fate = eNoAnswer;
    }
}

// An accountKey of 0 keeps every unsettled entry.
std::vector<const OrderLedger::Entry*> OrderLedger::Unsettled(int accountKey) const
{
    return UnsettledWhere(
        [&](const Entry& entry) { return accountKey == 0 || entry.accountKey == accountKey; });
}

// Adds up the entries of one account that take money and are either unsettled or carried out with
// their money not yet pushed. A binary order's quantity is money spent as is. Other kinds cost per
// unit at the entry's price. For example, 2 lots at a unit margin of 50 add 100 to margin.
OrdersInFlight OrderLedger::InFlight(int accountKey, int symbolId) const
{
    OrdersInFlight total;
    if(!m_store) {
        return total;
    }
    for(const auto& [id, entry] : m_entries) {
        const bool counts = !entry.IsSettled() || (entry.fate == eCarriedOut && entry.awaitingMoney);
        if(entry.accountKey != accountKey || !entry.TakesMoney() || !counts) {
            continue;
        }
        if(entry.what == eBinary) {
            total.spent += entry.quantity; // the amount leaves the account
            continue;
        }
        const auto& symbols = m_store->m_symbol_Info_table->GetIndexByPrimary();
        const auto symbol = symbols.find(entry.symbolId);
        OrderUnitCost cost;
        // When the symbol is missing or the cost cannot be worked out, no money is added. The
        // quantity below is still counted.
        if(symbol != symbols.end() &&
           CalcOrderUnitCost(m_store, *symbol, entry.side, kGivenPrice, entry.price, cost)) {
            total.margin += cost.margin * entry.quantity;
            total.spent += (cost.charge + cost.spreadLoss) * entry.quantity;
        }
        // Its bill, once stored, is in the holding already.
        const bool held = entry.IsSettled() && m_store->m_trade_HoldBill_table->Find(entry.resultCode) !=
                                                   m_store->m_trade_HoldBill_table->GetIndexByPrimary().end();
        // A carried-out entry whose bill is already in the holding adds no quantity. Its money
        // still counts while awaitingMoney holds.
        if(entry.symbolId == symbolId && !held) {
            total.quantity += entry.quantity;
        }
    }
    return total;
}

// The first settlement wins, and later calls change nothing. A not-carried-out entry is given
// answer code -1 when it had none. The resultCode goes into m_claimed, so a record with that code
// is never new for another entry.
void OrderLedger::Settle(Entry& entry, Fate fate, const wxString& resultCode, const wxString& reason)
{
    if(entry.IsSettled()) {
        return;
    }
    entry.fate = fate;
    entry.resultCode = resultCode;
    entry.reason = reason;
    if(fate == eNotCarriedOut && entry.answerCode == 0) {
        entry.answerCode = -1;
    }
    entry.awaitingMoney = fate == eCarriedOut && entry.TakesMoney();
    if(!resultCode.empty()) {
        m_claimed.insert(resultCode);
    }
    // A close the market carried out still explains the bills it makes.
    const bool closes = entry.what == eCloseBill || entry.what == eClosePosition;
    // The snapshot is kept only for a carried-out close that has not yet recorded its full
    // quantity. A close of 3 with 1 recorded keeps it; 2.9999999999 counts as full within 1e-9.
    if(fate != eCarriedOut || !closes || entry.recorded >= entry.quantity - 1e-9) {
        entry.before = Snapshot(); // nothing more is judged
    }
    Withdraw(entry.requestId);
    Notice(entry);
    Changed(entry);
}

// Entries that have not yet lost their wait are left alone, as are entries already marked maybe,
// so no notice is repeated.
void OrderLedger::MayBe(Entry& entry)
{
    // While its answer may still come in time, the answer tells.
    if(entry.IsSettled() || !entry.unanswered || entry.fate == eMaybeCarriedOut) {
        return;
    }
    entry.fate = eMaybeCarriedOut;
    Notice(entry);
    Changed(entry);
}

// One candidate settles as carried out with the code. None changes nothing. Several are each only
// maybe: two unsettled market buys that would both fit one new hold both become "may have been
// carried out".
void OrderLedger::Attribute(std::vector<Entry*> entries, const wxString& code)
{
    if(entries.size() == 1) {
        Settle(*entries.front(), eCarriedOut, code);
        return;
    }
    for(Entry* entry : entries) {
        MayBe(*entry);
    }
}

// Filters by kind and by whether the entry is unsettled before asking `match`, so `match` never
// sees a settled entry.
std::vector<OrderLedger::Entry*> OrderLedger::Candidates(What what,
                                                         const std::function<bool(const Entry&)>& match)
{
    std::vector<Entry*> found;
    for(auto& [id, entry] : m_entries) {
        if(entry.what == what && !entry.IsSettled() && match(entry)) {
            found.push_back(&entry);
        }
    }
    return found;
}

// Nothing is said of entries answered in time, or when no notice callback is set.
void OrderLedger::Notice(const Entry& entry)
{
    // The trader hears of every order without an answer, also when the
    // window that sent it has closed.
    if(m_notice && entry.unanswered) {
        m_notice(_("Order Status"), Describe(entry) + ": " + FateText(entry));
    }
}

// Without a store, or without the symbol's properties, the symbol id stands as the name and prices
// take 2 digits. For example, an unknown symbol 17 gives "Buy 1 17".
wxString OrderLedger::Describe(const Entry& entry) const
{
    wxString name = wxString::Format("%d", entry.symbolId);
    int digits = 2;
    if(m_store) {
        const auto& symbols = m_store->m_symbol_Info_table->GetIndexByPrimary();
        const auto symbol = symbols.find(entry.symbolId);
        if(symbol != symbols.end() && symbol->GetSymbolProperty(m_store)) {
            name = symbol->cachedSymbolProperty->symbolName;
            digits = symbol->cachedSymbolProperty->digits;
        }
    }
    const wxString side = SideWordText(entry.side);
    const wxString quantity = FormatMoney(entry.quantity, true);
    wxString what;
    switch(entry.what) {
    case eOpenAtMarket:
        what = wxString::Format("%s %s %s", side, quantity, name);
        break;
    case eOpenLimit:
        what = wxString::Format(_("Limit order: %s %s %s at %s"), side, quantity, name,
                                FormatPrice(entry.price, digits, true));
        break;
    case eBinary:
        // A binary order uses its own words instead of the side word: 'b' is Buy Up, and any other
        // side is Buy Down.
        what = wxString::Format(_("%s %s on %s"), entry.side == 'b' ? _("Buy Up") : _("Buy Down"), quantity,
                                name);
        break;
    case eCloseBill:
        what = wxString::Format(_("%s %s %s to close %s"), side, quantity, name, entry.code);
        break;
    case eClosePosition:
        what = wxString::Format(_("%s %s %s to close the position"), side, quantity, name);
        break;
    case eModify:
        what = wxString::Format(_("New stops for %s (%s)"), entry.code, name);
        break;
    case eCancel:
        what = wxString::Format(_("Cancel of %s (%s %s %s)"), entry.code, side, quantity, name);
        break;
    case eDelivery:
        what = wxString::Format(_("Delivery request for %s (%s)"), entry.code, name);
        break;
    }
    // Every kind ends with its send time, formatted by FormatTime.
    return wxString::Format(_("%s, sent %s"), what, FormatTime(entry.sent));
}

wxString OrderLedger::LinkLostText()
{
    return _(
        "The trade link dropped before the answer: the order may still be carried out; check the Trade page");
}

// fromLastLogin is checked before linkLost, because Reopen sets both flags. A refusal answered in
// time shows the market's text alone. A known reason is shown before the generic not-carried-out
// words. A fate outside the enum yields an empty string.
wxString OrderLedger::FateText(const Entry& entry)
{
    switch(entry.fate) {
    case eOnItsWay:
        return wxString::Format(_("Sent at %s: waiting for the market's answer"), FormatTime(entry.sent));
    case eNoAnswer:
        if(entry.fromLastLogin) {
            return _("The last login ended before the answer: the order may still be carried out; the trade "
                     "records will tell");
        }
        return entry.linkLost ? LinkLostText()
                              : _("No answer yet: the order may still be carried out; check the Trade page");
    case eMaybeCarriedOut:
        return _("The order may have been carried out: check the Trade page");
    case eCarriedOut:
        return entry.unanswered ? _("The order that had no answer was carried out")
                                : _("The order was carried out");
    case eRefused:
        return entry.unanswered
                   ? wxString::Format(_("The order that had no answer was refused: %s"), entry.answerText)
                   : entry.answerText;
    case eNotCarriedOut:
        if(!entry.reason.empty()) {
            return entry.reason;
        }
        return entry.unanswered ? _("The order that had no answer was not carried out")
                                : _("The order was not carried out");
    }
    return wxString();
}
