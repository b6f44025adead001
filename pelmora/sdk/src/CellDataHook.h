#pragma once

#include <wx/gdicmn.h>

class ColumnEdges;
class PaintedArea;
class wxDataViewColumn;
class wxDataViewCtrl;
class wxDataViewRenderer;

// How the cells of a list get their values before the toolkit draws or
// measures them. In a paint the toolkit asks every cell in the box around
// what the paint shows, and wx has the model make each value and colour; a
// list whose changed cells stand in far rows and columns shows few of them.
// A cell the paint does not show is hidden for that paint instead, and the
// model is not asked; every other cell is asked as wx asks it. GUI thread
// only.
class CellDataHook
{
public:
    CellDataHook(wxDataViewCtrl& ctrl, const PaintedArea& painted, ColumnEdges& edges);
    // The columns' cells are asked nothing more.
    ~CellDataHook();
    CellDataHook(const CellDataHook&) = delete;
    CellDataHook& operator=(const CellDataHook&) = delete;

    // The column's cells are asked through the hook until it goes.
    void Attach(wxDataViewColumn& column);
    // A paint of the list begins or ends.
    void OnPaint();

    // The toolkit asks a cell of `renderer` for its value (its own types).
    void Feed(wxDataViewRenderer& renderer, void* cell, void* model, void* iter);

private:
    bool IsShown(const wxDataViewColumn& column, void* model, void* iter);

    wxDataViewCtrl& m_ctrl;
    const PaintedArea& m_painted;
    ColumnEdges& m_edges;
    // The row last asked in this paint and its box (the rows' space).
    void* m_row = nullptr;
    wxRect m_rowBox;
};
