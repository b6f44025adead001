/*
 * Declares, with C linkage, the cairo, pango and GObject calls and the plain structures the host
 * uses, so that they bind to the symbols the libraries export. Each opaque type is an incomplete
 * struct that is handled only through pointers. The host fills the full structures here through
 * these calls, so their fields must keep the libraries' order and types.
 */
#pragma once

#include <wx/defs.h> // PangoLayout, PangoFontDescription

// cairo's and pango's own development headers are not part of the platform;
// these are the calls and structures the host uses, as their libraries
// export them.
extern "C" {
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_options cairo_font_options_t;
// Six doubles in the library's order; cairo_get_matrix writes straight into this struct.
struct cairo_matrix_t
{
    double xx, yx, xy, yy, x0, y0;
};
struct cairo_rectangle_t
{
    double x, y, width, height;
};
// A list from cairo_copy_clip_rectangle_list belongs to the caller and goes back through
// cairo_rectangle_list_destroy; its rectangles are read only when status is 0.
struct cairo_rectangle_list_t
{
    int status; // 0: success
    cairo_rectangle_t* rectangles;
    int num_rectangles;
};
cairo_rectangle_list_t* cairo_copy_clip_rectangle_list(cairo_t* cr);
void cairo_rectangle_list_destroy(cairo_rectangle_list_t* list);
void cairo_save(cairo_t* cr);
void cairo_restore(cairo_t* cr);
void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha);
void cairo_move_to(cairo_t* cr, double x, double y);
void cairo_get_matrix(cairo_t* cr, cairo_matrix_t* matrix);
cairo_surface_t* cairo_get_target(cairo_t* cr);
// Options made here are released with cairo_font_options_destroy once they have been filled and
// read.
cairo_font_options_t* cairo_font_options_create(void);
void cairo_font_options_destroy(cairo_font_options_t* options);
void cairo_surface_get_font_options(cairo_surface_t* surface, cairo_font_options_t* options);
void cairo_get_font_options(cairo_t* cr, cairo_font_options_t* options);
unsigned long cairo_font_options_hash(const cairo_font_options_t* options);
PangoLayout* pango_cairo_create_layout(cairo_t* cr);
void pango_cairo_show_layout(cairo_t* cr, PangoLayout* layout);
void pango_layout_set_font_description(PangoLayout* layout, const PangoFontDescription* desc);
void pango_layout_set_text(PangoLayout* layout, const char* text, int length);
// Releases objects such as the layout pango_cairo_create_layout returns.
void g_object_unref(void* object);
}
