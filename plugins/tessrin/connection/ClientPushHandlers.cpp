// What the server pushes after orders and around the trading day: fills,
// bills, positions, orders, money, prices, risk notices, money movements,
// binary options and goods. Notices go to the host's output window.
#include "connection/AccountRefresh.h"
#include "connection/Client.h"
#include "connection/HandlerSupport.h"
#include "connection/IConnectionHost.h"
#include "connection/MarketFilter.h"
#include "connection/OrderLedger.h"
#include "connection/RequestId.h"
#include "connection/TradeNotices.h"
#include "db/AccountProfitBook.h"
#include "db/CodeTexts.h"
#include "db/DateTimeText.h"
#include "db/NumberFormat.h"

#include <boost/tuple/tuple.hpp>
#include <wx/intl.h>

using namespace handler_support;

namespace {

// Pushed bills, positions, orders and money movements survive the sweeps of
// queries sent before them.
uint32_t PushSerial()
{
    // Reads the global request counter at the moment of the push and narrows it to 32 bits for the
    // refreshSerial field of pushed rows.
    return static_cast<uint32_t>(g_requestId);
}

template <class Record> bool SymbolPasses(RecordStore* db, const Record& record, const wxArrayInt& markets)
{
    // True only when the record's symbol is found and its market is among the host's markets.
    // Because of the && order, cachedSymbolInfo is read only after GetSymbolInfo succeeded.
    return record.GetSymbolInfo(db) && PassesMarketFilter(markets, record.cachedSymbolInfo->marketId);
}

void Show(IConnectionHost* host, NoticeKind kind, const TradeNotice& notice)
{
    // A notice of a kind the host has switched off is dropped, not kept for later.
    if(host->IsShowNotify(kind)) {
        host->OutputLog(notice.title, notice.text);
    }
}

void KeepBankUrl(const am_AmountInOutFactory& table, am_AmountInOut& record)
{
    // A pushed movement that has no bank URL takes the one stored for the same inOutId. The Upsert
    // that follows therefore does not erase a URL that OnNtfBankInUrl stored earlier.
    const auto found = table.GetIndexByPrimary().find(record.inOutId);
    if(record.bankUrl.empty() && found != table.GetIndexByPrimary().end()) {
        record.bankUrl = found->bankUrl;
    }
}

} // namespace

bool Client::DispatchPush(const wxThreadEvent& event)
{
    // Returns true when the event's code is one of the pushes handled here and Route has passed it
    // to its handler. Any other code returns false and is left untouched.
    switch(CodeOf(event)) {
    case CallbackCode::NtfUserId:
        Route(event, &Client::OnNtfUserId);
        return true;
    case CallbackCode::RspSetOrder:
        Route(event, &Client::OnRspSetOrder);
        return true;
    case CallbackCode::NtfTrade:
        Route(event, &Client::OnNtfTrade);
        return true;
    case CallbackCode::NtfMoneyChanged:
        Route(event, &Client::OnNtfMoneyChanged);
        return true;
    case CallbackCode::NtfPosition:
        Route(event, &Client::OnNtfPosition);
        return true;
    case CallbackCode::NtfHoldDetail:
        Route(event, &Client::OnNtfHoldDetail);
        return true;
    case CallbackCode::NtfCloseBill:
        Route(event, &Client::OnNtfCloseBill);
        return true;
    case CallbackCode::NtfLimitOrder:
        Route(event, &Client::OnNtfLimitOrder);
        return true;
    case CallbackCode::NtfCurrencyExchangeRate:
        Route(event, &Client::OnNtfCurrencyExchangeRate);
        return true;
    case CallbackCode::NtfInOutMoney:
        Route(event, &Client::OnNtfInOutMoney);
        return true;
    case CallbackCode::NtfRiskInfo:
        Route(event, &Client::OnNtfRiskInfo);
        return true;
    case CallbackCode::NtfRiskInfo2:
        Route(event, &Client::OnNtfRiskInfo2);
        return true;
    case CallbackCode::NtfDeliveryOrder:
        Route(event, &Client::OnNtfDeliveryOrder);
        return true;
    case CallbackCode::NtfBankInUrl:
        Route(event, &Client::OnNtfBankInUrl);
        return true;
    case CallbackCode::NtfBinaryContract:
        Route(event, &Client::OnNtfBinaryContract);
        return true;
    case CallbackCode::NtfBinaryOrder:
        Route(event, &Client::OnNtfBinaryOrer);
        return true;
    case CallbackCode::NtfAccount:
        Route(event, &Client::OnNtfAccount);
        return true;
    case CallbackCode::NtfBonusPoint:
        Route(event, &Client::OnNtfBonusPoint);
        return true;
    case CallbackCode::NtfUserInventory:
        Route(event, &Client::OnNtfUserInventory);
        return true;
    default:
        return false;
    }
}

