/*
 * A dialog that pledges goods (mode 0) or releases them (mode 1) for one inventory row.
 * OnInitDialog lists every vendor row of the same symbol, keyed by inventoryKeyB. Choosing a
 * vendor copies that row into m_row and refills the fields and the allowed range. OnOK checks the
 * account, reads the quantity against the range, packs the request, sends it through m_sender and
 * starts the wait. The wait's Answered and TellFate report back through ShowMessage, and a success
 * closes the dialog.
 */
#include "funds/FinancingGoods.h"

#include "common/Colours.h"
#include "common/IClientPlugin.h"
#include "common/MessageLine.h"
#include "common/ModalMessageBox.h"
#include "common/TessrinConfig.h"
#include "connection/Client.h"
#include "connection/ErrorTextTable.h"
#include "db/DateTimeText.h"
#include "db/NumberFormat.h"
#include "funds/FinancingGoodsRules.h"
#include "funds/GoodsMgrPanel.h"

#include <wx/intl.h>

// The default sender returns -1 when there is no login Client, and OnOK reports that as an unsent
// command.
FinancingGoods::FinancingGoods(RecordStore* db, HostManager* mgr, int mode, const SymbolInventory& row,
                               wxWindow* parent)
    : FinancingGoodsBase(parent, wxID_ANY, mode == 0 ? _("Apply Goods") : _("Cancel Goods")), m_db(db),
      m_mgr(mgr), m_mode(mode), m_wait(*this), m_sender([](sFFixFinancingGoods* request) {
          Client* client = LoginClient();
          return client ? client->ReqFinancingGoods(request) : -1;
      })
{
    AssignGoodsRecord(m_row, row);
}

FinancingGoods::~FinancingGoods()
{
    // The wait is also dropped here, for the case where the dialog is destroyed without going
    // through OnClose.
    m_wait.Drop();
}

void FinancingGoods::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    // Clearing first keeps a second init from listing the vendors twice.
    m_comboBoxVendor->Clear();
    if(m_db && m_db->m_SymbolInventory_table) {
        const auto range = m_db->m_SymbolInventory_table->GetIndex<BySymbolId>().equal_range(m_row.symbolId);
        for(auto it = range.first; it != range.second; ++it) {
            // The vendor's inventoryKeyB is stored as a pointer-sized integer in the client data.
            // OnVendorSelected casts it back.
            m_comboBoxVendor->Append(it->vendorName,
                                     reinterpret_cast<void*>(static_cast<intptr_t>(it->inventoryKeyB)));
        }
    }
    FillFields();
}

void FinancingGoods::FillFields()
{
    // The range is recomputed for every row, because vendor stock and the account's free money can
    // differ from row to row.
    m_range = FinancingGoodsRules::CalcRange(m_db, m_row, m_mode);
    wxString symbolName;
    if(m_row.GetSymbolInfo(m_db) && m_row.cachedSymbolInfo->GetSymbolProperty(m_db)) {
        symbolName = m_row.cachedSymbolInfo->cachedSymbolProperty->symbolName;
    }
    m_comboBoxVendor->SetStringSelection(m_row.vendorName);
    m_textCtrlSymbol->ChangeValue(symbolName);
    // A field keeps the width it was made with: the name is shown whole.
    const int nameWidth =
        m_textCtrlSymbol->GetSizeFromTextSize(m_textCtrlSymbol->GetTextExtent(symbolName).x).x;
    if(nameWidth > m_textCtrlSymbol->GetMinSize().x) {
        m_textCtrlSymbol->SetMinSize(wxSize(nameWidth, -1));
    }
    m_textCtrlAmount->ChangeValue(FormatMoney(m_row.inventoryAmount, true));
    m_textCtrlAvailable->ChangeValue(FormatMoney(m_row.inventoryAvailable, true));
    m_staticTextRange->SetLabel(FinancingGoodsRules::RangeText(m_range));
    // The field starts at 0, below the range's minimum of 1, so pressing OK without typing a
    // quantity is refused.
    m_textCtrlQuantity->ChangeValue("0");
    m_textCtrlQuantity->SelectAll();
}

