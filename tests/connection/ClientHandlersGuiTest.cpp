// Answers and pushes fed through the Client's dispatcher as the library's
// events, checked in the record tables, the output window, the log and the
// waiting windows.
#include "FakeApis.h"
#include "FakeConnectionHost.h"
#include "LogCapture.h"
#include "connection/AccountStatusLines.h"
#include "connection/Client.h"
#include "connection/RequestCallBack.h"
#include "connection/RequestId.h"
#include "connection/RequestNotify.h"
#include "db/CActionTrigger.h"
#include "db/CCommitTrigger.h"
#include "db/RecordStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <tradeapi/FixedText.h>

namespace {

using tradeapi::SetFixedText;

// Drives a Client built over a fresh RecordStore, a connection host and recording trade and
// market-data APIs, by wrapping each library callback in its event type and passing it to
// Client::ProcessEvent. Each test then checks the record tables, the host's output lines, captured
// log lines, account status lines or the RequestNotify callbacks. The fixture logs in first, so
// every test starts knowing user id 42 and login account demo01, with trade.sent emptied; tests
// that need records call SetUpMarket for account 7 and symbols 11 and 12. Query rows carry a
// request id and a last-type marker, and the expectations show that follow-up queries and sweeps
// of rows left out of an answer happen only at its last or empty row. kStart is the fixed time the
// fixture's clock returns, so every time check is independent of the real clock.
const wxDateTime kStart(8, wxDateTime::Dec, 2026, 10, 0, 0);

// Builds the event from the callback code followed by the remaining arguments in order, then
// dispatches it at once, so each check can follow directly. The event type's constructor decides
// which argument lists compile: query rows take row, request id and last-type marker; answers take
// payload, result block and request id; notices take only the payload.
template <class Event, class... Args> void Feed(Client& client, CallbackCode code, Args... args)
{
    Event event(code, args...);
    client.ProcessEvent(event);
}

// Zero-initialised, so every field but the code and text is zero; Result(0) with empty text is
// what the tests pass as success, and a non-zero code with text appears in failure log lines as
// "[text:code]".
sFFixRspInfo Result(int errorId, const char* text = "")
{
    sFFixRspInfo info{};
    info.errorId = errorId;
    SetFixedText(info.errorMsg, text);
    return info;
}

// Account 7, two decimals and contract size 100 are the figures the profit checks build on: two
// lots bought at 9 and quoted at 10 give (10 - 9) * 100 * 2 = 200. The name becomes "N-" plus the
// code, which the announced output lines show.
sFFixRspQrySymbolInfo SymbolRow(int symbolId, int marketId, const char* code, double last = 10.0)
{
    sFFixRspQrySymbolInfo row{};
    row.accountKey = 7;
    row.symbolId = symbolId;
    row.marketId = marketId;
    row.digits = 2;
    SetFixedText(row.currency, "CNY");
    SetFixedText(row.symbolCode, code);
    SetFixedText(row.symbolName, std::string("N-") + code);
    row.contractSize = 100;
    row.maxHoldQuantity = 50;
    row.marketType = '2';
    row.lastPrice = last;
    SetFixedText(row.quoteDate, "20261208");
    SetFixedText(row.quoteTime, "095959");
    return row;
}

// Used margin is fixed at 100 and net value equals the remaining margin, so the default row gives
// a risk rate of 1000 / 100 = 10, the figure the account test expects.
sFFixRspQryAccount AccountRow(int key, int marketId, double remain = 1000.0)
{
    sFFixRspQryAccount row{};
    row.accountKey = key;
    row.marketId = marketId;
    row.marginRemain = remain;
    row.marginUsed = 100.0;
    row.netValue = remain;
    row.riskKind = '2';
    SetFixedText(row.currency, "CNY");
    SetFixedText(row.marketName, "Spot");
    return row;
}

// Hold bills are keyed by their order code, so feeding the same code again updates the stored bill
// rather than adding one.
sFFixHoldDetail HoldRow(const char* code, int symbolId, double quantity, double holdPrice = 9.0)
{
    sFFixHoldDetail row{};
    row.accountKey = 7;
    row.side = 'b';
    row.symbolId = symbolId;
    row.quantity = quantity;
    row.holdPrice = holdPrice;
    SetFixedText(row.orderCode, code);
    return row;
}

// The tests treat done equal to ordered as a finished order and ordered 0 as a cancelled one; a
// row with done below ordered stays stored.
sFFixLimitOrder LimitRow(const char* code, int symbolId, double ordered, double done, double price = 9.5)
{
    sFFixLimitOrder row{};
    row.accountKey = 7;
    row.side = 'b';
    row.limitType = '1';
    row.symbolId = symbolId;
    row.quantityOrder = ordered;
    row.quantityComplete = done;
    row.orderPrice = price;
    SetFixedText(row.orderCode, code);
    return row;
}

// Counts the table's action trigger calls so a test can tell adds from updates from removals.
// beforeRemove returns true, and the tests that attach it still see the rows removed.
template <class Record> class Counter : public CActionTrigger<Record>
{
public:
    void afterAdd(const Record&, CTransaction*, void*) override { ++adds; }
    void afterUpdate(const Record&, CTransaction*, void*) override { ++updates; }
    bool beforeRemove(const Record&, CTransaction*, void*) override
    {
        ++removes;
        return true;
    }
    int adds = 0;
    int updates = 0;
    int removes = 0;
};

// Records the stored row's bank url at each committed update, so a test can see the url arrived
// through an update of the existing movement.
class MoneyCommits : public CCommitTrigger<am_AmountInOut>
{
public:
    void commitUpdate(const am_AmountInOut&, const am_AmountInOut& stored, int) override
    {
        urls.push_back(stored.bankUrl);
    }
    std::vector<wxString> urls;
};

// Keeps (request id, error code) pairs and the answer texts in two parallel vectors, indexed
// alike. Timeouts are ignored; the tests wait with a 10000 timeout and never move the clock that
// far.
class RecordingCallBack : public RequestCallBack
{
public:
    void OnResponse(int requestId, int errorCode, const wxString& text) override
    {
        answers.push_back({requestId, errorCode});
        texts.push_back(text);
    }
    void OnResponseTimeOut(int) override {}
    std::vector<std::pair<int, int>> answers;
    std::vector<wxString> texts;
};

class HandlersTest : public ::testing::Test
{
protected:
    // Tables exist before the Client receives the store, and the APIs are attached before LogIn.
    // The clock lambda reads the fixture's now on every call, so a test that changes now moves the
    // Client's time too.
    HandlersTest()
    {
        db.CreateTables();
        client = std::make_unique<Client>("demo", &db, &host);
        client->SetClock([this] { return now; });
        client->SetTradeApi(&trade);
        client->SetMdApi(&md);
        LogIn();
    }
    ~HandlersTest() override
    {
        // Release runs while the Client still exists, then the two process-wide singletons are
        // cleared so status lines and waiting windows do not leak into the next test.
        client->Release();
        client.reset();
        AccountStatusLines::Get().Clear();
        RequestNotify::Release();
    }

    // Starts the trade login, reports the link connected, then answers the login with request id 1
    // and success. The user id 42 is later copied onto symbol and account records, and demo01
    // opens every log line. trade.sent is cleared last so each test sees only the queries it
    // causes.
    void LogIn()
    {
        client->GetTradeConnecter().StartLogin("pw");
        Feed<TradeConnectionEvent>(*client, CallbackCode::Connect, 0);
        sFFixRspUserLogin login{};
        SetFixedText(login.loginAccount, "demo01");
        SetFixedText(login.tradingDay, "20261208");
        login.userId = 42;
        Feed<TradeAnswerEvent<sFFixRspUserLogin>>(*client, CallbackCode::RspUserLogin, login, Result(0), 1);
        trade.sent.clear();
    }

