/*
 * Counts, per symbol, the quotes held back in a row in a run that every taken quote erases, so
 * each symbol's count starts again after any take.
 */
#include "connection/QuoteFilter.h"

#include "db/TradeArithmetic.h"

namespace {

bool Agree(double price, double first)
{
    return price <= first * QuoteFilter::kAgreementFactor && first <= price * QuoteFilter::kAgreementFactor;
}

} // namespace

bool QuoteFilter::Take(int symbolId, double price, double standing)
{
    if(IsPlausiblePrice(price, standing)) {
        m_runs.erase(symbolId);
        return true;
    }
    Run& run = m_runs[symbolId];
    ++run.held;
    if(run.agreeing > 0 && Agree(price, run.first)) {
        ++run.agreeing;
    } else {
        // A quote that disagrees starts the agreeing count again from itself but keeps the held
        // count.
        run = Run{price, 1, run.held};
    }
    if(run.agreeing < kAgreeingQuotes && run.held < kMostHeldQuotes) {
        return false;
    }
    m_runs.erase(symbolId);
    return true;
}
