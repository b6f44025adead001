/*
 * As a modal dialog hook, keeps a stack of the dialogs whose modal loops run now, innermost last,
 * so that loops end in nesting order. EndModal on an outer dialog waits until the dialogs above it
 * have ended. EndLoginLoops cancels dialogs down to the outermost one tied to a login, and
 * WhenAtMost steps wait for a given depth. All of this runs in Process, which ProcessLater queues
 * at most once and which each dialog's exit asks for again.
 */
#include "common/ModalStack.h"

#include "common/IClientPlugin.h"

#include <algorithm>
#include <utility>
#include <wx/dialog.h>

ModalStack::ModalStack()
{
    Register();
}

ModalStack::~ModalStack()
{
    Unregister();
}

ModalStack* ModalStack::Of()
{
    return g_plugin ? g_plugin->GetModalStack() : nullptr;
}

void ModalStack::End(wxDialog& dialog, int code)
{
    // Without a stack the dialog is ended at once, and only if its loop runs.
    if(ModalStack* stack = Of()) {
        stack->EndModal(dialog, code);
    } else if(dialog.IsModal()) {
        dialog.EndModal(code);
    }
}

int ModalStack::Enter(wxDialog* dialog)
{
    Prune();
    // The same innermost dialog entering again adds to its count instead of making a second entry,
    // so it leaves the stack only after as many exits.
    if(!m_entries.empty() && m_entries.back().dialog == dialog) {
        ++m_entries.back().entered;
        return wxID_NONE;
    }
    Entry entry;
    entry.dialog = dialog;
    // A dialog belongs to the login when it is shown inside a LoginScope or is a registered login
    // window; EndLoginLoops ends these.
    entry.ofLogin = m_loginScopes > 0 ||
                    std::find(m_loginWindows.begin(), m_loginWindows.end(), dialog) != m_loginWindows.end();
    m_entries.push_back(entry);
    return wxID_NONE; // shown as it would be
}

void ModalStack::Exit(wxDialog* dialog)
{
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                    [dialog](const Entry& entry) { return entry.dialog == dialog; });
    // The search starts from the innermost end, where the exiting dialog normally is;
    // std::next(found).base() is the forward iterator to that same entry.
    if(found != m_entries.rend() && --found->entered == 0) {
        m_entries.erase(std::next(found).base());
    }
    ProcessLater();
}

void ModalStack::Prune()
{
    // A dialog whose loop runs is modal, or shown while it enters, or being
    // ended by us; one that another hook answered is never shown.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& entry) {
                                       const wxDialog* dialog = entry.dialog.get();
                                       // An entry being ended is kept, since its loop is closing
                                       // through this stack; otherwise a dialog that is neither
                                       // modal nor shown has no loop running.
                                       return !dialog ||
                                              (!entry.ending && !dialog->IsModal() && !dialog->IsShown());
                                   }),
                    m_entries.end());
}

std::size_t ModalStack::Depth()
{
    Prune();
    return m_entries.size();
}

int ModalStack::LevelOf(const wxDialog& dialog)
{
    Prune();
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&dialog](const Entry& entry) { return entry.dialog == &dialog; });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

wxDialog* ModalStack::Innermost()
{
    Prune();
    return m_entries.empty() ? nullptr : m_entries.back().dialog.get();
}

void ModalStack::EndModal(wxDialog& dialog, int code)
{
    const int level = LevelOf(dialog);
    // A dialog that is not on the stack entered before the stack existed, so it is ended directly.
    if(level < 0) {
        if(dialog.IsModal()) {
            dialog.EndModal(code); // entered before this stack was made
        }
        return;
    }
    Entry& entry = m_entries[static_cast<std::size_t>(level)];
    // A second request while the first is still closing the dialog is dropped, so EndModal is
    // never called twice for it.
    if(entry.ending) {
        return;
    }
    // Only the innermost loop can end now; marking it as ending keeps Prune from dropping it
    // before its exit.
    if(static_cast<std::size_t>(level) + 1 == m_entries.size()) {
        entry.ending = true;
        dialog.EndModal(code);
        return;
    }
    // An outer dialog waits until it is innermost again, at a depth of its level plus one.
    // Example: ending the first of three dialogs waits for depth 1. The weak reference skips the
    // step if the dialog is destroyed meanwhile.
    wxWeakRef<wxDialog> later(&dialog);
    WhenAtMost(static_cast<std::size_t>(level) + 1, &dialog, [this, later, code] {
        if(later) {
            EndModal(*later, code);
        }
    });
}

