// The rule every order window applies before its confirmation and at the
// final OK: what each request is refused for, and a Max that counts the
// account's orders still in flight as carried out.
#include "orders/FinalOrderCheck.h"

#include "OrderTestMarket.h"
#include "connection/OrderLedger.h"
#include "connection/RequestNotify.h"
#include "orders/OrderKinds.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <tradeapi/FixedText.h>

namespace {

using V = FinalOrderCheck::Verdict;

sFFixSetOrder Buy(double quantity, char type = '1', double price = 10.03)
{
    return BuyOrder(quantity, type, price);
}

template <class Request> Request WithCode(const char* code)
{
    Request request{};
    tradeapi::SetFixedText(request.orderCode, code);
    return request;
}

} // namespace

TEST(FinalOrderCheck, EachRequestIsRefusedForWhatItsRecordsAndPricesNoLongerAllow)
{
    OrderTestMarket market;
    market.AddHold("H1", 'b', 3);
    struct Case
    {
        const char* name;
        std::function<void()> change;
        OrderRequest request;
        int kind;
        V::Failure failure;
    };
    sFFixSetOrder stopTooHigh = Buy(1);
    stopTooHigh.stopLoss = 9.99;
    sFFixHoldBillDelivery withdraw = WithCode<sFFixHoldBillDelivery>("H1");
    withdraw.apply = '0';
    const Case cases[] = {
        {"a buy within the Max", {}, Buy(1), eOpen, V::ePassed},
        {"above the Max", {}, Buy(51), eOpen, V::eQuantity},
        {"nothing to buy", {}, Buy(0), eOpen, V::eQuantity},
        {"a stop-loss inside its bound", {}, stopTooHigh, eOpen, V::eStopLoss},
        {"a limit order without a price", {}, Buy(1, '3', 0.0), eOpen, V::eLimitPrice},
        {"a modify of a bill gone", {}, WithCode<sFFixModifyOrder>("H9"), eModify, V::eRecord},
        {"a cancel of a limit order gone", {}, WithCode<sFFixCancelOrder>("L9"), eCancel, V::eRecord},
        {"a withdrawal never applied for", {}, withdraw, eDelivery, V::eDelivery},
        {"a market order at a stale quote",
         [&] { market.store.m_symbol_price_table->Modify(101, [](symbol_price& p) { p.live = false; }); },
         Buy(1), eOpen, V::eStaleQuote},
    };
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if(c.change) {
            c.change();
        }
        const V verdict = FinalOrderCheck::Check(&market.store, c.kind, c.request);
        EXPECT_EQ(c.failure, verdict.failure);
        EXPECT_EQ(c.failure == V::ePassed, verdict.message.empty()) << verdict.message;
    }
}

TEST(FinalOrderCheck, TheMaxCountsTheAccountsOrdersInFlightAndNotThoseSettled)
{
    OrderTestMarket market;
    market.store.m_user_Account_table->Modify(11, [](user_Account& account) { account.netValue = 30.0; });
    RequestNotify registry;
    OrderLedger ledger(&market.store, &registry);
    // 30 pays the margin of 29 units at 1.003.
    EXPECT_TRUE(FinalOrderCheck::Check(&market.store, eOpen, Buy(28), &ledger).Passed());

    // Another window's 10 on their way, its answer not come: their margin
    // (10.03) and the spread they lose at once (0.50) leave room for 19.
    ledger.Add(900, Buy(10));
    const V verdict = FinalOrderCheck::Check(&market.store, eOpen, Buy(20), &ledger);
    EXPECT_EQ(V::eQuantity, verdict.failure);
    EXPECT_EQ(19, verdict.maxQuantity);
    EXPECT_EQ("Quantity Error! (1~19)", verdict.message);

    registry.NotifyResponse(900, 31, "refused");
    EXPECT_TRUE(FinalOrderCheck::Check(&market.store, eOpen, Buy(28), &ledger).Passed());
}
