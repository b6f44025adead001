// Which pushed quotes a symbol takes: a lone absurd tick never, the market's
// new level once it keeps quoting it, and never a symbol held for ever.
#include "connection/QuoteFilter.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

struct Quote
{
    int symbol;
    double price;
    bool taken;
};

struct Case
{
    const char* name;
    std::map<int, double> standing; // each symbol's price before the quotes
    std::vector<Quote> quotes;
};

} // namespace

TEST(QuoteFilter, HoldsBackOnlyWhatTheMarketDoesNotKeepQuoting)
{
    const Case cases[] = {
        {"lone absurd ticks",
         {{1, 381}},
         {{1, 1e9, false},
          {1, 381.2, true},
          {1, 1e9, false},
          {1, 1e9, false},
          {1, 381, true},
          {1, 3.81, true}}},
        {"an absurd snapshot",
         {{1, 1e9}},
         {{1, 381, false}, {1, 381.1, false}, {1, 380.9, true}, {1, 381, true}}},
        {"a 150-fold move", {{1, 381}}, {{1, 57150, false}, {1, 57150.5, false}, {1, 57149, true}}},
        {"a disagreeing quote starts the count again",
         {{1, 381}},
         {{1, 57150, false}, {1, 1e9, false}, {1, 57150, false}, {1, 57151, false}, {1, 57152, true}}},
        {"agreement is with the first of them",
         {{1, 381}},
         {{1, 57150, false}, {1, 100000, false}, {1, 190000, false}, {1, 190001, false}, {1, 190002, true}}},
        {"quotes that never agree",
         {{1, 381}},
         {{1, 1e9, false},
          {1, 1e5, false},
          {1, 1e9, false},
          {1, 1e5, false},
          {1, 1e9, false},
          {1, 1e5, false},
          {1, 1e9, false},
          {1, 1e5, false},
          {1, 1e9, false},
          {1, 1e5, true}}},
        {"no price yet", {{1, 0}}, {{1, 1e9, true}}},
        {"each symbol its own",
         {{1, 381}, {2, 5000}},
         {{1, 57150, false}, {2, 5e6, false}, {1, 57150, false}, {2, 5001, true}, {1, 57150, true}}},
    };
    for(const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QuoteFilter filter;
        std::map<int, double> standing = test.standing;
        for(size_t i = 0; i < test.quotes.size(); ++i) {
            const Quote& quote = test.quotes[i];
            const bool taken = filter.Take(quote.symbol, quote.price, standing[quote.symbol]);
            EXPECT_EQ(taken, quote.taken) << "quote " << i << " at " << quote.price;
            if(taken) {
                standing[quote.symbol] = quote.price;
            }
        }
    }
}
