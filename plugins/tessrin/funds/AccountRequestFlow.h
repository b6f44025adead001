#pragma once

#include "funds/ErrMsgBox.h"
#include "funds/UnsettledRequestWait.h"

#include <wx/string.h>

class RequestNotify;
class wxButton;
class wxDialog;

// The one request of an account dialog and how it ends: a 10 s wait with
// only "ok" disabled; the answer or the time-out in the dialog's ErrMsgBox;
// success (reported as `successText` with `successCode`), in time or late,
// closes the dialog; closing or unload ends its modal loop, and the opener
// destroys it. After a time-out or a lost link nothing is sent again until
// the request's fate is known (UnsettledRequestWait). GUI thread only.
class AccountRequestFlow : private UnsettledRequestWait::Window
{
public:
    static constexpr unsigned kWaitMs = 10000;

    // The button is the dialog's "ok".
    AccountRequestFlow(wxDialog& dialog, wxButton* ok, const wxString& successText, int successCode);
    AccountRequestFlow(const AccountRequestFlow&) = delete;
    AccountRequestFlow& operator=(const AccountRequestFlow&) = delete;

    bool IsWaiting() const { return m_wait.IsWaiting(); }
    bool IsUnsettled() const { return m_wait.IsUnsettled(); }
    void SetRequestNotify(RequestNotify* registry) { m_wait.SetRegistry(registry); }
    ErrMsgBox& GetErrMsgBox() { return m_box; }

    // The money password about to be sent: an empty or too long one is
    // reported in the box and yields false.
    bool CheckPassword(const wxString& password);
    // Whether to send it beside others of its kind still unsettled (UnsettledRequestWait::MaySend).
    bool MaySend(const MoneyRequest& request) { return m_wait.MaySend(request); }
    // Follows a sent request; an id below 0 (not sent) is reported instead.
    void Sent(int requestId, const MoneyRequest& request);
    // The dialog's close: the wait is dropped, the loop ends (OK after a success).
    void OnClose();
    // Unload: the wait is dropped, the loop ends with cancel.
    void OnUnplug();

private:
    // The steps of its wait: a failure in the box; a success with its text
    // and code, then the dialog closes.
    void Answered(int code, const wxString& text, bool late) override;
    void TellFate(UnsettledRequestWait::Fate fate, const wxString& text) override;
    void Waiting(bool waiting) override;

    wxDialog& m_dialog;
    wxButton* m_ok; // owned by the dialog
    wxString m_successText;
    int m_successCode;
    UnsettledRequestWait m_wait;
    ErrMsgBox m_box;
    bool m_succeeded = false;
};
