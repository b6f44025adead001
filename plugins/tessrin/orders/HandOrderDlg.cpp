/*
 * Runs the hang-order dialog's window. On init it fills the symbol list with market-type '3'
 * symbols, each carrying its id as client data, and the warehouse list from the configured store
 * names. It then either preselects a symbol (mode 0) or shows the given hang order with every
 * field locked except the price in mode 2. OK passes the field texts to HangOrderEntry::Confirm
 * against the process-wide store: a refusal puts its reason on the status line, and an added or
 * re-priced order saves the store before the modal loop ends.
 */
#include "orders/HandOrderDlg.h"

#include "common/TessrinConfig.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "orders/HangOrderEntry.h"
#include "orders/HangOrderFactory.h"

#include <algorithm>
#include <cstdint>
#include <pelmora/clConfig.h>
#include <wx/intl.h>

namespace {
// No symbol's decimals known: money's.
constexpr int kUnknownDecimals = 2;
} // namespace

// The parent is dropped: the base is made with nullptr, so the dialog has no parent window.
HandOrderDlg::HandOrderDlg(wxWindow* /*parent*/, RecordStore* store)
    : HandOrderDlgBase(nullptr, wxID_ANY, _("Hand Order")), m_db(store),
      m_status(m_textCtrlStatus, _("ErrorMessage"), MessageLine::eLineOnly)
{}

void HandOrderDlg::OnInitDialog(wxInitDialogEvent& /*event*/)
{
    // Every key typed stays in the boxes: OK reads them by the rule of a
    // typed number and says why it refuses one.
    m_comboBoxQty->SetValue("1");

    m_comboBoxBS->Append(_("Buy"));
    m_comboBoxBS->Append(_("Sell"));
    // Index 0 is Buy and 1 is Sell, as appended; an unset side (0) selects Sell.
    m_comboBoxBS->SetSelection(m_side == 'b' ? 0 : 1);

    // Both lists are filled before the mode is applied, because ShowHangOrder and the mode-0
    // preselection choose entries by their text, which must already be there.
    FillSymbols();
    FillStoreNames();

    const wxString modeText = HangOrderEntry::ModeText(m_mode);
    m_buttonOK->SetLabel(modeText);
    if(m_mode == HangOrderEntry::eGuaPai) {
        if(!m_hangOrder.symbolName.empty()) {
            m_comboBoxSymbol->SetStringSelection(m_hangOrder.symbolName);
        }
        SetTitle(modeText);
    } else if(m_mode == HangOrderEntry::eZaiPai || m_mode == HangOrderEntry::eHuanJia) {
        ShowHangOrder();
    }
}

void HandOrderDlg::FillSymbols()
{
    if(m_db && m_db->m_symbol_Info_table) {
        for(const symbol_Info& symbol : m_db->m_symbol_Info_table->GetIndexByPrimary()) {
            // Only symbols whose property record resolves and whose market type is '3' are listed;
            // the id is kept as a pointer-sized integer and read back by PriceDecimals.
            if(symbol.GetSymbolProperty(m_db) && symbol.marketType == '3') {
                m_comboBoxSymbol->Append(symbol.cachedSymbolProperty->symbolName,
                                         reinterpret_cast<void*>(static_cast<intptr_t>(symbol.symbolId)));
            }
        }
    }
    // Preselecting the first symbol gives OK a name; with an empty list the name is empty and
    // Confirm answers eSymbolInvalid.
    if(!m_comboBoxSymbol->IsListEmpty()) {
        m_comboBoxSymbol->SetSelection(0);
    }
}

void HandOrderDlg::FillStoreNames()
{
    const clConfig config(TessrinConfig::GetFilePath(), false);
    for(const wxString& name : HangOrderEntry::SplitStoreNames(TessrinConfig(&config).GetStoreNames())) {
        m_comboBoxWareHouse->Append(name);
    }
    if(!m_comboBoxWareHouse->IsListEmpty()) {
        m_comboBoxWareHouse->SetSelection(0);
    }
}

