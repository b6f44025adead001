/*
 * Builds and sends the client's requests over the trading and market-data APIs, and checks for
 * late answers. Each query sender stamps m_queryStamps with the clock when Send succeeds; IsLate
 * reads those stamps, and CheckPendingQueries combines them with the login cycle and the record
 * check to resend queries that are late or still awaited. Money requests have their bank password
 * masked with the request id inside SendWithId before the API call. CheckPendingQueries also
 * reports login failures and connection state, then advances the server clock and counts down
 * running binary orders.
 */
#include "connection/AccountStatusLines.h"
#include "connection/Client.h"
#include "connection/IConnectionHost.h"
#include "connection/MoneyRequestLedger.h"
#include "connection/RequestFields.h"
#include "db/CTransaction.h"
#include "db/RecordStore.h"

#include <algorithm>
#include <climits>
#include <vector>
#include <wx/intl.h>
#include <wx/log.h>

int Client::SendUserQuery(QueryKind kind, int (CTradeApi::*operation)(const sFFixUserId*, int))
{
    // Every plain query carries only the user id.
    sFFixUserId request{};
    request.userId = m_userId;
    const int id = Send(operation, &request);
    // A stamp is recorded only when Send returned an id other than -1 and the kind is a real one;
    // eQueryKindCount means no stamp.
    if(id != -1 && kind != eQueryKindCount) {
        m_queryStamps[kind] = m_clock();
    }
    return id;
}

int Client::ReqQryAccount()
{
    return SendUserQuery(eQryAccount, &CTradeApi::ReqQryAccount);
}

int Client::ReqQrySymbolInfo()
{
    return SendUserQuery(eQrySymbolInfo, &CTradeApi::ReqQrySymbolInfo);
}

int Client::ReqQryHoldDetail()
{
    return SendUserQuery(eQryHoldDetail, &CTradeApi::ReqQryHoldDetail);
}

int Client::ReqQryPosition()
{
    return SendUserQuery(eQryPosition, &CTradeApi::ReqQryPosition);
}

int Client::ReqQryCloseBill()
{
    return SendUserQuery(eQryCloseBill, &CTradeApi::ReqQryCloseBill);
}

int Client::ReqQryLimitOrder()
{
    return SendUserQuery(eQryLimitOrder, &CTradeApi::ReqQryLimitOrder);
}

int Client::ReqQryInOutMoney()
{
    return SendUserQuery(eQryInOutMoney, &CTradeApi::ReqQryInOutMoney);
}

int Client::ReqQryDeliveryOrder()
{
    return SendUserQuery(eQryDeliveryOrder, &CTradeApi::ReqQryDeliveryOrder);
}

int Client::ReqQryBonusPoint()
{
    return SendUserQuery(eQryBonusPoint, &CTradeApi::ReqQryBonusPoint);
}

int Client::ReqQryUserInventory()
{
    const int id = SendUserQuery(eQryUserInventory, &CTradeApi::ReqQryUserInventory);
    if(id != -1) {
        // Only sent queries are counted; CheckPendingQueries stops its empty-table retries of this
        // query after three.
        ++m_userInventoryQueries;
    }
    return id;
}

int Client::ReqQrySymbolInventory()
{
    return SendUserQuery(eQrySymbolInventory, &CTradeApi::ReqQrySymbolInventory);
}

int Client::ReqQryPayPortInfo()
{
    // Pay-port queries record no stamp, so only the login cycle's overdue check in
    // CheckPendingQueries resends them.
    return SendUserQuery(eQueryKindCount, &CTradeApi::ReqQryPayPortInfo);
}

int Client::ReqQrySysPayPortInfo()
{
    // The system pay ports are asked only while the table is empty; otherwise -1 is returned, the
    // same value as a failed send.
    if(m_pDb != nullptr && !m_pDb->m_sys_PayPort_table->GetIndexByPrimary().empty()) {
        return -1;
    }
    return SendUserQuery(eQueryKindCount, &CTradeApi::ReqQrySysPayPortInfo);
}

