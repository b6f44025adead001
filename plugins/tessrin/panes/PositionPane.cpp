/*
 * Lists position records with their market, symbol, average prices, buy and sell quantities and
 * dynamic profit, and opens order dialogs from them. The two quantity columns are drawn as links:
 * clicking one closes that side of the row's position. A double-click either closes or opens a new
 * order, depending on a setting, and the context menu offers a new order or a close of either
 * side. Every path acts on the selected record: it resolves the symbol through the database,
 * refuses a second dialog of the same kind for the symbol, fills an OrderDialog and places it near
 * the last one.
 */
#include "panes/PositionPane.h"

#include "common/IClientPlugin.h"
#include "common/LoginRequired.h"
#include "common/SettingsAccessors.h"
#include "orders/OrderDialog.h"

#include <pelmora/pmDataViewHyperlinkRenderer.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

namespace {

std::vector<ListColumn> Columns()
{
    constexpr int inert = wxDATAVIEW_CELL_INERT;
    constexpr int centre = wxALIGN_CENTER_HORIZONTAL;
    return {RowNumberColumn(45),
            {_("Market"), PositionModel::eMarket, inert, 100, centre},
            {_("Symbol"), PositionModel::eSymbol, inert, 100, centre},
            {_("priceAvgBuy"), PositionModel::ePriceAvgBuy, inert, 80, centre},
            {_("priceAvgSell"), PositionModel::ePriceAvgSell, inert, 80, centre},
            {_("quantityBuy"), PositionModel::eQuantityBuy, inert, 50, centre},
            {_("quantitySell"), PositionModel::eQuantitySell, inert, 50, centre},
            {_("DynProfit"), PositionModel::eDynProfit, inert, 80, centre}};
}

} // namespace

PositionPane::PositionPane(RecordStore* db, HostManager* mgr, wxWindow* parent)
    : RecordListPane(db, mgr, parent)
{
    // The list must exist first: columns, images, bindings and the menu hook all go through
    // GetList().
    CreateList(new PositionModel(db, PluginRefreshClock()));
    AppendColumns(Columns());
    LoadImages({"common/16/new_order", "common/16/close_order"});
    PlaceList();
    GetList()->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &PositionPane::OnItemActivated, this);
    m_menu = InitContextMenu({{"new_order", _("New Order\tF9"), -1},
                              kSeparator,
                              {"close_position_buy", _("Close Position(Buy)"), -1},
                              {"close_position_sell", _("Close Position(Sell)"), -1},
                              kSeparator});
    // The hook's bool comes from OnPopupMenu; the destructor clears it because the list control
    // outlives this pane's part.
    GetList()->HookPopupMenu([this](wxDataViewEvent& event) { return OnPopupMenu(event); });
    // Runs after AppendColumns, so the saved configuration finds the columns in place.
    LoadColumnConfig(kConfigName);

    // Both close items share one handler, which tells the side by the command id.
    Bind(wxEVT_MENU, &PositionPane::OnClosePositionCommand, this, XRCID("close_position_buy"));
    Bind(wxEVT_MENU, &PositionPane::OnClosePositionCommand, this, XRCID("close_position_sell"));
    Bind(wxEVT_MENU, &PositionPane::OnNewOrderCommand, this, XRCID("new_order"));
}

PositionPane::~PositionPane()
{
    // The control outlives this part of the pane: it must not call back.
    GetList()->HookPopupMenu(nullptr);
    GetList()->Unbind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &PositionPane::OnItemActivated, this);
}

wxDataViewRenderer* PositionPane::CreateRenderer(const ListColumn& column)
{
    // Only the two quantity columns get link renderers; every other column gets nullptr.
    if(column.modelColumn == PositionModel::eQuantityBuy ||
       column.modelColumn == PositionModel::eQuantitySell) {
        return CreateLinkRenderer(column);
    }
    return nullptr;
}

