// The ledger of a login's orders: answers in time and late, and what the
// pushes and the records read again tell of an order without an answer.
// A record settles it only when nothing else explains it.
#include "connection/OrderLedger.h"

#include "OrderTestMarket.h"
#include "connection/RequestNotify.h"

#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <tradeapi/FixedText.h>
#include <tuple>

namespace {

// Each test gets a market with its store, a notifier and a ledger, all reading the same fixed time
// in now.
class OrderLedgerTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so market and now exist before the registry and
    // ledger that take them. Both lambdas read now, so changing now moves both clocks.
    OrderLedgerTest() : registry([this] { return now; }), ledger(&market.store, &registry)
    {
        ledger.SetClock([this] { return now; });
    }

    // As the tests use them, type '1' is a market order, '3' a limit, '2' a close and 'F' a binary
    // order; the price defaults to 10.03.
    static sFFixSetOrder Order(char type, double quantity, double price = 10.03)
    {
        return BuyOrder(quantity, type, price);
    }
    // Every fill is a buy of symbol 101 for account 11. The order type lets a market order tell
    // its own fill from a limit's, and the code ties the fill to a bill.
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
    // Every row is account 11's buy of symbol 101 at 9.5. In the cancel test, complete and ordered
    // of 0 and 0 reads as a cancelled row, and 4 and 4 as a filled one.
    static sFFixLimitOrder LimitRow(const char* code, double complete, double ordered)
    {
        sFFixLimitOrder row{};
        std::tie(row.accountKey, row.symbolId, row.side, row.orderPrice) = std::make_tuple(11, 101, 'b', 9.5);
        tradeapi::SetFixedText(row.orderCode, code);
        row.quantityComplete = complete;
        row.quantityOrder = ordered;
        return row;
    }
    // Sent, and its wait over without an answer.
    int Unanswered(const OrderRequest& request)
    {
        // Checking timeouts at now plus kWaitMs ends the wait, so the order reads eNoAnswer while
        // the registry still waits for it and a late answer is still heard.
        const int id = nextId++;
        ledger.Add(id, request);
        registry.CheckTimeOut(now + wxTimeSpan::Milliseconds(OrderLedger::kWaitMs));
        return id;
    }
    // The id must be one the ledger holds, since Find's result is dereferenced directly.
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
    // An answer carrying another id, here refused plus 50, leaves the order on its way.
    registry.NotifyResponse(refused + 50, 0, "H9");
    EXPECT_EQ(OrderLedger::eOnItsWay, FateOf(refused));
    registry.NotifyResponse(refused, 31, "no money");
    EXPECT_EQ(OrderLedger::eRefused, FateOf(refused));
    EXPECT_EQ("no money", OrderLedger::FateText(*ledger.Find(refused)));

    // After the wait the order reads as no answer, yet an answer with code 0 naming bill H7 still
    // settles it as carried out.
    const int late = Unanswered(Order('1', 2));
    EXPECT_EQ(OrderLedger::eNoAnswer, FateOf(late));
    EXPECT_TRUE(registry.IsWaiting(late)) << "its late answer is still heard";
    registry.NotifyResponse(late, 0, "H7");
    EXPECT_EQ(OrderLedger::eCarriedOut, FateOf(late));
    EXPECT_EQ("The order that had no answer was carried out", OrderLedger::FateText(*ledger.Find(late)));
    // The bill its answer named is its own: no other order's fill.
    const int other = Unanswered(Order('1', 2));
    // Fill H7 matches this order's shape, but H7 was named by the late order's answer, so it
    // settles nothing here.
    ledger.OnTrade(Fill("H7", '1', 2));
    EXPECT_EQ(OrderLedger::eNoAnswer, FateOf(other));
}