int Client::ReqQryBinaryOrer()
{
    sFFixQryBinaryOrder request{};
    request.userId = m_userId;
    const int id = Send(&CTradeApi::ReqQryBinaryOrer, &request);
    if(id != -1) {
        m_queryStamps[eQryBinaryOrder] = m_clock();
    }
    return id;
}

int Client::ReqQryBinaryContract()
{
    const sFFixQryBinaryContract request{};
    const int id = Send(&CTradeApi::ReqQryBinaryContract, &request);
    if(id != -1) {
        m_queryStamps[eQryBinaryContract] = m_clock();
    }
    return id;
}

int Client::ReqQryCurrencyExchangeRate()
{
    // Rates are asked only while the table is empty, so a table kept across a reconnection is not
    // asked again through this call.
    if(m_pDb != nullptr && !m_pDb->m_sys_CurrencyExchangeRate_table->GetIndexByPrimary().empty()) {
        return -1;
    }
    const char source[5] = {};
    const char target[5] = {};
    const int id = Send(&CTradeApi::ReqQryCurrencyExchangeRate, source, target);
    if(id != -1) {
        m_queryStamps[eQryCurrencyExchangeRate] = m_clock();
    }
    return id;
}

int Client::ReqQryPriceReport(int priceLevelId)
{
    // No stamp is recorded for price reports, so CheckPendingQueries never resends them.
    if(m_pDb != nullptr && !m_pDb->m_trade_priceLevel_table->GetIndexByPrimary().empty()) {
        return -1;
    }
    sFFixQryPriceReport request{};
    request.priceLevelId = priceLevelId;
    return Send(&CTradeApi::ReqQryPriceReport, &request);
}

void Client::ReqSubscribeSymbolList()
{
    if(m_pMdApi == nullptr || m_pDb == nullptr) {
        return;
    }
    std::vector<sFFixSubscribeEntry> entries;
    // All stored symbols go into one request; an empty table sends nothing and records no stamp.
    for(const symbol_Info& symbol : m_pDb->m_symbol_Info_table->GetIndexByPrimary()) {
        entries.push_back(sFFixSubscribeEntry{symbol.symbolId, 2});
    }
    if(entries.empty()) {
        return;
    }
    if(Send(&CMDApi::ReqSubscribeMarketData, entries.data(), static_cast<int>(entries.size())) != -1) {
        // This stamp lets CheckPendingQueries retry the subscription while no answer has set
        // m_bMdSubscribed.
        m_queryStamps[eQryMdSymbolInfo] = m_clock();
    }
}

int Client::ReqSetOrder(const sFFixSetOrder* request)
{
    return SendFilled(&CTradeApi::ReqSetOrder, request);
}

int Client::ReqModifyOrder(const sFFixModifyOrder* request)
{
    return SendFilled(&CTradeApi::ReqModifyOrder, request);
}

int Client::ReqCancelOrder(const sFFixCancelOrder* request)
{
    return SendFilled(&CTradeApi::ReqCancelOrder, request);
}

int Client::ReqPositionCloseOrder(const sFFixPositionCloseOrder* request)
{
    // Both reserved numbers are 0.
    return request != nullptr ? Send(&CTradeApi::ReqPositionCloseOrder, request, 0, 0) : -1;
}

int Client::ReqHoldBillDelivery(const sFFixHoldBillDelivery* request)
{
    return SendFilled(&CTradeApi::ReqHoldBillDelivery, request);
}

int Client::ReqModifyPassword(const sFFixModifyPassword* request)
{
    return SendFilled(&CTradeApi::ReqModifyPassword, request);
}

int Client::ReqFinancingGoods(const sFFixFinancingGoods* request)
{
    return SendFilled(&CTradeApi::ReqFinancingGoods, request);
}

int Client::ReqMasterAccount(const sFFixMasterAccount* request)
{
    return SendFilled(&CTradeApi::ReqMasterAccount, request);
}

int Client::ReqMoveMoney(const sFFixMoveMoney* request)
{
    return SendFilled(&CTradeApi::ReqMoveMoney, request);
}

