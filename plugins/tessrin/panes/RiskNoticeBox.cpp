/*
 * Holds at most one risk notice per account, newest first, and shows them all as one text in a
 * non-modal box. While the modal stack has any depth, the box withdraws and asks the stack to call
 * ShowInFront again once the depth is zero. Dismiss is the single way out: it sets m_dismissed,
 * hides the box and destroys it, and every later notice or show is ignored.
 */
#include "panes/RiskNoticeBox.h"

#include "common/ModalStack.h"
#include "common/PluginEvents.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/intl.h>

RiskNoticeBox::RiskNoticeBox(wxWindow* parent) : RiskNoticeBoxBase(parent, wxID_ANY, _("Risk Notice"))
{
    if(wxTheApp) {
        // Bound on the application object, so the destructor unbinds it.
        wxTheApp->Bind(wxEVT_PLUGIN_UNPLUG, &RiskNoticeBox::OnPluginUnplug, this);
    }
}

RiskNoticeBox::~RiskNoticeBox()
{
    if(ModalStack* stack = ModalStack::Of()) {
        stack->Withdraw(this);
    }
    if(wxTheApp) {
        wxTheApp->Unbind(wxEVT_PLUGIN_UNPLUG, &RiskNoticeBox::OnPluginUnplug, this);
    }
}

void RiskNoticeBox::ShowNotice(int accountKey, const wxString& title, const wxString& text)
{
    // A dismissed box is already on its way to destruction.
    if(m_dismissed) {
        return;
    }
    // The account's older notice goes, then the new one takes the front: with [A, B], a new notice
    // of B gives [B', A].
    m_notices.erase(
        std::remove_if(m_notices.begin(), m_notices.end(),
                       [accountKey](const Notice& notice) { return notice.accountKey == accountKey; }),
        m_notices.end());
    m_notices.insert(m_notices.begin(), Notice{accountKey, title, text});
    ShowText();
    ShowInFront();
}

void RiskNoticeBox::ShowInFront()
{
    ModalStack* stack = ModalStack::Of();
    // The flag is set before the dismissed check, so the getter reflects the stack even then.
    m_waitingForModals = stack && stack->Depth() > 0;
    if(m_dismissed) {
        return;
    }
    if(m_waitingForModals) {
        stack->Withdraw(this);
        // When the depth reaches zero, ShowInFront runs again and checks the stack afresh.
        stack->WhenAtMost(0, this, [this] { ShowInFront(); });
        return;
    }
    Show();
    Raise();
}

void RiskNoticeBox::KeepAccounts(const std::function<bool(int)>& known)
{
    const size_t before = m_notices.size();
    m_notices.erase(std::remove_if(m_notices.begin(), m_notices.end(),
                                   [&known](const Notice& notice) { return !known(notice.accountKey); }),
                    m_notices.end());
    // No notices left ends the box; fewer redraws the text; an unchanged count leaves everything
    // as it is.
    if(m_notices.empty()) {
        Dismiss();
    } else if(m_notices.size() != before) {
        ShowText();
    }
}

void RiskNoticeBox::ShowText()
{
    wxString shown;
    for(const Notice& notice : m_notices) {
        shown += (shown.empty() ? "" : "\n\n") + notice.title + "\n" + notice.text;
    }
    m_textCtrlNotices->ChangeValue(shown);
    // Scrolled to the top, where the newest notice is.
    m_textCtrlNotices->ShowPosition(0);
}

void RiskNoticeBox::Dismiss()
{
    if(m_dismissed) {
        return;
    }
    m_dismissed = true;
    Hide();
    Destroy();
}

void RiskNoticeBox::OnClose(wxCloseEvent&)
{
    Dismiss();
}

void RiskNoticeBox::OnCloseButton(wxCommandEvent&)
{
    Dismiss();
}

void RiskNoticeBox::OnPluginUnplug(wxCommandEvent& event)
{
    // Skip lets every other window handle the unplug too.
    event.Skip(); // every other window closes too
    Dismiss();
}