TEST_F(OrderLedgerTest, AMarketOrderIsSettledByItsOwnFillNeverByALimitsOrAKnownBills)
{
    // Bill OLD is held before the order is sent, so a later fill of OLD is one the market already
    // knew.
    market.AddHold("OLD", 'b', 2);
    const int id = Unanswered(Order('1', 2));
    // A limit's fill of the same size, a bill known when it was sent, another side or size.
    ledger.OnTrade(Fill("H3", '3', 2));
    ledger.OnTrade(Fill("OLD", '1', 2));
    ledger.OnTrade(Fill("H4", '1', 1));
    EXPECT_EQ(OrderLedger::eNoAnswer, FateOf(id));
    // H5 is a market fill of 2 that nothing else explains, so it settles the order and becomes its
    // result code.
    ledger.OnTrade(Fill("H5", '1', 2));
    EXPECT_EQ(OrderLedger::eCarriedOut, FateOf(id));
    EXPECT_EQ("H5", ledger.Find(id)->resultCode);

    // Two orders alike, one fill: either may be it.
    const int first = Unanswered(Order('1', 3));
    const int second = Unanswered(Order('1', 3));
    // One fill of 3 against two lost orders of 3 cannot be told apart, so both orders stay maybe
    // carried out.
    ledger.OnTrade(Fill("H6", '1', 3));
    for(int each : {first, second}) {
        EXPECT_EQ(OrderLedger::eMaybeCarriedOut, FateOf(each));
        EXPECT_EQ("The order may have been carried out: check the Trade page",
                  OrderLedger::FateText(*ledger.Find(each)));
    }
}

TEST_F(OrderLedgerTest, ACancelIsSettledByItsLimitRowsOwnState)
{
    // L1 and L2 are waiting buy limits of 4, and each cancel names one of them by its code.
    market.AddLimit("L1", 'b', 9.5, 4);
    market.AddLimit("L2", 'b', 9.4, 4);
    sFFixCancelOrder cancel{};
    tradeapi::SetFixedText(cancel.orderCode, "L1");
    const int cancelled = Unanswered(cancel);
    tradeapi::SetFixedText(cancel.orderCode, "L2");
    const int filledFirst = Unanswered(cancel);
    // A row with nothing complete and nothing ordered shows L1 cancelled; L2's row with all 4
    // complete shows it was filled before the cancel could take it.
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
    // Both closes sell 3 at 9.98, one against H1 and one against H2.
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
    // For each hold, the bill is pushed and then a hold row with no quantity, so both bills are
    // gone; H1 closes with the trader's close type '3' and H2 with stop type '1'.
    for(const char* hold : {"H1", "H2"}) {
        bill.orderCode = wxString("C-") + hold;
        bill.orderCodeRe = hold;
        // hold[1] is the digit, so H1 gets '3' and H2 gets '1'.
        bill.closeType = hold[1] == '1' ? '3' : '1'; // the trader's close, a stop
        ledger.OnCloseBill(bill);
        sFFixHoldDetail gone{};
        tradeapi::SetFixedText(gone.orderCode, hold);
        ledger.OnHoldRow(gone);
    }
    // Only a close bill of the trader's own type settles the close. The stop explains H2 being
    // gone, so that close was not carried out.
    EXPECT_EQ(OrderLedger::eCarriedOut, FateOf(closed));
    EXPECT_EQ(OrderLedger::eNotCarriedOut, FateOf(stopped));
}

TEST_F(OrderLedgerTest, TheRecordsReadAgainSettleWhatTheyShowAndAfterTheLinkCameBackWhatTheyDoNot)
{
    // L1, a waiting limit of 5, is known at the send; NotifyAll then loses all three orders with
    // the link.
    market.AddLimit("L1", 'b', 9.5, 5);
    const int shown = Unanswered(Order('1', 2));
    const int alike = Unanswered(Order('1', 5)); // as L1 is
    const int absent = Unanswered(Order('1', 7));
    registry.NotifyAll(1, "down");
    // New bills of 2 and 5 appear and L1 disappears. H8 can only be the order of 2, while H9 of 5
    // may be L1 filled just as well as the order of 5.
    market.AddHold("H8", 'b', 2);
    market.AddHold("H9", 'b', 5);
    market.store.m_trade_Limit_table->Remove(
        market.store.m_trade_Limit_table->GetIndexByPrimary().find("L1"));

    ledger.OnRecordsRead(false); // asked for: absence proves nothing
    EXPECT_EQ(OrderLedger::eCarriedOut, FateOf(shown));
    EXPECT_EQ(OrderLedger::eMaybeCarriedOut, FateOf(alike)); // L1 may have filled
    EXPECT_EQ(OrderLedger::eNoAnswer, FateOf(absent));
    // The order of 7 has no record, yet it is marked as lost with the link, and that mark is what
    // lets the later read settle it.
    EXPECT_TRUE(ledger.Find(absent)->linkLost);
    // In a read after the link came back, the absence of any record of 7 means the order was not
    // carried out.
    ledger.OnRecordsRead(true);
    EXPECT_EQ(OrderLedger::eNotCarriedOut, FateOf(absent));
}

