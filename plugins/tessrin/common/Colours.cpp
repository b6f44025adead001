#include "common/Colours.h"

#include <cmath>
#include <pelmora/DrawingUtils.h>

namespace Colours {

namespace {
constexpr double kReadable = 4.5;
const wxColour kWhite(255, 255, 255);
const wxColour kBlack(0, 0, 0);

double Luminance(const wxColour& colour)
{
    auto linear = [](unsigned char channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) + 0.0722 * linear(colour.Blue());
}
} // namespace

wxColour BoardPriceText(bool rising, bool darkTheme)
{
    if(darkTheme) {
        return rising ? kBoardRiseDark : kBoardFallDark;
    }
    return rising ? DrawingUtils::GetGlobalUpColour() : DrawingUtils::GetGlobalDownColour();
}

double Contrast(const wxColour& a, const wxColour& b)
{
    const double x = Luminance(a) + 0.05, y = Luminance(b) + 0.05;
    return x > y ? x / y : y / x;
}

wxColour Readable(const wxColour& text, const wxColour& background)
{
    // Towards white or black, whichever stands further from the background:
    // that one reads at 4.58:1 or better on any. A step moves each channel a
    // twentieth of the way.
    const bool lighter = Contrast(kWhite, background) > Contrast(kBlack, background);
    for(int step = 0; step < 20; ++step) {
        const wxColour moved = lighter ? DrawingUtils::LightColour(text, static_cast<float>(step))
                                       : DrawingUtils::DarkColour(text, static_cast<float>(step));
        if(Contrast(moved, background) >= kReadable) {
            return moved;
        }
    }
    return lighter ? kWhite : kBlack;
}

} // namespace Colours
