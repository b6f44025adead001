/*
 * Holds a window's steps until no modal loop runs above it, then runs them in the order they came.
 * Tell and End queue a step through Keep, which posts one Pump. Pump runs steps while IsFree
 * holds; otherwise it asks the plug-in's ModalStack to call it again once the depth is back to the
 * window's own level. A login-ended event drops the steps that do not survive the login.
 */
#include "common/ModalTurn.h"

#include "common/EndsWithLogin.h"
#include "common/ModalStack.h"

#include <algorithm>
#include <utility>
#include <wx/app.h>
#include <wx/dialog.h>

ModalTurn::ModalTurn(wxWindow& window) : m_window(window)
{
    if(wxTheApp) {
        wxTheApp->Bind(wxEVT_PLUGIN_LOGIN_ENDED, &ModalTurn::OnLoginEnded, this);
    }
}

ModalTurn::~ModalTurn()
{
    if(wxTheApp) {
        wxTheApp->Unbind(wxEVT_PLUGIN_LOGIN_ENDED, &ModalTurn::OnLoginEnded, this);
    }
    if(ModalStack* stack = ModalStack::Of()) {
        // Withdraw so that a pending WhenAtMost step, which captures this, does not run after the
        // turn is gone.
        stack->Withdraw(this);
    }
}

bool ModalTurn::IsFree() const
{
    ModalStack* stack = ModalStack::Of();
    if(!stack) {
        return true;
    }
    const auto* dialog = dynamic_cast<const wxDialog*>(&m_window);
    const int level = dialog ? stack->LevelOf(*dialog) : -1;
    // A window that is not a dialog, or runs no loop, has level -1 and is free only at depth 0. A
    // dialog at level 2 is free at depth 3, when its loop is the innermost.
    return stack->Depth() == static_cast<std::size_t>(level + 1);
}

void ModalTurn::Tell(std::function<void()> tell)
{
    Keep(Step{std::move(tell), false});
}

void ModalTurn::End(std::function<void()> end)
{
    Keep(Step{std::move(end), true});
}

void ModalTurn::Drop()
{
    m_kept.erase(
        std::remove_if(m_kept.begin(), m_kept.end(), [](const Step& step) { return !step.survivesLogin; }),
        m_kept.end());
}

void ModalTurn::Keep(Step step)
{
    m_kept.push_back(std::move(step));
    // At most one Pump is posted at a time, so several calls in one handler share it, and their
    // steps run after that handler returns.
    if(!m_pumpQueued) {
        m_pumpQueued = true;
        CallAfter(&ModalTurn::Pump);
    }
}

void ModalTurn::Pump()
{
    m_pumpQueued = false;
    ModalStack* stack = ModalStack::Of();
    while(!m_kept.empty()) {
        if(!IsFree()) {
            // Asked again when the loops above have returned.
            const auto* dialog = dynamic_cast<const wxDialog*>(&m_window);
            const int level = dialog && stack ? stack->LevelOf(*dialog) : -1;
            // Withdrawing first leaves one waiter for this turn, not one per blocked pass.
            stack->Withdraw(this);
            stack->WhenAtMost(static_cast<std::size_t>(level + 1), this, [this] { Pump(); });
            return;
        }
        Step step = std::move(m_kept.front());
        m_kept.pop_front();
        ModalStack::LoginScope boxes;
        // The scope marks any box the step shows as the login's, so it ends with the login.
        step.run();
    }
}

void ModalTurn::OnLoginEnded(wxCommandEvent& event)
{
    // Skip lets every other turn and handler also see the event.
    event.Skip();
    Drop();
}
