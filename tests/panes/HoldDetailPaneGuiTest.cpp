// The hold-detail pane on the display over a real store: what its links,
// double clicks and menu commands open, the one-second debounce, the menu
// before it pops up, summary rows that never stay selected, bills found by
// code, and the summary band a cell paints.
#include "EventPump.h"
#include "PaneTestStore.h"
#include "ScopedEnv.h"
#include "ScratchFolder.h"
#include "common/SettingsAccessors.h"
#include "orders/OrderDialog.h"
#include "panes/AccountInfoRenderer.h"
#include "panes/HoldBillLinkRenderer.h"
#include "panes/HoldDetailModel.h"
#include "panes/HoldDetailPane.h"
#include "panes/SummaryBand.h"

#include <algorithm>
#include <cstring>
#include <pelmora/EditorConfig.h>
#include <pelmora/pmDataViewHyperlinkRenderer.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

extern "C" {
// C-linkage declarations of the few GTK and cairo calls used to draw the list's native tree view
// into a clipped context; the struct types stay incomplete because only pointers are passed.
typedef struct _cairo cairo_t;
typedef struct _GtkWidget GtkWidget;
int gtk_widget_get_allocated_width(GtkWidget* widget);
int gtk_widget_get_allocated_height(GtkWidget* widget);
void gtk_widget_draw(GtkWidget* widget, cairo_t* cr);
void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height);
void cairo_clip(cairo_t* cr);
}

