// The OTC quote board on the logged-in test bed, at the start and under a
// flood: what the list shows is what a fresh paint of its model shows, and
// the model's cells are the market's prices; so do the board and the
// "Position" and "Account" pages scrolled sideways (and down) while figures
// change.
#include "ListOnScreen.h"
#include "MarketState.h"
#include "TestBed.h"
#include "common/RefreshClock.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "frame/TessrinPlugin.h"
#include "panes/SymbolModel.h"
#include "panes/SymbolPane.h"

#include <gtest/gtest.h>
#include <map>
#include <pelmora/HostManager.h>
#include <pelmora/Notebook.h>
#include <pelmora/pmDataViewCtrl.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

extern "C" {
typedef struct _GtkTreeView GtkTreeView;
void gtk_tree_view_scroll_to_point(GtkTreeView* treeView, int treeX, int treeY);
}

namespace {

constexpr int kCopies = 150;

// The demo market and 150 copies of AG in its market 1: more rows than the
// board shows, and far more change in one refresh tick than a screen holds.
TestBed::Options FloodOptions()
{
    TestBed::Options options;
    options.market.scenario = nlohmann::json::parse(simmarket::DefaultScenarioText());
    nlohmann::json& symbols = options.market.scenario["symbols"];
    const nlohmann::json ag = symbols[0];
    for(int i = 0; i < kCopies; ++i) {
        nlohmann::json copy = ag;
        copy["id"] = 5000 + i;
        copy["code"] = "AG" + std::to_string(i);
        copy["name"] = "Silver " + std::to_string(i);
        symbols.push_back(copy);
    }
    return options;
}

wxImage Grab(wxWindow& list)
{
    const wxSize size = list.GetClientSize();
    wxBitmap shot(size);
    {
        wxClientDC screen(&list);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    return shot.ConvertToImage();
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// The board in front, its flashes over and the changes it waits to repaint
// told to the list now, as the next refresh tick would.
void ShowBoard(TestBed& bed, SymbolPane& board)
{
    Notebook& workspace = *bed.Host().Manager().GetWorkspaceBook();
    workspace.SetSelection(static_cast<size_t>(workspace.GetPageIndex(&board)));
    board.GetList()->UnselectAll();
    ASSERT_TRUE(PumpUntil(
        [&] { return board.GetModel()->GetHighlightCount() == 0 && board.GetList()->IsShownOnScreen(); }));
    board.GetModel()->FlushChanges();
    board.GetList()->Update();
}

// What the list shows now against what it shows once drawn whole again
// (hidden and shown): a row the board failed to repaint differs.
::testing::AssertionResult ShowsItsModel(SymbolPane& board)
{
    pmDataViewCtrl& list = *board.GetList();
    const wxImage shown = Grab(list);
    list.Hide();
    list.Show();
    list.Update();
    wxImage fresh;
    if(!PumpUntil([&] {
           fresh = Grab(list);
           return SameImage(fresh, Grab(list));
       })) {
        return ::testing::AssertionFailure() << "the list does not settle";
    }
    if(!SameImage(shown, fresh)) {
        shown.SaveFile("quote_board_shown.png", wxBITMAP_TYPE_PNG);
        fresh.SaveFile("quote_board_fresh.png", wxBITMAP_TYPE_PNG);
        return ::testing::AssertionFailure() << "the list shows cells it did not repaint";
    }
    return ::testing::AssertionSuccess();
}

// The rows the list shows: each one's Bid, Ask and Last as the market has them.
::testing::AssertionResult VisibleCellsAreTheMarkets(SymbolPane& board, const nlohmann::json& state)
{
    std::map<int, nlohmann::json> prices;
    for(const auto& price : state["prices"]) {
        prices[price.value("symbol", 0)] = price;
    }
    SymbolModel& model = *board.GetModel();
    const unsigned int top = model.GetRow(board.GetList()->GetTopItem());
    const unsigned int end = std::min(model.GetCount(), top + board.GetList()->GetCountPerPage());
    if(end <= top) {
        return ::testing::AssertionFailure() << "no row shown";
    }
    for(unsigned int row = top; row < end; ++row) {
        const symbol_Info& symbol = *model.GetSymbolAt(row);
        const nlohmann::json& price = prices[symbol.symbolId];
        const int digits = price.value("digits", 0);
        for(const auto& [column, key] :
            {std::pair{SymbolModel::eBid, "bid"}, std::pair{SymbolModel::eAsk, "ask"},
             std::pair{SymbolModel::eLast, "last"}}) {
            wxVariant value;
            model.GetValueByRow(value, row, column);
            const wxString expected = FormatPrice(price.value(key, 0.0), digits);
            if(value.GetString() != expected) {
                return ::testing::AssertionFailure()
                       << symbol.symbolCode << " " << key << ": " << value.GetString() << " shown, "
                       << expected << " at the market";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Counts the quotes of each symbol.
class QuoteCounter : public CActionTrigger<symbol_price>
{
public:
    explicit QuoteCounter(RecordStore& store) : m_store(store)
    {
        m_store.m_symbol_price_table->AddActionTrigger(this);
    }
    ~QuoteCounter() override { m_store.m_symbol_price_table->RemoveActionTrigger(this); }
    void afterUpdate(const symbol_price& stored, CTransaction*, void*) override { ++counts[stored.symbolId]; }

    std::map<int, int> counts;

private:
    RecordStore& m_store;
};

} // namespace

TEST(QuoteBoardUnderAFlood, RepaintsEveryVisibleRowWithTheMarketsPrices)
{
    const TestBed::Options options = FloodOptions();
    ASSERT_EQ(options.market.scenario["symbols"][0]["code"], "AG");
    TestBed bed(options);
    ASSERT_TRUE(bed.Start());
    SymbolPane& board = *bed.Plugin().GetOtcSymbolPane();
    ASSERT_TRUE(PumpUntil([&] { return board.GetModel()->GetCount() == kCopies + 2; }))
        << board.GetModel()->GetCount() << " rows of "
        << bed.Store().m_symbol_Info_table->GetIndexByPrimary().size() << " symbols";
    ASSERT_EQ(bed.Market().Post("/admin/walk?rate=0"), 200);
    ShowBoard(bed, board);

    QuoteCounter quotes(bed.Store());
    ASSERT_EQ(bed.Market().Post("/admin/walk?rate=20"), 200);
    SymbolModel& model = *board.GetModel();
    ASSERT_TRUE(PumpUntil(
        [&] {
            for(unsigned int row = 0; row < 10; ++row) {
                if(quotes.counts[model.GetSymbolAt(row)->symbolId] < 5) {
                    return false;
                }
            }
            return true;
        },
        std::chrono::seconds(30)));
    ASSERT_EQ(bed.Market().Post("/admin/walk?rate=0"), 200);
    // The pushes on their way arrive.
    ASSERT_TRUE(PumpUntil([&] { return VisibleCellsAreTheMarkets(board, bed.Market().State()); },
                          std::chrono::seconds(10)))
        << VisibleCellsAreTheMarkets(board, bed.Market().State()).message();

    ShowBoard(bed, board);
    EXPECT_TRUE(ShowsItsModel(board));
}

TEST(QuoteBoardAtTheStart, FillsWhenTheTradeLoginAnswersAfterTheSymbolListAndAtTheNextLogin)
{
    // The trade front answers nothing: the client moves to the second one
    // after the market-data front has listed the symbols.
    TestBed bed;
    ASSERT_EQ(bed.Market().Post("/admin/front?name=trade1&action=mute"), 200);
    ASSERT_TRUE(bed.Start());
    ASSERT_EQ(bed.Market().Post("/admin/walk?rate=0"), 200);
    SymbolPane& board = *bed.Plugin().GetOtcSymbolPane();
    ASSERT_TRUE(PumpUntil([&] { return board.GetModel()->GetCount() == 2; }));
    ShowBoard(bed, board);
    EXPECT_TRUE(VisibleCellsAreTheMarkets(board, bed.Market().State()));
    EXPECT_TRUE(ShowsItsModel(board));

    // A login again meets the same order of answers.
    bed.Logout();
    ASSERT_TRUE(bed.Login());
    ASSERT_TRUE(PumpUntil([&] { return board.GetModel()->GetCount() == 2; }));
    ShowBoard(bed, board);
    EXPECT_TRUE(VisibleCellsAreTheMarkets(board, bed.Market().State()));
    EXPECT_TRUE(ShowsItsModel(board));
}

TEST(ListsScrolledBothWays, ShowWhatTheyShowRepaintedWholeAfterACellARowOrManyRowsChanged)
{
    TestBed bed(FloodOptions());
    ASSERT_TRUE(bed.Start());
    ASSERT_EQ(bed.Market().Post("/admin/walk?rate=0"), 200);
    SymbolPane& board = *bed.Plugin().GetOtcSymbolPane();
    ASSERT_TRUE(PumpUntil([&] { return board.GetModel()->GetCount() == kCopies + 2; }));
    Notebook& output = *bed.Host().Manager().GetOutputBook();
    auto page = [&](const wxString& label) {
        for(size_t i = 0; i < output.GetPageCount(); ++i) {
            if(output.GetPageText(i) == label) {
                return dynamic_cast<ListPane*>(output.GetPage(i));
            }
        }
        return static_cast<ListPane*>(nullptr);
    };
    const auto movePrice = [&](int row) {
        return [&bed, &board, row] {
            const int symbol = board.GetModel()->GetSymbolAt(static_cast<unsigned int>(row))->symbolId;
            const auto& prices = bed.Store().m_symbol_price_table->GetIndexByPrimary();
            const long next = std::lround(prices.find(symbol)->lastPrice) + 7;
            ASSERT_EQ(bed.Market().Post("/admin/price?symbol=" + std::to_string(symbol) +
                                        "&price=" + std::to_string(next)),
                      200);
            ASSERT_TRUE(PumpUntil([&] { return prices.find(symbol)->lastPrice == next; }));
        };
    };
    const int ag =
        board.GetModel()->GetSymbolRow(&*bed.Store().m_symbol_Info_table->GetIndexByPrimary().find(101));
    struct Way
    {
        const char* name;
        Notebook* book;
        ListPane* pane;
        std::function<void()> change;
        bool scrolled = true;
    };
    const Way ways[] = {
        {"a cell: floating profits of a position and the total", &output, page("Position"), movePrice(ag)},
        {"cells: an account's figures, unscrolled", &output, page("Account"), movePrice(ag), false},
        {"cells: an account's figures, scrolled", &output, page("Account"), movePrice(ag)},
        {"cells: a bill's last price and profits", &output, page("Trade"), movePrice(ag)},
        {"a row of the board", bed.Host().Manager().GetWorkspaceBook(), &board, movePrice(kCopies + 1)},
        {"many rows: the board's symbol moved up", bed.Host().Manager().GetWorkspaceBook(), &board,
         [&board] {
             board.SelectRow(kCopies + 1);
             board.MoveSelected(-1);
         }},
    };
    for(const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(way.pane, nullptr);
        way.book->SetSelection(static_cast<size_t>(way.book->GetPageIndex(way.pane)));
        pmDataViewCtrl& list = *way.pane->GetList();
        // Scrolled, the columns fit: the trader drags the first one wider,
        // then scrolls to the last row's end.
        auto* tree = reinterpret_cast<GtkTreeView*>(list.GtkGetTreeView());
        auto* model = dynamic_cast<wxDataViewVirtualListModel*>(list.GetModel());
        if(way.scrolled) {
            list.GetColumn(0)->SetWidth(list.GetColumn(0)->GetWidth() + list.GetClientSize().x);
        }
        ASSERT_TRUE(PumpUntil([&] {
            if(!way.scrolled) {
                return list.IsShownOnScreen() && list.GetItemRect(model->GetItem(0)).height > 0;
            }
            gtk_tree_view_scroll_to_point(tree, 1 << 20, 1 << 20);
            const wxRect last = list.GetItemRect(model->GetItem(model->GetCount() - 1));
            return list.IsShownOnScreen() && last.height > 0 && last.x < 0 &&
                   last.GetRight() < list.GetClientSize().x && last.GetBottom() < list.GetClientSize().y;
        }));

        ListOnScreen shown(list);
        const wxImage before = shown.Shown();
        way.change();
        PluginRefreshClock()->Tick(); // the changed rows told to the list
        shown.PaintPending();
        const wxImage changed = shown.Shown();
        shown.RepaintWhole();
        EXPECT_FALSE(SameImage(before, shown.Shown()));
        EXPECT_TRUE(SameImage(changed, shown.Shown())) << "cells not repainted";
    }
}
