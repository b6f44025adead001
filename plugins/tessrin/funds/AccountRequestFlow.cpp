#include "funds/AccountRequestFlow.h"

#include "common/MessageLine.h"
#include "funds/AccountDialogRules.h"
#include "funds/ModifyPasswordRules.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/intl.h>

AccountRequestFlow::AccountRequestFlow(wxDialog& dialog, wxButton* ok, const wxString& successText,
                                       int successCode)
    : m_dialog(dialog), m_ok(ok), m_successText(successText), m_successCode(successCode), m_wait(*this)
{}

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
    if(requestId < 0) {
        m_box.ShowErrMsgBox(MessageLine::UnsentText(_("Send Command Failed!")), -1);
        return;
    }
    m_wait.Start(requestId, request, kWaitMs);
}

void AccountRequestFlow::Waiting(bool waiting)
{
    m_ok->Enable(!waiting);
}

void AccountRequestFlow::Answered(int code, const wxString& text, bool late)
{
    if(code != 0) {
        m_box.ShowErrMsgBox(text, code);
        return;
    }
    // A late success closes it too: nothing is left to send twice.
    m_box.ShowErrMsgBox(late ? text : m_successText, late ? MessageLine::kOwnNotice : m_successCode,
                        ErrMsgBox::eSuccess);
    m_succeeded = true;
    m_dialog.Close();
}

void AccountRequestFlow::TellFate(UnsettledRequestWait::Fate /*fate*/, const wxString& text)
{
    m_box.ShowErrMsgBox(text, MessageLine::kOwnCode);
}

void AccountRequestFlow::OnClose()
{
    m_wait.Drop();
    if(m_dialog.IsModal()) {
        m_dialog.EndModal(m_succeeded ? wxID_OK : wxID_CANCEL);
    } else {
        m_dialog.Hide();
    }
}

void AccountRequestFlow::OnUnplug()
{
    m_wait.Unplug();
    if(m_dialog.IsModal()) {
        m_dialog.EndModal(wxID_CANCEL);
    }
}
