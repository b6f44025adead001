#pragma once

#include <memory>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDataViewItemAttr;
class wxDC;
typedef struct _GtkCellRendererText GtkCellRendererText;
typedef struct _GtkWidget GtkWidget;

// A host text cell's texts drawn as the toolkit's own text cell draws them
// in a tree view, from layouts kept from one paint to the next: the
// toolkit's cell lays its text out again at every paint, and a list paints
// its prices many times a second. GUI thread only.
class CellTextLayouts
{
public:
    CellTextLayouts();
    ~CellTextLayouts();
    CellTextLayouts(const CellTextLayouts&) = delete;
    CellTextLayouts& operator=(const CellTextLayouts&) = delete;

    // Draws `text` in `cell` on the DC's toolkit context as `like`, the
    // text cell wx would draw it with, draws it in `view` with the
    // attributes and the cell's state (wxDATAVIEW_CELL_*). False, with
    // nothing drawn, where only the toolkit's cell can: a background or a
    // strike-through asked for, a cell that cuts or wraps its text, a
    // right-to-left view.
    bool Draw(wxDC& dc, GtkWidget* view, GtkCellRendererText* like, const wxString& text, const wxRect& cell,
              const wxDataViewItemAttr& attr, int state);
    // The cell's own settings are looked at again at the next draw (after
    // the renderer changed how it cuts its text).
    void Recheck() { m_checked = nullptr; }

private:
    bool IsPlain(GtkCellRendererText* like);

    class Kept;
    std::unique_ptr<Kept> m_kept;
    GtkCellRendererText* m_checked = nullptr;
    bool m_plain = false;
};
