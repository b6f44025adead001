// The side book of chart pages on the logged-in test bed: an aggregate
// symbol's depth of market follows the market's price levels, other symbols
// have no side pane.
#include "DrawnContrast.h"
#include "ScreenshotSaver.h"
#include "TestBed.h"

#include <charts/CharViewPanelMgr.h>
#include <charts/ChartViewerPanel.h>
#include <common/SettingsAccessors.h>
#include <cstdio>
#include <db/DateTimeText.h>
#include <db/NumberFormat.h>
#include <db/RecordStore.h>
#include <db/trade_Contract.h>
#include <frame/TessrinPlugin.h>
#include <orders/BinaryOpQuickOrderConfirm.h>
#include <orders/MinTradeConfm.h>
#include <orders/MinTradeOrderPanel.h>
#include <panes/PriceReportPane.h>
#include <platform/WebPage.h>
#include <set>
#include <string>
#include <wx/dialog.h>
#include <wx/simplebook.h>

using namespace std::chrono_literals;

namespace {

constexpr int kCu = 201;

const symbol_Info& Symbol(RecordStore& store, int id)
{
    const auto& symbols = store.m_symbol_Info_table->GetIndexByPrimary();
    const auto found = symbols.find(id);
    if(found == symbols.end()) {
        throw std::runtime_error("symbol " + std::to_string(id) + " did not arrive");
    }
    return *found;
}

nlohmann::json MarketLevels(SimProcess& market, int id)
{
    const nlohmann::json state = market.State();
    if(!state.contains("priceLevels")) {
        ADD_FAILURE() << "no price levels in " << state.dump().substr(0, 300);
        return nlohmann::json();
    }
    for(const auto& levels : state.at("priceLevels")) {
        if(levels.at("symbol").get<int>() == id) {
            return levels;
        }
    }
    return nlohmann::json();
}

std::string Money(double value, bool trim = false)
{
    return FormatMoney(value, trim).utf8_string();
}

// The pane's twelve rows as the market's levels give them; empty when equal.
std::string GridDifference(PriceReportPane& pane, const nlohmann::json& levels)
{
    if(levels.is_null()) {
        return "no levels in the market";
    }
    double buy = 0, sell = 0;
    for(int i = 0; i < 5; ++i) {
        buy += levels["buyVolumes"][i].get<double>();
        sell += levels["sellVolumes"][i].get<double>();
    }
    std::vector<std::pair<unsigned, std::pair<unsigned, std::string>>> expected{
        {0, {1, Money(buy * 200 / (buy + sell) - 100) + "%"}},
        {0, {3, FormatPrice(buy - sell, 2, true).utf8_string()}}};
    for(unsigned i = 0; i < 5; ++i) {
        expected.push_back({1 + i, {1, Money(levels["sellPrices"][i].get<double>())}});
        expected.push_back({1 + i, {3, Money(levels["sellVolumes"][i].get<double>())}});
        expected.push_back({7 + i, {1, Money(levels["buyPrices"][i].get<double>())}});
        expected.push_back({7 + i, {3, Money(levels["buyVolumes"][i].get<double>())}});
    }
    for(const auto& [row, cell] : expected) {
        wxVariant value;
        pane.GetModel()->GetValueByRow(value, row, cell.first);
        if(value.GetString().utf8_string() != cell.second) {
            return "row " + std::to_string(row) + " column " + std::to_string(cell.first) + ": " +
                   value.GetString().utf8_string() + " != " + cell.second;
        }
    }
    return std::string();
}

} // namespace