    // The usual market: account 7 and symbols 11 (market 1) and 12 (market 2).
    void SetUpMarket()
    {
        // One account row under id 90, then two symbol rows under id 91 marked More then Last; the
        // Last row sends the follow-up query chain, which is why trade.sent is cleared again
        // afterwards.
        Feed<TradeQueryRowEvent<sFFixRspQryAccount>>(*client, CallbackCode::RspQryAccount, AccountRow(7, 1),
                                                     90, eLastTypeLast);
        Feed<TradeQueryRowEvent<sFFixRspQrySymbolInfo>>(*client, CallbackCode::RspQrySymbolInfo,
                                                        SymbolRow(11, 1, "AG"), 91, eLastTypeMore);
        Feed<TradeQueryRowEvent<sFFixRspQrySymbolInfo>>(*client, CallbackCode::RspQrySymbolInfo,
                                                        SymbolRow(12, 2, "AU"), 91, eLastTypeLast);
        trade.sent.clear();
    }

    // Dereferences the found position without a check, so callers must only ask for a key that is
    // stored.
    const user_Account& Account(int key) { return *db.m_user_Account_table->GetIndexByPrimary().find(key); }

    RecordStore db;
    FakeConnectionHost host;
    FakeTradeApi trade;
    FakeMdApi md;
    wxDateTime now = kStart;
    std::unique_ptr<Client> client;
};

// --- query answers -----------------------------------------------------

TEST_F(HandlersTest, SymbolAnswerFillsThreeRecordsAndThenChainsTheFollowUpQueries)
{
    // Nothing is sent after a More row: the follow-up queries wait for the answer's last row.
    // Display order follows arrival, giving 1 for symbol 11 and 2 for symbol 12.
    Feed<TradeQueryRowEvent<sFFixRspQrySymbolInfo>>(*client, CallbackCode::RspQrySymbolInfo,
                                                    SymbolRow(11, 1, "AG", 5.5), 100, eLastTypeMore);
    EXPECT_TRUE(trade.sent.empty());
    Feed<TradeQueryRowEvent<sFFixRspQrySymbolInfo>>(*client, CallbackCode::RspQrySymbolInfo,
                                                    SymbolRow(12, 2, "AU"), 100, eLastTypeLast);

    const auto& symbols = db.m_symbol_Info_table->GetIndexByPrimary();
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(symbols.find(11)->displayOrder, 1);
    EXPECT_EQ(symbols.find(12)->displayOrder, 2);
    EXPECT_EQ(symbols.find(11)->userId, 42);
    EXPECT_EQ(db.m_symbol_Property_table->GetIndexByPrimary().find(11)->symbolName, "N-AG");
    EXPECT_DOUBLE_EQ(db.m_symbol_price_table->GetIndexByPrimary().find(11)->lastPrice, 5.5);
    // The expected names, in the exact order the Client sends them, including their spelling.
    const std::vector<std::string> chain = {
        "ReqQryHoldDetail",  "ReqQryPosition",      "ReqQryCloseBill",
        "ReqQryLimitOrder",  "ReqQryBinaryOrer",    "ReqQryInOutMoney",
        "ReqQryPayPortInfo", "ReqQryDeliveryOrder", "ReqQryUserInventory"};
    EXPECT_EQ(trade.Operations(), chain);

    // A later answer without symbol 12 sweeps it; hidden goods skip the inventory.
    host.config["HideStoreOrderPane"] = true;
    trade.sent.clear();
    // Answer 101 is a new request id holding only symbol 11, so at its Last row symbol 12 is
    // swept; with the goods pane hidden the chain stops before the inventory query.
    Feed<TradeQueryRowEvent<sFFixRspQrySymbolInfo>>(*client, CallbackCode::RspQrySymbolInfo,
                                                    SymbolRow(11, 1, "AG"), 101, eLastTypeLast);
    EXPECT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols.count(12), 0u);
    std::vector<std::string> withoutGoods(chain.begin(), chain.end() - 1);
    EXPECT_EQ(trade.Operations(), withoutGoods);
}

TEST_F(HandlersTest, SymbolAnswerOfOnlyFilteredMarketsEmptiesTheTableAndStillChains)
{
    SetUpMarket();
    // The host's market list names the markets kept; with only market 9 listed, both symbols'
    // markets are filtered out.
    host.markets.Add(9);
    Feed<TradeQueryRowEvent<sFFixRspQrySymbolInfo>>(*client, CallbackCode::RspQrySymbolInfo,
                                                    SymbolRow(11, 1, "AG"), 120, eLastTypeLast);
    // The dropped row is still the answer's last, so the sweep empties the table and the chain is
    // still sent.
    EXPECT_TRUE(db.m_symbol_Info_table->GetIndexByPrimary().empty());
    ASSERT_FALSE(trade.sent.empty());
    EXPECT_EQ(trade.sent.front().operation, "ReqQryHoldDetail");
}

TEST_F(HandlersTest, MarketDataSymbolAnswerSubscribesEveryKnownSymbol)
{
    // A market-data link answer sends no trade queries and subscribes only at its Last row, in one
    // call carrying both symbol ids.
    Feed<MdQueryRowEvent<sFFixRspQrySymbolInfo>>(*client, CallbackCode::RspQrySymbolInfo,
                                                 SymbolRow(11, 1, "AG"), 130, eLastTypeMore);
    EXPECT_TRUE(md.subscriptions.empty());
    Feed<MdQueryRowEvent<sFFixRspQrySymbolInfo>>(*client, CallbackCode::RspQrySymbolInfo,
                                                 SymbolRow(12, 1, "AU"), 130, eLastTypeLast);
    ASSERT_EQ(md.subscriptions.size(), 1u);
    EXPECT_EQ(md.subscriptions[0].size(), 2u);
    EXPECT_TRUE(trade.sent.empty());

    // The subscribe answer carries error code 5, yet the link is still reported as subscribed.
    Feed<MdSubscribeEvent>(*client, CallbackCode::RspSubscribeMarketData, std::vector<int>{11, 12},
                           Result(5, "no"), 131);
    EXPECT_TRUE(client->IsMdSubscribed());
}

TEST_F(HandlersTest, TradeAndMarketDataSymbolAnswersInterleavedKeepEverySymbol)
{
    // Both links answer the symbol list at a login; a long list arrives in turns.
    using Trade = TradeQueryRowEvent<sFFixRspQrySymbolInfo>;
    using Md = MdQueryRowEvent<sFFixRspQrySymbolInfo>;
    // Trade answer 140 and market-data answer 141 interleave row by row; the expectation of three
    // symbols shows neither answer's Last row sweeps rows the other answer stored.
    Feed<Trade>(*client, CallbackCode::RspQrySymbolInfo, SymbolRow(11, 1, "AG"), 140, eLastTypeMore);
    Feed<Md>(*client, CallbackCode::RspQrySymbolInfo, SymbolRow(11, 1, "AG"), 141, eLastTypeMore);
    Feed<Md>(*client, CallbackCode::RspQrySymbolInfo, SymbolRow(12, 1, "AU"), 141, eLastTypeMore);
    Feed<Trade>(*client, CallbackCode::RspQrySymbolInfo, SymbolRow(12, 1, "AU"), 140, eLastTypeMore);
    Feed<Md>(*client, CallbackCode::RspQrySymbolInfo, SymbolRow(13, 1, "CU"), 141, eLastTypeLast);
    Feed<Trade>(*client, CallbackCode::RspQrySymbolInfo, SymbolRow(13, 1, "CU"), 140, eLastTypeLast);
    EXPECT_EQ(db.m_symbol_Info_table->GetIndexByPrimary().size(), 3u);
}

TEST_F(HandlersTest, LaterAnswerUpdatesRowsStillReportedAndSweepsTheOmittedOneAtItsLastRow)
{
    SetUpMarket();
    Feed<TradeQueryRowEvent<sFFixHoldDetail>>(*client, CallbackCode::RspQryHoldDetail, HoldRow("A", 11, 1),
                                              200, eLastTypeMore);
    Feed<TradeQueryRowEvent<sFFixHoldDetail>>(*client, CallbackCode::RspQryHoldDetail, HoldRow("B", 11, 1),
                                              200, eLastTypeMore);
    Feed<TradeQueryRowEvent<sFFixHoldDetail>>(*client, CallbackCode::RspQryHoldDetail, HoldRow("C", 12, 1),
                                              200, eLastTypeLast);
    auto& holds = *db.m_trade_HoldBill_table;
    ASSERT_EQ(holds.GetIndexByPrimary().size(), 3u);

    Counter<trade_HoldBill> counter;
    holds.AddActionTrigger(&counter);
    // Answer 201 repeats A and B with quantity 2 and omits C. After its More row nothing is
    // removed; at its Last row C goes. The stored bills take the new request id as refreshSerial,
    // the serial the sweep compares.
    Feed<TradeQueryRowEvent<sFFixHoldDetail>>(*client, CallbackCode::RspQryHoldDetail, HoldRow("A", 11, 2),
                                              201, eLastTypeMore);
    EXPECT_EQ(counter.removes, 0);
    Feed<TradeQueryRowEvent<sFFixHoldDetail>>(*client, CallbackCode::RspQryHoldDetail, HoldRow("B", 11, 2),
                                              201, eLastTypeLast);
    holds.RemoveActionTrigger(&counter);

    EXPECT_EQ(counter.adds, 0);
    EXPECT_EQ(counter.updates, 2);
    EXPECT_EQ(counter.removes, 1);
    EXPECT_EQ(holds.GetIndexByPrimary().size(), 2u);
    EXPECT_EQ(holds.GetIndexByPrimary().count("C"), 0u);
    EXPECT_DOUBLE_EQ(holds.Find("A")->quantity, 2.0);
    EXPECT_EQ(holds.Find("A")->refreshSerial, 201u);
}

