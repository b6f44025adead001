#include "chartlib/WxCanvas.h"

#include "CairoCalls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <wx/brush.h>
#include <wx/fontenum.h>

namespace chartlib {
namespace {

// Odd-width lines along the pixel grid sit on pixel centres, so they stay
// one pixel wide under anti-aliasing.
double crisp(double v, double width)
{
    return static_cast<long>(std::lround(width)) % 2 == 1 ? std::floor(v) + 0.5 : std::round(v);
}

// What anti-aliasing, joins and glyphs may paint beyond a box's edges.
constexpr double kInkMargin = 4;

} // namespace

WxCanvas::WxCanvas(wxGraphicsContext& gc, WxDrawingCache* cache)
    : m_gc(gc), m_cache(cache ? *cache : m_ownCache)
{}

wxColour WxCanvas::colour(Argb colour)
{
    return wxColour((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
                    255 - ((colour >> 24) & 0xFF));
}

wxString WxCanvas::faceName()
{
    // Looked up once: the installed fonts do not change while we run.
    static const wxString face = [] {
        for(const char* candidate : {"Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK JP"}) {
            if(wxFontEnumerator::IsValidFacename(candidate)) {
                return wxString(candidate);
            }
        }
        return wxString();
    }();
    return face;
}

void WxCanvas::clipTo(double x, double y, double width, double height)
{
    m_gc.Clip(x, y, width, height);
    m_clipped = true;
    m_clipLeft = x;
    m_clipTop = y;
    m_clipRight = x + width;
    m_clipBottom = y + height;
}

bool WxCanvas::reaches(double left, double top, double right, double bottom) const
{
    return !m_clipped || (right + kInkMargin > m_clipLeft && left - kInkMargin < m_clipRight &&
                          bottom + kInkMargin > m_clipTop && top - kInkMargin < m_clipBottom);
}

void WxCanvas::setAntiAlias(bool shapes, int)
{
    m_gc.SetAntialiasMode(shapes ? wxANTIALIAS_DEFAULT : wxANTIALIAS_NONE);
}

void WxCanvas::usePen(Argb colour, double width, int dash)
{
    wxGraphicsPenInfo info(WxCanvas::colour(colour), width);
    if(dash != 0) {
        // High byte on, low byte off, in pixels; wx counts in pen widths.
        const double unit = width > 0 ? width : 1;
        m_dashes[0] = static_cast<wxDash>(std::max(1.0, std::round(((dash >> 8) & 0xFF) / unit)));
        m_dashes[1] = static_cast<wxDash>(std::max(1.0, std::round((dash & 0xFF) / unit)));
        info.Style(wxPENSTYLE_USER_DASH).Dashes(2, m_dashes);
    }
    m_gc.SetPen(m_gc.CreatePen(info));
}

void WxCanvas::rect(double x, double y, double width, double height, Argb fill, Argb edge, double edgeWidth)
{
    if(!reaches(x - edgeWidth, y - edgeWidth, x + width + edgeWidth, y + height + edgeWidth)) {
        return;
    }
    if(!isTransparent(fill) && width > 0 && height > 0) {
        m_gc.SetPen(wxNullGraphicsPen);
        m_gc.SetBrush(m_gc.CreateBrush(wxBrush(WxCanvas::colour(fill))));
        m_gc.DrawRectangle(x, y, width, height);
    }
    if(isTransparent(edge) || edgeWidth <= 0) {
        return;
    }
    usePen(edge, edgeWidth, 0);
    m_gc.SetBrush(wxNullGraphicsBrush);
    const double inset = edgeWidth / 2;
    if(width <= edgeWidth || height <= edgeWidth) {
        m_gc.StrokeLine(x + inset, y + inset, x + std::max(width - inset, inset),
                        y + std::max(height - inset, inset));
        return;
    }
    m_gc.DrawRectangle(x + inset, y + inset, width - edgeWidth, height - edgeWidth);
}

void WxCanvas::line(double x1, double y1, double x2, double y2, Argb colour, double width, int dash)
{
    if(isTransparent(colour) || width <= 0 ||
       !reaches(std::min(x1, x2) - width, std::min(y1, y2) - width, std::max(x1, x2) + width,
                std::max(y1, y2) + width)) {
        return;
    }
    if(dash != 0 && (x1 == x2 || y1 == y2)) {
        dashedRule(x1, y1, x2, y2, colour, width, dash);
        return;
    }
    usePen(colour, width, dash);
    if(x1 == x2) {
        x1 = x2 = crisp(x1, width);
    } else if(y1 == y2) {
        y1 = y2 = crisp(y1, width);
    }
    m_gc.StrokeLine(x1, y1, x2, y2);
}

void WxCanvas::dashedRule(double x1, double y1, double x2, double y2, Argb colour, double width, int dash)
{
    // The pattern's dashes as one fill of pixel boxes. The toolkit's dashed
    // stroke cuts a long cursor or grid line into hundreds of strokes at
    // every paint, and its pen (round caps, the context's half-pixel offset)
    // smeared a one-pixel dotted line over two rows at half ink.
    const double unit = width > 0 ? width : 1;
    const double on = std::max(1.0, std::round(((dash >> 8) & 0xFF) / unit)) * unit;
    const double off = std::max(1.0, std::round((dash & 0xFF) / unit)) * unit;
    const bool vertical = x1 == x2;
    const double across = crisp(vertical ? x1 : y1, width) - width / 2;
    const double from = vertical ? y1 : x1;
    const double to = vertical ? y2 : x2;
    const double step = from <= to ? 1 : -1;
    const double length = std::fabs(to - from);
    m_gc.SetPen(wxNullGraphicsPen);
    m_gc.SetBrush(m_gc.CreateBrush(wxBrush(WxCanvas::colour(colour))));
    const auto whole = [](double v) { return v == std::floor(v) && std::fabs(v) < 1e6; };
    if((colour >> 24) == 0 && whole(across) && whole(width) && whole(from) && whole(to) && whole(on) &&
       whole(off) &&
       repeatDashes(vertical, across, width, std::min(from, to), length, step > 0 ? from : from - on,
                    static_cast<int>(on), static_cast<int>(off), colour)) {
        return;
    }
    wxGraphicsPath path = m_gc.CreatePath();
    for(double done = 0; done < length; done += on + off) {
        const double dashLength = std::min(on, length - done);
        const double start = step > 0 ? from + done : from - done - dashLength;
        if(vertical ? !reaches(across, start, across + width, start + dashLength)
                    : !reaches(start, across, start + dashLength, across + width)) {
            continue; // a dash wholly outside the clipped area
        }
        if(vertical) {
            path.AddRectangle(across, start, width, dashLength);
        } else {
            path.AddRectangle(start, across, dashLength, width);
        }
    }
    m_gc.FillPath(path);
}

bool WxCanvas::repeatDashes(bool vertical, double across, double width, double start, double length,
                            double origin, int on, int off, Argb colour)
{
    // Dashes on whole pixels in an opaque colour: one box filled with a tile
    // of one dash and one gap, repeated from the first dash, puts the same
    // ink on the same pixels as a box per dash.
    auto* cr = static_cast<cairo_t*>(m_gc.GetNativeContext());
    if(!cr || m_gc.GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() || on + off > 4096) {
        return false;
    }
    const int period = on + off;
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> tile(
        cairo_image_surface_create(kCairoFormatArgb32, vertical ? 1 : period, vertical ? period : 1),
        cairo_surface_destroy);
    cairo_surface_flush(tile.get());
    unsigned char* pixels = cairo_image_surface_get_data(tile.get());
    if(!pixels) {
        return false;
    }
    const int stride = cairo_image_surface_get_stride(tile.get());
    const uint32_t ink = 0xFF000000u | (colour & 0xFFFFFFu);
    for(int i = 0; i < period; ++i) {
        const uint32_t pixel = i < on ? ink : 0;
        std::memcpy(pixels + (vertical ? i * stride : i * 4), &pixel, sizeof pixel);
    }
    cairo_surface_mark_dirty(tile.get());
    const std::unique_ptr<cairo_pattern_t, void (*)(cairo_pattern_t*)> pattern(
        cairo_pattern_create_for_surface(tile.get()), cairo_pattern_destroy);
    cairo_pattern_set_extend(pattern.get(), kCairoExtendRepeat);
    cairo_pattern_set_filter(pattern.get(), kCairoFilterNearest);
    cairo_matrix_t toTile{};
    cairo_matrix_init_translate(&toTile, vertical ? -across : -origin, vertical ? -origin : -across);
    cairo_pattern_set_matrix(pattern.get(), &toTile);
    cairo_save(cr);
    cairo_new_path(cr);
    if(vertical) {
        cairo_rectangle(cr, across, start, width, length);
    } else {
        cairo_rectangle(cr, start, across, length, width);
    }
    cairo_set_source(cr, pattern.get());
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

void WxCanvas::polyline(const std::vector<Point>& points, Argb colour, double width, int dash)
{
    if(isTransparent(colour) || width <= 0 || points.size() < 2) {
        return;
    }
    // Clipped, only the segments from the first to the last that reaches the
    // area: a new end lies on a segment that reaches nowhere near it, so its
    // round cap, where a join was, inks nothing inside. A dashed line keeps
    // its start, which sets where its dashes fall.
    size_t begin = 0, end = points.size();
    if(m_clipped) {
        size_t first = points.size(), last = 0;
        for(size_t i = 0; i + 1 < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[i + 1];
            if(reaches(std::min(a.x, b.x) - width, std::min(a.y, b.y) - width, std::max(a.x, b.x) + width,
                       std::max(a.y, b.y) + width)) {
                first = std::min(first, i);
                last = i;
            }
        }
        if(first == points.size()) {
            return;
        }
        if(dash == 0) {
            begin = first;
            end = last + 2;
        }
    }
    usePen(colour, width, dash);
    std::vector<wxPoint2DDouble> wxPoints;
    wxPoints.reserve(end - begin);
    for(size_t i = begin; i < end; ++i) {
        wxPoints.emplace_back(points[i].x, points[i].y);
    }
    m_gc.StrokeLines(wxPoints.size(), wxPoints.data());
}

void WxCanvas::polygon(const std::vector<Point>& points, Argb fill, Argb edge)
{
    if(points.size() < 3) {
        return;
    }
    wxGraphicsPath path = m_gc.CreatePath();
    path.MoveToPoint(points[0].x, points[0].y);
    for(size_t i = 1; i < points.size(); ++i) {
        path.AddLineToPoint(points[i].x, points[i].y);
    }
    path.CloseSubpath();
    if(!isTransparent(fill)) {
        m_gc.SetBrush(m_gc.CreateBrush(wxBrush(WxCanvas::colour(fill))));
        m_gc.FillPath(path);
    }
    if(!isTransparent(edge)) {
        usePen(edge, 1, 0);
        m_gc.StrokePath(path);
    }
}

void WxCanvas::text(double x, double y, const std::string& utf8, const FontSpec& font, Argb colour,
                    double angle)
{
    if(isTransparent(colour) || utf8.empty()) {
        return;
    }
    if(m_clipped && angle == 0) {
        const Size size = measureText(utf8, font);
        if(!reaches(x, y, x + size.width, y + size.height)) {
            return;
        }
    }
    if(angle == 0) {
        if(PangoLayout* layout = m_cache.Layout(m_gc, utf8, font)) {
            // What the context's own text drawing does, with the layout kept.
            auto* cr = static_cast<cairo_t*>(m_gc.GetNativeContext());
            const wxColour ink = WxCanvas::colour(colour);
            cairo_set_source_rgba(cr, ink.Red() / 255.0, ink.Green() / 255.0, ink.Blue() / 255.0,
                                  ink.Alpha() / 255.0);
            cairo_move_to(cr, x, y);
            pango_cairo_show_layout(cr, layout);
            return;
        }
    }
    m_gc.SetFont(m_cache.Font(m_gc, font, colour));
    const wxString text = wxString::FromUTF8(utf8);
    if(angle != 0) {
        m_gc.DrawText(text, x, y, angle * M_PI / 180.0);
    } else {
        m_gc.DrawText(text, x, y);
    }
}

Size WxCanvas::measureText(const std::string& utf8, const FontSpec& font)
{
    return m_cache.Extent(m_gc, utf8, font);
}

} // namespace chartlib