bool PositionPane::OnPopupMenu(wxDataViewEvent& event)
{
    const PositionModel* model = GetModel();
    // With no model or no record at the clicked row, a null position is still passed on to
    // DecidePositionMenu.
    const trade_Position* position = model ? model->GetRecord(event.GetItem()) : nullptr;
    const PositionMenuState state = DecidePositionMenu(position);
    // The close items are updated only when the answer is false and a menu exists; the answer goes
    // back to the list either way.
    if(!state.hookAnswer && m_menu) {
        m_menu->Enable(XRCID("close_position_buy"), state.closeBuyEnabled);
        m_menu->Enable(XRCID("close_position_sell"), state.closeSellEnabled);
    }
    return state.hookAnswer;
}

void PositionPane::OnClosePositionCommand(wxCommandEvent& event)
{
    // Any id other than the buy item closes the sell side.
    ClosePosition(event.GetId() == XRCID("close_position_buy") ? PositionSide::Buy : PositionSide::Sell);
}

void PositionPane::OnNewOrderCommand(wxCommandEvent& event)
{
    NewOrder(NewOrderDirection(event.GetInt()));
}

void PositionPane::OnLinkClicked(wxDataViewEvent& event)
{
    const wxDataViewItem item = event.GetItem();
    // A click that lands on no row does nothing.
    if(!item.IsOk()) {
        return;
    }
    // Select alone would add the row to a multiple selection, on which the
    // close acts on nothing.
    GetList()->UnselectAll();
    GetList()->Select(item);
    if(event.GetColumn() == PositionModel::eQuantityBuy) {
        ClosePosition(PositionSide::Buy);
    } else if(event.GetColumn() == PositionModel::eQuantitySell) {
        ClosePosition(PositionSide::Sell);
    }
}

void PositionPane::OnItemActivated(wxDataViewEvent& event)
{
    wxDataViewItemArray selection;
    GetList()->GetSelections(selection);
    // Activation acts only with exactly one selected row, since the close and new-order paths read
    // the selected record.
    if(selection.size() != 1) {
        return;
    }
    // Columns that map to no side ignore the double-click.
    const std::optional<PositionSide> side = ActivatedSide(event.GetColumn());
    if(!side) {
        return;
    }
    // A setting of 1 opens a new order on the column's side ('b' or 's'); any other value closes
    // that side.
    if(GetDblClickHoldDetailClose() == 1) {
        NewOrder(*side == PositionSide::Buy ? 'b' : 's');
    } else {
        ClosePosition(*side);
    }
}

void PositionPane::ClosePosition(PositionSide side)
{
    const trade_Position* position = GetSelectedRecord();
    RecordStore* db = GetDatabase();
    // GetSymbolInfo fills cachedSymbolInfo, which the next line dereferences; GetAccount and
    // GetLoginInfo do the same for the next check.
    if(!position || !position->GetSymbolInfo(db)) {
        return;
    }
    const symbol_Info& symbol = *position->cachedSymbolInfo;
    if(!symbol.GetAccount(db) || !symbol.cachedAccount->GetLoginInfo(db)) {
        return;
    }
    // One close dialog per symbol; the side's quantity must be above zero, and the negated
    // comparison also rejects NaN.
    if(OrderDialog::HasClosePositionDialog(symbol.symbolId) || !(SideQuantity(*position, side) > 0.0)) {
        return;
    }
    OrderDialog* dialog = OrderDialog::Create(db, GetManager(), symbol.marketType);
    // When no dialog can be created, nothing happens.
    if(!dialog) {
        return;
    }
    FillClosePositionTicket(*dialog, symbol, *position, side);
    OrderDialog::PlaceNearLast(dialog);
}

void PositionPane::NewOrder(char direction)
{
    // Unlike a close, a new order needs the login check to pass first.
    if(!LoginRequired::Check(this, GetDatabase())) {
        return;
    }
    const trade_Position* position = GetSelectedRecord();
    RecordStore* db = GetDatabase();
    if(!position || !position->GetSymbolInfo(db)) {
        return;
    }
    const symbol_Info& symbol = *position->cachedSymbolInfo;
    // One new-order dialog per symbol.
    if(OrderDialog::HasNewOrderDialog(symbol.symbolId)) {
        return;
    }
    OrderDialog* dialog = OrderDialog::Create(db, GetManager(), symbol.marketType);
    if(!dialog) {
        return;
    }
    FillPositionNewOrderTicket(*dialog, symbol, direction);
    OrderDialog::PlaceNearLast(dialog);
}
