/*
 * Ties the idle lock to the login. SetPassword arms it with a digest and EndLogin disarms it. The
 * application-wide idle handler asks the monitor and posts a lock event on the poster, which comes
 * back to OnIdleTimeShowLockScreenDlg to run the modal dialog. The monitor's locked flag is
 * cleared only after that dialog closes, or by EndLogin when none is shown.
 */
#include "frame/LockScreenFlow.h"

#include "common/SettingsAccessors.h"
#include "frame/LockScreen.h"
#include "frame/Md5Digest.h"
#include "frame/PasswordDigest.h"

#include <pelmora/HostManager.h>
#include <utility>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>

LockScreenFlow::LockScreenFlow(HostManager* manager, wxEvtHandler& poster) : m_mgr(manager), m_poster(poster)
{}

LockScreenFlow::~LockScreenFlow()
{
    Disconnect();
}

void LockScreenFlow::Connect()
{
    // The m_connected guard means repeated calls bind only once.
    if(m_connected || !wxTheApp) {
        return;
    }
    wxTheApp->Bind(wxEVT_IDLE, &LockScreenFlow::OnAppIdle, this);
    wxTheApp->Bind(wxEVT_MOUSE_CAPTURE_CHANGED, &LockScreenFlow::OnUserActivity, this);
    wxTheApp->Bind(wxEVT_SHOW_LOCK_SCREEN, &LockScreenFlow::OnIdleTimeShowLockScreenDlg, this);
    // Clicks and keys on native controls bring no capture change here.
    m_activityFilter.Install();
    m_connected = true;
}

void LockScreenFlow::Disconnect()
{
    if(!m_connected) {
        return;
    }
    m_activityFilter.Remove();
    if(wxTheApp) {
        wxTheApp->Unbind(wxEVT_IDLE, &LockScreenFlow::OnAppIdle, this);
        wxTheApp->Unbind(wxEVT_MOUSE_CAPTURE_CHANGED, &LockScreenFlow::OnUserActivity, this);
        wxTheApp->Unbind(wxEVT_SHOW_LOCK_SCREEN, &LockScreenFlow::OnIdleTimeShowLockScreenDlg, this);
    }
    m_connected = false;
}

void LockScreenFlow::SetPassword(const wxString& password)
{
    m_passwordDigest = PasswordDigest(password);
}

void LockScreenFlow::EndLogin()
{
    // Only capacity is reserved; the data length stays 0, so HasPasswordDigest reads false until
    // the next SetPassword.
    m_passwordDigest = wxMemoryBuffer(kMd5DigestSize);
    if(!m_showing) {
        m_idleLock.Unlock(); // due, not shown yet: dropped
    }
}

void LockScreenFlow::SetIdleClock(IdleLockMonitor::Clock clock)
{
    m_idleLock.SetClock(std::move(clock));
}

bool LockScreenFlow::HasPasswordDigest() const
{
    return m_passwordDigest.GetDataLen() == kMd5DigestSize;
}

void LockScreenFlow::OnUserActivity(wxMouseCaptureChangedEvent& event)
{
    m_idleLock.OnActivity();
    event.Skip();
}

void LockScreenFlow::OnAppIdle(wxIdleEvent& event)
{
    event.Skip();
    wxFrame* frame = m_mgr ? m_mgr->GetMainFrame() : nullptr;
    if(!frame || !frame->IsShown()) {
        return;
    }
    // Nobody has logged in yet: there is no password to unlock with.
    if(!HasPasswordDigest()) {
        return;
    }
    // Every wake-up passes here: the settings are read only once a lock may be due.
    if(m_idleLock.IsIdleFor(kShortestLockScreenInterval) && m_idleLock.CheckIdle(GetLockScreenInterval())) {
        wxCommandEvent lock(wxEVT_SHOW_LOCK_SCREEN, 0);
        // Queued, not shown here, so the dialog opens from the event queue after this idle handler
        // returns.
        m_poster.AddPendingEvent(lock);
    }
}

void LockScreenFlow::OnIdleTimeShowLockScreenDlg(wxCommandEvent& event)
{
    wxUnusedVar(event);
    wxLogGeneric(wxLOG_User, "OnIdleTimeShowLockScreenDlg");
    // EndLogin may have dropped the lock between the post and its delivery; then nothing shows.
    if(m_idleLock.IsLocked() && HasPasswordDigest()) {
        ShowLockScreen();
    }
}

void LockScreenFlow::OnLockScreen(wxCommandEvent& event)
{
    wxUnusedVar(event);
    // TryLock sets the locked flag, so a second command while the dialog runs does nothing.
    if(!HasPasswordDigest() || !m_idleLock.TryLock()) {
        return;
    }
    ShowLockScreen();
}

void LockScreenFlow::ShowLockScreen()
{
    // The dialog keeps its own copy of the digest, so a later SetPassword or EndLogin does not
    // change what it accepts.
    LockScreen dialog(m_passwordDigest);
    // Tells EndLogin that this loop will clear the locked flag itself.
    m_showing = true;
    dialog.ShowModal();
    m_showing = false;
    m_idleLock.Unlock();
}
