// The answers to the queries of the trading day: each row becomes a record,
// and the end of an answer sweeps what the server no longer reports.
#include "connection/AccountRefresh.h"
#include "connection/Client.h"
#include "connection/HandlerSupport.h"
#include "connection/IConnectionHost.h"
#include "connection/MarketFilter.h"
#include "db/TradeArithmetic.h"

#include <algorithm>
#include <set>
#include <wx/debug.h>

using namespace handler_support;

namespace {

// A bill, order or position passes when its symbol is known and its market is wanted.
template <class Record> bool SymbolPasses(RecordStore* db, const Record& record, const wxArrayInt& markets)
{
    // The && matters: cachedSymbolInfo is read for its marketId only once GetSymbolInfo has
    // returned true, so a record whose symbol is unknown is dropped before the market filter is
    // consulted.
    return record.GetSymbolInfo(db) && PassesMarketFilter(markets, record.cachedSymbolInfo->marketId);
}

template <class Table, class Record> void InsertOrUpdate(Table& table, const Record& record)
{
    // Looks the record up by its orderCode in the primary index. A miss inserts the record and a
    // hit updates the found row through its iterator, so a bill or order already stored is
    // replaced rather than duplicated.
    const auto& rows = table.GetIndexByPrimary();
    const auto found = rows.find(record.orderCode);
    if(found == rows.end()) {
        table.Insert(record);
    } else {
        table.Update(found, record);
    }
}

// Writes one symbol row into its three records; true when the answer is complete.
template <class Event>
bool StoreSymbolRow(RecordStore* db, const wxArrayInt& markets, int userId, int& symbolCount,
                    const Event& event)
{
    // Every row of one answer carries the same request id and so the same serial. Stamping rows
    // with it lets SweepStale(serial) drop the records that no row of this answer refreshed.
    const uint32_t serial = Serial(event.GetRequestId());
    // A rowless event is an empty answer: the server lists no symbols, so every record from an
    // older serial is swept. Returning true lets the caller go on as it would after a full list.
    if(!event.HasRow()) {
        db->m_symbol_Info_table->SweepStale(serial);
        return true;
    }
    const sFFixRspQrySymbolInfo& row = event.GetRow();
    // A row for an unwanted market is not stored, but it still reaches the IsComplete check below,
    // so the last row ends the answer even when it is filtered out.
    if(PassesMarketFilter(markets, row.marketId)) {
        symbol_Info info = SymbolInfoFromFix(row, userId);
        // m_symbolCount only grows here and is passed by reference, so display order follows
        // arrival across rows. For example, with the counter at 4, the next accepted row gets 5,
        // while a filtered row leaves it at 4.
        info.displayOrder = ++symbolCount;
        info.refreshSerial = serial;
        // The property is refreshed only when one is already stored for the symbol; a symbol
        // without a property gets none here.
        if(info.GetSymbolProperty(db)) {
            // The property table takes no updates: its texts are refreshed in place.
            auto& property = const_cast<symbol_Property&>(*info.cachedSymbolProperty);
            FillSymbolProperty(property, row);
            property.GetSymbolPrice(db);
        }
        auto& symbols = *db->m_symbol_Info_table;
        // The symbol table is keyed by symbolId, so a symbol listed again by the other link or by
        // a later answer updates its row instead of adding one.
        const auto found = symbols.GetIndexByPrimary().find(info.symbolId);
        if(found == symbols.GetIndexByPrimary().end()) {
            symbols.Insert(info);
        } else {
            // Both links answer the list at a login, their rows in turns: a row
            // of the older answer must not make a symbol the newer one has
            // listed look stale to the newer answer's sweep.
            info.refreshSerial = std::max(info.refreshSerial, found->refreshSerial);
            symbols.Update(found, info);
        }
        // Modify returns false when no price row exists for the symbol. The assertion expects one
        // to be there already; in builds without assertions the result is ignored, and wxUnusedVar
        // keeps that from warning.
        const bool priced = db->m_symbol_price_table->Modify(
            info.symbolId, [&](symbol_price& price) { FillSymbolPrice(price, row); });
        wxASSERT_MSG(priced, "it != m_pDb->m_symbol_price_table->GetIndexByPrimary().end()");
        wxUnusedVar(priced);
    }
    // Only the row that closes the answer sweeps and returns true, so callers act once per answer
    // and not once per row.
    if(event.IsComplete()) {
        db->m_symbol_Info_table->SweepStale(serial);
        return true;
    }
    return false;
}

// A row without a URL keeps the bank page the stored movement already has.
void KeepBankUrl(const am_AmountInOutFactory& table, am_AmountInOut& record)
{
    // The stored URL is copied only when the incoming row has none and a movement with the same
    // inOutId is already stored; a non-empty URL in the row always wins.
    const auto found = table.GetIndexByPrimary().find(record.inOutId);
    if(record.bankUrl.empty() && found != table.GetIndexByPrimary().end()) {
        record.bankUrl = found->bankUrl;
    }
}

} // namespace

