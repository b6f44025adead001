#include "ColumnEdges.h"

#include <wx/dataview.h>

ColumnEdges::ColumnEdges(wxDataViewCtrl& ctrl) : m_ctrl(ctrl) {}

void ColumnEdges::OnPaint(bool painting)
{
    m_painting = painting;
    m_measured = false; // columns may have moved or changed width since
}

pmDataViewCtrl::ColumnEdge ColumnEdges::Of(const wxDataViewColumn& column)
{
    if(!m_painting || !m_measured) {
        Measure();
        m_measured = m_painting;
    }
    for(const auto& [shown, edge] : m_edges) {
        if(shown == &column) {
            return edge;
        }
    }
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
        m_edges.emplace_back(column, pmDataViewCtrl::ColumnEdge{static_cast<int>(position), left});
        if(!column->IsHidden()) {
            left += column->GetWidth();
        }
    }
}
