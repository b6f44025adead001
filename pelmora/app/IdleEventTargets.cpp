#include "IdleEventTargets.h"

#include <wx/combo.h>
#include <wx/event.h>
#include <wx/propgrid/propgrid.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/window.h>

namespace {
// wx's controls that do their work in idle handlers but do not ask for idle
// events: a combo control gives the focus back to its text after its popup,
// a property grid takes the value of an editor the focus left, a rich text
// control lays its text out. (The docking manager's tool bars and floating
// frames ask for them themselves.)
bool NeedsIdleEvents(const wxWindow& window)
{
    return dynamic_cast<const wxComboCtrlBase*>(&window) || dynamic_cast<const wxPropertyGrid*>(&window) ||
           dynamic_cast<const wxRichTextCtrl*>(&window);
}
} // namespace

IdleEventTargets::IdleEventTargets()
{
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxEvtHandler::AddFilter(this);
}

IdleEventTargets::~IdleEventTargets()
{
    wxEvtHandler::RemoveFilter(this);
    wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
}

int IdleEventTargets::FilterEvent(wxEvent& event)
{
    if(event.GetEventType() == wxEVT_CREATE) {
        wxWindow* window = static_cast<wxWindowCreateEvent&>(event).GetWindow();
        if(window && NeedsIdleEvents(*window)) {
            // The window's own flags only: a property grid's setter takes the
            // whole word for its settings and resets what it holds.
            window->wxWindowBase::SetExtraStyle(window->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
        }
    }
    return Event_Skip;
}

namespace {
bool AsksForIdle(const wxWindow& window)
{
    return wxIdleEvent::GetMode() == wxIDLE_PROCESS_ALL || window.HasExtraStyle(wxWS_EX_PROCESS_IDLE);
}

// The idle event of a window that asks for it; true when it asks for more.
bool SendEvent(wxWindow& window, wxIdleEvent& event)
{
    event.SetEventObject(&window);
    window.HandleWindowEvent(event);
    return event.MoreRequested();
}
} // namespace

bool IdleEventTargets::SendToShown(wxWindow& window, wxIdleEvent& event)
{
    bool more = false;
    window.OnInternalIdle();
    if(AsksForIdle(window)) {
        more = SendEvent(window, event);
    }
    for(wxWindow* child : window.GetChildren()) {
        // A top-level child (a dialog) gets its own pass from the application.
        if(child->IsTopLevel()) {
            continue;
        }
        if(child->IsShown()) {
            more = SendToShown(*child, event) || more;
        } else if(AsksForIdle(*child)) {
            // A hidden window that watches for its time to show (the quick
            // order panel while binary options are in front) still hears.
            more = SendEvent(*child, event) || more;
        }
    }
    return more;
}
