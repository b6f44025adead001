#ifndef PELMORA_APP_IDLEEVENTTARGETS_H
#define PELMORA_APP_IDLEEVENTTARGETS_H

#include <wx/eventfilter.h>

class wxIdleEvent;
class wxWindow;

// Idle events go only to the windows that ask for them
// (wxWS_EX_PROCESS_IDLE): sent to every window of the terminal, each wake-up
// of an idle program paid for a walk through hundreds of event tables that
// found nothing to do. A window of ours that handles idle events asks for
// them itself, so do the docking manager's tool bars and floating frames;
// wx's other controls that do their work in idle handlers (the combo control
// of a date picker, the property grid, the rich text control) are asked for
// as they are realised. Internal idle work (OnInternalIdle: the data views', the
// toolkit's) runs for every window as before. One object for the host's
// life: it sets the toolkit's mode and takes it back.
class IdleEventTargets : public wxEventFilter
{
public:
    IdleEventTargets();
    ~IdleEventTargets() override;
    IdleEventTargets(const IdleEventTargets&) = delete;
    IdleEventTargets& operator=(const IdleEventTargets&) = delete;

    int FilterEvent(wxEvent& event) override;

    // The idle pass of a window and of its shown children, as the toolkit's
    // own (internal idle work, then the idle event where the window asks for
    // it), but a hidden window and all inside it wait until they show (a
    // hidden window that asks for idle events still gets them): the pages not
    // in front, the panes closed, the dialogs not open hold most of the
    // program's windows, and the pass walked them all at every wake-up.
    // True when a window asked for more idle time.
    static bool SendToShown(wxWindow& window, wxIdleEvent& event);
};

#endif // PELMORA_APP_IDLEEVENTTARGETS_H