TEST_F(HandlersTest, EmptyAnswersAndRowsOfUnknownSymbolsOrFilteredMarketsStillSweep)
{
    SetUpMarket();
    Feed<TradeQueryRowEvent<sFFixLimitOrder>>(*client, CallbackCode::RspQryLimitOrder,
                                              LimitRow("L1", 11, 2, 0), 300, eLastTypeLast);
    ASSERT_EQ(db.m_trade_Limit_table->GetIndexByPrimary().size(), 1u);
    // Symbol 99 is unknown, so L2 is dropped, yet the Last marker still sweeps L1 stored under
    // answer 300.
    Feed<TradeQueryRowEvent<sFFixLimitOrder>>(*client, CallbackCode::RspQryLimitOrder,
                                              LimitRow("L2", 99, 2, 0), 301, eLastTypeLast);
    EXPECT_TRUE(db.m_trade_Limit_table->GetIndexByPrimary().empty());

    sFFixCloseBill bill{};
    bill.symbolId = 11;
    SetFixedText(bill.orderCode, "K1");
    Feed<TradeQueryRowEvent<sFFixCloseBill>>(*client, CallbackCode::RspQryCloseBill, bill, 302,
                                             eLastTypeLast);
    ASSERT_EQ(db.m_trade_CloseBill_table->GetIndexByPrimary().size(), 1u);
    // An empty answer carries a zeroed row, and its marker alone clears every bill from earlier
    // answers.
    Feed<TradeQueryRowEvent<sFFixCloseBill>>(*client, CallbackCode::RspQryCloseBill, sFFixCloseBill{}, 303,
                                             eLastTypeEmpty);
    EXPECT_TRUE(db.m_trade_CloseBill_table->GetIndexByPrimary().empty());

    // Keeping only market 2 drops the position of symbol 11; symbol 12 is in market 2 and is
    // stored.
    host.markets.Add(2);
    sFFixPosition position{};
    position.symbolId = 11; // market 1: filtered out
    position.buyQuantity = 1;
    Feed<TradeQueryRowEvent<sFFixPosition>>(*client, CallbackCode::RspQryPosition, position, 304,
                                            eLastTypeLast);
    EXPECT_TRUE(db.m_trade_Position_table->GetIndexByPrimary().empty());
    position.symbolId = 12;
    Feed<TradeQueryRowEvent<sFFixPosition>>(*client, CallbackCode::RspQryPosition, position, 305,
                                            eLastTypeLast);
    EXPECT_EQ(db.m_trade_Position_table->GetIndexByPrimary().size(), 1u);
}

TEST_F(HandlersTest, AccountRowsPassEveryMarketStartWithUnknownBonusAndGetTheirStatusLine)
{
    // Account rows are kept although market 9 is the only one listed, and a new account starts
    // with bonus point -1.
    host.markets.Add(9);
    Feed<TradeQueryRowEvent<sFFixRspQryAccount>>(*client, CallbackCode::RspQryAccount, AccountRow(7, 1), 400,
                                                 eLastTypeLast);
    ASSERT_EQ(db.m_user_Account_table->GetIndexByPrimary().size(), 1u);
    EXPECT_DOUBLE_EQ(Account(7).bonusPoint, -1.0);
    EXPECT_DOUBLE_EQ(Account(7).riskRate, 10.0); // net value 1000 over used margin 100
    EXPECT_EQ(Account(7).userId, 42);
    EXPECT_EQ(AccountStatusLines::Get().GetCount(), 1u);

    // Answer 401 holds only account 8, so account 7 is swept at its Last row.
    Feed<TradeQueryRowEvent<sFFixRspQryAccount>>(*client, CallbackCode::RspQryAccount, AccountRow(8, 1), 401,
                                                 eLastTypeLast);
    EXPECT_EQ(db.m_user_Account_table->GetIndexByPrimary().count(7), 0u);
    Feed<TradeQueryRowEvent<sFFixRspQryAccount>>(*client, CallbackCode::RspQryAccount, sFFixRspQryAccount{},
                                                 402, eLastTypeEmpty);
    EXPECT_TRUE(db.m_user_Account_table->GetIndexByPrimary().empty());
}

TEST_F(HandlersTest, HoldBillsAndTicksRefreshTheAccountsProfitAndTheServerClock)
{
    SetUpMarket();
    // One lot of 100 units bought at 9, quoted at 10: 200 for two lots.
    Feed<TradeQueryRowEvent<sFFixHoldDetail>>(*client, CallbackCode::RspQryHoldDetail,
                                              HoldRow("A", 11, 2, 9.0), 500, eLastTypeLast);
    EXPECT_DOUBLE_EQ(Account(7).profitDyn, 200.0);
    EXPECT_DOUBLE_EQ(Account(7).netValue, 1200.0);
    EXPECT_DOUBLE_EQ(Account(7).marginFree, 1100.0);
    EXPECT_DOUBLE_EQ(Account(7).riskRate, 12.0);

    const wxTimeSpan offset = client->GetServerTimeOffset();
    sFFixMarketData tick{};
    // A tick for an unknown symbol is neither stored nor used to set the server clock offset.
    tick.symbolId = 99;
    tick.lastPrice = 1.0;
    SetFixedText(tick.quoteDate, "20261208");
    SetFixedText(tick.quoteTime, "110000");
    Feed<MdNoticeEvent<sFFixMarketData>>(*client, CallbackCode::NtfMarketData, tick);
    EXPECT_EQ(client->GetServerTimeOffset(), offset);
    EXPECT_EQ(db.m_symbol_price_table->GetIndexByPrimary().count(99), 0u);

    // The tick's decimals replace the symbol answer's, and profit becomes (11 - 9) * 100 * 2 =
    // 400.
    tick.symbolId = 11;
    tick.digits = 3; // the symbol answer said 2
    tick.lastPrice = 11.0;
    Feed<MdNoticeEvent<sFFixMarketData>>(*client, CallbackCode::NtfMarketData, tick);
    EXPECT_DOUBLE_EQ(db.m_symbol_price_table->GetIndexByPrimary().find(11)->lastPrice, 11.0);
    EXPECT_EQ(db.m_symbol_price_table->GetIndexByPrimary().find(11)->digits, 3);
    EXPECT_DOUBLE_EQ(Account(7).profitDyn, 400.0);
    // Figures below the cut-off yet far beyond the symbol's own move nothing:
    // a tick a hundred times off its price, a bill beyond what may be held.
    tick.lastPrice = 1e12;
    Feed<MdNoticeEvent<sFFixMarketData>>(*client, CallbackCode::NtfMarketData, tick);
    EXPECT_DOUBLE_EQ(db.m_symbol_price_table->GetIndexByPrimary().find(11)->lastPrice, 11.0);
    tick.lastPrice = 11.0;
    Feed<TradeNoticeEvent<sFFixHoldDetail>>(*client, CallbackCode::NtfHoldDetail, HoldRow("Z", 11, 1e12));
    EXPECT_EQ(db.m_trade_HoldBill_table->GetIndexByPrimary().count("Z"), 0u);
    EXPECT_DOUBLE_EQ(Account(7).profitDyn, 400.0);
    // A quote an hour from the local clock is taken, but not as the time.
    EXPECT_EQ(client->GetServerTimeOffset(), offset);
    // The clock reads ten o'clock: 09:58:59 and 10:01:01 are each 61 seconds away and are refused;
    // 10:00:30 is within a minute and sets the offset to 30 seconds.
    for(const char* time : {"095859", "100101"}) { // past a minute either way
        SetFixedText(tick.quoteTime, time);
        Feed<MdNoticeEvent<sFFixMarketData>>(*client, CallbackCode::NtfMarketData, tick);
        EXPECT_EQ(client->GetServerTimeOffset(), offset) << time;
    }
    SetFixedText(tick.quoteTime, "100030");
    Feed<MdNoticeEvent<sFFixMarketData>>(*client, CallbackCode::NtfMarketData, tick);
    EXPECT_EQ(client->GetServerTimeOffset(), wxTimeSpan::Seconds(30));

    // A symbol answer leaves the market-data link's live tick, and fills the
    // quote once the link is down, never as live.
    const symbol_price& quote = *db.m_symbol_price_table->GetIndexByPrimary().find(11);
    client->GetMdConnecter().StartLogin("pw");
    // With the link connected the live tick of 11.0 survives the symbol answer's 10.5; once it
    // reports Disconnect, the answer's price is written and the quote is not live.
    for(const bool mdUp : {true, false}) {
        Feed<MdConnectionEvent>(*client, mdUp ? CallbackCode::Connect : CallbackCode::Disconnect, 0);
        Feed<TradeQueryRowEvent<sFFixRspQrySymbolInfo>>(*client, CallbackCode::RspQrySymbolInfo,
                                                        SymbolRow(11, 1, "AG", 10.5), 600, eLastTypeMore);
        EXPECT_EQ(quote.live, mdUp);
        EXPECT_DOUBLE_EQ(quote.lastPrice, mdUp ? 11.0 : 10.5);
    }

    // A hold push of quantity 0 removes the bill and still refreshes.
    Feed<TradeNoticeEvent<sFFixHoldDetail>>(*client, CallbackCode::NtfHoldDetail, HoldRow("A", 11, 0));
    EXPECT_TRUE(db.m_trade_HoldBill_table->GetIndexByPrimary().empty());
    // With the only bill gone, the floating profit drops back to zero.
    EXPECT_DOUBLE_EQ(Account(7).profitDyn, 0.0);
}

