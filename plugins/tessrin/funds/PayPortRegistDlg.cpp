/*
 * Registers a trading account on a market's bank pay port, or cancels that registration, through a
 * modal dialog. PayPortRegistModel holds the market, channel, bank and registration choices, and
 * PayPortRegistRules validates the input and builds the requests. Opening queries the user's and
 * the market's pay ports, and the lists wait for the market's answer before refreshing. "Ok"
 * checks the fields, asks for the bank password and a confirmation, then sends through Services.
 * UnsettledRequestWait follows the request and calls back Answered, TellFate and Waiting. Table
 * triggers refresh the view, and when an attachment arrives they open the bank's page, registering
 * the signing control first where needed.
 */
#include "funds/PayPortRegistDlg.h"

#include "common/IClientPlugin.h"
#include "common/MessageLine.h"
#include "common/ModalMessageBox.h"
#include "common/PluginEvents.h"
#include "connection/Client.h"
#include "connection/RequestNotify.h"
#include "db/RecordStore.h"
#include "funds/OpenInOutPageExternal.h"
#include "funds/SignControlRegistrar.h"

#include <platform/BrowserLauncher.h>
#include <platform/SignControlRegistry.h>
#include <platform/SystemProcessLauncher.h>
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace {
// Placed above wxID_HIGHEST so the Bind in the constructor routes only the recheck timer's events
// to OnSignControlRecheck.
constexpr int kRecheckTimerId = wxID_HIGHEST + 7789;
} // namespace

// Serves as Services::signControlInstalled, tested both before opening a page and again on the
// one-second recheck.
bool IsSignControlInstalled()
{
    return SignControlRegistry().CanCreate("NetSign.InfoSecNetSign");
}

void PayPortRegistDlg::RegistSignControl(wxWindow* parent)
{
    // With a plug-in loaded, the registrar uses the plug-in's process launcher; otherwise it uses
    // a local SystemProcessLauncher that lives only for this call.
    if(g_plugin) {
        SignControlRegistrar(g_plugin->GetProcessLauncher()).Run(parent);
        return;
    }
    SystemProcessLauncher launcher;
    SignControlRegistrar(launcher).Run(parent);
}

PayPortRegistDlg::Services PayPortRegistDlg::DefaultServices()
{
    // Each lambda fetches the login Client when it is called, so a request after logout returns
    // -1. Regist and UnRegist read -1 as "not sent", and Open reads it as no query.
    Services services;
    services.regist = [](sFFixRegistPayPort& request) {
        Client* client = LoginClient();
        return client ? client->ReqRegistPayPort(&request) : -1;
    };
    services.unRegist = [](sFFixUnRegistPayPort& request) {
        Client* client = LoginClient();
        return client ? client->ReqUnRegistPayPort(&request) : -1;
    };
    services.queryUserPayPorts = [] {
        Client* client = LoginClient();
        return client ? client->ReqQryPayPortInfo() : -1;
    };
    services.querySysPayPorts = [] {
        Client* client = LoginClient();
        return client ? client->ReqQrySysPayPortInfo() : -1;
    };
    // Returns false on Cancel and leaves `password` untouched; OK with an empty field still
    // returns true with an empty password.
    services.askBankPassword = [](wxWindow* parent, wxString& password) {
        wxPasswordEntryDialog prompt(parent, _("Input Bank Password: "), wxGetPasswordFromUserPromptStr,
                                     wxEmptyString, wxOK | wxCANCEL | wxCENTRE);
        if(prompt.ShowModal() != wxID_OK) {
            return false;
        }
        password = prompt.GetValue();
        return true;
    };
    services.confirm = [](wxWindow* parent, const wxString& caption, const wxString& message) {
        return ModalMessageBox::Show(message, caption, wxYES_NO | wxCENTRE, parent) == wxYES;
    };
    // Does nothing without a plug-in, yet the callers still end the dialog after calling it.
    services.showPayPortPage = [](const user_AttPay& page) {
        if(g_plugin) {
            g_plugin->ShowPayPortPage(page);
        }
    };
    services.signControlInstalled = &IsSignControlInstalled;
    services.registSignControl = &PayPortRegistDlg::RegistSignControl;
    // Null without a plug-in; OpenInOutsideBrowser then opens nothing.
    services.browser = []() -> BrowserLauncher* {
        return g_plugin ? &g_plugin->GetBrowserLauncher() : nullptr;
    };
    return services;
}

