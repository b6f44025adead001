/*
 * Lists the financing goods rows. One column holds two links per row: link 0 opens FinancingGoods
 * in apply mode and link 1 in cancel mode, both modal on the clicked record. The columns are built
 * in three groups: names, then links, then figures. The pane registers as an action trigger on the
 * login table and removes itself in the destructor through the table it observes.
 */
#include "funds/FinancingGoodsPane.h"

#include "funds/FinancingGoods.h"

#include <pelmora/pmDataViewHyperlinkRenderer.h>
#include <wx/intl.h>

namespace {

const int kInert = wxDATAVIEW_CELL_INERT;
const int kCentre = wxALIGN_CENTER_HORIZONTAL;

// What names a row, then its two links, then the figures: at the host's
// default size the links would otherwise lie past the page's right edge.
std::vector<ListColumn> NamingColumns()
{
    return {
        {_("inventorySN"), FinancingGoodsModel::eInventorySN, kInert, 120, kCentre},
        {_("SymbolName"), FinancingGoodsModel::eSymbolName, kInert, 120, kCentre},
        {_("vendorName"), FinancingGoodsModel::eVendorName, kInert, 80, kCentre},
    };
}

std::vector<ListColumn> LinkColumn()
{
    // The link column's header is blanks only, with a width of 120 like the columns that name a
    // row.
    return {{"        ", FinancingGoodsModel::eLinks, kInert, 120, kCentre}};
}

std::vector<ListColumn> FigureColumns()
{
    return {
        {_("inventoryAmount"), FinancingGoodsModel::eInventoryAmount, kInert, 80, kCentre},
        {_("inventoryAvaliable"), FinancingGoodsModel::eInventoryAvailable, kInert, 80, kCentre},
        {_("stockInTime"), FinancingGoodsModel::eStockInTime, kInert, 100, kCentre},
        {_("inventoryAmount_user"), FinancingGoodsModel::eUserAmount, kInert, 80, kCentre},
        {_("inventoryUsed_user"), FinancingGoodsModel::eUserUsed, kInert, 80, kCentre},
    };
}

} // namespace

FinancingGoodsPane::FinancingGoodsPane(RecordStore* db, HostManager* mgr, wxWindow* parent)
    : RecordListPane(db, mgr, parent)
{
    // The model must exist before columns are appended to it.
    CreateList(new FinancingGoodsModel(db));
    AppendColumns(NamingColumns());
    AppendColumns(LinkColumn());
    AppendColumns(FigureColumns());
    LoadImages({"common/16/close"});
    PlaceList();
    IgnoreColumnSort();
    InitContextMenu({});
    LoadColumnConfig(kConfigName);
    // Registration needs both a database and its login table. Without them the pane lists rows but
    // watches no logins.
    if(db && db->m_user_LoginInfo_table) {
        db->m_user_LoginInfo_table->AddActionTrigger(this);
    }
}

FinancingGoodsPane::~FinancingGoodsPane()
{
    if(auto* logins = GetObservedTable()) {
        logins->RemoveActionTrigger(this);
    }
}

wxDataViewRenderer* FinancingGoodsPane::CreateRenderer(const ListColumn& column)
{
    // Only the link column gets a renderer here. Every other column gets null.
    if(column.modelColumn == FinancingGoodsModel::eLinks) {
        return CreateLinkRenderer(column);
    }
    return nullptr;
}

void FinancingGoodsPane::OnLinkClicked(wxDataViewEvent& event)
{
    if(event.GetItem().IsOk()) {
        // The event's int is the index of the link clicked within the cell.
        OpenFinancing(GetModel()->GetRow(event.GetItem()), event.GetInt());
    }
}

void FinancingGoodsPane::OpenFinancing(unsigned int row, int link)
{
    const SymbolInventory* inventory = GetModel()->GetRecordAt(row);
    // A vanished record or a link index outside 0..1 opens nothing.
    if(!inventory || link < 0 || link > 1) {
        return;
    }
    // The dialog lives on the stack. ShowModal returns only after its loop ends, and the dialog is
    // then destroyed here.
    FinancingGoods dialog(GetDatabase(), GetManager(), link, *inventory, this);
    dialog.ShowModal();
}
