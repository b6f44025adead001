// The quote board's model over a record store: marks and flashes of quotes,
// cell texts and the three row orders, without a display.
#include "panes/SymbolModel.h"

#include "DrawnContrast.h"
#include "SymbolBoardFixture.h"
#include "common/Colours.h"
#include "common/RefreshClock.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <pelmora/ColoursAndFontsManager.h>

namespace {

// The colour a test expects for a rising or falling price, read from the theme's current darkness
// so that it follows SetDark.
wxColour PriceColour(bool rising)
{
    return Colours::BoardPriceText(rising, ColoursAndFontsManager::Get().IsDark());
}

// Each test gets a fresh store with its tables, a model over it, a clock pinned to `now` and a
// RowLog whose entries record what the model tells its notifier, such as "add 0", "change 1",
// "value 0 6" or "delete 0".
class SymbolModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.CreateTables();
        model = new SymbolModel(&store, nullptr);
        // The lambda captures `this`, so the model sees every later assignment to `now`, and a
        // test moves flash ages by changing `now` alone.
        model->SetClock([this] { return now; });
        model->AddNotifier(log = new RowLog);
    }
    // The model is released through its reference count rather than deleted.
    void TearDown() override { model->DecRef(); }

    // Each symbol goes into the store first, so the row can carry a pointer to the stored record.
    // Rows are inserted in argument order: the first symbol is row 0.
    void Show(std::initializer_list<BoardSymbol> symbols)
    {
        for(const BoardSymbol& symbol : symbols) {
            AddBoardSymbol(store, symbol);
            const symbol_Info* info = FindBoardSymbol(store, symbol.id);
            model->GetRows().Insert(SymbolModelRow{symbol.userId, symbol.id, 0, info});
        }
    }
    // The symbol column holds an icon with text, so its variant must be unpacked. A null variant,
    // as for a row past the end, reads as an empty string.
    wxString Text(unsigned int row, unsigned int column) const
    {
        wxVariant value;
        model->GetValueByRow(value, row, column);
        if(column == SymbolModel::eSymbol) {
            wxDataViewIconText iconText;
            iconText << value;
            return iconText.GetText();
        }
        return value.IsNull() ? wxString() : value.GetString();
    }
    // The attribute starts empty, so HasColour or HasBackgroundColour stays false wherever the
    // model sets nothing.
    wxDataViewItemAttr Attr(unsigned int row, unsigned int column) const
    {
        wxDataViewItemAttr attr;
        model->GetAttrByRow(row, column, attr);
        return attr;
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        for(const wxString& code : model->GetSymbolCodes()) {
            codes.push_back(code.ToStdString());
        }
        return codes;
    }

    RecordStore store;
    SymbolModel* model = nullptr;
    RowLog* log = nullptr; // owned by the model
    // Every flash age in these tests is measured from this fixed start.
    wxDateTime now = wxDateTime(1, wxDateTime::Mar, 2026, 10, 0, 0);
};

