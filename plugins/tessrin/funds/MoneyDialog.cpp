/*
 * Drives the deposit and withdrawal dialog, using MoneyRules for every decision and the record
 * store for its data. The constructor hooks the dialog into the pay-port, system pay-port and
 * account tables. Their triggers redraw only the part they affect, while Update redraws the
 * account choice, the bank line and the money lines in that order. OnOk checks the entries, may
 * ask for the bank password, packs and sends one request, and hands it to the wait. Answered
 * closes the dialog on success. Closing, destruction and plug-in unload all drop the wait, and
 * unload also lets go of the tables.
 */
#include "funds/MoneyDialog.h"

#include "common/IClientPlugin.h"
#include "common/MessageLine.h"
#include "common/PluginEvents.h"
#include "connection/Client.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "funds/MoneyRules.h"

#include <cstdint>
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/textdlg.h>

namespace {
// Queued to the dialog itself: many pushes in one burst refresh it once.
const wxEventTypeTag<wxCommandEvent> kMoneyDialogRefresh(wxNewEventType());

// Returns -1 when no Client is logged in, the same "not sent" value that OnOk tests for.
int SendThroughClient(sFFixReqInOutMoney& request)
{
    Client* client = LoginClient();
    return client ? client->ReqInOutMoney(&request) : -1;
}
} // namespace

// The parent argument is ignored and the base gets nullptr. The default clock reads the current
// time; SetClock replaces it.
MoneyDialog::MoneyDialog(wxWindow* /*parent*/, RecordStore* db, int mode)
    : MoneyDialogBase(nullptr, wxID_ANY, _("Deposit Money")), m_mode(mode), m_db(db),
      m_messageLine(m_textCtrlMessage, _("ErrorMessage")), m_wait(*this), m_sender(&SendThroughClient),
      m_clock([] { return wxDateTime::Now(); })
{
    // The default prompt calls AskBankPassword on this dialog; SetPasswordPrompt can replace it.
    m_prompt = [this](wxString& password) { return AskBankPassword(password); };
    Bind(kMoneyDialogRefresh, &MoneyDialog::OnDeferredRefresh, this);
    wxTheApp->Bind(wxEVT_PLUGIN_UNPLUG, &MoneyDialog::OnPluginUnplug, this);
    // Registration depends on the pay-port table alone, yet registers on all three tables.
    // UnregisterTriggers removes the same three.
    if(m_db && m_db->m_user_Payport_table) {
        m_db->m_user_Payport_table->AddActionTrigger(static_cast<CActionTrigger<user_Payport>*>(this));
        m_db->m_sys_PayPort_table->AddActionTrigger(static_cast<CActionTrigger<sys_PayPort>*>(this));
        m_db->m_user_Account_table->AddActionTrigger(static_cast<CActionTrigger<user_Account>*>(this));
    }
}

MoneyDialog::~MoneyDialog()
{
    Unbind(kMoneyDialogRefresh, &MoneyDialog::OnDeferredRefresh, this);
    if(wxTheApp) {
        wxTheApp->Unbind(wxEVT_PLUGIN_UNPLUG, &MoneyDialog::OnPluginUnplug, this);
    }
    // Triggers are removed before the wait is dropped, so no table change reaches the dialog after
    // this point.
    UnregisterTriggers();
    m_wait.Drop();
}

void MoneyDialog::UnregisterTriggers()
{
    // Each trigger's observed table is looked up instead of m_db, so removal still finds the
    // tables after OnPluginUnplug has set m_db to null.
    if(auto* table = CActionTrigger<user_Payport>::GetObservedTable()) {
        table->RemoveActionTrigger(static_cast<CActionTrigger<user_Payport>*>(this));
    }
    if(auto* table = CActionTrigger<sys_PayPort>::GetObservedTable()) {
        table->RemoveActionTrigger(static_cast<CActionTrigger<sys_PayPort>*>(this));
    }
    if(auto* table = CActionTrigger<user_Account>::GetObservedTable()) {
        table->RemoveActionTrigger(static_cast<CActionTrigger<user_Account>*>(this));
    }
}