// The base is created without a parent, so the unplug event is taken from wxTheApp instead. The
// user name stays empty when the account's login record is unresolved, and the title and the
// confirmations then show it empty. All three triggers are registered only when the store and its
// sys_PayPort table exist.
PayPortRegistDlg::PayPortRegistDlg(wxWindow* /*parent*/, RecordStore* db, const user_Account& account)
    : PayPortRegistDlgBase(nullptr, wxID_ANY, _("PayPort Regist")), m_db(db), m_userId(account.userId),
      m_accountKey(account.accountKey),
      m_userName(account.cachedLoginInfo.Get() ? account.cachedLoginInfo.Get()->userName : wxString()),
      m_wait(*this), m_model(db, account.accountKey), m_messageLine(m_textCtrlMessage, _("ErrorMessage")),
      m_services(DefaultServices()), m_signControlRecheck(this, kRecheckTimerId)
{
    Bind(wxEVT_TIMER, &PayPortRegistDlg::OnSignControlRecheck, this, kRecheckTimerId);
    wxTheApp->Bind(wxEVT_PLUGIN_UNPLUG, &PayPortRegistDlg::OnPluginUnplug, this);
    if(m_db && m_db->m_sys_PayPort_table) {
        m_db->m_sys_PayPort_table->AddActionTrigger(static_cast<CActionTrigger<sys_PayPort>*>(this));
        m_db->m_user_AttPay_table->AddActionTrigger(static_cast<CActionTrigger<user_AttPay>*>(this));
        m_db->m_user_Payport_table->AddActionTrigger(static_cast<CActionTrigger<user_Payport>*>(this));
    }
}

PayPortRegistDlg::~PayPortRegistDlg()
{
    // The timer stops first so no recheck fires on a half-destroyed dialog. The unbinding from
    // wxTheApp is skipped when the application object is already gone.
    m_signControlRecheck.Stop();
    Unbind(wxEVT_TIMER, &PayPortRegistDlg::OnSignControlRecheck, this, kRecheckTimerId);
    if(wxTheApp) {
        wxTheApp->Unbind(wxEVT_PLUGIN_UNPLUG, &PayPortRegistDlg::OnPluginUnplug, this);
    }
    UnregisterTriggers();
    DropQuery();
}

void PayPortRegistDlg::DropQuery()
{
    // Falls back to the process-wide registry only if one exists, so teardown never creates one.
    // Resetting the id makes a late answer to the opening query no longer match in OnResponse.
    if(RequestNotify* registry = m_registry ? m_registry : RequestNotify::GetIfExists()) {
        registry->RemoveCallBack(this);
    }
    m_payPortQueryId = -1;
}

void PayPortRegistDlg::UnregisterTriggers()
{
    if(auto* table = CActionTrigger<sys_PayPort>::GetObservedTable()) {
        table->RemoveActionTrigger(static_cast<CActionTrigger<sys_PayPort>*>(this));
    }
    if(auto* table = CActionTrigger<user_AttPay>::GetObservedTable()) {
        table->RemoveActionTrigger(static_cast<CActionTrigger<user_AttPay>*>(this));
    }
    if(auto* table = CActionTrigger<user_Payport>::GetObservedTable()) {
        table->RemoveActionTrigger(static_cast<CActionTrigger<user_Payport>*>(this));
    }
}

void PayPortRegistDlg::SetRequestNotify(RequestNotify* registry)
{
    // Both the opening query and m_wait use the same registry. It is set before Open so the query
    // waits there too.
    m_registry = registry;
    m_wait.SetRegistry(registry);
}

void PayPortRegistDlg::OnInitDialog(wxInitDialogEvent& /*event*/)
{
    Open();
}

