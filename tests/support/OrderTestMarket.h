/*
 * Builds an in-memory RecordStore for the order tests. The constructor creates the tables and
 * seeds an account, an exchange rate and two symbols. The Add helpers then insert further rows
 * straight into the tables and return pointers to the stored rows. Those pointers point into
 * `store`, so they live no longer than this object.
 */
#pragma once

// A record store with a small market for the order tests: account 11 (CNY),
// symbol 101 "AG" (OTC, two decimals, last 10.00, buy spread 3, sell spread 2,
// limit distance 10, stop-loss and take-profit distance 5) and symbol 201
// "CU" (aggregate market '2'), plus helpers for bills, limit orders and
// positions.
#include "db/RecordStore.h"

#include <boost/tuple/tuple.hpp>
#include <cstring>
#include <gtest/gtest.h>
#include <tradeapi/FFixOrder.h>

class OrderTestMarket
{
public:
    OrderTestMarket()
    {
        store.CreateTables();
        user_Account account;
        account.accountKey = 11;
        account.currency = "CNY";
        account.netValue = 100000.0;
        store.m_user_Account_table->Insert(account);

        // An identity rate, so a lookup from the account's currency to itself finds a row with
        // rate 1.
        sys_CurrencyExchangeRate rate;
        rate.fromCurrency = "CNY";
        rate.toCurrency = "CNY";
        rate.rate = 1.0;
        store.m_sys_CurrencyExchangeRate_table->Insert(rate);

        AddSymbol(101, "AG", "Silver", '1', 2, 10.0);
        AddSymbol(201, "CU", "Copper", '2', 1, 68500.0);
    }

    // Writes three rows under one id: a symbol_Info for account 11 (spreads, distances, margin
    // type '2' with a 0.1 buy and sell margin), a symbol_Property (contract size 1, at most 50 per
    // order and 500 held) and a live symbol_price. Every symbol gets the same trading parameters;
    // only the code, name, market type, digits and last price differ.
    void AddSymbol(int id, const char* code, const char* name, char marketType, int digits, double last)
    {
        symbol_Info symbol;
        symbol.symbolId = id;
        symbol.accountKey = 11;
        symbol.symbolCode = code;
        symbol.marketType = marketType;
        symbol.askSpreadPoints = 3;
        symbol.bidSpreadPoints = 2;
        symbol.limitPoints = 10;
        symbol.stopLossPoints = 5;
        symbol.takeProfitPoints = 5;
        symbol.marginType = '2';
        symbol.buyMarginList.Add("0.1");
        symbol.sellMarginList.Add("0.1");
        store.m_symbol_Info_table->Insert(symbol);

        symbol_Property property;
        property.symbolId = id;
        property.symbolCode = code;
        property.symbolName = name;
        property.digits = digits;
        property.contractSize = 1;
        property.maxOrderQuantity = 50;
        property.maxHoldQuantity = 500;
        property.currency = "CNY";
        store.m_symbol_Property_table->Insert(property);

        symbol_price price;
        price.symbolId = id;
        price.digits = digits;
        price.lastPrice = last;
        price.live = true;
        store.m_symbol_price_table->Insert(price);
    }

    // A new quote through the table, so that its observers hear of it.
    void SetPrice(int symbolId, double last)
    {
        auto& table = *store.m_symbol_price_table;
        const auto found = table.GetIndexByPrimary().find(symbolId);
        // ASSERT_ macros return from this void function on failure, so an unknown symbol id ends
        // the helper with the table unchanged.
        ASSERT_NE(found, table.GetIndexByPrimary().end());
        // The stored row is copied, edited and written back through Update rather than changed in
        // place.
        symbol_price changed = *found;
        changed.lastPrice = last;
        ASSERT_TRUE(table.Update(found, changed));
    }

    // Adds an open bill on symbol 101 for account 11 with hold price 9.5. Zero stop-loss and
    // take-profit values are stored as given.
    const trade_HoldBill* AddHold(const char* code, char side, double quantity, char deliveryType = 0,
                                  double stopLoss = 0.0, double takeProfit = 0.0)
    {
        trade_HoldBill hold;
        hold.orderCode = code;
        hold.accountKey = 11;
        hold.symbolId = 101;
        hold.side = side;
        hold.quantity = quantity;
        hold.holdPrice = 9.5;
        hold.deliveryType = deliveryType;
        hold.stopLoss = stopLoss;
        hold.takeProfit = takeProfit;
        return &*store.m_trade_HoldBill_table->Insert(hold).first;
    }

    // Adds a pending limit order on symbol 101 for account 11 with the given side, price and
    // quantity.
    const trade_Limit* AddLimit(const char* code, char side, double price, double quantity)
    {
        trade_Limit limit;
        limit.orderCode = code;
        limit.accountKey = 11;
        limit.symbolId = 101;
        limit.side = side;
        limit.orderPrice = price;
        limit.quantityOrder = quantity;
        return &*store.m_trade_Limit_table->Insert(limit).first;
    }

    // Unlike the other helpers, this one takes the account key, so a position can be made for an
    // account that has no account row.
    const trade_Position* AddPosition(int accountKey, double buyQuantity, double sellQuantity)
    {
        trade_Position position;
        position.accountKey = accountKey;
        position.symbolId = 101;
        position.buyQuantity = buyQuantity;
        position.sellQuantity = sellQuantity;
        return &*store.m_trade_Position_table->Insert(position).first;
    }

    // The find result is dereferenced without a check, so the id must be 101, 201 or one passed to
    // AddSymbol.
    const symbol_Info* Symbol(int id) const
    {
        return &*store.m_symbol_Info_table->GetIndexByPrimary().find(id);
    }

    RecordStore store;
};

// A buy of symbol 101 for account 11 as an order window fills it.
inline sFFixSetOrder BuyOrder(double quantity, char type = '1', double price = 10.03)
{
    // memset zeroes every field, including those not set below, so the order starts from a known
    // state.
    sFFixSetOrder order;
    std::memset(&order, 0, sizeof order);
    order.accountKey = 11;
    order.symbolId = 101;
    order.side = 'b';
    order.orderType = type;
    order.quantity = quantity;
    // The default 10.03 is the last price 10.00 plus the buy spread of 3 points at two decimals.
    order.price = price;
    return order;
}