int Client::ReqSetSuretyMoney(const sFFixSetSuretyMoney* request)
{
    return SendFilled(&CTradeApi::ReqSetSuretyMoney, request);
}

template <class Request>
int Client::SendMoneyRequest(Request* request, int (CTradeApi::*operation)(const Request*, int))
{
    // A null request returns -1 without sending.
    if(request == nullptr) {
        return -1;
    }
    return SendWithId<CTradeApi>([&](CTradeApi& api, int id) {
        // The password is masked with the id of this very request. A password too long to fit
        // makes the lambda return 0 without calling the API.
        if(!MaskPasswordField(request->bankPassword, id)) {
            wxLogError(_("The bank password is longer than %d bytes and was not sent."),
                       static_cast<int>(kMaxBankPasswordBytes));
            return 0;
        }
        return (api.*operation)(request, id);
    });
}

int Client::ReqInOutMoney(sFFixReqInOutMoney* request)
{
    return SendMoneyRequest(request, &CTradeApi::ReqInOutMoney);
}

int Client::ReqRegistPayPort(sFFixRegistPayPort* request)
{
    return SendMoneyRequest(request, &CTradeApi::ReqRegistPayPort);
}

int Client::ReqUnRegistPayPort(sFFixUnRegistPayPort* request)
{
    return SendMoneyRequest(request, &CTradeApi::ReqUnRegistPayPort);
}

bool Client::IsLate(QueryKind kind, const wxDateTime& now, long delayMs) const
{
    // A stamp that was never set is never late. For example, with a stamp at 10:00:00.000, now at
    // 10:00:05.500 and a delay of 5000, the 5500 ms elapsed count as late.
    const wxDateTime& stamp = m_queryStamps[kind];
    return stamp.IsValid() && (now - stamp).GetMilliseconds() > delayMs;
}

bool Client::IsSettled() const
{
    // Settled means both links are logged in with no pending change, the login cycle is complete,
    // no record check is running, market data is subscribed, readiness has been reported, and no
    // binary order is left in state '3', the state CountDownBinaryOrders counts down.
    return m_tradeConnecter.GetStatus() == eLS_LoginSuccess &&
           m_mdConnecter.GetStatus() == eLS_LoginSuccess && !m_tradeConnecter.IsChanged() &&
           !m_mdConnecter.IsChanged() && m_cycle.IsComplete() && !IsCheckingOrderRecords() &&
           m_bMdSubscribed && IsReady() == m_reportedReady && m_pDb != nullptr &&
           m_pDb->m_trade_BinaryOrder_table->GetIndex<ByOrderState>().count('3') == 0;
}

int Client::MsToNextServerSecond() const
{
    // Adds the server offset to the local clock. For example, a server time at .250 gives 750 ms,
    // and one at exactly .000 gives 1000.
    return 1000 - (m_clock() + m_serverTimeOffset).GetMillisecond();
}

