#include "GtkTreeRows.h"

#include <wx/dataview.h>

// The toolkit's development headers are not part of the platform; these are
// the calls used, as the toolkit's library exports them.
extern "C" {
typedef struct _GtkWidget GtkWidget;
void gtk_widget_queue_draw(GtkWidget* widget);
void gtk_widget_queue_draw_area(GtkWidget* widget, int x, int y, int width, int height);
int gtk_widget_get_realized(GtkWidget* widget);
int gtk_widget_get_allocated_width(GtkWidget* widget);
void gtk_widget_style_get(GtkWidget* widget, const char* firstPropertyName, ...);
}

void GtkTreeRows::Redraw(wxDataViewCtrl* ctrl)
{
    if(ctrl && ctrl->GtkGetTreeView()) {
        gtk_widget_queue_draw(ctrl->GtkGetTreeView());
    }
}

void GtkTreeRows::RedrawRow(wxDataViewCtrl* ctrl, const wxDataViewItem& item)
{
    GtkWidget* tree = ctrl ? ctrl->GtkGetTreeView() : nullptr;
    if(!tree || !item.IsOk() || !gtk_widget_get_realized(tree)) {
        return;
    }
    // The row's cells in the tree view's own coordinates; the row's
    // background reaches half the rule between rows further up and down. The
    // toolkit clips what lies outside the view.
    const wxRect cells = ctrl->GetItemRect(item);
    if(cells.height <= 0) {
        return;
    }
    int separator = 0;
    gtk_widget_style_get(tree, "vertical-separator", &separator, nullptr);
    gtk_widget_queue_draw_area(tree, 0, cells.y - separator / 2, gtk_widget_get_allocated_width(tree),
                               cells.height + separator);
}
