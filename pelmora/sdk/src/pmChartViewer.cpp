/*
 * Shows a chartlib chart in a wx panel. The chart's image is rendered into a cached bitmap, either
 * whole or only over a stale rectangle, and the chart's layer marks are measured and drawn over
 * that bitmap at each paint. Two flags, m_imageStale and m_imageChanged, tell OnPaint what to
 * re-render. Two mark records, m_measuredLayer and m_shownLayer, let RefreshLayerChanges
 * invalidate only the areas whose marks differ from the last paint. The mouse handlers track the
 * pointer over the plot area, a captured drag for scrolling and image-map tooltips. Viewer events
 * are raised either at once through Send or queued through Post.
 */
#include "pelmora/pmChartViewer.h"

#include <algorithm>
#include <chartlib/BaseChart.h>
#include <chartlib/DrawArea.h>
#include <chartlib/MultiChart.h>
#include <chartlib/WxCanvas.h>
#include <chartlib/WxChartRenderer.h>
#include <chartlib/XYChart.h>
#include <cmath>
#include <memory>
#include <wx/dcclient.h>
#include <wx/graphics.h>

// Event types raised by the viewer. Send and Post stop their propagation, so a handler must be
// bound on the viewer itself.
const wxEventTypeTag<wxCommandEvent> wxEVT_CHARTVIEWER_VIEWPORT_CHANGED(wxEVT_USER_FIRST + 100);
const wxEventTypeTag<wxCommandEvent> wxEVT_CHARTVIEWER_MOUSEMOVE_PLOTAREA(wxEVT_USER_FIRST + 101);
const wxEventTypeTag<wxCommandEvent> wxEVT_CHARTVIEWER_TRACK_REFRESH(wxEVT_USER_FIRST + 104);

namespace {

// Rounds outward so the rectangle covers every pixel the area touches. For example, left 2.3 and
// right 5.1 give x 2 and width ceil(5.1) - 2 = 4.
wxRect Pixels(const chartlib::LayerMarks::Area& area)
{
    const int left = static_cast<int>(std::floor(area.left));
    const int top = static_cast<int>(std::floor(area.top));
    return wxRect(left, top, static_cast<int>(std::ceil(area.right)) - left,
                  static_cast<int>(std::ceil(area.bottom)) - top);
}

} // namespace

pmChartViewer::pmChartViewer(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style)
    : wxPanel(parent, id, pos, size, style | wxWANTS_CHARS)
{
    // OnPaint clears and fills the whole window itself, so no separate background erase is wanted.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Its own font: a paint's device context would ask the toolkit's style
    // for the default one at every paint.
    SetOwnFont(GetFont());
    Bind(wxEVT_PAINT, &pmChartViewer::OnPaint, this);
    Bind(wxEVT_SIZE, &pmChartViewer::OnSize, this);
    Bind(wxEVT_MOTION, &pmChartViewer::OnMotion, this);
    Bind(wxEVT_LEFT_DOWN, &pmChartViewer::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &pmChartViewer::OnLeftUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &pmChartViewer::OnLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &pmChartViewer::OnCaptureLost, this);
}

pmChartViewer::~pmChartViewer()
{
    if(HasCapture()) {
        ReleaseMouse();
    }
    // The destructor deletes the chart last passed to setChart.
    delete m_chart;
}

// Forces a whole render. The empty bitmap and empty m_imageChanged make the next OnPaint render
// the entire chart. Incrementing m_chartsSet lets updateViewPort detect a chart set from inside
// its handler.
void pmChartViewer::setChart(chartlib::BaseChart* chart)
{
    ++m_chartsSet;
    m_chart = chart;
    m_image = wxBitmap();
    m_imageStale = true;
    m_imageChanged = wxRect();
    Refresh(false);
}

// A partial update applies only when the bitmap exists, the new chart has the bitmap's size, the
// changed rectangle is non-empty, and no whole render is already pending. Otherwise it falls back
// to a whole setChart.
void pmChartViewer::setChart(chartlib::BaseChart* chart, const wxRect& changed)
{
    // The image still shows the chart replaced, apart from what was stale
    // already.
    const bool partly =
        m_image.IsOk() && chart && !changed.IsEmpty() && m_image.GetWidth() == chart->getWidth() &&
        m_image.GetHeight() == chart->getHeight() && (!m_imageStale || !m_imageChanged.IsEmpty());
    if(!partly) {
        setChart(chart);
        return;
    }
    ++m_chartsSet;
    m_chart = chart;
    // Pending partial changes accumulate. A pending (0,0,10,10) plus a new (20,0,5,5) gives
    // (0,0,25,10), which OnPaint re-renders in one renderArea call.
    m_imageChanged = m_imageStale ? m_imageChanged.Union(changed) : changed;
    m_imageStale = true;
    RefreshRect(changed, false);
    // The new chart's marks may have moved even outside the changed rectangle, so those areas are
    // invalidated too.
    RefreshLayerChanges();
}