// --- pushes and notices ------------------------------------------------

TEST_F(HandlersTest, MarketOpenFillIsLoggedAndAnnouncedOtherFillsOnlyLogged)
{
    // The log line carries the login account and the account's market name in brackets; the test
    // expects order type '1' to read MarketOpen there and to be announced.
    SetUpMarket();
    LogCapture log;
    sFFixTrade fill{};
    fill.accountKey = 7;
    fill.symbolId = 11;
    fill.side = 'b';
    fill.orderType = '1';
    fill.price = 10.5;
    fill.quantity = 2;
    SetFixedText(fill.orderCode, "T1");
    SetFixedText(fill.tradeTime, "101500");
    Feed<TradeNoticeEvent<sFFixTrade>>(*client, CallbackCode::NtfTrade, fill);
    ASSERT_EQ(host.outputs.size(), 1u);
    EXPECT_EQ(host.outputs[0],
              "Market Trade[T1]|symbolName[N-AG],bsCode[Buy],tradePrice[10.50],quantity[2.00]");
    EXPECT_TRUE(log.Contains("[demo01][Spot] Notify Trade : OrderCode[T1],Symbol[AG],Quantity[2.00],BS[B],"
                             "Price[10.50],OrderType[MarketOpen],TradeTime[10:15:00]"));

    // Type '2' is logged but not announced, hence two log lines and still one output.
    fill.orderType = '2';
    Feed<TradeNoticeEvent<sFFixTrade>>(*client, CallbackCode::NtfTrade, fill);
    EXPECT_EQ(host.outputs.size(), 1u);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(HandlersTest, ClosedBillIsStoredWithThePushSerialAndAnnouncedUnlessSwitchedOff)
{
    // A pushed bill has no request id, and the test expects it to take the global g_requestId as
    // its refresh serial.
    SetUpMarket();
    sFFixCloseBill bill{};
    bill.symbolId = 11;
    bill.side = 's';
    bill.closePrice = 10.0;
    bill.quantity = 1;
    bill.closeProfit = 50;
    SetFixedText(bill.orderCode, "K1");
    Feed<TradeNoticeEvent<sFFixCloseBill>>(*client, CallbackCode::NtfCloseBill, bill);
    const auto& bills = db.m_trade_CloseBill_table->GetIndexByPrimary();
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(bills.begin()->refreshSerial, static_cast<uint32_t>(g_requestId));
    ASSERT_EQ(host.outputs.size(), 1u);
    EXPECT_EQ(host.outputs[0],
              "Close Trade[K1]|symbolName[N-AG],bsCode[Sell],priceClose[10.00],quantityClose[1.00],"
              "profitClose[50.00]");

    // Hiding notice kind 2 silences closed-bill announcements only; the second bill is still
    // stored.
    host.hiddenNotices.insert(2);
    SetFixedText(bill.orderCode, "K2");
    Feed<TradeNoticeEvent<sFFixCloseBill>>(*client, CallbackCode::NtfCloseBill, bill);
    EXPECT_EQ(bills.size(), 2u);
    EXPECT_EQ(host.outputs.size(), 1u);
}

TEST_F(HandlersTest, LimitOrderLifeGivesSetThenTradeWithStoredPriceAndPushedFillOrCancel)
{
    SetUpMarket();
    auto& limits = db.m_trade_Limit_table->GetIndexByPrimary();
    // Three ordered and one done: the order is stored and announced as set with its price 9.50.
    Feed<TradeNoticeEvent<sFFixLimitOrder>>(*client, CallbackCode::NtfLimitOrder, LimitRow("L1", 11, 3, 1));
    ASSERT_EQ(limits.size(), 1u);
    EXPECT_EQ(host.outputs.back(),
              "Limit Set[L1]|symbolName[N-AG],bsCode[Buy],orderPrice[9.50],quantityOrder[3.00]");

    // All three done: the order is removed and announced as traded with the stored 9.50, not the
    // pushed 9.75.
    Feed<TradeNoticeEvent<sFFixLimitOrder>>(*client, CallbackCode::NtfLimitOrder,
                                            LimitRow("L1", 11, 3, 3, 9.75));
    EXPECT_TRUE(limits.empty());
    EXPECT_EQ(host.outputs.back(),
              "Limit Trade[L1]|symbolName[N-AG],bsCode[Buy],orderPrice[9.50],quantityComplete[3.00]");

    // L2 is stored, then pushed with nothing ordered, which removes it and announces the cancel;
    // the outputs are Set L1, Trade L1, Set L2, Cancel L2.
    Feed<TradeNoticeEvent<sFFixLimitOrder>>(*client, CallbackCode::NtfLimitOrder, LimitRow("L2", 11, 2, 0));
    Feed<TradeNoticeEvent<sFFixLimitOrder>>(*client, CallbackCode::NtfLimitOrder, LimitRow("L2", 11, 0, 0));
    EXPECT_TRUE(limits.empty());
    EXPECT_EQ(host.outputs.back(), "Limit Cancel[L2]|success");
    EXPECT_EQ(host.outputs.size(), 4u);
}

TEST_F(HandlersTest, FinishedPushOfAnUnknownLimitOrderIsNeverStoredOrAnnouncedAsSet)
{
    SetUpMarket();
    // With nothing stored, the announcement takes the pushed price 9.25, and a finished order is
    // never added.
    Feed<TradeNoticeEvent<sFFixLimitOrder>>(*client, CallbackCode::NtfLimitOrder,
                                            LimitRow("L9", 11, 2, 2, 9.25));
    EXPECT_TRUE(db.m_trade_Limit_table->GetIndexByPrimary().empty());
    ASSERT_EQ(host.outputs.size(), 1u);
    EXPECT_EQ(host.outputs[0],
              "Limit Trade[L9]|symbolName[N-AG],bsCode[Buy],orderPrice[9.25],quantityComplete[2.00]");

    // An unknown order pushed with nothing ordered is neither stored nor announced.
    Feed<TradeNoticeEvent<sFFixLimitOrder>>(*client, CallbackCode::NtfLimitOrder, LimitRow("L8", 11, 0, 0));
    EXPECT_TRUE(db.m_trade_Limit_table->GetIndexByPrimary().empty());
    EXPECT_EQ(host.outputs.size(), 1u);
}

TEST_F(HandlersTest, MoneyMovementsOfTypeInOrOutAreStoredAndAnnounced)
{
    SetUpMarket();
    sFFixRspInOutMoney move{};
    move.accountKey = 7;
    move.inOutId = 77;
    move.amount = 50;
    // The test expects type '1' to read In and approve state '1' to read Waiting in the
    // announcement.
    move.inOutType = '1';
    move.approveState = '1';
    Feed<TradeNoticeEvent<sFFixRspInOutMoney>>(*client, CallbackCode::NtfInOutMoney, move);
    ASSERT_EQ(db.m_am_AmountInOut_table->GetIndexByPrimary().size(), 1u);
    ASSERT_EQ(host.outputs.size(), 1u);
    EXPECT_EQ(host.outputs[0], "InOut Nofity[In]|amChange[50.00],amStatus[Waiting]");

    // Type '3' under a new id is neither stored nor announced.
    move.inOutType = '3';
    move.inOutId = 78;
    Feed<TradeNoticeEvent<sFFixRspInOutMoney>>(*client, CallbackCode::NtfInOutMoney, move);
    EXPECT_EQ(db.m_am_AmountInOut_table->GetIndexByPrimary().size(), 1u);
    EXPECT_EQ(host.outputs.size(), 1u);
}

TEST_F(HandlersTest, BankUrlStaysOnTheMovementThroughLaterRowsWithoutOne)
{
    SetUpMarket();
    sFFixPayPortInfo port{};
    port.sysPayPortId = 3;
    SetFixedText(port.currency, "CNY");
    // Registers pay port 3, which the signing page at the end names.
    Feed<TradeQueryRowEvent<sFFixPayPortInfo>>(*client, CallbackCode::RspQryPayPortInfo, port, 600,
                                               eLastTypeLast);
    sFFixRspInOutMoney move{};
    move.accountKey = 7;
    move.inOutId = 77;
    move.inOutType = '1';
    Feed<TradeNoticeEvent<sFFixRspInOutMoney>>(*client, CallbackCode::NtfInOutMoney, move);

    sFFixBankInUrl url{};
    url.accountKey = 7;
    url.id = 77;
    SetFixedText(url.url, "https://bank.example/pay?order=77");
    // The trigger is attached only around the url push, so the single recorded url proves that
    // push updated movement 77.
    MoneyCommits commits;
    db.m_am_AmountInOut_table->AddCommitTrigger(&commits);
    Feed<TradeNoticeEvent<sFFixBankInUrl>>(*client, CallbackCode::NtfBankInUrl, url);
    db.m_am_AmountInOut_table->RemoveCommitTrigger(&commits);
    const auto& moves = db.m_am_AmountInOut_table->GetIndexByPrimary();
    EXPECT_EQ(moves.find(77)->bankUrl, "https://bank.example/pay?order=77");
    EXPECT_EQ(commits.urls, std::vector<wxString>{"https://bank.example/pay?order=77"});

    move.approveState = '2';
    Feed<TradeNoticeEvent<sFFixRspInOutMoney>>(*client, CallbackCode::NtfInOutMoney, move);
    // g_requestId + 1 makes this a new query answer; its row, like the push before it, has no url,
    // and the stored url is kept.
    Feed<TradeQueryRowEvent<sFFixRspInOutMoney>>(*client, CallbackCode::RspQryInOutMoney, move,
                                                 g_requestId + 1, eLastTypeLast);
    EXPECT_EQ(moves.find(77)->approveState, '2');
    EXPECT_EQ(moves.find(77)->bankUrl, "https://bank.example/pay?order=77");

    // Another account's key: the movement is left alone.
    url.accountKey = 8;
    SetFixedText(url.url, "https://bank.example/other");
    Feed<TradeNoticeEvent<sFFixBankInUrl>>(*client, CallbackCode::NtfBankInUrl, url);
    EXPECT_EQ(moves.find(77)->bankUrl, "https://bank.example/pay?order=77");

    // A signing page is an attachment, whether or not a movement has the id.
    url.id = 5;
    url.sysPayPortId = 3;
    SetFixedText(url.url, "https://bank.example/sign?qianyue=1");
    Feed<TradeNoticeEvent<sFFixBankInUrl>>(*client, CallbackCode::NtfBankInUrl, url);
    EXPECT_EQ(db.m_user_AttPay_table->GetIndexByPrimary().size(), 1u);
}

TEST_F(HandlersTest, BinaryOrderSettlementIsAnnouncedOnlyWithoutRemainingPeriod)
{
    SetUpMarket();
    sFFixBinaryOrer order{};
    order.symbolId = 11;
    order.side = 's';
    order.periodSeconds = 30;
    order.profit = 12;
    order.orderState = '3';
    SetFixedText(order.orderCode, "B1");
    // The event is kept in a variable so its stamp can be read: the local expiry is that stamp
    // plus the 30 seconds still to run, and a running order is not announced.
    TradeNoticeEvent<sFFixBinaryOrer> running(CallbackCode::NtfBinaryOrder, order);
    client->ProcessEvent(running);
    const auto& orders = db.m_trade_BinaryOrder_table->GetIndexByPrimary();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders.begin()->localExpireTime, running.GetStamp() + wxTimeSpan::Seconds(30));
    EXPECT_TRUE(host.outputs.empty());

    // No period left and a new state: the same order is updated and announced, with side 's' shown
    // as seeDown.
    order.periodSeconds = 0;
    order.orderState = '2';
    Feed<TradeNoticeEvent<sFFixBinaryOrer>>(*client, CallbackCode::NtfBinaryOrder, order);
    EXPECT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders.begin()->orderState, '2');
    ASSERT_EQ(host.outputs.size(), 1u);
    EXPECT_EQ(host.outputs[0], "MinOrder Trade[B1]|symbolName[N-AG],bsCode[seeDown],profitClose[12.00]");
}

