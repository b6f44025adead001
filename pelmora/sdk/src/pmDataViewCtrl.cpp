/*
 * Extends wxDataViewCtrl with column fitting, changed-row painting, column-edge lookup, a stored
 * column layout and optional columns toggled from the header menu. Four helper objects refer back
 * to the control. The fitter and the row painter also watch the model, and AssociateModel
 * re-points them. Every column added goes through PrepareColumn and then TrackAdded, so it is
 * reorderable and fitted. A pmDataViewCtrlConfig receives the layout whenever it is replaced or
 * the control is destroyed, and a newly set config's layout is applied at once. The base idle
 * processing is throttled and runs only when flagged or after kIdleWorkMs.
 */
#include "pelmora/pmDataViewCtrl.h"

#include "ChangedRowPainter.h"
#include "ColumnEdges.h"
#include "ColumnFitter.h"
#include "GtkTreeColumns.h"
#include "GtkTreeRows.h"
#include "IconTextCellRenderer.h"
#include "TextCellRenderer.h"
#include "pelmora/TextLayouts.h"
#include "pelmora/pmDataViewCtrlConfig.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/time.h>

pmDataViewCtrl::pmDataViewCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style, const wxValidator& validator, const wxString& name)
    : wxDataViewCtrl(parent, id, pos, size, style, validator, name),
      m_fitter(std::make_unique<ColumnFitter>(*this)),
      m_rowPainter(std::make_unique<ChangedRowPainter>(*this)), m_edges(std::make_unique<ColumnEdges>(*this)),
      m_textLayouts(std::make_unique<TextLayouts>())
{
    GtkTreeColumns::UseReadableTitles(this);
    // Its own font: each cell that measures or draws its text in the list's
    // font would ask the toolkit's style for the default one.
    SetOwnFont(GetFont());
    Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, &pmDataViewCtrl::OnContextMenu, this);
    Bind(wxEVT_DATAVIEW_COLUMN_HEADER_RIGHT_CLICK, &pmDataViewCtrl::OnHeaderRightClick, this);
    // wx tells each changed cell as an event that climbs every parent up to
    // the application, many times a second under a flood of prices. A
    // handler of the list's own still gets it.
    Bind(wxEVT_DATAVIEW_ITEM_VALUE_CHANGED, [](wxDataViewEvent&) {});
}

pmDataViewCtrl::~pmDataViewCtrl()
{
    // The layout object outlives the control: it keeps the last layout.
    if(m_config) {
        StoreLayout(*m_config);
        m_config = nullptr;
    }
    m_fitter.reset(); // off the model, which may outlive the control
    m_rowPainter.reset();
    m_edges.reset(); // off the tree view, which wx destroys after
}

// Both watchers are detached before the base call, which may release the old model. They are
// re-attached only when the association succeeds, so a failure leaves them watching nothing.
bool pmDataViewCtrl::AssociateModel(wxDataViewModel* model)
{
    m_fitter->Watch(nullptr); // the old model may go with the association
    m_rowPainter->Watch(nullptr);
    // Makes the next idle pass run the base processing for the new model.
    m_idleWork = true;
    const bool associated = wxDataViewCtrl::AssociateModel(model);
    if(associated) {
        m_fitter->Watch(model);
        m_rowPainter->Watch(model);
    }
    return associated;
}

bool pmDataViewCtrl::IsFittingColumns() const
{
    return m_fitter->IsFitting();
}

void pmDataViewCtrl::RefreshRows()
{
    GtkTreeRows::Redraw(this);
}

// The base idle work runs only while the list is shown on screen, and then only when flagged or
// when kIdleWorkMs have passed since its last run. A hidden list keeps the flag set, so the work
// runs once it is shown.
void pmDataViewCtrl::OnInternalIdle()
{
    const wxLongLong now = wxGetLocalTimeMillis();
    if(IsShownOnScreen() && (m_idleWork || now - m_lastIdleWork >= kIdleWorkMs)) {
        m_idleWork = false;
        m_lastIdleWork = now;
        wxDataViewCtrl::OnInternalIdle();
    } else {
        wxWindow::OnInternalIdle();
    }
}

void pmDataViewCtrl::EnsureVisible(const wxDataViewItem& item, const wxDataViewColumn* column)
{
    m_idleWork = true; // a list not yet drawn scrolls at its idle work
    wxDataViewCtrl::EnsureVisible(item, column);
}

