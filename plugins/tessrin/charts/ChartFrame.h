#pragma once

#include "charts/ChartStyle.h"

#include <array>
#include <vector>
#include <wx/gdicmn.h>

class KLineChart;

// What of a chart page's image a price inside the newest K-line leaves as it
// was: the chart's size, margins and style, the main pane's plot area and
// scales, and every point of its series but the newest (a chart with a
// legend box, which tells the newest figures, has none). A new chart whose
// frame is that of the chart shown changes the image only in the plot's
// last K-lines: the newest candle, the moving averages' lines that end in
// it and the plot behind them.
class ChartFrame
{
public:
    ChartFrame() = default;
    // `screenCount` is the K-lines the window holds, which sets their width.
    ChartFrame(KLineChart& chart, const ChartStyle& style, int screenCount);

    // The part of the image this chart changes against the chart of
    // `shown`; empty when that is not known to be less than the whole.
    wxRect ChangedSince(const ChartFrame& shown) const;

private:
    bool m_valid = false;
    int m_width = 0, m_height = 0;
    std::array<int, 4> m_margins{};
    ChartStyle m_style;
    int m_screenCount = 0;
    int m_extraPoints = 0;
    wxRect m_plot;
    std::vector<double> m_scales;                // both axes: ends and ticks
    std::array<std::vector<double>, 6> m_series; // the newest point left out
    int m_newest = -1;                           // its index in the series
    int m_band = 0;                              // where the changed part starts
};
