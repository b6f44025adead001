/*
 * Reads numbers typed into fields and writes numbers back as text. The Field factories set a
 * field's name, unit, decimals, range and whether empty text is allowed. Read trims the text and
 * accepts only an optional sign, digits with optional thousands commas, and one point. It then
 * checks the sign, the decimal count, the digit count and the range in that order, and gives a
 * number, no value, or a translated reason for refusing. Text and StepText write values for
 * display and for refusal messages.
 */
#include "db/TypedNumber.h"

#include "db/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <wx/intl.h>

namespace {

// More digits before the point than a double keeps to the cent.
constexpr size_t kMostWholeDigits = 12;

// True for empty text too, which lets Split accept "5." and ".5".
bool AllDigits(const wxString& text)
{
    for(const wxUniChar c : text) {
        if(c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The digits of a whole part written with or without thousands separators
// ("1,234,567"); false when a comma stands anywhere else.
bool WholeDigits(const wxString& written, wxString& digits)
{
    if(!written.Contains(",")) {
        digits = written;
        return AllDigits(written);
    }
    const wxArrayString groups = wxSplit(written, ',', '\0');
    digits.clear();
    for(size_t i = 0; i < groups.size(); ++i) {
        const size_t length = groups[i].length();
        // The first group takes one to three digits and every later one exactly three: "12,345"
        // passes, while "1,23", ",123" and a trailing comma fail.
        const bool fits = i == 0 ? length >= 1 && length <= 3 : length == 3;
        if(!fits || !AllDigits(groups[i])) {
            return false;
        }
        digits += groups[i];
    }
    return true;
}

// The sign, whole digits and decimals of a number in plain digits; false for
// any other text.
bool Split(const wxString& text, bool& negative, wxString& whole, wxString& decimals)
{
    wxString body = text;
    negative = false;
    if(body.StartsWith("-") || body.StartsWith("+")) {
        negative = body[0] == '-';
        body.Remove(0, 1);
    }
    // decimals receives everything after the first point, so a second point lands in it and is
    // refused. "." alone leaves both parts empty and fails the last check.
    const wxString written = body.BeforeFirst('.', &decimals);
    if(decimals.Contains(".") || !AllDigits(decimals) || !WholeDigits(written, whole)) {
        return false;
    }
    return !whole.empty() || !decimals.empty();
}

TypedNumber::Reading Refused(const wxString& reason)
{
    TypedNumber::Reading reading;
    reading.reason = reason;
    return reading;
}

} // namespace

TypedNumber::Field TypedNumber::Quantity(const wxString& name, double lowest, double highest)
{
    return Whole(name, _("lots"), lowest, highest);
}

TypedNumber::Field TypedNumber::Price(const wxString& name, int decimals)
{
    Field field;
    field.name = name;
    field.decimals = decimals;
    field.emptyIsNone = true;
    return field;
}

TypedNumber::Field TypedNumber::RequiredPrice(const wxString& name, int decimals, double highest)
{
    Field field = Price(name, decimals);
    field.emptyIsNone = false;
    // The smallest step above zero, so a required price of 0 is refused: decimals 2 gives 0.01,
    // and 0 or negative decimals give 1.
    field.lowest = std::pow(10.0, -std::max(decimals, 0));
    field.highest = highest;
    return field;
}

TypedNumber::Field TypedNumber::Money(const wxString& name, double lowest, double highest)
{
    Field field;
    field.name = name;
    field.decimals = 2;
    field.lowest = lowest;
    field.highest = highest;
    return field;
}

TypedNumber::Field TypedNumber::Whole(const wxString& name, const wxString& unit, double lowest,
                                      double highest)
{
    Field field;
    field.name = name;
    field.unit = unit;
    field.lowest = lowest;
    field.highest = highest;
    return field;
}

wxString TypedNumber::StepText(int decimals)
{
    return decimals <= 0 ? wxString("1") : FormatPrice(std::pow(10.0, -decimals), decimals);
}

wxString TypedNumber::Text(double value, int decimals)
{
    constexpr int kMostShown = 20;
    constexpr int kMostExact = 10;
    constexpr double kSameValue = 1e-9;
    // The requested decimals are kept when they give back the value to within a billionth of it
    // (or of 1 for small values). Otherwise up to 10 decimals are written with trailing zeros cut,
    // so 0.125 asked with 2 decimals shows as 0.125.
    const wxString shown = wxString::Format("%.*f", std::clamp(decimals, 0, kMostShown), value);
    double back = 0.0;
    if(shown.ToCDouble(&back) && std::fabs(back - value) <= kSameValue * std::max(1.0, std::fabs(value))) {
        return shown;
    }
    wxString exact = wxString::Format("%.*f", kMostExact, value);
    while(exact.EndsWith("0")) {
        exact.RemoveLast();
    }
    if(exact.EndsWith(".")) {
        exact.RemoveLast();
    }
    return exact;
}

TypedNumber::Reading TypedNumber::Read(const wxString& text, const Field& field)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    if(trimmed.empty()) {
        if(!field.emptyIsNone) {
            return Refused(wxString::Format(_("%s is empty"), field.name));
        }
        Reading none;
        none.outcome = eNone;
        return none;
    }
    bool negative = false;
    wxString whole;
    wxString decimals;
    if(!Split(trimmed, negative, whole, decimals)) {
        wxString pointed = trimmed;
        // "1,5": a decimal comma, which reads as 15 or 1.5 depending on who typed it.
        if(pointed.Replace(",", ".") == 1 && Split(pointed, negative, whole, decimals)) {
            return Refused(wxString::Format(_("%s \"%s\" is not a number: use a point for decimals"),
                                            field.name, trimmed));
        }
        return Refused(wxString::Format(_("%s \"%s\" is not a number"), field.name, trimmed));
    }
    // "007.500" counts as 7 with one decimal, and "-0.00" becomes zero, which the sign check below
    // lets through.
    while(whole.StartsWith("0")) {
        whole.Remove(0, 1);
    }
    while(decimals.EndsWith("0")) {
        decimals.RemoveLast();
    }
    const bool zero = whole.empty() && decimals.empty();
    const int lowestDecimals = std::max(field.decimals, 0);
    if(negative && !zero && field.lowest >= 0.0) {
        return Refused(wxString::Format(_("%s cannot be negative"), field.name));
    }
    // Counted after trailing zeros are gone, so "1.50" fits a one-decimal field; negative decimals
    // allow none.
    if(decimals.length() > static_cast<size_t>(lowestDecimals)) {
        if(lowestDecimals == 0 && !field.unit.empty()) {
            return Refused(wxString::Format(_("%s must be a whole number of %s"), field.name, field.unit));
        }
        return Refused(
            wxString::Format(_("%s must be in steps of %s"), field.name, StepText(lowestDecimals)));
    }
    const wxString highestText = FormatPrice(field.highest, lowestDecimals, true);
    // Checked on the digits before parsing, so an overlong entry is refused with the field's
    // highest value instead of being parsed into a double that no longer holds its cents.
    if(whole.length() > kMostWholeDigits) {
        return Refused(wxString::Format(_("%s must be at most %s"), field.name, highestText));
    }
    double value = 0.0;
    if(!zero) {
        // Rebuilt with a point and parsed by ToCDouble, which reads the point whatever the user's
        // locale: whole "" and decimals "5" give "0.5".
        const wxString plain = (negative ? "-" : "") + (whole.empty() ? wxString("0") : whole) + "." +
                               (decimals.empty() ? wxString("0") : decimals);
        if(!plain.ToCDouble(&value)) {
            return Refused(wxString::Format(_("%s \"%s\" is not a number"), field.name, trimmed));
        }
    }
    // Compared after parsing. A field whose lowest is 0 or more has already refused negatives with
    // its own message.
    if(value < field.lowest) {
        return Refused(wxString::Format(_("%s must be at least %s"), field.name,
                                        FormatPrice(field.lowest, lowestDecimals, true)));
    }
    if(value > field.highest) {
        return Refused(wxString::Format(_("%s must be at most %s"), field.name, highestText));
    }
    Reading reading;
    reading.outcome = eNumber;
    reading.value = value;
    return reading;
}
