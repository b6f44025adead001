// Hold profit, quotes with spreads, and their sums, on a real record store.
#include "db/AccountProfitBook.h"
#include "db/RecordStore.h"
#include "db/TradeArithmetic.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Refuses every insert into the table it is attached to; used below to make adding a
// symbol_Property row fail.
class VetoAdd : public CActionTrigger<symbol_Property>
{
public:
    bool beforeAdd(const symbol_Property&, CTransaction*, void*) override { return false; }
};

class TradeProfit : public ::testing::Test
{
protected:
    // Every test starts from freshly created, empty tables.
    void SetUp() override { m_store.CreateTables(); }

    void AddAccount(int key, const char* currency)
    {
        user_Account account;
        account.accountKey = key;
        account.currency = currency;
        ASSERT_TRUE(m_store.m_user_Account_table->Insert(account).second);
    }

    // A symbol booked to `accountKey`, quoted in `currency`.
    void AddSymbol(int id, int accountKey, char marketType, const char* currency, double lastPrice,
                   int contractSize = 10)
    {
        symbol_Info symbol;
        symbol.symbolId = id;
        symbol.accountKey = accountKey;
        symbol.marketType = marketType;
        // Every symbol gets a bid spread of 10 points and an ask spread of 20; at 2 decimals that
        // is 0.10 and 0.20 away from the last price.
        symbol.bidSpreadPoints = 10;
        symbol.askSpreadPoints = 20;
        ASSERT_TRUE(m_store.m_symbol_Info_table->Insert(symbol).second);

        symbol_Property property;
        property.symbolId = id;
        property.digits = 2;
        property.contractSize = contractSize;
        property.currency = currency;
        ASSERT_TRUE(m_store.m_symbol_Property_table->Insert(property).second);

        symbol_price price;
        price.symbolId = id;
        price.digits = 2;
        price.lastPrice = lastPrice;
        ASSERT_TRUE(m_store.m_symbol_price_table->Insert(price).second);
    }

    void AddRate(const char* from, const char* to, double rate)
    {
        sys_CurrencyExchangeRate row;
        row.fromCurrency = from;
        row.toCurrency = to;
        row.rate = rate;
        ASSERT_TRUE(m_store.m_sys_CurrencyExchangeRate_table->Insert(row).second);
    }

    const trade_HoldBill& AddHold(const char* code, int accountKey, int symbolId, char side, double quantity,
                                  double holdPrice, double openPrice)
    {
        trade_HoldBill hold;
        hold.orderCode = code;
        hold.accountKey = accountKey;
        hold.symbolId = symbolId;
        hold.side = side;
        hold.quantity = quantity;
        hold.holdPrice = holdPrice;
        hold.openPrice = openPrice;
        const auto inserted = m_store.m_trade_HoldBill_table->Insert(hold);
        EXPECT_TRUE(inserted.second);
        // Returns the row held by the table, as Insert reports it, rather than the local copy.
        return *inserted.first;
    }

    const symbol_Info& Symbol(int id) { return *m_store.m_symbol_Info_table->GetIndexByPrimary().find(id); }
    const user_Account& Account(int key)
    {
        return *m_store.m_user_Account_table->GetIndexByPrimary().find(key);
    }

    void MovePrice(int symbolId, double lastPrice)
    {
        // Changes only lastPrice of the stored quote, through Modify keyed by symbol id.
        m_store.m_symbol_price_table->Modify(symbolId,
                                             [lastPrice](symbol_price& p) { p.lastPrice = lastPrice; });
    }
    void ChangeHold(const char* code, const std::function<void(trade_HoldBill&)>& change)
    {
        m_store.m_trade_HoldBill_table->Modify(wxString(code), change);
    }

    RecordStore m_store;
};

} // namespace

// Last price 100.00 at 2 decimals: bid is 100 - 10 × 0.01 = 99.9 and ask is 100 + 20 × 0.01 =
// 100.2.
TEST_F(TradeProfit, StopProfitBoundsSpreadTheLastPrice)
{
    AddAccount(1, "CNY");
    AddSymbol(7, 1, '1', "CNY", 100.0);
    double bid = -1;
    double ask = -1;
    EXPECT_TRUE(CalcStopProfitBounds(&m_store, Symbol(7), bid, ask));
    EXPECT_DOUBLE_EQ(bid, 99.9);
    EXPECT_DOUBLE_EQ(ask, 100.2);
}

