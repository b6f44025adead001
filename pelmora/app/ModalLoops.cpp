/*
 * Records each dialog shown modally, together with the event loop active when it entered, in two
 * parallel lists. At exit it ends them one at a time from the innermost. Enter either refuses a
 * dialog with wxID_CANCEL or returns wxID_NONE so it shows normally. Exit removes the dialog's
 * entry. DropGone prunes entries whose dialogs were destroyed without passing through Exit.
 */
#include "ModalLoops.h"

#include <algorithm>
#include <wx/dialog.h>
#include <wx/log.h>

ModalLoops::ModalLoops()
{
    Register();
}

ModalLoops::~ModalLoops()
{
    Unregister();
}

int ModalLoops::Enter(wxDialog* dialog)
{
    if(m_refusing) {
        return wxID_CANCEL;
    }
    // m_open and m_below stay parallel, so index i names both a dialog and the loop below it.
    m_open.emplace_back(dialog);
    m_below.push_back(wxEventLoopBase::GetActive());
    return wxID_NONE;
}

void ModalLoops::Exit(wxDialog* dialog)
{
    // Dialogs leave in the reverse order of coming, but a stale entry must
    // never stay behind.
    auto it = std::find_if(m_open.rbegin(), m_open.rend(),
                           [dialog](const DialogRef& ref) { return ref == dialog; });
    if(it != m_open.rend()) {
        // Converts the reverse match to a forward index: with three entries, a match at rbegin
        // gives index 2.
        const auto index = std::next(it).base() - m_open.begin();
        m_open.erase(m_open.begin() + index);
        m_below.erase(m_below.begin() + index);
    }
    Erase(m_ending, dialog);
    Erase(m_native, dialog);
    DropGone();
}

std::size_t ModalLoops::Count()
{
    DropGone();
    return m_open.size();
}

void ModalLoops::DropGone()
{
    // Counts down so an erase never shifts entries not yet visited.
    for(std::size_t i = m_open.size(); i-- > 0;) {
        if(!m_open[i]) {
            m_open.erase(m_open.begin() + static_cast<std::ptrdiff_t>(i));
            m_below.erase(m_below.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for(std::vector<DialogRef>* list : {&m_ending, &m_native}) {
        Erase(*list, nullptr);
    }
}

bool ModalLoops::Holds(const std::vector<DialogRef>& list, const wxDialog* dialog)
{
    return std::any_of(list.begin(), list.end(),
                       [dialog](const DialogRef& ref) { return ref.get() == dialog; });
}

void ModalLoops::Erase(std::vector<DialogRef>& list, const wxDialog* dialog)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [dialog](const DialogRef& ref) { return ref.get() == dialog; }),
               list.end());
}

void ModalLoops::EndInnermost()
{
    DropGone();
    if(m_open.empty()) {
        return;
    }
    wxDialog* dialog = m_open.back();
    // EndModal was already asked for; the caller just calls again later.
    if(Holds(m_ending, dialog)) {
        return;
    }
    if(dialog->IsModal()) {
        m_ending.emplace_back(dialog);
        dialog->EndModal(wxID_CANCEL);
        return;
    }
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    // The dialog is hidden and no longer modal, yet a loop other than the one below it is active,
    // so that loop is its own.
    if(!dialog->IsShown() && active && active != m_below.back()) {
        m_ending.emplace_back(dialog);
        active->Exit(wxID_CANCEL); // its own loop, running hidden
        return;
    }
    // A native dialog runs the toolkit's own loop, which wx cannot end (or a
    // wx dialog is still being shown and is ended on the next call).
    if(!Holds(m_native, dialog)) {
        // First sighting is only recorded; the warning comes on a later call, once per object.
        m_native.emplace_back(dialog);
    } else if(!m_warned) {
        wxLogWarning("A native dialog is open; the host waits until it is closed.");
        m_warned = true;
    }
}