void Client::CheckPendingQueries()
{
    // Each title is looked up only for a failure to tell.
    if(wxString failure = m_tradeConnecter.TakeFailure(); !failure.empty()) {
        TellLoginFailure(_("Login Failed"), failure);
    }
    if(wxString failure = m_mdConnecter.TakeFailure(); !failure.empty()) {
        TellLoginFailure(_("Market Data Login Failed"), failure);
    }
    // A login whose trading day is still arriving blinks like one in progress.
    const bool loading = m_tradeConnecter.GetStatus() == eLS_LoginSuccess && !m_cycle.IsComplete();
    if(m_tradeConnecter.IsChanged() || m_tradeConnecter.GetStatus() == eLS_Login1 ||
       m_tradeConnecter.GetStatus() == eLS_Login2 || m_mdConnecter.IsChanged() ||
       m_mdConnecter.GetStatus() == eLS_Login1 || m_mdConnecter.GetStatus() == eLS_Login2 || loading ||
       IsReady() != m_reportedReady) {
        NotifyConnectionState();
    }
    // Everything below needs a trading login and a store.
    if(m_tradeConnecter.GetStatus() != eLS_LoginSuccess || m_pDb == nullptr) {
        return;
    }
    const wxDateTime now = m_clock();
    const RecordStore& db = *m_pDb;
    // Sent again when its table is empty and its answer late, or when the
    // login's cycle still awaits it and it has been silent too long (a
    // table filled before a reconnection must not hide a lost answer).
    auto resend = [&](QueryKind kind, CallbackCode answer, bool tableEmpty, int (Client::*send)()) {
        if((tableEmpty && IsLate(kind, now, kQueryLateMs)) || m_cycle.IsOverdue(answer, now, kQueryLateMs) ||
           m_recordCheck.IsOverdue(answer, now, kQueryLateMs)) {
            (this->*send)();
            // After a resend, each cycle that still awaits the answer is given the new asking
            // time; a cycle not awaiting it is left untouched.
            for(QueryCycle* cycle : {&m_cycle, &m_recordCheck}) {
                if(cycle->IsAwaited(answer)) {
                    cycle->Asked(answer, now);
                }
            }
        }
    };
    resend(eQryAccount, CallbackCode::RspQryAccount, db.m_user_Account_table->GetIndexByPrimary().empty(),
           &Client::ReqQryAccount);
    resend(eQrySymbolInfo, CallbackCode::RspQrySymbolInfo,
           db.m_symbol_Info_table->GetIndexByPrimary().empty(), &Client::ReqQrySymbolInfo);
    resend(eQryCurrencyExchangeRate, CallbackCode::RspQryCurrencyExchangeRate,
           db.m_sys_CurrencyExchangeRate_table->GetIndexByPrimary().empty(),
           &Client::ReqQryCurrencyExchangeRate);
    resend(eQryBinaryContract, CallbackCode::RspQryBinaryContract,
           db.m_trade_Contract_table->GetIndexByPrimary().empty(), &Client::ReqQryBinaryContract);
    resend(eQryDeliveryOrder, CallbackCode::RspQryDeliveryOrder,
           db.m_trade_DeliveryOrder_table->GetIndexByPrimary().empty(), &Client::ReqQryDeliveryOrder);
    resend(eQryHoldDetail, CallbackCode::RspQryHoldDetail,
           db.m_trade_HoldBill_table->GetIndexByPrimary().empty(), &Client::ReqQryHoldDetail);
    resend(eQryPosition, CallbackCode::RspQryPosition, db.m_trade_Position_table->GetIndexByPrimary().empty(),
           &Client::ReqQryPosition);

    // The first retry waits m_mdQueryDelayMs; later retries use kQueryLateMs.
    if(!m_bMdSubscribed && IsLate(eQryMdSymbolInfo, now, m_mdQueryDelayMs)) {
        ReqSubscribeSymbolList();
        m_mdQueryDelayMs = static_cast<int>(kQueryLateMs);
    }

    // Bonus points are asked for until any account has an answer (-1.0 = none yet).
    const auto& accounts = db.m_user_Account_table->GetIndexByPrimary();
    // An empty account table starts the flag false, so no bonus query is sent before any account
    // exists.
    bool noBonusYet = !accounts.empty();
    for(const user_Account& account : accounts) {
        if(account.bonusPoint != -1.0) {
            noBonusYet = false;
            break;
        }
    }
    if(noBonusYet && IsLate(eQryBonusPoint, now, kQueryLateMs)) {
        ReqQryBonusPoint();
    }

    resend(eQryCloseBill, CallbackCode::RspQryCloseBill,
           db.m_trade_CloseBill_table->GetIndexByPrimary().empty(), &Client::ReqQryCloseBill);
    resend(eQryLimitOrder, CallbackCode::RspQryLimitOrder,
           db.m_trade_Limit_table->GetIndexByPrimary().empty(), &Client::ReqQryLimitOrder);
    resend(eQryInOutMoney, CallbackCode::RspQryInOutMoney,
           db.m_am_AmountInOut_table->GetIndexByPrimary().empty(), &Client::ReqQryInOutMoney);
    resend(eQryBinaryOrder, CallbackCode::RspQryBinaryOrder,
           db.m_trade_BinaryOrder_table->GetIndexByPrimary().empty(), &Client::ReqQryBinaryOrer);

    // The setting is read last: a read parses the configuration's text.
    const bool inventoryDue = m_userInventoryQueries < 3 &&
                              db.m_UserInventory_table->GetIndexByPrimary().empty() &&
                              !m_pHost->ReadConfigBool("HideStoreOrderPane", false);
    // inventoryDue takes the place of the empty-table test, so the late rule stops after three
    // queries, while the cycle and record-check rules still apply.
    resend(eQryUserInventory, CallbackCode::RspQryUserInventory, inventoryDue, &Client::ReqQryUserInventory);
    // Pay ports have no stamp, so the cycle's overdue check is the only thing that resends them.
    if(m_cycle.IsOverdue(CallbackCode::RspQryPayPortInfo, now, kQueryLateMs)) {
        Ask(CallbackCode::RspQryPayPortInfo, &Client::ReqQryPayPortInfo);
    }

    // The server clock is advanced before the countdown, which reads the server time from the
    // store.
    AdvanceServerClock(now);
    CountDownBinaryOrders();
}

