#include "common/ModalDialogWatch.h"

#include <utility>
#include <wx/dialog.h>
#include <wx/toplevel.h>

ModalDialogWatch::ModalDialogWatch(std::function<void()> allEnded) : m_allEnded(std::move(allEnded))
{
    Register();
}

bool ModalDialogWatch::AnyOpen()
{
    for(wxWindow* window : wxTopLevelWindows) {
        const auto* dialog = dynamic_cast<const wxDialog*>(window);
        if(dialog && dialog->IsModal()) {
            return true;
        }
    }
    return false;
}

int ModalDialogWatch::Enter(wxDialog*)
{
    return wxID_NONE; // shown as it would be
}

void ModalDialogWatch::Exit(wxDialog*)
{
    // Called as the dialog's loop has ended; an outer one may still run.
    if(m_allEnded && !AnyOpen()) {
        m_allEnded();
    }
}
