/*
 * Checks TypedNumber::Read against a table of typed texts for fields made by the Quantity, Price,
 * Money and Whole factories. Each case expects one of three outcomes: a number with its value,
 * none with a value of zero, or a refusal whose reason must match the expected text exactly. The
 * cases run in one loop and share no state.
 */
#include "db/TypedNumber.h"

#include <gtest/gtest.h>

// Every kind of field over what traders type: the number it plainly reads
// as (a value), none (an emptied stop), or the reason it is refused.
TEST(TypedNumber, EveryFieldKindReadsWhatIsTypedOrSaysWhyNot)
{
    const TypedNumber::Field quantity = TypedNumber::Quantity("Quantity");
    const TypedNumber::Field wholePrice = TypedNumber::Price("Price", 0);
    // The second argument sets the step the cases check: 0 refuses "4760.6" with steps of 1, while
    // 2 accepts "380.55" and refuses "380.555" with steps of 0.01. An empty price reads as none,
    // but an empty quantity or amount is refused.
    const TypedNumber::Field stopLoss = TypedNumber::Price("Stop Loss", 2);
    // The bounds are inclusive limits, so "0" is refused as below 0.01 and "100000000" as above
    // 99999999.
    const TypedNumber::Field amount = TypedNumber::Money("Amount", 0.01, 99999999);
    const TypedNumber::Field points = TypedNumber::Whole("Max Deviation", "points", 1, 10000);
    struct Case // read as the value, or refused for the reason ("" none)
    {
        // This is held by reference, which works because the Field locals above outlive the cases
        // array.
        const TypedNumber::Field& field;
        const char* typed;
        double value;
        // A nullptr here means the case expects a number, not a refusal.
        const char* reason;
    };
    const Case cases[] = {
        {quantity, "0005", 5, nullptr},
        {quantity, " 7 ", 7, nullptr},
        {quantity, "+3", 3, nullptr},
        {quantity, "5.", 5, nullptr},
        {quantity, "1,000", 1000, nullptr},
        {quantity, "0.5", 0, "Quantity must be a whole number of lots"},
        {quantity, ".5", 0, "Quantity must be a whole number of lots"},
        {quantity, "-5", 0, "Quantity cannot be negative"},
        {quantity, "", 0, "Quantity is empty"},
        {quantity, "1e3", 0, "Quantity \"1e3\" is not a number"},
        {quantity, "1 000", 0, "Quantity \"1 000\" is not a number"},
        {quantity, "1,5", 0, "Quantity \"1,5\" is not a number: use a point for decimals"},
        {quantity, "1,000,5", 0, "Quantity \"1,000,5\" is not a number"},
        {quantity, "9999999999999", 0, "Quantity must be at most 999999999999"},
        {wholePrice, "4760", 4760, nullptr},
        {wholePrice, "4760.6", 0, "Price must be in steps of 1"},
        {wholePrice, "", 0, ""},
        {stopLoss, "380.55", 380.55, nullptr},
        {stopLoss, ".5", 0.5, nullptr},
        {stopLoss, "380.555", 0, "Stop Loss must be in steps of 0.01"},
        {stopLoss, "-1", 0, "Stop Loss cannot be negative"},
        {amount, "1,000.50", 1000.5, nullptr},
        {amount, "100000000", 0, "Amount must be at most 99999999"},
        {amount, "0.001", 0, "Amount must be in steps of 0.01"},
        {amount, "0", 0, "Amount must be at least 0.01"},
        {amount, "", 0, "Amount is empty"},
        {points, "0", 0, "Max Deviation must be at least 1"},
        {points, "20.5", 0, "Max Deviation must be a whole number of points"},
    };
    for(const Case& c : cases) {
        const TypedNumber::Reading reading = TypedNumber::Read(c.typed, c.field);
        if(!c.reason) {
            // The reason is printed so that a failed number case shows why it was refused.
            EXPECT_EQ(TypedNumber::eNumber, reading.outcome) << c.typed << ": " << reading.reason;
            EXPECT_DOUBLE_EQ(c.value, reading.value) << c.typed;
        } else if(*c.reason == '\0') {
            EXPECT_EQ(TypedNumber::eNone, reading.outcome) << c.typed;
            EXPECT_EQ(0.0, reading.value) << c.typed;
        } else {
            EXPECT_EQ(TypedNumber::eRefused, reading.outcome) << c.typed;
            // Converting to wxString compares the texts themselves rather than their pointers.
            EXPECT_EQ(wxString(c.reason), reading.reason) << c.typed;
        }
    }
}