// Symbol 9 has no property row, and the veto stops one from being added, so the call fails and
// overwrites both outputs, which held -1, with 0.
TEST_F(TradeProfit, StopProfitBoundsAreZeroWhenTheLinkFails)
{
    symbol_Info symbol;
    symbol.symbolId = 9;
    ASSERT_TRUE(m_store.m_symbol_Info_table->Insert(symbol).second);
    VetoAdd veto;
    m_store.m_symbol_Property_table->AddActionTrigger(&veto);
    double bid = -1;
    double ask = -1;
    EXPECT_FALSE(CalcStopProfitBounds(&m_store, Symbol(9), bid, ask));
    EXPECT_EQ(bid, 0.0);
    EXPECT_EQ(ask, 0.0);
    // Detached before the local veto leaves scope at the end of the test.
    m_store.m_symbol_Property_table->RemoveActionTrigger(&veto);

    // A null store fails as well.
    EXPECT_FALSE(CalcStopProfitBounds(nullptr, symbol, bid, ask));
}

TEST_F(TradeProfit, OtcHoldClosesOnTheOtherSideOfTheQuote)
{
    AddAccount(1, "CNY");
    AddSymbol(7, 1, '1', "CNY", 100.0);
    AddRate("CNY", "CNY", 1.0);
    // A buy closes at the bid 99.90, a sell at the ask 100.20; 10 units a lot.
    const trade_HoldBill& buy = AddHold("B1", 1, 7, 'b', 2, 99.0, 98.5);
    const trade_HoldBill& sell = AddHold("S1", 1, 7, 's', 1, 101.0, 100.0);
    // Hold-price mode closes the buy at the bid: (99.90 - 99.0) × 10 × 2 = 18. Open-price mode
    // uses 98.5: 1.40 × 20 = 28, and any other mode value acts as hold price.
    EXPECT_DOUBLE_EQ(CalcHoldProfit(&m_store, buy, kProfitFromHoldPrice), 18.0);
    EXPECT_DOUBLE_EQ(CalcHoldProfit(&m_store, buy, kProfitFromOpenPrice), 28.0);
    EXPECT_DOUBLE_EQ(CalcHoldProfit(&m_store, buy, 0), 18.0) << "other modes use the hold price";
    // The sell closes at the ask of 100.20: (101.0 - 100.20) × 10 = 8 from the hold price, (100.0
    // - 100.20) × 10 = -2 from the open price.
    EXPECT_DOUBLE_EQ(CalcHoldProfit(&m_store, sell, kProfitFromHoldPrice), 8.0);
    EXPECT_DOUBLE_EQ(CalcHoldProfit(&m_store, sell, kProfitFromOpenPrice), -2.0);
}

TEST_F(TradeProfit, OtherMarketsCloseAtTheLastPrice)
{
    AddAccount(1, "CNY");
    AddSymbol(8, 1, '2', "CNY", 100.0);
    const trade_HoldBill& buy = AddHold("B1", 1, 8, 'b', 1, 99.0, 99.0);
    // Market type '2' applies no spread: (100 - 99) × 10 × 1 = 10.
    EXPECT_DOUBLE_EQ(CalcHoldProfit(&m_store, buy, kProfitFromHoldPrice), 10.0);
}

TEST_F(TradeProfit, HoldWithoutAQuoteHasNoProfit)
{
    AddAccount(1, "CNY");
    AddSymbol(7, 1, '1', "CNY", 0.0);
    const trade_HoldBill& buy = AddHold("B1", 1, 7, 'b', 5, 99.0, 99.0);
    // A last price of 0 counts as no quote and gives 0, not the loss (0 - 99) × 50 that it would
    // otherwise mean.
    EXPECT_EQ(CalcHoldProfit(&m_store, buy, kProfitFromHoldPrice), 0.0);
}

TEST_F(TradeProfit, HoldOfAnUnknownSymbolOrWithoutAccountHasNoProfit)
{
    AddAccount(1, "CNY");
    AddSymbol(7, 2, '1', "CNY", 100.0); // its account 2 does not exist
    // Symbol 99 was never added.
    const trade_HoldBill& orphan = AddHold("O1", 1, 99, 'b', 1, 99.0, 99.0);
    const trade_HoldBill& noAccount = AddHold("N1", 1, 7, 'b', 1, 99.0, 99.0);
    EXPECT_EQ(CalcHoldProfit(&m_store, orphan, kProfitFromHoldPrice), 0.0);
    EXPECT_EQ(CalcHoldProfit(&m_store, noAccount, kProfitFromHoldPrice), 0.0);
    EXPECT_EQ(CalcHoldProfit(nullptr, noAccount, kProfitFromHoldPrice), 0.0);
}