void Client::OnRspSetOrder(const TradeAnswerEvent<sFFixSetOrder>& event)
{
    const sFFixSetOrder& order = event.GetRequest();
    const sFFixRspInfo& result = event.GetResult();
    // Every answer reaches RequestNotify: with the server's message on error, or with the order's
    // own result text on success. Only failures go on to be logged.
    const wxString text = result.errorId != 0 ? ServerMessage(result) : NarrowText(order.resultText);
    RequestNotify::Get()->NotifyResponse(event.GetRequestId(), result.errorId, text);
    if(result.errorId == 0) {
        return;
    }
    const user_Account* account = FindAccount(m_pDb, order.accountKey);
    const symbol_Info* symbol = FindSymbol(m_pDb, order.symbolId);
    const symbol_Property* property = FindProperty(m_pDb, order.symbolId);
    // The failure is logged only when the account, its login info, the symbol and its properties
    // are all found and message logging is on. Otherwise it is silently skipped.
    if(account == nullptr || !account->GetLoginInfo(m_pDb) || symbol == nullptr || property == nullptr ||
       !MessageLogEnabled()) {
        return;
    }
    wxLogMessage(
        _("[%s][%s]Set Order Failed : [%s:%d],Symbol[%s],Quantity[%s],BS[%s],Price[%s],OrderType[%s]"),
        LoginText(m_pDb, *account), account->marketName, text, result.errorId, symbol->symbolCode,
        FormatMoney(order.quantity), DirectionText(order.side), FormatPrice(order.price, property->digits),
        OrderOperTypeText(order.orderType));
}

void Client::OnNtfTrade(const TradeNoticeEvent<sFFixTrade>& event)
{
    const sFFixTrade& trade = event.GetNotice();
    // The ledger sees the fill before any lookup, so a fill on an unknown account or symbol still
    // reaches it.
    m_orderLedger->OnTrade(trade);
    const user_Account* account = FindAccount(m_pDb, trade.accountKey);
    const symbol_Info* symbol = FindSymbol(m_pDb, trade.symbolId);
    const symbol_Property* property = FindProperty(m_pDb, trade.symbolId);
    if(account == nullptr || symbol == nullptr || property == nullptr || !account->GetLoginInfo(m_pDb)) {
        return;
    }
    const wxString orderCode = NarrowText(trade.orderCode);
    if(MessageLogEnabled()) {
        wxLogMessage(_("[%s][%s] Notify Trade : "
                       "OrderCode[%s],Symbol[%s],Quantity[%s],BS[%s],Price[%s],OrderType[%s],TradeTime[%s]"),
                     LoginText(m_pDb, *account), account->marketName, orderCode, symbol->symbolCode,
                     FormatMoney(trade.quantity), DirectionText(trade.side),
                     FormatPrice(trade.price, property->digits), OrderOperTypeText(trade.orderType),
                     FormatTime(ParseCompactTime(NarrowText(trade.tradeTime))));
    }
    // Only order type '1' raises the market-open notice. Other fills are only logged.
    if(trade.orderType == '1') {
        Show(m_pHost, eNoticeMarketOpen,
             MarketTradeNotice(orderCode, property->symbolName, trade.side, trade.price, property->digits,
                               trade.quantity));
    }
}

