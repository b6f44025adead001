#include "pelmora/TextSizes.h"

#include <gtest/gtest.h>

// A text is measured once per font and style; a new font measures anew.
TEST(TextSizesTest, ATextIsMeasuredOncePerFontAndStyle)
{
    TextSizes sizes;
    const wxFont small(wxFontInfo(9));
    const wxFont large(wxFontInfo(14));
    int measures = 0;
    auto measure = [&measures](const wxString&) { return wxSize(++measures, 12); }; // which measure
    const struct
    {
        const char* text;
        const wxFont* font;
        int style;
        int kept; // the measure whose size it gets
    } steps[] = {
        {"1.00", &small, 0, 1},  {"1.00", &small, 0, 1}, {"1.00", &small, 1, 2}, {"1.00", &small, 0, 1},
        {"12.00", &small, 0, 3}, {"1.00", &large, 0, 4}, {"1.00", &large, 1, 5}, {"1.00", &small, 0, 6},
    };
    for(const auto& step : steps) {
        EXPECT_EQ(sizes.Get(step.text, *step.font, step.style, measure).x, step.kept)
            << step.text << " style " << step.style;
    }
    // A full store starts again rather than grow without end.
    for(int i = 0; i < 600; ++i) {
        sizes.Get(wxString::Format("%d", i), small, 0, measure);
    }
    const int before = measures;
    sizes.Get("0", small, 0, measure);
    EXPECT_EQ(measures, before + 1);
}