bool Client::DispatchQueryAnswer(const wxThreadEvent& event)
{
    // Returns false for any callback code not listed, so an event that is not one of these query
    // answers is left unhandled here.
    switch(CodeOf(event)) {
    case CallbackCode::RspQrySymbolInfo:
        Route(event, &Client::HandleRspQrySymbolInfo, eQrySymbolInfo);
        return true;
    case CallbackCode::RspQryAccount:
        Route(event, &Client::OnRspQryAccount, eQryAccount);
        return true;
    case CallbackCode::RspQryPosition:
        Route(event, &Client::OnRspQryPosition, eQryPosition);
        return true;
    case CallbackCode::RspQryHoldDetail:
        Route(event, &Client::OnRspQryHoldDetail, eQryHoldDetail);
        return true;
    case CallbackCode::RspQryCloseBill:
        Route(event, &Client::OnRspQryCloseBill, eQryCloseBill);
        return true;
    case CallbackCode::RspQryLimitOrder:
        Route(event, &Client::OnRspQryLimitOrder, eQryLimitOrder);
        return true;
    case CallbackCode::RspQryCurrencyExchangeRate:
        Route(event, &Client::OnRspQryCurrencyExchangeRate, eQryCurrencyExchangeRate);
        return true;
    case CallbackCode::RspQryInOutMoney:
        Route(event, &Client::OnRspQryInOutMoney, eQryInOutMoney);
        return true;
    case CallbackCode::RspQryDeliveryOrder:
        Route(event, &Client::OnRspQryDeliveryOrder, eQryDeliveryOrder);
        return true;
    case CallbackCode::RspQryPayPortInfo:
        Route(event, &Client::OnRspQryPayPortInfo);
        return true;
    case CallbackCode::RspQrySysPayPortInfo:
        Route(event, &Client::OnRspQrySysPayPortInfo);
        return true;
    case CallbackCode::RspQryPriceReport:
        Route(event, &Client::OnRspQryPriceReport);
        return true;
    case CallbackCode::RspQryBinaryContract:
        Route(event, &Client::OnRspQryBinaryContract, eQryBinaryContract);
        return true;
    case CallbackCode::RspQryBinaryOrder:
        Route(event, &Client::OnRspQryBinaryOrer, eQryBinaryOrder);
        return true;
    case CallbackCode::RspQryMoney:
        Route(event, &Client::OnRspQryMoney);
        return true;
    default:
        return false;
    }
}

