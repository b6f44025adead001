#pragma once

#include <functional>
#include <wx/modalhook.h>

// Whether a dialog runs its modal loop now (the plug-in's message boxes
// included), and a call each time the last one has ended. A window that
// must not come up over a modal dialog, where it could neither be used nor
// stay out of the way of the dialog's own boxes, waits for that call.
// GUI thread only.
class ModalDialogWatch : public wxModalDialogHook
{
public:
    // Watches from now until destroyed.
    explicit ModalDialogWatch(std::function<void()> allEnded);
    ModalDialogWatch(const ModalDialogWatch&) = delete;
    ModalDialogWatch& operator=(const ModalDialogWatch&) = delete;

    static bool AnyOpen();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::function<void()> m_allEnded;
};