namespace {

using Lines = std::vector<std::string>;

// The fixture points the data and user folders at a scratch folder, fills a store with two
// accounts and three bills, and builds the pane on demand in a 1400-pixel frame; the Row enum
// below gives the row each of these lands on.
class HoldDetailPaneTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, so the folder exists before the two variables
    // that name paths inside it.
    HoldDetailPaneTest()
        : folder("hold-pane"), dataEnv("PELMORA_DATA_DIR", folder.Path() + "/data"),
          userEnv("PELMORA_USER_DATA_DIR", folder.Path() + "/user")
    {
        // The config folder must exist for WriteTemplate to create its file there.
        wxFileName::Mkdir(folder.Path() + "/data/config", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(folder.Path() + "/user", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        EditorConfigST::Free(); // settings of this folder only

        // Account 11 has state '1', the master state, and class '1'; account 12 is class '2', so
        // both have summary rows from the start.
        user_Account master = data.MakeAccount(11, '1', "M1");
        master.accountState = '1';
        data.AddAccount(master);
        data.AddAccount(12, '2', "M2");
        data.AddSymbol(101, 11);
        data.AddSymbol(102, 11);
        data.AddSymbol(201, 12);
        // B1 is a buy of 3 with a stop loss and take profit set and a margin of 30.
        trade_HoldBill b1 = data.MakeBill("B1", 11, 101, 'b', 3);
        b1.stopLoss = 95;
        b1.takeProfit = 110;
        b1.marginUsed = 30;
        data.AddBill(b1);
        trade_HoldBill b2 = data.MakeBill("B2", 11, 102, 's', 2);
        // B2 waits for delivery, which the menu test relies on; its margin of 12.5 makes account
        // 11's margin sum 42.50.
        b2.deliveryStatus = '2';
        b2.marginUsed = 12.5;
        data.AddBill(b2);
        data.AddBill("C1", 12, 201, 'b', 1);
        // The frame is wide enough for most columns to be laid out on screen, which the paint
        // tests rely on.
        frame = new wxFrame(nullptr, wxID_ANY, "Trade", wxPoint(0, 0), wxSize(1400, 400));
    }
    ~HoldDetailPaneTest() override
    {
        // Order dialogs are closed first, then the pane, then the frame; pumping lets the pending
        // destroys run before the settings are freed.
        CloseDialogs();
        if(pane) {
            pane->Destroy(); // before the store it observes
        }
        frame->Destroy();
        PumpEvents();
        EditorConfigST::Free();
    }

    // Each build replaces any earlier pane, so a test can build again after changing files on
    // disk.
    HoldDetailPane* Build()
    {
        if(pane) {
            pane->Destroy();
        }
        pane = new HoldDetailPane(&data.store, nullptr, frame);
        // The pane reads time from now, so the tests set the clock that its debounce measures.
        pane->SetClock([this] { return now; });
        frame->SendSizeEvent();
        frame->Show();
        return pane;
    }
    void WriteTemplate()
    {
        // The order-contract template goes into the data folder's config directory.
        wxFFile file(folder.Path() + "/data/config/ordercontract.html", "w");
        ASSERT_TRUE(file.IsOpened());
        file.Write("<html><body>$account $name $symbolname</body></html>");
    }

    // "<kind> <code> <side> <quantity> <symbol>" of each open order dialog,
    // which are closed then.
    Lines TakeDialogs()
    {
        // Each line reads "<kind> <code> <side> <quantity> <symbol>"; a new order has an empty
        // code, which leaves two spaces, as in "0  s 1 102".
        Lines opened;
        for(const OrderDialog* dialog : OrderDialog::GetOpenDialogs()) {
            opened.push_back(wxString::Format("%d %s %c %d %d", dialog->m_openCloseType,
                                              dialog->m_orderCodeRe, dialog->m_direction,
                                              static_cast<int>(dialog->m_quantity), dialog->m_symbolId)
                                 .utf8_string());
        }
        CloseDialogs();
        return opened;
    }
    static void CloseDialogs()
    {
        // The loop walks a copy of the open dialogs, so deleting them cannot disturb the walk.
        const std::vector<OrderDialog*> open = OrderDialog::GetOpenDialogs();
        for(OrderDialog* dialog : open) {
            delete dialog;
        }
        // Pumping lets whatever the deletes queued run before the next step.
        PumpEvents();
    }

    wxDataViewItem Item(unsigned int row) const { return pane->GetModel()->GetItem(row); }
    void ClickLink(unsigned int row, unsigned int column)
    {
        // The event is built as the control would send it and processed through the list's own
        // handlers, so no mouse is needed.
        wxDataViewEvent event(wxEVT_DATAVIEW_LINK_CLICKED, pane->GetList(), Item(row));
        event.SetColumn(static_cast<int>(column));
        pane->GetList()->ProcessWindowEvent(event);
    }
    void Activate(unsigned int row)
    {
        wxDataViewEvent event(wxEVT_DATAVIEW_ITEM_ACTIVATED, pane->GetList(), Item(row));
        pane->GetList()->ProcessWindowEvent(event);
    }
    void Command(const char* id)
    {
        // Menu commands are found by their XRC ids and sent to the list, where the pane handles
        // them.
        wxCommandEvent event(wxEVT_MENU, XRCID(id));
        pane->GetList()->ProcessWindowEvent(event);
    }
    // The row as the user selects it: the control's selection, then its event.
    void SelectRow(unsigned int row)
    {
        // Clearing first leaves exactly one selected row when the selection event arrives.
        pane->GetList()->UnselectAll();
        pane->GetList()->Select(Item(row));
        wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, pane->GetList(), Item(row));
        pane->GetList()->ProcessWindowEvent(event);
    }
    int SelectedRow() const
    {
        wxDataViewItemArray selection;
        pane->GetList()->GetSelections(selection);
        // The result is −1 unless exactly one row is selected.
        return selection.size() == 1 ? static_cast<int>(pane->GetModel()->GetRow(selection[0])) : -1;
    }

    ScratchFolder folder;
    ScopedEnv dataEnv;
    ScopedEnv userEnv;
    PaneTestStore data;
    wxFrame* frame;
    HoldDetailPane* pane = nullptr;
    wxDateTime now = wxDateTime(4, wxDateTime::May, 2016, 13, 20, 0);
};

// Group 11 comes first: B1, B2 and its summary row, then C1 and account 12's summary row.
enum Row : unsigned int { eB1 = 0, eB2, eSummary11, eC1, eSummary12 };

} // namespace