// The flags are stored for the handler to read. Send runs the handler before returning, so
// comparing m_chartsSet afterwards shows whether it called setChart.
void pmChartViewer::updateViewPort(bool needUpdateChart, bool needUpdateImageMap)
{
    m_needUpdateChart = needUpdateChart;
    m_needUpdateImageMap = needUpdateImageMap;
    const unsigned set = m_chartsSet;
    Send(wxEVT_CHARTVIEWER_VIEWPORT_CHANGED);
    // A chart set by the handler has asked for what it changed.
    if(m_chartsSet == set) {
        Refresh(false);
    }
}

void pmChartViewer::updateDisplay()
{
    RefreshLayerChanges();
}

// Invalidates only the pixels whose layer marks differ from those last painted. When there is no
// chart, no bitmap or a whole render pending, it refreshes everything instead.
void pmChartViewer::RefreshLayerChanges()
{
    // Not painted since the last whole chart: the whole waits anyway.
    if(!m_chart || !m_image.IsOk() || (m_imageStale && m_imageChanged.IsEmpty())) {
        Refresh(false);
        return;
    }
    // The previous measurement is passed back in when measuring again.
    m_measuredLayer = chartlib::LayerMarks(*m_chart, Metrics(), m_measuredLayer);
    for(const chartlib::LayerMarks::Area& area : m_measuredLayer.changedSince(m_shownLayer)) {
        RefreshRect(Pixels(area), false);
    }
}

