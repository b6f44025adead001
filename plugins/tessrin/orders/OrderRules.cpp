/*
 * Applies the order dialog's rules to an OrderTicket and the RecordStore tables. Check comes
 * first: it finds the symbol again and, by the kind's record type, the hold bill, position or
 * limit order, and stores pointers on the ticket that the other methods read. When something is
 * missing those methods fall back to 0, false or null. Bounds for stop loss, take profit and limit
 * price are point counts times a point, added to or taken from the side's quote or the limit
 * price, and are compared with a small tolerance. Quantity limits come from the trade arithmetic,
 * the held record or the ledger's orders in flight.
 */
#include "orders/OrderRules.h"

#include "common/IClientPlugin.h"
#include "connection/OrderLedger.h"
#include "db/CodeTexts.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "db/TradeArithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <wx/intl.h>

namespace {

// Prices come out of sums of points: a bound computed as 9.98 - 0.05 must
// accept the 9.93 typed into the spin. Far below any price point.
bool AtMost(double value, double limit)
{
    // The slack has an absolute part of 1e-12 and a relative part of 1e-14 of the limit. Near a
    // price of 10 that is about 1.1e-12, far above the one or two ulps (about 2e-15) a sum of
    // points can be off by.
    return value <= limit + 1e-12 + std::fabs(limit) * 1e-14;
}

// The mirror of AtMost: the same slack, applied below the limit.
bool AtLeast(double value, double limit)
{
    return value >= limit - 1e-12 - std::fabs(limit) * 1e-14;
}

// The largest quantity the quantity spin takes.
constexpr double kMaxSpinQuantity = 10000000.0;

// Null when no bill has that order code.
const trade_HoldBill* FindHoldBill(RecordStore& store, const wxString& orderCode)
{
    const auto hold = store.m_trade_HoldBill_table->Find(orderCode);
    return hold != store.m_trade_HoldBill_table->GetIndexByPrimary().end() ? &*hold : nullptr;
}

// The negated test sends NaN as well as non-positive values to 0. Larger values are capped at the
// spin's maximum and truncated toward zero, so 12.9 gives 12.
int TruncatedQuantity(double quantity)
{
    if(!(quantity > 0.0)) {
        return 0;
    }
    return static_cast<int>(std::min(quantity, kMaxSpinQuantity));
}

} // namespace

OrderRules::CheckResult OrderRules::Check()
{
    RecordStore* store = m_ticket.m_pDb;
    // The symbol pointer is cleared so no later method reads a symbol from a store that is gone.
    if(!store || !store->m_symbol_Info_table) {
        m_ticket.m_pSymbolInfo = nullptr;
        return eSymbolInvalid;
    }
    const auto& symbols = store->m_symbol_Info_table->GetIndexByPrimary();
    const auto symbol = symbols.find(m_ticket.m_symbolId);
    m_ticket.m_pSymbolInfo = symbol != symbols.end() ? &*symbol : nullptr;
    // The symbol, its property and its price must all resolve; the account is tested only after
    // them, so a missing symbol never reports eAccountInvalid.
    if(!m_ticket.m_pSymbolInfo || !m_ticket.m_pSymbolInfo->GetSymbolProperty(store) ||
       !m_ticket.m_pSymbolInfo->cachedSymbolProperty->GetSymbolPrice(store)) {
        return eSymbolInvalid;
    }
    if(!m_ticket.m_pSymbolInfo->GetAccount(store)) {
        return eAccountInvalid;
    }
    // A position is keyed by symbol id. A bill or limit order is keyed by the ticket's order code,
    // and a market order of that kind reads the bill. A kind with no record passes at once.
    switch(Kind().record) {
    case OrderKindTraits::eHoldBill:
        // A delivery dialog reads its bill as much as a close dialog does.
        m_ticket.m_pHoldBill = FindHoldBill(*store, m_ticket.m_orderCodeRe);
        break;
    case OrderKindTraits::ePosition: {
        const auto& positions = store->m_trade_Position_table->GetIndexByPrimary();
        const auto position = positions.find(m_ticket.m_symbolId);
        m_ticket.m_pPosition = position != positions.end() ? &*position : nullptr;
        return m_ticket.m_pPosition ? eCheckPassed : eOrderInvalid;
    }
    case OrderKindTraits::eBillOrLimit:
        if(!IsLimit()) {
            m_ticket.m_pHoldBill = FindHoldBill(*store, m_ticket.m_orderCodeRe);
        } else {
            const auto& limits = store->m_trade_Limit_table->GetIndexByPrimary();
            const auto limit = limits.find(m_ticket.m_orderCodeRe);
            m_ticket.m_pLimitOrder = limit != limits.end() ? &*limit : nullptr;
            return m_ticket.m_pLimitOrder ? eCheckPassed : eOrderInvalid;
        }
        break;
    case OrderKindTraits::eNoRecord:
        return eCheckPassed;
    }
    // The hold-bill paths end here: they pass only when the bill was found.
    return m_ticket.m_pHoldBill ? eCheckPassed : eOrderInvalid;
}