void Client::OnNtfHoldDetail(const TradeNoticeEvent<sFFixHoldDetail>& event)
{
    const sFFixHoldDetail& row = event.GetNotice();
    auto& table = *m_pDb->m_trade_HoldBill_table;
    const wxString orderCode = NarrowText(row.orderCode);
    // A quantity of exactly zero removes the bill by order code. Any other quantity inserts or
    // updates it, but only if its symbol passes the market filter and HoldsPlausibly accepts it.
    if(row.quantity == 0.0) {
        const auto found = table.Find(orderCode);
        if(found != table.GetIndexByPrimary().end()) {
            table.Remove(found);
        }
    } else {
        trade_HoldBill record = HoldBillFromFix(row, false);
        record.refreshSerial = PushSerial();
        if(SymbolPasses(m_pDb, record, m_pHost->GetMarketIds()) && HoldsPlausibly(m_pDb, record)) {
            const auto found = table.Find(orderCode);
            if(found == table.GetIndexByPrimary().end()) {
                table.Insert(record);
            } else {
                // A push that carries delivery type 0 keeps the stored type, so the update does
                // not wipe it.
                if(record.deliveryType == 0) {
                    record.deliveryType = found->deliveryType;
                }
                table.Update(found, record);
            }
        }
    }
    // Profit is recomputed and the ledger told even when the row was removed, filtered out or
    // found implausible.
    AccountProfitAfterBills(row.accountKey);
    m_orderLedger->OnHoldRow(row);
}

void Client::OnNtfPosition(const TradeNoticeEvent<sFFixPosition>& event)
{
    const sFFixPosition& row = event.GetNotice();
    auto& table = *m_pDb->m_trade_Position_table;
    // A row with both quantities at zero removes the position found first for its symbol in the
    // by-symbol index, and the handler stops there. Other rows are upserted if they pass the
    // market filter.
    if(row.buyQuantity == 0.0 && row.sellQuantity == 0.0) {
        const auto& bySymbol = table.GetIndex<BySymbolId>();
        const auto found = bySymbol.find(row.symbolId);
        if(found != bySymbol.end()) {
            table.Remove(found);
        }
        return;
    }
    trade_Position record = PositionFromFix(row);
    record.refreshSerial = PushSerial();
    if(SymbolPasses(m_pDb, record, m_pHost->GetMarketIds())) {
        table.Upsert(record);
    }
}

void Client::OnNtfCloseBill(const TradeNoticeEvent<sFFixCloseBill>& event)
{
    trade_CloseBill record = CloseBillFromFix(event.GetNotice());
    record.refreshSerial = PushSerial();
    if(SymbolPasses(m_pDb, record, m_pHost->GetMarketIds())) {
        m_pDb->m_trade_CloseBill_table->Upsert(record);
    }
    // The ledger and the close notice get the bill even when the market filter kept it out of the
    // table.
    m_orderLedger->OnCloseBill(record);
    const symbol_Property* property = FindProperty(m_pDb, record.symbolId);
    if(property != nullptr) {
        Show(m_pHost, eNoticeClosedOrder,
             CloseTradeNotice(record.orderCode, property->symbolName, record.side, record.closePrice,
                              property->digits, record.quantity, record.closeProfit));
    }
}

void Client::OnNtfLimitOrder(const TradeNoticeEvent<sFFixLimitOrder>& event)
{
    const sFFixLimitOrder& row = event.GetNotice();
    // The ledger gets every row before the table changes. A finished row removes the stored order
    // and announces a cancel when quantityOrder is 0, or a fill otherwise. An open row is stored
    // and announced as set.
    m_orderLedger->OnLimitRow(row);
    auto& table = *m_pDb->m_trade_Limit_table;
    const trade_Limit pushed = LimitFromFix(row);
    const auto found = table.GetIndexByPrimary().find(pushed.orderCode);
    const bool known = found != table.GetIndexByPrimary().end();
    if(IsLimitFinished(row)) {
        if(known) {
            // The stored row is copied before Remove, so its fields can still be read after the
            // entry is gone.
            const trade_Limit kept = *found;
            table.Remove(found);
            const symbol_Property* property = FindProperty(m_pDb, kept.symbolId);
            if(property == nullptr) {
                return;
            }
            if(row.quantityOrder == 0.0) {
                Show(m_pHost, eNoticeLimitOrder, LimitCancelNotice(kept.orderCode));
            } else {
                // The pushed row tells what was filled; the stored one, what was before.
                Show(m_pHost, eNoticeLimitOrder,
                     LimitTradeNotice(kept.orderCode, property->symbolName, kept.side, kept.orderPrice,
                                      property->digits, pushed.quantityComplete));
            }
        } else if(row.quantityOrder != 0.0) {
            // A fill of an order never seen open: announced, not stored.
            const symbol_Property* property = FindProperty(m_pDb, pushed.symbolId);
            if(property != nullptr) {
                Show(m_pHost, eNoticeLimitOrder,
                     LimitTradeNotice(pushed.orderCode, property->symbolName, pushed.side, pushed.orderPrice,
                                      property->digits, pushed.quantityComplete));
            }
        }
        return;
    }
    trade_Limit record = pushed;
    record.refreshSerial = PushSerial();
    // An open order outside the selected markets is neither stored nor announced, though the
    // ledger has already seen it.
    if(!SymbolPasses(m_pDb, record, m_pHost->GetMarketIds())) {
        return;
    }
    if(known) {
        table.Update(found, record);
    } else {
        table.Insert(record);
    }
    const symbol_Property* property = FindProperty(m_pDb, record.symbolId);
    if(property != nullptr) {
        Show(m_pHost, eNoticeLimitOrder,
             LimitSetNotice(record.orderCode, property->symbolName, record.side, record.orderPrice,
                            property->digits, record.quantityOrder));
    }
}