TEST(ChartSidePanes, TheDepthOfCopperFollowsTheMarketAndSilverHasNoSidePane)
{
    TestBed bed;
    ASSERT_TRUE(bed.Start());
    SimProcess& market = bed.Market();
    // Posting a walk rate of 0 is meant to stop the market's own price moves, so the levels change
    // only when the test posts a price and the grid can catch up and match.
    ASSERT_EQ(market.Post("/admin/walk?rate=0"), 200);
    CharViewPanelMgr& charts = *bed.Plugin().GetChartViewMgr();
    // AG's page is opened by the plug-in after login rather than by the test, so it may arrive a
    // little later and is waited for before it is read.
    ASSERT_TRUE(PumpUntil([&] { return charts.FindPanel("AG") != nullptr; }, 10s));
    ChartViewerPanel* ag = charts.FindPanel("AG");
    // A symbol without depth gets no pages in its side book, and the book itself stays hidden.
    EXPECT_FALSE(ag->GetSideBook()->IsShown());
    EXPECT_EQ(ag->GetPriceReportPane(), nullptr);
    EXPECT_EQ(ag->GetSideBook()->GetPageCount(), 0u);

    // The second argument true puts CU's page in front; Symbol throws if record 201 has not
    // reached the store.
    bed.Plugin().ShowChartWindow(Symbol(bed.Store(), kCu), true);
    ChartViewerPanel* cu = charts.FindPanel("CU");
    ASSERT_NE(cu, nullptr);
    PriceReportPane* depth = cu->GetPriceReportPane();
    ASSERT_NE(depth, nullptr);
    EXPECT_TRUE(cu->GetSideBook()->IsShown());
    // The depth pane must be the side book's current page, not just one of its pages.
    EXPECT_EQ(cu->GetSideBook()->GetCurrentPage(), depth);
    // This holds the last mismatch found, so when the wait runs out the failure message shows
    // which cell differed.
    std::string difference;
    ASSERT_TRUE(PumpUntil(
        [&] {
            difference = GridDifference(*depth, MarketLevels(market, kCu));
            return difference.empty();
        },
        10s))
        << difference;
    EXPECT_TRUE(SaveWindowScreenshot(&bed.Host().Frame(), "chart_depth.png"));

    // A price move reaches the grid within a second.
    const nlohmann::json before = MarketLevels(market, kCu);
    // The new price is the best buy price plus 40, cut to a whole number for the query: a best buy
    // of 5123.5 gives 5163.5, sent as "5163". The query names symbol 201, the same id as kCu.
    const double moved = before["buyPrices"][0].get<double>() + 40;
    ASSERT_EQ(market.Post("/admin/price?symbol=201&price=" + std::to_string(static_cast<int>(moved))), 200);
    // This first waits for the market's own state to change, so the one-second limit below
    // measures only how long the client takes to update the grid.
    ASSERT_TRUE(PumpUntil([&] { return MarketLevels(market, kCu) != before; }, 5s));
    ASSERT_TRUE(PumpUntil(
        [&] {
            difference = GridDifference(*depth, MarketLevels(market, kCu));
            return difference.empty();
        },
        1s))
        << difference;
}

namespace {

// Symbol id of EURUSD, the binary-option symbol whose page is looked up by that code.
constexpr int kEur = 401;

wxString Evaluate(WebPage& page, const wxString& script)
{
    wxString output;
    // EXPECT rather than ASSERT lets this helper return a value and be called inside PumpUntil's
    // lambdas. A failed script is recorded together with its text.
    EXPECT_TRUE(page.Evaluate(script, &output)) << script;
    return output;
}

wxString PageText(WebPage& page, const char* id)
{
    // The id is put into the script without quoting, so it must be a plain element id.
    return Evaluate(page, wxString::Format("document.getElementById('%s').textContent", id));
}

// Orders the page as the trader would: amount, period, then a click.
void ClickOrder(WebPage& page, const wxString& amount, const wxString& seconds, const char* button)
{
    // Both values are quoted with QuoteScriptText. The click is put off with setTimeout(0), so the
    // script ends and returns 'clicked' at once rather than running the order's handler inside the
    // evaluation.
    Evaluate(page, "document.getElementById('amount').value = " + WebPage::QuoteScriptText(amount) +
                       "; document.getElementById('period').value = " + WebPage::QuoteScriptText(seconds) +
                       "; setTimeout(function () { document.getElementById('" + button +
                       "').click(); }, 0); 'clicked'");
}

std::vector<nlohmann::json> BinaryOrders(SimProcess& market)
{
    std::vector<nlohmann::json> orders;
    // Each order is copied out of the state; at() throws if the market reports no "binaryOrders"
    // key.
    const nlohmann::json state = market.State(); // outlives the loop
    for(const auto& order : state.at("binaryOrders")) {
        orders.push_back(order);
    }
    return orders;
}

MinTradeConfm* FindNotice()
{
    // Only the first notice is returned. A window already being deleted is skipped, so a closed
    // notice counts as gone before it is actually destroyed.
    for(wxWindow* window : wxTopLevelWindows) {
        if(auto* notice = dynamic_cast<MinTradeConfm*>(window); notice && !window->IsBeingDeleted()) {
            return notice;
        }
    }
    return nullptr;
}

} // namespace