void MoneyDialog::SetClock(Clock clock)
{
    // The dialog and its message line get the same clock, so OnOk's expiry test and the line's
    // times agree.
    m_clock = clock;
    m_messageLine.SetClock(std::move(clock));
}

void MoneyDialog::OnInitDialog(wxInitDialogEvent& /*event*/)
{
    // Mode 0 is a deposit and every other value is a withdrawal, matching the direction
    // MakeRequest packs.
    if(m_mode == 0) {
        SetTitle(_("Deposit Money"));
        m_staticTextAmount->SetLabel(_("Amount(In)"));
    } else {
        SetTitle(_("Take Out Money"));
        m_staticTextAmount->SetLabel(_("Amount(Out)"));
    }
    // Every key typed stays: OK reads the amount by the rule of a typed
    // number and says why it refuses one.
    m_textCtrlAmount->SetFocus();
    m_textCtrlAmount->SelectAll();

    // The user's pay ports, so that the bank line can follow; not waited for.
    if(Client* client = LoginClient()) {
        // The answer arrives as pay-port records, whose triggers call UpdateBankLine.
        client->ReqQryPayPortInfo();
    }
    Update();
}

void MoneyDialog::Update()
{
    FillAccountChoice();
    UpdateBankLine();
    UpdateMoneyLines();
    MoneyDialogBase::Update();
}

void MoneyDialog::FillAccountChoice()
{
    if(!m_db || !m_db->m_user_Account_table) {
        return;
    }
    // The current items' keys are collected in order. The plan removes positions highest first, so
    // each Delete leaves the positions still to delete unchanged. For example, items [7,9,7] with
    // accounts {7,11} delete position 2, then 1, and append 11.
    std::vector<int> itemKeys;
    for(unsigned int i = 0; i < m_comboBoxAccount->GetCount(); ++i) {
        itemKeys.push_back(ItemKey(i));
    }
    const MoneyRules::ChoicePlan plan =
        MoneyRules::PlanAccountChoice(itemKeys, *m_db->m_user_Account_table, m_accountKey);
    for(unsigned int position : plan.removed) {
        m_comboBoxAccount->Delete(position);
    }
    // A kept account may have a new market name.
    for(unsigned int i = 0; i < m_comboBoxAccount->GetCount(); ++i) {
        const user_Account* account = MoneyRules::FindAccount(m_db, ItemKey(i));
        if(account && m_comboBoxAccount->GetString(i) != account->marketName) {
            m_comboBoxAccount->SetString(i, account->marketName);
        }
    }
    for(const user_Account* account : plan.appended) {
        // The account key is stored as the item's client data; ItemKey casts it back.
        m_comboBoxAccount->Append(account->marketName,
                                  reinterpret_cast<void*>(static_cast<intptr_t>(account->accountKey)));
    }
    // The key may switch to the first listed account when the previous one is no longer stored.
    m_accountKey = plan.accountKey;
    // The selection is -1 only when no account is listed; the choice then stays unselected.
    if(plan.selection >= 0) {
        m_comboBoxAccount->SetSelection(plan.selection);
    }
}

int MoneyDialog::ItemKey(unsigned int item) const
{
    return static_cast<int>(reinterpret_cast<intptr_t>(m_comboBoxAccount->GetClientData(item)));
}

void MoneyDialog::UpdateBankLine()
{
    wxString bankName;
    switch(MoneyRules::GetBankLine(m_db, m_accountKey, bankName)) {
    case MoneyRules::eBankUnchanged:
        break;
    case MoneyRules::eNoPayport:
        // Dashes mean the account has no pay port.
        m_textCtrlBank->ChangeValue(_("------------"));
        break;
    case MoneyRules::eBankName:
        m_textCtrlBank->ChangeValue(bankName);
        break;
    case MoneyRules::eQuerySysPayPorts:
        // The name comes with the answer, through the pay-port trigger.
        if(Client* client = LoginClient()) {
            client->ReqQrySysPayPortInfo();
        }
        // Stars hold the place while the system pay ports are queried.
        m_textCtrlBank->ChangeValue(_("************"));
        break;
    }
}

