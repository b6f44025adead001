/*
 * Sets an account's surety money through a dialog. On open it lists the surety accounts, selects
 * the first one and shows that account's current surety. MakeRequest checks the password, then the
 * typed amount, then whether the chosen account can cover that amount, and fills the request only
 * when every step passes. A covered amount that draws a warning goes ahead only if the trader
 * agrees at a native prompt.
 */
#include "funds/SetSuretyMoney.h"

#include "db/NumberFormat.h"
#include "funds/AccountChoice.h"
#include "funds/AccountDialogRules.h"
#include "funds/DialogPrompts.h"

#include <wx/intl.h>

SetSuretyMoney::SetSuretyMoney(wxWindow* /*parent*/, RecordStore* db)
    : AccountDialog(db, _("Set Surety Money"), _("Set Surety Money Success!"), -1)
{}

void SetSuretyMoney::OnInitDialog(wxInitDialogEvent& /*event*/)
{
    // The first entry is selected so that ShowAccountLine has an account to show. With no entries
    // nothing is selected and the line keeps its label.
    const std::vector<AccountDialogRules::Entry> entries = AccountDialogRules::SuretyAccounts(m_db);
    AccountChoice::Fill(m_comboBoxAccount, entries);
    if(!entries.empty()) {
        m_comboBoxAccount->SetSelection(0);
    }
    ShowAccountLine();
}

void SetSuretyMoney::ShowAccountLine()
{
    const user_Account* account =
        AccountDialogRules::FindAccount(m_db, AccountChoice::ChosenKey(m_comboBoxAccount));
    // If no account matches the chosen key, the label is left as it was, which may still show the
    // previous account's surety.
    if(!account) {
        return;
    }
    m_staticTextSuretyLine->SetLabel(_("CurrentSuretyMoney:") + " " + FormatMoney(account->suretyMoney));
}

void SetSuretyMoney::OnAccountSelected(wxCommandEvent& event)
{
    ShowAccountLine();
    event.Skip();
}

bool SetSuretyMoney::MakeRequest(sFFixSetSuretyMoney& request)
{
    const wxString password = m_textCtrlPassword->GetValue();
    if(!m_flow.CheckPassword(password)) {
        return false;
    }
    const int accountKey = AccountChoice::ChosenKey(m_comboBoxAccount);
    const TypedNumber::Reading typed = AccountDialogRules::ReadSuretyAmount(m_textCtrlAmount->GetValue());
    if(!typed.Ok()) {
        m_flow.GetErrMsgBox().ShowErrMsgBox(typed.reason, -1);
        return false;
    }
    const double amount = typed.value;
    // Asked before sending: the market would take an amount the account
    // cannot cover and close its positions at once.
    if(const user_Account* account = AccountDialogRules::FindAccount(m_db, accountKey)) {
        const AccountDialogRules::SuretyCheck check = AccountDialogRules::CheckSurety(*account, amount);
        if(check.verdict == AccountDialogRules::SuretyCheck::eNotCovered) {
            m_flow.GetErrMsgBox().ShowErrMsgBox(check.message, -1);
            return false;
        }
        // A warning only blocks the request when the trader answers no.
        if(check.verdict == AccountDialogRules::SuretyCheck::eWarning &&
           !DialogPrompts::Native().ask(check.message, _("Set Surety Money"))) {
            return false;
        }
    }
    request = AccountDialogRules::MakeSetSuretyMoney(accountKey, amount, password);
    return true;
}