// wxTRANSLATE only marks the literal for extraction, so callers translate it; eCheckPassed gives
// an empty string.
const char* OrderRules::CheckMessage(CheckResult result)
{
    switch(result) {
    case eSymbolInvalid:
        return wxTRANSLATE("Symbol Invalid");
    case eOrderInvalid:
        return wxTRANSLATE("Order Invalid");
    case eAccountInvalid:
        return wxTRANSLATE("Account Invalid, Maybe Disconnected!");
    default:
        return "";
    }
}

bool OrderRules::CheckForcesLine(CheckResult result) const
{
    // A bill gone under a modify or cancel dialog: said even on a silent refresh.
    return result == eOrderInvalid && !IsLimit() && Kind().record == OrderKindTraits::eBillOrLimit;
}

// The property comes through the symbol's cache, and is loaded by GetSymbolProperty when needed.
const symbol_Property* OrderRules::GetProperty() const
{
    const symbol_Info* symbol = m_ticket.m_pSymbolInfo;
    if(!symbol || !symbol->GetSymbolProperty(m_ticket.m_pDb)) {
        return nullptr;
    }
    return symbol->cachedSymbolProperty.Get();
}

const symbol_price* OrderRules::GetPrice() const
{
    const symbol_Property* property = GetProperty();
    if(!property || !property->GetSymbolPrice(m_ticket.m_pDb)) {
        return nullptr;
    }
    return property->cachedSymbolPrice.Get();
}

bool OrderRules::IsQuoteLive() const
{
    const symbol_price* price = GetPrice();
    return price && price->live;
}

// Both quotes are zeroed first, so a failed link leaves them at 0 as the header promises.
bool OrderRules::GetQuotes(double& sellQuote, double& buyQuote) const
{
    sellQuote = 0.0;
    buyQuote = 0.0;
    return m_ticket.m_pSymbolInfo &&
           CalcStopProfitBounds(m_ticket.m_pDb, *m_ticket.m_pSymbolInfo, sellQuote, buyQuote);
}

// A buy takes the buy quote and a sell the sell quote; both are 0 when the quotes fail.
double OrderRules::SideQuote() const
{
    double sellQuote = 0.0;
    double buyQuote = 0.0;
    GetQuotes(sellQuote, buyQuote);
    return IsBuy() ? buyQuote : sellQuote;
}

int OrderRules::PropertyDecimals() const
{
    const symbol_Property* property = GetProperty();
    return property ? property->digits : 0;
}

int OrderRules::PriceDigits() const
{
    const symbol_price* price = GetPrice();
    return price ? price->digits : 0;
}

double OrderRules::PricePoint() const
{
    return PointsToPrice(1, PriceDigits());
}

double OrderRules::PropertyPoint() const
{
    return PointsToPrice(1, PropertyDecimals());
}

double OrderRules::CurrentPrice() const
{
    const symbol_price* price = GetPrice();
    return price ? price->lastPrice : 0.0;
}

double OrderRules::StopLossBound() const
{
    return m_ticket.m_pSymbolInfo ? BoundAt(m_ticket.m_pSymbolInfo->stopLossPoints, -1.0) : 0.0;
}

double OrderRules::TakeProfitBound() const
{
    return m_ticket.m_pSymbolInfo ? BoundAt(m_ticket.m_pSymbolInfo->takeProfitPoints, 1.0) : 0.0;
}

