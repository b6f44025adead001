/*
 * Holds one data-view list for its subclasses, with shared help for columns from a table, icons,
 * link renderers, a context menu and a column layout saved under a name. CreateList must come
 * first, because the column, sort, layout and menu calls all use the control it makes; PlaceList
 * then puts that control in the sizer. When the model reports row deletions, the pane filters the
 * control's selection and activation events. Deleting the row under the cursor then keeps the
 * other selected rows, and Enter does not act on a row the toolkit moved to.
 */
#include "common/ListPane.h"

#include "common/CreateBitmapMenuItem.h"
#include "common/RowDeletionNotice.h"

#include <pelmora/BitmapLoader.h>
#include <pelmora/EditorConfig.h>
#include <pelmora/HostManager.h>
#include <pelmora/pmDataViewHyperlinkRenderer.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

namespace {
// Side in pixels of every icon in the pane's image list; LoadImages rescales a bitmap of any other
// size to it.
constexpr int kImageSize = 16;
} // namespace

// A menu entry with a null id, which InitContextMenu turns into a separator.
const ListPane::MenuEntry ListPane::kSeparator{nullptr, wxString(), -1};

ListPane::ListPane(RecordStore* db, HostManager* mgr, wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_mgr(mgr), m_db(db)
{
    // PlaceList adds the list to this sizer, so the sizer must exist before that call.
    SetSizer(new wxBoxSizer(wxVERTICAL));
    // Nothing erases a pane: its list's repaint would make a drawing context
    // for the pane at every price.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
}

ListPane::~ListPane()
{
    // Only IgnoreColumnSort binds the sort handler, so it is unbound only when that flag says it
    // was bound.
    if(m_list && m_sortIgnored) {
        m_list->Unbind(wxEVT_DATAVIEW_COLUMN_SORTED, &ListPane::OnColumnSorted, this);
    }
    // The hooks capture this pane; clearing them stops a model that outlives the pane from calling
    // into a destroyed object.
    if(auto* notice = dynamic_cast<RowDeletionNotice*>(m_model.get())) {
        notice->SetRowDeletionHooks({}, {}); // the control may keep the model
    }
    // The filter sits on the control's handler chain but is owned here, so it comes off the chain
    // before the unique pointer frees it.
    if(m_list && m_selectionFilter) {
        m_list->RemoveEventHandler(m_selectionFilter.get());
    }
    m_model.reset(nullptr);
    m_images.reset();
    // Writes the layout under its name while the layout object still exists; nothing is written
    // when no name was read.
    SaveColumnConfig();
    // The control keeps a pointer to the layout and would follow the user's
    // changes into it while it is torn down: it lets go before the object goes.
    if(m_list) {
        m_list->SetConfig(nullptr);
    }
    m_config.reset();
}

// The smart pointer takes over the model's reference and AssociateModel gives the control its own.
// Only a model that is also a RowDeletionNotice gets the deletion hooks and the event filter, so
// the cursor handling below does nothing for any other model.
void ListPane::CreateList(wxDataViewModel* model, long style)
{
    m_model = wxObjectDataPtr<wxDataViewModel>(model);
    m_list = new pmDataViewCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    m_list->AssociateModel(model);
    if(auto* notice = dynamic_cast<RowDeletionNotice*>(model)) {
        notice->SetRowDeletionHooks([this](unsigned int row) { BeforeRowDeleted(row); },
                                    [this](unsigned int row) { AfterRowDeleted(row); });
        m_selectionFilter = std::make_unique<wxEvtHandler>();
        m_selectionFilter->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &ListPane::OnSelectionChanged, this);
        m_selectionFilter->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &ListPane::OnItemActivated, this);
        m_list->PushEventHandler(m_selectionFilter.get());
    }
}