// No rate row exists at first: the first computation adds CNY to CNY at 1.0, and the second finds
// that row and adds no other.
TEST_F(TradeProfit, OwnCurrencyWithoutRateRowGetsRateOneOnFirstUse)
{
    AddAccount(1, "CNY");
    AddSymbol(8, 1, '2', "CNY", 100.0);
    const trade_HoldBill& buy = AddHold("B1", 1, 8, 'b', 1, 99.0, 99.0);
    ASSERT_EQ(m_store.m_sys_CurrencyExchangeRate_table->GetContainer().size(), 0u);
    EXPECT_DOUBLE_EQ(CalcHoldProfit(&m_store, buy, kProfitFromHoldPrice), 10.0);
    const auto& rates = m_store.m_sys_CurrencyExchangeRate_table->GetContainer();
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates.begin()->rate, 1.0);
    CalcHoldProfit(&m_store, buy, kProfitFromHoldPrice);
    EXPECT_EQ(rates.size(), 1u);
}

TEST_F(TradeProfit, ForeignCurrencyNeedsARate)
{
    AddAccount(1, "CNY");
    AddSymbol(8, 1, '2', "USD", 100.0);
    const trade_HoldBill& buy = AddHold("B1", 1, 8, 'b', 1, 99.0, 99.0);
    // Without a USD to CNY row the profit is 0, and, unlike the own-currency case, no row is
    // created.
    EXPECT_EQ(CalcHoldProfit(&m_store, buy, kProfitFromHoldPrice), 0.0);
    EXPECT_EQ(m_store.m_sys_CurrencyExchangeRate_table->GetContainer().size(), 0u);

    AddRate("USD", "CNY", 7.0);
    // (100 - 99) × 10 = 10 USD, times 7 = 70 CNY.
    EXPECT_DOUBLE_EQ(CalcHoldProfit(&m_store, buy, kProfitFromHoldPrice), 70.0);
}

TEST_F(TradeProfit, ProfitIsInTheCurrencyOfTheSymbolsAccount)
{
    AddAccount(1, "CNY");
    AddAccount(2, "USD");
    AddSymbol(8, 1, '2', "USD", 100.0);
    AddRate("USD", "CNY", 7.0);
    // The hold names the USD account, but the symbol books to the CNY one.
    const trade_HoldBill& buy = AddHold("B1", 2, 8, 'b', 1, 99.0, 99.0);
    // The currency comes from symbol 8's account 1, so the USD to CNY rate applies and gives 70,
    // not the 10 the hold's own USD account would give.
    EXPECT_DOUBLE_EQ(CalcHoldProfit(&m_store, buy, kProfitFromHoldPrice), 70.0);
}

TEST_F(TradeProfit, ProfitIsRoundedToCents)
{
    AddAccount(1, "CNY");
    // With contract size 1, (100 - 99) × 1 × 0.125 = 0.125, a half cent that rounds away from zero
    // to ±0.13.
    AddSymbol(8, 1, '2', "CNY", 100.0, 1);
    const trade_HoldBill& buy = AddHold("B1", 1, 8, 'b', 0.125, 99.0, 99.0);
    const trade_HoldBill& sell = AddHold("S1", 1, 8, 's', 0.125, 99.0, 99.0);
    EXPECT_DOUBLE_EQ(CalcHoldProfit(&m_store, buy, kProfitFromHoldPrice), 0.13);
    EXPECT_DOUBLE_EQ(CalcHoldProfit(&m_store, sell, kProfitFromHoldPrice), -0.13);
}