// Example with a price point of 0.01: a buy market order with sell quote 9.98 and 5 points has its
// take-profit bound at 10.03 and its stop-loss bound at 9.93. For a sell, both bounds are measured
// from the buy quote, with the loss side above.
double OrderRules::BoundAt(double points, double gainSide) const
{
    // A buy's stop loss lies below, its take profit above the price it
    // closes at (the sell quote, or its limit price); a sell mirrors both.
    const double distance = PricePoint() * points;
    const double towardsGain = IsBuy() ? gainSide * distance : -gainSide * distance;
    if(!IsLimit()) {
        // A market order with no last price has no bound, even if quotes could be read.
        if(CurrentPrice() == 0.0) {
            return 0.0;
        }
        double sellQuote = 0.0;
        double buyQuote = 0.0;
        GetQuotes(sellQuote, buyQuote);
        return (IsBuy() ? sellQuote : buyQuote) + towardsGain;
    }
    // A limit price of 0 means none chosen yet, so there is no bound.
    if(m_ticket.m_limitPrice == 0.0) {
        return 0.0;
    }
    return m_ticket.m_limitPrice + towardsGain;
}

bool OrderRules::IsStopLossValid(double price) const
{
    if(price == 0.0) {
        return true;
    }
    if(price < 0.0) {
        return false;
    }
    const double bound = StopLossBound();
    // A buy's stop loss must lie at or below its bound, a sell's at or above it.
    return IsBuy() ? AtMost(price, bound) : AtLeast(price, bound);
}

bool OrderRules::IsTakeProfitValid(double price) const
{
    if(price == 0.0) {
        return true;
    }
    if(price < 0.0) {
        return false;
    }
    const double bound = TakeProfitBound();
    return IsBuy() ? AtLeast(price, bound) : AtMost(price, bound);
}

// Take profit is tested first, so its message wins when both fail.
const char* OrderRules::CheckStops(double stopLoss, double takeProfit) const
{
    if(!IsTakeProfitValid(takeProfit)) {
        return wxTRANSLATE("Take Profit Price Invalid");
    }
    if(!IsStopLossValid(stopLoss)) {
        return wxTRANSLATE("Stop Loss Price Invalid");
    }
    return nullptr;
}

bool OrderRules::IsStopLossBeyondBound(double price) const
{
    return price != 0.0 && !IsStopLossValid(price);
}

bool OrderRules::IsTakeProfitBeyondBound(double price) const
{
    return price != 0.0 && !IsTakeProfitValid(price);
}

double OrderRules::LimitBoundary(bool upper) const
{
    if(!m_ticket.m_pSymbolInfo) {
        return 0.0;
    }
    const double distance = PricePoint() * m_ticket.m_pSymbolInfo->limitPoints;
    const double quote = SideQuote();
    return upper ? quote + distance : quote - distance;
}

// The distance uses the property's point, not the price point, and either side of the quote is
// accepted. With a point of 0.01, 5 limit points and a quote of 10.00, 9.95 and 10.05 pass and
// 9.97 fails.
bool OrderRules::IsLimitPriceValid(double price) const
{
    if(!m_ticket.m_pSymbolInfo || price < 0.0) {
        return false;
    }
    if(m_ticket.m_pSymbolInfo->marketType == '2' || price == 0.0) {
        return true;
    }
    const double least = std::fabs(PropertyPoint() * m_ticket.m_pSymbolInfo->limitPoints);
    return AtLeast(std::fabs(price - SideQuote()), least);
}

bool OrderRules::HasLimitDistance() const
{
    return m_ticket.m_pSymbolInfo && m_ticket.m_pSymbolInfo->limitPoints != 0;
}

double OrderRules::OpeningLimitPrice() const
{
    if(!(SideQuote() > 0.0)) {
        return 0.0;
    }
    // Rounded away from the quote, never into the limit distance; divided,
    // not multiplied by the point, so that 993 / 100 is the price 9.93 itself.
    constexpr double kSumNoise = 1e-6;
    const double scale = std::pow(10.0, std::clamp(PropertyDecimals(), 0, 7));
    const double steps = LimitBoundary(!IsBuy()) * scale;
    return (IsBuy() ? std::floor(steps + kSumNoise) : std::ceil(steps - kSumNoise)) / scale;
}