TEST_F(SymbolModelTest, ARiseMarksUpASamePriceKeepsTheMarkAndFlashesAgain)
{
    Show({{101, "AG", "Silver", '1', 1, 0, 5000}, {102, "PT", "Platinum", '1', 2, 2, 380.5}});
    // Drops the two "add" entries from Show, so only what the quote causes is left.
    log->entries.clear();

    // PT moves from 380.5 to 381.0. Its row starts flashing, so the whole row is told once as
    // "change 1".
    MoveLast(store, 102, 381.0);
    EXPECT_EQ(model->GetRowAt(1)->m_mark, SymbolModel::eUp);
    EXPECT_EQ(model->GetRowAt(0)->m_mark, SymbolModel::eNoMark);
    EXPECT_EQ(log->entries, std::vector<std::string>({"change 1"}));
    // Only bid, ask and last take the rise colour and the flash background. High and the untouched
    // row get no colour.
    for(unsigned int column : {SymbolModel::eBid, SymbolModel::eAsk, SymbolModel::eLast}) {
        EXPECT_EQ(Attr(1, column).GetColour(), PriceColour(true)) << column;
        EXPECT_TRUE(Attr(1, column).HasBackgroundColour()) << column;
    }
    EXPECT_FALSE(Attr(1, SymbolModel::eHigh).HasColour());
    EXPECT_FALSE(Attr(0, SymbolModel::eLast).HasColour());

    // 400 ms later the same price again: mark kept, flash stamped anew.
    now += wxTimeSpan::Milliseconds(400);
    MoveLast(store, 102, 381.0);
    EXPECT_EQ(model->GetRowAt(1)->m_mark, SymbolModel::eUp);
    // The second quote restamped the flash at 400 ms, so it is only 200 ms old here and nothing
    // expires.
    now += wxTimeSpan::Milliseconds(200); // 600 ms after the first stamp
    EXPECT_FALSE(model->ExpireHighlights());
    EXPECT_TRUE(model->IsHighlighted(FindBoardSymbol(store, 102)));
    // Now 500 ms after the restamp, the last flash goes and ExpireHighlights returns true. The
    // background drops, but the up mark's text colour stays.
    now += wxTimeSpan::Milliseconds(300);
    log->entries.clear();
    EXPECT_TRUE(model->ExpireHighlights());
    EXPECT_FALSE(Attr(1, SymbolModel::eLast).HasBackgroundColour());
    EXPECT_EQ(Attr(1, SymbolModel::eLast).GetColour(), PriceColour(true));
    EXPECT_EQ(log->entries, std::vector<std::string>({"change 1"}));

    // A lower price turns the mark down and the price colour with it.
    MoveLast(store, 102, 379.0);
    EXPECT_EQ(model->GetRowAt(1)->m_mark, SymbolModel::eDown);
    EXPECT_EQ(Attr(1, SymbolModel::eBid).GetColour(), PriceColour(false));
}

// Where the model sets no colour, the theme's foreground or background is used as the control
// would draw it. Each text-on-background pair must reach a contrast ratio of at least 4.5.
TEST_F(SymbolModelTest, APriceReadsAtFourAndAHalfToOneOnEveryBoardBackgroundInBothThemes)
{
    Show({{101, "AG", "Silver", '1', 1, 0, 5000}, {102, "PT", "Platinum", '1', 2, 2, 380.5}});
    for(const bool dark : {true, false}) {
        ColoursAndFontsManager::Get().SetDark(dark);
        const ColoursAndFontsManager& theme = ColoursAndFontsManager::Get();
        // Silver rises, then falls; platinum flashes without a direction.
        for(const double last : {5010.0, 4990.0}) {
            MoveLast(store, 101, last);
            MoveLast(store, 102, 380.5);
            for(const bool flashing : {true, false}) {
                if(!flashing) {
                    // A second is past any flash, so both rows are checked without a background as
                    // well.
                    now += wxTimeSpan::Seconds(1);
                    model->ExpireHighlights();
                }
                for(unsigned int row : {0u, 1u}) {
                    const wxDataViewItemAttr attr = Attr(row, SymbolModel::eBid);
                    const wxColour text = attr.HasColour() ? attr.GetColour() : theme.GetFgColour();
                    const wxColour back =
                        attr.HasBackgroundColour() ? attr.GetBackgroundColour() : theme.GetBgColour();
                    EXPECT_GE(Contrast(text, back), 4.5)
                        << "dark " << dark << ", row " << row << ", last " << last << ", flashing "
                        << flashing << ": " << text.GetRGB() << " on " << back.GetRGB();
                }
            }
        }
    }
    // The loop's last pass left the light theme, so dark is set again before later tests.
    ColoursAndFontsManager::Get().SetDark(true);
}

