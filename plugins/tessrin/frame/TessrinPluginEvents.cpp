// The host bus events the plug-in answers (login and logout among them) and
// its three timers.
#include "common/EndsWithLogin.h"
#include "common/ModalMessageBox.h"
#include "common/PluginEvents.h"
#include "common/SettingsAccessors.h"
#include "connection/AccountStatusLines.h"
#include "connection/Client.h"
#include "connection/ClientConnecter.h"
#include "connection/MoneyRequestLedger.h"
#include "connection/OrderLedger.h"
#include "connection/RequestNotify.h"
#include "db/RecordStore.h"
#include "frame/NoticeClick.h"
#include "frame/TessrinPlugin.h"

#include <algorithm>
#include <pelmora/EventNotifier.h>
#include <pelmora/HostEvents.h>
#include <pelmora/HostManager.h>
#include <pelmora/OutputWindow.h>
#include <pelmora/clConfig.h>
#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/window.h>

namespace {
// Taken from the toolkit's id generator when the library is loaded.
const int kTickTimerId = wxWindow::NewControlId();
const int kPasswordPromptTimerId = wxWindow::NewControlId();

constexpr int kTickMs = 500;
// A settled tick's margin past the second, so that the timer's slack never
// shows the second before.
constexpr int kPastSecondMs = 20;
constexpr int kPasswordPromptMs = 8000;
constexpr std::chrono::milliseconds kAccountStatusPeriod{5000};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TessrinPlugin, IClientPlugin)
    EVT_TIMER(kTickTimerId, TessrinPlugin::OnTickTimer)
    EVT_TIMER(kPasswordPromptTimerId, TessrinPlugin::OnModifyPasswordTimer)
wxEND_EVENT_TABLE()
    // clang-format on

    void TessrinPlugin::ConnectHostEvents()
{
    EventNotifier* bus = EventNotifier::Get();
    bus->Bind(wxEVT_CMD_LOGIN_REQUEST, &TessrinPlugin::OnLoginRequest, this);
    bus->Bind(wxEVT_CMD_LOGOUT_REQUEST, &TessrinPlugin::OnLogoutRequest, this);
    bus->Bind(wxEVT_CMD_USER_KICKED, &TessrinPlugin::OnUserKicked, this);
    bus->Bind(wxEVT_CMD_PASSWORD_CHANGED, &TessrinPlugin::OnLoginPasswordChanged, this);
    bus->Bind(wxEVT_CMD_HOST_RESERVED, &TessrinPlugin::OnHostReserved, this);
    bus->Bind(wxEVT_CMD_NOTICE_CLICKED, &TessrinPlugin::OnNoticeClicked, this);
    bus->Bind(wxEVT_CMD_REFRESH_VIEWS, &TessrinPlugin::OnRefreshViews, this);
}

void TessrinPlugin::DisconnectHostEvents()
{
    EventNotifier* bus = EventNotifier::Get();
    bus->Unbind(wxEVT_CMD_LOGIN_REQUEST, &TessrinPlugin::OnLoginRequest, this);
    bus->Unbind(wxEVT_CMD_LOGOUT_REQUEST, &TessrinPlugin::OnLogoutRequest, this);
    bus->Unbind(wxEVT_CMD_USER_KICKED, &TessrinPlugin::OnUserKicked, this);
    bus->Unbind(wxEVT_CMD_PASSWORD_CHANGED, &TessrinPlugin::OnLoginPasswordChanged, this);
    bus->Unbind(wxEVT_CMD_HOST_RESERVED, &TessrinPlugin::OnHostReserved, this);
    bus->Unbind(wxEVT_CMD_NOTICE_CLICKED, &TessrinPlugin::OnNoticeClicked, this);
    bus->Unbind(wxEVT_CMD_REFRESH_VIEWS, &TessrinPlugin::OnRefreshViews, this);
}