void Client::HandleRspQrySymbolInfo(const TradeQueryRowEvent<sFFixRspQrySymbolInfo>& event)
{
    // The follow-on queries wait until the symbol list is whole: their handlers drop rows through
    // SymbolPasses, which needs each row's symbol to be stored already.
    if(!StoreSymbolRow(m_pDb, m_pHost->GetMarketIds(), m_userId, m_symbolCount, event)) {
        return;
    }
    Ask(CallbackCode::RspQryHoldDetail, &Client::ReqQryHoldDetail);
    Ask(CallbackCode::RspQryPosition, &Client::ReqQryPosition);
    Ask(CallbackCode::RspQryCloseBill, &Client::ReqQryCloseBill);
    Ask(CallbackCode::RspQryLimitOrder, &Client::ReqQryLimitOrder);
    Ask(CallbackCode::RspQryBinaryOrder, &Client::ReqQryBinaryOrer);
    Ask(CallbackCode::RspQryInOutMoney, &Client::ReqQryInOutMoney);
    Ask(CallbackCode::RspQryPayPortInfo, &Client::ReqQryPayPortInfo);
    Ask(CallbackCode::RspQryDeliveryOrder, &Client::ReqQryDeliveryOrder);
    // The inventory query is asked unless the setting is true; when the setting is absent it reads
    // as false, so the query is asked.
    if(!m_pHost->ReadConfigBool("HideStoreOrderPane", false)) {
        Ask(CallbackCode::RspQryUserInventory, &Client::ReqQryUserInventory);
    }
}

void Client::HandleMdRspQrySymbolInfo(const MdQueryRowEvent<sFFixRspQrySymbolInfo>& event)
{
    // Once the market-data link's list is complete, every symbol then in the table is subscribed
    // in one request.
    if(StoreSymbolRow(m_pDb, m_pHost->GetMarketIds(), m_userId, m_symbolCount, event)) {
        ReqSubscribeSymbolList();
    }
}

void Client::OnRspQryAccount(const TradeQueryRowEvent<sFFixRspQryAccount>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    if(event.HasRow()) {
        user_Account record = AccountFromFix(event.GetRow(), m_userId);
        // -1.0 marks bonus points as not yet answered: OnRspQryBonusPoint and CheckPendingQueries
        // both test for it.
        record.bonusPoint = -1.0;
        // The risk rate is computed here from the row's own kind, net value, margin used and
        // surety money, not taken from the server.
        record.riskRate =
            CalcRiskRate(record.riskKind, record.netValue, record.marginUsed, record.suretyMoney);
        record.refreshSerial = serial;
        m_pDb->m_user_Account_table->Upsert(record);
        UpdateAccountStatus(record);
        RefreshAccountProfit(m_pDb, record.accountKey, m_profitBook.get());
    }
    if(event.IsComplete()) {
        m_pDb->m_user_Account_table->SweepStale(serial);
    }
}

void Client::OnRspQryHoldDetail(const TradeQueryRowEvent<sFFixHoldDetail>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    if(event.HasRow()) {
        trade_HoldBill record = HoldBillFromFix(event.GetRow(), true);
        record.refreshSerial = serial;
        // A hold bill must pass both the symbol and market check and HoldsPlausibly; a bill
        // failing either is neither stored nor counted in its account's profit.
        if(SymbolPasses(m_pDb, record, m_pHost->GetMarketIds()) && HoldsPlausibly(m_pDb, record)) {
            InsertOrUpdate(*m_pDb->m_trade_HoldBill_table, record);
            // The book took the bill's share as it was stored.
            AccountProfitAfterBills(record.accountKey);
        }
    }
    if(event.IsComplete()) {
        // The bills the answer no longer lists (closed while the link was
        // down, or by an order whose answer was lost) leave their accounts'
        // figures too: each such account is summed anew from what remains.
        auto& bills = *m_pDb->m_trade_HoldBill_table;
        // A set, so an account with several stale bills is refreshed once. For example, three
        // stale bills on account 7 give one refresh of 7.
        std::set<int> swept;
        // The break at the first bill of this serial or later assumes BySerial iterates in
        // ascending refreshSerial, so only bills older than this answer are collected.
        for(const trade_HoldBill& bill : bills.GetIndex<BySerial>()) {
            if(bill.refreshSerial >= serial) {
                break;
            }
            swept.insert(bill.accountKey);
        }
        // The sweep runs before the refresh loop, so each account is summed without the bills just
        // removed.
        bills.SweepStale(serial);
        for(int accountKey : swept) {
            RefreshAccountProfit(m_pDb, accountKey, m_profitBook.get());
        }
    }
}