// Market type '2' picks a letter by limit or market and by open or close. Other markets give '1'
// or '2' for market orders and 0 for a closing limit order. An opening limit compares the limit
// with the side's quote: a buy at or below the buy quote gives '3', above gives '4'; a sell at or
// below the sell quote gives '4', above gives '3'.
char OrderRules::GetOrderType() const
{
    const symbol_Info* symbol = m_ticket.m_pSymbolInfo;
    if(!symbol) {
        return 0;
    }
    const bool open = Kind().opens;
    if(symbol->marketType == '2') {
        if(IsLimit()) {
            return open ? 'B' : 'D';
        }
        return open ? 'C' : 'E';
    }
    if(!IsLimit()) {
        return open ? '1' : '2';
    }
    if(!open) {
        return 0;
    }
    double sellQuote = 0.0;
    double buyQuote = 0.0;
    GetQuotes(sellQuote, buyQuote);
    const double limit = m_ticket.m_limitPrice;
    if(IsBuy()) {
        return AtMost(limit, buyQuote) ? '3' : '4';
    }
    return AtMost(limit, sellQuote) ? '4' : '3';
}

// A limit order carries its limit; a market order carries the last price on market '2', else the
// side's quote.
double OrderRules::OrderPrice() const
{
    if(IsLimit()) {
        return m_ticket.m_limitPrice;
    }
    if(m_ticket.m_pSymbolInfo && m_ticket.m_pSymbolInfo->marketType == '2') {
        return CurrentPrice();
    }
    return SideQuote();
}

// A buy ticket closes the position's sell quantity, and a sell ticket its buy quantity.
double OrderRules::PositionCloseQuantity() const
{
    const trade_Position* position = m_ticket.m_pPosition;
    if(!position) {
        return 0.0;
    }
    return IsBuy() ? position->sellQuantity : position->buyQuantity;
}

OrdersInFlight OrderRules::InFlight() const
{
    // The ticket's own ledger wins over the login's; without a ledger or a symbol, nothing counts
    // as in flight.
    const OrderLedger* ledger = m_ticket.m_pLedger ? m_ticket.m_pLedger : LoginOrderLedger();
    const symbol_Info* symbol = m_ticket.m_pSymbolInfo;
    return ledger && symbol ? ledger->InFlight(symbol->accountKey, symbol->symbolId) : OrdersInFlight();
}

// Every branch passes through TruncatedQuantity, so the result is never negative and never above
// the spin's maximum.
int OrderRules::MaxQuantity() const
{
    switch(Kind().record) {
    case OrderKindTraits::eNoRecord:
        if(!m_ticket.m_pSymbolInfo) {
            return 0;
        }
        return TruncatedQuantity(CalcMaxOrderQuantity(
            m_ticket.m_pDb, *m_ticket.m_pSymbolInfo, m_ticket.m_direction,
            IsLimit() ? kGivenPrice : kMarketPrice, true, m_ticket.m_limitPrice, InFlight()));
    case OrderKindTraits::ePosition:
        return TruncatedQuantity(PositionCloseQuantity());
    default:
        // Kinds with a record take the held bill's quantity first, then the limit order's, and 0
        // when neither was found.
        if(m_ticket.m_pHoldBill) {
            return TruncatedQuantity(m_ticket.m_pHoldBill->quantity);
        }
        if(m_ticket.m_pLimitOrder) {
            return TruncatedQuantity(m_ticket.m_pLimitOrder->quantityOrder);
        }
        return 0;
    }
}

// The typed value is compared with the integer maximum: with a maximum of 12, 12.0 is sendable and
// 12.5 too large; NaN and anything below 1 are eQuantityNone.
OrderRules::QuantityVerdict OrderRules::CheckQuantity(double quantity) const
{
    if(!(quantity >= 1.0)) {
        return eQuantityNone;
    }
    // The bound the dialog shows ("1~max") is the one kept.
    return quantity > MaxQuantity() ? eQuantityTooLarge : eQuantitySendable;
}

bool OrderRules::IsShortOfMoney() const
{
    // Only orders with no record, that is new orders, can be short of money.
    if(Kind().record != OrderKindTraits::eNoRecord || !m_ticket.m_pSymbolInfo) {
        return false;
    }
    return CalcAffordableQuantity(m_ticket.m_pDb, *m_ticket.m_pSymbolInfo, m_ticket.m_direction,
                                  IsLimit() ? kGivenPrice : kMarketPrice, m_ticket.m_limitPrice,
                                  InFlight()) < 1.0;
}

namespace {

wxString FreeMarginText(const OrderTicket& ticket)
{
    const symbol_Info* symbol = ticket.m_pSymbolInfo;
    // Shows "---" when the account cannot be found.
    return symbol && symbol->GetAccount(ticket.m_pDb) ? FormatMoney(symbol->cachedAccount->marginFree)
                                                      : wxString("---");
}

} // namespace