void TessrinPlugin::SetUpTimers()
{
    m_tickTimer.SetOwner(this, kTickTimerId);
    m_passwordPromptTimer.SetOwner(this, kPasswordPromptTimerId);
    m_nextAccountStatus = std::chrono::steady_clock::now() + kAccountStatusPeriod;
}

void TessrinPlugin::StartTimers()
{
    m_ticking = true;
    m_tickTimer.StartOnce(kTickMs);
    m_passwordPromptTimer.Start(kPasswordPromptMs);
}

void TessrinPlugin::StopTimers()
{
    // None may run against a record store or client that is gone.
    m_ticking = false;
    m_tickTimer.Stop();
    m_passwordPromptTimer.Stop();
}

void TessrinPlugin::OnTickTimer(wxTimerEvent& event)
{
    wxUnusedVar(event);
    // A time-out may show a box, whose loop runs inside the call that showed
    // it; the toolkit fires no timer whose own call has not returned, so a
    // box shown from here would stop the clock, the late queries and every
    // other time-out until the trader closed it.
    if(m_tickQueued) {
        return;
    }
    m_tickQueued = true;
    CallAfter(&TessrinPlugin::Tick);
}

void TessrinPlugin::Tick()
{
    m_tickQueued = false;
    if(!m_ticking) {
        return; // stopped since: the client or the store may be gone
    }
    const std::shared_ptr<Client> client = GetClient();
    RequestNotify* waits = RequestNotify::Get();
    // Settled, with no answer awaited, the next tick comes just past the
    // server clock's next second, which it then shows: one wake a second.
    // Set before the work: a time-out may show a box, inside whose loop the
    // ticks must go on.
    const bool settled = client && client->IsSettled() && waits->GetCount() == 0;
    m_tickTimer.StartOnce(settled ? client->MsToNextServerSecond() + kPastSecondMs : kTickMs);
    if(client) {
        client->CheckPendingQueries();
    }
    const auto now = std::chrono::steady_clock::now();
    if(now >= m_nextAccountStatus) {
        // Keeps its phase against the tick's slack; a tick held up long
        // starts it afresh.
        m_nextAccountStatus =
            std::max(m_nextAccountStatus + kAccountStatusPeriod, now + kAccountStatusPeriod / 2);
        if(client) {
            client->RotateAccountStatus();
        }
    }
    g_blinkPhase = g_blinkPhase == 1 ? 2 : 1;
    waits->CheckTimeOut(waits->Now());
}

void TessrinPlugin::OnModifyPasswordTimer(wxTimerEvent& event)
{
    wxUnusedVar(event);
    wxFrame* frame = m_mgr ? m_mgr->GetMainFrame() : nullptr;
    // Not over a dialog or the lock screen: asked again at the next tick.
    if(!frame || !frame->IsShown() || m_modalStack.Depth() > 0) {
        return;
    }
    const user_Account* account = GetLoginUser();
    if(!account) {
        return; // asked again when the accounts have arrived
    }
    if((account->userFlags & user_Account::kMustChangePassword) == 0) {
        m_passwordPromptTimer.Stop(); // once per start
        return;
    }
    if(!account->GetLoginInfo(m_db.get())) {
        return;
    }
    m_passwordPromptTimer.Stop();
    m_parts.funds->ShowPasswordPrompt(frame, account->cachedLoginInfo.Get());
}

void TessrinPlugin::OnRefreshViews(wxCommandEvent& event)
{
    event.Skip();
    // The login's first account line shows with the login, not at the
    // rotation's next turn, which left it blank for up to five seconds.
    if(event.GetClientData() && GetClient() && !AccountStatusLines::Get().HasShown()) {
        GetClient()->RotateAccountStatus();
    }
}

void TessrinPlugin::OnHostReserved(wxCommandEvent& event)
{
    event.Skip();
}