wxDataViewColumn* pmDataViewCtrl::AppendTextColumn(const wxString& title, unsigned int modelColumn,
                                                   wxDataViewCellMode mode, int width, int align, int flags)
{
    // The renderer always gets the default alignment, and the caller's align goes to the column.
    // Adding through AppendColumn gets the column prepared and tracked.
    auto* column = new wxDataViewColumn(title, new TextCellRenderer(mode, wxDVR_DEFAULT_ALIGNMENT),
                                        modelColumn, width, static_cast<wxAlignment>(align), flags);
    AppendColumn(column);
    return column;
}

wxDataViewColumn* pmDataViewCtrl::AppendIconTextColumn(const wxString& title, unsigned int modelColumn,
                                                       wxDataViewCellMode mode, int width, int align,
                                                       int flags)
{
    auto* column = new wxDataViewColumn(title, new IconTextCellRenderer(mode, wxDVR_DEFAULT_ALIGNMENT),
                                        modelColumn, width, static_cast<wxAlignment>(align), flags);
    AppendColumn(column);
    return column;
}

// Every column added through this class becomes reorderable, even one that fails to be added.
void pmDataViewCtrl::PrepareColumn(wxDataViewColumn* column)
{
    m_idleWork = true; // its header is connected at the idle work
    if(column) {
        column->SetReorderable(true);
    }
}

bool pmDataViewCtrl::AppendColumn(wxDataViewColumn* column)
{
    PrepareColumn(column);
    return TrackAdded(column, wxDataViewCtrl::AppendColumn(column));
}

bool pmDataViewCtrl::PrependColumn(wxDataViewColumn* column)
{
    PrepareColumn(column);
    return TrackAdded(column, wxDataViewCtrl::PrependColumn(column));
}

bool pmDataViewCtrl::InsertColumn(unsigned int pos, wxDataViewColumn* column)
{
    PrepareColumn(column);
    return TrackAdded(column, wxDataViewCtrl::InsertColumn(pos, column));
}

// Only columns the base control accepted are handed to the fitter.
bool pmDataViewCtrl::TrackAdded(const wxDataViewColumn* column, bool added)
{
    if(added && column) {
        m_fitter->Track(*column);
    }
    return added;
}

// Linear search in display order; the first column with that model column wins, and null means
// none.
wxDataViewColumn* pmDataViewCtrl::GetColumnByModelColumn(unsigned int modelColumn) const
{
    for(unsigned int pos = 0; pos < GetColumnCount(); ++pos) {
        wxDataViewColumn* column = GetColumn(pos);
        if(column && column->GetModelColumn() == modelColumn) {
            return column;
        }
    }
    return nullptr;
}

pmDataViewCtrl::ColumnEdge pmDataViewCtrl::GetColumnEdge(const wxDataViewColumn& column) const
{
    return m_edges->Of(column);
}

void pmDataViewCtrl::SetConfig(pmDataViewCtrlConfig* config)
{
    if(m_config && m_config != config) {
        StoreLayout(*m_config);
    }
    m_config = config;
    if(config) {
        config->m_ctrl = this;
        ApplyLayout(*config);
    }
}

// Produces one entry per column, in display order, with model column, width, position and shown
// state.
std::vector<pmDataViewCtrlConfig::Column> pmDataViewCtrl::GetLayout() const
{
    std::vector<pmDataViewCtrlConfig::Column> columns;
    for(unsigned int pos = 0; pos < GetColumnCount(); ++pos) {
        const wxDataViewColumn* column = GetColumn(pos);
        // A width the program or the user gave; otherwise the column still
        // sizes itself to its contents and should go on doing so.
        const int given = m_fitter->IsProgramSized(*column) ? m_fitter->TableWidth(*column)
                                                            : GtkTreeColumns::GetGivenWidth(column);
        // A width that is not positive is stored as wxCOL_WIDTH_AUTOSIZE, so that column keeps
        // sizing to its contents when applied.
        columns.push_back(pmDataViewCtrlConfig::Column{static_cast<int>(column->GetModelColumn()),
                                                       given > 0 ? given : wxCOL_WIDTH_AUTOSIZE,
                                                       static_cast<int>(pos), !column->IsHidden()});
    }
    return columns;
}

// The shown state of each optional column is recorded separately from the column list. Optional
// columns absent from the control are left as they were.
void pmDataViewCtrl::StoreLayout(pmDataViewCtrlConfig& config) const
{
    if(GetColumnCount() == 0) {
        return; // nothing to take; keep what was read
    }
    config.SetColumns(GetLayout());
    for(const pmDataViewCtrlConfig::DynColumn& dyn : config.GetDynColumns()) {
        if(const wxDataViewColumn* column = FindColumn(dyn.modelColumn)) {
            config.SetDynColumnShown(dyn.modelColumn, !column->IsHidden());
        }
    }
}

