/*
 * Wires one login's connection together and routes both libraries' queued callbacks on the GUI
 * thread. The constructor builds the ledgers over a market clock, which is the local clock plus
 * m_serverTimeOffset, and builds the two callback objects. Trade and market-data thread events are
 * told apart by event id and handled by callback code. A successful trade login records the login,
 * syncs the server clock and arms a one-shot timer that sends the login's query cycle. Quotes and
 * the login answer keep the server offset current, and Release must run before destruction.
 */
#include "connection/Client.h"

#include "connection/CGetLocalIp.h"
#include "connection/ErrorTextTable.h"
#include "connection/IConnectionHost.h"
#include "connection/MdClient.h"
#include "connection/MoneyRequestLedger.h"
#include "connection/OrderLedger.h"
#include "connection/RequestNotify.h"
#include "connection/ServerClockWindow.h"
#include "connection/TradeClient.h"
#include "db/AccountProfitBook.h"
#include "db/DateTimeText.h"
#include "db/RecordStore.h"

#include <tradeapi/FixedText.h>
#include <utility>
#include <wx/arrstr.h>
#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/log.h>

// Only timer kTimerId is mapped; it is armed as a one-shot after each successful trade login.
wxBEGIN_EVENT_TABLE(Client, wxEvtHandler) EVT_TIMER(Client::kTimerId, Client::OnTimer) wxEND_EVENT_TABLE()

    Client::Client(const wxString& loginName, RecordStore* db, IConnectionHost* host)
    : m_loginName(loginName), m_pDb(db), m_pHost(host), m_serverText(host->GetServerText()),
      m_tradeConnecter(host->GetTradeAddresses(), loginName, "Trade"),
      m_mdConnecter(host->GetMdAddresses(), loginName, "Md"), m_localIpProbe(std::make_unique<CGetLocalIp>()),
      m_timer(this, kTimerId), m_clock([] { return wxDateTime::UNow(); })
{
    // Both tables must exist for the profit book to be built; otherwise m_profitBook stays null.
    if(m_pDb && m_pDb->m_trade_HoldBill_table && m_pDb->m_sys_CurrencyExchangeRate_table) {
        m_profitBook = std::make_unique<AccountProfitBook>(m_pDb);
    }
    // The clock lambdas capture this and read m_clock and the offset on each call. A later
    // SetClock or resync therefore reaches them: with an offset of +2 s, a local 10:00:00 stamps
    // 10:00:02.
    m_orderLedger = std::make_unique<OrderLedger>(m_pDb);
    // A record's own time is the market's: the ledgers stamp each send with it too.
    m_orderLedger->SetMarketClock([this] { return m_clock() + m_serverTimeOffset; });
    m_orderLedger->SetNoticeSink(
        [host](const wxString& title, const wxString& text) { host->OutputLog(title, text); });
    m_moneyLedger = std::make_unique<MoneyRequestLedger>(m_pDb);
    m_moneyLedger->SetMarketClock([this] { return m_clock() + m_serverTimeOffset; });
    m_moneyLedger->SetNoticeSink(
        [host](const wxString& title, const wxString& text) { host->OutputLog(title, text); });
    // The money ledger can set the login password for both login machines and read the one the
    // trade machine holds now.
    m_moneyLedger->SetLoginPassword([this](const wxString& password) { SetLoginPassword(password); },
                                    [this] { return m_tradeConnecter.GetPassword(); });
    // Both callback objects take this Client; they are built after the ledgers they may reach.
    m_pTradeClient = std::make_unique<TradeClient>(this);
    m_pMdClient = std::make_unique<MdClient>(this);
    // Every query stamp starts at construction time; connect, disconnect and login reset them to
    // now as well.
    SetAllQueryStamps(m_clock());
    Bind(wxEVT_THREAD, &Client::OnMdEvent, this, eMdEventId);
    Bind(wxEVT_THREAD, &Client::OnTradeEvent, this, eTradeEventId);
}