// Created on first use and kept: a measuring context from the default graphics renderer and a
// WxCanvas over it with its own cache.
chartlib::Canvas& pmChartViewer::Metrics()
{
    if(!m_metrics) {
        // The screen's fonts, as the window's paint context has them.
        m_measuring.reset(wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
        m_metrics = std::make_unique<chartlib::WxCanvas>(*m_measuring, &m_measureCache);
    }
    return *m_metrics;
}

void pmChartViewer::setImageMap(const std::string& imageMap)
{
    m_areas = chartlib::parseImageMap(imageMap);
}

// Areas are tried in map order, and the first that contains the point gives the tooltip. An empty
// string means no tooltip.
wxString pmChartViewer::getToolTipAt(int x, int y) const
{
    for(const chartlib::ImageMapArea& area : m_areas) {
        if(area.contains(x, y)) {
            return wxString::FromUTF8(area.title);
        }
    }
    return wxString();
}

// Order matters: clear, bring the stale bitmap up to date, blit it, re-measure the marks, draw
// those inside the update region, then record them as shown for the next RefreshLayerChanges.
void pmChartViewer::OnPaint(wxPaintEvent& event)
{
    wxUnusedVar(event);
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // Without a chart both mark records are emptied, so a later chart's marks are all treated as
    // changed.
    if(!m_chart) {
        m_shownLayer = chartlib::LayerMarks();
        m_measuredLayer = chartlib::LayerMarks();
        return;
    }
    if(m_imageStale) {
        if(m_imageChanged.IsEmpty()) {
            // An empty m_imageChanged with the stale flag set means the whole chart must be
            // rendered. Otherwise only that rectangle is re-rendered into the existing bitmap.
            m_image = chartlib::WxChartRenderer::render(*m_chart, false, &m_imageCache);
        } else {
            chartlib::WxChartRenderer::renderArea(m_image, *m_chart, m_imageChanged.x, m_imageChanged.y,
                                                  m_imageChanged.width, m_imageChanged.height, &m_imageCache);
        }
        m_imageStale = false;
        m_imageChanged = wxRect();
    }
    if(m_image.IsOk()) {
        dc.DrawBitmap(m_image, 0, 0, false);
    }
    m_measuredLayer = chartlib::LayerMarks(*m_chart, Metrics(), m_measuredLayer);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if(gc) {
        // The marks this paint reaches; the toolkit clips the rest.
        const wxRegion& update = GetUpdateRegion();
        chartlib::WxCanvas canvas(*gc, &m_dynamicCache);
        canvas.setAntiAlias(m_chart->getAntiAlias(), 0);
        for(const chartlib::LayerMarks::Mark& mark : m_measuredLayer.marks()) {
            // Marks lying wholly outside the invalidated region are skipped.
            if(update.Contains(Pixels(mark.area)) != wxOutRegion) {
                chartlib::LayerMarks::draw(canvas, *m_chart, mark.op);
            }
        }
    }
    m_shownLayer = m_measuredLayer;
}

void pmChartViewer::OnSize(wxSizeEvent& event)
{
    Refresh(false);
    // Queued rather than sent, so handlers see it after the resize has been processed.
    Post(wxEVT_CHARTVIEWER_TRACK_REFRESH);
    event.Skip();
}

void pmChartViewer::OnMotion(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    m_chartMouseX = point.x;
    m_chartMouseY = point.y;
    // A drag counts as scrolling only when the press began inside the plot, the usage is scrolling
    // and the button is still held.
    if(m_leftDownInPlot && m_mouseUsage == MouseUsageScroll && event.LeftIsDown()) {
        m_dragScrolling = true;
    }
    const wxRect plot = PlotArea();
    // While drag-scrolling, positions outside the plot are still reported, clamped to its edges.
    // With the plot at x 50 and width 400, GetRight is 449, so the pointer at 500 reports 449.
    if(!plot.IsEmpty() && (plot.Contains(point) || m_dragScrolling)) {
        m_plotAreaMouseX = std::clamp(point.x, plot.GetLeft(), plot.GetRight());
        m_plotAreaMouseY = std::clamp(point.y, plot.GetTop(), plot.GetBottom());
        Send(wxEVT_CHARTVIEWER_MOUSEMOVE_PLOTAREA);
    }
    const wxString tip = getToolTipAt(point.x, point.y);
    // The tooltip is set or unset only when its text changes, not on every motion.
    if(tip != m_toolTip) {
        m_toolTip = tip;
        if(tip.empty()) {
            UnsetToolTip();
        } else {
            SetToolTip(tip);
        }
    }
    event.Skip();
}

void pmChartViewer::OnLeftDown(wxMouseEvent& event)
{
    SetFocus(); // the arrow keys go to the chart
    const wxPoint point = event.GetPosition();
    const wxRect plot = PlotArea();
    // Presses outside the plot record nothing. In scroll mode the mouse is captured so the drag
    // keeps its events outside the window.
    if(!plot.IsEmpty() && plot.Contains(point)) {
        m_plotAreaMouseDownX = point.x;
        m_plotAreaMouseDownY = point.y;
        m_leftDownInPlot = true;
        if(m_mouseUsage == MouseUsageScroll && !HasCapture()) {
            CaptureMouse();
        }
    }
    event.Skip();
}

void pmChartViewer::OnLeftUp(wxMouseEvent& event)
{
    EndDrag();
    event.Skip();
}

void pmChartViewer::OnLeave(wxMouseEvent& event)
{
    // Leaving during a drag-scroll is expected under capture and posts no refresh.
    if(!m_dragScrolling) {
        Post(wxEVT_CHARTVIEWER_TRACK_REFRESH);
    }
    event.Skip();
}

// The capture is already gone, so only the drag state is cleared, without ReleaseMouse.
void pmChartViewer::OnCaptureLost(wxMouseCaptureLostEvent& event)
{
    wxUnusedVar(event);
    m_leftDownInPlot = false;
    m_dragScrolling = false;
}

// Releases the capture if held and ends any press or drag begun in the plot.
void pmChartViewer::EndDrag()
{
    if(HasCapture()) {
        ReleaseMouse();
    }
    m_leftDownInPlot = false;
    m_dragScrolling = false;
}

// Handled synchronously: every bound handler has run when this returns.
void pmChartViewer::Send(wxEventType type)
{
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.StopPropagation(); // the viewer's own: its parents do not see it
    ProcessWindowEvent(event);
}

void pmChartViewer::Post(wxEventType type)
{
    // Heap-allocated because wxQueueEvent takes ownership of the event and delivers it later.
    auto* event = new wxCommandEvent(type, GetId());
    event->SetEventObject(this);
    event->StopPropagation();
    wxQueueEvent(this, event);
}

// Returns the plot area in viewer pixels. A MultiChart uses its main chart, or else its first
// chart. The rectangle is empty when there is no XY pane.
wxRect pmChartViewer::PlotArea() const
{
    chartlib::XYChart* pane = nullptr;
    if(auto* multi = dynamic_cast<chartlib::MultiChart*>(m_chart)) {
        pane = multi->getMainChart() ? multi->getMainChart() : multi->getChart(0);
    } else {
        pane = dynamic_cast<chartlib::XYChart*>(m_chart);
    }
    if(!pane) {
        return wxRect();
    }
    const chartlib::PlotArea* plot = pane->getPlotArea();
    // The plot's coordinates are relative to its pane, so the pane's absolute offset is added.
    return wxRect(plot->getLeftX() + pane->getAbsOffsetX(), plot->getTopY() + pane->getAbsOffsetY(),
                  plot->getWidth(), plot->getHeight());
}