void MoneyDialog::UpdateMoneyLines()
{
    const user_Account* account = MoneyRules::FindAccount(m_db, m_accountKey);
    // With no account or no login record the lines keep their previous values. A successful
    // GetLoginInfo is what lets cachedLoginInfo be read below.
    if(!account || !account->GetLoginInfo(m_db)) {
        return;
    }
    m_textCtrlName->ChangeValue(account->cachedLoginInfo->userName);
    m_textCtrlRemain->ChangeValue(FormatMoney(account->marginRemain));
    m_textCtrlWithdrawable->ChangeValue(MoneyRules::WithdrawableText(*account));
}

void MoneyDialog::OnAccountSelected(wxCommandEvent& /*event*/)
{
    const int selection = m_comboBoxAccount->GetSelection();
    // A missing selection, store or account table ignores the event.
    if(selection == wxNOT_FOUND || !m_db || !m_db->m_user_Account_table) {
        return;
    }
    // The item may outlive its account: only an account still stored counts.
    const user_Account* account =
        MoneyRules::FindAccount(m_db, ItemKey(static_cast<unsigned int>(selection)));
    // Only an account of the dialog's user is adopted; otherwise m_accountKey stays as it was.
    if(account && account->userId == m_userId) {
        m_accountKey = account->accountKey;
        RequestRefresh();
    }
}

// Each call posts an event, but only the first one handled finds the flag set and runs Update. The
// others only skip.
void MoneyDialog::RequestRefresh()
{
    m_refreshPending = true;
    wxCommandEvent event(kMoneyDialogRefresh, 0);
    wxPostEvent(this, event);
}

void MoneyDialog::OnDeferredRefresh(wxCommandEvent& event)
{
    if(m_refreshPending) {
        m_refreshPending = false;
        Update();
    }
    event.Skip();
}

void MoneyDialog::afterAdd(const user_Payport& /*stored*/, CTransaction* /*transaction*/, void* /*reserved*/)
{
    // Pay-port changes touch only the bank line. A new account reaches the choice only on the next
    // full Update.
    UpdateBankLine();
}

void MoneyDialog::afterUpdate(const user_Payport& /*stored*/, CTransaction* /*transaction*/,
                              void* /*reserved*/)
{
    UpdateBankLine();
}

void MoneyDialog::afterAdd(const sys_PayPort& /*stored*/, CTransaction* /*transaction*/, void* /*reserved*/)
{
    UpdateBankLine();
}

void MoneyDialog::afterUpdate(const sys_PayPort& /*stored*/, CTransaction* /*transaction*/,
                              void* /*reserved*/)
{
    UpdateBankLine();
}

void MoneyDialog::afterAdd(const user_Account& /*stored*/, CTransaction* /*transaction*/, void* /*reserved*/)
{
    // Account changes redraw only the name and money lines of the chosen account.
    UpdateMoneyLines();
}

void MoneyDialog::afterUpdate(const user_Account& /*stored*/, CTransaction* /*transaction*/,
                              void* /*reserved*/)
{
    UpdateMoneyLines();
}

bool MoneyDialog::beforeRemove(const user_Account& /*stored*/, CTransaction* /*transaction*/,
                               void* /*reserved*/)
{
    UpdateMoneyLines();
    // Returning true lets the removal go ahead; the dialog never vetoes it.
    return true;
}

