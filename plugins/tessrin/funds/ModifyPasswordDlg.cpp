/*
 * Runs the password dialog from start to finish, using ModifyPasswordRules for the checks and the
 * request, and the wait object for the one request in flight. OnInitDialog fills the kind choice
 * and shows the forced-change note. OnOk checks the three entries, asks for confirmation, packs
 * the request, sends it and starts the wait. It remembers what was sent, because the answer
 * arrives later through Answered. On success, a login-password change is passed on to the host
 * before the success box shows and the dialog closes.
 */
#include "funds/ModifyPasswordDlg.h"

#include "common/IClientPlugin.h"
#include "common/MessageLine.h"
#include "common/PluginEvents.h"
#include "connection/Client.h"
#include "db/user_Account.h"
#include "db/user_LoginInfo.h"
#include "funds/ModifyPasswordRules.h"

#include <pelmora/EventNotifier.h>
#include <pelmora/HostEvents.h>
#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/sizer.h>

// With no login record the user id is 0. The default sender returns -1 when there is no logged-in
// Client, which OnOk reports as not sent.
ModifyPasswordDlg::ModifyPasswordDlg(wxWindow* parent, const user_LoginInfo* login)
    : ModifyPasswordDlgBase(parent, wxID_ANY, _("Modify Password")), m_userId(login ? login->userId : 0),
      m_messageLine(m_textCtrlMessage, _("Modify Password"), MessageLine::eLineOnly), m_wait(*this),
      m_sender([](sFFixModifyPassword& request) {
          Client* client = LoginClient();
          return client ? client->ReqModifyPassword(&request) : -1;
      }),
      m_prompts(DialogPrompts::Native())
{
    // The unplug handler is bound on the application, not the dialog, so the destructor must
    // unbind it.
    wxTheApp->Bind(wxEVT_PLUGIN_UNPLUG, &ModifyPasswordDlg::OnPluginUnplug, this);
}

ModifyPasswordDlg::~ModifyPasswordDlg()
{
    if(wxTheApp) {
        // Unbinding happens only while the application object still exists.
        wxTheApp->Unbind(wxEVT_PLUGIN_UNPLUG, &ModifyPasswordDlg::OnPluginUnplug, this);
    }
    m_wait.Drop();
}

void ModifyPasswordDlg::OnInitDialog(wxInitDialogEvent& /*event*/)
{
    m_comboBoxKind->Clear();
    m_comboBoxKind->Append(_("Money Password"));
    m_comboBoxKind->Append(_("Login Password"));
    // The append order must match kMoneyPosition and kLoginPosition, because the selected index is
    // what MakeRequest and Answered compare.
    m_comboBoxKind->SetSelection(ModifyPasswordRules::kMoneyPosition);
    SetTitle(_("Modify Password"));
    // The note is for a user whom the market asks to change the password.
    const user_Account* user = g_plugin ? g_plugin->GetLoginUser() : nullptr;
    // The note shows only when the logged-in user is this dialog's user and that account carries
    // the must-change flag.
    const bool mustChange =
        user && user->userId == m_userId && (user->userFlags & user_Account::kMustChangePassword) != 0;
    // The sizer is refitted only when the note's visibility actually changes.
    if(m_staticTextNote->IsShown() != mustChange) {
        m_staticTextNote->Show(mustChange);
        GetSizer()->Fit(this);
    }
    m_textCtrlOldPassword->SetFocus();
}

void ModifyPasswordDlg::OnOk(wxCommandEvent& /*event*/)
{
    if(!m_wait.CanSend()) {
        return; // OK is disabled; one request at a time
    }
    m_messageLine.Clear();
    const wxString oldPassword = m_textCtrlOldPassword->GetValue();
    const wxString newPassword = m_textCtrlNewPassword->GetValue();
    const ModifyPasswordRules::CheckResult check =
        ModifyPasswordRules::Check(oldPassword, newPassword, m_textCtrlConfirmPassword->GetValue());
    if(check != ModifyPasswordRules::eCheckPassed) {
        // The rules return an untranslated message, so it is translated here and shown without a
        // server code.
        ShowMessage(wxGetTranslation(ModifyPasswordRules::CheckMessage(check)), -1);
        return;
    }
    // The kind is the choice's index, not its text.
    const int kind = m_comboBoxKind->GetSelection();
    const wxString kindText = m_comboBoxKind->GetValue();
    // Declining the question returns with nothing sent and nothing shown.
    if(!m_prompts.ask(wxString::Format(_("Are uou sure modify [%s] password?"), kindText),
                      _("Modify Password"))) {
        return;
    }
    sFFixModifyPassword request = ModifyPasswordRules::MakeRequest(m_userId, kind, newPassword, oldPassword);
    if(!m_wait.MaySend(request)) {
        return;
    }
    const int requestId = m_sender ? m_sender(request) : -1;
    if(requestId < 0) {
        ShowMessage(MessageLine::UnsentText(_("Send Command Failed!")), -1);
        return;
    }
    // These are stored only after the send succeeded, so Answered reports what went out even if
    // the entries or choice change during the wait.
    m_sentKind = kind;
    m_sentKindText = kindText;
    m_sentPassword = newPassword;
    StartWaitting(requestId, request);
}

void ModifyPasswordDlg::StartWaitting(int requestId, const sFFixModifyPassword& request)
{
    m_wait.Start(requestId, request, kWaitMs);
}

void ModifyPasswordDlg::Answered(int code, const wxString& text, bool /*late*/)
{
    // A nonzero answer shows the server's text and code and leaves the dialog open for another
    // try.
    if(code != 0) {
        ShowMessage(text, code);
        return;
    }
    // The Client took a new login password with the answer; the host and
    // the lock screen take it now, not once the box is closed: the link may
    // drop while it shows.
    if(m_sentKind == ModifyPasswordRules::kLoginPosition) {
        wxArrayString password;
        password.Add(m_sentPassword);
        // The payload is a one-element array holding the new login password.
        EventNotifier::Get()->SendCommandEvent(wxEVT_CMD_PASSWORD_CHANGED, &password);
    }
    // The kept password is cleared once it has been passed on.
    m_sentPassword.clear();
    m_succeeded = true;
    m_prompts.box(wxString::Format(_("Modify %s Password Success"), m_sentKindText), _("Modify Password"));
    Close();
}

void ModifyPasswordDlg::TellFate(UnsettledRequestWait::Fate /*fate*/, const wxString& text)
{
    // Every fate is shown under the dialog's own code; its kind does not change the text shown.
    ShowMessage(text, MessageLine::kOwnCode);
}

void ModifyPasswordDlg::ShowMessage(const wxString& text, int code)
{
    m_messageLine.Show(text, code, false, true);
}

void ModifyPasswordDlg::OnClose(wxCloseEvent& /*event*/)
{
    m_wait.Drop();
    // The opener destroys the dialog once ShowModal returns.
    if(IsModal()) {
        // The modal result is OK only after a zero answer, so the opener can tell success from
        // cancel.
        EndModal(m_succeeded ? wxID_OK : wxID_CANCEL);
    } else {
        Hide();
    }
}

void ModifyPasswordDlg::OnPluginUnplug(wxCommandEvent& event)
{
    event.Skip(); // other windows close too
    // At unload the wait is released first, then a running modal loop is ended as cancelled.
    m_wait.Unplug();
    if(IsModal()) {
        EndModal(wxID_CANCEL);
    }
}
