#pragma once

#include "common/EndsWithLogin.h"
#include "common/MessageLine.h"
#include "funds/DialogPrompts.h"
#include "funds/UnsettledRequestWait.h"
#include "layouts/ModifyPasswordDlgBase.h"

#include <functional>
#include <tradeapi/FFixAccount.h>

class RequestNotify;
struct user_LoginInfo;

// The modal dialog in which the logged-in user changes the money or the
// login password: three checked entries, a confirmation, one request, a 5 s
// wait with only OK disabled and the line saying since when. A changed login password goes to the Client
// for its next logins (through the login's ledger) and to the host (bus
// 10005) as soon as the answer comes, also after the time-out, before the
// box that says so; until then OK stays disabled. Messages on its own line;
// only the success in a box.
//
// Opening: construct on the stack, ShowModal; the dialog ends its modal
// loop (EndModal) and the opener destroys it. GUI thread only.
class ModifyPasswordDlg : public ModifyPasswordDlgBase, private UnsettledRequestWait::Window
{
public:
    static constexpr unsigned kWaitMs = 5000;
    // Sends the packed request; the request id, or below 0 when not sent.
    using Sender = std::function<int(sFFixModifyPassword& request)>;

    // `parent` may be null; only the login record's user id is kept.
    ModifyPasswordDlg(wxWindow* parent, const user_LoginInfo* login);
    ~ModifyPasswordDlg() override;

    // Follows the request sent and disables OK.
    void StartWaitting(int requestId, const sFFixModifyPassword& request);

    int GetUserId() const { return m_userId; }
    bool IsWaitting() const { return m_wait.IsWaiting(); }
    int GetWaitRequestId() const { return m_wait.GetRequestId(); }
    bool IsUnsettled() const { return m_wait.IsUnsettled(); }

    // Tests replace the sender (default: the plug-in's), the ledger of
    // requests (default: the login's) or only its registry of waits, the
    // question and box, and the line's clock.
    void SetSender(Sender sender) { m_sender = std::move(sender); }
    void SetLedger(MoneyRequestLedger* ledger) { m_wait.SetLedger(ledger); }
    void SetRequestNotify(RequestNotify* registry) { m_wait.SetRegistry(registry); }
    void SetPrompts(DialogPrompts prompts) { m_prompts = std::move(prompts); }
    MessageLine& GetMessageLine() { return m_messageLine; }

protected:
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnClose(wxCloseEvent& event) override;
    void OnOk(wxCommandEvent& event) override;

private:
    void ShowMessage(const wxString& text, int code);
    // The steps of its wait: a late success changed the password as much as
    // one in time.
    void Answered(int code, const wxString& text, bool late) override;
    void TellFate(UnsettledRequestWait::Fate fate, const wxString& text) override;
    void Waiting(bool waiting, const wxString& text) override;
    // At unload: lets go of the wait and ends the modal loop.
    void OnPluginUnplug(wxCommandEvent& event);

    int m_userId;
    bool m_succeeded = false;
    // What was sent: a kind or password changed during the wait does not count.
    int m_sentKind = -1;
    wxString m_sentKindText;
    wxString m_sentPassword;
    MessageLine m_messageLine;
    UnsettledRequestWait m_wait;
    Sender m_sender;
    DialogPrompts m_prompts;
    EndsWithLogin m_endsWithLogin{*this};
};