Client::~Client()
{
    // Requires that Release already ran, which leaves both callback objects null; calling it again
    // only cancels the probe and clears the login machines' API pointers.
    wxASSERT_MSG(m_pTradeClient == nullptr && m_pMdClient == nullptr,
                 "m_pTradeClient == 0 && m_pMdClient == 0");
    // Never free a callback object the library may still call.
    Release();
    Unbind(wxEVT_THREAD, &Client::OnMdEvent, this, eMdEventId);
    Unbind(wxEVT_THREAD, &Client::OnTradeEvent, this, eTradeEventId);
}

void Client::Release()
{
    // Cancelling first keeps the probe's completion lambda, which captures this, from starting a
    // login after release.
    m_localIpProbe->Cancel();
    // Each library object is released before the callback objects it calls are deleted. The
    // pointers are nulled so that a second Release skips them.
    if(m_pTradeApi != nullptr) {
        m_pTradeApi->Release();
        m_pTradeApi = nullptr;
    }
    if(m_pMdApi != nullptr) {
        m_pMdApi->Release();
        m_pMdApi = nullptr;
    }
    m_tradeConnecter.SetApi(nullptr);
    m_mdConnecter.SetApi(nullptr);
    m_pTradeClient.reset();
    m_pMdClient.reset();
}

void Client::StartLogin(const wxString& password, const wxArrayString& probeServers,
                        std::function<void()> started)
{
    // The password and the callback are moved into the lambda, and both logins start only when the
    // probe finishes.
    m_localIpProbe->SendRequests(probeServers, [this, password, started = std::move(started)] {
        m_tradeConnecter.StartLogin(password);
        m_mdConnecter.StartLogin(password);
        if(started) {
            started();
        }
    });
}

// The same pointer serves Send and the trade login machine, so both must be set together.
void Client::SetTradeApi(CTradeApi* api)
{
    m_pTradeApi = api;
    m_tradeConnecter.SetApi(api);
}

void Client::SetMdApi(CMDApi* api)
{
    m_pMdApi = api;
    m_mdConnecter.SetApi(api);
}

void Client::SetClock(Clock clock)
{
    // An empty function is ignored and the previous clock stays in use.
    if(clock) {
        m_clock = std::move(clock);
        m_orderLedger->SetClock(m_clock);
        m_moneyLedger->SetClock(m_clock);
    }
}

void Client::SetAllQueryStamps(const wxDateTime& time)
{
    m_queryStamps.fill(time);
}

void Client::OnTradeEvent(wxThreadEvent& event)
{
    // Connection codes are handled here, and login answers are routed. Every other code is offered
    // in turn to the query, request and push families.
    switch(CodeOf(event)) {
    case CallbackCode::ErrorRsp:
        if(const auto* error = dynamic_cast<const TradeInfoEvent*>(&event)) {
            m_tradeConnecter.OnErrorRsp(error->GetResult());
        }
        return;
    case CallbackCode::Connect:
        SetAllQueryStamps(m_clock());
        m_tradeConnecter.SetConnectResult(true);
        return;
    case CallbackCode::ConnectFailed:
        m_tradeConnecter.SetConnectResult(false);
        return;
    // Both cycles reset, so IsReady stays false until the next login's cycle completes. Every
    // waiting request then fails with code 1.
    case CallbackCode::Disconnect:
        SetAllQueryStamps(m_clock());
        m_cycle.Reset();
        m_recordCheck.Reset();
        m_tradeConnecter.OnDisconnect();
        m_moneyLedger->OnLinkLost();
        FailPendingRequests();
        return;
    case CallbackCode::RspUserLogin:
        Route(event, &Client::OnRspUserLogin);
        return;
    default:
        break;
    }
    // Short-circuit order: a code the query family claims is never tried as a request answer or a
    // push.
    if(!DispatchQueryAnswer(event) && !DispatchRequestAnswer(event)) {
        // Codes of no family (1070, 1073, 1089, 1091, 1092, 2172-2178, unknown ones) are dropped.
        DispatchPush(event);
    }
}

