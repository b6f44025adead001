/*
 * Builds and keeps one symbol's hang-order list. The constructor takes the symbol's name and price
 * decimals, sets up the columns with the two action columns hidden, and applies the saved layout.
 * It then copies the matching orders of the process-wide store into the model's own table and
 * observes both the login table and the store. Store changes for this symbol are mirrored row by
 * row, while login changes rebuild or clear the whole list. The menu and row activation open
 * HandOrderDlg on a copy of the focused order; the destructor unregisters, then saves the layout
 * and the store.
 */
#include "orders/HangOrderPane.h"

#include "db/RecordStore.h"
#include "orders/HandOrderDlg.h"
#include "orders/HangOrderEntry.h"

#include <algorithm>
#include <iterator>
#include <pelmora/pmDataViewTextRenderer.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

namespace {

std::vector<ListColumn> Columns()
{
    const int centre = wxALIGN_CENTER_HORIZONTAL;
    const int inert = wxDATAVIEW_CELL_INERT;
    return {
        {wxEmptyString, HangOrderModel::eRowNumber, inert, 30, centre},
        {_("orderCode"), HangOrderModel::eOrderCode, inert, 130, centre},
        {_("symbolName"), HangOrderModel::eSymbolName, inert, 100, centre},
        {_("unitName"), HangOrderModel::eUnitName, inert, 80, centre},
        {_("quantityRem"), HangOrderModel::eQuantityRemaining, inert, 80, centre},
        {_("quantityComplete"), HangOrderModel::eQuantityComplete, inert, 120, centre},
        {_("bsCode"), HangOrderModel::eBsCode, inert, 100, centre},
        {_("priceOrder"), HangOrderModel::ePriceOrder, inert, 80, centre},
        {_("storeName"), HangOrderModel::eStoreName, inert, 80, centre},
        {_("quantityOrder"), HangOrderModel::eQuantityOrder, inert, 80, centre},
        {_("opBuy"), HangOrderModel::eOpBuy, inert, 80, centre},
        {_("opPrice"), HangOrderModel::eOpPrice, inert, 80, centre},
    };
}

} // namespace

HangOrderPane::HangOrderPane(wxWindow* parent, RecordStore* db, const symbol_Info& symbol, HostManager* mgr)
    : RecordListPane(db, mgr, parent), m_caption(symbol.symbolCode)
{
    // Without a resolved property the symbol name stays empty and prices use 2 decimals.
    int priceDecimals = 2;
    if(symbol.GetSymbolProperty(db)) {
        m_symbolName = symbol.cachedSymbolProperty->symbolName;
        // Clamped to 0 through 7, as the dialog does: digits of 9 give 7.
        priceDecimals = std::clamp(static_cast<int>(symbol.cachedSymbolProperty->digits), 0, 7);
    }
    CreateList(new HangOrderModel(db, priceDecimals));
    AppendColumns(Columns());
    // Hidden after AppendColumns, since the columns must exist to be found by their model column.
    for(int hidden : {HangOrderModel::eOpBuy, HangOrderModel::eOpPrice}) {
        if(wxDataViewColumn* column = GetList()->GetColumnByModelColumn(hidden)) {
            column->SetHidden(true);
        }
    }
    PlaceList();
    IgnoreColumnSort();
    ReadColumnConfig(kConfigName);
    Fill();
    ApplyColumnConfig();
    m_menu = InitContextMenu({{"zaipai", _("ZaiPai"), -1}, {"huanjia", _("HuanJia"), -1}, kSeparator});
    // OnPopupMenu's false return lets the menu show.
    GetList()->HookPopupMenu([this](wxDataViewEvent& event) { return OnPopupMenu(event); });
    Bind(wxEVT_MENU, &HangOrderPane::OnZaiPai, this, XRCID("zaipai"));
    Bind(wxEVT_MENU, &HangOrderPane::OnHuanJia, this, XRCID("huanjia"));

    if(db && db->m_user_LoginInfo_table) {
        // The static_cast picks which of the two observer bases registers; the destructor removes
        // it through the table it observes, if there is one.
        db->m_user_LoginInfo_table->AddActionTrigger(static_cast<CActionTrigger<user_LoginInfo>*>(this));
    }
    GetHangOrderFactory().AddActionTrigger(static_cast<CActionTrigger<HangOrder>*>(this));
    GetList()->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &HangOrderPane::OnItemActivated, this);
}

HangOrderPane::~HangOrderPane()
{
    if(auto* logins = CActionTrigger<user_LoginInfo>::GetObservedTable()) {
        logins->RemoveActionTrigger(static_cast<CActionTrigger<user_LoginInfo>*>(this));
    }
    GetHangOrderFactory().RemoveActionTrigger(static_cast<CActionTrigger<HangOrder>*>(this));
    GetList()->Unbind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &HangOrderPane::OnItemActivated, this);
    GetList()->HookPopupMenu(nullptr);
    Unbind(wxEVT_MENU, &HangOrderPane::OnZaiPai, this, XRCID("zaipai"));
    Unbind(wxEVT_MENU, &HangOrderPane::OnHuanJia, this, XRCID("huanjia"));
    // The layout first, then the whole store; the base's second save of the
    // layout writes the same.
    SaveColumnConfig();
    SaveHangOrders();
}