void Client::OnNtfMoneyChanged(const TradeNoticeEvent<sFFixMoney>& event)
{
    const sFFixMoney& money = event.GetNotice();
    // Before the account changes: its observers count what it now holds once.
    m_orderLedger->OnMoney(money.accountKey);
    user_Account changed;
    // changed takes a copy of the account from inside the lambda. When Modify fails, nothing is
    // refreshed, logged or passed to UpdateAccountStatus.
    if(!m_pDb->m_user_Account_table->Modify(money.accountKey, [&](user_Account& account) {
           ApplyMoney(account, money);
           account.GetLoginInfo(m_pDb);
           changed = account;
       })) {
        return;
    }
    RefreshAccountProfit(m_pDb, money.accountKey, m_profitBook.get());
    UpdateAccountStatus(changed);
    if(MessageLogEnabled()) {
        wxLogMessage(_("[%s][%s] Notify Money : Remain[%s],Freezed[%s],Used[%s],DailyCharge[%s]"),
                     LoginText(m_pDb, changed), changed.marketName, FormatMoney(money.marginRemain),
                     FormatMoney(money.marginFreezed), FormatMoney(money.marginUsed),
                     FormatMoney(money.dailyCharge));
    }
}

void Client::OnNtfAccount(const TradeNoticeEvent<sFFixAccount>& event)
{
    const sFFixAccount& row = event.GetNotice();
    auto& accounts = *m_pDb->m_user_Account_table;
    const auto found = accounts.GetIndexByPrimary().find(row.accountKey);
    if(found == accounts.GetIndexByPrimary().end()) {
        return;
    }
    // Only the two status codes come from the push; every other field keeps its stored value.
    user_Account copy = *found;
    copy.accStatus = row.accStatus;
    copy.accountState = row.accountState;
    // A filtered account keeps the new codes without telling anyone.
    accounts.Update(found, copy, PassesMarketFilter(m_pHost->GetMarketIds(), copy.marketId));
}

void Client::OnNtfBonusPoint(const TradeNoticeEvent<sFFixBonusPoint>& event)
{
    const sFFixBonusPoint& row = event.GetNotice();
    m_pDb->m_user_Account_table->Modify(row.accountKey,
                                        [&](user_Account& account) { account.bonusPoint = row.bonusPoint; });
}

void Client::OnNtfMarketData(const MdNoticeEvent<sFFixMarketData>& event)
{
    const sFFixMarketData& tick = event.GetNotice();
    const auto& prices = m_pDb->m_symbol_price_table->GetIndexByPrimary();
    const auto held = prices.find(tick.symbolId);
    // A symbol with no stored price skips the filter. A tick that m_quoteFilter refuses against
    // the stored last price is logged and dropped.
    if(held != prices.end() && !m_quoteFilter.Take(tick.symbolId, tick.lastPrice, held->lastPrice)) {
        wxLogMessage("Quote of symbol %d at %g held back: the symbol stands at %g", tick.symbolId,
                     tick.lastPrice, held->lastPrice);
        // Until the market has confirmed one or the other, the price shown
        // is no live quote.
        if(held->live) {
            // The write happens only when the price was live, so a run of held ticks does not
            // rewrite the row each time.
            m_pDb->m_symbol_price_table->Modify(tick.symbolId,
                                                [](symbol_price& price) { price.live = false; });
        }
        return;
    }
    if(!m_pDb->m_symbol_price_table->Modify(tick.symbolId, [&](symbol_price& price) {
           ApplyMarketData(price, tick);
           price.live = true;
           // Only a valid quote time is used to move the server clock.
           if(price.quoteTime.IsValid()) {
               SyncServerClockFromQuote(price.quoteTime);
           }
       })) {
        return;
    }
    // Without a profit book, the symbol's account is summed anew. With one, only the accounts that
    // OnPrice reports as changed are updated.
    if(!m_profitBook) {
        if(const symbol_Info* symbol = FindSymbol(m_pDb, tick.symbolId)) {
            RefreshAccountProfit(m_pDb, symbol->accountKey);
        }
        return;
    }
    // Only the symbol's bills move; their accounts follow by difference.
    m_changedAccounts.clear();
    m_profitBook->OnPrice(tick.symbolId, m_changedAccounts);
    for(int accountKey : m_changedAccounts) {
        UpdateAccountProfit(m_pDb, accountKey, *m_profitBook);
    }
}

