/*
 * Drives one front's login through the eLoginStatus values. StartLogin checks the credentials,
 * picks a random address and connects. SetConnectResult sends the login request once a connection
 * stands, and SetLoginResult settles the answer. OnDisconnect then decides whether to move on
 * through NextAddress, give up or go idle. m_bConnect records whether a connection attempt is
 * under way, and SetConnectResult expects it to be set. Each status change raises m_changed until
 * GetStateString reads it, and each failure leaves words in m_failure for TakeFailure.
 */
#include "connection/ClientConnecter.h"

#include "connection/CGetLocalIp.h"
#include "connection/ErrorTextTable.h"
#include "connection/RequestFields.h"

#include <cstdlib>
#include <string>
#include <tradeapi/FixedText.h>
#include <tradeapi/TradeApi.h>
#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/log.h>

// Both login phases read as "Login". Any number outside the enum, such as 7, falls through to
// "UnKnow".
wxString LoginStatusText(int status)
{
    switch(status) {
    case eLS_UnLogin:
        return _("UnLogin");
    case eLS_Login1:
    case eLS_Login2:
        return _("Login");
    case eLS_LoginSuccess:
        return _("Login Success");
    case eLS_LoginFailed:
        return _("Login Failed");
    case eLS_Logout:
        return _("Logout");
    default:
        return _("UnKnow");
    }
}

namespace {
// The library takes addresses as narrow text.
std::string NarrowAddress(const wxString& address)
{
    std::string narrow;
    ToNarrowText(address, narrow);
    return narrow;
}

// Builds the trader's message from the server's error id and its fixed-size message field, which
// is read as UTF-8.
wxString ErrorText(const sFFixRspInfo& result)
{
    return ServerMessageText(result.errorId, wxString::FromUTF8(tradeapi::FixedText(result.errorMsg)));
}
} // namespace

template <class Api>
ClientConnecter<Api>::ClientConnecter(const wxArrayString& addresses, const wxString& loginName,
                                      const wxString& name)
    : m_name(name), m_loginName(loginName), m_addresses(addresses)
{}

// Every status change made through here raises m_changed. Only GetStateString lowers it, so the
// host learns of each change once.
template <class Api> void ClientConnecter<Api>::SetStatus(int status)
{
    m_status = status;
    m_changed = true;
}

// Fills the first two placeholders of a log format with the login name and the front name. The
// overload below adds a third value for formats with three placeholders.
template <class Api> wxString ClientConnecter<Api>::Line(const wxString& format) const
{
    return wxString::Format(format, m_loginName, m_name);
}

template <class Api> wxString ClientConnecter<Api>::Line(const wxString& format, const wxString& third) const
{
    return wxString::Format(format, m_loginName, m_name, third);
}

// These wrappers and the three below do nothing once the Client has set the API pointer to null.
// Events that come late then never reach the library.
template <class Api> void ClientConnecter<Api>::Connect(const wxString& address)
{
    if(m_api != nullptr) {
        m_api->Connect(NarrowAddress(address).c_str());
    }
}

template <class Api> void ClientConnecter<Api>::SetAddress(const wxString& address)
{
    if(m_api != nullptr) {
        m_api->SetAddress(NarrowAddress(address).c_str());
    }
}

template <class Api> void ClientConnecter<Api>::ReConnect(int delay)
{
    if(m_api != nullptr) {
        m_api->ReConnect(delay);
    }
}

template <class Api> void ClientConnecter<Api>::Disconnect()
{
    if(m_api != nullptr) {
        m_api->Disconnect();
    }
}