void Client::OnMdEvent(wxThreadEvent& event)
{
    switch(CodeOf(event)) {
    case CallbackCode::ErrorRsp:
        if(const auto* error = dynamic_cast<const MdInfoEvent*>(&event)) {
            m_mdConnecter.OnErrorRsp(error->GetResult());
        }
        break;
    case CallbackCode::Connect:
        m_mdConnecter.SetConnectResult(true);
        break;
    case CallbackCode::ConnectFailed:
        m_mdConnecter.SetConnectResult(false);
        break;
    case CallbackCode::Disconnect:
        // Market-data disconnects touch no pending request and reset no cycle.
        m_mdConnecter.OnDisconnect(); // waiting requests are the trade side's
        MarkQuotesStale();
        break;
    case CallbackCode::RspQrySymbolInfo:
        Route(event, &Client::HandleMdRspQrySymbolInfo);
        break;
    case CallbackCode::NtfMarketData:
        Route(event, &Client::OnNtfMarketData);
        break;
    case CallbackCode::RspSubscribeMarketData:
        // The answer clears the eQryMdSymbolInfo stamp, so that query is not sent again as late.
        Route(event, &Client::OnRspSubscribeMarketData, eQryMdSymbolInfo);
        break;
    case CallbackCode::NtfPriceReport:
        Route(event, &Client::OnNtfPriceReport);
        break;
    case CallbackCode::RspUserLogin:
        Route(event, &Client::OnMdRspUserLogin);
        break;
    default:
        // 1091, 1092 and unknown codes.
        break;
    }
}

void Client::OnRspUserLogin(const TradeAnswerEvent<sFFixRspUserLogin>& event)
{
    const sFFixRspUserLogin& login = event.GetRequest();
    const sFFixRspInfo& result = event.GetResult();
    // The machine hears the result before errorId is checked. A refused answer then goes to
    // OnErrorRsp and leaves the stored login, clock and cycle untouched.
    m_tradeConnecter.SetLoginResult(login, result, ChangedLoginPassword(m_tradeConnecter.GetPassword()));
    if(result.errorId != 0) {
        m_tradeConnecter.OnErrorRsp(result);
        return;
    }
    m_userId = login.userId;
    // Clearing the told failure lets the next refusal be shown again.
    m_toldLoginFailure.clear();
    m_pHost->OnLoginAccepted(m_tradeConnecter.GetPassword());
    user_LoginInfo record;
    record.userId = login.userId;
    record.userName = wxString::FromUTF8(tradeapi::FixedText(login.userName));
    record.loginAccount = wxString(tradeapi::FixedText(login.loginAccount));
    record.tradingDay = ParseCompactDate(wxString(tradeapi::FixedText(login.tradingDay)));
    // The login gives the server time as a time of day; it is resolved against the local now.
    record.carriedTime1 =
        NearestServerTime(ParseCompactTime(wxString(tradeapi::FixedText(login.serverTime))), m_clock());
    m_tradingDay = record.tradingDay;
    if(m_pDb != nullptr) {
        m_pDb->m_user_LoginInfo_table->Upsert(record);
    }
    // An unparsable server time leaves the offset unchanged.
    if(record.carriedTime1.IsValid()) {
        SyncServerClock(record.carriedTime1);
    }
    // This snapshot is the base that SyncServerClockFromQuote shifts to the market's date.
    m_loginClockOffset = m_serverTimeOffset;
    if(m_pDb != nullptr) {
        // An empty table lets AdvanceServerClock write the new login's time even if it is earlier
        // than the last row.
        m_pDb->m_server_time_table->Clear();
    }
    m_cycle.Reset();
    // The cycle restarts empty; OnTimer sends its queries after kStartupDelayMs (300 ms).
    m_timer.StartOnce(kStartupDelayMs);
    SetAllQueryStamps(m_clock());
    m_pHost->SetStatusField(1, wxString::Format("%s|%s", record.userName, record.loginAccount));
    m_pHost->SetStatusField(4, m_serverText);
    m_pHost->SetStatusField(3, FormatDate(record.tradingDay));
}

