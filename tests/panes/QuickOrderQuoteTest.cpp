// The quick-trade panel's prices, checks and market orders, without a
// display: the bytes of a request for an OTC and an aggregate symbol.
#include "panes/QuickOrderQuote.h"

#include "SymbolBoardFixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh store holding symbol 101, an OTC symbol, and 201, the aggregate one; the
// tests read 101 with a point of 0.001.
class QuickOrderQuoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables must exist before any symbol rows are added to them.
        store.CreateTables();
        // digits 3: a point is 0.001; quotes 10.498 / 10.503.
        AddBoardSymbol(store, {101, "AG", "Silver", '1', 1, 3, 10.5, 3, 2});
        AddBoardSymbol(store, {201, "CU", "Copper", '2', 2, 1, 68500.0, 5, 5});
        // Symbol 101 gets stop distances of 10 and 20 points, and margin texts that the request
        // tests read back: "0.08" comes out as 0.08 on a buy, and "n/a" as 0 on a sell.
        store.m_symbol_Info_table->Modify(101, [](symbol_Info& s) {
            s.stopLossPoints = 10;
            s.takeProfitPoints = 20;
            s.marginType = '2';
            s.buyMarginList.Add("0.08");
            s.sellMarginList.Add("n/a");
        });
    }
    // Each call builds a new quote from the store as it stands, so a quote taken after MoveLast
    // sees the new price.
    QuickOrderQuote Quote(int id) { return QuickOrderQuote(&store, *FindBoardSymbol(store, id)); }

    RecordStore store;
};

TEST_F(QuickOrderQuoteTest, CaptionAndQuotesComeFromTheStoredPrice)
{
    const QuickOrderQuote ag = Quote(101);
    ASSERT_TRUE(ag.IsValid());
    EXPECT_DOUBLE_EQ(ag.GetBuyQuote(), 10.503);
    EXPECT_DOUBLE_EQ(ag.GetSellQuote(), 10.498);
    EXPECT_EQ(ag.Caption(), "Silver  Bid 10.498 / Ask 10.503");
    EXPECT_EQ(Quote(201).Caption(), "68500.0"); // the aggregate price alone
    // Moving the last price to 11.0 shifts both quotes by 0.5, to 10.998 and 11.003.
    MoveLast(store, 101, 11.0);
    EXPECT_EQ(Quote(101).Caption(), "Silver  Bid 10.998 / Ask 11.003");
}

TEST_F(QuickOrderQuoteTest, StopsAreCheckedAgainstTheDistancesAndZeroIsNone)
{
    const QuickOrderQuote ag = Quote(101);
    // A buy is measured from the sell quote: take profit must be at least 10.498 + 0.020 = 10.518,
    // and stop loss at most 10.498 - 0.010 = 10.488.
    const double takeProfitLimit = ag.GetSellQuote() + 20 * ag.GetPoint();
    const double stopLossLimit = ag.GetSellQuote() - 10 * ag.GetPoint();
    struct Case
    {
        char side;
        double stopLoss;
        double takeProfit;
        const char* message;
    };
    // A sell is measured from the buy quote 10.503: take profit at most 10.483, stop loss at least
    // 10.513; a zero price always passes.
    const Case cases[] = {
        {'b', 0.0, 0.0, ""},
        {'b', 0.0, takeProfitLimit, ""}, // exactly at the limit passes
        {'b', 0.0, takeProfitLimit - 0.001, "Take Profit Price Invalid"},
        {'b', stopLossLimit, 0.0, ""},
        {'b', stopLossLimit + 0.001, 0.0, "Stop Loss Price Invalid"},
        {'s', 0.0, ag.GetBuyQuote() - 20 * ag.GetPoint(), ""},
        {'s', 0.0, ag.GetBuyQuote(), "Take Profit Price Invalid"},
        {'s', ag.GetBuyQuote() + 10 * ag.GetPoint(), 0.0, ""},
        {'s', ag.GetBuyQuote(), 0.0, "Stop Loss Price Invalid"},
    };
    for(const Case& c : cases) {
        // The side and prices are printed so a failing case can be found.
        EXPECT_EQ(ag.CheckStops(c.side, c.stopLoss, c.takeProfit), c.message)
            << c.side << " " << c.stopLoss << " " << c.takeProfit;
    }
}

TEST_F(QuickOrderQuoteTest, RequestBytesOfAnOtcAndAnAggregateOrder)
{
    QuickOrderQuote::Inputs inputs;
    inputs.quantity = 3;
    inputs.usePointDiff = false;
    inputs.pointDiff = 7;
    inputs.stopLoss = 10.0;
    inputs.takeProfit = 11.0;
    sFFixSetOrder expected;
    // Zeroing the whole struct, padding included, lets memcmp compare it byte for byte with the
    // built request.
    std::memset(&expected, 0, sizeof expected);
    expected.accountKey = 11;
    expected.side = 'b';
    expected.price = Quote(101).GetBuyQuote();
    expected.quantity = 3;
    expected.orderType = '1';
    expected.buySpreadPoints = 3;
    expected.sellSpreadPoints = 2;
    expected.pointDiff = 10000; // "biggest diff" off
    expected.stopLoss = 10.0;
    expected.takeProfit = 11.0;
    expected.symbolId = 101;
    expected.marginTradeType = '2';
    expected.sideListValue = 0.08;
    const sFFixSetOrder buy = Quote(101).BuildRequest('b', inputs);
    EXPECT_EQ(std::memcmp(&buy, &expected, sizeof buy), 0);

    // Sell takes the sell quote; a side value that is no number is 0.
    inputs.usePointDiff = true;
    // With the point difference switched on, the given 7 is passed through.
    const sFFixSetOrder sell = Quote(101).BuildRequest('s', inputs);
    EXPECT_DOUBLE_EQ(sell.price, Quote(101).GetSellQuote());
    EXPECT_EQ(sell.pointDiff, 7);
    EXPECT_EQ(sell.sideListValue, 0.0);

    // The aggregate market opens at its price with its own code.
    const sFFixSetOrder cu = Quote(201).BuildRequest('s', inputs);
    // The OTC request above carries order type '1'; the aggregate market uses 'C'.
    EXPECT_EQ(cu.orderType, 'C');
    EXPECT_DOUBLE_EQ(cu.price, 68500.0);
    EXPECT_EQ(cu.symbolId, 201);
}

} // namespace