void ModalStack::WhenAtMost(std::size_t depth, const void* owner, std::function<void()> step)
{
    m_waiters.push_back(Waiter{depth, owner, std::move(step)});
    ProcessLater();
}

// Drops every waiting step queued under `owner`; RemoveLoginWindow uses it so that steps of a
// removed login window never run.
void ModalStack::Withdraw(const void* owner)
{
    m_waiters.erase(std::remove_if(m_waiters.begin(), m_waiters.end(),
                                   [owner](const Waiter& waiter) { return waiter.owner == owner; }),
                    m_waiters.end());
}

void ModalStack::AddLoginWindow(const wxWindow* window)
{
    m_loginWindows.push_back(window);
}

void ModalStack::RemoveLoginWindow(const wxWindow* window)
{
    m_loginWindows.erase(std::remove(m_loginWindows.begin(), m_loginWindows.end(), window),
                         m_loginWindows.end());
    Withdraw(window);
}

ModalStack::LoginScope::LoginScope() : m_stack(Of())
{
    if(m_stack) {
        ++m_stack->m_loginScopes;
    }
}

ModalStack::LoginScope::~LoginScope()
{
    if(m_stack) {
        --m_stack->m_loginScopes;
    }
}

void ModalStack::EndLoginLoops()
{
    Prune();
    const auto first =
        std::find_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return entry.ofLogin; });
    if(first == m_entries.end()) {
        return;
    }
    // Everything from the outermost login dialog inward ends. Example: with entries plain, login,
    // plain the target depth is 1, so the inner two are cancelled in turn. A second call during an
    // unwind keeps the shallower target.
    const auto depth = static_cast<std::size_t>(first - m_entries.begin());
    m_unwindTo = m_unwinding ? std::min(m_unwindTo, depth) : depth;
    m_unwinding = true;
    ProcessLater();
}

void ModalStack::AfterLoginLoops(const void* owner, std::function<void()> step)
{
    // While unwinding, the step waits for the target depth; otherwise it waits for the current
    // depth, so it runs at the next Process unless the stack grows first.
    WhenAtMost(m_unwinding ? m_unwindTo : Depth(), owner, std::move(step));
}

void ModalStack::ProcessLater()
{
    // Only one call is queued at a time, and none when there is neither a waiter nor an unwind.
    if(m_processQueued || (m_waiters.empty() && !m_unwinding)) {
        return;
    }
    m_processQueued = true;
    CallAfter(&ModalStack::Process);
}

void ModalStack::Process()
{
    m_processQueued = false;
    if(m_unwinding) {
        // One dialog is cancelled per pass; its Exit calls ProcessLater, which brings the next
        // pass.
        if(Depth() > m_unwindTo) {
            Entry& innermost = m_entries.back();
            if(!innermost.ending) {
                innermost.ending = true;
                innermost.dialog->EndModal(wxID_CANCEL);
            }
            return; // its return asks again
        }
        m_unwinding = false;
    }
    for(;;) {
        const std::size_t depth = Depth();
        // Each round runs the first due waiter in queue order and then reads the depth again,
        // since a step may open or end dialogs.
        const auto due = std::find_if(m_waiters.begin(), m_waiters.end(),
                                      [depth](const Waiter& waiter) { return depth <= waiter.depth; });
        // A step that starts an unwind halts the waiters until the unwind has finished.
        if(due == m_waiters.end() || m_unwinding) {
            return;
        }
        // Out of the list first: the step may show a box, whose loop asks again.
        const std::function<void()> step = std::move(due->step);
        m_waiters.erase(due);
        step();
    }
}