void PayPortRegistDlg::Open()
{
    // The identity types are refilled on each opening, and the first type is chosen so the request
    // never carries an unselected type.
    m_comboBoxIdType->Clear();
    for(const wxString& text : PayPortRegistRules::IdentityTypeTexts()) {
        m_comboBoxIdType->Append(wxGetTranslation(text));
    }
    m_comboBoxIdType->SetSelection(0);

    // A registration kept from before may be stale: it goes once the query
    // for the current ones has left, so the account is never left without.
    if(const user_Payport* stale = m_model.GetDialogRegistration()) {
        // The stale record is erased only when the query has been sent and the store exists, and
        // it is found again by primary key. If the query fails, the record stays.
        const int64_t key = stale->payportKey;
        if(m_services.queryUserPayPorts() >= 0 && m_db) {
            auto& table = *m_db->m_user_Payport_table;
            const auto found = table.GetIndexByPrimary().find(key);
            if(found != table.GetIndexByPrimary().end()) {
                table.Remove(found);
            }
        }
    } else {
        m_services.queryUserPayPorts();
    }

    // When sent, the lists wait up to kPayPortQueryWaitMs (100 s). OnResponse then refreshes them,
    // while a time-out leaves them as the pushes made them. When the query is not sent, they
    // refresh at once from what the store holds.
    const int queryId = m_services.querySysPayPorts();
    if(queryId >= 0) {
        m_payPortQueryId = queryId;
        (m_registry ? m_registry : RequestNotify::Get())->WaitResponse(queryId, this, kPayPortQueryWaitMs);
    } else {
        RefreshAll();
    }
}

void PayPortRegistDlg::RefreshAll()
{
    m_model.Refresh();
    ShowModel();
}

void PayPortRegistDlg::ShowChoice(wxComboBox* list, const PayPortRegistModel::Choice& choice)
{
    // Items are compared one by one, and the list is rebuilt only on a difference. For a list of
    // "A","B" and a choice of "A","B" with selection 1, nothing is cleared and only
    // SetSelection(1) runs, so a refresh that changes nothing keeps the trader's list.
    bool same = list->GetCount() == choice.items.size();
    for(unsigned int i = 0; same && i < list->GetCount(); ++i) {
        same = list->GetString(i) == choice.items[i];
    }
    if(!same) {
        list->Clear();
        for(const wxString& item : choice.items) {
            list->Append(item);
        }
    }
    list->SetSelection(choice.selection);
}

void PayPortRegistDlg::ShowModel()
{
    ShowChoice(m_comboBoxMarket, m_model.GetMarkets());
    ShowChoice(m_comboBoxChannel, m_model.GetChannels());
    ShowChoice(m_comboBoxBank, m_model.GetBanks());
    m_textCtrlSitNo->ChangeValue(m_model.GetSeatText());

    // A registration fills the card, name and identity fields; without one they are cleared.
    if(const user_Payport* registration = m_model.GetRegistration()) {
        m_textCtrlCardNo->ChangeValue(registration->cardNumber);
        m_textCtrlCardNoConfirm->ChangeValue(registration->cardNumber);
        m_textCtrlAccountName->ChangeValue(registration->accountName);
        m_comboBoxIdType->SetSelection(PayPortRegistRules::IdentityIndex(registration->identityType));
        m_textCtrlIdCard->ChangeValue(registration->identityNumber);
    } else {
        m_textCtrlCardNo->Clear();
        m_textCtrlCardNoConfirm->Clear();
        m_textCtrlAccountName->Clear();
        // The type keeps a real selection: GTK goes on showing the text of a
        // cleared one, and what is shown is what the request carries.
        if(m_comboBoxIdType->GetSelection() == wxNOT_FOUND) {
            m_comboBoxIdType->SetSelection(0);
        }
        m_textCtrlIdCard->Clear();
    }

    // One request at a time: a refresh while waiting leaves "Ok" disabled.
    m_buttonOk->Enable(m_wait.CanSend());
    // Registration fields can be edited only while registering. The market list stays enabled in
    // both modes so another market's registration can be chosen. When unregistering, the money
    // password is the only field left to fill, so it takes the focus.
    const bool registering = m_model.GetMode() == PayPortRegistRules::eRegist;
    for(wxWindow* control : std::initializer_list<wxWindow*>{
            m_comboBoxChannel, m_comboBoxBank, m_textCtrlCardNo, m_textCtrlCardNoConfirm,
            m_textCtrlAccountName, m_comboBoxIdType, m_textCtrlIdCard}) {
        control->Enable(registering);
    }
    if(!registering) {
        m_textCtrlMoneyPassword->SetFocus();
    }

    const wxString action = wxGetTranslation(PayPortRegistRules::ActionText(m_model.GetMode()));
    SetTitle(wxString::Format(_("[%s : %s]"), action, m_userName));
    if(m_buttonOk->GetLabel() != action) {
        m_buttonOk->SetLabel(action);
        Layout(); // a registration answered late turns the button into the longer "Unregister"
    }
}