TEST_F(HoldDetailPaneTest, LinksAndMenuCommandsOpenTheOrderDialogOfTheirKind)
{
    Build();
    // Three bills and two summary rows.
    ASSERT_EQ(pane->GetModel()->GetCount(), 5u);
    now += wxTimeSpan::Seconds(5);
    const struct
    {
        const char* name;
        int selectRow;           // -1: none; a summary row is remembered, not selected
        int linkRow;             // -1: a menu command instead
        unsigned int linkColumn; // or the command
        const char* command;
        Lines opened;
    } cases[] = {
        {"Quantity link closes", eB1, eB1, HoldDetailModel::eQuantity, nullptr, {"1 B1 s 3 101"}},
        {"StopLoss link modifies", eB1, eB1, HoldDetailModel::eStopLoss, nullptr, {"2 B1 b 3 101"}},
        {"TakeProfit link modifies", eB1, eB1, HoldDetailModel::eTakeProfit, nullptr, {"2 B1 b 3 101"}},
        {"DeliveryStatus link", eB2, eB2, HoldDetailModel::eDeliveryStatus, nullptr, {"4 B2 s 2 102"}},
        {"a link selects its own row", eB1, eC1, HoldDetailModel::eQuantity, nullptr, {"1 C1 s 1 201"}},
        {"OpenTime is no link", eB1, eB1, HoldDetailModel::eOpenTime, nullptr, {}},
        {"close_order", eB2, -1, 0, "close_order", {"1 B2 b 2 102"}},
        {"modify_order", eB1, -1, 0, "modify_order", {"2 B1 b 3 101"}},
        {"delivery_order", eB1, -1, 0, "delivery_order", {"4 B1 b 3 101"}},
        {"delivery_cancel", eB2, -1, 0, "delivery_cancel", {"4 B2 s 2 102"}},
        {"new_order on a bill: its symbol and side", eB2, -1, 0, "new_order", {"0  s 1 102"}},
        {"new_order on a summary row: the first symbol", eSummary12, -1, 0, "new_order", {"0  b 1 101"}},
        {"close_order without a bill", eSummary11, -1, 0, "close_order", {}},
        {"nothing selected", -1, -1, 0, "modify_order", {}},
    };
    // Each case starts from an empty selection, so nothing carries over from the case before.
    for(const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pane->GetList()->UnselectAll();
        if(c.selectRow >= 0) {
            SelectRow(static_cast<unsigned int>(c.selectRow));
        }
        if(c.command) {
            Command(c.command);
        } else {
            ClickLink(static_cast<unsigned int>(c.linkRow), c.linkColumn);
        }
        EXPECT_EQ(TakeDialogs(), c.opened);
    }
    // The symbol column's links lead to no action.
    EXPECT_EQ(HoldDetailPane::LinkAction(HoldDetailModel::eSymbol), HoldDetailPane::eNoAction);

    // A second close of the same bill while its dialog is open opens nothing.
    SelectRow(eB1);
    Command("close_order");
    // The second command finds the same bill's close dialog open and opens no other.
    Command("close_order");
    EXPECT_EQ(TakeDialogs(), Lines{"1 B1 s 3 101"});
}

