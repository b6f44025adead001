/*
 * Runs the one money request of an account dialog. CheckPassword screens the password, and Sent
 * starts a kWaitMs wait on UnsettledRequestWait, which then calls back Waiting, Answered and
 * TellFate. Every answer and fate is shown through the dialog's ErrMsgBox. A success sets
 * m_succeeded and closes the dialog, so OnClose ends the modal loop with wxID_OK rather than
 * wxID_CANCEL.
 */
#include "funds/AccountRequestFlow.h"

#include "common/MessageLine.h"
#include "common/ModalStack.h"
#include "funds/AccountDialogRules.h"
#include "funds/ModifyPasswordRules.h"
#include "layouts/FittingDialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/stattext.h>

AccountRequestFlow::AccountRequestFlow(wxDialog& dialog, wxButton* ok, wxStaticText* line,
                                       const wxString& successText, int successCode)
    : m_dialog(dialog), m_ok(ok), m_line(line), m_successText(successText), m_successCode(successCode),
      m_wait(*this, dialog)
{}

// The empty check comes first. The length check measures the multibyte form against the request's
// 24-byte field, so a long password is refused rather than cut.
bool AccountRequestFlow::CheckPassword(const wxString& password)
{
    if(password.empty()) {
        m_box.ShowErrMsgBox(_("Invalid Passord!"), -1);
        return false;
    }
    if(!AccountDialogRules::PasswordFits(password)) {
        m_box.ShowErrMsgBox(
            wxGetTranslation(ModifyPasswordRules::CheckMessage(ModifyPasswordRules::eNewTooLong)), -1);
        return false;
    }
    return true;
}

void AccountRequestFlow::Sent(int requestId, const MoneyRequest& request)
{
    // A negative id means the request never left. No wait starts, so nothing disables "ok" and the
    // trader can retry.
    if(requestId < 0) {
        m_box.ShowErrMsgBox(MessageLine::UnsentText(_("Send Command Failed!")), -1);
        return;
    }
    m_wait.Start(requestId, request, kWaitMs);
}

void AccountRequestFlow::Waiting(bool waiting, const wxString& text)
{
    m_ok->Enable(!waiting);
    // When a wait starts without text, the line is left as it was. When the wait ends, the line is
    // cleared.
    if(!m_line || (waiting && text.empty())) {
        return;
    }
    // Wrapped to the dialog's width rather than widening it.
    FittingDialog::SetWrappedLabel(
        *m_line,
        waiting ? MessageLine::Format(wxDateTime::Now(), text, MessageLine::kOwnNotice) : wxString());
    m_dialog.Layout();
}

void AccountRequestFlow::Answered(int code, const wxString& text, bool late)
{
    // A nonzero code is a failure. The dialog stays open, and a late failure is captioned as a
    // fate rather than an error.
    if(code != 0) {
        m_box.ShowErrMsgBox(text, code, late ? ErrMsgBox::eFate : ErrMsgBox::eFailure);
        return;
    }
    // A late success closes it too: nothing is left to send twice.
    if(late) {
        m_box.ShowErrMsgBox(text, MessageLine::kOwnNotice, ErrMsgBox::eFate);
    } else {
        m_box.ShowErrMsgBox(m_successText, m_successCode, ErrMsgBox::eSuccess);
    }
    // This is set before Close because OnClose reads it to choose between wxID_OK and wxID_CANCEL.
    m_succeeded = true;
    m_dialog.Close();
}

void AccountRequestFlow::TellFate(UnsettledRequestWait::Fate /*fate*/, const wxString& text)
{
    m_box.ShowErrMsgBox(text, MessageLine::kOwnCode, ErrMsgBox::eFate);
}

void AccountRequestFlow::OnClose()
{
    // The wait is dropped before the modal loop ends or the dialog hides.
    m_wait.Drop();
    if(m_dialog.IsModal()) {
        ModalStack::End(m_dialog, m_succeeded ? wxID_OK : wxID_CANCEL);
    } else {
        m_dialog.Hide();
    }
}

void AccountRequestFlow::OnUnplug()
{
    m_wait.Unplug();
    // Unload always ends the loop with wxID_CANCEL, whatever m_succeeded holds.
    ModalStack::End(m_dialog, wxID_CANCEL);
}
