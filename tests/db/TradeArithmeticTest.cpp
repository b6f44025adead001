/*
 * Checks the plain trade arithmetic: points turned into a price through a power of ten with capped
 * decimals, rounding to cents half away from zero, point profit of a position by side, and the
 * risk rate by account kind. The cases pin the edges: decimals beyond ±7 clamp, rounding agrees
 * with std::round for every sign, zero and infinity, and rates that would divide by zero or grow
 * too large give kMeaninglessRiskRate.
 */
#include "db/TradeArithmetic.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// The sign of the decimals sets the sign of the price: 15 points at 2 is 0.15, at -2 it is -0.15.
TEST(PointsToPrice, PowerOfTenWithSignAndCap)
{
    EXPECT_DOUBLE_EQ(PointsToPrice(15, 2), 0.15);
    EXPECT_DOUBLE_EQ(PointsToPrice(15, -2), -0.15);
    // Nine decimals act as seven, so 1 point is 1e-7.
    EXPECT_DOUBLE_EQ(PointsToPrice(1, 9), 1e-7);
    EXPECT_DOUBLE_EQ(PointsToPrice(1, 7), 1e-7);
    EXPECT_DOUBLE_EQ(PointsToPrice(3, 0), 3.0);
    EXPECT_DOUBLE_EQ(PointsToPrice(-4, 1), -0.4);
    EXPECT_DOUBLE_EQ(PointsToPrice(0, 5), 0.0);
    EXPECT_DOUBLE_EQ(PointsToPrice(2, -9), -2e-7);
}

// kMinInt has no positive int counterpart, yet it still clamps to -7 and gives -3e-7.
TEST(PointsToPrice, EveryIntOfDecimalsStaysWithinTheTable)
{
    struct Case
    {
        int digits;
        double price; // of 3 points
    };
    const Case cases[] = {
        {std::numeric_limits<int>::min(), -3e-7},
        {std::numeric_limits<int>::min() + 1, -3e-7},
        {-8, -3e-7},
        {-7, -3e-7},
        {7, 3e-7},
        {8, 3e-7},
        {std::numeric_limits<int>::max(), 3e-7},
    };
    for(const Case& c : cases) {
        EXPECT_DOUBLE_EQ(PointsToPrice(3, c.digits), c.price) << "digits " << c.digits;
    }
}

TEST(RoundToCents, HalvesGoAwayFromZero)
{
    // 0.125 × 100 is exactly 12.5, a true half, so it goes to 0.13, and -0.125 mirrors to -0.13.
    EXPECT_DOUBLE_EQ(RoundToCents(0.125), 0.13);
    EXPECT_DOUBLE_EQ(RoundToCents(-0.125), -0.13);
    EXPECT_DOUBLE_EQ(RoundToCents(0.124), 0.12);
    EXPECT_DOUBLE_EQ(RoundToCents(-0.124), -0.12);
    EXPECT_DOUBLE_EQ(RoundToCents(2.5), 2.5);
    EXPECT_DOUBLE_EQ(RoundToCents(0.0), 0.0);
}

TEST(RoundToCents, RoundsAsTheLibraryDoes)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 0.49999999999999994 is the largest double below 0.5, where adding 0.5 and flooring would
    // give 1. 4503599627370495.5 lies where doubles step by 0.5, and -0.0 and -0.3 must keep the
    // negative sign std::round gives them.
    for(double value : {0.5, -0.5, 2.5, -2.5, 0.49999999999999994, -0.3, -0.0, 1234567.5, 4503599627370495.5,
                        1e17, -1e17, inf, -inf}) {
        EXPECT_EQ(std::signbit(RoundHalfAway(value)), std::signbit(std::round(value))) << value;
        EXPECT_EQ(RoundHalfAway(value), std::round(value)) << value;
    }
    EXPECT_TRUE(std::isnan(RoundHalfAway(std::numeric_limits<double>::quiet_NaN())));
}

TEST(RoundToCents, AValueTooLargeForCentsStaysFinite)
{
    // 1e308 × 100 would overflow a double, yet the result stays the finite 1e308.
    EXPECT_EQ(RoundToCents(1e308), 1e308);
    EXPECT_EQ(RoundToCents(-1e308), -1e308);
    EXPECT_TRUE(std::isinf(RoundToCents(std::numeric_limits<double>::infinity())));
}