void Client::MarkQuotesStale()
{
    if(m_pDb != nullptr) {
        m_pDb->MarkQuotesStale();
    }
}

void Client::OnMdRspUserLogin(const MdAnswerEvent<sFFixRspUserLogin>& event)
{
    const sFFixRspUserLogin& login = event.GetRequest();
    const sFFixRspInfo& result = event.GetResult();
    m_mdConnecter.SetLoginResult(login, result, ChangedLoginPassword(m_mdConnecter.GetPassword()));
    if(result.errorId != 0) {
        return;
    }
    m_userId = login.userId;
    // Each market-data login restarts the subscription, with a 100 ms query delay instead of the
    // initial 3000 ms.
    m_bMdSubscribed = false;
    m_mdQueryDelayMs = 100;
    sFFixUserId request{};
    request.userId = m_userId;
    Send(&CMDApi::ReqQrySymbolInfo, &request); // its refusal is not followed up
}

void Client::OnTimer(wxTimerEvent& /*event*/)
{
    // Begin precedes the Asks so each query is registered as awaited within this cycle.
    m_cycle.Begin();
    Ask(CallbackCode::RspQryAccount, &Client::ReqQryAccount);
    Ask(CallbackCode::RspQrySymbolInfo, &Client::ReqQrySymbolInfo);
    Ask(CallbackCode::RspQryBinaryContract, &Client::ReqQryBinaryContract);
    // Only while no rate is known; the check asks again while none is.
    ReqQryCurrencyExchangeRate();
}

void Client::Ask(CallbackCode answer, int (Client::*send)())
{
    (this->*send)();
    // Marked as asked even when the send returned -1, so the cycle waits for it either way.
    m_cycle.Asked(answer, m_clock());
}

bool Client::IsReady() const
{
    return m_tradeConnecter.GetStatus() == eLS_LoginSuccess && m_cycle.IsComplete();
}

bool Client::CheckOrderRecords()
{
    if(!IsReady() || IsCheckingOrderRecords()) {
        return false;
    }
    // Reset then Begin starts a fresh check. When the last answer arrives, NoteAnswerRow calls
    // OrderRecordsRead(false).
    m_recordCheck.Reset();
    m_recordCheck.Begin();
    const std::pair<CallbackCode, int (Client::*)()> queries[] = {
        {CallbackCode::RspQryHoldDetail, &Client::ReqQryHoldDetail},
        {CallbackCode::RspQryPosition, &Client::ReqQryPosition},
        {CallbackCode::RspQryLimitOrder, &Client::ReqQryLimitOrder},
        {CallbackCode::RspQryCloseBill, &Client::ReqQryCloseBill},
        {CallbackCode::RspQryDeliveryOrder, &Client::ReqQryDeliveryOrder},
        {CallbackCode::RspQryBinaryOrder, &Client::ReqQryBinaryOrer},
    };
    for(const auto& [answer, send] : queries) {
        (this->*send)();
        m_recordCheck.Asked(answer, m_clock());
    }
    return true;
}

void Client::OrderRecordsRead(bool linkBack)
{
    // After a login or link return, the money ledger also judges. It is told to show its result
    // unless "HideStoreOrderPane" is set.
    m_orderLedger->OnRecordsRead(linkBack);
    if(linkBack) {
        m_moneyLedger->OnRecordsRead(!m_pHost->ReadConfigBool("HideStoreOrderPane", false));
    }
}

void Client::FailPendingRequests()
{
    RequestNotify::Get()->NotifyAll(1, GetErrorText(1));
}

