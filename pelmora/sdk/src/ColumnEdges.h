#pragma once

#include "pelmora/pmDataViewCtrl.h"

#include <utility>
#include <vector>

class wxDataViewColumn;
class wxDataViewCtrl;

// Where each column of a list stands: its place in the order shown and its
// left edge. Asking wx costs a copy of the toolkit's column list per
// question, and a cell drawn by the program may ask for every column; so
// while the toolkit paints the list the edges are taken once, at the first
// question, and outside a paint every question measures afresh. GUI thread
// only.
class ColumnEdges
{
public:
    explicit ColumnEdges(wxDataViewCtrl& ctrl);
    ~ColumnEdges();
    ColumnEdges(const ColumnEdges&) = delete;
    ColumnEdges& operator=(const ColumnEdges&) = delete;

    pmDataViewCtrl::ColumnEdge Of(const wxDataViewColumn& column);

    // The toolkit's paint of the list begins and ends.
    void OnPaintBegin();
    void OnPaintEnd();

private:
    void Measure();

    wxDataViewCtrl& m_ctrl;
    bool m_painting = false;
    bool m_measured = false;
    std::vector<std::pair<const wxDataViewColumn*, pmDataViewCtrl::ColumnEdge>> m_edges; // in the order shown
    unsigned long m_beginHandler = 0;
    unsigned long m_endHandler = 0;
};