TEST_F(HandlersTest, RiskNoticesOfOneSecondStayTwoRecordsAndUnknownAccountsAreDropped)
{
    SetUpMarket();
    sFFixRiskInfo risk{};
    risk.accountKey = 7;
    risk.riskCode1 = '2';
    risk.value1 = 0.5;
    SetFixedText(risk.noticeDate, "20261208");
    SetFixedText(risk.noticeTime, "101010");
    // The first kind and the second kind at the same second give two records; the second push of
    // the second kind merges into its record, and only one record stays marked new.
    Feed<TradeNoticeEvent<sFFixRiskInfo>>(*client, CallbackCode::NtfRiskInfo, risk);
    Feed<TradeNoticeEvent<sFFixRiskInfo>>(*client, CallbackCode::NtfRiskInfo2, risk);
    Feed<TradeNoticeEvent<sFFixRiskInfo>>(*client, CallbackCode::NtfRiskInfo2, risk);
    const auto& notices = db.m_risk_notice_table->GetIndexByPrimary();
    ASSERT_EQ(notices.size(), 2u);
    int fresh = 0;
    for(const risk_notice& n : notices) {
        fresh += n.isNew;
    }
    EXPECT_EQ(fresh, 1);

    // A notice for account 99, which is not stored, adds nothing.
    risk.accountKey = 99;
    Feed<TradeNoticeEvent<sFFixRiskInfo>>(*client, CallbackCode::NtfRiskInfo, risk);
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(HandlersTest, PositionPushWithNothingHeldRemovesOnlyAnExistingPosition)
{
    SetUpMarket();
    sFFixPosition position{};
    position.symbolId = 11;
    Counter<trade_Position> counter;
    db.m_trade_Position_table->AddActionTrigger(&counter);
    // Nothing held and nothing stored: no trigger fires at all.
    Feed<TradeNoticeEvent<sFFixPosition>>(*client, CallbackCode::NtfPosition, position);
    EXPECT_EQ(counter.adds + counter.updates + counter.removes, 0);
    position.buyQuantity = 2;
    // Two held then zero: one add, then the removal of that same position.
    Feed<TradeNoticeEvent<sFFixPosition>>(*client, CallbackCode::NtfPosition, position);
    position.buyQuantity = 0;
    Feed<TradeNoticeEvent<sFFixPosition>>(*client, CallbackCode::NtfPosition, position);
    db.m_trade_Position_table->RemoveActionTrigger(&counter);
    EXPECT_EQ(counter.adds, 1);
    EXPECT_EQ(counter.removes, 1);
    EXPECT_TRUE(db.m_trade_Position_table->GetIndexByPrimary().empty());
}

TEST_F(HandlersTest, MoneyPushUpdatesTheAccountItsStatusLineAndTheLog)
{
    SetUpMarket();
    LogCapture log;
    sFFixMoney money{};
    money.accountKey = 7;
    money.marginRemain = 2000;
    money.marginUsed = 500;
    money.marginFreezed = 10;
    money.dailyCharge = 3;
    // With no holds, net value equals the remaining margin, so the risk rate is 2000 / 500 = 4.
    Feed<TradeNoticeEvent<sFFixMoney>>(*client, CallbackCode::NtfMoneyChanged, money);
    EXPECT_DOUBLE_EQ(Account(7).marginRemain, 2000.0);
    EXPECT_DOUBLE_EQ(Account(7).netValue, 2000.0);
    EXPECT_DOUBLE_EQ(Account(7).riskRate, 4.0);
    EXPECT_TRUE(log.Contains("[demo01][Spot] Notify Money : Remain[2000.00],Freezed[10.00],Used[500.00],"
                             "DailyCharge[3.00]"));
    // The status line singleton hands out the account's refreshed line carrying the new remaining
    // margin.
    const AccountStatusLine* line = AccountStatusLines::Get().Next();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->text.Contains("Remain [2000.00]"));
}