TEST(ChartSidePanes, TheBinaryQuickOrderPageOrdersThroughTheProgramWithItsChecksAndNotices)
{
    TestBed bed;
    ASSERT_TRUE(bed.Start());
    SimProcess& market = bed.Market();
    ASSERT_EQ(market.Post("/admin/walk?rate=0"), 200);
    bed.Plugin().ShowChartWindow(Symbol(bed.Store(), kEur), true);
    ChartViewerPanel* eur = bed.Plugin().GetChartViewMgr()->FindPanel("EURUSD");
    ASSERT_NE(eur, nullptr);
    // A binary-option symbol gets a quick-order panel in the side pane and no depth pane.
    MinTradeOrderPanel* panel = eur->GetMinTradePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(eur->GetPriceReportPane(), nullptr);
    WebPage* page = panel->GetPage();
    ASSERT_NE(page, nullptr);

    // The page is filled once it has loaded: symbol, price, clock, periods.
    ASSERT_TRUE(PumpUntil([&] { return page->IsLoaded() && PageText(*page, "code") == "EURUSD"; }, 15s));
    EXPECT_EQ(PageText(*page, "name"), "Euro");
    ASSERT_TRUE(PumpUntil([&] { return !PageText(*page, "price").empty(); }, 5s));
    ASSERT_TRUE(PumpUntil([&] { return !PageText(*page, "clock").empty(); }, 5s));
    // The two order periods, 60 s and 300 s, come from the market's contracts. After contract 9001
    // is closed later in the test, 60 s is no longer listed.
    ASSERT_TRUE(PumpUntil([&] { return Evaluate(*page, "lists.seconds.join('|')") == "60|300"; }, 5s));
    EXPECT_EQ(Evaluate(*page, "lists.periods.length"), "2");
    EXPECT_TRUE(SaveWindowScreenshot(&bed.Host().Frame(), "chart_binary_order.png"));
    // At the default size Amount, Up and Down are on the pane, and the
    // buttons' words read at 4.5:1.
    EXPECT_EQ(Evaluate(*page, "['amount', 'up', 'down'].every(function(id) { return document."
                              "getElementById(id).getBoundingClientRect().bottom <= window.innerHeight; })"),
              "true");
    for(const char* id : {"up", "down"}) {
        // c[0..2] take the text colour and c[3..5] the background colour. An rgba() or transparent
        // value scans fewer than 6 fields and fails the assertion.
        int c[6] = {};
        const wxString css =
            Evaluate(*page, wxString::Format("var s = getComputedStyle(document.getElementById("
                                             "'%s')); s.color + s.backgroundColor",
                                             id));
        ASSERT_EQ(std::sscanf(css.utf8_str(), "rgb(%d, %d, %d)rgb(%d, %d, %d)", c, c + 1, c + 2, c + 3, c + 4,
                              c + 5),
                  6)
            << css;
        EXPECT_GE(Contrast(wxColour(c[0], c[1], c[2]), wxColour(c[3], c[4], c[5])), 4.5) << id;
    }

    // Up 100 for 60 s: confirmed with the charge apart, then placed.
    SetBinOpOrderSucessPrompt(true);
    // This collects the first five text rows of the confirmation. Rows 0, 2, 3 and 4 are checked
    // below: the name, 98, the side and 2.
    std::vector<wxString> confirmed;
    bed.Dialogs().Answer(
        [&](wxDialog& dialog) {
            // The static_cast relies on the predicate below, which passes only
            // BinaryOpQuickOrderConfirm dialogs to this handler.
            auto& confirm = static_cast<BinaryOpQuickOrderConfirm&>(dialog);
            for(int row = 0; row < 5; ++row) {
                confirmed.push_back(confirm.GetText(row));
            }
            return wxID_OK;
        },
        [](wxDialog& dialog) { return dynamic_cast<BinaryOpQuickOrderConfirm*>(&dialog) != nullptr; });
    // The count and the codes from before the order let the new order be found by its code, not by
    // its position in the list.
    const size_t before = BinaryOrders(market).size();
    std::set<std::string> codesBefore;
    for(const nlohmann::json& order : BinaryOrders(market)) {
        codesBefore.insert(order.at("code").get<std::string>());
    }
    // Its answer a second late: the page's line says it waits, until the answer.
    ASSERT_EQ(market.Post("/admin/answer?code=1009&mode=delay&ms=1000"), 200);
    ClickOrder(*page, "100", "60", "up");
    // The market's answer is delayed by 1000 ms, which leaves time to see the page's "waiting"
    // line.
    ASSERT_TRUE(PumpUntil([&] { return PageText(*page, "message").Contains("waiting"); }, 10s));
    // The lambda is called at once and builds the failure text: the market's orders, the count
    // from before, and every dialog seen.
    ASSERT_TRUE(PumpUntil([&] { return BinaryOrders(market).size() == before + 1; }, 10s)) << [&] {
        std::string seen = market.State().at("binaryOrders").dump() + std::to_string(before) + "\n";
        for(const auto& record : bed.Dialogs().Seen()) {
            seen += (record.className + " " + record.title + " " + record.message + "\n").utf8_string();
        }
        return seen;
    }();
    ASSERT_TRUE(PumpUntil([&] { return !PageText(*page, "message").Contains("waiting"); }, 10s));
    // Normal answering is restored, so the later orders are not delayed.
    ASSERT_EQ(market.Post("/admin/answer?code=1009&mode=normal"), 200);
    ASSERT_EQ(confirmed.size(), 5u);
    EXPECT_EQ(confirmed[0], "Euro");
    EXPECT_EQ(confirmed[2], "98");
    EXPECT_EQ(confirmed[3], "Buy Up");
    EXPECT_EQ(confirmed[4], "2");
    nlohmann::json placed;
    // placed ends up as the last order whose code was not there before; it stays null if no new
    // order exists.
    for(const nlohmann::json& order : BinaryOrders(market)) {
        if(codesBefore.count(order.at("code").get<std::string>()) == 0) {
            placed = order;
        }
    }
    ASSERT_FALSE(placed.is_null());
    EXPECT_EQ(placed.at("contract").get<int>(), 9001);
    EXPECT_EQ(placed.at("amount").get<double>(), 100.0);
    // An Up order reaches the market as side "b", matching direction=b in the hand-made request
    // further down.
    EXPECT_EQ(placed.at("side").get<std::string>(), "b");

    // The success notice; its "do not show again" turns the setting off.
    ASSERT_TRUE(PumpUntil([&] { return FindNotice() != nullptr; }, 10s));
    MinTradeConfm* notice = FindNotice();
    ASSERT_TRUE(PumpUntil([&] { return notice->GetPage()->IsLoaded(); }, 10s));
    // The notice goes while the script's result is on its way: its result is not waited for.
    notice->GetPage()->Evaluate(
        "document.getElementById('never').checked = true;"
        "setTimeout(function () { document.getElementById('close').click(); }, 0); 'ok'");
    // The page ticks "never" and then clicks close. Once the notice is gone, the success prompt
    // setting must read false.
    ASSERT_TRUE(PumpUntil([&] { return FindNotice() == nullptr; }, 10s));
    EXPECT_FALSE(IsBinOpOrderSucessPrompt());

    // Refusals: a box with "showErrMsgBox" on, the page's line with it off.
    bed.SetConfigValue("showErrMsgBox", true);
    // A new box is detected by the number of dialogs seen growing past this count.
    const size_t boxes = bed.Dialogs().Seen().size();
    // An amount of 5 is refused with "Invalid invest amount". It shows as a box here, and on the
    // page's line once showErrMsgBox is off.
    ClickOrder(*page, "5", "60", "up");
    ASSERT_TRUE(PumpUntil([&] { return bed.Dialogs().Seen().size() > boxes; }, 10s))
        << PageText(*page, "message") << " " << bed.Dialogs().Seen().back().className;
    EXPECT_NE(bed.Dialogs().Seen().back().message.Find("Invalid invest amount"), wxNOT_FOUND);
    bed.SetConfigValue("showErrMsgBox", false);
    ClickOrder(*page, "5", "60", "down");
    ASSERT_TRUE(PumpUntil([&] { return PageText(*page, "message").Contains("Invalid invest amount"); }, 10s));

    ASSERT_EQ(market.Post("/admin/contract?no=9001&state=3"), 200);
    // A closed contract leaves the client's table.
    ASSERT_TRUE(PumpUntil(
        [&] {
            // The table is scanned by contractId, and the lambda returns false for as long as
            // contract 9001 is still present.
            for(const trade_Contract& c : bed.Store().m_trade_Contract_table->GetContainer()) {
                if(c.contractId == 9001) {
                    return false;
                }
            }
            return true;
        },
        10s));
    // The page lists 60 s no more: its request is made by hand.
    Evaluate(*page, "setTimeout(function () { window.open(orderUrl + "
                    "'?direction=b&invest=100&timelimit=60'); }, 0); 'sent'");
    ASSERT_TRUE(PumpUntil([&] { return PageText(*page, "message").Contains("Invalid Contract"); }, 10s));

    // Market data down: the price is grey and slanted with "(stale)", and
    // the clock stands at its time while the server's goes on.
    ASSERT_EQ(market.Post("/admin/front?name=md&action=refuse"), 200);
    // Refusing before dropping is meant to stop the client from reconnecting to the market-data
    // front right away, so the price stays stale.
    ASSERT_EQ(market.Post("/admin/front?name=md&action=drop"), 200);
    ASSERT_TRUE(PumpUntil([&] { return PageText(*page, "price").EndsWith(" (stale)"); }, 10s));
    EXPECT_EQ(
        Evaluate(*page, "var s = getComputedStyle(document.getElementById('price')); s.color + s.fontStyle"),
        "rgb(160, 160, 160)italic");
    // This is a reference to the live server-time index, so the lambda below sees each new server
    // time as it arrives.
    const auto& clock = bed.Store().m_server_time_table->GetIndexByPrimary();
    const wxDateTime server = clock.begin()->serverTime;
    ASSERT_TRUE(PumpUntil([&] { return clock.begin()->serverTime != server; }, 5s));
    // Once the server's clock has moved, the page's clock must still show EURUSD's last quote
    // time.
    EXPECT_EQ(PageText(*page, "clock"),
              FormatDateTime(bed.Store().m_symbol_price_table->GetIndexByPrimary().find(kEur)->quoteTime));
    ASSERT_EQ(market.Post("/admin/front?name=md&action=accept"), 200);
    // The longer limit leaves time for the client to connect again after the front accepts
    // connections.
    ASSERT_TRUE(PumpUntil([&] { return !PageText(*page, "price").Contains("stale"); }, 30s));

    // A swallowed answer times out.
    ASSERT_EQ(market.Post("/admin/answer?code=1009&mode=swallow"), 200);
    // Every confirmation from here on is answered OK without reading its rows.
    bed.Dialogs().AnswerWith(wxID_OK, [](wxDialog& dialog) {
        return dynamic_cast<BinaryOpQuickOrderConfirm*>(&dialog) != nullptr;
    });
    ClickOrder(*page, "100", "300", "down");
    // The market swallows the answer, so the panel first waits, then shows "No answer yet", and
    // the order stays unsettled.
    ASSERT_TRUE(PumpUntil([&] { return panel->IsWaitting(); }, 10s));
    ASSERT_TRUE(PumpUntil([&] { return PageText(*page, "message").Contains("No answer yet"); }, 20s));
    EXPECT_TRUE(panel->IsUnsettled());

    // A notice still open goes with the plug-in.
    (new MinTradeConfm())->Show();
    ASSERT_NE(FindNotice(), nullptr);
    // Unloading the plug-in must also take away a notice that is still open.
    bed.Unload();
    EXPECT_TRUE(PumpUntil([&] { return FindNotice() == nullptr; }, 5s));
}

TEST(ChartSidePanes, ASymbolNameWithAQuoteAndABackslashShowsUnchangedInThePage)
{
    TestBed bed;
    ASSERT_TRUE(bed.Start());
    bed.Plugin().ShowChartWindow(Symbol(bed.Store(), kEur), true);
    ChartViewerPanel* eur = bed.Plugin().GetChartViewMgr()->FindPanel("EURUSD");
    ASSERT_TRUE(eur && eur->GetMinTradePanel());
    MinTradeOrderPanel* panel = eur->GetMinTradePanel();
    WebPage* page = panel->GetPage();
    ASSERT_TRUE(PumpUntil([&] { return page->IsLoaded() && PageText(*page, "code") == "EURUSD"; }, 15s));
    // The name holds a double quote, a backslash, an apostrophe, U+2028 and a comma. The page's
    // name text must equal it exactly.
    const wxString odd = wxString::FromUTF8("Eu\"ro\\'\u2028x,y");
    panel->SetSymbolName(odd);
    // The page's text is streamed into the failure message, so a mismatch shows what the page
    // actually displayed.
    ASSERT_TRUE(PumpUntil([&] { return PageText(*page, "name") == odd; }, 5s)) << PageText(*page, "name");
}
