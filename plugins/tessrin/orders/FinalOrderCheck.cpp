/*
 * Checks an order request against the store's records just before it is sent. It returns a Verdict
 * that is empty on success, or that names the failing field with a message. Each request type of
 * the OrderRequest variant has its own Check overload. Set and position-close orders build an
 * OrderTicket and run OrderRules checks in a fixed order, stopping at the first failure, while
 * cancel and delivery only look the order up. RiskWarning is separate: it returns a warning text,
 * not a refusal.
 */
#include "orders/FinalOrderCheck.h"

#include "common/IClientPlugin.h"
#include "connection/RecordFromFix.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "db/TradeArithmetic.h"
#include "orders/MinTradeRules.h"
#include "orders/OrderRules.h"

#include <type_traits>
#include <wx/intl.h>

namespace FinalOrderCheck {

namespace {

using V = Verdict;

// Builds a failed Verdict; every other field keeps its default, and only CheckQuantity also sets
// maxQuantity.
Verdict Fail(Verdict::Failure failure, const wxString& message)
{
    Verdict verdict;
    verdict.failure = failure;
    verdict.message = message;
    return verdict;
}

bool IsLimitCode(char code)
{
    // These order type codes make the ticket a limit order; every other code except 'F' is checked
    // as a market order.
    return code == '3' || code == '4' || code == 'B' || code == 'D';
}

// The records of the ticket found again; a failure says which is gone.
bool FindRecords(OrderRules& rules, Verdict& verdict)
{
    const OrderRules::CheckResult result = rules.Check();
    if(result == OrderRules::eCheckPassed) {
        return true;
    }
    // The result code of OrderRules::Check becomes the translated message of a record failure.
    verdict = Fail(V::eRecord, wxGetTranslation(OrderRules::CheckMessage(result)));
    return false;
}

bool CheckStops(const OrderRules& rules, double stopLoss, double takeProfit, Verdict& verdict)
{
    const char* invalid = rules.CheckStops(stopLoss, takeProfit);
    if(!invalid) {
        return true;
    }
    // Stop-loss is blamed unless the take-profit itself is invalid, so when both are invalid the
    // take-profit is named.
    verdict =
        Fail(rules.IsTakeProfitValid(takeProfit) ? V::eStopLoss : V::eTakeProfit, wxGetTranslation(invalid));
    return false;
}

bool CheckQuantity(const OrderRules& rules, double quantity, Verdict& verdict)
{
    if(rules.CheckQuantity(quantity) == OrderRules::eQuantitySendable) {
        return true;
    }
    // A refusal says why, whichever end it is.
    const int maximum = rules.MaxQuantity();
    // The maximum goes both into the message and into maxQuantity of the verdict.
    verdict = Fail(V::eQuantity, rules.QuantityErrorText(maximum));
    verdict.maxQuantity = maximum;
    return false;
}

bool CheckLiveQuote(const OrderRules& rules, Verdict& verdict)
{
    if(rules.IsQuoteLive()) {
        return true;
    }
    verdict = Fail(V::eStaleQuote, _("Price not live, wait for a fresh quote"));
    return false;
}

const symbol_Info* FindSymbol(RecordStore* store, int symbolId)
{
    // A missing store or symbol table returns nullptr, as an unknown id does.
    if(!store || !store->m_symbol_Info_table) {
        return nullptr;
    }
    const auto& symbols = store->m_symbol_Info_table->GetIndexByPrimary();
    const auto found = symbols.find(symbolId);
    return found != symbols.end() ? &*found : nullptr;
}

Verdict CheckBinary(RecordStore* store, const sFFixSetOrder& request)
{
    const symbol_Info* symbol = FindSymbol(store, request.symbolId);
    // GetSymbolProperty and GetSymbolPrice fill the cached pointers read below; a missing link
    // anywhere in the chain fails as an invalid symbol.
    if(!symbol || !symbol->GetSymbolProperty(store) || !symbol->cachedSymbolProperty->GetSymbolPrice(store)) {
        return Fail(V::eRecord, _("Symbol Invalid"));
    }
    if(!symbol->cachedSymbolProperty->cachedSymbolPrice->live) {
        return Fail(V::eStaleQuote, _("Price not live, wait for a fresh quote"));
    }
    const trade_Contract* contract = nullptr;
    // A contract matches only on both contract key and symbol id, so a key that belongs to another
    // symbol is not taken.
    for(const trade_Contract& candidate : store->m_trade_Contract_table->GetContainer()) {
        if(candidate.contractId == request.contractKey && candidate.symbolId == request.symbolId) {
            contract = &candidate;
        }
    }
    if(!contract || contract->contractState != '2') {
        return Fail(V::eContract, _("Invalid Contract"));
    }
    // Written as a negated range so that a NaN quantity, which fails both comparisons, is refused
    // too; with bounds 10 and 1000, a quantity of 5 fails with the contract's amount text.
    if(!(request.quantity >= contract->minInvestAmount && request.quantity <= contract->maxInvestAmount)) {
        return Fail(V::eAmount, MinTradeRules::InvalidAmountText(*contract));
    }
    return Verdict();
}

} // namespace

Verdict Check(RecordStore* store, int kind, const sFFixSetOrder& request, const OrderLedger* ledger)
{
    // An order type 'F' skips the ticket rules and is checked only for its symbol, live quote and
    // contract.
    if(request.orderType == 'F') {
        return CheckBinary(store, request);
    }
    OrderTicket ticket;
    ticket.m_pDb = store;
    ticket.m_pLedger = ledger;
    ticket.m_symbolId = request.symbolId;
    ticket.m_direction = request.side;
    ticket.m_openCloseType = kind;
    // Only a limit ticket takes the request's price; a market ticket keeps its default limit
    // price.
    ticket.m_orderType = IsLimitCode(request.orderType) ? eLimitOrder : eMarketOrder;
    if(ticket.m_orderType == eLimitOrder) {
        ticket.m_limitPrice = request.price;
    }
    if(!OrderKindTraits::Of(kind).opens) {
        // For a kind that does not open, the request's close order code is what the rules look the
        // order up by.
        ticket.m_orderCodeRe = NarrowText(request.closeOrderCode);
    }
    OrderRules rules(ticket);
    Verdict verdict;
    // The checks run in this order: records, stops (opening kinds only), limit price, quantity,
    // then a live quote for market orders. The first failure is the verdict.
    if(!FindRecords(rules, verdict)) {
        return verdict;
    }
    if(OrderKindTraits::Of(kind).opens && !CheckStops(rules, request.stopLoss, request.takeProfit, verdict)) {
        return verdict;
    }
    // A zero limit price is refused before the rule's own price check.
    if(ticket.m_orderType == eLimitOrder &&
       (request.price == 0.0 || !rules.IsLimitPriceValid(request.price))) {
        return Fail(V::eLimitPrice, _("Limit Price Invalid"));
    }
    if(!CheckQuantity(rules, request.quantity, verdict)) {
        return verdict;
    }
    // Only market orders need a live quote; a limit order passes with a stale one.
    if(ticket.m_orderType == eMarketOrder && !CheckLiveQuote(rules, verdict)) {
        return verdict;
    }
    return Verdict();
}

Verdict Check(RecordStore* store, const sFFixModifyOrder& request)
{
    const wxString code = NarrowText(request.orderCode);
    OrderTicket ticket;
    ticket.m_pDb = store;
    ticket.m_openCloseType = eModify;
    ticket.m_orderCodeRe = code;
    // The code is looked for first among held positions, then among limit orders; a code found in
    // neither is refused.
    const auto hold = store->m_trade_HoldBill_table->Find(code);
    const auto& limits = store->m_trade_Limit_table->GetIndexByPrimary();
    const auto limit = limits.find(code);
    if(hold != store->m_trade_HoldBill_table->GetIndexByPrimary().end()) {
        ticket.m_symbolId = hold->symbolId;
        ticket.m_direction = hold->side;
    } else if(limit != limits.end()) {
        // A limit order's bounds lie from its own price.
        ticket.m_orderType = eLimitOrder;
        ticket.m_symbolId = limit->symbolId;
        ticket.m_direction = limit->side;
        ticket.m_limitPrice = limit->orderPrice;
    } else {
        return Fail(V::eRecord, _("Order Invalid"));
    }
    OrderRules rules(ticket);
    Verdict verdict;
    // A modify runs only the record and stop checks; quantity and quote are not checked.
    if(!FindRecords(rules, verdict) || !CheckStops(rules, request.stopLoss, request.takeProfit, verdict)) {
        return verdict;
    }
    return Verdict();
}

Verdict Check(RecordStore* store, const sFFixCancelOrder& request)
{
    const auto& limits = store->m_trade_Limit_table->GetIndexByPrimary();
    const auto limit = limits.find(NarrowText(request.orderCode));
    // A cancel is accepted whenever its code is among the limit orders; nothing else about it is
    // checked.
    if(limit == limits.end()) {
        return Fail(V::eRecord, _("Order Invalid"));
    }
    return Verdict();
}

Verdict Check(RecordStore* store, const sFFixHoldBillDelivery& request)
{
    const auto hold = store->m_trade_HoldBill_table->Find(NarrowText(request.orderCode));
    if(hold == store->m_trade_HoldBill_table->GetIndexByPrimary().end()) {
        return Fail(V::eRecord, _("Order Invalid"));
    }
    // An apply byte of '1' asks to apply and any other byte asks to withdraw; it must match the
    // action that DeliveryActionOf derives for the position.
    const OrderRules::DeliveryAction wanted =
        request.apply == '1' ? OrderRules::eApplyDelivery : OrderRules::eWithdrawDelivery;
    if(OrderRules::DeliveryActionOf(*hold) != wanted) {
        return Fail(V::eDelivery, _("Delivery can no longer be applied for or withdrawn"));
    }
    return Verdict();
}

Verdict Check(RecordStore* store, const sFFixPositionCloseOrder& request)
{
    OrderTicket ticket;
    ticket.m_pDb = store;
    // A position close by symbol and side checks records, quantity and a live quote, with no stops
    // or limit price.
    ticket.m_openCloseType = eClosePosition;
    ticket.m_symbolId = request.symbolId;
    ticket.m_direction = request.side;
    OrderRules rules(ticket);
    Verdict verdict;
    if(!FindRecords(rules, verdict) || !CheckQuantity(rules, request.quantity, verdict) ||
       !CheckLiveQuote(rules, verdict)) {
        return verdict;
    }
    return Verdict();
}

Verdict Check(RecordStore* store, int kind, const OrderRequest& request, const OrderLedger* ledger)
{
    // std::visit sends the variant to its overload; only a set order takes kind and ledger.
    return std::visit(
        [&](const auto& r) {
            if constexpr(std::is_same_v<std::decay_t<decltype(r)>, sFFixSetOrder>) {
                return Check(store, kind, r, ledger);
            } else {
                return Check(store, r);
            }
        },
        request);
}

wxString RiskWarning(RecordStore* store, int kind, const sFFixSetOrder& request, const OrderLedger* ledger)
{
    // No warning for kinds that do not open or for type 'F' orders; an empty string means no
    // warning.
    if(!OrderKindTraits::Of(kind).opens || request.orderType == 'F') {
        return wxString();
    }
    const symbol_Info* symbol = FindSymbol(store, request.symbolId);
    // A symbol without a cached account gives no warning rather than a failure.
    if(!symbol || !symbol->GetAccount(store)) {
        return wxString();
    }
    const user_Account& account = *symbol->cachedAccount;
    if(!ledger) {
        // Without a given ledger, the login's ledger is used; if that one is null too, no orders
        // in flight are counted.
        ledger = LoginOrderLedger();
    }
    const OrdersInFlight inFlight =
        ledger ? ledger->InFlight(symbol->accountKey, symbol->symbolId) : OrdersInFlight();
    // The rate is what the account would reach after this order at the request's price and
    // quantity, counting orders in flight, and it is compared with the warning line by the
    // account's risk kind.
    const double rate = CalcRiskRateAfterOrder(store, *symbol, request.side, kGivenPrice, request.price,
                                               request.quantity, inFlight);
    if(!IsRiskLineReached(account.riskKind, rate, account.warningLine)) {
        return wxString();
    }
    // Both rates are formatted by the same risk kind, so the message sets like against like.
    return wxString::Format(_("This order takes the account's risk rate to %s, past its warning line of %s."),
                            RiskRateText(account.riskKind, rate),
                            RiskRateText(account.riskKind, account.warningLine));
}

} // namespace FinalOrderCheck
