/*
 * Converts colours between wxColour and the packed 0xRRGGBB integers the chart style keeps, and
 * fills the style from the stored chart settings or from the host theme. SetColours sets all six
 * colours and the grid switch from the configuration. SetThemeColours then may replace the
 * background and foreground, so a caller that follows the theme calls it after SetColours.
 */
#include "charts/ChartStyle.h"

#include "common/ChartViewPanelGlobalConfig.h"

#include <pelmora/DrawingUtils.h>
#include <wx/colour.h>

int ChartStyle::ChartColour(const wxColour& colour)
{
    // Red goes to bits 16 to 23, green to 8 to 15 and blue to 0 to 7, and alpha is dropped: (255,
    // 128, 0) gives 0xFF8000.
    return (colour.Red() << 16) | (colour.Green() << 8) | colour.Blue();
}

wxColour ChartStyle::ToColour(int chartColour)
{
    // This is the inverse of ChartColour; the masks ignore anything above bit 23.
    return wxColour((chartColour >> 16) & 0xFF, (chartColour >> 8) & 0xFF, chartColour & 0xFF);
}

void ChartStyle::SetColours(const ChartViewPanelGlobalConfig& config)
{
    candUpColour = ChartColour(config.GetCandUpColour());
    candDownColour = ChartColour(config.GetCandDownColour());
    barUpColour = ChartColour(config.GetBarUpColour());
    barDownColour = ChartColour(config.GetBarDownColour());
    backgroundColour = ChartColour(config.GetBackgroundColour());
    foregroundColour = ChartColour(config.GetForegroundColour());
    showGrid = config.IsShowGrid();
}

void ChartStyle::SetThemeColours(const wxColour& background, const wxColour& foreground,
                                 const wxColour& stored)
{
    backgroundColour = ChartColour(background);
    // The stored foreground is kept only when its darkness differs from the background's;
    // otherwise the theme's foreground is used.
    const bool shows = DrawingUtils::IsDark(background) != DrawingUtils::IsDark(stored);
    foregroundColour = ChartColour(shows ? stored : foreground);
}

int ChartStyle::LegendText(int colour) const
{
    return ChartColour(Colours::Readable(ToColour(colour), ToColour(backgroundColour)));
}

void ChartStyle::SetSolid(std::pair<bool, bool> solid)
{
    upSolid = solid.first;
    downSolid = solid.second;
}