TEST_F(HoldDetailPaneTest, ADoubleClickWithinASecondOfTheLastIsIgnored)
{
    // Times in the steps count from the moment the pane was built.
    const wxDateTime built = now;
    Build();
    SelectRow(eB1);
    const struct
    {
        const char* name;
        double seconds; // since the pane was built
        int setting;    // "DblClickHoldDetailClose": 1 "open", 2 close
        bool link;      // a Quantity link click instead of a double click
        Lines opened;
    } steps[] = {
        {"too soon after the pane was built", 0.5, 2, false, {}},
        {"a second later: close", 1.5, 2, false, {"1 B1 s 3 101"}},
        {"half a second after that", 2.0, 2, false, {}},
        {"a whole second after the last that counted", 2.6, 2, false, {"1 B1 s 3 101"}},
        {"\"open\" opens a new order", 4.0, 1, false, {"0  b 1 101"}},
        {"a link click", 6.0, 1, true, {"1 B1 s 3 101"}},
        {"counts as the last activation", 6.5, 1, false, {}},
    };
    for(const auto& s : steps) {
        SCOPED_TRACE(s.name);
        now = built + wxTimeSpan::Milliseconds(static_cast<long>(s.seconds * 1000));
        // The setting is written before every step, so each activation reads the value the step
        // names.
        SetDblClickHoldDetailClose(s.setting);
        if(s.link) {
            ClickLink(eB1, HoldDetailModel::eQuantity);
        } else {
            Activate(eB1);
        }
        EXPECT_EQ(TakeDialogs(), s.opened);
    }
}

TEST_F(HoldDetailPaneTest, ThePopupMenuFitsTheRowAndOffersTheContractOnlyWithItsTemplate)
{
    Build();
    wxMenu* menu = pane->GetList()->GetMenu();
    ASSERT_NE(menu, nullptr);
    // Two separators split the order items from the delivery items, and the list ends with the
    // second separator.
    const std::vector<const char*> ids = {"new_order",      "close_order",     "modify_order", nullptr,
                                          "delivery_order", "delivery_cancel", nullptr};
    ASSERT_EQ(menu->GetMenuItemCount(), ids.size()); // ends with the second separator
    for(size_t i = 0; i < ids.size(); ++i) {
        const wxMenuItem* item = menu->FindItemByPosition(i);
        EXPECT_EQ(item->IsSeparator(), ids[i] == nullptr) << i;
        if(ids[i]) {
            EXPECT_EQ(item->GetId(), XRCID(ids[i])) << i;
        }
    }
    // The label carries its F9 accelerator after the tab.
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel(), "New Order\tF9");

    const struct
    {
        const char* name;
        int row;
        bool noMenu;
        bool deliveryEnabled;
    } cases[] = {
        {"no row", -1, false, false},
        {"summary row: no menu", eSummary11, true, false},
        {"bill waiting for delivery", eB2, false, false},
        {"bill not delivered", eB1, false, true},
    };
    for(const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxDataViewEvent event(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, pane->GetList(),
                              c.row < 0 ? wxDataViewItem() : Item(static_cast<unsigned int>(c.row)));
        // OnPopupMenu returns true only when no menu is shown, which is the case for a summary
        // row; with no row the menu is still offered.
        EXPECT_EQ(pane->OnPopupMenu(event), c.noMenu);
        // Delivery items are checked only for bill rows, where they depend on the bill's delivery
        // state.
        if(c.row == eB1 || c.row == eB2) {
            EXPECT_EQ(menu->IsEnabled(XRCID("delivery_order")), c.deliveryEnabled);
            // A bill waiting for delivery can be withdrawn but not applied for again, and a bill
            // not delivered the reverse.
            EXPECT_EQ(menu->IsEnabled(XRCID("delivery_cancel")), !c.deliveryEnabled);
        }
    }
    // Paired by the market: neither applied for again nor withdrawn.
    auto& bills = *data.store.m_trade_HoldBill_table;
    // The bill is copied, changed and written back with Update so the pane sees the change.
    trade_HoldBill paired = *bills.Find("B2");
    paired.deliveryType = '2';
    paired.deliveryStatus = '3';
    ASSERT_TRUE(bills.Update(bills.Find("B2"), paired));
    wxDataViewEvent pairedMenu(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, pane->GetList(), Item(eB2));
    pane->OnPopupMenu(pairedMenu);
    EXPECT_FALSE(menu->IsEnabled(XRCID("delivery_order")));
    EXPECT_FALSE(menu->IsEnabled(XRCID("delivery_cancel")));

    WriteTemplate();
    // A pane built after the template file exists has one item more at the end of its menu.
    Build();
    menu = pane->GetList()->GetMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), ids.size() + 1);
    EXPECT_EQ(menu->FindItemByPosition(ids.size())->GetId(), XRCID("show_order_contract"));
    // GetItemLabelText drops any accelerator, leaving the bare label.
    EXPECT_EQ(menu->FindItemByPosition(ids.size())->GetItemLabelText(), "Order Contract");
}