TEST_F(SymbolModelTest, AFlashLivesAtLeastHalfASecondAndSurvivesAClockSetBack)
{
    Show({{101, "AG", "Silver"}, {102, "PT", "Platinum"}});
    const wxDateTime stamp = now;
    MoveLast(store, 101, 11.0);
    now = stamp + wxTimeSpan::Milliseconds(100);
    MoveLast(store, 102, 12.0);
    // Two flashes are stamped 100 ms apart, AG's first.
    EXPECT_EQ(model->GetHighlightCount(), 2u);

    now = stamp - wxTimeSpan::Seconds(10); // the clock went back
    // A clock before both stamps expires nothing. The wait reported is the full kHighlightMs, as
    // if no time had passed.
    EXPECT_FALSE(model->ExpireHighlights());
    EXPECT_EQ(model->GetHighlightCount(), 2u);
    EXPECT_EQ(model->GetMsToNextExpiry(), SymbolModel::kHighlightMs);
    // At 499 ms the older flash has 1 ms left.
    now = stamp + wxTimeSpan::Milliseconds(499);
    EXPECT_FALSE(model->ExpireHighlights());
    EXPECT_EQ(model->GetHighlightCount(), 2u);
    EXPECT_EQ(model->GetMsToNextExpiry(), 1); // the board's timer wakes for the oldest
    // The bound is inclusive: at exactly 500 ms AG's flash ends. PT's, stamped 100 ms later, has
    // 100 ms to go and expires at 600.
    now = stamp + wxTimeSpan::Milliseconds(500);
    EXPECT_FALSE(model->ExpireHighlights()); // the older one only
    EXPECT_FALSE(model->IsHighlighted(FindBoardSymbol(store, 101)));
    EXPECT_TRUE(model->IsHighlighted(FindBoardSymbol(store, 102)));
    EXPECT_EQ(model->GetMsToNextExpiry(), 100);
    now = stamp + wxTimeSpan::Milliseconds(600);
    EXPECT_TRUE(model->ExpireHighlights());
}

TEST_F(SymbolModelTest, CellTextsFollowTheQuoteDecimalsAndShowDashesWithoutAPrice)
{
    const wxString dashes = wxString::FromUTF8("\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94");
    // The expected texts show Silver with three decimals, Copper with one and Platinum with two.
    // Silver's bid and ask sit one and two points away from its last of 10.500.
    Show({{101, "AG", "Silver", '1', 1, 3, 10.5, 2, 1},
          {201, "CU", "Copper", '2', 2, 1, 68500.0, 5, 5},
          {102, "PT", "Platinum", '1', 3, 2, 0.0, 30, 30}});
    struct Case
    {
        unsigned int row;
        unsigned int column;
        const char* text;
    };
    const Case cases[] = {
        {0, SymbolModel::eSymbol, "   Silver"}, {0, SymbolModel::eBid, "10.499"},
        {0, SymbolModel::eAsk, "10.502"},       {0, SymbolModel::eLast, "10.500"},
        {0, SymbolModel::eHigh, "10.500"},      {1, SymbolModel::eLast, "68500.0"},
        {1, SymbolModel::eBid, "68500.0"},      {1, SymbolModel::eAsk, "68500.0"},
        {2, SymbolModel::eLast, "0.00"},
    };
    for(const Case& c : cases) {
        EXPECT_EQ(Text(c.row, c.column), c.text) << c.row << "/" << c.column;
    }
    // The aggregate market trades at its last price (above); a last price
    // of 0 shows dashes for both sides.
    EXPECT_EQ(Text(2, SymbolModel::eBid) + Text(2, SymbolModel::eAsk), dashes + dashes);
    // There are only three rows, so row 3 gives a null value.
    EXPECT_EQ(Text(3, SymbolModel::eLast), ""); // past the rows
}

TEST_F(SymbolModelTest, TheThreeOrdersAreStableAndPutUnlistedCodesFirst)
{
    // Nothing to sort: no change, no crash.
    model->SortByDefaultOrder();
    model->SortByColumn(1, false);
    model->SortByCustomOrder(wxArrayString());
    EXPECT_TRUE(Codes().empty());

    // The fifth field is the arrival number, here 3, 1, 3, 2. The default order sorts by it
    // ascending: PT(1), CU(2), then AG and AU in insertion order.
    Show({{101, "AG", "Silver", '1', 3},
          {102, "PT", "Platinum", '1', 1},
          {103, "AU", "Gold", '1', 3},
          {104, "CU", "Copper", '1', 2}});
    model->SortByDefaultOrder(); // equal arrival numbers keep their order
    EXPECT_EQ(Codes(), std::vector<std::string>({"PT", "CU", "AG", "AU"}));

    // Names ascending are Copper, Gold, Platinum, Silver, whatever column is given. The next call
    // with false gives their exact reverse.
    model->SortByColumn(SymbolModel::eBid, true); // any column orders by name
    EXPECT_EQ(Codes(), std::vector<std::string>({"CU", "AU", "PT", "AG"}));
    model->SortByColumn(SymbolModel::eSymbol, false);
    EXPECT_EQ(Codes(), std::vector<std::string>({"AG", "PT", "AU", "CU"}));

    wxArrayString custom;
    custom.Add("AU");
    custom.Add("XX");
    custom.Add("AG");
    // XX is not on the board and is passed over.
    model->SortByCustomOrder(custom);
    // PT and CU are not listed: first, in address order, then AU and AG.
    const std::vector<std::string> codes = Codes();
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(codes.begin() + 2, codes.end()),
              std::vector<std::string>({"AU", "AG"}));
    // Unlisted rows keep the order of their records' addresses, so the expected first code is
    // found by comparing the two pointers.
    const bool ptFirst = FindBoardSymbol(store, 102) < FindBoardSymbol(store, 104);
    EXPECT_EQ(codes[0], ptFirst ? "PT" : "CU");

    model->SortByCustomOrder(wxArrayString()); // an empty list keeps the order
    EXPECT_EQ(Codes(), codes);
}

