/*
 * Computes, from a symbol's property and price records, the values a quick-trade panel needs: the
 * digits, the price of one point, the last price and the sell and buy bounds. The constructor
 * reads the records once. Caption, CheckStops, StopStart and BuildRequest then use only those
 * copies and the held symbol reference, which must outlive the object. If a record link fails,
 * every number stays zero and IsValid is false.
 */
#include "panes/QuickOrderQuote.h"

#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "db/TradeArithmetic.h"

#include <cstring>
#include <wx/intl.h>

QuickOrderQuote::QuickOrderQuote(RecordStore* db, const symbol_Info& symbol) : m_symbol(symbol)
{
    // Each Get call fills the cached pointer that the following lines dereference; an early return
    // leaves m_valid false.
    if(!symbol.GetSymbolProperty(db) || !symbol.cachedSymbolProperty->GetSymbolPrice(db)) {
        return;
    }
    const symbol_Property& property = *symbol.cachedSymbolProperty;
    const symbol_price& quote = *property.cachedSymbolPrice;
    m_name = property.symbolName;
    m_digits = quote.digits;
    m_point = PointsToPrice(1, quote.digits);
    m_base = quote.lastPrice;
    // Fills m_sell and m_buy through their references.
    CalcStopProfitBounds(db, symbol, m_sell, m_buy);
    m_valid = true;
}

wxString QuickOrderQuote::Caption() const
{
    // An aggregate symbol shows only its last price.
    if(m_symbol.marketType == '2') {
        return FormatPrice(m_base, m_digits);
    }
    // As a quote is read: the bid, then the ask.
    return wxString::Format(_("%s  Bid %s / Ask %s"), m_name, FormatPrice(m_sell, m_digits),
                            FormatPrice(m_buy, m_digits));
}

wxString QuickOrderQuote::CheckStops(char side, double stopLoss, double takeProfit) const
{
    const double takeProfitDistance = m_symbol.takeProfitPoints * m_point;
    const double stopLossDistance = m_symbol.stopLossPoints * m_point;
    // A zero price means none and is not checked; a negative one fails because valid needs a price
    // above zero.
    if(takeProfit != 0.0) {
        // For example, with m_sell 100, m_point 0.1 and 5 take-profit points, a buy's take profit
        // must be at least 100.5.
        const bool valid = takeProfit > 0.0 && (side == 'b' ? takeProfit >= m_sell + takeProfitDistance
                                                            : takeProfit <= m_buy - takeProfitDistance);
        if(!valid) {
            return _("Take Profit Price Invalid");
        }
    }
    if(stopLoss != 0.0) {
        // In the same case, with 5 stop-loss points, a buy's stop loss must be at most 99.5.
        const bool valid = stopLoss > 0.0 && (side == 'b' ? stopLoss <= m_sell - stopLossDistance
                                                          : stopLoss >= m_buy + stopLossDistance);
        if(!valid) {
            return _("Stop Loss Price Invalid");
        }
    }
    return wxString();
}

double QuickOrderQuote::StopStart(bool stopLoss, bool up) const
{
    // A buy's stops are judged against the sell quote, a sell's against the buy quote.
    const bool buy = stopLoss != up;
    const double distance = (stopLoss ? m_symbol.stopLossPoints : m_symbol.takeProfitPoints) * m_point;
    return (buy ? m_sell : m_buy) + (up ? distance : -distance);
}

sFFixSetOrder QuickOrderQuote::BuildRequest(char side, const Inputs& inputs) const
{
    sFFixSetOrder request;
    // Zeroing first leaves every field not set below at zero, sideListValue included when the list
    // is empty or unparsable.
    std::memset(&request, 0, sizeof request);
    const bool aggregate = m_symbol.marketType == '2';
    request.accountKey = m_symbol.accountKey;
    request.side = side;
    // Outside the aggregate market a buy is priced at the buy quote and a sell at the sell quote.
    request.price = aggregate ? m_base : side == 'b' ? m_buy : m_sell;
    request.quantity = inputs.quantity;
    // The aggregate market opens with its own market-order code.
    request.orderType = aggregate ? 'C' : '1';
    request.buySpreadPoints = m_symbol.askSpreadPoints;
    request.sellSpreadPoints = m_symbol.bidSpreadPoints;
    // With the point diff switched off, the request carries kOpenPointDiff.
    request.pointDiff = inputs.usePointDiff ? inputs.pointDiff : kOpenPointDiff;
    request.stopLoss = inputs.stopLoss;
    request.takeProfit = inputs.takeProfit;
    request.symbolId = m_symbol.symbolId;
    request.marginTradeType = m_symbol.marginType;
    const wxArrayString& list = side == 'b' ? m_symbol.buyMarginList : m_symbol.sellMarginList;
    double first = 0.0;
    // Only the side list's first entry counts, parsed in the C locale.
    if(!list.empty() && list[0].ToCDouble(&first)) {
        request.sideListValue = first;
    }
    return request;
}
