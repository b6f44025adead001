/*
 * Fills and keeps up a confirmation dialog's value rows for one symbol id. SetTexts writes the
 * rows, and OnInitDialog relabels the amount and charge captions. While the dialog exists it is
 * registered as an action trigger on the store's symbol price table, so each stored price of its
 * own symbol id rewrites the price row. Registration and removal both depend on a non-null store.
 */
#include "orders/BinaryOpQuickOrderConfirm.h"

#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "db/symbol_Property.h"
#include "orders/UnansweredOrdersNote.h"

#include <wx/sizer.h>

#include <wx/sizer.h>

BinaryOpQuickOrderConfirm::BinaryOpQuickOrderConfirm(RecordStore* db, int symbolId, const wxString& title)
    : CloseOrderConfirmBase(nullptr, wxID_ANY, title), m_pDb(db), m_symbolId(symbolId)
{
    if(m_pDb) {
        // Registered for the dialog's lifetime; the destructor removes it under the same null
        // check.
        m_pDb->m_symbol_price_table->AddActionTrigger(this);
    }
}

BinaryOpQuickOrderConfirm::~BinaryOpQuickOrderConfirm()
{
    if(m_pDb) {
        m_pDb->m_symbol_price_table->RemoveActionTrigger(this);
    }
}

void BinaryOpQuickOrderConfirm::SetTexts(const wxString& symbolName, const wxString& price,
                                         const wxString& amount, const wxString& side, const wxString& charge,
                                         bool showCharge)
{
    m_symbolNameValue->SetValue(symbolName);
    m_priceValue->SetValue(price);
    m_quantityValue->SetValue(amount);
    m_orderTypeValue->SetValue(side);
    m_orderCodeValue->SetValue(charge);
    // The charge caption and value are shown or hidden together, and the sizer fits the dialog
    // again so that a hidden row leaves no gap.
    m_orderCodeCaption->Show(showCharge);
    m_orderCodeValue->Show(showCharge);
    GetSizer()->Fit(this);
}

void BinaryOpQuickOrderConfirm::SetUnanswered(const std::vector<wxString>& unanswered)
{
    UnansweredOrdersNote::Add(*this, *m_confirmOk, *m_confirmCancel, unanswered);
}

wxString BinaryOpQuickOrderConfirm::GetText(int row) const
{
    const wxTextCtrl* values[] = {m_symbolNameValue, m_priceValue, m_quantityValue, m_orderTypeValue,
                                  m_orderCodeValue};
    // Rows are 0 symbol, 1 price, 2 amount, 3 side and 4 charge; any other row yields an empty
    // string instead of indexing outside the array.
    return row >= 0 && row < 5 ? values[row]->GetValue() : wxString();
}

void BinaryOpQuickOrderConfirm::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    m_quantityCaption->SetLabel(_("Order Amount:"));
    m_orderCodeCaption->SetLabel(_("Order Charge:"));
    // Laid out again even when the dialog keeps its size: the captions are.
    GetSizer()->Fit(this);
    Layout();
}

void BinaryOpQuickOrderConfirm::afterUpdate(const symbol_price& stored, CTransaction*, void*)
{
    // The order's own symbol only: another of the same name is another market.
    if(stored.symbolId != m_symbolId || !stored.GetSymbolProperty(m_pDb)) {
        return;
    }
    // The price is formatted with the digits of the symbol property that GetSymbolProperty cached
    // in the check above.
    m_priceValue->SetValue(FormatPrice(stored.lastPrice, stored.cachedSymbolProperty->digits));
}