void PayPortRegistDlg::OnMarketSelected(wxCommandEvent& event)
{
    // Only a real selection reaches the model. Skip lets the base class's handlers see the event
    // as well.
    const int selection = m_comboBoxMarket->GetSelection();
    if(selection != wxNOT_FOUND) {
        m_model.SelectMarket(selection);
        ShowModel();
    }
    event.Skip();
}

void PayPortRegistDlg::OnChannelSelected(wxCommandEvent& event)
{
    const int selection = m_comboBoxChannel->GetSelection();
    if(selection != wxNOT_FOUND) {
        // The channel goes into the model first; RefreshFromChannel then rebuilds the lists that
        // depend on it before they are shown.
        m_model.GetChannels().selection = selection;
        m_model.RefreshFromChannel();
        ShowModel();
    }
    event.Skip();
}

void PayPortRegistDlg::OnOk(wxCommandEvent& /*event*/)
{
    // Repeats the enable check, since the handler can run while a request is still being waited
    // on.
    if(!m_wait.CanSend()) {
        return; // "Ok" is disabled: one request at a time
    }
    // The lists as the trader left them.
    m_model.GetMarkets().selection = m_comboBoxMarket->GetSelection();
    m_model.GetChannels().selection = m_comboBoxChannel->GetSelection();
    m_model.GetBanks().selection = m_comboBoxBank->GetSelection();
    m_model.Reselect();
    if(!m_model.GetPayPort()) {
        return;
    }
    if(m_model.GetMode() == PayPortRegistRules::eRegist) {
        Regist();
    } else {
        UnRegist();
    }
}

void PayPortRegistDlg::Regist()
{
    m_messageLine.Clear();
    PayPortRegistRules::RegistInput input;
    input.bank = m_comboBoxBank->GetStringSelection();
    input.card = m_textCtrlCardNo->GetValue();
    input.cardConfirm = m_textCtrlCardNoConfirm->GetValue();
    input.accountName = m_textCtrlAccountName->GetValue();
    input.idTypeIndex = m_comboBoxIdType->GetSelection();
    input.idCard = m_textCtrlIdCard->GetValue();
    input.moneyPassword = m_textCtrlMoneyPassword->GetValue();
    // A failed check shows its translated message and moves the focus to the field the check
    // names.
    const PayPortRegistRules::Check check = PayPortRegistRules::CheckRegist(input);
    if(!check.Passed()) {
        ShowMessage(wxGetTranslation(check.message), -1, true);
        FocusField(check.field);
        return;
    }

    // The prompts run modal loops in which the tables may change: what the
    // request needs is taken first.
    const sys_PayPort& port = *m_model.GetPayPort();
    const int payPortId = port.sysPayPortId;
    const bool askBankPassword = port.needBankPassword != 0;
    const wxString channel = m_comboBoxChannel->GetStringSelection();
    wxString bankPassword;
    // Cancelling the bank password prompt ends the attempt without a message.
    if(askBankPassword && !m_services.askBankPassword(this, bankPassword)) {
        return;
    }
    const wxString action = wxGetTranslation(PayPortRegistRules::ActionText(PayPortRegistRules::eRegist));
    const wxString message =
        wxString::Format(_("Are uou sure %s Account[%s]?"), action, m_userName) +
        wxString::Format(_("\n\n     Channel: [%s]\n\n     Bank: [%s]\n\n     Card Number: [%s]"), channel,
                         input.bank, input.card);
    if(!m_services.confirm(this, action, message)) {
        return;
    }
    sFFixRegistPayPort request =
        PayPortRegistRules::MakeRegistRequest(m_userId, input, payPortId, bankPassword);
    // MaySend may refuse the request; it then returns without sending or recording anything.
    if(!m_wait.MaySend(request)) {
        return;
    }
    const int requestId = m_services.regist(request);
    if(requestId < 0) {
        ShowMessage(MessageLine::UnsentText(_("Send Command Failed!")), -1, true);
        return;
    }
    // Mode and port id are recorded only after the request has left, so Answered reads the request
    // actually in flight.
    m_requestMode = PayPortRegistRules::eRegist;
    m_requestPayPortId = payPortId;
    StartWaitting(requestId, request);
}