void FinancingGoods::OnVendorSelected(wxCommandEvent&)
{
    const int selection = m_comboBoxVendor->GetSelection();
    if(selection == wxNOT_FOUND) {
        return;
    }
    const int keyB = static_cast<int>(reinterpret_cast<intptr_t>(m_comboBoxVendor->GetClientData(selection)));
    // If no row of that symbol carries the key, the fields keep showing the previous vendor.
    if(const SymbolInventory* row = FinancingGoodsRules::FindVendorRow(m_db, m_row.symbolId, keyB)) {
        AssignGoodsRecord(m_row, *row);
        FillFields();
    }
}

void FinancingGoods::ShowMessage(const wxString& text, int code)
{
    const wxString shown = text.empty() ? GetErrorText(code) : text;
    const wxString line = MessageLine::Format(wxDateTime::Now(), shown, code);
    // The message stays current for 5 s. OnOK clears the line only after that, so a quick retry
    // does not wipe an error the trader has just been shown.
    m_messageExpiry = wxDateTime::Now() + wxTimeSpan::Seconds(5);
    // The box setting is read on every message. While it is on, nothing is written to the line.
    const bool box = TessrinConfig(g_plugin ? g_plugin->GetConfig() : nullptr).IsShowErrMsgBox();
    if(box) {
        ModalMessageBox::Show(line, _("ErrorMessage"), wxOK | wxCENTRE, this);
        return;
    }
    // The colour follows whether the code counts as good.
    m_textCtrlMessage->SetForegroundColour(Colours::MessageText(MessageLine::IsGood(code)));
    m_textCtrlMessage->ChangeValue(line);
}

void FinancingGoods::OnOK(wxCommandEvent&)
{
    if(!m_wait.CanSend()) {
        return; // OK is disabled; one request at a time
    }
    // An invalid expiry means no message has been shown yet.
    if(!m_messageExpiry.IsValid() || wxDateTime::Now() > m_messageExpiry) {
        m_textCtrlMessage->ChangeValue(wxEmptyString);
    }
    const symbol_Info* symbol = m_row.GetSymbolInfo(m_db) ? m_row.cachedSymbolInfo.Get() : nullptr;
    // The symbol needs an account that has login info. Without one, nothing is sent.
    const bool accountOk = symbol && symbol->GetAccount(m_db) && symbol->cachedAccount->GetLoginInfo(m_db);
    if(!accountOk) {
        ShowMessage(_("Account Invalid, Maybe Disconnected!"), -1);
        return;
    }
    const TypedNumber::Reading quantity =
        FinancingGoodsRules::ReadQuantity(m_range, m_textCtrlQuantity->GetValue());
    // A refused quantity carries its reason from QuantityErrorText, for example the free-money
    // limit.
    if(!quantity.Ok()) {
        ShowMessage(quantity.reason, -1);
        return;
    }
    sFFixFinancingGoods request =
        FinancingGoodsRules::MakeRequest(symbol->accountKey, m_row, m_mode, quantity.value);
    // The wait can refuse to send beside requests of its kind that are still unsettled. In that
    // case nothing is sent.
    if(!m_wait.MaySend(request)) {
        return;
    }
    const int requestId = m_sender ? m_sender(&request) : -1;
    if(requestId < 0) {
        ShowMessage(MessageLine::UnsentText(_("Send Command Failed!")), -1);
        return;
    }
    m_wait.Start(requestId, request, kWaitMs);
}

void FinancingGoods::Answered(int code, const wxString& text, bool late)
{
    if(code != 0) {
        ShowMessage(text, code);
        return;
    }
    // A late success closes it too: its quantity must not go again.
    if(late) {
        // A late success is shown as a notice before closing. An in-time success closes without a
        // message.
        ShowMessage(text, MessageLine::kOwnNotice);
    }
    Close();
}

void FinancingGoods::TellFate(UnsettledRequestWait::Fate /*fate*/, const wxString& text)
{
    ShowMessage(text, MessageLine::kOwnCode); // OK stays disabled while the goods may still move
}

void FinancingGoods::OnClose(wxCloseEvent& event)
{
    m_wait.Drop();
    GoodsMgrPanel::FindGoodsPage(nullptr, m_mgr);
    // The modal loop always ends with wxID_CANCEL, even after a success.
    if(IsModal()) {
        EndModal(wxID_CANCEL);
    } else {
        event.Skip();
    }
}
