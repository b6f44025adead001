#pragma once
// The one-character codes of the order structures, by name.

namespace tradeapi {

// sFFixSetOrder::orderType, and sFFixTrade::orderType of the fill it made.
namespace OrderType {
constexpr char kMarketOpen = '1';
constexpr char kMarketClose = '2';
constexpr char kLimit = '3';
constexpr char kStop = '4';
// Market type '2' (aggregate).
constexpr char kAggregateLimitOpen = 'B';
constexpr char kAggregateMarketOpen = 'C';
constexpr char kAggregateLimitClose = 'D';
constexpr char kAggregateMarketClose = 'E';
// Market type '4'.
constexpr char kBinary = 'F';
} // namespace OrderType

// sFFixCloseBill::closeType: who closed the bill.
namespace CloseType {
constexpr char kStopLoss = '1';
constexpr char kTakeProfit = '2';
constexpr char kTraders = '3'; // a close the trader asked for ("MarketClose")
constexpr char kRisk = '9';
constexpr char kDelivery = 'A';
} // namespace CloseType

} // namespace tradeapi
