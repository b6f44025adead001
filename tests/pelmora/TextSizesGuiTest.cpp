#include "pelmora/TextSizes.h"

#include <gtest/gtest.h>

// A text is measured once per font and style; a new font measures anew.
TEST(TextSizesTest, ATextIsMeasuredOncePerFontAndStyle)
{
    TextSizes sizes;
    const wxFont small(wxFontInfo(9));
    const wxFont large(wxFontInfo(14));
    int measures = 0;
    auto measure = [&measures](const wxString& text) {
        ++measures;
        return wxSize(static_cast<int>(text.length()) * 7 + measures, 12);
    };
    const struct
    {
        const char* text;
        const wxFont* font;
        int style;
        int measuresAfter;
    } steps[] = {
        {"1.00", &small, 0, 1},  {"1.00", &small, 0, 1}, {"1.00", &small, 1, 2}, {"1.00", &small, 0, 2},
        {"12.00", &small, 0, 3}, {"1.00", &large, 0, 4}, {"1.00", &large, 1, 5}, {"1.00", &small, 0, 6},
    };
    for(const auto& step : steps) {
        sizes.Get(step.text, *step.font, step.style, measure);
        EXPECT_EQ(measures, step.measuresAfter) << step.text << " style " << step.style;
    }
    // A full store starts again rather than grow without end.
    for(int i = 0; i < 600; ++i) {
        sizes.Get(wxString::Format("%d", i), small, 0, measure);
    }
    const int before = measures;
    sizes.Get("0", small, 0, measure);
    EXPECT_EQ(measures, before + 1);
}