TEST_F(TradeProfit, SumsOverTheAccountAndOverTheSymbol)
{
    AddAccount(1, "CNY");
    AddAccount(2, "CNY");
    AddSymbol(7, 1, '2', "CNY", 100.0);
    AddSymbol(8, 1, '2', "CNY", 50.0);
    AddHold("A", 1, 7, 'b', 1, 99.0, 90.0);   // 10 (hold) / 100 (open)
    AddHold("B", 1, 8, 's', 2, 51.0, 52.0);   // 20 / 40
    AddHold("C", 2, 7, 's', 1, 101.0, 101.0); // 10 / 10

    // Account 1 holds A and B: 10 + 20 = 30 by hold price and 100 + 40 = 140 by open price. C
    // belongs to account 2 and is not counted.
    EXPECT_DOUBLE_EQ(SumHoldProfit(&m_store, *m_store.m_user_Account_table->GetIndexByPrimary().find(1),
                                   kProfitFromHoldPrice),
                     30.0);
    EXPECT_DOUBLE_EQ(SumHoldProfit(&m_store, *m_store.m_user_Account_table->GetIndexByPrimary().find(1),
                                   kProfitFromOpenPrice),
                     140.0);
    // Position sums take every account's bills of a symbol at hold price: symbol 7 is A's 10 plus
    // C's 10. The id -1 sums all bills (40), and an id with no bills gives 0.
    EXPECT_DOUBLE_EQ(SumPositionProfit(&m_store, 7), 20.0);
    EXPECT_DOUBLE_EQ(SumPositionProfit(&m_store, 8), 20.0);
    EXPECT_DOUBLE_EQ(SumPositionProfit(&m_store, -1), 40.0);
    EXPECT_EQ(SumPositionProfit(&m_store, 99), 0.0);

    user_Account stranger;
    stranger.accountKey = 42;
    // An account that is not in the table sums to 0.
    EXPECT_EQ(SumHoldProfit(&m_store, stranger, kProfitFromHoldPrice), 0.0);
}

// The book against the full sum: prices, bills, accounts of bills and rates
// change, and each account's profit stays what its bills add up to.
TEST_F(TradeProfit, TheBookKeepsEveryAccountAtTheSumOfItsBills)
{
    // Symbol 7 books to account 1 but bill D, of account 2, holds it, so a tick of 7 must move
    // both accounts.
    AddAccount(1, "CNY");
    AddAccount(2, "USD");
    AddSymbol(7, 1, '1', "CNY", 100.0);
    AddSymbol(8, 1, '2', "USD", 50.0);
    // Contract size 3.
    AddSymbol(9, 2, '2', "USD", 20.0, 3);
    AddRate("CNY", "CNY", 1.0);
    AddRate("USD", "CNY", 7.0);
    AddRate("USD", "USD", 1.0);
    AddHold("A", 1, 7, 'b', 2, 99.0, 90.0);
    AddHold("B", 1, 8, 's', 1, 51.0, 52.0);
    AccountProfitBook book(&m_store); // made over bills already there
    AddHold("C", 2, 9, 'b', 4, 19.5, 19.0);
    AddHold("D", 2, 7, 's', 0.125, 101.0, 101.0); // a bill of another account's symbol

    // Each step changes the store. For price steps, pricedSymbol is passed to OnPrice and moved
    // lists the accounts it must report, in any order; an unchanged price and a symbol without
    // bills report none.
    const struct
    {
        const char* name;
        std::function<void()> step;
        int pricedSymbol; // 0: no price push
        std::vector<int> moved;
    } steps[] = {
        {"a tick of 7", [&] { MovePrice(7, 100.37); }, 7, {1, 2}},
        {"another tick of 7", [&] { MovePrice(7, 100.41); }, 7, {1, 2}},
        {"a tick of 8", [&] { MovePrice(8, 49.99); }, 8, {1}},
        {"the same price again", [&] { MovePrice(8, 49.99); }, 8, {}},
        {"a tick of a symbol without bills", [&] {}, 42, {}},
        {"more quantity", [&] { ChangeHold("C", [](trade_HoldBill& h) { h.quantity = 5; }); }, 0, {}},
        {"a bill moves to the other account",
         [&] { ChangeHold("B", [](trade_HoldBill& h) { h.accountKey = 2; }); },
         0,
         {}},
        {"a new bill", [&] { AddHold("E", 1, 9, 's', 2, 21.0, 21.0); }, 0, {}},
        {"a bill closes",
         [&] {
             auto& table = *m_store.m_trade_HoldBill_table;
             // Removed with the default second argument, unlike the removal of C further down.
             table.Remove(table.Find("A"));
         },
         0,
         {}},
        {"the rate moves",
         [&] {
             auto& rates = *m_store.m_sys_CurrencyExchangeRate_table;
             // The stored row is copied, its rate changed and written back with Update, so the
             // existing USD to CNY row changes and no new row is added.
             sys_CurrencyExchangeRate changed = *rates.GetExchangeRate("USD", "CNY");
             changed.rate = 7.25;
             rates.Update(rates.GetExchangeRate("USD", "CNY"), changed);
         },
         0,
         {}},
        {"a tick after the rate", [&] { MovePrice(9, 20.5); }, 9, {1, 2}},
        {"a bill removed without telling anyone",
         [&] {
             auto& table = *m_store.m_trade_HoldBill_table;
             // Removed with false as the second argument; the checks below still require the book
             // to equal the recomputed sum.
             table.Remove(table.Find("C"), false);
         },
         0,
         {}},
    };
    for(const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        if(s.pricedSymbol != 0) {
            std::vector<int> changed;
            // Only price steps call OnPrice, so the book has to follow changes to bills, their
            // accounts and rates without any call.
            book.OnPrice(s.pricedSymbol, changed);
            std::sort(changed.begin(), changed.end());
            std::vector<int> expected = s.moved;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(changed, expected);
        }
        for(int key : {1, 2}) {
            const double sum = SumHoldProfit(&m_store, Account(key), kProfitFromHoldPrice);
            EXPECT_NEAR(book.Profit(key), sum, 1e-9) << "account " << key;
            // Beyond being within 1e-9, both must also round to the same whole number of cents.
            EXPECT_EQ(std::llround(book.Profit(key) * 100), std::llround(sum * 100)) << "account " << key;
        }
    }
    // An account with no bills reads 0.
    EXPECT_EQ(book.Profit(42), 0.0);

    // A second login's book over the same bills: each counts them after the other.
    AccountProfitBook second(&m_store);
    for(double price : {100.5, 100.75}) {
        MovePrice(7, price);
        std::vector<int> changed;
        book.OnPrice(7, changed);
        // Both books append to the same vector, whose contents are not checked here; only their
        // profits are compared.
        second.OnPrice(7, changed);
        for(int key : {1, 2}) {
            const long long sum =
                std::llround(SumHoldProfit(&m_store, Account(key), kProfitFromHoldPrice) * 100);
            EXPECT_EQ(std::llround(book.Profit(key) * 100), sum) << "account " << key;
            EXPECT_EQ(std::llround(second.Profit(key) * 100), sum) << "account " << key;
        }
    }
}

