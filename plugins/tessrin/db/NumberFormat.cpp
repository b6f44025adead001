#include "db/NumberFormat.h"

#include "db/TradeArithmetic.h"

#include <cmath>
#include <cstdio>

namespace {

// Rates at or above this are the sentinel of a rate without meaning.
constexpr double kMeaninglessRate = 10000.0;

const char* PriceFormat(int decimals)
{
    static const char* const formats[] = {"%.0f", "%.01f", "%.02f", "%.03f", "%.04f", "%.05f", "%.06f"};
    return decimals < 0 ? formats[0] : decimals <= 6 ? formats[decimals] : "%f";
}

wxString EmDash()
{
    return wxString(wxUniChar(0x2014));
}

wxString Percentage(double rate)
{
    return wxString::FromDouble(rate * 100, 2) + "%";
}

// What a cell shows for a sum that overflowed or a value that is no figure.
wxString NoNumberText()
{
    return "---";
}

} // namespace

wxString FormatPrice(double value, int decimals, bool trim)
{
    // Never hundreds of digits: a column would widen to them.
    if(!IsFigure(value)) {
        return NoNumberText();
    }
    if(decimals < 0) {
        decimals = 0;
    }
    // Printed by the C library, as wx's own format would, without its wide
    // conversions: every cell of a quote's row is formatted here.
    char text[64];
    const int printed = std::snprintf(text, sizeof text, PriceFormat(decimals), value);
    if(printed < 0 || static_cast<std::size_t>(printed) >= sizeof text) {
        return NoNumberText();
    }
    std::size_t length = static_cast<std::size_t>(printed);
    const std::size_t places = static_cast<std::size_t>(decimals);
    // No dot where the decimals start: "%f" of more than 6 decimals keeps
    // its width.
    if(trim && decimals >= 1 && length > places && text[length - places - 1] == '.') {
        const std::size_t dot = length - places - 1;
        while(length > dot + 1 && text[length - 1] == '0') {
            --length;
        }
        if(text[length - 1] == '.') {
            --length;
        }
    }
    for(std::size_t i = 0; i < length; ++i) {
        if(static_cast<unsigned char>(text[i]) >= 0x80) {
            return wxString(text, wxConvLibc, length); // a locale's own decimal sign
        }
    }
    return wxString::FromAscii(text, length);
}

wxString FormatMoney(double value, bool trim)
{
    return FormatPrice(value, 2, trim);
}

wxString RiskRateText(char kind, double rate)
{
    switch(kind) {
    case '1':
        return rate <= 0 || !std::isfinite(rate) ? EmDash() : Percentage(rate);
    case '2':
    case '3':
        return rate >= kMeaninglessRate || !std::isfinite(rate) ? EmDash() : Percentage(rate);
    default:
        return wxString();
    }
}