TEST_F(HoldDetailPaneTest, AClickedSummaryRowIsRememberedNotSelectedAndBillsAreFoundByCode)
{
    Build();
    // The clicks land in the order-code column, which is laid out before any row is clicked.
    pmDataViewCtrl* list = pane->GetList();
    wxDataViewColumn* codeColumn = list->GetColumnByModelColumn(HoldDetailModel::eOrderCode);
    // Clicking needs the rows laid out, so events are pumped until the last row has a height.
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemRect(Item(eSummary12), codeColumn).height > 0; }));
    wxUIActionSimulator sim;
    // Each click waits until the pointer is really at the cell's centre before pressing.
    auto click = [&](unsigned int row) {
        const wxRect cell = list->GetItemRect(Item(row), codeColumn);
        const wxPoint at = list->ClientToScreen(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
        sim.MouseMove(at);
        EXPECT_TRUE(PumpUntil([&] { return wxGetMousePosition() == at; }));
        sim.MouseClick();
    };
    // Before any click the remembered row is 0.
    EXPECT_EQ(pane->GetRememberedRow(), 0);
    click(eSummary12);
    EXPECT_TRUE(PumpUntil([&] { return pane->GetRememberedRow() == eSummary12; }));
    // A clicked summary row is remembered and left unselected.
    EXPECT_EQ(list->GetSelectedItemsCount(), 0);
    click(eC1);
    EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == eC1; }));
    // Selecting a bill keeps the remembered summary row.
    EXPECT_EQ(pane->GetRememberedRow(), eSummary12);

    EXPECT_TRUE(pane->SelectHoldBill("B2"));
    EXPECT_EQ(SelectedRow(), eB2);
    EXPECT_TRUE(pane->SelectHoldBill("C1")); // past the first summary row
    EXPECT_EQ(SelectedRow(), eC1);
    // Codes are matched exactly, so "c1" and an empty code find nothing and leave the selection on
    // C1.
    EXPECT_FALSE(pane->SelectHoldBill("c1"));
    EXPECT_FALSE(pane->SelectHoldBill(""));
    EXPECT_EQ(SelectedRow(), eC1);
}

