#pragma once

#include <wx/string.h>

// The one reading of a number a trader types into a field: the number the
// text plainly reads as, or why it is refused, to the field's own step.
//
// Blanks around the text are ignored, leading zeros are zeros, a point may
// lead or end (".5", "5."), a comma may separate thousands ("1,000" but not
// "1,5" or "10,00") and a sign is a sign. Anything else (an exponent, two
// points, letters, blanks inside) is no number. A number off the field's
// step, below 0 or outside its range is refused with a reason that names
// the field: nothing is rounded or cut to another number. Window-free.
class TypedNumber
{
public:
    // Beyond this no field takes a number: its digits no longer hold a cent.
    static constexpr double kLargest = 999999999999.0;

    // What a field takes.
    struct Field
    {
        wxString name;            // as the reasons name it: "Quantity", "Price", "Amount"
        int decimals = 0;         // the step: 1 for 0, 0.01 for 2
        wxString unit;            // a whole field's unit ("lots"): "a whole number of lots"
        bool emptyIsNone = false; // emptied, it means none (0): a stop loss
        double lowest = 0.0;      // below 0 reads "cannot be negative"
        double highest = kLargest;
    };

    enum Outcome {
        eNumber,
        eNone, // an emptied field that means none; its value is 0
        eRefused,
    };
    struct Reading
    {
        Outcome outcome = eRefused;
        double value = 0.0;
        wxString reason; // translated; empty unless refused

        bool Ok() const { return outcome != eRefused; }
    };

    // Whole lots from `lowest` (never below 0) to `highest`.
    static Field Quantity(const wxString& name, double lowest = 0.0, double highest = kLargest);
    // A price, stop loss or take profit in steps of the symbol's decimals;
    // emptied, none.
    static Field Price(const wxString& name, int decimals);
    // A price that must be given: at least one step, at most `highest`.
    static Field RequiredPrice(const wxString& name, int decimals, double highest = kLargest);
    // Money in cents, from `lowest` to `highest`.
    static Field Money(const wxString& name, double lowest = 0.0, double highest = kLargest);
    // A whole number of `unit` from `lowest` to `highest`.
    static Field Whole(const wxString& name, const wxString& unit, double lowest, double highest);

    static Reading Read(const wxString& text, const Field& field);
    // The step as the reasons write it: "1", "0.01".
    static wxString StepText(int decimals);
    // A value as a field of that many decimals shows it: with them, or with
    // as many more as the value has (up to ten), never rounded to another.
    static wxString Text(double value, int decimals);
};