TEST_F(OrderLedgerTest, TheMaxCountsOrdersInFlightUntilTheirAccountHoldsThem)
{
    const int refused = nextId++;
    // Orders of 10 and 2 at 10.03 and a close of 3 are in flight.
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

    // The refusal drops the 10 at once. The order carried out as bill H2 keeps its 2 counted until
    // OnMoney for account 11 arrives.
    registry.NotifyResponse(refused, 31, "no money");
    registry.NotifyResponse(answered, 0, "H2");
    EXPECT_EQ(2.0, ledger.InFlight(11, 101).quantity) << "carried out, its money not pushed yet";
    ledger.OnMoney(11);
    EXPECT_EQ(0.0, ledger.InFlight(11, 101).quantity);
}

TEST_F(OrderLedgerTest, WhatALoginLeftWithoutAnAnswerGoesToTheSameUsersNextLogin)
{
    // claimed is answered with bill H2, while id is left without an answer.
    const int claimed = nextId++;
    ledger.Add(claimed, Order('1', 2));
    registry.NotifyResponse(claimed, 0, "H2");
    const int id = Unanswered(Order('1', 2));
    // Ending the login marks the unanswered order as lost with the link.
    ledger.OnLoginEnded();
    EXPECT_TRUE(ledger.Find(id)->linkLost);

    RequestNotify nextRegistry;
    OrderLedger next(&market.store, &nextRegistry);
    std::vector<wxString> notices;
    next.SetNoticeSink([&](const wxString&, const wxString& text) { notices.push_back(text); });
    // After TakeUnsettled the old ledger no longer finds id, and the new ledger gives exactly one
    // notice naming its side, size, symbol and send time.
    next.Adopt(ledger.TakeUnsettled());
    EXPECT_EQ(nullptr, ledger.Find(id));
    ASSERT_EQ(1u, notices.size());
    EXPECT_TRUE(notices[0].Contains("Buy 2 Silver, sent 10:00:00: The last login ended before the answer"))
        << notices[0];
    // Its records: the bill an answer of the last login named is no fill of it.
    market.AddHold("H2", 'b', 2);
    // H2 was named by the last login's answer to claimed, so the new bill of 2 is no fill of id,
    // and a read after the link came back settles id as not carried out.
    next.OnRecordsRead(true);
    EXPECT_EQ(OrderLedger::eNotCarriedOut, next.Find(id)->fate);
}

