#pragma once

#include <deque>
#include <functional>
#include <wx/event.h>

class wxWindow;

// When a window that waits for the market may tell the trader or end: on its
// turn, when no modal loop runs above it. For a modal dialog that is when its
// own loop is the innermost; for any other window when no loop runs at all,
// so that its box covers no other window's dialog and nothing comes up over
// the lock screen. What comes meanwhile is kept, in order, and done on the
// window's turn, after the call that brought it has returned (a step may
// show a box). The boxes a step shows belong to the login (ModalStack); what
// is kept to tell is dropped when the login ends: the window tells nothing
// then. A member of the window. GUI thread only.
class ModalTurn : public wxEvtHandler
{
public:
    explicit ModalTurn(wxWindow& window);
    ~ModalTurn() override;
    ModalTurn(const ModalTurn&) = delete;
    ModalTurn& operator=(const ModalTurn&) = delete;

    // Whether it is the window's turn now.
    bool IsFree() const;
    // Runs `tell` on the window's turn, after what is kept already.
    void Tell(std::function<void()> tell);
    // Runs `end` on the window's turn, also after the login has ended.
    void End(std::function<void()> end);
    // Drops what is kept to tell.
    void Drop();
    bool HasKept() const { return !m_kept.empty(); }

private:
    struct Step
    {
        std::function<void()> run;
        bool survivesLogin;
    };
    void Keep(Step step);
    void Pump();
    void OnLoginEnded(wxCommandEvent& event);

    wxWindow& m_window;
    std::deque<Step> m_kept;
    bool m_pumpQueued = false;
};