void Client::NotifyConnectionState()
{
    wxArrayString state;
    state.Add(m_serverText);
    state.Add(m_loginName);
    const int blinkPhase = m_pHost->GetBlinkPhase();
    wxString trade = m_tradeConnecter.GetStateString(blinkPhase); // clears the changed flag
    if(m_tradeConnecter.GetStatus() == eLS_LoginSuccess && !m_cycle.IsComplete()) {
        // Logged in, the trading day's answers still on their way.
        trade = wxString::Format("%s|%d", m_tradeConnecter.GetName(), blinkPhase);
    }
    // Remembers what this report showed, before the state texts are added.
    m_reportedReady = IsReady();
    state.Add(trade);
    state.Add(m_mdConnecter.GetStateString(blinkPhase));
    m_pHost->TellConnectionState(state);
    // The four fields are joined by newlines, with backslash as wxJoin's escape character.
    m_pHost->SetStatusField(5, wxJoin(state, '\n', '\\'));
}

void Client::TellLoginFailure(const wxString& title, const wxString& reason)
{
    // An empty reason, or the same one told last, is dropped.
    if(reason.empty() || reason == m_toldLoginFailure) {
        return;
    }
    m_toldLoginFailure = reason;
    m_pHost->OutputLog(title, reason);
    if(m_pHost->ReadConfigBool("showErrMsgBox", true)) {
        // Not inside the tick that found it: the box runs a loop of its own.
        CallAfter([this, title, reason] { m_pHost->ShowMessageBox(reason, title); });
    }
}

void Client::SyncServerClock(const wxDateTime& serverTime)
{
    SyncServerClock(serverTime, m_clock());
}

void Client::SyncServerClock(const wxDateTime& serverTime, const wxDateTime& now)
{
    // With the estimate at 10:00:05.000, a server time of 10:00:06 gives +1000 ms and is always
    // taken. One of 10:00:04.4 gives -600 ms and is kept only beyond kServerClockJitterMs.
    const wxDateTime estimate = now + m_serverTimeOffset;
    const wxLongLong difference = (serverTime - estimate).GetMilliseconds();
    // A server up to one second behind the estimate is taken as jitter, and
    // a little more: a quote's time is whole seconds, so one stamped in the
    // second before arrives more than a second behind, and taking it would
    // set the clock back a second until the next quote set it forward.
    if(difference > 0 || difference < -kServerClockJitterMs) {
        m_serverTimeOffset = serverTime - now;
    }
}

void Client::SyncServerClockFromQuote(const wxDateTime& quoteTime)
{
    // Read once: every quote asks, and each reading is a system call.
    const wxDateTime now = m_clock();
    wxTimeSpan shift;
    // The shift moves both offsets, and the flag lets the shown clock step back once to the
    // market's date.
    if(FindServerDateShift(quoteTime, now + m_loginClockOffset, m_tradingDay, shift)) {
        // The market's date, which the login answer does not give.
        m_loginClockOffset += shift;
        m_serverTimeOffset += shift;
        m_serverDateMoved = true;
    }
    // The window is centred on the login's offset, not the current one, so a drifting offset
    // cannot widen what it accepts.
    if(IsWithinServerClockWindow(quoteTime, now + m_loginClockOffset)) {
        SyncServerClock(quoteTime, now);
    }
}

void Client::AdvanceServerClock(const wxDateTime& now)
{
    // Nothing is written before a trade login or without a store.
    if(m_tradeConnecter.GetStatus() != eLS_LoginSuccess || m_pDb == nullptr) {
        return;
    }
    const wxDateTime serverNow = now + m_serverTimeOffset;
    const auto& table = *m_pDb->m_server_time_table;
    const auto& rows = table.GetIndexByPrimary();
    // The shown server time never runs backwards, but to the market's date.
    if(rows.empty() || m_serverDateMoved || !rows.begin()->serverTime.IsValid() ||
       !rows.begin()->serverTime.IsLaterThan(serverNow)) {
        m_serverDateMoved = false;
        server_time record;
        // The table holds a single row, key 1.
        record.id = 1;
        record.serverTime = serverNow;
        m_pDb->m_server_time_table->Upsert(record);
    }
}