namespace {

// One rule's story on a fresh market and ledger, told in steps "verb args;":
// orders sent ("lost", "sent", "answered" with the answer's text; the first
// not answered is the order judged), then what the market pushes ("fill", "limitrow",
// "bill", "holdrow", "binaryorder") or holds when the records are read again
// ("hold", "limit", "+bill", "+binaryorder", "drop", "read", "readback").
// A record's age: "new" (after the send), "2h", else old (six days before);
// a bill's ("hold CODE QUANTITY [STOPLOSS] [new]") is old unless said.
class Story : public OrderLedgerTest
{
public:
    // ::testing::Test declares TestBody pure virtual, so Story overrides it with an empty body to
    // be built directly inside a test instead of being registered as one.
    void TestBody() override {}
    // Splits the story on ';' and each step on whitespace, runs the step named by its first word,
    // and returns the fate of the judged order. A story must contain a lost or sent order, or
    // m_judged stays -1.
    OrderLedger::Fate Tell(const std::string& steps)
    {
        std::istringstream in(steps);
        for(std::string step; std::getline(in, step, ';');) {
            std::istringstream words(step);
            m_words.assign(std::istream_iterator<std::string>(words), {});
            Step(m_words.at(0));
        }
        return FateOf(m_judged);
    }

private:
    // Words are counted from the verb at 0. N parses a number, and S points into m_words, valid
    // only until the next step replaces them.
    double N(std::size_t i) const { return std::stod(m_words.at(i)); }
    const char* S(std::size_t i) const { return m_words.at(i).c_str(); }
    // Sends happen at now, so "new" gives now + 2 seconds, after the send; "2h" gives now − 2
    // hours and anything else now − 6 days, both before it.
    wxDateTime Age(std::size_t i) const
    {
        const wxTimeSpan ago = S(i) == std::string("new")  ? -wxTimeSpan::Seconds(2)
                               : S(i) == std::string("2h") ? wxTimeSpan::Hours(2)
                                                           : wxTimeSpan::Days(6);
        return now - ago;
    }
    template <class Request> Request Of(const char* code) const
    {
        Request request{};
        tradeapi::SetFixedText(request.orderCode, code);
        return request;
    }
    // The kind is word 1 and its size word 2, except close, which takes the bill code at 2 and the
    // size at 3, as in "close H1 3". Limit and binary buy at 9.5 with types '3' and 'F'.
    OrderRequest Request(const std::string& kind) const
    {
        if(kind == "buy" || kind == "limit" || kind == "binary") {
            return kind == "buy" ? BuyOrder(N(2)) : BuyOrder(N(2), kind == "limit" ? '3' : 'F', 9.5);
        }
        if(kind == "side") {
            return sFFixPositionCloseOrder{11, 101, 's', '2', {}, 0.0, N(2), 0, 0, 0, '1', {}};
        }
        if(kind == "close") {
            sFFixSetOrder close = BuyOrder(N(3), '2', 9.98);
            close.side = 's';
            tradeapi::SetFixedText(close.closeOrderCode, S(2));
            return close;
        }
        // Both a modify with stop-loss 9 and a delivery applied with '1' are built before the
        // choice, so word 2 must exist for any kind that reaches here; an unnamed kind such as
        // deliver becomes the delivery.
        sFFixModifyOrder modify = Of<sFFixModifyOrder>(S(2));
        modify.stopLoss = 9;
        sFFixHoldBillDelivery delivery = Of<sFFixHoldBillDelivery>(S(2));
        delivery.apply = '1';
        return kind == "modify"   ? OrderRequest(modify)
               : kind == "cancel" ? OrderRequest(Of<sFFixCancelOrder>(S(2)))
                                  : delivery;
    }
    void Step(const std::string& verb)
    {
        RecordStore& store = market.store;
        // Only the first order that is not answered becomes the judged one. lost notifies every
        // waiting request with code 1, answered answers this one with code 0 and its last word,
        // and sent leaves it waiting.
        if(verb == "lost" || verb == "sent" || verb == "answered") {
            const int id = nextId++;
            ledger.Add(id, Request(m_words.at(1)));
            m_judged = m_judged < 0 && verb != "answered" ? id : m_judged;
            verb == "lost"       ? registry.NotifyAll(1, "down")
            : verb == "answered" ? registry.NotifyResponse(id, 0, m_words.back())
                                 : void();
        } else if(verb == "refused" || verb == "late") {
            // refused answers the judged order with code 31 before its wait ends, while late first
            // checks timeouts at kWaitMs past now and answers with code 0; word 1 is the answer's
            // text.
            registry.CheckTimeOut(now + wxTimeSpan::Milliseconds(verb == "late" ? OrderLedger::kWaitMs : 0));
            registry.NotifyResponse(m_judged, verb == "late" ? 0 : 31, S(1));
        } else if(verb == "fill") {
            // Word 2 is the order type, 3 the quantity and 4 the age; only the time of day is
            // written, as HHMMSS.
            sFFixTrade trade = Fill(S(1), S(2)[0], N(3));
            tradeapi::SetFixedText(trade.tradeTime, Age(4).Format("%H%M%S").utf8_string());
            ledger.OnTrade(trade);
        } else if(verb == "limitrow") {
            // Words 2 and 3 are the complete and ordered quantities; word 4 is the age written
            // into the row's open date and time.
            sFFixLimitOrder row = LimitRow(S(1), N(2), N(3));
            tradeapi::SetFixedText(row.openDate, Age(4).Format("%Y%m%d").utf8_string());
            tradeapi::SetFixedText(row.openTime, Age(4).Format("%H%M%S").utf8_string());
            ledger.OnLimitRow(row);
        } else if(verb == "bill" || verb == "+bill") {
            // The first character of word 4 is the close type, as the cases use '3', '1' and 'A'.
            // bill pushes the bill to the ledger, while +bill only stores it for the next read.
            trade_CloseBill bill;
            std::tie(bill.accountKey, bill.symbolId, bill.side, bill.orderCode, bill.orderCodeRe,
                     bill.quantity, bill.closeType, bill.closeTime) =
                std::make_tuple(11, 101, 's', S(1), S(2), N(3), S(4)[0], Age(5));
            verb == "bill" ? ledger.OnCloseBill(bill) : void(store.m_trade_CloseBill_table->Upsert(bill));
        } else if(verb == "holdrow") {
            // The first character of word 4 is the delivery status, with '-' where none is meant;
            // a quantity of 0 reads as the bill gone.
            sFFixHoldDetail row{};
            tradeapi::SetFixedText(row.orderCode, S(1));
            std::tie(row.quantity, row.stopLoss, row.deliveryStatus) = std::make_tuple(N(2), N(3), S(4)[0]);
            ledger.OnHoldRow(row);
        } else if(verb == "binaryorder" || verb == "+binaryorder") {
            // The amount is fixed at 100, matching a "binary 100" order. binaryorder pushes it to
            // the ledger, while +binaryorder stores it for the next read.
            trade_BinaryOrder order;
            std::tie(order.accountKey, order.symbolId, order.side, order.orderAmount, order.orderCode,
                     order.openTime) = std::make_tuple(11, 101, 'b', 100, S(1), Age(2));
            verb == "binaryorder" ? ledger.OnBinaryOrder(order)
                                  : void(store.m_trade_BinaryOrder_table->Upsert(order, nullptr));
        } else if(verb == "hold") {
            // The optional word 3 is a stop-loss unless it is "new". The age comes from the last
            // word, so "hold H1 3" and "hold H2 3 9" are old while "hold H8 2 new" is new; the
            // bill is removed and inserted again to carry that open time.
            const bool stops = m_words.size() > 3 && m_words[3] != "new";
            trade_HoldBill hold = *market.AddHold(S(1), 'b', N(2), 0, stops ? N(3) : 0.0);
            store.m_trade_HoldBill_table->Remove(store.m_trade_HoldBill_table->Find(hold.orderCode));
            hold.openTime = Age(m_words.size() - 1);
            store.m_trade_HoldBill_table->Insert(hold);
        } else if(verb == "limit") {
            market.AddLimit(S(1), 'b', 9.5, N(2));
        } else if(verb == "drop") {
            // "drop hold CODE" removes a held bill and "drop limit CODE" a waiting limit, before
            // the next read.
            const wxString code = S(2);
            if(S(1) == std::string("hold")) {
                store.m_trade_HoldBill_table->Remove(store.m_trade_HoldBill_table->Find(code));
            } else {
                store.m_trade_Limit_table->Remove(store.m_trade_Limit_table->GetIndexByPrimary().find(code));
            }
        } else {
            // Any other verb must be read or readback, where readback is the read after the link
            // came back.
            ASSERT_TRUE(verb == "read" || verb == "readback") << verb;
            ledger.OnRecordsRead(verb == "readback");
        }
    }