TEST_F(HandlersTest, AccountCodesOfAFilteredAccountChangeWithoutTellingObservers)
{
    SetUpMarket();
    // Keeping only market 2 filters account 7 of market 1; its codes are still written, but no
    // trigger fires.
    host.markets.Add(2);
    Counter<user_Account> counter;
    db.m_user_Account_table->AddActionTrigger(&counter);
    sFFixAccount codes{};
    codes.accountKey = 7;
    codes.accStatus = '5';
    codes.accountState = '1';
    Feed<TradeNoticeEvent<sFFixAccount>>(*client, CallbackCode::NtfAccount, codes);
    EXPECT_EQ(counter.updates, 0);
    EXPECT_EQ(Account(7).accStatus, '5');
    // Clearing the list lifts the filter, so the next change fires exactly one update.
    host.markets.Clear();
    codes.accStatus = '6';
    Feed<TradeNoticeEvent<sFFixAccount>>(*client, CallbackCode::NtfAccount, codes);
    db.m_user_Account_table->RemoveActionTrigger(&counter);
    EXPECT_EQ(counter.updates, 1);
    EXPECT_EQ(Account(7).accStatus, '6');
}

TEST_F(HandlersTest, KickOutLogsBothOutAndLeavesTheBoxToTheHost)
{
    // The market-data login is started too, so both links are active when the kick-out arrives.
    client->GetMdConnecter().StartLogin("pw");
    sFFixUserId user{};
    Feed<TradeNoticeEvent<sFFixUserId>>(*client, CallbackCode::NtfUserId, user);
    // The host is told once and the Client shows no box itself; both links end logged out and the
    // last call on each API is Disconnect.
    EXPECT_EQ(host.kickedOut, 1);
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(client->GetTradeConnecter().GetStatus(), eLS_Logout);
    EXPECT_EQ(client->GetMdConnecter().GetStatus(), eLS_Logout);
    EXPECT_EQ(md.calls.back(), "Disconnect");
    EXPECT_EQ(trade.calls.back(), "Disconnect");
}

// --- request answers ---------------------------------------------------

TEST_F(HandlersTest, RequestAnswersReachTheWaitingWindowWithTheirTexts)
{
    SetUpMarket();
    RecordingCallBack window;
    // Registers the window for request 700 before the answer arrives; an answer without a text
    // hands over an empty string.
    RequestNotify::Get()->WaitResponse(700, &window, 10000);
    Feed<TradeInfoEvent>(*client, CallbackCode::RspModifyPassword, Result(0), 700);
    ASSERT_EQ(window.answers.size(), 1u);
    EXPECT_EQ(window.answers[0], std::make_pair(700, 0));
    EXPECT_EQ(window.texts[0], "");

    sFFixSetOrder order{};
    order.accountKey = 7;
    order.symbolId = 11;
    order.side = 'b';
    order.price = 10.0;
    order.quantity = 1;
    order.orderType = '1';
    // The order answer's result text is what reaches the window.
    SetFixedText(order.resultText, "ORD-1");
    RequestNotify::Get()->WaitResponse(701, &window, 10000);
    Feed<TradeAnswerEvent<sFFixSetOrder>>(*client, CallbackCode::RspSetOrder, order, Result(0), 701);
    EXPECT_EQ(window.texts.back(), "ORD-1");

    LogCapture log;
    RequestNotify::Get()->WaitResponse(702, &window, 10000);
    // A failed order still wakes its window, with the error code, and is logged with the failure
    // text and code.
    Feed<TradeAnswerEvent<sFFixSetOrder>>(*client, CallbackCode::RspSetOrder, order, Result(31, "too late"),
                                          702);
    EXPECT_EQ(window.answers.back(), std::make_pair(702, 31));
    EXPECT_TRUE(log.Contains("[demo01][Spot]Set Order Failed : [too late:31],Symbol[AG],Quantity[1.00],BS[B],"
                             "Price[10.00],OrderType[MarketOpen]"));
}

TEST_F(HandlersTest, ModifyAnswerLogsOldAndNewPricesWithTheOrderKind)
{
    SetUpMarket();
    sFFixHoldDetail hold = HoldRow("H1", 11, 1);
    hold.stopLoss = 9.0;
    Feed<TradeNoticeEvent<sFFixHoldDetail>>(*client, CallbackCode::NtfHoldDetail, hold);
    sFFixLimitOrder limit = LimitRow("L1", 11, 2, 0);
    limit.takeProfit = 12.0;
    Feed<TradeNoticeEvent<sFFixLimitOrder>>(*client, CallbackCode::NtfLimitOrder, limit);

    LogCapture log;
    sFFixModifyOrder modify{};
    // H1 is a stored hold and L1 a stored limit order, so each log line shows the stored prices
    // before the arrows and the answer's after; "none" matches neither and logs nothing, giving
    // two lines.
    SetFixedText(modify.orderCode, "H1");
    modify.stopLoss = 8.5;
    modify.takeProfit = 11.0;
    Feed<TradeAnswerEvent<sFFixModifyOrder>>(*client, CallbackCode::RspModifyOrder, modify, Result(0), 800);
    SetFixedText(modify.orderCode, "L1");
    Feed<TradeAnswerEvent<sFFixModifyOrder>>(*client, CallbackCode::RspModifyOrder, modify, Result(0), 801);
    SetFixedText(modify.orderCode, "none");
    Feed<TradeAnswerEvent<sFFixModifyOrder>>(*client, CallbackCode::RspModifyOrder, modify, Result(0), 802);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "[demo01][Spot]Modify Order Response : [:0],OrderCode[H1],OrderType[HoldDetail],"
                            "Symbol[AG],StopLoss[9.00 -> 8.50],TakeProfit[0.00 -> 11.00]");
    EXPECT_EQ(log.lines[1], "[demo01][Spot]Modify Order Response : [:0],OrderCode[L1],OrderType[LimitOrder],"
                            "Symbol[AG],StopLoss[0.00 -> 8.50],TakeProfit[12.00 -> 11.00]");
}