void MoneyDialog::OnOk(wxCommandEvent& /*event*/)
{
    if(!m_wait.CanSend()) {
        return; // OK is disabled; one request at a time
    }
    // The line is cleared unless a message with a still-future expiry shows. A recent message
    // therefore survives a second press of OK.
    if(!m_messageExpiry.IsValid() || !m_messageExpiry.IsLaterThan(m_clock())) {
        m_messageLine.Clear();
    }
    UpdateMoneyLines(); // the withdrawable money checked is the one shown
    const MoneyRules::Checked check = MoneyRules::Check(
        m_db, m_accountKey, m_mode, m_textCtrlMoneyPassword->GetValue(), m_textCtrlAmount->GetValue());
    if(check.result != MoneyRules::eCheckPassed) {
        ShowMessage(check.message, -1);
        return;
    }
    const double amount = check.amount;
    Client* client = LoginClient();
    // With no pay port stored, they are queried again but not waited for. The bank-password
    // decision below uses what is stored now.
    if(m_db->m_user_Payport_table->GetIndexByPrimary().empty() && client) {
        client->ReqQryPayPortInfo();
    }
    wxString bankPassword;
    const user_Account* account = MoneyRules::FindAccount(m_db, m_accountKey);
    // Check already found the account, so the pointer is set here. A cancelled prompt returns with
    // nothing sent and nothing shown.
    if(MoneyRules::NeedsBankPassword(m_db, *account) && !m_prompt(bankPassword)) {
        return;
    }
    sFFixReqInOutMoney request = MoneyRules::MakeRequest(m_accountKey, amount, m_mode,
                                                         m_textCtrlMoneyPassword->GetValue(), bankPassword);
    // MaySend may refuse the packed request, in which case nothing is sent.
    if(!m_wait.MaySend(request)) {
        return;
    }
    // A missing sender counts as a failed send.
    const int requestId = m_sender ? m_sender(request) : -1;
    if(requestId < 0) {
        ShowMessage(MessageLine::UnsentText(_("Send Command Failed!")), -1);
        return;
    }
    StartWaitting(requestId, request);
}

bool MoneyDialog::AskBankPassword(wxString& password)
{
    wxPasswordEntryDialog prompt(this, _("Input Bank Password: "), wxGetPasswordFromUserPromptStr,
                                 wxEmptyString, wxOK | wxCANCEL | wxCENTRE);
    // The password is written only when the prompt ends with OK.
    if(prompt.ShowModal() != wxID_OK) {
        return false;
    }
    password = prompt.GetValue();
    return true;
}

void MoneyDialog::StartWaitting(int requestId, const sFFixReqInOutMoney& request)
{
    m_wait.Start(requestId, request, kWaitMs);
}

void MoneyDialog::Answered(int code, const wxString& text, bool late)
{
    if(code != 0) {
        // A failed answer shows the server's text and code; the dialog stays open.
        ShowMessage(text, code);
        return;
    }
    // A late success closes it too: its amount and password must not go again.
    if(late) {
        // A late success is shown as the dialog's own notice before the close.
        ShowMessage(text, MessageLine::kOwnNotice);
    }
    m_succeeded = true;
    Close();
}

void MoneyDialog::TellFate(UnsettledRequestWait::Fate /*fate*/, const wxString& text)
{
    ShowMessage(text, MessageLine::kOwnCode); // OK stays disabled while the money may still move
}

void MoneyDialog::ShowMessage(const wxString& text, int code)
{
    // The expiry returned by the line is kept for OnOk's decision whether to clear it.
    m_messageExpiry = m_messageLine.Show(text, code, true, true);
}

void MoneyDialog::OnClose(wxCloseEvent& /*event*/)
{
    // The wait is dropped before the modal loop ends, whether closing by OK, cancel or the window
    // frame.
    m_wait.Drop();
    // The opener destroys the dialog once ShowModal returns.
    if(IsModal()) {
        EndModal(m_succeeded ? wxID_OK : wxID_CANCEL);
    } else {
        Hide();
    }
}

void MoneyDialog::OnPluginUnplug(wxCommandEvent& event)
{
    event.Skip(); // other windows close too
    // The tables and the registry of waits go right after this event.
    UnregisterTriggers();
    m_db = nullptr;
    m_wait.Unplug();
    if(IsModal()) {
        EndModal(wxID_CANCEL);
    }
}