// Runs before the model removes `row`: it notes whether the cursor sits on that row and records
// the other selected rows by the numbers they will have afterwards. Example: selected rows 2, 5
// and 7 with row 5 deleted give kept rows 2 and 6. Only virtual list models are handled, since the
// code maps items to row numbers through them.
void ListPane::BeforeRowDeleted(unsigned int row)
{
    const auto* rows = dynamic_cast<const wxDataViewVirtualListModel*>(m_model.get());
    if(!rows || !m_list) {
        return;
    }
    // Stays set until AfterRowDeleted, so that selection changes the toolkit makes during the
    // removal are swallowed.
    m_rowDeleting = true;
    const wxDataViewItem current = m_list->GetCurrentItem();
    m_cursorDeleted = current.IsOk() && rows->GetRow(current) == row;
    m_keptRows.clear();
    wxDataViewItemArray selection;
    m_list->GetSelections(selection);
    for(const wxDataViewItem& item : selection) {
        const unsigned int selected = rows->GetRow(item);
        if(selected != row) {
            m_keptRows.push_back(selected > row ? selected - 1 : selected);
        }
    }
}

void ListPane::AfterRowDeleted(unsigned int /*row*/)
{
    const auto* rows = dynamic_cast<const wxDataViewVirtualListModel*>(m_model.get());
    m_rowDeleting = false;
    // When the cursor was on another row, the selection stays as the toolkit kept it.
    if(!rows || !m_list || !m_cursorDeleted) {
        return; // the toolkit moved nothing
    }
    m_cursorDeleted = false;
    // Restores exactly the trader's remaining selection, then records where the toolkit put the
    // cursor so that OnItemActivated can tell that row from one the trader picked.
    m_list->UnselectAll();
    for(unsigned int kept : m_keptRows) {
        m_list->Select(rows->GetItem(kept));
    }
    m_unchosenCursor = m_list->GetCurrentItem();
}

void ListPane::OnSelectionChanged(wxDataViewEvent& event)
{
    if(m_rowDeleting) {
        return; // the toolkit's choice, undone when the row is gone
    }
    // Any selection change outside a deletion is the trader's own, so the moved cursor stops being
    // special; Skip passes the event on down the chain.
    m_unchosenCursor = wxDataViewItem();
    event.Skip();
}

void ListPane::OnItemActivated(wxDataViewEvent& event)
{
    // Activation is swallowed only while it falls on the moved-to row and that row has not been
    // selected since.
    if(m_unchosenCursor.IsOk() && event.GetItem() == m_unchosenCursor &&
       !m_list->IsSelected(event.GetItem())) {
        return; // Enter on the row the toolkit moved to, not one the trader chose
    }
    event.Skip();
}

void ListPane::AppendColumns(const std::vector<ListColumn>& table)
{
    // Each table row becomes one column: a renderer column when CreateRenderer gives one, else an
    // icon-and-text column when the row has an icon, else a plain text column.
    for(const ListColumn& row : SortByModelColumn(table)) {
        wxDataViewColumn* column = nullptr;
        if(wxDataViewRenderer* renderer = CreateRenderer(row)) {
            column = new wxDataViewColumn(row.title, renderer, static_cast<unsigned int>(row.modelColumn),
                                          row.width, static_cast<wxAlignment>(row.alignment),
                                          wxDATAVIEW_COL_RESIZABLE);
            m_list->AppendColumn(column);
        } else if(HasIcon(row)) {
            column = m_list->AppendIconTextColumn(row.title, static_cast<unsigned int>(row.modelColumn),
                                                  static_cast<wxDataViewCellMode>(row.mode), row.width,
                                                  row.alignment, wxDATAVIEW_COL_RESIZABLE);
        } else {
            column = m_list->AppendTextColumn(row.title, static_cast<unsigned int>(row.modelColumn),
                                              static_cast<wxDataViewCellMode>(row.mode), row.width,
                                              row.alignment, wxDATAVIEW_COL_RESIZABLE);
        }
        // Before the control is shown the toolkit reports no width: the
        // column's width is then the one it was given (none when it sizes
        // itself to its contents).
        const int reported = column->GetWidth();
        // Example: a column given width 80 and reported as 0 gets a minimum of 80; a column whose
        // given and reported widths are both not positive gets no minimum.
        const int width = reported > 0 ? reported : row.width;
        if(width > 0) {
            column->SetMinWidth(width);
        }
    }
}

// Returning no renderer makes AppendColumns use an icon-text or a text column.
wxDataViewRenderer* ListPane::CreateRenderer(const ListColumn& column)
{
    wxUnusedVar(column);
    return nullptr;
}

