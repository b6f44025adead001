// The ledger of a login's orders: answers in time and late, and what the
// pushes and the records read again tell of an order without an answer.
// A record settles it only when nothing else explains it.
#include "connection/OrderLedger.h"

#include "OrderTestMarket.h"
#include "connection/RequestNotify.h"

#include <cstring>
#include <gtest/gtest.h>
#include <tradeapi/FixedText.h>

namespace {

class OrderLedgerTest : public ::testing::Test
{
protected:
    OrderLedgerTest() : registry([this] { return now; }), ledger(&market.store, &registry)
    {
        ledger.SetClock([this] { return now; });
    }

    static sFFixSetOrder Order(char type, double quantity, double price = 10.03)
    {
        return BuyOrder(quantity, type, price);
    }
    static sFFixTrade Fill(const char* code, char type, double quantity)
    {
        sFFixTrade trade{};
        trade.accountKey = 11;
        trade.symbolId = 101;
        trade.side = 'b';
        trade.orderType = type;
        trade.quantity = quantity;
        tradeapi::SetFixedText(trade.orderCode, code);
        return trade;
    }
    static sFFixLimitOrder LimitRow(const char* code, double complete, double ordered)
    {
        sFFixLimitOrder row{};
        tradeapi::SetFixedText(row.orderCode, code);
        row.quantityComplete = complete;
        row.quantityOrder = ordered;
        return row;
    }
    // Sent, and its wait over without an answer.
    int Unanswered(const OrderRequest& request)
    {
        const int id = nextId++;
        ledger.Add(id, request);
        registry.CheckTimeOut(now + wxTimeSpan::Milliseconds(OrderLedger::kWaitMs));
        return id;
    }
    OrderLedger::Fate FateOf(int id) const { return ledger.Find(id)->fate; }

    OrderTestMarket market;
    wxDateTime now = wxDateTime(1, wxDateTime::Mar, 2026, 10, 0, 0);
    RequestNotify registry;
    OrderLedger ledger;
    int nextId = 700;
};

} // namespace

TEST_F(OrderLedgerTest, AnAnswerSettlesInTimeOrLateAndAnotherIdsChangesNothing)
{
    const int refused = nextId++;
    ledger.Add(refused, Order('1', 2));
    EXPECT_TRUE(registry.IsWaiting(refused));
    registry.NotifyResponse(refused + 50, 0, "H9");
    EXPECT_EQ(OrderLedger::eOnItsWay, FateOf(refused));
    registry.NotifyResponse(refused, 31, "no money");
    EXPECT_EQ(OrderLedger::eRefused, FateOf(refused));
    EXPECT_EQ("no money", OrderLedger::FateText(*ledger.Find(refused)));

    const int late = Unanswered(Order('1', 2));
    EXPECT_EQ(OrderLedger::eNoAnswer, FateOf(late));
    EXPECT_TRUE(registry.IsWaiting(late)) << "its late answer is still heard";
    registry.NotifyResponse(late, 0, "H7");
    EXPECT_EQ(OrderLedger::eCarriedOut, FateOf(late));
    EXPECT_EQ("The order that had no answer was carried out", OrderLedger::FateText(*ledger.Find(late)));
    // The bill its answer named is its own: no other order's fill.
    const int other = Unanswered(Order('1', 2));
    ledger.OnTrade(Fill("H7", '1', 2));
    EXPECT_EQ(OrderLedger::eNoAnswer, FateOf(other));
}

TEST_F(OrderLedgerTest, AMarketOrderIsSettledByItsOwnFillNeverByALimitsOrAKnownBills)
{
    market.AddHold("OLD", 'b', 2);
    const int id = Unanswered(Order('1', 2));
    // A limit's fill of the same size, a bill known when it was sent, another side or size.
    ledger.OnTrade(Fill("H3", '3', 2));
    ledger.OnTrade(Fill("OLD", '1', 2));
    ledger.OnTrade(Fill("H4", '1', 1));
    EXPECT_EQ(OrderLedger::eNoAnswer, FateOf(id));
    ledger.OnTrade(Fill("H5", '1', 2));
    EXPECT_EQ(OrderLedger::eCarriedOut, FateOf(id));
    EXPECT_EQ("H5", ledger.Find(id)->resultCode);

    // Two orders alike, one fill: either may be it.
    const int first = Unanswered(Order('1', 3));
    const int second = Unanswered(Order('1', 3));
    ledger.OnTrade(Fill("H6", '1', 3));
    for(int each : {first, second}) {
        EXPECT_EQ(OrderLedger::eMaybeCarriedOut, FateOf(each));
        EXPECT_EQ("The order may have been carried out: check the Trade page",
                  OrderLedger::FateText(*ledger.Find(each)));
    }
}

TEST_F(OrderLedgerTest, ACancelIsSettledByItsLimitRowsOwnState)
{
    market.AddLimit("L1", 'b', 9.5, 4);
    market.AddLimit("L2", 'b', 9.4, 4);
    sFFixCancelOrder cancel{};
    tradeapi::SetFixedText(cancel.orderCode, "L1");
    const int cancelled = Unanswered(cancel);
    tradeapi::SetFixedText(cancel.orderCode, "L2");
    const int filledFirst = Unanswered(cancel);
    ledger.OnLimitRow(LimitRow("L1", 0, 0));
    ledger.OnLimitRow(LimitRow("L2", 4, 4));
    EXPECT_EQ(OrderLedger::eCarriedOut, FateOf(cancelled));
    EXPECT_EQ(OrderLedger::eNotCarriedOut, FateOf(filledFirst));
    EXPECT_EQ("Not cancelled: the order was filled", OrderLedger::FateText(*ledger.Find(filledFirst)));
}