void PayPortRegistDlg::UnRegist()
{
    // The registration the dialog shows, on the port it shows: another
    // market's may be cancelled, never the opening account's in its place.
    const user_Payport* registration = m_model.GetRegistration();
    const sys_PayPort* port = m_model.GetPayPort();
    if(!registration || !port) {
        ModalMessageBox::Show(_("UnRegist Error: Find User PayPort Failed!"), wxMessageBoxCaptionStr,
                              wxOK | wxCENTRE, this);
        return;
    }
    // The prompts run modal loops in which the tables may change.
    const int payPortId = registration->sysPayPortId;
    // Kept so that RemoveCancelledRegistration can find the record by key after the answer
    // arrives.
    const int64_t registrationKey = registration->payportKey;
    const bool askBankPassword = port->needBankPassword != 0;
    const wxString channel = port->channelName;
    const wxString bank = port->bankName;
    const wxString card = registration->cardNumber;
    const wxString moneyPassword = m_textCtrlMoneyPassword->GetValue();
    // Only the money password is checked here; the registration fields are disabled in this mode.
    const PayPortRegistRules::Check check = PayPortRegistRules::CheckUnRegist(moneyPassword);
    if(!check.Passed()) {
        ShowMessage(wxGetTranslation(check.message), -1, true);
        FocusField(check.field);
        return;
    }
    wxString bankPassword;
    if(askBankPassword && !m_services.askBankPassword(this, bankPassword)) {
        return;
    }
    const wxString message =
        wxString::Format(_("Are uou sure UnRegist Account[%s]?"), m_userName) +
        wxString::Format(_("\n\n     Channel: [%s]\n\n     Bank: [%s]\n\n     Card Number: [%s]"), channel,
                         bank, card);
    if(!m_services.confirm(this, _("UnRegist Account"), message)) {
        return;
    }
    sFFixUnRegistPayPort request =
        PayPortRegistRules::MakeUnRegistRequest(m_userId, payPortId, moneyPassword, bankPassword);
    if(!m_wait.MaySend(request)) {
        return;
    }
    const int requestId = m_services.unRegist(request);
    if(requestId < 0) {
        ShowMessage(MessageLine::UnsentText(_("Send Command Failed!")), -1, true);
        return;
    }
    m_requestMode = PayPortRegistRules::eUnRegist;
    m_requestPayPortId = payPortId;
    // Only an unregistration sets this key, and Answered reads it only in that mode.
    m_requestRegistrationKey = registrationKey;
    StartWaitting(requestId, request);
}

void PayPortRegistDlg::FocusField(PayPortRegistRules::Field field)
{
    switch(field) {
    case PayPortRegistRules::eNoField:
        break;
    case PayPortRegistRules::eBankField:
        m_comboBoxBank->SetFocus();
        break;
    case PayPortRegistRules::eCardField:
        m_textCtrlCardNo->SetFocus();
        break;
    case PayPortRegistRules::eCardConfirmField:
        m_textCtrlCardNoConfirm->SetFocus();
        break;
    case PayPortRegistRules::eAccountNameField:
        m_textCtrlAccountName->SetFocus();
        break;
    case PayPortRegistRules::eIdCardField:
        m_textCtrlIdCard->SetFocus();
        break;
    case PayPortRegistRules::eMoneyPasswordField:
        m_textCtrlMoneyPassword->SetFocus();
        break;
    }
}

void PayPortRegistDlg::StartWaitting(int requestId, const MoneyRequest& request)
{
    // The wait then drives Waiting, Answered and TellFate for this request, kWaitMs (5 s) at most
    // before it counts as unsettled.
    m_wait.Start(requestId, request, kWaitMs);
}

void PayPortRegistDlg::Waiting(bool waiting)
{
    // A success leaves "Ok" disabled until the refresh that follows it.
    m_buttonOk->Enable(!waiting);
}