void TessrinPlugin::OnNoticeClicked(wxCommandEvent& event)
{
    const auto* text = static_cast<const wxString*>(event.GetClientData());
    if(!text) {
        return;
    }
    const NoticeClick click = NoticeClick::Parse(*text);
    if(!click.IsValid()) {
        return;
    }
    m_parts.panes->ShowNoticeTarget(click);
}

void TessrinPlugin::SendUnplugEvent()
{
    // wx forgets the handlers unbound from the application object (ours,
    // just now) only at the next event it does not handle. A window that a
    // handler of the unload event hides or closes sends the application
    // object such events, which would make it forget them in the middle of
    // this dispatch: let it forget them first.
    static const wxEventTypeTag<wxCommandEvent> settle(wxNewEventType());
    wxCommandEvent nobodyHandles(settle);
    wxTheApp->ProcessEvent(nobodyHandles);

    wxCommandEvent unplug(wxEVT_PLUGIN_UNPLUG, 0);
    ProcessEvent(unplug);
}

bool TessrinPlugin::IsShowNotify(int kind) const
{
    return ::IsShowNotify(kind);
}

void TessrinPlugin::ShowMessageBox(const wxString& message, const wxString& caption)
{
    ModalMessageBox::Show(message, caption);
}

void TessrinPlugin::TellConnectionState(const wxArrayString& state)
{
    wxArrayString payload(state); // the bus hands its listeners a non-const pointer
    EventNotifier::Get()->SendCommandEvent(wxEVT_CMD_CONNECTION_STATE, &payload);
}

void TessrinPlugin::TellKickedOut()
{
    wxString message = _("User Kicked");
    const OrderLedger* ledger = LoginOrderLedger();
    const auto unanswered = ledger ? ledger->Unsettled() : std::vector<const OrderLedger::Entry*>();
    if(!unanswered.empty()) {
        message +=
            "\n\n" + _("These orders had no answer and may still be carried out; your next login will tell "
                       "what became of them:");
        for(const OrderLedger::Entry* entry : unanswered) {
            message += "\n" + ledger->Describe(*entry);
        }
    }
    // Named here, and told by no box of their own windows, which end with
    // the login: nothing covers this box.
    const MoneyRequestLedger* money = LoginMoneyLedger();
    const auto requests = money ? money->Unsettled() : std::vector<const MoneyRequestLedger::Entry*>();
    if(!requests.empty()) {
        message += "\n\n" + _("These money requests had no answer and may still be carried out; your next "
                              "login will tell what became of them:");
        for(const MoneyRequestLedger::Entry* entry : requests) {
            message += "\n" + MoneyRequestLedger::Describe(*entry);
        }
    }
    // Not inside the connection's handler (the box runs a loop of its own),
    // and once the login's windows and boxes have ended: over none of them.
    m_modalStack.AfterLoginLoops(this, [this, message] {
        ShowMessageBox(message, _("Notify"));
        // The host learns only after the user has read the message.
        wxCommandEvent kicked(wxEVT_CMD_USER_KICKED, 0);
        EventNotifier::Get()->AddPendingEvent(kicked);
    });
}

bool TessrinPlugin::ReadConfigBool(const wxString& key, bool defaultValue) const
{
    return m_config ? m_config->Read(key, defaultValue) : defaultValue;
}

void TessrinPlugin::OnLoginRequest(wxCommandEvent& event)
{
    event.Skip(); // other listeners on the bus see the login too
    const auto* request = static_cast<const wxArrayString*>(event.GetClientData());
    if(!request || request->size() != 3) {
        return;
    }
    const wxString& serverName = (*request)[0];
    const wxString& loginName = (*request)[1];
    const wxString& password = (*request)[2];
    m_lockScreen.SetPassword(password);

    const ServerInfo* server = m_serverItem.FindServer(serverName);
    if(!server) {
        TellServerListUnread();
    }
    if(!server || !m_db) {
        return;
    }
    if(GetClient()) {
        // Another login in its place: the last one's figures must not pass
        // for this one's while its answers come, nor its lock screen.
        ShowLoggedOut();
    }
    if(!m_login.Login(*server, loginName, password)) {
        TellLoginNotStarted(*server, loginName, m_login.GetLibraryError());
        return;
    }
    m_lockScreen.SetPassword(password); // the end of the last login took it
    m_parts.panes->SetLoggedIn(true);
}