// Returns a new underlined link renderer. The pane's handler for link clicks is bound on the first
// call only, so several link columns share one binding.
pmDataViewHyperlinkRenderer* ListPane::CreateLinkRenderer(const ListColumn& column)
{
    auto* renderer = new pmDataViewHyperlinkRenderer(static_cast<wxDataViewCellMode>(column.mode),
                                                     wxDVR_DEFAULT_ALIGNMENT);
    renderer->HookMouseEvent();
    renderer->SetFlags(pmDataViewHyperlinkRenderer::kUnderline);
    if(!m_linksBound) {
        // The click travels up from the control to the pane.
        Bind(wxEVT_DATAVIEW_LINK_CLICKED, &ListPane::OnLinkClicked, this);
        m_linksBound = true;
    }
    return renderer;
}

void ListPane::LoadImages(std::initializer_list<const char*> names)
{
    // The list is replaced on each call and is left empty when there is no loader.
    m_images = std::make_unique<wxImageList>(kImageSize, kImageSize, true, 1);
    BitmapLoader* loader = m_mgr ? m_mgr->GetImageLoader() : nullptr;
    if(!loader) {
        return;
    }
    for(const char* name : names) {
        wxBitmap bitmap = loader->LoadBitmap(name);
        // Every image takes one slot, so the pane's indices hold.
        if(bitmap.IsOk() && (bitmap.GetWidth() != kImageSize || bitmap.GetHeight() != kImageSize)) {
            bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(kImageSize, kImageSize, wxIMAGE_QUALITY_HIGH));
        }
        m_images->Add(bitmap);
    }
}

void ListPane::PlaceList()
{
    // Proportion 1 with wxEXPAND makes the list fill the whole pane; this needs the control from
    // CreateList.
    GetSizer()->Add(m_list, 1, wxEXPAND | wxALL, 0);
    Layout();
}

void ListPane::IgnoreColumnSort()
{
    // Binding twice would run the handler twice and need two unbinds, so the flag limits it to one
    // binding.
    if(m_list && !m_sortIgnored) {
        m_list->Bind(wxEVT_DATAVIEW_COLUMN_SORTED, &ListPane::OnColumnSorted, this);
        m_sortIgnored = true;
    }
}

void ListPane::OnColumnSorted(wxDataViewEvent& event)
{
    // Handled without skipping: the rows keep the order of the table.
    wxUnusedVar(event);
}

void ListPane::ReadColumnConfig(const wxString& name, std::unique_ptr<pmDataViewCtrlConfig> config)
{
    // When no layout object is given, a default one is built for the current control.
    if(!config) {
        config = std::make_unique<pmDataViewCtrlConfig>(m_list);
    }
    // The control must not keep the layout object about to go.
    if(m_list && m_config && m_list->GetConfig() == m_config.get()) {
        m_list->SetConfig(nullptr);
    }
    m_configName = name;
    m_config = std::move(config);
    // Loads the stored layout under `name` into the object; the control only sees it once
    // ApplyColumnConfig runs.
    EditorConfigST::Get()->LoadObject(m_configName, m_config.get());
}

void ListPane::ApplyColumnConfig()
{
    if(m_list && m_config) {
        m_list->SetConfig(m_config.get());
    }
}

void ListPane::LoadColumnConfig(const wxString& name)
{
    ReadColumnConfig(name);
    ApplyColumnConfig();
}

void ListPane::SaveColumnConfig()
{
    // Without a name from ReadColumnConfig there is nowhere to save, so nothing is written.
    if(m_config && !m_configName.empty()) {
        EditorConfigST::Get()->SaveObject(m_configName, m_config.get());
    }
}

wxMenu* ListPane::InitContextMenu(const std::vector<MenuEntry>& entries)
{
    auto* menu = new wxMenu(wxEmptyString);
    for(const MenuEntry& entry : entries) {
        // An entry with a null id, such as kSeparator, becomes a separator.
        if(!entry.id) {
            menu->AppendSeparator();
            continue;
        }
        // An image index outside the loaded list, or having no list at all, gives an item without
        // a bitmap.
        const bool hasImage = m_images && entry.image >= 0 && entry.image < m_images->GetImageCount();
        menu->Append(CreateBitmapMenuItem(menu, XRCID(entry.id), entry.label,
                                          hasImage ? m_images->GetBitmap(entry.image) : wxNullBitmap));
    }
    // This needs the control from CreateList; the finished menu is returned to the caller.
    m_list->InitMenu(menu);
    return menu;
}
