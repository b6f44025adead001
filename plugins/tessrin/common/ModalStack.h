#pragma once

#include <cstddef>
#include <functional>
#include <vector>
#include <wx/event.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

class wxDialog;
class wxWindow;

// Every modal loop that runs in the process (the host's dialogs and the
// plug-in's boxes included), innermost last, and the rule the plug-in keeps
// with them: a loop is ended only while it is the innermost. The toolkit
// ends no other: it hides the dialog and leaves its loop running, with the
// code that opened it on the stack, so that no command, lock, logout or exit
// works any more. What must wait for the loops above it waits here
// (WhenAtMost; ModalTurn for a window). A login's loops (its dialogs, the
// boxes its windows show) end with it, innermost first. The plug-in object
// owns one from its start. GUI thread only.
class ModalStack : public wxEvtHandler, private wxModalDialogHook
{
public:
    ModalStack();
    ~ModalStack() override;
    ModalStack(const ModalStack&) = delete;
    ModalStack& operator=(const ModalStack&) = delete;

    // The plug-in's; null without a plug-in object.
    static ModalStack* Of();
    // Ends the dialog's loop with `code` once no loop runs above it: through
    // the plug-in's stack, else at once when it is modal.
    static void End(wxDialog& dialog, int code);

    // The loops that run now.
    std::size_t Depth();
    // The place of the dialog's loop, 0 the outermost; -1 when it runs none.
    int LevelOf(const wxDialog& dialog);
    // The innermost loop's dialog; null when none runs.
    wxDialog* Innermost();

    // Ends the dialog's loop once it is the innermost, now when it is.
    void EndModal(wxDialog& dialog, int code);
    // Runs `step` once at most `depth` loops run and no login's loops are
    // ending, after the call that asks has returned; steps run in the order
    // asked. `owner` may withdraw its steps.
    void WhenAtMost(std::size_t depth, const void* owner, std::function<void()> step);
    void Withdraw(const void* owner);

    // A dialog of a login: it ends with the login, with every loop above it.
    void AddLoginWindow(const wxWindow* window);
    void RemoveLoginWindow(const wxWindow* window);
    // The loops entered while one lives belong to the login (the boxes a
    // login's window shows).
    class LoginScope
    {
    public:
        LoginScope();
        ~LoginScope();
        LoginScope(const LoginScope&) = delete;
        LoginScope& operator=(const LoginScope&) = delete;

    private:
        wxWeakRef<ModalStack> m_stack;
    };
    // The login has ended: its loops and every loop above them end, the
    // innermost first, each once the one above has returned.
    void EndLoginLoops();
    // Runs `step` once the login's loops have ended (as WhenAtMost).
    void AfterLoginLoops(const void* owner, std::function<void()> step);
    // A login's loops are being ended.
    bool IsEndingLoginLoops() const { return m_unwinding; }

private:
    struct Entry
    {
        wxWeakRef<wxDialog> dialog;
        int entered = 1; // a message box enters twice: as itself and as a dialog
        bool ofLogin = false;
        bool ending = false;
    };
    struct Waiter
    {
        std::size_t depth;
        const void* owner;
        std::function<void()> step;
    };

    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;
    // Drops the entries whose dialog runs no loop: gone, or answered by
    // another hook without being shown.
    void Prune();
    void ProcessLater();
    void Process();

    std::vector<Entry> m_entries;
    std::vector<Waiter> m_waiters;
    std::vector<const wxWindow*> m_loginWindows;
    int m_loginScopes = 0;
    std::size_t m_unwindTo = 0; // the login's loops end down to this depth
    bool m_unwinding = false;
    bool m_processQueued = false;
};