void TessrinPlugin::TellLoginNotStarted(const ServerInfo& server, const wxString& loginName,
                                        const wxString& reason)
{
    // As a refused password is told: the output window, a box when the
    // trader wants them, and both fronts' state as failed for the host.
    const wxString title = _("Login Failed");
    const wxString text =
        wxString::Format(_("The trade API library \"%s\" of the server %s cannot be used.\n%s"), server.api,
                         server.name, reason);
    OutputLog(title, text);
    wxArrayString state;
    state.Add(server.name);
    state.Add(loginName);
    state.Add(wxString::Format("Trade|%d", static_cast<int>(eLS_LoginFailed)));
    state.Add(wxString::Format("Md|%d", static_cast<int>(eLS_LoginFailed)));
    TellConnectionState(state);
    SetStatusField(5, wxJoin(state, '\n', '\\'));
    if(ReadConfigBool("showErrMsgBox", true)) {
        // Not inside the host's login call: the box runs a loop of its own.
        CallAfter([this, title, text] { ShowMessageBox(text, title); });
    }
}

void TessrinPlugin::OnLogoutRequest(wxCommandEvent& event)
{
    event.Skip();
    ReleaseClient(); // the library stays loaded for the next login
    ShowLoggedOut();
}

void TessrinPlugin::OnUserKicked(wxCommandEvent& event)
{
    event.Skip(); // the host learns it too
    ShowLoggedOut();
}

void TessrinPlugin::ShowLoggedOut()
{
    // Nothing the last login showed may pass for the market's figures now,
    // nor stay open in a dialog.
    EndsWithLogin::Announce();
    if(m_db) {
        m_db->RemoveTradingRecords();
        m_db->MarkQuotesStale();
    }
    AccountStatusLines::Get().Clear();
    if(OutputWindow* output = m_mgr ? m_mgr->GetOutputWindow() : nullptr) {
        output->RemoveEntriesOf(kLoginNoticesOwner);
    }
    m_statusFields.ShowLoggedOut();
    m_parts.panes->SetLoggedIn(false);
    // A dialog opened from a page (goods financing) runs its loop on the
    // stack under it: the pages go once the login's dialogs have returned.
    if(m_modalStack.IsEndingLoginLoops()) {
        m_modalStack.AfterLoginLoops(&m_parts, [this] { m_parts.funds->CloseAccountPages(); });
    } else {
        m_parts.funds->CloseAccountPages();
    }
    m_lockScreen.EndLogin();
}

void TessrinPlugin::OnLoginAccepted(const wxString& password)
{
    m_lockScreen.SetPassword(password);
}

void TessrinPlugin::OnLoginPasswordChanged(wxCommandEvent& event)
{
    event.Skip(); // the host keeps the new password too
    const auto* password = static_cast<const wxArrayString*>(event.GetClientData());
    if(password && password->size() == 1) {
        m_lockScreen.SetPassword((*password)[0]);
    }
}

void TessrinPlugin::ReleaseClient()
{
    m_login.ReleaseClient();
}

bool TessrinPlugin::LoadTradeApiLibrary(const wxString& name)
{
    return m_login.LoadTradeApiLibrary(name);
}

void TessrinPlugin::UnloadTradeApiLibrary()
{
    m_login.UnloadTradeApiLibrary();
}

wxString TessrinPlugin::GetServerText() const
{
    return m_login.GetLoginServer().name;
}

const wxArrayString& TessrinPlugin::GetTradeAddresses() const
{
    return m_login.GetLoginServer().trade;
}

const wxArrayString& TessrinPlugin::GetMdAddresses() const
{
    return m_login.GetLoginServer().mq;
}