TEST_F(OrderLedgerTest, ACloseIsSettledByItsOwnCloseAndNotByAStop)
{
    market.AddHold("H1", 'b', 3);
    market.AddHold("H2", 'b', 3);
    sFFixSetOrder close = Order('2', 3, 9.98);
    close.side = 's';
    tradeapi::SetFixedText(close.closeOrderCode, "H1");
    const int closed = Unanswered(close);
    tradeapi::SetFixedText(close.closeOrderCode, "H2");
    const int stopped = Unanswered(close);
    trade_CloseBill bill;
    bill.accountKey = 11;
    bill.symbolId = 101;
    bill.side = 's';
    bill.quantity = 3;
    for(const char* hold : {"H1", "H2"}) {
        bill.orderCode = wxString("C-") + hold;
        bill.orderCodeRe = hold;
        bill.closeType = hold[1] == '1' ? '3' : '1'; // the trader's close, a stop
        ledger.OnCloseBill(bill);
        sFFixHoldDetail gone{};
        tradeapi::SetFixedText(gone.orderCode, hold);
        ledger.OnHoldRow(gone);
    }
    EXPECT_EQ(OrderLedger::eCarriedOut, FateOf(closed));
    EXPECT_EQ(OrderLedger::eNotCarriedOut, FateOf(stopped));
}

TEST_F(OrderLedgerTest, TheRecordsReadAgainSettleWhatTheyShowAndAfterTheLinkCameBackWhatTheyDoNot)
{
    market.AddLimit("L1", 'b', 9.5, 5);
    const int shown = Unanswered(Order('1', 2));
    const int alike = Unanswered(Order('1', 5)); // as L1 is
    const int absent = Unanswered(Order('1', 7));
    registry.NotifyAll(1, "down");
    market.AddHold("H8", 'b', 2);
    market.AddHold("H9", 'b', 5);
    market.store.m_trade_Limit_table->Remove(
        market.store.m_trade_Limit_table->GetIndexByPrimary().find("L1"));

    ledger.OnRecordsRead(false); // asked for: absence proves nothing
    EXPECT_EQ(OrderLedger::eCarriedOut, FateOf(shown));
    EXPECT_EQ(OrderLedger::eMaybeCarriedOut, FateOf(alike)); // L1 may have filled
    EXPECT_EQ(OrderLedger::eNoAnswer, FateOf(absent));
    EXPECT_TRUE(ledger.Find(absent)->linkLost);
    ledger.OnRecordsRead(true);
    EXPECT_EQ(OrderLedger::eNotCarriedOut, FateOf(absent));
}

TEST_F(OrderLedgerTest, TheMaxCountsOrdersInFlightUntilTheirAccountHoldsThem)
{
    const int refused = nextId++;
    ledger.Add(refused, Order('1', 10));
    const int answered = nextId++;
    ledger.Add(answered, Order('1', 2));
    sFFixSetOrder close = Order('2', 3);
    tradeapi::SetFixedText(close.closeOrderCode, "H1");
    ledger.Add(nextId++, close); // frees nothing until settled
    // Margin 10 % of 10.03, the spread's loss 0.05 a unit.
    const OrdersInFlight all = ledger.InFlight(11, 101);
    EXPECT_NEAR(12 * 1.003, all.margin, 1e-9);
    EXPECT_NEAR(12 * 0.05, all.spent, 1e-9);
    EXPECT_EQ(12.0, all.quantity);
    EXPECT_EQ(0.0, ledger.InFlight(11, 201).quantity);
    EXPECT_EQ(0.0, ledger.InFlight(12, 101).margin);

    registry.NotifyResponse(refused, 31, "no money");
    registry.NotifyResponse(answered, 0, "H2");
    EXPECT_EQ(2.0, ledger.InFlight(11, 101).quantity) << "carried out, its money not pushed yet";
    ledger.OnMoney(11);
    EXPECT_EQ(0.0, ledger.InFlight(11, 101).quantity);
}

TEST_F(OrderLedgerTest, WhatALoginLeftWithoutAnAnswerGoesToTheSameUsersNextLogin)
{
    const int claimed = nextId++;
    ledger.Add(claimed, Order('1', 2));
    registry.NotifyResponse(claimed, 0, "H2");
    const int id = Unanswered(Order('1', 2));
    ledger.OnLoginEnded();
    EXPECT_TRUE(ledger.Find(id)->linkLost);

    RequestNotify nextRegistry;
    OrderLedger next(&market.store, &nextRegistry);
    std::vector<wxString> notices;
    next.SetNoticeSink([&](const wxString&, const wxString& text) { notices.push_back(text); });
    next.Adopt(ledger.TakeUnsettled());
    EXPECT_EQ(nullptr, ledger.Find(id));
    ASSERT_EQ(1u, notices.size());
    EXPECT_TRUE(notices[0].Contains("Buy 2 Silver, sent 10:00:00: The last login ended before the answer"))
        << notices[0];
    // Its records: the bill an answer of the last login named is no fill of it.
    market.AddHold("H2", 'b', 2);
    next.OnRecordsRead(true);
    EXPECT_EQ(OrderLedger::eNotCarriedOut, next.Find(id)->fate);
}
