// The order dialog's requests, sent through the order flow, and what the
// dialog does at each of its steps.
#include "common/ModalMessageBox.h"
#include "common/SettingsAccessors.h"
#include "connection/ErrorTextTable.h"
#include "db/RecordStore.h"
#include "funds/FinancingGoods.h"
#include "funds/FinancingGoodsRules.h"
#include "funds/GoodsMgrPanel.h"
#include "layouts/wxSpinCtrlDouble_.h"
#include "orders/MarketOrderConfirm.h"
#include "orders/OrderDialog.h"
#include "orders/OrderRules.h"
#include "orders/UnansweredOrdersNote.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>
#include <vector>
#include <wx/intl.h>

namespace {
// Spin values read back from their text against the record's own values.
bool SamePrice(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}
} // namespace

bool OrderDialog::ReadInputs(OrderInputs& inputs)
{
    inputs.quantity = std::isnan(m_quantity) ? 0.0 : m_quantity;
    inputs.stopLoss = m_stopLossSpin->GetValue();
    inputs.takeProfit = m_takeProfitSpin->GetValue();
    inputs.usePointDiff = m_pointDiffCheck->GetValue();
    inputs.pointDiff = static_cast<int>(m_pointDiffSpin->GetValue());
    inputs.expireSelection = m_expireCombo->GetSelection();
    inputs.withoutMargin = m_marginTypeCombo->IsShown() && m_marginTypeCombo->GetSelection() == 1;
    // What the trader sees in a field is what goes, read by its rule, or
    // nothing goes: the checks, the confirmation and the request all take
    // these values.
    double pointDiff = inputs.pointDiff;
    std::vector<std::pair<const wxSpinCtrlDouble_*, double*>> typed;
    if(m_quantitySpin->IsEnabled()) {
        typed.emplace_back(m_quantitySpin, &inputs.quantity);
    }
    if(m_orderType == eLimitOrder && Kind().opens) {
        typed.emplace_back(m_priceSpin, &m_limitPrice);
    }
    if(Kind().editsStops && m_stopLossSpin->IsEnabled()) {
        typed.emplace_back(m_stopLossSpin, &inputs.stopLoss);
        typed.emplace_back(m_takeProfitSpin, &inputs.takeProfit);
    }
    if(inputs.usePointDiff && m_pointDiffSpin->IsShown()) {
        typed.emplace_back(m_pointDiffSpin, &pointDiff);
    }
    const wxString refused = wxSpinCtrlDouble_::ReadEach(typed);
    if(!refused.empty()) {
        ShowError(refused, MessageLine::kOwnCode, true, true);
        RequestRefresh();
        return false;
    }
    inputs.pointDiff = static_cast<int>(pointDiff);
    return true;
}

bool OrderDialog::Confirm(OrderRequest& request, const std::vector<wxString>& unanswered)
{
    int result = wxID_CANCEL;
    {
        ModalScope modal(*this);
        MarketOrderConfirm confirm(m_pDb, this);
        confirm.m_orderKind = m_openCloseType;
        confirm.m_pSetOrder = std::get_if<sFFixSetOrder>(&request);
        confirm.m_pModifyOrder = std::get_if<sFFixModifyOrder>(&request);
        confirm.m_pCancelOrder = std::get_if<sFFixCancelOrder>(&request);
        confirm.m_pDeliveryOrder = std::get_if<sFFixHoldBillDelivery>(&request);
        confirm.m_pPositionClose = std::get_if<sFFixPositionCloseOrder>(&request);
        confirm.SetUnanswered(unanswered);
        result = confirm.ShowModal();
    }
    // The dialog may have been closed while the confirmation was up.
    return UnansweredOrdersNote::Sends(result, !unanswered.empty()) && !m_closing;
}

bool OrderDialog::DisablesOk() const
{
    return OrderRules::DisablesOkWhileWaiting(m_openCloseType, m_orderType);
}

void OrderDialog::OnOK(wxCommandEvent& event)
{
    event.Skip();
    if(!CheckAll(true, true)) {
        return;
    }
    switch(Kind().request) {
    case OrderKindTraits::eModifyOrder:
    case OrderKindTraits::eCancelOrder:
        OnModifyOrder(event);
        return;
    case OrderKindTraits::eHoldBillDelivery:
        OnDeliveryOrder(event);
        return;
    case OrderKindTraits::ePositionClose:
        OnClosePosition(event);
        return;
    case OrderKindTraits::eSetOrder:
        break;
    }
    OrderInputs inputs;
    if(!ReadInputs(inputs)) {
        return;
    }
    m_flow.Send(m_openCloseType, BuildSetOrder(OrderRules(*this), inputs));
}

void OrderDialog::Refused(const FinalOrderCheck::Verdict& verdict)
{
    using V = FinalOrderCheck::Verdict;
    switch(verdict.failure) {
    case V::eTakeProfit:
    case V::eStopLoss:
        UpdateStopProfitDisplay();
        break;
    case V::eLimitPrice:
        UpdateStopProfitDisplay();
        UpdateLimitPart();
        break;
    default:
        break;
    }
    ShowError(verdict.message, MessageLine::kOwnCode, true, true);
    RequestRefresh(); // the bounds and the range of this moment
}

