#pragma once

#include <wx/defs.h> // PangoLayout, PangoFontDescription

// pango's and cairo's own development headers are not part of the platform;
// these are the calls the screen back-end makes to draw a kept layout, as
// their libraries export them.
extern "C" {
typedef struct _cairo cairo_t;
PangoLayout* pango_cairo_create_layout(cairo_t* cr);
void pango_cairo_update_layout(cairo_t* cr, PangoLayout* layout);
void pango_cairo_show_layout(cairo_t* cr, PangoLayout* layout);
void pango_layout_set_font_description(PangoLayout* layout, const PangoFontDescription* desc);
void pango_layout_set_text(PangoLayout* layout, const char* text, int length);
void g_object_unref(void* object);
void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha);
void cairo_move_to(cairo_t* cr, double x, double y);
}