wxString OrderRules::QuantityRangeText(int maximum) const
{
    // The money wording appears only when no unit fits and money is the cause; otherwise a maximum
    // of 0 shows as "1~0".
    if(maximum < 1 && IsShortOfMoney()) {
        return _("0: no free margin"); // short: the figure is in the refusal
    }
    return wxString::Format("1~%d", maximum);
}

wxString OrderRules::QuantityErrorText(int maximum) const
{
    if(maximum < 1 && IsShortOfMoney()) {
        return wxString::Format(_("Not enough money for one unit: free margin %s"), FreeMarginText(m_ticket));
    }
    return wxString::Format(_("Quantity Error! (1~%d)"), maximum);
}

OrderRules::DeliveryAction OrderRules::DeliveryActionOf(const trade_HoldBill& bill)
{
    // The order of tests matters: a paired bill (status '3') offers nothing, whatever its type.
    // Type '2' or status '2' withdraws before type '1' or an unset type applies, and any other
    // type offers nothing.
    if(bill.deliveryStatus == '3') {
        return eNoDeliveryAction; // paired: neither applied for again nor withdrawn
    }
    if(bill.deliveryType == '2' || bill.deliveryStatus == '2') {
        return eWithdrawDelivery;
    }
    if(bill.deliveryType == '1' || bill.deliveryType == 0) {
        return eApplyDelivery;
    }
    return eNoDeliveryAction;
}

// No bill, or a bill to apply for, gives the apply title; the default branch tells a paired bill
// from one of unknown type.
wxString OrderRules::DeliveryTitle(const trade_HoldBill* bill)
{
    if(!bill) {
        return _("Delivery Order");
    }
    switch(DeliveryActionOf(*bill)) {
    case eApplyDelivery:
        return _("Delivery Order");
    case eWithdrawDelivery:
        return _("UnDelivery Order");
    default:
        // Paired: the application stands and can only be looked at.
        return bill->deliveryStatus == '3' ? _("Delivery Order") : _("Exception Delivery Type");
    }
}

bool OrderRules::DisablesOkWhileWaiting(int kind, int orderType)
{
    // Every OK trait other than the two named here keeps OK disabled.
    switch(OrderKindTraits::Of(kind).ok) {
    case OrderKindTraits::eOkDisabledAtMarket:
        return orderType == eMarketOrder;
    case OrderKindTraits::eOkEnabled:
        return false;
    default:
        return true;
    }
}

OrderControlVisibility OrderRules::Visibility(int kind, int orderType, bool showMultiMargin)
{
    const OrderKindTraits& traits = OrderKindTraits::Of(kind);
    OrderControlVisibility shown;
    shown.orderType = traits.showsOrderType;
    shown.marginType = showMultiMargin;
    shown.limitPart = orderType == eLimitOrder;
    shown.stopProfit = traits.showsStops;
    // The point-difference row appears only on market orders of kinds that trade at the quote.
    shown.pointDiff = orderType == eMarketOrder && traits.tradesAtQuote;
    return shown;
}

bool OrderRules::GetTitle(wxString& title) const
{
    const OrderKindTraits& traits = Kind();
    wxString kindTitle = wxGetTranslation(traits.title);
    wxString detail;
    // Delivery kinds replace the kind's title with one chosen by the bill's delivery action.
    if(traits.request == OrderKindTraits::eHoldBillDelivery) {
        kindTitle = DeliveryTitle(m_ticket.m_pHoldBill);
    }
    if(traits.key == OrderKindTraits::eByOrderCode) {
        detail = wxString::Format(" [%s]", m_ticket.m_orderCodeRe);
    } else if(traits.record == OrderKindTraits::ePosition) {
        const symbol_Property* property = GetProperty();
        // Returning false here leaves the caller's title untouched.
        if(!property) {
            return false;
        }
        detail = wxString::Format(" [%s]", property->symbolName);
    }
    // Without a symbol, market type 0 is passed to HangTypeText.
    const char marketType = m_ticket.m_pSymbolInfo ? m_ticket.m_pSymbolInfo->marketType : 0;
    title = wxString::Format("%s%s - %s", kindTitle, detail, HangTypeText(marketType));
    return true;
}
