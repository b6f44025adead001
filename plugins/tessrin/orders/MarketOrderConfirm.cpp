/*
 * Shows the confirmation of one order request before it is sent. It fills up to eight caption and
 * value rows from the request pointer that the order kind's traits select: a set order that opens
 * or closes, a modification, a cancel, a delivery or withdrawal, or a position close, each
 * relabelling or hiding rows its own way. While open it observes the price and account tables. For
 * kinds that trade at the quote, each price update of the request's symbol rewrites the request's
 * own price and the shown one, and for opening kinds the risk warning is recomputed. Fill returns
 * false when its request or a record it needs is missing.
 */
#include "orders/MarketOrderConfirm.h"

#include "common/Colours.h"
#include "connection/RecordFromFix.h"
#include "db/CodeTexts.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "db/TradeArithmetic.h"
#include "orders/FinalOrderCheck.h"
#include "orders/OrderKindTraits.h"
#include "orders/UnansweredOrdersNote.h"

#include <algorithm>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
// The rows index both Caption and Value, whose arrays must list their controls in this same order.
constexpr int kRowCount = 8;
enum Row {
    eNameRow = 0,
    eSideRow,
    ePriceRow,
    eQuantityRow,
    eOrderTypeRow,
    eStopLossRow,
    eTakeProfitRow,
    eMarginRow
};

bool IsMarketCode(char code)
{
    // Only orders with these type codes have their price replaced by quote updates in afterUpdate.
    return code == '1' || code == '2';
}
} // namespace

