#pragma once
// What a list shows on the screen, kept from the toolkit's own paints
// instead of read back from the display (a busy display may hand back an
// older picture): each area the toolkit paints is copied from its drawing as
// it goes to the screen; a cell it did not repaint keeps what it showed.
//
//     ListOnScreen shown(*pane->GetList()); // scrolled as the trader left it
//     ... a price moves; the list is told ...
//     shown.PaintPending();
//     const wxImage changed = shown.Shown();
//     shown.RepaintWhole();                 // the same list repainted whole
//     EXPECT_TRUE(SameImage(changed, shown.Shown()));
//
// The program links the toolkit, GObject and cairo.
#include <wx/dataview.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

extern "C" {
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _GtkWidget GtkWidget;
struct ListOnScreenClip
{
    int status;
    struct
    {
        double x, y, width, height;
    } * rectangles;
    int count;
};
ListOnScreenClip* cairo_copy_clip_rectangle_list(cairo_t* cr);
void cairo_rectangle_list_destroy(ListOnScreenClip* list);
void cairo_user_to_device(cairo_t* cr, double* x, double* y);
void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height);
void cairo_clip(cairo_t* cr);
cairo_surface_t* cairo_get_target(cairo_t* cr);
void cairo_set_source_surface(cairo_t* cr, cairo_surface_t* surface, double x, double y);
void cairo_paint(cairo_t* cr);
int gtk_widget_get_allocated_width(GtkWidget* widget);
int gtk_widget_get_allocated_height(GtkWidget* widget);
void gtk_widget_queue_draw(GtkWidget* widget);
unsigned long g_signal_connect_data(void* instance, const char* signal, void (*handler)(), void* data,
                                    void (*destroyData)(), int flags);
void g_signal_handler_disconnect(void* instance, unsigned long id);
}

class ListOnScreen
{
public:
    // Paints the list whole now and keeps that.
    explicit ListOnScreen(wxDataViewCtrl& list) : m_list(list), m_tree(list.GtkGetTreeView())
    {
        constexpr int kAfter = 1; // G_CONNECT_AFTER: once the tree view has drawn
        m_handler = g_signal_connect_data(m_tree, "draw", reinterpret_cast<void (*)()>(&ListOnScreen::OnDraw),
                                          this, nullptr, kAfter);
        RepaintWhole();
    }
    ~ListOnScreen() { g_signal_handler_disconnect(m_tree, m_handler); }
    ListOnScreen(const ListOnScreen&) = delete;
    ListOnScreen& operator=(const ListOnScreen&) = delete;

    // Paints now what the toolkit was asked to repaint.
    void PaintPending() { m_list.Update(); }
    void RepaintWhole()
    {
        gtk_widget_queue_draw(m_tree);
        PaintPending();
    }
    wxImage Shown() const { return m_picture.ConvertToImage(); }
    // Asks for a whole repaint at the toolkit's next frame, which lays the
    // list out first; Draws() grows once it has come.
    void AskRepaint() { gtk_widget_queue_draw(m_tree); }
    int Draws() const { return m_draws; }

private:
    static int OnDraw(GtkWidget* tree, cairo_t* cr, ListOnScreen* self)
    {
        ++self->m_draws;
        const wxSize size(gtk_widget_get_allocated_width(tree), gtk_widget_get_allocated_height(tree));
        if(!self->m_picture.IsOk() || self->m_picture.GetSize() != size) {
            self->m_picture = wxBitmap(size); // resized: painted whole from now on
        }
        wxMemoryDC memory(self->m_picture);
        auto* picture = static_cast<cairo_t*>(memory.GetGraphicsContext()->GetNativeContext());
        ListOnScreenClip* painted = cairo_copy_clip_rectangle_list(cr);
        for(int i = 0; i < painted->count; ++i) {
            const auto& area = painted->rectangles[i];
            cairo_rectangle(picture, area.x, area.y, area.width, area.height);
        }
        cairo_rectangle_list_destroy(painted);
        cairo_clip(picture);
        // The drawing starts at the tree view's place in its window.
        double x = 0, y = 0;
        cairo_user_to_device(cr, &x, &y);
        cairo_set_source_surface(picture, cairo_get_target(cr), -x, -y);
        cairo_paint(picture);
        return 0;
    }

    wxDataViewCtrl& m_list;
    GtkWidget* m_tree;
    wxBitmap m_picture;
    unsigned long m_handler = 0;
    int m_draws = 0;
};