void HandOrderDlg::ShowHangOrder()
{
    for(wxWindow* field :
        std::initializer_list<wxWindow*>{m_comboBoxSymbol, m_comboBoxBS, m_comboBoxMinQty,
                                         m_textCtrlEffectiveDay, m_comboBoxWareHouse, m_comboBoxQty}) {
        field->Disable();
    }
    // The price is the one field left editable, and only in mode 2.
    m_textCtrlPrice->Enable(m_mode == HangOrderEntry::eHuanJia);
    m_comboBoxSymbol->SetStringSelection(m_hangOrder.symbolName);
    // With the symbol's decimals: with two, 72.125 showed as 72.13.
    m_textCtrlPrice->ChangeValue(TypedNumber::Text(m_hangOrder.priceOrder, PriceDecimals()));
    // The order keeps its side as the key "Buy" or "Sell"; translating it matches the entries
    // appended in OnInitDialog.
    m_comboBoxBS->SetStringSelection(wxGetTranslation(m_hangOrder.bsCode));
    // The quantity box shows what remains of the order, not what was ordered.
    m_comboBoxQty->ChangeValue(FormatMoney(m_hangOrder.GetQuantityRemaining(), true));
    if(m_hangOrder.minQuantity > 0) {
        m_comboBoxMinQty->ChangeValue(FormatMoney(m_hangOrder.minQuantity, true));
    }
    m_textCtrlEffectiveDay->ChangeValue(m_hangOrder.effectiveDay);
    m_comboBoxWareHouse->SetStringSelection(m_hangOrder.storeName);
    SetTitle(HangOrderEntry::TitleText(m_mode, m_hangOrder.orderCode));
}

void HandOrderDlg::OnOK(wxCommandEvent& /*event*/)
{
    HangOrderEntry::Fields fields;
    fields.symbolName = m_comboBoxSymbol->GetValue();
    fields.side = m_comboBoxBS->GetValue();
    fields.price = m_textCtrlPrice->GetValue();
    fields.quantity = m_comboBoxQty->GetValue();
    fields.minQuantity = m_comboBoxMinQty->GetValue();
    fields.effectiveDay = m_textCtrlEffectiveDay->GetValue();
    fields.storeName = m_comboBoxWareHouse->GetValue();
    // The chosen symbol's decimals set the step that the typed price is checked against.
    fields.priceDecimals = PriceDecimals();

    wxString reason;
    // No copy of the added order is wanted; the shown order's code matters only in mode 2.
    switch(HangOrderEntry::Confirm(m_mode, fields, GetHangOrderFactory(), nullptr, m_hangOrder.orderCode,
                                   &reason)) {
    // Each refusal returns before EndModal, so the dialog stays open for the trader to correct the
    // fields.
    case HangOrderEntry::eSymbolInvalid:
        ShowStatus(_("Symbol Invalid"));
        return;
    case HangOrderEntry::eBadQuantity:
    case HangOrderEntry::eBadPrice:
        ShowStatus(reason);
        return;
    case HangOrderEntry::eOrderGone:
        ShowStatus(_("Order Invalid"));
        return;
    case HangOrderEntry::eNoFreeCode:
        ShowStatus(_("No free order code, please try again"));
        return;
    case HangOrderEntry::eRefused:
        ShowStatus(_("Hang order not stored"));
        return;
    case HangOrderEntry::eAdded:
    case HangOrderEntry::ePriceChanged:
        // Kept at once: no pane may be open to save it later.
        SaveHangOrders();
        break;
    case HangOrderEntry::eClose:
        break;
    }
    // Ends the modal loop; the opener destroys the dialog.
    EndModal(wxID_OK);
}

int HandOrderDlg::PriceDecimals() const
{
    const int chosen = m_comboBoxSymbol->GetSelection();
    if(chosen == wxNOT_FOUND || !m_db || !m_db->m_symbol_Info_table) {
        return kUnknownDecimals;
    }
    const int symbolId = static_cast<int>(
        reinterpret_cast<intptr_t>(m_comboBoxSymbol->GetClientData(static_cast<unsigned>(chosen))));
    const auto& symbols = m_db->m_symbol_Info_table->GetIndexByPrimary();
    const auto found = symbols.find(symbolId);
    if(found == symbols.end() || !found->GetSymbolProperty(m_db)) {
        return kUnknownDecimals;
    }
    // Clamped to 0 through 7: digits of 3 give 3, and digits of 9 give 7.
    return std::clamp(static_cast<int>(found->cachedSymbolProperty->digits), 0, 7);
}

void HandOrderDlg::ShowStatus(const wxString& message)
{
    m_status.Show(message, -1, false, true);
}