void PayPortRegistDlg::OnResponse(int requestId, int /*errorCode*/, const wxString& /*text*/)
{
    // Only the opening query of the market's pay ports matches here. The error code is ignored, so
    // the lists refresh whether it succeeded or failed.
    if(requestId == m_payPortQueryId) {
        m_payPortQueryId = -1;
        RefreshAll();
    }
}

void PayPortRegistDlg::OnResponseTimeOut(int requestId)
{
    if(requestId == m_payPortQueryId) {
        m_payPortQueryId = -1; // the lists stay as the pushes left them
    }
}

void PayPortRegistDlg::Answered(int code, const wxString& text, bool /*late*/)
{
    if(code != 0) {
        ShowMessage(text, code, true);
        // The server no longer knows the registration.
        if(m_requestMode == PayPortRegistRules::eUnRegist && code == 85) {
            RemoveCancelledRegistration();
            QueryIfUnregistered();
            RefreshAll();
        }
        return;
    }
    if(m_requestMode == PayPortRegistRules::eRegist) {
        QueryIfUnregistered();
        // The port is found by the id recorded at sending, since the model's choice may have
        // moved. A completeFlag of '1' adds "Please Wait" to the success message.
        const sys_PayPort* port = nullptr;
        if(m_db && m_db->m_sys_PayPort_table) {
            const auto& ports = m_db->m_sys_PayPort_table->GetIndexByPrimary();
            const auto found = ports.find(m_requestPayPortId);
            port = found == ports.end() ? nullptr : &*found;
        }
        ShowMessage(port && port->completeFlag == '1' ? _("Regist Apply Success, Please Wait ...")
                                                      : _("Regist Apply Success"),
                    0, false);
        return;
    }
    // The cancelled record is dropped at once, so QueryIfUnregistered sees no registration and
    // asks for the current ones.
    RemoveCancelledRegistration();
    QueryIfUnregistered();
    ShowMessage(_("UnRegist Apply Success, Please Wait ..."), 0, false);
}

void PayPortRegistDlg::TellFate(UnsettledRequestWait::Fate /*fate*/, const wxString& text)
{
    // After an unsettled outcome, the pay ports are queried again so the records tell whether the
    // request was carried out.
    QueryIfUnregistered();
    ShowMessage(text, MessageLine::kOwnCode, true);
}

void PayPortRegistDlg::ShowMessage(const wxString& text, int code, bool asError)
{
    m_messageLine.Show(text, code, asError, true);
}

void PayPortRegistDlg::QueryIfUnregistered()
{
    // A null store means the plug-in has been unplugged, and then no query is sent.
    if(m_db && !m_model.GetDialogRegistration()) {
        m_services.queryUserPayPorts();
    }
}

void PayPortRegistDlg::RemoveCancelledRegistration()
{
    if(!m_db || !m_db->m_user_Payport_table) {
        return;
    }
    auto& table = *m_db->m_user_Payport_table;
    // An absent key changes nothing; the key stays 0 until an unregistration is sent.
    const auto found = table.GetIndexByPrimary().find(m_requestRegistrationKey);
    if(found != table.GetIndexByPrimary().end()) {
        table.Remove(found);
    }
}

void PayPortRegistDlg::afterAdd(const user_Payport& /*stored*/, CTransaction* /*transaction*/,
                                void* /*reserved*/)
{
    // Any added or changed user pay port rebuilds both the lists and the fields.
    RefreshAll();
}

void PayPortRegistDlg::afterUpdate(const user_Payport& /*stored*/, CTransaction* /*transaction*/,
                                   void* /*reserved*/)
{
    RefreshAll();
}

void PayPortRegistDlg::afterAdd(const user_AttPay& stored, CTransaction* /*transaction*/, void* /*reserved*/)
{
    // An added or changed attachment opens its bank page, but only after the table change has
    // returned.
    OpenPayPortPageLater(stored.attPayId);
}

void PayPortRegistDlg::afterUpdate(const user_AttPay& stored, CTransaction* /*transaction*/,
                                   void* /*reserved*/)
{
    OpenPayPortPageLater(stored.attPayId);
}

