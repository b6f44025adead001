/*
 * Moves cash between two accounts through a dialog. Both combos list every account, with the
 * source set to the first account and the destination to the second, so the defaults differ. The
 * line below the source shows the money that account can send out. MakeRequest rejects a transfer
 * from an account to itself, then checks the password, then reads the amount against the source
 * account before building the request.
 */
#include "funds/TransferAcc.h"

#include "db/NumberFormat.h"
#include "funds/AccountChoice.h"
#include "funds/AccountDialogRules.h"

#include <wx/intl.h>

TransferAcc::TransferAcc(wxWindow* /*parent*/, RecordStore* db)
    : AccountDialog(db, _("TransferAccDlg"), _("Transfer Cash Success!"), -1)
{}

void TransferAcc::OnInitDialog(wxInitDialogEvent& /*event*/)
{
    const std::vector<AccountDialogRules::Entry> entries = AccountDialogRules::AllAccounts(m_db);
    AccountChoice::Fill(m_comboBoxSource, entries);
    AccountChoice::Fill(m_comboBoxDest, entries);
    if(!entries.empty()) {
        m_comboBoxSource->SetSelection(0);
    }
    // With a single account, the destination is left unselected.
    if(entries.size() > 1) {
        m_comboBoxDest->SetSelection(1);
    }
    ShowAccountLine();
}

void TransferAcc::ShowAccountLine()
{
    const user_Account* account =
        AccountDialogRules::FindAccount(m_db, AccountChoice::ChosenKey(m_comboBoxSource));
    if(!account) {
        return;
    }
    m_staticTextSourceLine->SetLabel(_("CurrentOutMoney:") + " " +
                                     FormatMoney(AccountDialogRules::OutMoney(*account)));
}

void TransferAcc::OnAccountSelected(wxCommandEvent& event)
{
    ShowAccountLine();
    event.Skip();
}

bool TransferAcc::MakeRequest(sFFixMoveMoney& request)
{
    const int fromKey = AccountChoice::ChosenKey(m_comboBoxSource);
    const int toKey = AccountChoice::ChosenKey(m_comboBoxDest);
    // Same-account transfers are rejected before the password is asked for.
    if(fromKey == toKey) {
        m_flow.GetErrMsgBox().ShowErrMsgBox(_("mustn't transfer money between the same account!"), -1);
        return false;
    }
    const wxString password = m_textCtrlPassword->GetValue();
    if(!m_flow.CheckPassword(password)) {
        return false;
    }
    // Refreshes the line so that the amount is checked against the figure the trader sees.
    ShowAccountLine(); // the money checked is the money shown
    const TypedNumber::Reading amount = AccountDialogRules::ReadTransferAmount(
        m_textCtrlAmount->GetValue(), AccountDialogRules::FindAccount(m_db, fromKey));
    if(!amount.Ok()) {
        m_flow.GetErrMsgBox().ShowErrMsgBox(amount.reason, -1);
        return false;
    }
    request = AccountDialogRules::MakeMoveMoney(fromKey, toKey, amount.value, password);
    return true;
}