// The money line runs across the summary row's cells: a paint of any part of
// the row shows the same pixels there as a paint of the whole list, the
// text reaches each column it wholly crosses, and the row is told whole
// only when the line changes.
TEST_F(HoldDetailPaneTest, AMoneyLineLooksTheSameInWhateverPartOfItsRowAPaintShows)
{
    Build();
    HoldDetailModel* model = pane->GetModel();
    pmDataViewCtrl* list = pane->GetList();
    // The summary row's cells are drawn by the native tree view, so it is painted directly into a
    // bitmap below.
    GtkWidget* tree = list->GtkGetTreeView();
    const wxDataViewItem item = model->GetItem(eSummary11);
    wxDataViewColumn* number = list->GetColumnByModelColumn(HoldDetailModel::eNumber);
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemRect(item, number).height > 0; }));
    const wxRect row = list->GetItemRect(item, number);
    const wxSize size(gtk_widget_get_allocated_width(tree), gtk_widget_get_allocated_height(tree));
    // Each draw clears a white bitmap, clips its cairo context to the given box, lets the tree
    // paint, and returns just that box.
    auto draw = [&](const wxRect& clip) {
        wxBitmap shot(size);
        {
            wxMemoryDC memory(shot);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            auto* cairo = static_cast<cairo_t*>(memory.GetGraphicsContext()->GetNativeContext());
            cairo_rectangle(cairo, clip.x, clip.y, clip.width, clip.height);
            cairo_clip(cairo);
            gtk_widget_draw(tree, cairo);
        }
        return shot.ConvertToImage().GetSubImage(clip);
    };
    const wxColour band = model->GetSummaryBackground();
    // Text pixels are those that differ from the band and are dark, with R + G + B below 600; a
    // pure white pixel sums to 765 and is not counted.
    auto inked = [&band](const wxImage& image) {
        int text = 0;
        for(int i = 0; i < image.GetWidth() * image.GetHeight(); ++i) {
            const unsigned char* rgb = image.GetData() + 3 * i;
            text += wxColour(rgb[0], rgb[1], rgb[2]) != band && rgb[0] + rgb[1] + rgb[2] < 600;
        }
        return text;
    };
    // The list draws only once the window is on the screen.
    wxImage whole;
    // Draws are repeated until the summary row shows some ink, since the list draws only once on
    // screen.
    ASSERT_TRUE(PumpUntil([&] {
        whole = draw(wxRect(size));
        return inked(whole.GetSubImage(row)) > 0;
    }));
    wxBitmap scratch(10, 10);
    wxMemoryDC measure(scratch);
    // The line is measured in the bold list font.
    measure.SetFont(list->GetFont().Bold());
    // The room runs from the number column's left edge to the line's end, less 4 pixels.
    const int room = SummaryBand::LineEnd(*list, *number) - SummaryBand::ColumnLeft(*list, *number) - 4;
    const wxString line = model->FitMoneyLine(*model->GetRowAccount(eSummary11), measure, room).shown;
    // The text starts at the row's left edge and ends where its measured width reaches.
    const int textEnd = row.x + measure.GetTextExtent(line).x;
    int crossed = 0;
    for(unsigned int i = 0; i < list->GetColumnCount(); ++i) {
        wxDataViewColumn* column = list->GetColumn(i);
        const wxRect cell = list->GetItemRect(item, column);
        // Hidden, empty and partly off-widget columns have no slice to compare.
        if(column->IsHidden() || cell.width <= 0 || cell.GetRight() >= size.x) {
            continue;
        }
        SCOPED_TRACE(column->GetModelColumn());
        // Each slice spans the cell's width at the summary row's height.
        const wxRect slice(cell.x, row.y, cell.width, row.height);
        for(const wxRect& box :
            {slice,
             wxRect(slice.x + slice.width / 2, slice.y, slice.width, slice.height).Intersect(wxRect(size))}) {
            const wxImage part = draw(box);
            // A partial paint must give byte-for-byte the same RGB data as the whole paint in that
            // box.
            EXPECT_EQ(std::memcmp(part.GetData(), whole.GetSubImage(box).GetData(),
                                  3 * static_cast<size_t>(box.width) * box.height),
                      0);
        }
        // A column ending more than 10 pixels before the text's end is wholly crossed and must
        // show more than 5 ink pixels.
        if(slice.GetRight() < textEnd - 10) {
            ++crossed;
            EXPECT_GT(inked(whole.GetSubImage(slice)), 5);
        }
    }
    // At least four columns are crossed by the line.
    EXPECT_GT(crossed, 3);

    // With the line drawn, an account change it does not show repaints only
    // the group's sums; one it shows, the whole row.
    Lines told;
    auto* notifier = new StoreRecordingNotifier(told);
    model->AddNotifier(notifier);
    const struct
    {
        const char* change;
        std::function<void(user_Account&)> apply;
        Lines told;
    } cases[] = {
        {"floating profit",
         [](user_Account& a) { a.profitDyn += 7; },
         {"value 2 11", "value 2 12", "value 2 13", "value 2 14", "value 2 15"}},
        {"margin remain", [](user_Account& a) { a.marginRemain += 7; }, {"change 2"}},
    };
    for(const auto& c : cases) {
        SCOPED_TRACE(c.change);
        told.clear();
        data.ChangeAccount(11, c.apply);
        EXPECT_EQ(told, c.told);
    }
    // The notifier is removed before the vector it writes to goes out of scope.
    model->RemoveNotifier(notifier);
}

