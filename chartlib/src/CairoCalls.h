/*
 * Declares the cairo and pango C entry points that the screen back-end calls directly, with opaque
 * typedefs for their handles. WxDrawingCache uses the layout, matrix and font-option calls to
 * make, keep and reuse text layouts. WxCanvas builds a repeating one-dash tile from an image
 * surface and a pattern, and fills a single box with it. Each declaration has to match the
 * exported C signature, because nothing here checks it against the libraries' own headers.
 */
#pragma once

#include <wx/defs.h> // PangoLayout, PangoFontDescription

// pango's and cairo's own development headers are not part of the platform;
// these are the calls the screen back-end makes itself (a kept layout, a
// repeated pattern), as their libraries export them.
extern "C" {
// C++ allows these typedefs to be repeated, so they can match the identical ones in
// WxDrawingCache.h without conflict.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_options cairo_font_options_t;
// Passed by pointer to cairo, so the field order must stay cairo's own: xx, yx, xy, yy, then the
// translation x0, y0.
struct cairo_matrix_t
{
    double xx, yx, xy, yy, x0, y0;
};
PangoLayout* pango_cairo_create_layout(cairo_t* cr);
void pango_cairo_show_layout(cairo_t* cr, PangoLayout* layout);
void pango_layout_set_font_description(PangoLayout* layout, const PangoFontDescription* desc);
void pango_layout_set_text(PangoLayout* layout, const char* text, int length);
// Releases a layout made by pango_cairo_create_layout.
void g_object_unref(void* object);
void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha);
void cairo_move_to(cairo_t* cr, double x, double y);
cairo_surface_t* cairo_get_target(cairo_t* cr);
void cairo_get_matrix(cairo_t* cr, cairo_matrix_t* matrix);
cairo_font_options_t* cairo_font_options_create(void);
void cairo_font_options_destroy(cairo_font_options_t* options);
void cairo_surface_get_font_options(cairo_surface_t* surface, cairo_font_options_t* options);
void cairo_get_font_options(cairo_t* cr, cairo_font_options_t* options);
// Gives one number per set of font options, so a change in the options can be detected by
// comparing two numbers.
unsigned long cairo_font_options_hash(const cairo_font_options_t* options);

typedef struct _cairo_pattern cairo_pattern_t;
// Passed as plain ints, so these values must equal cairo's ARGB32 format, REPEAT extend and
// NEAREST filter constants.
enum { kCairoFormatArgb32 = 0, kCairoExtendRepeat = 1, kCairoFilterNearest = 3 };
cairo_surface_t* cairo_image_surface_create(int format, int width, int height);
unsigned char* cairo_image_surface_get_data(cairo_surface_t* surface);
int cairo_image_surface_get_stride(cairo_surface_t* surface);
// cairo requires a flush before its pixel data is written directly, and a mark-dirty call
// afterwards.
void cairo_surface_flush(cairo_surface_t* surface);
void cairo_surface_mark_dirty(cairo_surface_t* surface);
void cairo_surface_destroy(cairo_surface_t* surface);
cairo_pattern_t* cairo_pattern_create_for_surface(cairo_surface_t* surface);
void cairo_pattern_set_extend(cairo_pattern_t* pattern, int extend);
void cairo_pattern_set_filter(cairo_pattern_t* pattern, int filter);
void cairo_pattern_set_matrix(cairo_pattern_t* pattern, const cairo_matrix_t* matrix);
void cairo_pattern_destroy(cairo_pattern_t* pattern);
void cairo_matrix_init_translate(cairo_matrix_t* matrix, double tx, double ty);
void cairo_set_source(cairo_t* cr, cairo_pattern_t* source);
void cairo_save(cairo_t* cr);
void cairo_restore(cairo_t* cr);
void cairo_new_path(cairo_t* cr);
void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height);
void cairo_fill(cairo_t* cr);
}