TEST_F(SymbolModelTest, EqualNamesSortByAddressAndDescendingIsTheExactReverse)
{
    // Three rows share the name "Same". Their tie is broken by record address, so the descending
    // order is the full reverse of the ascending one, ties included.
    Show({{101, "A1", "Same"}, {102, "A2", "Same"}, {103, "A3", "Same"}, {104, "B", "Other"}});
    model->SortByColumn(0, true);
    const std::vector<std::string> ascending = Codes();
    EXPECT_EQ(ascending.front(), "B");
    model->SortByColumn(0, false);
    std::vector<std::string> descending = Codes();
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(descending, ascending);
}

TEST_F(SymbolModelTest, RowsFollowTheRowTableAndAQuoteOfAnUnlistedSymbolChangesNothing)
{
    Show({{101, "AG", "Silver"}, {102, "PT", "Platinum"}});
    EXPECT_EQ(log->entries, std::vector<std::string>({"add 0", "add 1"}));
    EXPECT_EQ(model->GetCount(), 2u);
    // AU is in the store but has no row. Its quote reaches no notifier and starts no flash.
    AddBoardSymbol(store, {103, "AU", "Gold"});
    log->entries.clear();
    MoveLast(store, 103, 99.0);
    EXPECT_TRUE(log->entries.empty());
    EXPECT_EQ(model->GetHighlightCount(), 0u);

    SymbolModelFactory& rows = model->GetRows();
    // Removing row 0 tells "delete 0", and PT moves up to row 0.
    rows.Remove(rows.FindBySymbol(FindBoardSymbol(store, 101)));
    EXPECT_EQ(log->entries, std::vector<std::string>({"delete 0"}));
    EXPECT_EQ(model->GetCount(), 1u);
    EXPECT_EQ(Codes(), std::vector<std::string>({"PT"}));
}

// A quote on a row that flashes already tells only the cells it changes; a
// row whose flash starts, whose quote turns stale or whose decimals change is
// told whole.
TEST_F(SymbolModelTest, AQuoteOnAFlashingRowTellsOnlyTheCellsItChanges)
{
    // `told` lists the entries expected after the change; "value 0 n" names column n of row 0.
    struct Case
    {
        const char* name;
        int msAfterFlash;
        std::function<void(symbol_price&)> change;
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {"the same quote", 100, [](symbol_price&) {}, {}},
        {"a further rise",
         100,
         [](symbol_price& p) { p.lastPrice = 382.0; },
         {"value 0 1", "value 0 2", "value 0 6"}},
        {"a fall turns the arrow",
         100,
         [](symbol_price& p) { p.lastPrice = 380.0; },
         {"value 0 0", "value 0 1", "value 0 2", "value 0 6"}},
        {"a new high", 100, [](symbol_price& p) { p.highPrice = 400.0; }, {"value 0 4"}},
        {"a new low", 100, [](symbol_price& p) { p.lowPrice = 300.0; }, {"value 0 5"}},
        {"a quote time",
         100,
         [](symbol_price& p) { p.quoteTime = wxDateTime(1, wxDateTime::Mar, 2026, 10, 0, 1); },
         {"value 0 7"}},
        {"after the flash", 600, [](symbol_price& p) { p.lastPrice = 382.0; }, {"change 0"}},
        {"turns stale", 100, [](symbol_price& p) { p.live = false; }, {"change 0"}},
        {"new decimals", 100, [](symbol_price& p) { p.digits = 3; }, {"change 0"}},
    };
    for(const Case& c : cases) {
        // Each case gets its own store, model and clock, so no flash or mark carries over from the
        // case before.
        RecordStore caseStore;
        caseStore.CreateTables();
        auto* board = new SymbolModel(&caseStore, nullptr);
        wxDateTime clock = now;
        board->SetClock([&clock] { return clock; });
        auto* told = new RowLog;
        board->AddNotifier(told);
        AddBoardSymbol(caseStore, {102, "PT", "Platinum", '1', 0, 2, 380.5});
        board->GetRows().Insert(SymbolModelRow{1001, 102, 0, FindBoardSymbol(caseStore, 102)});
        // PT rises from 380.5, so the row is marked up and flashes. 100 ms later the flash is
        // still alive; 600 ms later ExpireHighlights has ended it.
        MoveLast(caseStore, 102, 381.0); // the arrow up, the flash begins
        clock += wxTimeSpan::Milliseconds(c.msAfterFlash);
        board->ExpireHighlights();
        told->entries.clear();
        // The store's Modify applies the change and notifies the model. It is expected to succeed
        // even for the case that changes nothing.
        EXPECT_TRUE(caseStore.m_symbol_price_table->Modify(102, c.change)) << c.name;
        EXPECT_EQ(told->entries, c.told) << c.name;
        board->DecRef();
    }
}