MarketOrderConfirm::MarketOrderConfirm(RecordStore* store, wxWindow* parent)
    : NewOrderConfirmBase(parent, wxID_ANY, _("orderConfrimDlg")), m_pDb(store)
{
    // Between the rows and the buttons.
    m_riskWarning = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_riskWarning->SetForegroundColour(Colours::kAlertText);
    m_riskWarning->Hide();
    // Hidden until UpdateRiskWarning finds a warning to show.
    GetSizer()->Insert(1, m_riskWarning, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    // Each table is observed only where it exists; the destructor asks each observer base for its
    // table rather than asking the store.
    if(m_pDb && m_pDb->m_symbol_price_table) {
        m_pDb->m_symbol_price_table->AddActionTrigger(this);
    }
    if(m_pDb && m_pDb->m_user_Account_table) {
        m_pDb->m_user_Account_table->AddActionTrigger(this);
    }
}

MarketOrderConfirm::~MarketOrderConfirm()
{
    if(CObjectFactory<symbol_price>* table = CActionTrigger<symbol_price>::GetObservedTable()) {
        table->RemoveActionTrigger(this);
    }
    if(CObjectFactory<user_Account>* table = CActionTrigger<user_Account>::GetObservedTable()) {
        table->RemoveActionTrigger(this);
    }
}

void MarketOrderConfirm::SetUnanswered(const std::vector<wxString>& unanswered)
{
    UnansweredOrdersNote::Add(*this, *m_confirmOk, *m_confirmCancel, unanswered);
}

wxStaticText* MarketOrderConfirm::Caption(int row) const
{
    wxStaticText* const captions[kRowCount] = {m_symbolNameCaption, m_sideCaption,      m_priceCaption,
                                               m_quantityCaption,   m_orderTypeCaption, m_stopLossCaption,
                                               m_takeProfitCaption, m_marginTypeCaption};
    // A row outside 0 to 7 gives nullptr; ShowRow dereferences the result, so the rows it is given
    // must lie in range.
    return row >= 0 && row < kRowCount ? captions[row] : nullptr;
}

wxTextCtrl* MarketOrderConfirm::Value(int row) const
{
    wxTextCtrl* const values[kRowCount] = {m_symbolNameValue, m_sideValue,      m_priceValue,
                                           m_quantityValue,   m_orderTypeValue, m_stopLossValue,
                                           m_takeProfitValue, m_marginTypeValue};
    return row >= 0 && row < kRowCount ? values[row] : nullptr;
}

wxString MarketOrderConfirm::GetRowValue(int row) const
{
    const wxTextCtrl* value = Value(row);
    return value ? value->GetValue() : wxString();
}

wxString MarketOrderConfirm::GetRowCaption(int row) const
{
    const wxStaticText* caption = Caption(row);
    return caption ? caption->GetLabel() : wxString();
}

bool MarketOrderConfirm::IsRowShown(int row) const
{
    const wxTextCtrl* value = Value(row);
    return value && value->IsShown();
}

wxString MarketOrderConfirm::GetRiskWarning() const
{
    return m_riskText;
}

void MarketOrderConfirm::UpdateRiskWarning()
{
    // Only a set order can carry a warning; no ledger is passed, so the current login's ledger is
    // used.
    const wxString warning =
        m_pSetOrder ? FinalOrderCheck::RiskWarning(m_pDb, m_orderKind, *m_pSetOrder) : wxString();
    // An unchanged text skips the relayout, so repeated price ticks do not refit the dialog each
    // time.
    if(warning == m_riskText) {
        return;
    }
    m_riskText = warning;
    m_riskWarning->SetLabel(warning);
    m_riskWarning->Show(!warning.empty());
    // Wrapped to the client width less 20, but at least 200: a client width of 180 wraps at 200.
    m_riskWarning->Wrap(std::max(GetClientSize().x - 20, 200));
    // Fit before Layout lets the dialog grow or shrink with the warning.
    GetSizer()->Fit(this);
    Layout();
}

void MarketOrderConfirm::ShowRow(int row, bool show)
{
    Caption(row)->Show(show);
    Value(row)->Show(show);
}

const symbol_Info* MarketOrderConfirm::FindSymbol(int symbolId) const
{
    if(!m_pDb || !m_pDb->m_symbol_Info_table) {
        return nullptr;
    }
    const auto& symbols = m_pDb->m_symbol_Info_table->GetIndexByPrimary();
    const auto found = symbols.find(symbolId);
    return found != symbols.end() ? &*found : nullptr;
}

wxString MarketOrderConfirm::PriceText(const symbol_Info& symbol, double price, bool trim) const
{
    // The symbol's property must already be resolved: every caller checks GetSymbolProperty before
    // it formats a price.
    return FormatPrice(price, symbol.cachedSymbolProperty->digits, trim);
}

void MarketOrderConfirm::OnInitDialog(wxInitDialogEvent& event)
{
    // Skip keeps the base's own handling of the initialisation.
    event.Skip();
    if(Fill()) {
        // Laid out again even when the dialog keeps its size: the captions are.
        GetSizer()->Fit(this);
        Layout();
    }
}

bool MarketOrderConfirm::Fill()
{
    // kind.request decides which request pointer is read; the other pointers are not looked at
    // here.
    const OrderKindTraits& kind = OrderKindTraits::Of(m_orderKind);
    switch(kind.request) {
    case OrderKindTraits::eSetOrder: {
        if(!m_pSetOrder) {
            return false;
        }
        const symbol_Info* symbol = FindSymbol(m_pSetOrder->symbolId);
        if(!symbol || !symbol->GetSymbolProperty(m_pDb)) {
            return false;
        }
        const char code = m_pSetOrder->orderType;
        m_symbolNameValue->ChangeValue(symbol->cachedSymbolProperty->symbolName);
        m_sideValue->ChangeValue(SideWordText(m_pSetOrder->side));
        m_priceValue->ChangeValue(PriceText(*symbol, m_pSetOrder->price));
        m_quantityValue->ChangeValue(FormatMoney(m_pSetOrder->quantity));
        // Type codes '3' and '4' read as a new limit order; any other code goes through
        // OrderOperTypeText.
        m_orderTypeValue->ChangeValue(code == '3' || code == '4' ? _("NewLimitOrder")
                                                                 : OrderOperTypeText(code));
        // Only an opening order gets the risk warning and the stop-loss, take-profit and margin
        // rows.
        if(kind.opens) {
            UpdateRiskWarning();
            m_stopLossValue->ChangeValue(PriceText(*symbol, m_pSetOrder->stopLoss));
            m_takeProfitValue->ChangeValue(PriceText(*symbol, m_pSetOrder->takeProfit));
            // Margin trade type '3' is shown as without margin.
            m_marginTypeValue->ChangeValue(m_pSetOrder->marginTradeType == '3' ? _("WithoutMarginTradeType")
                                                                               : _("marginTradeType"));
        } else {
            // A closing order reuses the stop-loss row for the code of the bill it closes, and
            // hides the take-profit and margin rows.
            m_stopLossCaption->SetLabel(_("OrderCode:"));
            m_stopLossValue->ChangeValue(NarrowText(m_pSetOrder->closeOrderCode));
            ShowRow(eTakeProfitRow, false);
            ShowRow(eMarginRow, false);
        }
        return true;
    }
    case OrderKindTraits::eModifyOrder: {
        if(!m_pModifyOrder) {
            return false;
        }
        const wxString orderCode = NarrowText(m_pModifyOrder->orderCode);
        const symbol_Info* symbol = nullptr;
        char side = 0;
        // The code is looked for first among hold bills, then among limit orders; the price,
        // quantity and order-type rows are relabelled to show the code, stop-loss and take-profit.
        const auto hold = m_pDb->m_trade_HoldBill_table->Find(orderCode);
        if(hold != m_pDb->m_trade_HoldBill_table->GetIndexByPrimary().end()) {
            symbol = hold->GetSymbolInfo(m_pDb) ? hold->cachedSymbolInfo.Get() : nullptr;
            side = hold->side;
        } else {
            const auto& limits = m_pDb->m_trade_Limit_table->GetIndexByPrimary();
            const auto limit = limits.find(orderCode);
            if(limit == limits.end()) {
                return false;
            }
            symbol = limit->GetSymbolInfo(m_pDb) ? limit->cachedSymbolInfo.Get() : nullptr;
            side = limit->side;
        }
        if(!symbol || !symbol->GetSymbolProperty(m_pDb)) {
            return false;
        }
        m_symbolNameValue->ChangeValue(symbol->cachedSymbolProperty->symbolName);
        m_sideValue->ChangeValue(SideWordText(side));
        m_priceCaption->SetLabel(_("OrderCode:"));
        m_priceValue->ChangeValue(orderCode);
        m_quantityCaption->SetLabel(_("StopLoss:"));
        m_quantityValue->ChangeValue(PriceText(*symbol, m_pModifyOrder->stopLoss));
        m_orderTypeCaption->SetLabel(_("TakeProfit:"));
        m_orderTypeValue->ChangeValue(PriceText(*symbol, m_pModifyOrder->takeProfit));
        // The three lower rows are hidden.
        ShowRow(eStopLossRow, false);
        ShowRow(eTakeProfitRow, false);
        ShowRow(eMarginRow, false);
        return true;
    }
    case OrderKindTraits::eCancelOrder: {
        if(!m_pCancelOrder) {
            return false;
        }
        const wxString orderCode = NarrowText(m_pCancelOrder->orderCode);
        const auto& limits = m_pDb->m_trade_Limit_table->GetIndexByPrimary();
        const auto limit = limits.find(orderCode);
        if(limit == limits.end() || !limit->GetSymbolInfo(m_pDb)) {
            return false;
        }
        // A cancel shows the limit order's own side, price and quantity, not values from the
        // request.
        const symbol_Info& symbol = *limit->cachedSymbolInfo;
        if(!symbol.GetSymbolProperty(m_pDb)) {
            return false;
        }
        // What is cancelled, as its close shows a bill; the title and the
        // type say that OK cancels it.
        SetTitle(wxGetTranslation(kind.title));
        m_symbolNameValue->ChangeValue(symbol.cachedSymbolProperty->symbolName);
        m_sideValue->ChangeValue(SideWordText(limit->side));
        m_priceValue->ChangeValue(PriceText(symbol, limit->orderPrice));
        m_quantityValue->ChangeValue(FormatMoney(limit->quantityOrder));
        // The limit type's text goes inside "Cancel %s", so the row names what is cancelled.
        m_orderTypeValue->ChangeValue(wxString::Format(_("Cancel %s"), LimitOrderTypeText(limit->limitType)));
        m_stopLossCaption->SetLabel(_("OrderCode:"));
        m_stopLossValue->ChangeValue(orderCode);
        ShowRow(eTakeProfitRow, false);
        ShowRow(eMarginRow, false);
        return true;
    }
    case OrderKindTraits::eHoldBillDelivery: {
        if(!m_pDeliveryOrder) {
            return false;
        }
        const auto hold = m_pDb->m_trade_HoldBill_table->Find(NarrowText(m_pDeliveryOrder->orderCode));
        if(hold == m_pDb->m_trade_HoldBill_table->GetIndexByPrimary().end() || !hold->GetSymbolInfo(m_pDb)) {
            return false;
        }
        const symbol_Info& symbol = *hold->cachedSymbolInfo;
        if(!symbol.GetSymbolProperty(m_pDb)) {
            return false;
        }
        m_symbolNameValue->ChangeValue(symbol.cachedSymbolProperty->symbolName);
        m_sideValue->ChangeValue(SideWordText(hold->side));
        m_priceCaption->SetLabel(_("DeliveryPrice:"));
        m_priceValue->ChangeValue(PriceText(symbol, hold->holdPrice, false));
        m_quantityValue->ChangeValue(FormatMoney(hold->quantity));
        // What the request does, as it carries it: apply, or withdraw.
        m_orderTypeValue->ChangeValue(m_pDeliveryOrder->apply == '1' ? _("Delivery Order")
                                                                     : _("UnDelivery Order"));
        // Rows 5 to 7 are hidden, leaving five rows.
        for(int row = eStopLossRow; row < kRowCount; ++row) {
            ShowRow(row, false);
        }
        return true;
    }
    case OrderKindTraits::ePositionClose: {
        if(!m_pPositionClose) {
            return false;
        }
        const symbol_Info* symbol = FindSymbol(m_pPositionClose->symbolId);
        if(!symbol || !symbol->GetSymbolProperty(m_pDb)) {
            return false;
        }
        m_symbolNameValue->ChangeValue(symbol->cachedSymbolProperty->symbolName);
        m_sideValue->ChangeValue(SideWordText(m_pPositionClose->side));
        m_priceValue->ChangeValue(PriceText(*symbol, m_pPositionClose->price));
        m_quantityValue->ChangeValue(FormatMoney(m_pPositionClose->quantity));
        m_orderTypeValue->ChangeValue(_("Close Position"));
        ShowRow(eStopLossRow, false);
        ShowRow(eTakeProfitRow, false);
        ShowRow(eMarginRow, false);
        return true;
    }
    }
    // A request kind that none of the cases handles fills nothing.
    return false;
}

void MarketOrderConfirm::afterUpdate(const symbol_price& stored, CTransaction* /*transaction*/,
                                     void* /*reserved*/)
{
    // Quote updates matter only to kinds that trade at the quote.
    if(!OrderKindTraits::Of(m_orderKind).tradesAtQuote) {
        return;
    }
    int symbolId = 0;
    char code = 0;
    char side = 0;
    double* price = nullptr;
    // A set order is repriced if present, otherwise a position close; with neither, the update is
    // ignored.
    if(m_pSetOrder) {
        symbolId = m_pSetOrder->symbolId;
        code = m_pSetOrder->orderType;
        side = m_pSetOrder->side;
        price = &m_pSetOrder->price;
    } else if(m_pPositionClose) {
        symbolId = m_pPositionClose->symbolId;
        code = m_pPositionClose->orderType;
        side = m_pPositionClose->side;
        price = &m_pPositionClose->price;
    } else {
        return;
    }
    // Updates of other symbols, a price record whose property does not resolve, or a type code
    // other than '1' or '2' change nothing.
    if(stored.symbolId != symbolId || !stored.GetSymbolProperty(m_pDb) || !IsMarketCode(code)) {
        return;
    }
    const symbol_Info* symbol = FindSymbol(symbolId);
    if(!symbol) {
        return;
    }
    double sellQuote = 0.0;
    double buyQuote = 0.0;
    // Fills the symbol's sell and buy quotes. Outside market '2', side 'b' takes buyQuote and any
    // other side takes sellQuote. The value is written into the request itself, so OK sends the
    // price shown.
    CalcStopProfitBounds(m_pDb, *symbol, sellQuote, buyQuote);
    // Market '2' trades at the last price itself, as the order dialog sends it.
    *price = symbol->marketType == '2' ? stored.lastPrice : side == 'b' ? buyQuote : sellQuote;
    // The check above covered the price record's property, not the symbol's; PriceText needs the
    // symbol's resolved, so it is checked before the shown price changes.
    if(symbol->GetSymbolProperty(m_pDb)) {
        m_priceValue->ChangeValue(PriceText(*symbol, *price));
    }
    if(OrderKindTraits::Of(m_orderKind).opens) {
        // The warning is taken at the request's price, so it is recomputed.
        UpdateRiskWarning();
    }
}

void MarketOrderConfirm::afterUpdate(const user_Account& stored, CTransaction* /*transaction*/,
                                     void* /*reserved*/)
{
    // Only an update of the request's own account, for an opening kind, can move the warning.
    if(m_pSetOrder && stored.accountKey == m_pSetOrder->accountKey &&
       OrderKindTraits::Of(m_orderKind).opens) {
        UpdateRiskWarning();
    }
}
