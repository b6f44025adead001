/*
 * Collects changed rows and cells of a list model and reports them together when the refresh clock
 * ticks, or at once without a clock. Flush runs the prepare callback, then sorts and de-duplicates
 * the marks and drops rows past the model's count. It skips cells whose row is marked whole, and
 * above kManyRows changes it repaints the control once. m_preparing keeps the prepare callback's
 * own marks from requesting another tick.
 */
#include "common/DirtyRows.h"

#include <algorithm>
#include <pelmora/pmDataViewCtrl.h>
#include <wx/dataview.h>

DirtyRows::DirtyRows(wxDataViewVirtualListModel& model, RefreshClock* clock) : m_model(model), m_clock(clock)
{}

// Cancels any pending tick, so the clock never calls back into a destroyed object.
DirtyRows::~DirtyRows()
{
    if(m_clock) {
        m_clock->Cancel(this);
    }
}

void DirtyRows::Request()
{
    if(!m_clock) {
        Flush();
        return;
    }
    Wait();
}

void DirtyRows::MarkRow(unsigned int row)
{
    if(!m_clock) {
        m_model.RowChanged(row);
        return;
    }
    m_rows.push_back(row);
    Wait();
}

void DirtyRows::MarkCell(unsigned int row, unsigned int column)
{
    if(!m_clock) {
        m_model.RowValueChanged(row, column);
        return;
    }
    m_cells.emplace_back(row, column);
    Wait();
}

void DirtyRows::Wait()
{
    // Marks made inside prepare belong to the flush under way, so no new tick is requested.
    if(!m_preparing) {
        m_clock->Request(this);
    }
}

// Rows {2,5} and cells {(2,1),(3,0),(3,4),(7,2)}: start at 2; row 2 is already counted, row 3 adds
// 1 once, row 7 adds 1, giving 4.
std::size_t DirtyRows::RowsTouched(const std::vector<unsigned int>& rows,
                                   const std::vector<std::pair<unsigned int, unsigned int>>& cells)
{
    // Both sorted: a row's cells stand together.
    std::size_t touched = rows.size();
    for(std::size_t i = 0; i < cells.size(); ++i) {
        const unsigned int row = cells[i].first;
        if((i == 0 || cells[i - 1].first != row) && !std::binary_search(rows.begin(), rows.end(), row)) {
            ++touched;
        }
    }
    return touched;
}

void DirtyRows::Flush()
{
    if(m_clock) {
        m_clock->Cancel(this);
    }
    // The guard stops a prepare callback that flushes from running itself again.
    if(m_prepare && !m_preparing) {
        m_preparing = true;
        m_prepare();
        m_preparing = false;
    }
    if(IsEmpty()) {
        return;
    }
    std::vector<unsigned int> rows;
    std::vector<std::pair<unsigned int, unsigned int>> cells;
    // Swapping empties the members first, so marks made while the model is told go to the next
    // flush.
    rows.swap(m_rows);
    cells.swap(m_cells);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    const unsigned int count = m_model.GetCount();
    if(m_control && RowsTouched(rows, cells) > kManyRows) {
        m_control->RefreshRows();
        return;
    }
    for(unsigned int row : rows) {
        // Rows at or past the current count are dropped, since they may have been deleted since
        // they were marked.
        if(row < count) {
            m_model.RowChanged(row);
        }
    }
    for(const auto& [row, column] : cells) {
        if(row < count && !std::binary_search(rows.begin(), rows.end(), row)) {
            m_model.RowValueChanged(row, column);
        }
    }
}