void PayPortRegistDlg::OpenPayPortPageLater(int attPayId)
{
    // Not inside the table's change: the page may wait modally, and the
    // events dispatched meanwhile change these tables and may close us.
    CallAfter([this, attPayId] {
        // The store may be gone by the time the call runs, and the attachment is looked up again
        // by id and copied before use.
        if(!m_db || !m_db->m_user_AttPay_table) {
            return;
        }
        const auto& pages = m_db->m_user_AttPay_table->GetIndexByPrimary();
        const auto found = pages.find(attPayId);
        if(found != pages.end()) {
            const user_AttPay page = *found;
            OpenPayPortPage(page);
        }
    });
}

void PayPortRegistDlg::OpenPayPortPage(const user_AttPay& page)
{
    // Nothing opens without a store, a resolved market pay port and a bank URL.
    if(!m_db || !page.GetSysPayPort(m_db) || page.bankUrl.empty()) {
        return;
    }
    if(page.cachedSysPayPort.Get()->payPortCode == "Ostrel" && !m_services.signControlInstalled()) {
        // The latest attachment id is always remembered, so a recheck already pending opens the
        // newest page.
        m_recheckAttPayId = page.attPayId;
        // A page pushed during the wait is the one opened after it.
        if(m_registeringSignControl || m_signControlRecheck.IsRunning()) {
            return;
        }
        // The flag keeps OnPluginUnplug from ending the dialog while the control's modal wait
        // runs.
        m_registeringSignControl = true;
        m_services.registSignControl(this);
        m_registeringSignControl = false;
        // An unplug during that wait cleared m_db and left ending the dialog to this point.
        if(!m_db) {
            EndDialog(); // unloaded during the wait
            return;
        }
        // Tested again a second later, without blocking the events.
        m_signControlRecheck.StartOnce(kSignControlRecheckMs);
        return;
    }
    // The page is shown and then the dialog ends, so a registration that opens its page closes the
    // window.
    m_services.showPayPortPage(page);
    EndDialog();
}

void PayPortRegistDlg::OnSignControlRecheck(wxTimerEvent& /*event*/)
{
    // Does nothing once the store is gone or the remembered attachment has left the table.
    if(!m_db || !m_db->m_user_AttPay_table) {
        return;
    }
    const auto& pages = m_db->m_user_AttPay_table->GetIndexByPrimary();
    const auto found = pages.find(m_recheckAttPayId);
    if(found == pages.end()) {
        return;
    }
    const user_AttPay page = *found;
    if(m_services.signControlInstalled()) {
        m_services.showPayPortPage(page);
        EndDialog();
        return;
    }
    // The dialog stays open.
    OpenInOutsideBrowser(page.bankUrl);
}

void PayPortRegistDlg::OpenInOutsideBrowser(const wxString& url)
{
    // No launcher, as without a plug-in, means nothing opens.
    BrowserLauncher* browser = m_services.browser ? m_services.browser() : nullptr;
    if(!browser) {
        return;
    }
    OpenInBankBrowser(*browser, url);
}

void PayPortRegistDlg::OnClose(wxCloseEvent& /*event*/)
{
    // The wait and the query are withdrawn first so no late answer reaches the dialog. The event
    // is not skipped, so closing always goes through EndDialog.
    m_wait.Drop();
    DropQuery();
    EndDialog();
}

void PayPortRegistDlg::EndDialog()
{
    // Stopping the timer keeps a recheck from opening a page after the dialog has ended.
    m_signControlRecheck.Stop();
    // The opener destroys the dialog once ShowModal returns.
    if(IsModal()) {
        EndModal(wxID_CANCEL);
    } else {
        Hide();
    }
}

void PayPortRegistDlg::OnPluginUnplug(wxCommandEvent& event)
{
    // Skip lets the event reach the other windows as well.
    event.Skip(); // other windows close too
    // The tables and the registry of waits go right after this event.
    UnregisterTriggers();
    m_db = nullptr;
    // The model and the wait drop their references to the store and the registry before those are
    // destroyed.
    m_model.Detach();
    m_wait.Unplug();
    DropQuery();
    // A wait for the signing control ends first; this loop ends after it.
    if(!m_registeringSignControl) {
        EndDialog();
    }
}