void OrderDialog::OnModifyOrder(wxCommandEvent& event)
{
    event.Skip();
    if(!CheckAll(true, true)) {
        return;
    }
    if(Kind().request != OrderKindTraits::eModifyOrder) {
        m_flow.Send(m_openCloseType, BuildCancelOrder(m_orderCodeRe));
        return;
    }
    double stopLoss = 0.0;
    double takeProfit = 0.0;
    if(m_orderType == eLimitOrder && m_pLimitOrder) {
        stopLoss = m_pLimitOrder->stopLoss;
        takeProfit = m_pLimitOrder->takeProfit;
        m_limitPrice = m_pLimitOrder->orderPrice; // the bounds lie from its price
    } else if(m_pHoldBill) {
        stopLoss = m_pHoldBill->stopLoss;
        takeProfit = m_pHoldBill->takeProfit;
    }
    OrderInputs inputs;
    if(!ReadInputs(inputs)) {
        return;
    }
    if(SamePrice(inputs.stopLoss, stopLoss) && SamePrice(inputs.takeProfit, takeProfit)) {
        Close(false); // nothing changed: nothing to send
        return;
    }
    // The checks of a new order: a price the next tick would trigger is refused.
    m_flow.Send(m_openCloseType, BuildModifyOrder(m_orderCodeRe, inputs.stopLoss, inputs.takeProfit));
}

void OrderDialog::OnDeliveryOrder(wxCommandEvent& event)
{
    event.Skip();
    if(!m_pHoldBill) {
        return;
    }
    const OrderRules::DeliveryAction action = OrderRules::DeliveryActionOf(*m_pHoldBill);
    if(action == OrderRules::eNoDeliveryAction) {
        ShowError(_("Delivery can no longer be applied for or withdrawn"), -1, true, true);
        return;
    }
    m_flow.Send(m_openCloseType,
                BuildHoldBillDelivery(m_pHoldBill->orderCode, action == OrderRules::eApplyDelivery));
}

void OrderDialog::OnClosePosition(wxCommandEvent& event)
{
    event.Skip();
    if(!m_pPosition) {
        return;
    }
    OrderInputs inputs;
    if(!ReadInputs(inputs)) {
        return;
    }
    // More than is open is refused, never cut to what is open and sent.
    m_flow.Send(m_openCloseType, BuildPositionCloseOrder(OrderRules(*this), *m_pPosition, inputs));
}

void OrderDialog::Answered(int code, const wxString& text)
{
    if(m_closing) {
        return;
    }
    if(code == 0) {
        Close(false);
        return;
    }
    if(code == kFinancingQuestionCode) {
        if(AskFinancingGoods()) {
            Close(false);
        }
        return;
    }
    ShowError(text, code, true, true);
}

void OrderDialog::TellFate(const wxString& text, bool good)
{
    if(m_closing) {
        return;
    }
    ModalScope box(*this);
    m_messageExpiry = m_messageLine.Show(text, good ? MessageLine::kOwnNotice : MessageLine::kOwnCode, true,
                                         true, OrderFlow::FateCaption());
    FitToControls();
    // Carried out late, it ends the window as an answer in time does: one
    // more OK would send it twice.
    if(good && !m_flow.IsWaiting() && !m_flow.HasUnanswered()) {
        Close(false);
    }
}

void OrderDialog::Waiting(bool waiting, const wxString& text)
{
    if(m_closing) {
        return;
    }
    if(DisablesOk()) {
        m_marketOk->Enable(!waiting);
    }
    if(waiting) {
        // Kept while it waits: that the order is on its way shows on the line, not only in a grey OK.
        m_messageLine.Show(text, MessageLine::kOwnNotice, false, true);
        m_messageExpiry = wxInvalidDateTime;
        FitToControls();
    } else {
        m_messageLine.Clear(); // what came of it is said next
    }
}

bool OrderDialog::AskFinancingGoods()
{
    RecordStore* db = m_pDb;
    const auto* symbols = db ? db->m_symbol_Info_table.get() : nullptr;
    if(!symbols) {
        return false;
    }
    const auto found = symbols->GetIndexByPrimary().find(m_symbolId);
    if(found == symbols->GetIndexByPrimary().end() || !found->GetSymbolProperty(db)) {
        return false;
    }
    const wxString question =
        wxString::Format(_("%s\nAre you sure financing goods?"), GetErrorText(kFinancingQuestionCode));
    ModalScope box(*this);
    if(ModalMessageBox::Show(question, _("ErrorMessage"), wxYES_NO | wxICON_QUESTION | wxCENTRE, this) !=
       wxYES) {
        return false;
    }
    const int symbolId = m_symbolId;
    const wxString symbolName = found->cachedSymbolProperty->symbolName;
    HostManager* mgr = m_mgr;
    GoodsMgrPanel::ShowGoodsPage(db, mgr, [db, mgr, symbolId, symbolName]() {
        const auto& bySymbol = db->m_SymbolInventory_table->GetIndex<BySymbolId>();
        const auto row = bySymbol.find(symbolId);
        if(row == bySymbol.end()) {
            ModalMessageBox::Show(wxString::Format(_("not find %s symbol inventory"), symbolName),
                                  _("ErrorMessage"), wxOK | wxCENTRE);
            return;
        }
        FinancingGoods dialog(db, mgr, FinancingGoodsRules::eApply, *row, nullptr);
        dialog.ShowModal();
    });
    return true;
}
