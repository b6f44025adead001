#include "funds/UnsettledRequestWait.h"

#include "connection/RequestNotify.h"

#include <wx/intl.h>

wxString UnsettledRequestWait::MoneyFateText(Fate fate, bool linkLost)
{
    if(fate == eNoWord) {
        return _("Still no answer: check the Account page before you send it again");
    }
    if(linkLost) {
        return _("The trade link dropped before the answer: the request may still be carried out; check the "
                 "Account page before you send it again");
    }
    return _("No answer yet: the request may still be carried out; check the Account page before you send it "
             "again");
}

wxString UnsettledRequestWait::CarriedOutText()
{
    return _("The request that had no answer was carried out");
}

UnsettledRequestWait::~UnsettledRequestWait()
{
    Drop();
}

RequestNotify* UnsettledRequestWait::Registry() const
{
    return m_registry ? m_registry : RequestNotify::Get();
}

void UnsettledRequestWait::Start(int requestId, unsigned timeoutMs)
{
    m_requestId = requestId;
    m_state = eAwaited;
    Registry()->WaitResponse(requestId, this, timeoutMs);
    m_window.Waiting(true);
}

void UnsettledRequestWait::End()
{
    m_state = eIdle;
    Registry()->RemoveRequest(m_requestId);
    m_window.Waiting(false);
}

void UnsettledRequestWait::OnResponse(int requestId, int errorCode, const wxString& text)
{
    if(m_state == eIdle || requestId != m_requestId) {
        return;
    }
    const bool late = m_state == eUnsettled;
    End();
    m_window.Answered(errorCode, text, late);
}

void UnsettledRequestWait::OnResponseTimeOut(int requestId)
{
    if(m_state == eIdle || requestId != m_requestId) {
        return;
    }
    if(m_state == eUnsettled) {
        End(); // nothing came while it was listened for
        m_window.TellFate(eNoWord, m_window.FateText(eNoWord, false));
        return;
    }
    if(m_mayGoTwice) {
        End();
        m_window.TellFate(eNoAnswer, _("Request Time Out!"));
        return;
    }
    // It may still be carried out: its answer is still heard, however late.
    m_state = eUnsettled;
    Registry()->WaitResponse(requestId, this, kLateAnswerMs);
    m_window.TellFate(eNoAnswer, m_window.FateText(eNoAnswer, false));
}

void UnsettledRequestWait::OnResponseLost(int requestId, int errorCode, const wxString& text)
{
    if(m_state == eIdle || requestId != m_requestId) {
        return;
    }
    if(m_mayGoTwice) {
        OnResponse(requestId, errorCode, text);
        return;
    }
    // No answer can come any more: it stays unknown while the window is open.
    m_state = eUnsettled;
    m_window.TellFate(eNoAnswer, m_window.FateText(eNoAnswer, true));
}

void UnsettledRequestWait::Drop()
{
    m_state = eIdle;
    if(RequestNotify* registry = m_registry ? m_registry : RequestNotify::GetIfExists()) {
        registry->RemoveCallBack(this);
    }
}
