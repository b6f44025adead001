// The kick-out: the server says the user logged in elsewhere. The other
// answer and push handlers are in ClientQueryHandlers.cpp,
// ClientRequestHandlers.cpp and ClientPushHandlers.cpp.
#include "connection/Client.h"
#include "connection/IConnectionHost.h"

void Client::OnNtfUserId(const TradeNoticeEvent<sFFixUserId>&)
{
    m_mdConnecter.Logout();
    m_tradeConnecter.Logout();
    MarkQuotesStale();
    m_pHost->ShowLoggedOut();
    m_pHost->TellKickedOut();
}