// The config orders the current layout. Each listed column is then given its width, clamped up to
// its minimum, and its visibility, each only when it differs from the current value. Finally it is
// moved after the column placed before it. Entries naming no present column are skipped and do not
// break the chain.
void pmDataViewCtrl::ApplyLayout(const pmDataViewCtrlConfig& config)
{
    wxDataViewColumn* previous = nullptr;
    for(const pmDataViewCtrlConfig::Column& arranged : config.Arrange(GetLayout())) {
        wxDataViewColumn* column = FindColumn(arranged.modelColumn);
        if(!column) {
            continue;
        }
        if(arranged.width > 0 && arranged.width != GtkTreeColumns::GetGivenWidth(column)) {
            m_fitter->SetWidth(*column, std::max(arranged.width, column->GetMinWidth()));
        }
        if(arranged.shown == column->IsHidden()) {
            column->SetHidden(!arranged.shown);
        }
        GtkTreeColumns::MoveAfter(this, column, previous);
        previous = column;
    }
}

// A negative model column never matches a column.
wxDataViewColumn* pmDataViewCtrl::FindColumn(int modelColumn) const
{
    return modelColumn >= 0 ? GetColumnByModelColumn(static_cast<unsigned int>(modelColumn)) : nullptr;
}

// The first optional column with the key is shown or hidden and its state recorded, even when its
// column is not present. It returns false without a config or for an unknown key.
bool pmDataViewCtrl::ShowDynColumn(const wxString& key, bool show)
{
    if(!m_config) {
        return false;
    }
    for(const pmDataViewCtrlConfig::DynColumn& dyn : m_config->GetDynColumns()) {
        if(dyn.key != key) {
            continue;
        }
        if(wxDataViewColumn* column = FindColumn(dyn.modelColumn)) {
            column->SetHidden(!show);
        }
        m_config->SetDynColumnShown(dyn.modelColumn, show);
        return true;
    }
    return false;
}

void pmDataViewCtrl::InitMenu(wxMenu* menu)
{
    // The control takes ownership of the menu and drops any earlier one.
    m_menu.reset(menu);
    // The key an item names ("New Order\tF9") sends its command from the list.
    std::vector<wxAcceleratorEntry> keys;
    // Only the menu's direct items are scanned. A null menu or one with no accelerators installs
    // an empty table, removing earlier keys.
    for(wxMenuItem* item : menu ? menu->GetMenuItems() : wxMenuItemList()) {
        // GetAccel returns a new entry owned by the caller, hence the unique_ptr.
        if(const std::unique_ptr<wxAcceleratorEntry> key{item->GetAccel()}) {
            keys.emplace_back(key->GetFlags(), key->GetKeyCode(), item->GetId());
        }
    }
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
}

void pmDataViewCtrl::OnContextMenu(wxDataViewEvent& event)
{
    // A hook that returns true has handled the event, and the list's own menu is not shown.
    if(m_popupHook && m_popupHook(event)) {
        return;
    }
    if(m_menu && m_menu->GetMenuItemCount() > 0) {
        PopupMenu(m_menu.get());
    }
}

void pmDataViewCtrl::OnHeaderRightClick(wxDataViewEvent& event)
{
    // Without optional columns the click is skipped so other handlers may act on it.
    if(!m_config || m_config->GetDynColumns().empty()) {
        event.Skip();
        return;
    }
    // One check item per optional column; handled here, so the ids reach no
    // other window.
    wxMenu menu;
    std::vector<wxString> keys;
    for(const pmDataViewCtrlConfig::DynColumn& dyn : m_config->GetDynColumns()) {
        const wxDataViewColumn* column = FindColumn(dyn.modelColumn);
        if(!column) {
            continue;
        }
        const wxString label =
            column->GetTitle().Strip(wxString::both).empty() ? dyn.key : column->GetTitle();
        // Ids run from wxID_HIGHEST + 1 in key order. The second item gets wxID_HIGHEST + 2, which
        // the handler maps back to keys[1].
        const int id = wxID_HIGHEST + 1 + static_cast<int>(keys.size());
        menu.AppendCheckItem(id, label)->Check(!column->IsHidden());
        keys.push_back(dyn.key);
    }
    // When none of the optional columns are present, no menu is shown and the event is not
    // skipped.
    if(keys.empty()) {
        return;
    }
    // keys is captured by reference; it lives until PopupMenu returns, after the menu has closed.
    menu.Bind(wxEVT_MENU, [this, &keys](wxCommandEvent& command) {
        const int index = command.GetId() - wxID_HIGHEST - 1;
        if(index >= 0 && static_cast<size_t>(index) < keys.size()) {
            ShowDynColumn(keys[index], command.IsChecked());
        }
    });
    PopupMenu(&menu);
}