void Client::OnRspQryPosition(const TradeQueryRowEvent<sFFixPosition>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    if(event.HasRow()) {
        trade_Position record = PositionFromFix(event.GetRow());
        record.refreshSerial = serial;
        if(SymbolPasses(m_pDb, record, m_pHost->GetMarketIds())) {
            m_pDb->m_trade_Position_table->Upsert(record);
        }
    }
    if(event.IsComplete()) {
        m_pDb->m_trade_Position_table->SweepStale(serial);
    }
}

void Client::OnRspQryCloseBill(const TradeQueryRowEvent<sFFixCloseBill>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    if(event.HasRow()) {
        trade_CloseBill record = CloseBillFromFix(event.GetRow());
        record.refreshSerial = serial;
        if(SymbolPasses(m_pDb, record, m_pHost->GetMarketIds())) {
            m_pDb->m_trade_CloseBill_table->Upsert(record);
        }
    }
    if(event.IsComplete()) {
        m_pDb->m_trade_CloseBill_table->SweepStale(serial);
    }
}

void Client::OnRspQryLimitOrder(const TradeQueryRowEvent<sFFixLimitOrder>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    if(event.HasRow()) {
        trade_Limit record = LimitFromFix(event.GetRow());
        record.refreshSerial = serial;
        if(SymbolPasses(m_pDb, record, m_pHost->GetMarketIds())) {
            InsertOrUpdate(*m_pDb->m_trade_Limit_table, record);
        }
    }
    if(event.IsComplete()) {
        m_pDb->m_trade_Limit_table->SweepStale(serial);
    }
}

void Client::OnRspQryInOutMoney(const TradeQueryRowEvent<sFFixRspInOutMoney>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    auto& table = *m_pDb->m_am_AmountInOut_table;
    if(event.HasRow()) {
        am_AmountInOut record = AmountInOutFromFix(event.GetRow());
        record.refreshSerial = serial;
        // Only movements whose inOutType is '1' or '2' are kept, and only for an account the store
        // knows.
        const bool wanted = record.inOutType == '1' || record.inOutType == '2';
        if(wanted && symbol_Info::GetAccount(record, m_pDb)) {
            // KeepBankUrl must run before Upsert, or a row without a URL would replace the stored
            // one with an empty text.
            KeepBankUrl(table, record);
            table.Upsert(record);
        }
    }
    if(event.IsComplete()) {
        table.SweepStale(serial);
    }
}

void Client::OnRspQryPayPortInfo(const TradeQueryRowEvent<sFFixPayPortInfo>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    if(event.HasRow()) {
        user_Payport record = PayportFromFix(event.GetRow());
        record.refreshSerial = serial;
        m_pDb->m_user_Payport_table->Upsert(record);
    }
    if(event.IsComplete()) {
        m_pDb->m_user_Payport_table->SweepStale(serial);
    }
}

void Client::OnRspQrySysPayPortInfo(const TradeQueryRowEvent<sFFixSysPayPortInfo>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    if(event.HasRow()) {
        sys_PayPort record = SysPayPortFromFix(event.GetRow());
        record.refreshSerial = serial;
        m_pDb->m_sys_PayPort_table->Upsert(record);
    }
    if(event.IsComplete()) {
        m_pDb->m_sys_PayPort_table->SweepStale(serial);
        // The waiting window is told only after the sweep, so it sees the finished table.
        NotifyComplete(event.GetRequestId());
    }
}

void Client::OnRspQryPriceReport(const TradeQueryRowEvent<sFFixPriceReport>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    if(event.HasRow()) {
        trade_priceLevel record = PriceLevelFromFix(event.GetRow());
        record.refreshSerial = serial;
        m_pDb->m_trade_priceLevel_table->Upsert(record);
    }
    if(event.IsComplete()) {
        m_pDb->m_trade_priceLevel_table->SweepStale(serial);
        NotifyComplete(event.GetRequestId());
    }
}