template <class Api> void ClientConnecter<Api>::StartLogin(const wxString& password)
{
    // Only an idle or failed machine may start a login. In any other status the call only logs the
    // current status, so a second call during a login changes nothing.
    if(m_status != eLS_UnLogin && m_status != eLS_LoginFailed) {
        wxLogMessage("%s", Line(_("[%s] %s Server in %s"), GetStatusText()));
        return;
    }
    // Refused before any connection: nothing to pick from, or a credential
    // that would have to be cut to fit its field.
    wxString refusal;
    // The probe is filled only to see whether the credentials fit their fields and is never sent.
    // An empty local address is passed because only the fit is checked.
    sFFixReqUserLogin probe;
    if(m_addresses.empty()) {
        refusal = _("no server address");
    } else if(!FillLoginRequest(probe, m_loginName, password, wxString())) {
        refusal = _("login name or password too long");
    }
    if(!refusal.empty()) {
        wxLogMessage("%s", Line(_("[%s] %s Server Login Failed: %s"), refusal));
        m_failure = refusal;
        SetStatus(eLS_LoginFailed);
        return;
    }

    // The first address counts as tried. With 3 addresses, NextAddress raises m_tries to 2 and
    // then 3, and refuses on the next call, so two more addresses follow before the login fails.
    m_tries = 1;
    // The starting address is random. The address list cannot be empty here because that case was
    // refused above, so the modulo is safe.
    m_current = static_cast<unsigned>(std::rand()) % m_addresses.size();
    // A value of 0 marks a fresh login: NextAddress stops after one pass through the addresses
    // instead of cycling.
    m_reconnect = 0;
    m_password = password;
    wxASSERT_MSG(m_bConnect == false, "m_bConnect == false");
    m_bConnect = true;
    // From eLS_UnLogin the first connection is opened. From eLS_LoginFailed the library is pointed
    // at the new address and asked to reconnect after a delay of 1000 instead.
    if(m_status == eLS_UnLogin) {
        Connect(m_addresses[m_current]);
    } else {
        SetAddress(m_addresses[m_current]);
        ReConnect(1000);
    }
    wxLogDebug("%s", Line(_("[%s] %s Server Start Login")));
    SetStatus(eLS_Login1);
}

template <class Api> void ClientConnecter<Api>::Logout()
{
    m_changed = true;
    // With no attempt under way, the machine goes straight to idle. Otherwise it waits in
    // eLS_Logout for the library's connect or disconnect event, which SetConnectResult or
    // OnDisconnect turns into eLS_UnLogin.
    if(!m_bConnect) {
        m_status = eLS_UnLogin;
    } else {
        m_status = eLS_Logout;
        Disconnect();
    }
    wxLogMessage("%s", Line(_("[%s] %s Server logout")));
}

template <class Api> void ClientConnecter<Api>::SetConnectResult(bool connected)
{
    wxASSERT_MSG(m_bConnect == true, "m_bConnect == true");
    if(!connected) {
        // A failed attempt after Logout ends idle, with no attempt pending.
        if(m_status == eLS_Logout) {
            SetStatus(eLS_UnLogin);
            m_bConnect = false;
        } else if(NextAddress(1000)) {
            wxLogMessage("%s", Line(_("[%s] %s Server Connect Failed, Try Next Address")));
        } else {
            wxLogMessage("%s", Line(_("[%s] %s Server Connect Failed")));
            wxLogMessage("%s", Line(_("[%s] %s Server Login Failed")));
            m_failure = _("No server could be reached.");
            SetStatus(eLS_LoginFailed);
        }
        return;
    }
    // A connection that completes after Logout is dropped at once. The status is already
    // eLS_UnLogin by then, so OnDisconnect leaves the machine idle.
    if(m_status == eLS_Logout) {
        SetStatus(eLS_UnLogin);
        Disconnect();
        return;
    }
    wxLogMessage("%s", Line(_("[%s] %s Server Connect Success")));
    // The count is reset so that later failures start a new pass over the addresses.
    m_tries = 0;
    sFFixReqUserLogin request;
    // Unlike the probe in StartLogin, the request that is sent carries the local IP.
    if(!FillLoginRequest(request, m_loginName, m_password, CGetLocalIp::GetLocalIp())) {
        // StartLogin already refused such credentials; never send a cut one.
        m_failure = _("login name or password too long");
        wxLogMessage("%s", Line(_("[%s] %s Server Login Failed: %s"), m_failure));
        SetStatus(eLS_LoginFailed);
        Disconnect();
        return;
    }
    if(m_api != nullptr) {
        m_api->ReqUserLogin(&request, 1);
    }
}