TEST_F(HandlersTest, BonusAnswerWithoutRowsSettlesOnlyUnknownPoints)
{
    SetUpMarket();
    // Accounts 8 and 7 arrive under one answer, both with unknown bonus points.
    Feed<TradeQueryRowEvent<sFFixRspQryAccount>>(*client, CallbackCode::RspQryAccount, AccountRow(8, 1), 95,
                                                 eLastTypeMore);
    Feed<TradeQueryRowEvent<sFFixRspQryAccount>>(*client, CallbackCode::RspQryAccount, AccountRow(7, 1), 95,
                                                 eLastTypeLast);
    sFFixBonusPoint bonus{};
    bonus.accountKey = 8;
    bonus.bonusPoint = 5.0;
    Feed<TradeNoticeEvent<sFFixBonusPoint>>(*client, CallbackCode::NtfBonusPoint, bonus);
    EXPECT_DOUBLE_EQ(Account(8).bonusPoint, 5.0);

    RecordingCallBack window;
    RequestNotify::Get()->WaitResponse(900, &window, 10000);
    // An empty bonus answer sets account 7's unknown points to 0 while account 8 keeps its pushed
    // 5, and wakes the window once.
    Feed<TradeQueryRowEvent<sFFixBonusPoint>>(*client, CallbackCode::RspQryBonusPoint, sFFixBonusPoint{}, 900,
                                              eLastTypeEmpty);
    EXPECT_DOUBLE_EQ(Account(7).bonusPoint, 0.0);
    EXPECT_DOUBLE_EQ(Account(8).bonusPoint, 5.0);
    EXPECT_EQ(window.answers.size(), 1u);

    // A row for an unknown account wakes nobody.
    RequestNotify::Get()->WaitResponse(901, &window, 10000);
    bonus.accountKey = 99;
    // A Last row for account 99 leaves request 901 waiting.
    Feed<TradeQueryRowEvent<sFFixBonusPoint>>(*client, CallbackCode::RspQryBonusPoint, bonus, 901,
                                              eLastTypeLast);
    EXPECT_EQ(window.answers.size(), 1u);
    EXPECT_TRUE(RequestNotify::Get()->IsWaiting(901));
}

TEST_F(HandlersTest, GoodsAnswersFilterMarketsSweepAndHandOverOnce)
{
    RecordingCallBack window;
    sFFixSymbolInventory stock{};
    stock.symbolId = 11;
    stock.marketId = 1;
    RequestNotify::Get()->WaitResponse(1000, &window, 10000);
    // A More row does not wake the window; the Last row wakes it once.
    Feed<TradeQueryRowEvent<sFFixSymbolInventory>>(*client, CallbackCode::RspQrySymbolInventory, stock, 1000,
                                                   eLastTypeMore);
    EXPECT_TRUE(window.answers.empty());
    Feed<TradeQueryRowEvent<sFFixSymbolInventory>>(*client, CallbackCode::RspQrySymbolInventory, stock, 1000,
                                                   eLastTypeLast);
    EXPECT_EQ(window.answers.size(), 1u);
    EXPECT_EQ(db.m_SymbolInventory_table->GetIndexByPrimary().size(), 1u);

    sFFixUserInventory goods{};
    goods.storeId = 1;
    goods.symbolId = 11;
    goods.marketId = 1;
    Feed<TradeQueryRowEvent<sFFixUserInventory>>(*client, CallbackCode::RspQryUserInventory, goods, 1001,
                                                 eLastTypeLast);
    EXPECT_EQ(db.m_UserInventory_table->GetIndexByPrimary().size(), 1u);
    // Keeping only market 2 drops the goods row of market 1, and the sweep of answer 1002 empties
    // the table.
    host.markets.Add(2);
    Feed<TradeQueryRowEvent<sFFixUserInventory>>(*client, CallbackCode::RspQryUserInventory, goods, 1002,
                                                 eLastTypeLast);
    EXPECT_TRUE(db.m_UserInventory_table->GetIndexByPrimary().empty());
}

TEST_F(HandlersTest, MoneyAnswerUpdatesKnownAccountsAndWakesOnlyForThem)
{
    SetUpMarket();
    RecordingCallBack window;
    sFFixMoney money{};
    money.accountKey = 99;
    money.withdrawable = 321.0;
    RequestNotify::Get()->WaitResponse(1100, &window, 10000);
    // Money for an account not stored updates nothing and wakes nobody, even on the Last row.
    Feed<TradeQueryRowEvent<sFFixMoney>>(*client, CallbackCode::RspQryMoney, money, 1100, eLastTypeLast);
    EXPECT_TRUE(window.answers.empty());
    money.accountKey = 7;
    Feed<TradeQueryRowEvent<sFFixMoney>>(*client, CallbackCode::RspQryMoney, money, 1100, eLastTypeLast);
    EXPECT_EQ(window.answers.size(), 1u);
    EXPECT_DOUBLE_EQ(Account(7).withdrawableMoney, 321.0);

    RequestNotify::Get()->WaitResponse(1101, &window, 10000);
    // An empty answer still wakes its window and removes no account.
    Feed<TradeQueryRowEvent<sFFixMoney>>(*client, CallbackCode::RspQryMoney, sFFixMoney{}, 1101,
                                         eLastTypeEmpty);
    EXPECT_EQ(window.answers.size(), 2u);
    EXPECT_EQ(db.m_user_Account_table->GetIndexByPrimary().size(), 1u);
}

TEST_F(HandlersTest, ExchangeRatesAreFoundByTheirPairFromQueriesAndPushes)
{
    sFFixCurrencyExchangeRate rate{};
    SetFixedText(rate.fromCurrency, "USD");
    SetFixedText(rate.toCurrency, "CNY");
    rate.rate = 7.1;
    // Rates are keyed by the pair of currencies, so the push of 7.2 replaces the queried 7.1.
    Feed<TradeQueryRowEvent<sFFixCurrencyExchangeRate>>(*client, CallbackCode::RspQryCurrencyExchangeRate,
                                                        rate, 1200, eLastTypeLast);
    rate.rate = 7.2;
    Feed<TradeNoticeEvent<sFFixCurrencyExchangeRate>>(*client, CallbackCode::NtfCurrencyExchangeRate, rate);
    const auto& rates = db.m_sys_CurrencyExchangeRate_table->GetIndexByPrimary();
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_DOUBLE_EQ(rates.begin()->rate, 7.2);

    // A new pair arrives only by push.
    SetFixedText(rate.toCurrency, "EUR");
    Feed<TradeNoticeEvent<sFFixCurrencyExchangeRate>>(*client, CallbackCode::NtfCurrencyExchangeRate, rate);
    EXPECT_EQ(rates.size(), 2u);
    // The pushed pair carries serial 0: the next full answer without it removes it.
    SetFixedText(rate.toCurrency, "CNY");
    Feed<TradeQueryRowEvent<sFFixCurrencyExchangeRate>>(*client, CallbackCode::RspQryCurrencyExchangeRate,
                                                        rate, 1201, eLastTypeLast);
    EXPECT_EQ(rates.size(), 1u);
}

TEST_F(HandlersTest, ContractAndDeliveryPushesFollowStateAndMarket)
{
    SetUpMarket();
    sFFixBinaryContract contract{};
    contract.contractNo = 9001;
    contract.contractId = 11;
    contract.state = '1';
    Feed<TradeNoticeEvent<sFFixBinaryContract>>(*client, CallbackCode::NtfBinaryContract, contract);
    EXPECT_TRUE(db.m_trade_Contract_table->GetIndexByPrimary().empty());
    contract.state = '2';
    Feed<TradeNoticeEvent<sFFixBinaryContract>>(*client, CallbackCode::NtfBinaryContract, contract);
    ASSERT_EQ(db.m_trade_Contract_table->GetIndexByPrimary().size(), 1u);
    EXPECT_DOUBLE_EQ(db.m_trade_Contract_table->Find(9001, 11)->amountStep, 1.0);
    contract.state = '3';
    Feed<TradeNoticeEvent<sFFixBinaryContract>>(*client, CallbackCode::NtfBinaryContract, contract);
    EXPECT_TRUE(db.m_trade_Contract_table->GetIndexByPrimary().empty());

    host.markets.Add(1);
    sFFixDeliveryOrder delivery{};
    delivery.symbolId = 12; // market 2
    SetFixedText(delivery.orderCode, "D1");
    Feed<TradeNoticeEvent<sFFixDeliveryOrder>>(*client, CallbackCode::NtfDeliveryOrder, delivery);
    EXPECT_TRUE(db.m_trade_DeliveryOrder_table->GetIndexByPrimary().empty());
    delivery.symbolId = 11;
    Feed<TradeNoticeEvent<sFFixDeliveryOrder>>(*client, CallbackCode::NtfDeliveryOrder, delivery);
    ASSERT_EQ(db.m_trade_DeliveryOrder_table->GetIndexByPrimary().size(), 1u);
    EXPECT_EQ(db.m_trade_DeliveryOrder_table->GetIndexByPrimary().begin()->refreshSerial, 0u);
}