    std::vector<std::string> m_words;
    // Stays -1 until the first lost or sent order.
    int m_judged = -1;
};

} // namespace

// A row for every rule: what kind of record, who else may have made it, and
// whether it is older than the send.
TEST(OrderLedgerEvidence, EachRuleSettlesOnlyWhatIsTheOrdersOwn)
{
    using F = OrderLedger::Fate;
    // Each rule's story names the records it needs and the fate it expects of the first order not
    // answered.
    constexpr F kNo = F::eNoAnswer, kMaybe = F::eMaybeCarriedOut, kDone = F::eCarriedOut,
                kNot = F::eNotCarriedOut, kRefused = F::eRefused;
    const struct
    {
        const char* rule;
        const char* story;
        F fate;
    } cases[] = {
        {"an answer in time refuses", "sent buy 2; refused no-money", kRefused},
        {"a late answer is still heard", "sent buy 2; late H7", kDone},
        {"a market fill of its shape", "lost buy 2; fill H5 1 2 new", kDone},
        {"a limit's fill is no market order's", "lost buy 2; fill H5 3 2 new; fill H5 1 2 new", kNo},
        {"a fill of a bill known at the send", "hold OLD 2; lost buy 2; fill OLD 1 2 new", kNo},
        {"a fill an answer named", "answered buy 2 H7; lost buy 2; fill H7 1 2 new", kNo},
        {"one fill, two orders alike", "lost buy 3; lost buy 3; fill H6 1 3 new", kMaybe},
        {"a fill older than the send", "lost buy 2; fill H5 1 2 2h", kNo},
        {"a limit row of its shape and price", "lost limit 2; limitrow L5 0 2 new", kDone},
        {"a limit row older than the send", "lost limit 2; limitrow L5 0 2 old", kNo},
        {"a cancel's row cancelled", "limit L1 4; lost cancel L1; limitrow L1 0 0 new", kDone},
        {"a cancel's row filled", "limit L1 4; lost cancel L1; limitrow L1 4 4 new", kNot},
        {"a modify's row with its stops", "hold H1 3; lost modify H1; holdrow H1 3 9 -", kDone},
        {"a bill close's own closed bill", "hold H1 3; lost close H1 3; bill C1 H1 3 3 new", kDone},
        {"a stop's close is no bill close's", "hold H1 3; lost close H1 3; bill C1 H1 3 1 new", kNo},
        {"a closed bill older than the send", "hold H1 3; lost close H1 3; bill C1 H1 3 3 old", kNo},
        {"its bill gone without it", "hold H1 3; lost close H1 3; holdrow H1 0 0 -", kNot},
        {"a delivery's delivery close", "hold H1 3; lost deliver H1; bill C1 H1 3 A new", kDone},
        {"a delivery's bill applied", "hold H1 3; lost deliver H1; holdrow H1 3 0 2", kDone},
        {"a position close's closed bills", "hold H1 1; lost side 2; bill C1 H1 1 3 new; bill C2 H1 1 3 new",
         kDone},
        {"a bill its answered bill close made",
         "hold H1 8; lost side 1; answered close H1 1 H1; bill C1 H1 1 3 new", kNo},
        {"a bill an answered position close made",
         "hold H1 8; answered side 1 -; lost close H1 1; bill C1 H1 1 3 new", kNo},
        {"a binary order of its shape", "lost binary 100; binaryorder B1 new", kDone},
        {"a binary order older than the send", "lost binary 100; binaryorder B1 old", kNo},
        {"read after the link came back: absent", "lost buy 7; readback", kNot},
        {"read on asking: absence proves nothing", "lost buy 7; read", kNo},
        {"read: a new bill of its shape", "lost buy 2; hold H8 2 new; read", kDone},
        {"read: a bill older than the send", "lost buy 2; hold H0001 2; readback", kNot},
        {"read: a limit waiting at the send, gone",
         "limit L1 5; lost buy 5; drop limit L1; hold H9 5 new; read", kMaybe},
        {"read: a limit answered since, gone", "lost buy 2; answered limit 2 L7; hold H9 2 new; readback",
         kMaybe},
        {"read: a new limit row", "lost limit 2; limit L8 2; readback", kDone},
        {"read: a cancelled limit gone", "limit L1 4; lost cancel L1; drop limit L1; readback", kDone},
        {"read: a cancelled limit gone, a bill of its shape",
         "limit L1 4; lost cancel L1; drop limit L1; hold H9 4 new; readback", kMaybe},
        {"read: a bill close's own closed bill", "hold H1 3; lost close H1 3; +bill C1 H1 3 3 new; read",
         kDone},
        {"read: its bill gone without its close", "hold H1 3; lost close H1 3; drop hold H1; read", kNot},
        {"read: a position close's closed bill", "hold H1 3; lost side 1; +bill C1 H1 1 3 new; read", kDone},
        {"read: a bill its answered bill close made",
         "hold H1 3; lost side 1; answered close H1 1 H1; +bill C1 H1 1 3 new; read", kNo},
        {"read: a binary order of its shape", "lost binary 100; +binaryorder B1 new; readback", kDone},
        {"read: its stops on the bill", "hold H2 3 9; lost modify H2; read", kDone},
        {"read: its bill delivered", "hold H1 3; lost deliver H1; +bill C1 H1 3 A new; drop hold H1; read",
         kDone},
    };
    // A fresh Story per case keeps each case from seeing another's orders or records, and a
    // failure prints the rule's name.
    for(const auto& c : cases) {
        Story story;
        EXPECT_EQ(c.fate, story.Tell(c.story)) << c.rule;
    }
}
