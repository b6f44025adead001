/*
 * Connects two handlers to the tree view's "draw" signal, one before the toolkit's own drawing and
 * one after it, so that the edges know when a paint is under way. Of measures the columns afresh
 * for each question outside a paint, and only for the first question inside one; OnPaintBegin and
 * OnPaintEnd both clear the measurement. Measure walks the columns in their shown order and adds
 * the width of each visible column to the left edge of the next one.
 */
#include "ColumnEdges.h"

#include <wx/dataview.h>

// The toolkit's development headers are not part of the platform; these are
// the calls used, as the toolkit's libraries export them.
extern "C" {
typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;
typedef void (*GCallback)(void);
unsigned long g_signal_connect_data(void* instance, const char* signal, GCallback handler, void* data,
                                    void* destroyData, int flags);
void g_signal_handler_disconnect(void* instance, unsigned long handler);
}

namespace {
// Runs the handler after the toolkit's own draw handler.
constexpr int kConnectAfter = 1; // G_CONNECT_AFTER

// Returning 0 lets the later handlers and the toolkit's own drawing run.
int OnDrawBegin(GtkWidget*, cairo_t*, void* edges)
{
    static_cast<ColumnEdges*>(edges)->OnPaintBegin();
    return 0; // the toolkit paints on
}

int OnDrawEnd(GtkWidget*, cairo_t*, void* edges)
{
    static_cast<ColumnEdges*>(edges)->OnPaintEnd();
    return 0;
}
} // namespace

ColumnEdges::ColumnEdges(wxDataViewCtrl& ctrl) : m_ctrl(ctrl)
{
    if(GtkWidget* tree = m_ctrl.GtkGetTreeView()) {
        // Connected without the after flag, so it runs before the toolkit draws the tree.
        m_beginHandler =
            g_signal_connect_data(tree, "draw", reinterpret_cast<GCallback>(&OnDrawBegin), this, nullptr, 0);
        m_endHandler = g_signal_connect_data(tree, "draw", reinterpret_cast<GCallback>(&OnDrawEnd), this,
                                             nullptr, kConnectAfter);
    }
}

// Disconnects both handlers so that no draw calls into a destroyed object; an id of 0 was never
// connected.
ColumnEdges::~ColumnEdges()
{
    if(GtkWidget* tree = m_ctrl.GtkGetTreeView()) {
        for(unsigned long handler : {m_beginHandler, m_endHandler}) {
            if(handler != 0) {
                g_signal_handler_disconnect(tree, handler);
            }
        }
    }
}

void ColumnEdges::OnPaintBegin()
{
    m_painting = true;
    m_measured = false; // columns may have moved or changed width since
}

void ColumnEdges::OnPaintEnd()
{
    m_painting = false;
    m_measured = false;
}

pmDataViewCtrl::ColumnEdge ColumnEdges::Of(const wxDataViewColumn& column)
{
    // Outside a paint m_measured stays false, so every question measures again.
    if(!m_painting || !m_measured) {
        Measure();
        m_measured = m_painting;
    }
    for(const auto& [shown, edge] : m_edges) {
        if(shown == &column) {
            return edge;
        }
    }
    // A column not found among the edges gets a default-built edge.
    return {};
}

void ColumnEdges::Measure()
{
    m_edges.clear();
    int left = 0;
    const unsigned int count = m_ctrl.GetColumnCount();
    for(unsigned int position = 0; position < count; ++position) {
        // wx's column at a position is the column shown there.
        const wxDataViewColumn* column = m_ctrl.GetColumn(position);
        if(!column) {
            continue;
        }
        // A hidden column keeps the left edge it would have and adds no width. Widths of 100, 50
        // (hidden) and 80 give left edges of 0, 100 and 100.
        m_edges.emplace_back(column, pmDataViewCtrl::ColumnEdge{static_cast<int>(position), left});
        if(!column->IsHidden()) {
            left += column->GetWidth();
        }
    }
}