// --- numbers from a hostile market --------------------------------------

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();
// NaN and infinities stand for figures the tests treat as no number.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// What the market sends in one trading day: an account, an OTC symbol (whose
// profit takes the spreads in points of the symbol's decimals), a hold, a
// tick, the same risk notice twice and a money push.
struct HostileDay
{
    // Labels the day in SCOPED_TRACE output.
    const char* name;
    // Copied into every row by Day after the change runs, so a changed key reaches all of them.
    int accountKey = 7;
    sFFixRspQryAccount account = AccountRow(7, 1);
    sFFixRspQrySymbolInfo symbol = SymbolRow(11, 1, "AG");
    sFFixMarketData tick{};
    sFFixRiskInfo risk{};
    sFFixMoney money{};
    // Set by days whose money figures are NaN, so the check expects NaN in place of finite
    // figures.
    bool moneyIsNoFigure = false;
};

HostileDay Day(const char* name, const std::function<void(HostileDay&)>& change)
{
    // The base day has a symbol of type '1' with ask and bid spreads of 3 and 2 points, a tick 0.5
    // above the symbol's price and a risk notice one second after it. The change is applied after
    // these figures and before the key is copied, so a day alters one thing and all rows still
    // agree on the account.
    HostileDay day;
    day.name = name;
    day.symbol.marketType = '1';
    day.symbol.askSpreadPoints = 3;
    day.symbol.bidSpreadPoints = 2;
    day.tick.symbolId = 11;
    day.tick.digits = 2;
    day.tick.lastPrice = 10.5;
    SetFixedText(day.tick.quoteDate, "20261208");
    SetFixedText(day.tick.quoteTime, "100001");
    day.risk.riskCode1 = '2';
    day.risk.value1 = 0.5;
    SetFixedText(day.risk.noticeDate, "20261208");
    SetFixedText(day.risk.noticeTime, "100002");
    day.money.marginRemain = 900.0;
    change(day);
    day.account.accountKey = day.accountKey;
    day.symbol.accountKey = day.accountKey;
    day.risk.accountKey = day.accountKey;
    day.money.accountKey = day.accountKey;
    return day;
}

// True for an empty list; any NaN or infinity makes it false.
bool AllFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

TEST_F(HandlersTest, ExtremeNumbersInSymbolPriceAndAccountRowsNeitherCrashNorCorruptTheTables)
{
    const HostileDay days[] = {
        Day("symbol decimals smallest int", [](HostileDay& d) { d.symbol.digits = kMinInt; }),
        Day("symbol decimals largest int", [](HostileDay& d) { d.symbol.digits = kMaxInt; }),
        Day("symbol spreads at the int limits",
            [](HostileDay& d) {
                d.symbol.askSpreadPoints = kMaxInt;
                d.symbol.bidSpreadPoints = kMinInt;
            }),
        Day("symbol negative counts",
            [](HostileDay& d) {
                d.symbol.contractSize = -100;
                d.symbol.maxHoldQuantity = -1;
                d.symbol.maxOrderQuantity = kMinInt;
            }),
        Day("symbol prices no number",
            [](HostileDay& d) {
                d.symbol.lastPrice = kNaN;
                d.symbol.highPrice = kInfinity;
                d.symbol.settlementPrice = -kInfinity;
            }),
        Day("tick prices no number",
            [](HostileDay& d) {
                d.tick.lastPrice = kNaN;
                d.tick.highPrice = kInfinity;
                d.tick.quote[0] = -kInfinity;
            }),
        Day("tick decimals smallest byte", [](HostileDay& d) { d.tick.digits = static_cast<char>(0x80); }),
        Day("account money no number",
            [](HostileDay& d) {
                d.account.marginRemain = kNaN;
                d.account.marginUsed = kInfinity;
                d.account.netValue = kNaN;
                d.money.marginRemain = kNaN;
                d.money.marginUsed = -kInfinity;
                d.moneyIsNoFigure = true;
            }),
        Day("account ints at the limits",
            [](HostileDay& d) {
                d.accountKey = kMinInt;
                d.account.marketId = kMaxInt;
                d.account.userFlags = kMinInt;
            }),
        Day("risk values no number", [](HostileDay& d) { d.risk.value1 = kNaN; }),
    };
    // Each day gets its own store and Client, so no day sees another's rows; only the host and the
    // clock are shared, and no API is attached.
    for(const HostileDay& day : days) {
        SCOPED_TRACE(day.name);
        RecordStore store;
        store.CreateTables();
        Client market("demo", &store, &host);
        market.SetClock([this] { return now; });
        Feed<TradeQueryRowEvent<sFFixRspQryAccount>>(market, CallbackCode::RspQryAccount, day.account, 90,
                                                     eLastTypeLast);
        Feed<TradeQueryRowEvent<sFFixRspQrySymbolInfo>>(market, CallbackCode::RspQrySymbolInfo, day.symbol,
                                                        91, eLastTypeLast);
        sFFixHoldDetail hold = HoldRow("H1", 11, 2, 9.0);
        hold.accountKey = day.accountKey;
        // The hold is pushed rather than queried, so it is stored without a sweep.
        Feed<TradeNoticeEvent<sFFixHoldDetail>>(market, CallbackCode::NtfHoldDetail, hold);
        Feed<MdNoticeEvent<sFFixMarketData>>(market, CallbackCode::NtfMarketData, day.tick);
        // The same notice twice: the check below expects one record, which also holds when its
        // value is NaN.
        Feed<TradeNoticeEvent<sFFixRiskInfo>>(market, CallbackCode::NtfRiskInfo, day.risk);
        Feed<TradeNoticeEvent<sFFixRiskInfo>>(market, CallbackCode::NtfRiskInfo, day.risk);
        Feed<TradeNoticeEvent<sFFixMoney>>(market, CallbackCode::NtfMoneyChanged, day.money);
        // Released before the checks so the tables are read as the Client left them.
        market.Release();

        ASSERT_EQ(store.m_user_Account_table->GetIndexByPrimary().size(), 1u);
        const user_Account& account = *store.m_user_Account_table->GetIndexByPrimary().begin();
        EXPECT_EQ(account.accountKey, day.accountKey);
        if(day.moneyIsNoFigure) {
            // No figure, and none made from it: not a balance of 0.
            EXPECT_TRUE(std::isnan(account.marginRemain) && std::isnan(account.netValue) &&
                        std::isnan(account.riskRate));
        } else {
            EXPECT_TRUE(AllFinite({account.marginRemain, account.marginUsed, account.marginFree,
                                   account.netValue, account.profitDyn, account.riskRate}));
        }
        ASSERT_EQ(store.m_symbol_Property_table->GetIndexByPrimary().size(), 1u);
        const symbol_Property& property = *store.m_symbol_Property_table->GetIndexByPrimary().begin();
        // However extreme the sent decimals, the stored ones stay within seven either way, and
        // counts sent negative are stored as non-negative.
        EXPECT_LE(std::abs(property.digits), 7);
        EXPECT_GE(property.contractSize, 0);
        EXPECT_GE(property.maxHoldQuantity, 0);
        EXPECT_GE(property.maxOrderQuantity, 0);
        ASSERT_EQ(store.m_symbol_price_table->GetIndexByPrimary().size(), 1u);
        const symbol_price& price = *store.m_symbol_price_table->GetIndexByPrimary().begin();
        EXPECT_TRUE(AllFinite({price.lastPrice, price.highPrice, price.lowPrice, price.carriedPrices[0]}));
        ASSERT_EQ(store.m_trade_HoldBill_table->GetIndexByPrimary().size(), 1u);
        EXPECT_TRUE(AllFinite({store.m_trade_HoldBill_table->GetIndexByPrimary().begin()->quantity}));
        // The same notice twice is one record: no value that never equals itself.
        EXPECT_EQ(store.m_risk_notice_table->GetIndexByPrimary().size(), 1u);
        // Each day's Client adds a status line to the process-wide list, so it is cleared before
        // the next day.
        AccountStatusLines::Get().Clear();
    }
}

} // namespace
