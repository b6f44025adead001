#pragma once

// cairo's own development headers are not part of the platform; these are
// the calls and structures the host uses, as its library exports them.
extern "C" {
typedef struct _cairo cairo_t;
struct cairo_rectangle_t
{
    double x, y, width, height;
};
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
}