void Client::OnRspQryCurrencyExchangeRate(const TradeQueryRowEvent<sFFixCurrencyExchangeRate>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    auto& table = *m_pDb->m_sys_CurrencyExchangeRate_table;
    if(event.HasRow()) {
        sys_CurrencyExchangeRate record = ExchangeRateFromFix(event.GetRow());
        record.refreshSerial = serial;
        // Rates are matched by their currency pair rather than by primary key, so a pair answered
        // again replaces its stored rate.
        const auto found = table.GetExchangeRate(record.fromCurrency, record.toCurrency);
        if(found == table.GetIndexByPrimary().end()) {
            table.Insert(record);
        } else {
            table.Update(found, record);
        }
    }
    if(event.IsComplete()) {
        table.SweepStale(serial);
        // Profits are recomputed once, after the whole set of rates has been replaced and swept.
        AccountProfitAfterRates();
        NotifyComplete(event.GetRequestId());
    }
}

void Client::OnRspQryBinaryContract(const TradeQueryRowEvent<sFFixBinaryContract>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    if(event.HasRow()) {
        trade_Contract record = ContractFromFix(event.GetRow());
        record.refreshSerial = serial;
        m_pDb->m_trade_Contract_table->Upsert(record);
    }
    if(event.IsComplete()) {
        m_pDb->m_trade_Contract_table->SweepStale(serial);
        NotifyComplete(event.GetRequestId());
    }
}

void Client::OnRspQryBinaryOrer(const TradeQueryRowEvent<sFFixBinaryOrer>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    if(event.HasRow()) {
        trade_BinaryOrder record = BinaryOrderFromFix(event.GetRow(), event.GetStamp());
        record.refreshSerial = serial;
        if(SymbolPasses(m_pDb, record, m_pHost->GetMarketIds())) {
            // Rows are written without a transaction here, unlike the countdown writes in
            // CountDownBinaryOrders.
            m_pDb->m_trade_BinaryOrder_table->Upsert(record, nullptr);
        }
    }
    if(event.IsComplete()) {
        m_pDb->m_trade_BinaryOrder_table->SweepStale(serial);
        NotifyComplete(event.GetRequestId());
    }
}

void Client::OnRspQryDeliveryOrder(const TradeQueryRowEvent<sFFixDeliveryOrder>& event)
{
    const uint32_t serial = Serial(event.GetRequestId());
    if(event.HasRow()) {
        trade_DeliveryOrder record = DeliveryOrderFromFix(event.GetRow());
        record.refreshSerial = serial;
        if(SymbolPasses(m_pDb, record, m_pHost->GetMarketIds())) {
            m_pDb->m_trade_DeliveryOrder_table->Upsert(record);
        }
    }
    if(event.IsComplete()) {
        m_pDb->m_trade_DeliveryOrder_table->SweepStale(serial);
        NotifyComplete(event.GetRequestId());
    }
}

void Client::OnRspQryMoney(const TradeQueryRowEvent<sFFixMoney>& event)
{
    // A rowless event skips Modify and completes at once. A row completes only when Modify finds
    // its account, because Modify returns false for an unknown accountKey.
    if(event.HasRow() &&
       !m_pDb->m_user_Account_table->Modify(
           event.GetRow().accountKey, [&](user_Account& account) { ApplyMoney(account, event.GetRow()); })) {
        return; // an unknown account: no answer yet for the waiting window
    }
    NotifyComplete(event.GetRequestId());
}

void Client::OnRspSubscribeMarketData(const MdSubscribeEvent& event)
{
    // The flag is set by any answer, failed or not, so CheckPendingQueries stops retrying the
    // subscription either way; an error is only logged.
    m_bMdSubscribed = true;
    const sFFixRspInfo& result = event.GetResult();
    // The level check comes first, so ServerMessage is built only when warnings would be shown.
    if(result.errorId != 0 && wxLog::IsLevelEnabled(wxLOG_Warning, wxLOG_COMPONENT)) {
        wxLogWarning("%s", ServerMessage(result));
    }
}
