#pragma once

class wxDataViewCtrl;
class wxDataViewItem;

// What wx does not offer of the toolkit's tree view's rows: a repaint of the
// rows shown, and of one row wherever the list is scrolled. wx's Refresh
// reaches the scrolled window around the tree view, which draws no row again.
class GtkTreeRows
{
public:
    static void Redraw(wxDataViewCtrl* ctrl);
    // The row across the list's whole width, as it shows; nothing when it is
    // out of sight.
    static void RedrawRow(wxDataViewCtrl* ctrl, const wxDataViewItem& item);
};
