#include "pelmora/ThinRule.h"

#include "CairoCalls.h"

#include <optional>
#include <wx/dc.h>
#include <wx/graphics.h>

extern "C" {
enum { kCairoLineCapRound = 1, kCairoLineJoinRound = 1 };
void cairo_new_path(cairo_t* cr);
void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height);
void cairo_clip(cairo_t* cr);
void cairo_line_to(cairo_t* cr, double x, double y);
void cairo_set_line_width(cairo_t* cr, double width);
void cairo_set_line_cap(cairo_t* cr, int cap);
void cairo_set_line_join(cairo_t* cr, int join);
void cairo_set_dash(cairo_t* cr, const double* dashes, int count, double offset);
void cairo_stroke(cairo_t* cr);
void cairo_surface_get_device_scale(cairo_surface_t* surface, double* x, double* y);
}

namespace {
// Whether a pixel of the context is one of its device: wx places a line of
// a scaled context by other rules.
bool IsUnscaled(cairo_t* cr)
{
    cairo_matrix_t matrix{};
    cairo_get_matrix(cr, &matrix);
    double x = 0;
    double y = 0;
    cairo_surface_get_device_scale(cairo_get_target(cr), &x, &y);
    return matrix.xx == 1 && matrix.yy == 1 && matrix.xy == 0 && matrix.yx == 0 && x == 1 && y == 1;
}
} // namespace

void ThinRule::Draw(wxDC& dc, const wxColour& colour, const wxRect& area, const wxPoint& from,
                    const wxPoint& to)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    auto* cr = gc && gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()
                   ? static_cast<cairo_t*>(gc->GetNativeContext())
                   : nullptr;
    if(!cr || dc.GetLogicalFunction() != wxCOPY || !IsUnscaled(cr) || gc->GetContentScaleFactor() != 1) {
        // A cell's cached DC keeps the list's size of when it was made: a
        // clipper would restore that box, so the context keeps the clip.
        std::optional<wxDCClipper> clipper;
        if(gc) {
            gc->PushState();
            gc->Clip(area.x, area.y, area.width, area.height);
        } else {
            clipper.emplace(dc, area);
        }
        {
            const wxDCPenChanger pen(dc, wxPen(colour));
            dc.DrawLine(from, to);
        }
        if(gc) {
            gc->PopState();
        }
        return;
    }
    // What the context's stroke of such a line does: a round pen of one
    // pixel, moved half a pixel onto the pixels' centres where the context
    // does that (a list's cells do not).
    const double offset = gc->OffsetEnabled() ? 0.5 : 0.0;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, kCairoLineCapRound);
    cairo_set_line_join(cr, kCairoLineJoinRound);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, from.x + offset, from.y + offset);
    cairo_line_to(cr, to.x + offset, to.y + offset);
    cairo_stroke(cr);
    cairo_restore(cr);
}
