#pragma once

#include <unordered_map>

// Which pushed quotes a symbol takes. A quote within kImplausibleFactor of
// the price the symbol stands at is taken; one beyond it is held back, so a
// lone absurd tick reaches no board, chart or account. The market has the
// last word, though: a new level is taken once it keeps quoting it, so no
// wrong price (an absurd snapshot, a missed move) can hold a symbol away
// from the market. Window-free; the Client owns one. GUI thread only.
class QuoteFilter
{
public:
    // Held-back quotes in a row that agree with one another (each within
    // kAgreementFactor of the first of them) make the last one taken.
    static constexpr int kAgreeingQuotes = 3;
    static constexpr double kAgreementFactor = 2.0;
    // However they disagree, the one that makes this many held back in a
    // row is taken.
    static constexpr int kMostHeldQuotes = 10;

    // Whether a quote at `price` is taken for a symbol standing at
    // `standing` (its last price; 0 while it has none); false: held back.
    bool Take(int symbolId, double price, double standing);

private:
    struct Run
    {
        double first = 0.0; // of the quotes that agree
        int agreeing = 0;
        int held = 0;
    };
    std::unordered_map<int, Run> m_runs; // symbols whose latest quote was held back
};
