// The kick-out: the server says the user logged in elsewhere. The other
// answer and push handlers are in ClientQueryHandlers.cpp,
// ClientRequestHandlers.cpp and ClientPushHandlers.cpp.
#include "connection/Client.h"
#include "connection/IConnectionHost.h"
#include "connection/MoneyRequestLedger.h"
#include "connection/OrderLedger.h"

void Client::OnNtfUserId(const TradeNoticeEvent<sFFixUserId>&)
{
    m_mdConnecter.Logout();
    m_tradeConnecter.Logout();
    MarkQuotesStale();
    // The orders and money requests without an answer can have none now:
    // the box names them, and the same user's next login learns what
    // became of them.
    m_orderLedger->OnLoginEnded();
    m_moneyLedger->OnLoginEnded();
    m_pHost->ShowLoggedOut();
    m_pHost->TellKickedOut();
}
