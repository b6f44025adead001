#include "frame/LoginFlow.h"

#include "connection/Client.h"
#include "connection/MdClient.h"
#include "connection/MoneyRequestLedger.h"
#include "connection/OrderLedger.h"
#include "connection/TradeClient.h"
#include "frame/TessrinPlugin.h"

#include <pelmora/EventNotifier.h>
#include <pelmora/HostEvents.h>
#include <wx/log.h>

LoginFlow::LoginFlow(TessrinPlugin& plugin) : m_plugin(plugin) {}

LoginFlow::~LoginFlow() = default;

void LoginFlow::KeepUnanswered()
{
    if(!m_client) {
        return;
    }
    OrderLedger::Leftover orders = m_client->GetOrderLedger().TakeUnsettled();
    MoneyRequestLedger::Leftover money = m_client->GetMoneyLedger().TakeUnsettled();
    if(orders.entries.empty() && money.entries.empty()) {
        return;
    }
    Unanswered& kept = m_unanswered[{m_loginServer.name, m_loginName}];
    for(OrderLedger::Entry& entry : orders.entries) {
        kept.orders.entries.push_back(std::move(entry));
    }
    kept.orders.claimed.insert(orders.claimed.begin(), orders.claimed.end());
    for(MoneyRequestLedger::Entry& entry : money.entries) {
        kept.money.entries.push_back(std::move(entry));
    }
    kept.money.claimed.insert(money.claimed.begin(), money.claimed.end());
}

bool LoginFlow::Login(const ServerInfo& server, const wxString& loginName, const wxString& password)
{
    if(m_client) {
        KeepUnanswered();
        m_client->Release();
    }
    if(!LoadTradeApiLibrary(server.api)) {
        wxLogDebug("Login to %s: trade API library \"%s\" not usable", server.name, server.api);
        m_client.reset();
        m_loginServer = ServerInfo();
        return false;
    }
    // The Client takes the server's addresses and text from here.
    m_loginServer = server;
    m_loginName = loginName;
    m_client = std::make_shared<Client>(loginName, m_plugin.GetDatabase(), &m_plugin);
    const std::shared_ptr<Client> client = m_client;
    const auto left = m_unanswered.find({server.name, loginName});
    if(left != m_unanswered.end()) {
        client->GetOrderLedger().Adopt(std::move(left->second.orders));
        client->GetMoneyLedger().Adopt(std::move(left->second.money));
        m_unanswered.erase(left);
    }
    const wxScopedCharBuffer narrowLogin = loginName.mb_str();
    client->SetTradeApi(m_library.CreateTradeApi(client->GetTradeClient(), narrowLogin.data()));
    client->SetMdApi(m_library.CreateMDApi(client->GetMdClient(), narrowLogin.data()));

    // The local-address probe may still run when this returns; a logout or
    // another login before it reports releases this Client, and with it the
    // probe, so the announcement is always of the current Client.
    Client* created = client.get();
    client->StartLogin(password, m_loginServer.history, [created] {
        EventNotifier::Get()->SendCommandEvent(wxEVT_CMD_CLIENT_CREATED, created);
    });
    return true;
}

void LoginFlow::ReleaseClient()
{
    if(m_client) {
        KeepUnanswered();
        m_client->Release();
        m_client.reset();
    }
    // A record that outlived its login would send later queries to the old server.
    m_loginServer = ServerInfo();
}