TEST(CalcProfitPoints, BuyGainsWhenThePriceRisesAndSellWhenItFalls)
{
    // (101.5 - 100) × 10 × 1.0 = 15 for a buy and -15 for a sell; a sell from 100 down to 98 gives
    // 2 × 2 × 0.5 = 2.
    EXPECT_DOUBLE_EQ(CalcProfitPoints('b', 100.0, 101.5, 10, 1.0), 15.0);
    EXPECT_DOUBLE_EQ(CalcProfitPoints('s', 100.0, 101.5, 10, 1.0), -15.0);
    EXPECT_DOUBLE_EQ(CalcProfitPoints('s', 100.0, 98.0, 2, 0.5), 2.0);
    // Every side but 'b' counts as a sell.
    EXPECT_DOUBLE_EQ(CalcProfitPoints(0, 100.0, 98.0, 2, 1.0), 4.0);
}

TEST(CalcProfitPoints, RoundsToCentsAtTheHalves)
{
    // A one-unit move of 0.125 gives a half cent and rounds away from zero to ±0.13; 0.001 × 3 =
    // 0.003 rounds to 0.
    EXPECT_DOUBLE_EQ(CalcProfitPoints('b', 0.0, 0.125, 1, 1.0), 0.13);
    EXPECT_DOUBLE_EQ(CalcProfitPoints('b', 0.125, 0.0, 1, 1.0), -0.13);
    EXPECT_DOUBLE_EQ(CalcProfitPoints('s', 1.0, 0.875, 1, 1.0), 0.13);
    EXPECT_DOUBLE_EQ(CalcProfitPoints('b', 10.0, 10.001, 3, 1.0), 0.0);
}

TEST(CalcRiskRate, UsedMarginOverNetValue)
{
    // Kind '1' is used over net: 250 / 1000 = 0.25. A net of zero or less is meaningless, used of
    // zero or less gives 0, and 500 / 0.001 is large enough to be clamped to meaningless.
    EXPECT_DOUBLE_EQ(CalcRiskRate('1', 1000, 250, 0), 0.25);
    EXPECT_DOUBLE_EQ(CalcRiskRate('1', 0, 500, 0), kMeaninglessRiskRate);
    EXPECT_DOUBLE_EQ(CalcRiskRate('1', -10, 500, 0), kMeaninglessRiskRate);
    EXPECT_DOUBLE_EQ(CalcRiskRate('1', 1000, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(CalcRiskRate('1', 1000, -5, 0), 0.0);
    EXPECT_DOUBLE_EQ(CalcRiskRate('1', 0.001, 500, 0), kMeaninglessRiskRate) << "clamped";
}

TEST(CalcRiskRate, NetValueOverUsedMargin)
{
    // Kind '2' is net over used: 1000 / 250 = 4. A used of zero is meaningless, and 1e9 / 0.01 is
    // clamped the same way.
    EXPECT_DOUBLE_EQ(CalcRiskRate('2', 1000, 0, 0), kMeaninglessRiskRate);
    EXPECT_DOUBLE_EQ(CalcRiskRate('2', 1000, 250, 0), 4.0);
    EXPECT_DOUBLE_EQ(CalcRiskRate('2', 0, 500, 0), 0.0);
    EXPECT_DOUBLE_EQ(CalcRiskRate('2', 1e9, 0.01, 0), kMeaninglessRiskRate) << "clamped";
}

TEST(CalcRiskRate, SuretyKindMeasuresAgainstAtLeastOne)
{
    // Kind '3' ignores used margin and takes (net - s) / s with s the surety raised to at least 1:
    // (150 - 1) / 1 = 149, (150 - 100) / 100 = 0.5, (50 - 100) / 100 = -0.5.
    EXPECT_DOUBLE_EQ(CalcRiskRate('3', 150, 0, 0.5), 149.0);
    EXPECT_DOUBLE_EQ(CalcRiskRate('3', 150, 999, 100), 0.5);
    EXPECT_DOUBLE_EQ(CalcRiskRate('3', 50, 0, 100), -0.5);
}

TEST(CalcRiskRate, OtherKindsGiveZero)
{
    // Any kind other than '1' to '3', the zero char included, gives 0.
    EXPECT_DOUBLE_EQ(CalcRiskRate('4', 1000, 250, 0), 0.0);
    EXPECT_DOUBLE_EQ(CalcRiskRate(0, 0, 500, 0), 0.0);
}