wxDataViewRenderer* HangOrderPane::CreateRenderer(const ListColumn& column)
{
    if(column.modelColumn == HangOrderModel::eQuantityOrder) {
        // The quantity ordered is a double, not a text, so it gets the host's text renderer.
        return new pmDataViewTextRenderer("string", static_cast<wxDataViewCellMode>(column.mode));
    }
    return nullptr;
}

void HangOrderPane::Fill()
{
    HangOrderFactory& rows = GetModel()->GetRows();
    // Exact, case-sensitive name matches from the store's symbol-name index.
    const auto range = GetHangOrderFactory().GetIndex<BySymbolName>().equal_range(m_symbolName);
    for(auto it = range.first; it != range.second; ++it) {
        const HangOrder copy = *it;
        // Each order goes into the model's own table as a copy, not shared with the store.
        rows.Insert(copy, true);
    }
}

void HangOrderPane::Empty()
{
    HangOrderFactory& rows = GetModel()->GetRows();
    const auto& sequence = rows.GetIndex<BySequence>();
    // The last row first: no row below it moves.
    while(!sequence.empty()) {
        rows.Remove(std::prev(sequence.end()), true);
    }
}

void HangOrderPane::Reload()
{
    // Emptied first, so a refill never meets codes already in the table.
    Empty();
    Fill();
}

void HangOrderPane::Mirror(const HangOrder& stored)
{
    if(stored.symbolName == m_symbolName) {
        const HangOrder copy = stored;
        // Upsert adds an order not yet listed or replaces the row of its code.
        GetModel()->GetRows().Upsert(copy);
    }
}

void HangOrderPane::afterAdd(const user_LoginInfo&, CTransaction*, void*)
{
    Reload();
}

void HangOrderPane::afterUpdate(const user_LoginInfo&, CTransaction*, void*)
{
    Reload();
}

bool HangOrderPane::beforeRemove(const user_LoginInfo&, CTransaction*, void*)
{
    Empty();
    // True, so the removal of the login record goes ahead.
    return true;
}

void HangOrderPane::afterAdd(const HangOrder& stored, CTransaction*, void*)
{
    Mirror(stored);
}

void HangOrderPane::afterUpdate(const HangOrder& stored, CTransaction*, void*)
{
    Mirror(stored);
}

bool HangOrderPane::beforeRemove(const HangOrder& stored, CTransaction*, void*)
{
    if(stored.symbolName == m_symbolName) {
        HangOrderFactory& rows = GetModel()->GetRows();
        // The row is dropped by code when listed; orders of other symbols are ignored, and the
        // store's removal always proceeds.
        const auto copy = rows.Find(stored.orderCode);
        if(copy != rows.GetIndexByPrimary().end()) {
            rows.Remove(copy, true);
        }
    }
    return true;
}

void HangOrderPane::OnZaiPai(wxCommandEvent&)
{
    ShowFocusedOrder(HangOrderEntry::eZaiPai);
}

void HangOrderPane::OnHuanJia(wxCommandEvent&)
{
    ShowFocusedOrder(HangOrderEntry::eHuanJia);
}

void HangOrderPane::OnItemActivated(wxDataViewEvent&)
{
    // Activating a row opens the order in mode 1, where every field is locked.
    ShowFocusedOrder(HangOrderEntry::eZaiPai);
}

bool HangOrderPane::OnPopupMenu(wxDataViewEvent& /*event*/)
{
    const bool focused = FocusedOrder() != nullptr;
    if(m_menu) {
        // Both items are enabled only while a row is focused.
        m_menu->Enable(XRCID("zaipai"), focused);
        m_menu->Enable(XRCID("huanjia"), focused);
    }
    return false; // the menu shows
}

const HangOrder* HangOrderPane::FocusedOrder() const
{
    const wxDataViewItem item = GetList()->GetCurrentItem();
    // The focused item's row index selects the record in the model.
    return item.IsOk() ? GetModel()->GetRecordAt(GetModel()->GetRow(item)) : nullptr;
}

void HangOrderPane::ShowFocusedOrder(int mode)
{
    const HangOrder* order = FocusedOrder();
    if(!order) {
        return;
    }
    HandOrderDlg dialog(this, GetDatabase());
    // A copy: the list may change while the dialog is open.
    dialog.SetHangOrder(*order);
    dialog.SetMode(mode);
    // The result is ignored: a price changed in mode 2 is upserted into the store, and this pane's
    // store observer mirrors it into the row.
    dialog.ShowModal();
}