void Client::AccountProfitAfterRates()
{
    if(!m_profitBook) {
        return; // the next tick of each account's symbols sums anew
    }
    // A rate change can move the profit of any account, so every stored account is updated. The
    // keys are copied out before any update touches the table being walked.
    std::vector<int> keys;
    for(const user_Account& account : m_pDb->m_user_Account_table->GetIndexByPrimary()) {
        keys.push_back(account.accountKey);
    }
    for(int accountKey : keys) {
        UpdateAccountProfit(m_pDb, accountKey, *m_profitBook);
    }
}

void Client::AccountProfitAfterBills(int accountKey)
{
    // The incremental book is used when it exists. Otherwise the account's profit is computed in
    // full.
    if(m_profitBook) {
        UpdateAccountProfit(m_pDb, accountKey, *m_profitBook);
    } else {
        RefreshAccountProfit(m_pDb, accountKey);
    }
}

void Client::OnNtfPriceReport(const MdNoticeEvent<sFFixPriceReport>& event)
{
    m_pDb->m_trade_priceLevel_table->Upsert(PriceLevelFromFix(event.GetNotice()));
}

void Client::OnNtfCurrencyExchangeRate(const TradeNoticeEvent<sFFixCurrencyExchangeRate>& event)
{
    // Rates are keyed by the (from, to) currency pair. A new pair is inserted and a known one
    // replaced, and then every account's profit follows.
    const sys_CurrencyExchangeRate record = ExchangeRateFromFix(event.GetNotice());
    auto& table = *m_pDb->m_sys_CurrencyExchangeRate_table;
    const auto found =
        table.GetIndexByPrimary().find(boost::make_tuple(record.fromCurrency, record.toCurrency));
    if(found == table.GetIndexByPrimary().end()) {
        table.Insert(record);
    } else {
        table.Update(found, record);
    }
    AccountProfitAfterRates();
}

void Client::OnNtfRiskInfo(const TradeNoticeEvent<sFFixRiskInfo>& event)
{
    const sFFixRiskInfo& row = event.GetNotice();
    // The two risk pushes differ only in the flag passed to RiskNoticeFromFix: true here, false in
    // OnNtfRiskInfo2. Profit is refreshed even when the notice is filtered out by its account's
    // market.
    RefreshAccountProfit(m_pDb, row.accountKey, m_profitBook.get());
    const risk_notice record = RiskNoticeFromFix(row, true);
    if(record.GetAccount(m_pDb) &&
       PassesMarketFilter(m_pHost->GetMarketIds(), record.cachedAccount->marketId)) {
        m_pDb->m_risk_notice_table->Upsert(record);
    }
}

void Client::OnNtfRiskInfo2(const TradeNoticeEvent<sFFixRiskInfo>& event)
{
    const sFFixRiskInfo& row = event.GetNotice();
    // Same as OnNtfRiskInfo, but with the flag false. The account must be found and pass the
    // market filter before the notice is stored.
    RefreshAccountProfit(m_pDb, row.accountKey, m_profitBook.get());
    const risk_notice record = RiskNoticeFromFix(row, false);
    if(record.GetAccount(m_pDb) &&
       PassesMarketFilter(m_pHost->GetMarketIds(), record.cachedAccount->marketId)) {
        m_pDb->m_risk_notice_table->Upsert(record);
    }
}

