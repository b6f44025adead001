/*
 * Hooks the tree view's "draw" signal twice, once as a normal handler and once to run after the
 * toolkit's own drawing, so each paint is bracketed by OnPaintBegin and OnPaintEnd. At the start,
 * the paint's clip rectangles are converted into the rows' scrolling coordinates and kept in
 * m_shown; at the end they are forgotten. Between the two, a cell's renderer can ask IsOutside or
 * Meets to skip work, or use DrawOver to draw past its own box but only where the paint reaches.
 * Both handlers carry `this`, so the destructor disconnects them.
 */
#include "PaintedArea.h"

#include "CairoCalls.h"

#include <algorithm>
#include <cmath>
#include <wx/dataview.h>
#include <wx/dc.h>
#include <wx/graphics.h>

// The toolkit's development headers are not part of the platform; these are
// the calls used, as its libraries export them.
extern "C" {
typedef struct _GtkWidget GtkWidget;
typedef void (*GCallback)(void);
unsigned long g_signal_connect_data(void* instance, const char* signal, GCallback handler, void* data,
                                    void* destroyData, int flags);
void g_signal_handler_disconnect(void* instance, unsigned long handler);
typedef struct _GtkTreeView GtkTreeView;
void gtk_tree_view_convert_widget_to_bin_window_coords(GtkTreeView* tree, int wx, int wy, int* bx, int* by);
}

namespace {
// Passed for the end handler only, so that it runs once the tree view has drawn its rows.
constexpr int kConnectAfter = 1; // G_CONNECT_AFTER

int OnDrawBegin(GtkWidget*, cairo_t* cairo, void* area)
{
    static_cast<PaintedArea*>(area)->OnPaintBegin(cairo);
    return 0; // the toolkit paints on
}

int OnDrawEnd(GtkWidget*, cairo_t*, void* area)
{
    static_cast<PaintedArea*>(area)->OnPaintEnd();
    return 0;
}

} // namespace

PaintedArea::PaintedArea(wxDataViewCtrl& ctrl, std::function<void(bool painting)> onPaint)
    : m_ctrl(ctrl), m_onPaint(std::move(onPaint))
{
    if(GtkWidget* tree = m_ctrl.GtkGetTreeView()) {
        // Flags 0 make this handler run before the tree view's own draw handler, so the area is
        // known before any cell draws.
        m_beginHandler =
            g_signal_connect_data(tree, "draw", reinterpret_cast<GCallback>(&OnDrawBegin), this, nullptr, 0);
        m_endHandler = g_signal_connect_data(tree, "draw", reinterpret_cast<GCallback>(&OnDrawEnd), this,
                                             nullptr, kConnectAfter);
    }
}

PaintedArea::~PaintedArea()
{
    if(GtkWidget* tree = m_ctrl.GtkGetTreeView()) {
        for(unsigned long handler : {m_beginHandler, m_endHandler}) {
            // A handler id of 0 was never connected.
            if(handler != 0) {
                g_signal_handler_disconnect(tree, handler);
            }
        }
    }
}

void PaintedArea::OnPaintBegin(void* context)
{
    auto* cairo = static_cast<cairo_t*>(context);
    m_shown.clear();
    auto* tree = reinterpret_cast<GtkTreeView*>(m_ctrl.GtkGetTreeView());
    // A clip that cairo cannot give as rectangles comes back with a nonzero status; the area then
    // stays unknown, every query answers false and DrawOver draws nothing.
    cairo_rectangle_list_t* list = cairo && tree ? cairo_copy_clip_rectangle_list(cairo) : nullptr;
    m_known = list && list->status == 0;
    for(int i = 0; m_known && i < list->num_rectangles; ++i) {
        // The paint's clip is in the tree view's own space, its cells in
        // that of the rows, which scroll.
        const cairo_rectangle_t& r = list->rectangles[i];
        int left = 0, top = 0, right = 0, bottom = 0;
        // The clip's start is floored and its end ceiled so the box covers whole pixels: x 10.5
        // with width 3.2 becomes 10 to 14, a width of 4.
        gtk_tree_view_convert_widget_to_bin_window_coords(tree, static_cast<int>(std::floor(r.x)),
                                                          static_cast<int>(std::floor(r.y)), &left, &top);
        gtk_tree_view_convert_widget_to_bin_window_coords(tree, static_cast<int>(std::ceil(r.x + r.width)),
                                                          static_cast<int>(std::ceil(r.y + r.height)), &right,
                                                          &bottom);
        m_shown.emplace_back(left, top, right - left, bottom - top);
    }
    if(list) {
        cairo_rectangle_list_destroy(list);
    }
    // Told only once m_shown and m_known are set, so the listener can already query the area.
    m_onPaint(true);
}

void PaintedArea::OnPaintEnd()
{
    // Cleared before the listener hears the end, so nothing drawn after it is clipped by a
    // finished paint.
    m_known = false;
    m_shown.clear();
    m_onPaint(false);
}

bool PaintedArea::IsOutside(wxDC& dc) const
{
    if(!m_known) {
        return false;
    }
    wxGraphicsContext* context = dc.GetGraphicsContext();
    auto* cairo = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
    if(!cairo) {
        return false;
    }
    // The toolkit hands a cell its context in the rows' space, clipped by wx
    // to the cell's box alone.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The cell's current clip, in the rows' space.
    cairo_clip_extents(cairo, &x1, &y1, &x2, &y2);
    const wxRect2DDouble box(x1, y1, x2 - x1, y2 - y1);
    // The comparisons are strict, so boxes that only touch count as apart: a box from 0 to 10
    // against a shown part from 10 to 20 gives 10 < 10, false, so the box is outside.
    return std::none_of(m_shown.begin(), m_shown.end(), [&](const wxRect2DDouble& shown) {
        return std::max(shown.m_x, box.m_x) < std::min(shown.GetRight(), box.GetRight()) &&
               std::max(shown.m_y, box.m_y) < std::min(shown.GetBottom(), box.GetBottom());
    });
}

bool PaintedArea::Meets(const wxRect& box) const
{
    const wxRect2DDouble wanted(box.x, box.y, box.width, box.height);
    return m_known && std::any_of(m_shown.begin(), m_shown.end(), [&](const wxRect2DDouble& shown) {
               return std::max(shown.m_x, wanted.m_x) < std::min(shown.GetRight(), wanted.GetRight()) &&
                      std::max(shown.m_y, wanted.m_y) < std::min(shown.GetBottom(), wanted.GetBottom());
           });
}

bool PaintedArea::DrawOver(wxDC& dc, const wxRect& box, const std::function<void()>& draw) const
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    auto* cairo = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
    if(!m_known || !cairo) {
        return false;
    }
    cairo_save(cairo);
    // The cell's own clip is dropped so the drawing may cross into neighbouring cells;
    // cairo_restore brings it back after `draw`.
    cairo_reset_clip(cairo);
    cairo_new_path(cairo);
    for(const wxRect2DDouble& shown : m_shown) {
        wxRect2DDouble part;
        // Parts of `box` outside every shown rectangle come out empty and are left out of the
        // clip.
        wxRect2DDouble::Intersect(shown, wxRect2DDouble(box.x, box.y, box.width, box.height), &part);
        if(part.m_width > 0 && part.m_height > 0) {
            cairo_rectangle(cairo, part.m_x, part.m_y, part.m_width, part.m_height);
        }
    }
    cairo_clip(cairo); // an empty path clips everything away
    draw();
    cairo_restore(cairo);
    return true;
}
