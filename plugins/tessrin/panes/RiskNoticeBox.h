#pragma once

#include "layouts/RiskNoticeBoxBase.h"

#include <functional>
#include <vector>

// A margin call or forced close of the server where the trader looks: a box
// over the main window, not modal, so that the account can be acted on at
// once. One box for every account, newest notice first; a newer notice of an
// account replaces its older one. While a modal dialog runs (a money window
// waiting, its error box) the box does not come up over it, where it could
// not be closed and would hide the dialog's boxes: it comes when the last
// modal dialog has ended. It destroys itself when closed, when no notice is
// left, or when the plug-in unloads. GUI thread only.
class RiskNoticeBox : public RiskNoticeBoxBase
{
public:
    explicit RiskNoticeBox(wxWindow* parent);
    ~RiskNoticeBox() override;

    // Shows the box with the notice in front.
    void ShowNotice(int accountKey, const wxString& title, const wxString& text);
    // Drops the notices of the accounts `known` says are gone (the next
    // user's desk shows none of them).
    void KeepAccounts(const std::function<bool(int accountKey)>& known);
    size_t GetNoticeCount() const { return m_notices.size(); }
    // A notice came while a modal dialog ran: the box shows once none runs.
    bool IsWaitingForModals() const { return m_waitingForModals; }

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnCloseButton(wxCommandEvent& event) override;

private:
    struct Notice
    {
        int accountKey;
        wxString title;
        wxString text;
    };
    void ShowText();
    void ShowInFront();
    void Dismiss();
    void OnPluginUnplug(wxCommandEvent& event);

    std::vector<Notice> m_notices; // newest first
    bool m_dismissed = false;
    bool m_waitingForModals = false;
};