void Client::CountDownBinaryOrders()
{
    // The first row of the server-time table holds the server time; without a valid one, nothing
    // is counted down.
    const auto& clock = m_pDb->m_server_time_table->GetIndexByPrimary();
    if(clock.empty() || !clock.begin()->serverTime.IsValid()) {
        return;
    }
    const wxDateTime serverTime = clock.begin()->serverTime;
    auto& orders = *m_pDb->m_trade_BinaryOrder_table;
    const auto running = orders.GetIndex<ByOrderState>().equal_range('3');
    // Copies first: the observers of each write may change the table.
    const std::vector<trade_BinaryOrder> copies(running.first, running.second);
    for(trade_BinaryOrder order : copies) {
        // An order with no valid expiry, or one that has already expired, gets remainingMs 1.
        if(!order.expireTime.IsValid() || !order.expireTime.IsLaterThan(serverTime)) {
            order.remainingMs = 1;
        } else {
            wxDateTime from = serverTime;
            // The count starts at the open time when that lies after server time. For example,
            // with server time 10:00:00, open at 10:00:10 and expiry at 10:01:00, remainingMs is
            // 50000.
            if(order.openTime.IsValid() && order.openTime.IsLaterThan(serverTime)) {
                from = order.openTime;
            }
            // Times the server put years apart still give an int.
            const wxLongLong_t remaining = (order.expireTime - from).GetMilliseconds().GetValue();
            order.remainingMs = static_cast<int>(std::clamp<wxLongLong_t>(remaining, INT_MIN, INT_MAX));
        }
        // Each order is written in a transaction of its own, committed at once.
        CTransaction transaction;
        orders.Upsert(order, &transaction);
        transaction.Commit(0);
    }
}

void Client::RotateAccountStatus()
{
    // Next gives the following status line, or null when there is none; status field 2 then keeps
    // its current text and colour.
    const AccountStatusLine* line = AccountStatusLines::Get().Next();
    if(line == nullptr) {
        return;
    }
    m_pHost->SetStatusFieldColour(2, line->colour);
    m_pHost->SetStatusField(2, line->text);
}

void Client::SetLoginPassword(const wxString& password)
{
    // Both connecters log in with the same password.
    m_tradeConnecter.SetPassword(password);
    m_mdConnecter.SetPassword(password);
}

wxString Client::ChangedLoginPassword(const wxString& refused) const
{
    // The first unsettled login-password change whose old password equals the refused one gives
    // its new password; when none matches, an empty string is returned.
    for(const MoneyRequestLedger::Entry* entry : m_moneyLedger->Unsettled()) {
        if(entry->what == MoneyRequestLedger::eLoginPassword && entry->oldPassword == refused) {
            return entry->newPassword;
        }
    }
    return wxString();
}