void Client::OnNtfInOutMoney(const TradeNoticeEvent<sFFixRspInOutMoney>& event)
{
    am_AmountInOut record = AmountInOutFromFix(event.GetNotice());
    // Only movement types '1' and '2' are handled. Any other type is dropped without a notice.
    if(record.inOutType != '1' && record.inOutType != '2') {
        return;
    }
    record.refreshSerial = PushSerial();
    auto& table = *m_pDb->m_am_AmountInOut_table;
    // The row is stored only when its account is found, but the notice is shown either way.
    if(symbol_Info::GetAccount(record, m_pDb)) {
        KeepBankUrl(table, record);
        table.Upsert(record);
    }
    Show(m_pHost, eNoticeInOutMoney, InOutNotice(record.inOutType, record.amount, record.approveState));
}

void Client::OnNtfBankInUrl(const TradeNoticeEvent<sFFixBankInUrl>& event)
{
    const sFFixBankInUrl& push = event.GetNotice();
    const wxString url = Utf8Text(push.url);
    // A URL containing either of these two parameters is stored as a user_AttPay row under the
    // push id. Any other URL is attached to the money movement with that id.
    if(url.Contains("qianyue=0") || url.Contains("qianyue=1")) {
        user_AttPay record;
        record.attPayId = push.id;
        record.sysPayPortId = push.sysPayPortId;
        record.bankUrl = url;
        m_pDb->m_user_AttPay_table->Upsert(record);
        return;
    }
    auto& table = *m_pDb->m_am_AmountInOut_table;
    const auto found = table.GetIndexByPrimary().find(push.id);
    if(found == table.GetIndexByPrimary().end()) {
        return;
    }
    am_AmountInOut copy = *found;
    // The URL is attached only when the movement is stored, its account is found and matches the
    // push's accountKey, and that account has a pay port.
    if(!symbol_Info::GetAccount(copy, m_pDb) || copy.accountKey != push.accountKey) {
        return;
    }
    const auto& payports = *m_pDb->m_user_Payport_table;
    if(FindUserPayport(payports, *copy.cachedAccount) == payports.GetIndexByPrimary().end()) {
        return;
    }
    // Kept on the row: the bank page is opened from the stored movement.
    copy.bankUrl = url;
    table.Update(found, copy, static_cast<CTransaction*>(nullptr));
}

void Client::OnNtfDeliveryOrder(const TradeNoticeEvent<sFFixDeliveryOrder>& event)
{
    const trade_DeliveryOrder record = DeliveryOrderFromFix(event.GetNotice());
    if(SymbolPasses(m_pDb, record, m_pHost->GetMarketIds())) {
        m_pDb->m_trade_DeliveryOrder_table->Upsert(record);
    }
}

void Client::OnNtfBinaryContract(const TradeNoticeEvent<sFFixBinaryContract>& event)
{
    const trade_Contract record = ContractFromFix(event.GetNotice());
    auto& table = *m_pDb->m_trade_Contract_table;
    // Contract state '2' stores or replaces the contract. Any other state removes it by contract
    // id and symbol, if it is stored.
    if(record.contractState == '2') {
        table.Upsert(record);
        return;
    }
    const auto found = table.Find(record.contractId, record.symbolId);
    if(found != table.GetIndexByPrimary().end()) {
        table.Remove(found);
    }
}

void Client::OnNtfBinaryOrer(const TradeNoticeEvent<sFFixBinaryOrer>& event)
{
    // The record takes the event's stamp. Only records whose symbol passes the market filter reach
    // the table and the ledger.
    const trade_BinaryOrder record = BinaryOrderFromFix(event.GetNotice(), event.GetStamp());
    if(!SymbolPasses(m_pDb, record, m_pHost->GetMarketIds())) {
        return;
    }
    m_pDb->m_trade_BinaryOrder_table->Upsert(record, nullptr);
    m_orderLedger->OnBinaryOrder(record);
    const symbol_Property* property = FindProperty(m_pDb, record.symbolId);
    // The notice is shown only for orders whose periodSeconds is 0 or less, and only when the
    // symbol's properties are found.
    if(property != nullptr && record.periodSeconds <= 0) {
        Show(m_pHost, eNoticeBinaryOption,
             MinOrderNotice(record.orderCode, property->symbolName, record.side, record.profit));
    }
}

void Client::OnNtfUserInventory(const TradeNoticeEvent<sFFixUserInventory>& event)
{
    m_pDb->m_UserInventory_table->Upsert(UserInventoryFromFix(event.GetNotice()));
}
