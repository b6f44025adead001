#include "common/EndsWithLogin.h"

#include "common/ModalStack.h"

#include <wx/app.h>
#include <wx/dialog.h>

wxDEFINE_EVENT(wxEVT_PLUGIN_LOGIN_ENDED, wxCommandEvent);

EndsWithLogin::EndsWithLogin(wxDialog& dialog) : m_dialog(dialog), m_stack(ModalStack::Of())
{
    wxTheApp->Bind(wxEVT_PLUGIN_LOGIN_ENDED, &EndsWithLogin::OnLoginEnded, this);
    if(m_stack) {
        m_stack->AddLoginWindow(&m_dialog);
    }
}

EndsWithLogin::~EndsWithLogin()
{
    if(wxTheApp) {
        wxTheApp->Unbind(wxEVT_PLUGIN_LOGIN_ENDED, &EndsWithLogin::OnLoginEnded, this);
    }
    if(m_stack) {
        m_stack->RemoveLoginWindow(&m_dialog);
    }
}

void EndsWithLogin::Announce()
{
    if(wxTheApp) {
        wxCommandEvent ended(wxEVT_PLUGIN_LOGIN_ENDED);
        wxTheApp->ProcessEvent(ended);
    }
    if(ModalStack* stack = ModalStack::Of()) {
        stack->EndLoginLoops();
    }
}

void EndsWithLogin::OnLoginEnded(wxCommandEvent& event)
{
    event.Skip(); // every such dialog ends
    if(m_dialog.IsModal()) {
        // With the loops above it, innermost first: ended while a box of its
        // own runs, its loop would run on hidden.
        if(!m_stack) {
            m_dialog.EndModal(wxID_CANCEL);
        }
    } else if(m_dialog.IsShown()) {
        m_dialog.Close(true);
    }
}
