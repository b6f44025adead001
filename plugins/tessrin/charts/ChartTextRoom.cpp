/*
 * Measures chart texts in the bold cursor font through a canvas, and caches the results because a
 * chart is rebuilt on every tick. The default constructor makes its own measuring graphics context
 * and a canvas on it, and m_metrics refers to that canvas. The other constructor measures with the
 * canvas it is given and owns nothing.
 */
#include "charts/ChartTextRoom.h"

#include "charts/ChartPainter.h"

#include <chartlib/BaseChart.h>
#include <chartlib/MarkupText.h>
#include <chartlib/WxCanvas.h>
#include <cmath>
#include <wx/graphics.h>

// The members are declared in this order, so the context exists before the canvas that draws on
// it, and the canvas exists before m_metrics refers to it.
ChartTextRoom::ChartTextRoom()
    : m_screenContext(wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext()),
      m_screen(std::make_unique<chartlib::WxCanvas>(*m_screenContext)), m_metrics(*m_screen)
{}

ChartTextRoom::ChartTextRoom(chartlib::Canvas& metrics) : m_metrics(metrics) {}

ChartTextRoom::~ChartTextRoom() = default;

int ChartTextRoom::LegendHeight(const chartlib::BaseChart& chart, const std::string& legend, int maxWidth)
{
    // The key is the legend's length, not its text, so a legend whose digits change but keep their
    // count reuses the kept height.
    if(m_legend.length != legend.size() || m_legend.width != maxWidth) {
        m_legend = Kept{legend.size(), maxWidth, Measure(chart, legend, true)};
    }
    return m_legend.measure;
}

int ChartTextRoom::LabelWidth(const chartlib::BaseChart& chart, const std::string& label)
{
    const auto kept = m_labels.find(label);
    if(kept != m_labels.end()) {
        return kept->second;
    }
    // Past kMaxLabels the whole map is dropped instead of one entry, so a stream of new prices
    // cannot grow it.
    if(m_labels.size() >= kMaxLabels) {
        m_labels.clear();
    }
    return m_labels.emplace(label, Measure(chart, label, false)).first->second;
}

int ChartTextRoom::Measure(const chartlib::BaseChart& chart, const std::string& markup, bool height)
{
    chartlib::MarkupText text(markup, chart.resolveFont(ChartPainter::kBoldFontName, ChartPainter::kFontSize),
                              0);
    const chartlib::Size size = text.size(m_metrics);
    // Rounding up keeps the reserved room from being smaller than the text, so 12.2 px gives 13.
    return static_cast<int>(std::ceil(height ? size.height : size.width));
}
