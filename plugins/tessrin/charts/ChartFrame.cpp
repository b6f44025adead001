/*
 * Records what a new price in a K-line chart's newest K-line leaves unchanged in the chart image,
 * and compares two such records to find the strip that must be redrawn. The constructor lays the
 * chart out and copies its size, margins, style, main plot rectangle, axis scales and its series
 * without the newest point. It stays invalid when there is no main pane, a pane has a legend, or
 * no earlier shown point exists. ChangedSince returns the strip from m_band to the plot's right
 * end only when both records are valid and every recorded field matches.
 */
#include "charts/ChartFrame.h"

#include "charts/KLineChart.h"

#include <algorithm>
#include <chartlib/Axis.h>
#include <chartlib/PlotArea.h>
#include <chartlib/XYChart.h>

namespace {
// The anti-aliased lines drawn through the newest K-line may shade their
// pixels a level apart this far back (the toolkit fills each line as one
// polygon), and their joins a few pixels more.
constexpr int kLineReachKLines = 8;
constexpr int kJoinReach = 8;

// The axis ends, each tick's value and a hash of each tick's label all go into one flat vector, so
// a changed label also makes two vectors unequal; an empty label counts as 0.
void AddScale(std::vector<double>& scales, chartlib::Axis& axis)
{
    scales.push_back(axis.getMinValue());
    scales.push_back(axis.getMaxValue());
    for(const chartlib::AxisTick& tick : axis.getTicks()) {
        scales.push_back(tick.value);
        scales.push_back(tick.text.empty() ? 0.0 : static_cast<double>(std::hash<std::string>()(tick.text)));
    }
}

bool SameStyle(const ChartStyle& a, const ChartStyle& b)
{
    return a.candUpColour == b.candUpColour && a.candDownColour == b.candDownColour &&
           a.barUpColour == b.barUpColour && a.barDownColour == b.barDownColour &&
           a.backgroundColour == b.backgroundColour && a.foregroundColour == b.foregroundColour &&
           a.showGrid == b.showGrid && a.upSolid == b.upSolid && a.downSolid == b.downSolid &&
           a.barType == b.barType && a.decimals == b.decimals;
}
} // namespace

ChartFrame::ChartFrame(KLineChart& chart, const ChartStyle& style, int screenCount)
    : m_width(chart.getWidth()), m_height(chart.getHeight()), m_margins{chart.leftMargin, chart.rightMargin,
                                                                        chart.topMargin, chart.bottomMargin},
      m_style(style), m_screenCount(screenCount), m_extraPoints(chart.extraPoints())
{
    chartlib::XYChart* main = chart.mainPane();
    if(!main) {
        return;
    }
    for(int pane = 0; pane < chart.getChartCount(); ++pane) {
        if(chart.getChart(pane)->getLegend()) {
            return; // a legend box tells the newest figures
        }
    }
    // Layout must run before the plot area, offsets and coordinates below are read.
    chart.layout();
    const chartlib::PlotArea& plot = *main->getPlotArea();
    m_plot = wxRect(plot.getLeftX() + main->getAbsOffsetX(), plot.getTopY() + main->getAbsOffsetY(),
                    plot.getWidth(), plot.getHeight());
    AddScale(m_scales, *main->xAxis());
    AddScale(m_scales, *main->yAxis());
    m_newest = FinanceChart::lastValidIndex(chart.closeData());
    // Example: newest index 100 and 2 extra points give before = 100 - 8 - 2 = 90; the max keeps
    // it at 0 or above.
    const int before = std::max(0, m_newest - kLineReachKLines - m_extraPoints); // among the points shown
    // With no shown point before the newest there is nothing to compare, so the record stays
    // invalid.
    if(m_newest - m_extraPoints < 1) {
        return;
    }
    // The strip starts at the pixel of K-line `before`, moved kJoinReach pixels further left.
    m_band = main->getXCoor(before) + main->getAbsOffsetX() - kJoinReach;
    for(size_t i = 0; i < m_series.size(); ++i) {
        m_series[i] = chart.ownedSeries(i);
        if(m_newest < static_cast<int>(m_series[i].size())) {
            // Dropping the newest point lets two records compare equal when only that point
            // differs.
            m_series[i].erase(m_series[i].begin() + m_newest);
        }
    }
    m_valid = true;
}

wxRect ChartFrame::ChangedSince(const ChartFrame& shown) const
{
    if(!m_valid || !shown.m_valid || m_width != shown.m_width || m_height != shown.m_height ||
       m_margins != shown.m_margins || !SameStyle(m_style, shown.m_style) ||
       m_screenCount != shown.m_screenCount || m_extraPoints != shown.m_extraPoints ||
       m_plot != shown.m_plot || m_newest != shown.m_newest || m_band != shown.m_band ||
       m_scales != shown.m_scales || m_series != shown.m_series) {
        return wxRect();
    }
    // The plot's edges included, up to its right end.
    const int left = std::max(m_band, m_plot.GetLeft());
    // Example: a plot with left 50 and right 600 and a band at 400 gives left 400 and width 600 +
    // 2 - 400 = 202, from one pixel above the plot to one below it.
    return wxRect(left, m_plot.GetTop() - 1, m_plot.GetRight() + 2 - left, m_plot.GetHeight() + 2);
}