template <class Api>
void ClientConnecter<Api>::SetLoginResult(const sFFixRspUserLogin& /*login*/, const sFFixRspInfo& result,
                                          const wxString& otherPassword)
{
    // An answer that arrives after Logout is ignored. The disconnection Logout requested finishes
    // the logout.
    if(m_status == eLS_Logout) {
        return;
    }
    if(result.errorId != 0) {
        m_failure = ErrorText(result);
        wxLogMessage("%s", Line(_("[%s] %s Server Login Failed: %s"), m_failure));
        // When the password is refused and a different one is offered, that one becomes m_password
        // and the status goes back to eLS_Login1. The disconnect then lets OnDisconnect try the
        // next address with it. A second refusal finds the two passwords equal and ends in
        // failure.
        if(result.errorId == kWrongPassword && !otherPassword.empty() && otherPassword != m_password) {
            m_password = otherPassword; // the next address takes it
            m_failure.clear();
            SetStatus(eLS_Login1);
            Disconnect();
            return;
        }
        // 20: no such user, 21: wrong name or password; retrying cannot help.
        const bool final = result.errorId == 20 || result.errorId == kWrongPassword;
        SetStatus(final ? eLS_LoginFailed : eLS_Login1);
        Disconnect();
        return;
    }
    wxLogMessage("%s", Line(_("[%s] %s Server Login Success")));
    SetStatus(eLS_LoginSuccess);
}

template <class Api> void ClientConnecter<Api>::OnDisconnect()
{
    // Any drop ends the attempt under way, and the status decides what follows.
    m_bConnect = false;
    switch(m_status) {
    case eLS_LoginFailed:
        return;
    case eLS_UnLogin:
        // An idle machine (after a logout that raced a connection) must not start a login.
        return;
    case eLS_Logout:
        SetStatus(eLS_UnLogin);
        return;
    case eLS_LoginSuccess:
        wxLogDebug("%s", Line(_("[%s] %s Server Disconnct")));
        m_tries = 0;
        // Setting m_reconnect to 1 makes NextAddress wrap round the address list without end, so a
        // login that was once established keeps reconnecting instead of failing.
        m_reconnect = 1;
        SetStatus(eLS_Login1);
        NextAddress(2000);
        return;
    default:
        // A login still in progress counts as timed out and moves on after 2000. It fails only
        // when NextAddress refuses.
        wxLogDebug("%s", Line(_("[%s] %s Server Login TimeOut")));
        if(!NextAddress(2000)) {
            wxLogMessage("%s", Line(_("[%s] %s Server Login Failed")));
            m_failure = _("The server did not answer the login.");
            SetStatus(eLS_LoginFailed);
        }
        return;
    }
}

template <class Api> void ClientConnecter<Api>::OnErrorRsp(const sFFixRspInfo& result)
{
    // Answers whose error id is 0 are not errors. Any other id is logged and disconnects, and
    // OnDisconnect then decides whether to retry.
    if(result.errorId == 0) {
        return;
    }
    wxLogError("%s", Line(_("[%s] %s Server Error: %s"), ErrorText(result)));
    Disconnect();
}

template <class Api> wxString ClientConnecter<Api>::TakeFailure()
{
    wxString failure;
    // Swapping leaves m_failure empty, so each reason is handed out only once.
    failure.swap(m_failure);
    return failure;
}

template <class Api> bool ClientConnecter<Api>::NextAddress(int delay)
{
    const auto count = static_cast<unsigned>(m_addresses.size());
    // With no addresses there is nothing to try. This check also keeps the modulo below from
    // dividing by zero.
    if(count == 0) {
        m_bConnect = false;
        return false;
    }
    // Example with 3 addresses and m_tries at 3: in a fresh login this returns false. After a
    // dropped login, m_tries goes back to 0, then m_current advances and m_tries becomes 1.
    if(m_tries >= count) {
        if(m_reconnect == 0) {
            m_bConnect = false;
            return false;
        }
        m_tries = 0;
    }
    m_current = (m_current + 1) % count;
    ++m_tries;
    SetAddress(m_addresses[m_current]);
    ReConnect(delay);
    m_bConnect = true;
    return true;
}

template <class Api> wxString ClientConnecter<Api>::GetStateString(int blinkPhase)
{
    int reported = m_status;
    // While logging in, the caller's blink phase is reported instead of the status. A pending
    // logout reads as idle. For example, front "Trade" in eLS_Login1 with phase 2 gives "Trade|2".
    if(m_status == eLS_Login1 || m_status == eLS_Login2) {
        reported = blinkPhase;
    } else if(m_status == eLS_Logout) {
        reported = eLS_UnLogin;
    }
    m_changed = false;
    return wxString::Format("%s|%d", m_name, reported);
}

// These explicit instantiations pair with the extern declarations in the header, so the member
// definitions are compiled only here.
template class ClientConnecter<CTradeApi>;
template class ClientConnecter<CMDApi>;
