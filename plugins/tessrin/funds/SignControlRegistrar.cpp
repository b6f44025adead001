/*
 * Registers a signing control by starting an external tool with elevation, then waits in a modal
 * dialog until a timer finds the control installed or gives up. Run starts the tool and then
 * waits; the wait happens even if the tool failed to start, because the result is only logged. The
 * installed check and the failure notice are function members set in the constructor, so they can
 * be replaced. A timer tick rule decides, on each tick, whether to keep counting, finish or fail.
 */
#include "funds/SignControlRegistrar.h"

#include "common/ModalMessageBox.h"
#include "common/ModalStack.h"
#include "common/PluginEvents.h"
#include "funds/LabelDialog.h"
#include "funds/PayPortRegistDlg.h"
#include "funds/SignControlTickRule.h"

#include <pelmora/pmStandardPaths.h>
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

SignControlRegistrar::SignControlRegistrar(ProcessLauncher& launcher)
    : m_launcher(launcher), m_installed(&IsSignControlInstalled),
      m_notice([](wxWindow* parent, const wxString& text) {
          ModalMessageBox::Show(text, wxMessageBoxCaptionStr, wxOK | wxCENTRE, parent);
      })
{}

void SignControlRegistrar::Run(wxWindow* parent)
{
    StartTool();
    Wait(parent);
}

wxString SignControlRegistrar::ToolPath()
{
    return pmStandardPaths::Get().GetBinFolder() + "/Varnel";
}

ProcessLauncher::Result SignControlRegistrar::StartTool()
{
    // By full path: a bare name would run whatever a search finds first.
    const wxString tool = ToolPath();
    // Passes the program's own process id after "/n" and "Regist" after "/p".
    const ProcessLauncher::Result result = m_launcher.Start(
        "runas", tool, {"/n", wxString::Format("%ld", m_launcher.OwnProcessId()), "/p", "Regist"});
    if(!result.Started()) {
        wxLogWarning("The signing tool \"%s\" did not start (%d): the signing control stays unregistered.",
                     tool, result.code);
    }
    return result;
}

void SignControlRegistrar::Wait(wxWindow* parent)
{
    const wxString caption = _("Please Wait ...");
    LabelDialog dialog(parent, caption, _("Regist Varnel"));
    wxTimer timer(&dialog, kTimerId);
    SignControlTickRule rule;
    dialog.Bind(
        wxEVT_TIMER,
        [&](wxTimerEvent&) {
            // Each tick asks m_installed and lets the rule choose. eCount keeps the dialog open
            // and relabels it, for example "Please Wait ... 3", while the other two steps stop the
            // timer and fall through to end the dialog.
            switch(rule.Tick(m_installed())) {
            case SignControlTickRule::Step::eFound:
                timer.Stop();
                break;
            case SignControlTickRule::Step::eCount:
                dialog.SetLabel(caption + wxString::Format(" %d", rule.GetCount()));
                return;
            case SignControlTickRule::Step::eFailed:
                timer.Stop();
                m_notice(&dialog, _("Regist Varnel Failed! Please Regist Use IE"));
                break;
            }
            // Reached for both eFound and eFailed: after a failure the notice is shown first, and
            // the dialog still ends with wxID_OK.
            ModalStack::End(dialog, wxID_OK); // not under a loop above it (the lock screen)
        },
        kTimerId);
    // At unload the wait ends at once.
    auto onUnplug = [&](wxCommandEvent& event) {
        event.Skip();
        timer.Stop();
        ModalStack::End(dialog, wxID_CANCEL);
    };
    // Bound only for as long as the modal loop runs and unbound after it, because the handler
    // captures the dialog and timer that live in this stack frame.
    wxTheApp->Bind(wxEVT_PLUGIN_UNPLUG, onUnplug);
    timer.Start(m_intervalMs);
    dialog.ShowModal();
    // Stops the timer again, because the dialog can also close without any handler stopping it.
    timer.Stop();
    wxTheApp->Unbind(wxEVT_PLUGIN_UNPLUG, onUnplug);
}
