// Which pushed quotes a symbol takes: a lone absurd tick never, the market's
// new level once it keeps quoting it, and never a symbol held for ever.
#include "connection/QuoteFilter.h"

#include <gtest/gtest.h>
#include <vector>

TEST(QuoteFilter, HoldsBackOnlyWhatTheMarketDoesNotKeepQuoting)
{
    struct Case
    {
        const char* name;
        double standing; // the price before the quotes
        std::vector<double> quotes;
        const char* verdicts; // T taken, H held back
    } const cases[] = {
        {"lone absurd ticks", 381, {1e9, 381.2, 1e9, 1e9, 381, 3.81}, "HTHHTT"},
        {"an absurd snapshot", 1e9, {381, 381.1, 380.9, 381}, "HHTT"},
        {"a 150-fold move", 381, {57150, 57150.5, 57149}, "HHT"},
        {"a disagreeing quote starts the count again", 381, {57150, 1e9, 57150, 57151, 57152}, "HHHHT"},
        {"agreement is with the first of them", 381, {57150, 1e5, 19e4, 190001, 190002}, "HHHHT"},
        {"quotes that never agree", 381, {1e9, 1e5, 1e9, 1e5, 1e9, 1e5, 1e9, 1e5, 1e9, 1e5}, "HHHHHHHHHT"},
        {"no price yet", 0, {1e9}, "T"},
    };
    for(const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QuoteFilter filter;
        double standing = test.standing;
        for(size_t i = 0; i < test.quotes.size(); ++i) {
            const bool taken = filter.Take(1, test.quotes[i], standing);
            EXPECT_EQ(taken ? 'T' : 'H', test.verdicts[i]) << "quote " << i << " at " << test.quotes[i];
            standing = taken ? test.quotes[i] : standing;
            // Another symbol's quotes neither end nor count toward this one's run.
            EXPECT_TRUE(filter.Take(2, 5000, 5000));
        }
    }
}
