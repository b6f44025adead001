/*
 * Holds the plug-in object and reaches the current login's Client and its ledgers through it,
 * returning null whenever a link is missing.
 */
#include "common/IClientPlugin.h"

#include "connection/Client.h"

IClientPlugin* g_plugin = nullptr;

Client* LoginClient()
{
    return g_plugin ? g_plugin->GetClient().get() : nullptr;
}

MoneyRequestLedger* LoginMoneyLedger()
{
    Client* client = LoginClient();
    return client ? &client->GetMoneyLedger() : nullptr;
}

OrderLedger* LoginOrderLedger()
{
    Client* client = LoginClient();
    return client ? &client->GetOrderLedger() : nullptr;
}