TEST_F(HoldDetailPaneTest, ASummaryCellPaintsTheBandAndItsGroupSum)
{
    Build();
    HoldDetailModel* model = pane->GetModel();
    wxDataViewColumn* column = pane->GetList()->GetColumnByModelColumn(HoldDetailModel::eMarginUsed);
    // The margin column's renderer is an AccountInfoRenderer, which takes the account the summary
    // value hands over.
    auto* renderer = dynamic_cast<AccountInfoRenderer*>(column->GetRenderer());
    ASSERT_NE(renderer, nullptr);

    wxVariant value;
    model->GetValueByRow(value, eSummary11, HoldDetailModel::eMarginUsed);
    renderer->SetValue(value);
    ASSERT_NE(renderer->GetAccount(), nullptr);
    EXPECT_EQ(renderer->GetAccount()->accountKey, 11);
    // 30 from B1 plus 12.5 from B2.
    EXPECT_EQ(renderer->GetCellText(), "42.50");

    // Each cell paints the band across its own column, wherever the toolkit
    // placed the cell's rectangle within it, and nothing past the column.
    pmDataViewCtrl* list = pane->GetList();
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemRect(Item(eSummary11), column).width > 0; }));
    const wxColour band = model->GetSummaryBackground();
    // Each paint clears a black bitmap and draws a 20 by 20 cell centred in the column, then
    // checks that the band covers the column from edge to edge and nothing beyond it.
    auto paint = [&](wxDataViewColumn* cellColumn, const std::function<void(wxDC&, const wxRect&)>& draw) {
        const int left = SummaryBand::ColumnLeft(*list, *cellColumn);
        const int width = cellColumn->GetWidth();
        wxBitmap bitmap(left + width + 20, 30);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            draw(dc, wxRect(left + width / 2 - 10, 4, 20, 20)); // a cell of 20 by 20, centred
        }
        const wxImage image = bitmap.ConvertToImage();
        auto at = [&](int x) {
            // The pixels are read at y = 3, above the 20-pixel cell that starts at y = 4.
            return wxColour(image.GetRed(x, 3), image.GetGreen(x, 3), image.GetBlue(x, 3)); // above the text
        };
        EXPECT_EQ(at(left + 1), band);
        EXPECT_EQ(at(left + width - 2), band);
        EXPECT_EQ(at(left + width + 5), *wxBLACK);
        EXPECT_EQ(at(left - 1), left > 0 ? *wxBLACK : band);
    };
    // The toolkit draws the text itself, only while it paints the list.
    paint(column, [&](wxDC& dc, const wxRect& cell) { renderer->RenderBackground(&dc, cell); });
    // A column made wider moves the slices after it.
    wxDataViewColumn* number = list->GetColumnByModelColumn(HoldDetailModel::eNumber);
    const int left = SummaryBand::ColumnLeft(*list, *column);
    // Widening the number column by 40 pixels moves the margin column's left edge by the same 40.
    const int wider = number->GetWidth() + 40;
    number->SetWidth(wider);
    // Events are pumped until the toolkit has applied the new width.
    ASSERT_TRUE(PumpUntil([&] { return number->GetWidth() == wider; }));
    EXPECT_EQ(SummaryBand::ColumnLeft(*list, *column), left + 40);
    paint(column, [&](wxDC& dc, const wxRect& cell) { renderer->RenderBackground(&dc, cell); });

    // A link cell of the summary row paints its slice of the band too.
    wxDataViewColumn* quantity = list->GetColumnByModelColumn(HoldDetailModel::eQuantity);
    // The quantity column's renderer is a HoldBillLinkRenderer, which also paints its slice of the
    // band for the summary row.
    auto* links = dynamic_cast<HoldBillLinkRenderer*>(quantity->GetRenderer());
    ASSERT_NE(links, nullptr);
    model->GetValueByRow(value, eSummary11, HoldDetailModel::eQuantity);
    links->SetValue(value);
    paint(quantity, [&](wxDC& dc, const wxRect& cell) { links->Render(cell, &dc, 0); });

    // A money line longer than its room stops before the group's first sum,
    // whose slice of the band holds nothing of it.
    // The line is fitted anew when its account or its room changes.
    wxBitmap scratch(10, 10);
    wxMemoryDC measure(scratch);
    measure.SetFont(list->GetFont().Bold());
    const struct
    {
        wxString name;
        int room;
        const char* starts;
    } lines[] = {{"Short", 400, "[ Short ]"},
                 {wxString('W', 300), 200, "[ WWW"},
                 {wxString('W', 300), 400, "[ WWW"},
                 {"Z", 400, "[ Z ]"}};
    // narrow holds the shown length from the last 200-pixel case, so the next 400-pixel case must
    // show more; after any other case it is reset to 0.
    size_t narrow = 0;
    for(const auto& line : lines) {
        data.ChangeAccount(11, [&](user_Account& account) { account.marketName = line.name; });
        // The fitted line never measures wider than its room; a long name is cut, a short one is
        // shown with its closing bracket.
        const wxString shown =
            model->FitMoneyLine(*model->GetRowAccount(eSummary11), measure, line.room).shown;
        EXPECT_TRUE(shown.StartsWith(line.starts)) << shown;
        EXPECT_LE(measure.GetTextExtent(shown).x, line.room);
        EXPECT_GT(shown.length(), line.room == 400 ? narrow : 0) << shown; // more room, more of the line
        narrow = line.room == 200 ? shown.length() : 0;
    }
    // A 300-letter name makes the line far longer than its room.
    data.ChangeAccount(11, [](user_Account& account) { account.marketName = wxString('W', 300); });
    wxDataViewColumn* firstSum = list->GetColumnByModelColumn(HoldDetailModel::eDynProfit);
    auto* sums = dynamic_cast<AccountInfoRenderer*>(firstSum->GetRenderer());
    ASSERT_NE(sums, nullptr);
    model->GetValueByRow(value, eSummary11, HoldDetailModel::eDynProfit);
    sums->SetValue(value);
    const int sumLeft = SummaryBand::ColumnLeft(*list, *firstSum);
    wxBitmap slice(sumLeft + firstSum->GetWidth(), 30);
    {
        wxMemoryDC dc(slice);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        // The first sum's cell is drawn 5 pixels into its column.
        sums->RenderBackground(&dc, wxRect(sumLeft + 5, 4, 20, 20));
    }
    const wxImage sliceImage =
        slice.ConvertToImage().GetSubImage(wxRect(sumLeft, 5, firstSum->GetWidth(), 19));
    const unsigned char* rgb = sliceImage.GetData();
    int linePixels = 0;
    for(int i = 0; i < sliceImage.GetWidth() * sliceImage.GetHeight(); ++i, rgb += 3) {
        linePixels += wxColour(rgb[0], rgb[1], rgb[2]) != band;
    }
    // No pixel of that slice differs from the band, so no part of the cut line reaches the first
    // sum.
    EXPECT_EQ(linePixels, 0);

    // A bill row's cell keeps its own text and paints no band.
    model->GetValueByRow(value, eB1, HoldDetailModel::eMarginUsed);
    renderer->SetValue(value);
    // A bill row hands the renderer no account, so it paints no band and shows B1's own margin of
    // 30.00.
    EXPECT_EQ(renderer->GetAccount(), nullptr);
    EXPECT_EQ(renderer->GetCellText(), "30.00");
}
