/*
 * Turns a BaseChart into wx drawing: render lays the chart out and paints it onto a new white
 * 24-bit bitmap of the chart's size, adding the dynamic layer on request, while renderArea
 * repaints one clipped rectangle of an existing bitmap. Each path wraps a wxGraphicsContext in a
 * WxCanvas that shares the optional drawing cache, and the chart draws itself through that canvas.
 */
#include "chartlib/WxChartRenderer.h"

#include "chartlib/BaseChart.h"
#include "chartlib/WxCanvas.h"

#include <memory>
#include <wx/dcmemory.h>

namespace chartlib {

wxBitmap WxChartRenderer::render(BaseChart& chart, bool withDynamicLayer, WxDrawingCache* cache)
{
    // Layout runs before the size is read, so the bitmap takes the laid-out size; a zero or
    // negative side yields an invalid bitmap.
    chart.layout();
    if(chart.getWidth() <= 0 || chart.getHeight() <= 0) {
        return wxBitmap();
    }
    wxBitmap bitmap(chart.getWidth(), chart.getHeight(), 24);
    {
        // The DC and context live in this block so the bitmap is released from the DC before it is
        // returned; with no context it comes back plain white.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if(gc) {
            draw(chart, *gc, cache);
            if(withDynamicLayer) {
                drawDynamicLayer(chart, *gc, cache);
            }
        }
    }
    return bitmap;
}

void WxChartRenderer::renderArea(wxBitmap& image, BaseChart& chart, int x, int y, int width, int height,
                                 WxDrawingCache* cache)
{
    chart.layout();
    if(!image.IsOk() || width <= 0 || height <= 0) {
        return;
    }
    wxMemoryDC dc(image);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if(!gc) {
        return;
    }
    WxCanvas canvas(*gc, cache);
    // Clipping comes first, so the white fill and the chart's drawing touch only this rectangle.
    canvas.clipTo(x, y, width, height);
    // The white render starts from.
    gc->SetPen(wxNullGraphicsPen);
    gc->SetBrush(*wxWHITE_BRUSH);
    gc->DrawRectangle(x, y, width, height);
    chart.render(canvas);
}

void WxChartRenderer::draw(BaseChart& chart, wxGraphicsContext& gc, WxDrawingCache* cache)
{
    WxCanvas canvas(gc, cache);
    chart.render(canvas);
}

void WxChartRenderer::drawDynamicLayer(const BaseChart& chart, wxGraphicsContext& gc, WxDrawingCache* cache)
{
    WxCanvas canvas(gc, cache);
    canvas.setAntiAlias(chart.getAntiAlias(), 0);
    chart.renderDynamicLayer(canvas);
}

} // namespace chartlib