// On the refresh clock a flood of quotes reaches the control once per row at
// the tick; the board hears of every flash, and a sort tells the marks first
// (they name rows by the old order).
TEST_F(SymbolModelTest, OnTheClockQuotesReachTheControlOncePerRowAtTheTick)
{
    RefreshClock clock;
    // Given a RefreshClock, the model holds its notifications until the clock ticks.
    auto* clocked = new SymbolModel(&store, nullptr, &clock);
    clocked->SetClock([this] { return now; });
    auto* clockedLog = new RowLog;
    clocked->AddNotifier(clockedLog);
    int flashes = 0;
    // The listener is called at once for each flash, with no wait for the tick.
    clocked->SetFlashListener([&flashes] { ++flashes; });
    for(const BoardSymbol& symbol : {BoardSymbol{101, "AG", "Silver"}, BoardSymbol{102, "PT", "Platinum"}}) {
        AddBoardSymbol(store, symbol);
        clocked->GetRows().Insert(
            SymbolModelRow{symbol.userId, symbol.id, 0, FindBoardSymbol(store, symbol.id)});
    }
    clockedLog->entries.clear();
    for(int i = 1; i <= 10; ++i) {
        // Odd i quotes AG and even i quotes PT, five rising quotes each, from 11 up to 20.
        MoveLast(store, 100 + (i % 2 ? 1 : 2), 10.0 + i);
    }
    EXPECT_TRUE(clockedLog->entries.empty());
    EXPECT_EQ(flashes, 10);
    EXPECT_TRUE(clock.IsRunning());
    clock.Tick();
    // Ten quotes on two rows come out as one change per row, in row order, and the clock stops
    // with nothing left pending.
    EXPECT_EQ(clockedLog->entries, std::vector<std::string>({"change 0", "change 1"}));
    EXPECT_FALSE(clock.IsRunning());

    clockedLog->entries.clear();
    MoveLast(store, 101, 30.0); // flashing already: its price cells
    // The pending price cells of row 0 are told before the reorder, while row 0 still means AG.
    // After that nothing is left for the clock.
    clocked->SortByCustomOrder(wxSplit("PT,AG", ','));
    EXPECT_EQ(clockedLog->entries, std::vector<std::string>({"value 0 1", "value 0 2", "value 0 6"}));
    EXPECT_FALSE(clock.IsRunning());

    // A window whose tick runs a box's loop, in which the clock ticks again,
    // leaves none of the tick's other windows unpainted.
    struct Window : RefreshClock::Client
    {
        std::function<void()> paint;
        void OnRefreshTick() override { paint(); }
    } boxing, other;
    int painted = 0;
    // The handler for `boxing` calls Tick again from inside a tick. `other` must still be painted
    // exactly once.
    boxing.paint = [&clock] { clock.Tick(); };
    other.paint = [&painted] { ++painted; };
    clock.Request(&boxing);
    clock.Request(&other);
    clock.Tick();
    EXPECT_EQ(painted, 1);
    EXPECT_FALSE(clock.IsRunning());
    clocked->DecRef();
}

} // namespace