TEST_F(TradeProfit, ANonFiniteShareLeavesTheSumOnceItsBillDoes)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    AddAccount(1, "CNY");
    AddSymbol(7, 1, '2', "CNY", 100.0);
    AddRate("CNY", "CNY", 1.0);
    AddHold("A", 1, 7, 'b', 1, 99.0, 99.0); // 10
    AccountProfitBook book(&m_store);
    // Bill A alone: (100 - 99) × 10 = 10.
    EXPECT_DOUBLE_EQ(book.Profit(1), 10.0);

    // finite says whether both the book and the full sum must be finite; profit is compared only
    // when they are.
    const struct
    {
        const char* name;
        std::function<void()> step;
        int pricedSymbol;
        bool finite;
        double profit;
    } steps[] = {
        {"a bill priced NaN", [&] { AddHold("N", 1, 7, 'b', 1, kNaN, kNaN); }, 0, false, 0},
        {"a tick while it stands", [&] { MovePrice(7, 101.0); }, 7, false, 0},
        {"the bill gets a price", [&] { ChangeHold("N", [](trade_HoldBill& h) { h.holdPrice = 100.0; }); }, 0,
         true, 30.0},
        {"a price beyond every sum", [&] { MovePrice(7, 1e307); }, 7, false, 0},
        {"back to a price", [&] { MovePrice(7, 102.0); }, 7, true, 50.0},
        {"NaN again, then its bill goes",
         [&] {
             // The quantity becomes NaN before the removal, so the bill leaves while its share is
             // NaN; afterwards the book must be back to A's finite 30 at 102.
             ChangeHold("N", [&](trade_HoldBill& h) { h.quantity = kNaN; });
             auto& table = *m_store.m_trade_HoldBill_table;
             table.Remove(table.Find("N"));
         },
         0, true, 30.0},
    };
    // At 101 with N at 100: A's (101 - 99) × 10 = 20 plus N's 10 gives 30. At 1e307 each share is
    // near 1e308 and their sum overflows; at 102 it is 30 + 20 = 50.
    for(const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        if(s.pricedSymbol != 0) {
            std::vector<int> changed;
            book.OnPrice(s.pricedSymbol, changed);
        }
        const double sum = SumHoldProfit(&m_store, Account(1), kProfitFromHoldPrice);
        EXPECT_EQ(std::isfinite(book.Profit(1)), s.finite);
        EXPECT_EQ(std::isfinite(sum), s.finite);
        if(s.finite) {
            EXPECT_DOUBLE_EQ(book.Profit(1), s.profit);
            EXPECT_DOUBLE_EQ(sum, s.profit);
        }
    }
}
