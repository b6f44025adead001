/*
 * Puts a cell data function on the toolkit column of each attached column, so that the toolkit
 * calls Feed before it draws or measures a cell. Feed hides the cell or lets wx's renderer take
 * its value from the model. IsShown decides this from PaintedArea and ColumnEdges, and it keeps
 * the box of the last row asked, which OnPaint clears. A ColumnFeed carries the hook and the
 * renderer to each call, and the toolkit frees it through ForgetFeed when the function is
 * replaced. The destructor removes every function, so no call reaches a hook that has gone.
 */
#include "CellDataHook.h"

#include "ColumnEdges.h"
#include "PaintedArea.h"

#include <wx/dataview.h>

// The toolkit's development headers are not part of the platform; these are
// the calls and the structures used, as the toolkit's library exports them.
extern "C" {
typedef struct _GtkTreeView GtkTreeView;
typedef struct _GtkTreeViewColumn GtkTreeViewColumn;
typedef struct _GtkCellRenderer GtkCellRenderer;
typedef struct _GtkTreeModel GtkTreeModel;
typedef struct _GtkTreePath GtkTreePath;
// Fields in the toolkit's order; Feed reads user_data as the wx item of the row.
struct GtkTreeIter
{
    int stamp;
    void* user_data;
    void* user_data2;
    void* user_data3;
};
// wx names the toolkit's rectangle as cairo's.
struct _cairo_rectangle_int
{
    // Fields in the order gtk_tree_view_get_background_area writes them.
    int x, y, width, height;
};
typedef void (*GtkTreeCellDataFunc)(GtkTreeViewColumn* column, GtkCellRenderer* cell, GtkTreeModel* model,
                                    GtkTreeIter* iter, void* data);
typedef void (*GDestroyNotify)(void* data);
void gtk_tree_view_column_set_cell_data_func(GtkTreeViewColumn* column, GtkCellRenderer* cell,
                                             GtkTreeCellDataFunc func, void* data, GDestroyNotify destroy);
void gtk_cell_renderer_set_visible(GtkCellRenderer* cell, int visible);
GtkTreePath* gtk_tree_model_get_path(GtkTreeModel* model, GtkTreeIter* iter);
void gtk_tree_path_free(GtkTreePath* path);
void gtk_tree_view_get_background_area(GtkTreeView* tree, GtkTreePath* path, GtkTreeViewColumn* column,
                                       GdkRectangle* rect);
}

namespace {
// One per attached column, made in Attach and deleted only by the toolkit through ForgetFeed.
struct ColumnFeed
{
    CellDataHook* hook;
    wxDataViewRenderer* renderer;
};

// Trampoline from the toolkit's C callback to the hook named in the feed.
void FeedCell(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel* model, GtkTreeIter* iter, void* data)
{
    const ColumnFeed& feed = *static_cast<const ColumnFeed*>(data);
    feed.hook->Feed(*feed.renderer, cell, model, iter);
}

// The destroy notice the toolkit calls for the old data when a column's function is replaced,
// including by the null function the destructor sets.
void ForgetFeed(void* data)
{
    delete static_cast<ColumnFeed*>(data);
}

GtkTreeViewColumn* Native(const wxDataViewColumn& column)
{
    return reinterpret_cast<GtkTreeViewColumn*>(column.GetGtkHandle());
}
} // namespace

CellDataHook::CellDataHook(wxDataViewCtrl& ctrl, const PaintedArea& painted, ColumnEdges& edges)
    : m_ctrl(ctrl), m_painted(painted), m_edges(edges)
{}

// Setting a null function makes the toolkit free each column's ColumnFeed through ForgetFeed.
// Columns without a toolkit renderer handle never had a function set.
CellDataHook::~CellDataHook()
{
    for(unsigned int pos = 0; pos < m_ctrl.GetColumnCount(); ++pos) {
        const wxDataViewColumn* column = m_ctrl.GetColumn(pos);
        wxDataViewRenderer* renderer = column ? column->GetRenderer() : nullptr;
        if(renderer && renderer->GetGtkHandle()) {
            gtk_tree_view_column_set_cell_data_func(Native(*column), renderer->GetGtkHandle(), nullptr,
                                                    nullptr, nullptr);
        }
    }
}

// Attaching the same column again replaces its feed; the toolkit frees the earlier one. A renderer
// without a toolkit handle is left as wx set it up.
void CellDataHook::Attach(wxDataViewColumn& column)
{
    wxDataViewRenderer* renderer = column.GetRenderer();
    if(renderer && renderer->GetGtkHandle()) {
        gtk_tree_view_column_set_cell_data_func(Native(column), renderer->GetGtkHandle(), &FeedCell,
                                                new ColumnFeed{this, renderer}, &ForgetFeed);
    }
}

// The cached row box depends on scrolling, so each paint reads it again.
void CellDataHook::OnPaint()
{
    m_row = nullptr;
}

// Shows the cell in every doubtful case: outside a paint, right to left, unknown column or no row
// box. It hides only a column whose span the paint misses, or a cell whose box it does not meet.
// Example: edge.left 200 and width 80 give right 280, and the cell is hidden when the paint misses
// x from 200 to 280.
bool CellDataHook::IsShown(const wxDataViewColumn& column, void* model, void* iter)
{
    // Column edges run from the left.
    if(!m_painted.IsPainting() || m_ctrl.GetLayoutDirection() == wxLayout_RightToLeft) {
        return true;
    }
    const pmDataViewCtrl::ColumnEdge edge = m_edges.Of(column);
    // A negative position is taken as a column with no known place, and its cell is shown.
    if(edge.position < 0) {
        return true;
    }
    const int right = edge.left + column.GetWidth();
    if(m_painted.MissesColumn(edge.left, right)) {
        return false;
    }
    // The toolkit asks a row's cells one after the other.
    auto* rowIter = static_cast<GtkTreeIter*>(iter);
    // Only the first cell of each row pays for the path lookup; later cells of that row reuse its
    // y and height, and the x comes from the column.
    if(m_row != rowIter->user_data) {
        GdkRectangle box{0, 0, 0, 0};
        // When no path is found the box stays empty, its height is 0, and the cells of that row
        // are shown.
        if(GtkTreePath* path = gtk_tree_model_get_path(static_cast<GtkTreeModel*>(model), rowIter)) {
            gtk_tree_view_get_background_area(reinterpret_cast<GtkTreeView*>(m_ctrl.GtkGetTreeView()), path,
                                              nullptr, &box);
            gtk_tree_path_free(path);
        }
        m_row = rowIter->user_data;
        m_rowBox = wxRect(0, box.y, 0, box.height);
    }
    return m_rowBox.height <= 0 ||
           m_painted.Meets(wxRect(edge.left, m_rowBox.y, right - edge.left, m_rowBox.height));
}

// Visibility is set before any model call, so a hidden cell costs the model nothing.
void CellDataHook::Feed(wxDataViewRenderer& renderer, void* cell, void* model, void* iter)
{
    const wxDataViewColumn* column = renderer.GetOwner();
    const wxDataViewModel* owned = m_ctrl.GetModel();
    // Without a column, a model or an iterator, the cell's visibility is left as it was.
    if(!column || !owned || !iter) {
        return;
    }
    const wxDataViewItem item(static_cast<GtkTreeIter*>(iter)->user_data);
    const unsigned int modelColumn = column->GetModelColumn();
    bool shown = IsShown(*column, model, iter);
    // As wx does: a container row shows only its first column, unless the
    // model gives it the others.
    if(shown && !owned->IsVirtualListModel() && owned->IsContainer(item)) {
        shown = owned->HasContainerColumns(item) || modelColumn == 0;
    }
    gtk_cell_renderer_set_visible(static_cast<GtkCellRenderer*>(cell), shown);
    if(shown) {
        // Only a shown cell is pointed at its item and given its value and attributes by the
        // model.
        renderer.GtkSetCurrentItem(item);
        renderer.PrepareForItem(owned, item, modelColumn);
    }
}
