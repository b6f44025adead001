// Orders in flight belong to the login, on the logged-in test bed: a second
// window learns of an order without an answer and sends only by an explicit
// choice; the Max of the dialog counts the quick panel's order on its way; a
// look-alike fill settles nothing, and a cancel whose order filled first is
// told so; a kicked-out user is told at the next login. Checked against the
// market's request log and state; the races come from /admin/answer and
// /admin/kick.
#include "OrderDialogHarness.h"
#include "SpinTyping.h"
#include "TestBed.h"
#include "common/Colours.h"
#include "common/SettingsAccessors.h"
#include "connection/Client.h"
#include "connection/OrderLedger.h"
#include "db/DateTimeText.h"
#include "db/RecordStore.h"
#include "frame/TessrinPlugin.h"
#include "orders/MarketOrderConfirm.h"
#include "orders/UnansweredOrdersNote.h"
#include "panes/OrdersInFlightBar.h"
#include "panes/TranscationPanel.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

namespace {

using nlohmann::json;

// Helpers that open order dialogs and the quick panel on symbol 101 and read the market's admin
// state, so each test can compare what the windows show with what the market logged. Tests change
// the market's answers through admin posts and put them back to normal mode before they end.
class OrderLedgerEndToEnd : public LoggedInTest
{
protected:
    void SetUp() override
    {
        LoggedInTest::SetUp();
        // Every admin post is asserted to return 200, so a test stops at setup rather than running
        // against a market that refused the change.
        ASSERT_EQ(200, bed.Market().Post("/admin/walk?rate=0"));
        SetOrderPreConfirm(false);
    }
    // Fills the dialog's fields directly instead of going through its choice controls; nothing
    // shows until Show. The dialog is heap-allocated and goes away only through Close and the
    // pumped idle work.
    TestOrderDialog* Open(int kind, int orderType, char side)
    {
        const symbol_Info& symbol = *bed.Store().m_symbol_Info_table->GetIndexByPrimary().find(101);
        auto* dialog = new TestOrderDialog(&bed.Store(), symbol.marketType);
        dialog->m_openCloseType = kind;
        dialog->m_orderType = orderType;
        dialog->m_direction = side;
        dialog->m_pSymbolInfo = &symbol;
        dialog->m_symbolId = 101;
        return dialog;
    }
    TestOrderDialog* Show(TestOrderDialog* dialog)
    {
        // Pumping right after placing lets the dialog's queued work run before a test clicks
        // anything.
        OrderDialog::PlaceNearLast(dialog);
        PumpPending();
        return dialog;
    }
    // The wait's end, as the plug-in's tick would bring it 10 s on.
    static void TimeOut()
    {
        // Moving the checked time on by the ledger's own wait makes every request still waiting
        // count as overdue, without sleeping through the wait.
        RequestNotify::Get()->CheckTimeOut(wxDateTime::UNow() +
                                           wxTimeSpan::Milliseconds(OrderLedger::kWaitMs));
        PumpPending();
    }
    OrderLedger& Ledger() { return bed.GetClient()->GetOrderLedger(); }
    // Taking this sequence before acting lets RequestsSince count only the requests the test
    // itself caused.
    int64_t LogSeq() { return bed.Market().State()["requestsLastSeq"].get<int64_t>(); }
    std::vector<json> RequestsSince(int64_t seq, const std::string& operation = "ReqSetOrder")
    {
        std::vector<json> found;
        const json logged =
            json::parse(bed.Market().Get("/admin/state?logAfter=" + std::to_string(seq)), nullptr, false);
        for(const json& request : logged.value("requests", json::array())) {
            // Log entries without a "request" field compare as an empty string and are left out.
            if(request.value("request", std::string()) == operation) {
                found.push_back(request);
            }
        }
        return found;
    }
    // The requests once the market has logged at least `count`: a request
    // crosses the link after the click that sent it.
    std::vector<json> RequestsWhen(int64_t seq, std::size_t count,
                                   const std::string& operation = "ReqSetOrder")
    {
        std::vector<json> found;
        // found is reassigned on each poll, so on a timeout the caller still gets the last list.
        // EXPECT rather than ASSERT lets the caller's own size check report the count.
        EXPECT_TRUE(PumpUntil([&] { return (found = RequestsSince(seq, operation)).size() >= count; }))
            << found.size() << " of " << count << " " << operation;
        return found;
    }
    std::size_t Holds(int account)
    {
        std::size_t count = 0;
        const json state = bed.Market().State();
        for(const json& hold : state["holds"]) {
            // The comparison gives a bool, added as 0 or 1.
            count += hold["account"] == account;
        }
        return count;
    }
    TranscationPanel& Panel(const wxString& quantity)
    {
        TranscationPanel& panel = *bed.Plugin().GetTranscationPanel();
        panel.SetSymbol(&*bed.Store().m_symbol_Info_table->GetIndexByPrimary().find(101));
        // Only direct children are searched, and every combo box among them gets the quantity.
        // ChangeValue sends no text event, so the panel reads the value only when it sends.
        for(wxWindow* child : panel.GetChildren()) {
            if(auto* combo = dynamic_cast<wxComboBox*>(child)) {
                combo->ChangeValue(quantity);
            }
        }
        return panel;
    }
    static OrdersInFlightBar* Bar()
    {
        // The lambda calls itself through the std::function it is stored in, searching
        // depth-first. The first bar found in any top-level window wins.
        std::function<OrdersInFlightBar*(wxWindow*)> find = [&](wxWindow* window) -> OrdersInFlightBar* {
            if(auto* bar = dynamic_cast<OrdersInFlightBar*>(window)) {
                return bar;
            }
            for(wxWindow* child : window->GetChildren()) {
                if(OrdersInFlightBar* bar = find(child)) {
                    return bar;
                }
            }
            return nullptr;
        };
        for(wxWindow* window : wxTopLevelWindows) {
            if(OrdersInFlightBar* bar = find(window)) {
                return bar;
            }
        }
        return nullptr;
    }
    // Used as the filter for scripted answers, so only order confirmations get them and other
    // dialogs pass untouched.
    static bool IsConfirmation(wxDialog& dialog) { return dynamic_cast<MarketOrderConfirm*>(&dialog); }
    static wxString NoteOf(wxDialog& dialog)
    {
        wxString texts;
        // Labels are joined with no separator, in child order, so one Contains check can span two
        // labels.
        for(wxWindow* child : dialog.GetChildren()) {
            if(auto* text = dynamic_cast<wxStaticText*>(child)) {
                texts += text->GetLabel();
            }
        }
        return texts;
    }
    // The colour of the list of orders without an answer.
    static wxColour AlertOf(wxWindow& window)
    {
        for(wxWindow* child : window.GetChildren()) {
            if(auto* text = dynamic_cast<wxStaticText*>(child);
               text && text->GetLabel().Contains("without an")) {
                return text->GetForegroundColour();
            }
        }
        // An invalid colour when no such label exists, which never equals the alert colour the
        // tests expect.
        return wxColour();
    }
    int MaxOf(TestOrderDialog* dialog)
    {
        long most = 0;
        // For a label "1~12" the text after the first '~' is "12", so the result is 12.
        dialog->m_ordRangeLabel->GetLabel().AfterFirst('~').ToLong(&most);
        return static_cast<int>(most);
    }
};

} // namespace

TEST_F(OrderLedgerEndToEnd, ASecondWindowListsTheUnansweredOrderAndOnlyAnExplicitChoiceSendsAnother)
{
    // The 6 s delay is shorter than the real wait; the answer only arrives late because TimeOut
    // moves the clock past the wait.
    ASSERT_EQ(200, bed.Market().Post("/admin/answer?code=1009&mode=delay&ms=6000"));
    const int64_t seq = LogSeq();
    // Hold count of account 11 before anything is sent, the baseline for the check at the end.
    const std::size_t holds = Holds(11);
    TestOrderDialog* first = Show(Open(eOpen, eMarketOrder, 'b'));
    first->Click(first->m_marketOk);
    // Kept so the order can still be looked up in the ledger after its window has been deleted.
    const int firstId = first->GetWaitRequestId();
    EXPECT_TRUE(first->m_messageText->GetValue().Contains("waiting for the market's answer"));
    EXPECT_TRUE(Bar()->GetText().Contains("On its way")) << Bar()->GetText();
    TimeOut();
    EXPECT_TRUE(
        first->m_messageText->GetValue().EndsWith("No answer yet: the order may still be carried out; "
                                                  "check the Trade page"));
    first->Close();
    // The bar is read only once the window is gone, so what it shows comes from the ledger and not
    // from the dialog.
    ASSERT_TRUE(PumpUntilDeleted(first));
    EXPECT_TRUE(Bar()->GetText().Contains("No answer yet")) << Bar()->GetText();
    EXPECT_TRUE(Bar()->IsCheckShown());
    EXPECT_EQ(AlertOf(*Bar()), wxColour(Colours::kAlertText));

    // A fresh window: its confirmation lists the order, and OK sends nothing.
    TestOrderDialog* second = Show(Open(eOpen, eMarketOrder, 'b'));
    wxString note;
    wxColour red;
    // The note and its colour are read while the confirmation is still open; returning OK is the
    // plain choice, which must not send.
    bed.Dialogs().Answer(
        [&](wxDialog& dialog) {
            note = NoteOf(dialog);
            red = AlertOf(dialog);
            return wxID_OK;
        },
        IsConfirmation);
    second->Click(second->m_marketOk);
    EXPECT_TRUE(note.Contains("Buy 1 ")) << note;
    EXPECT_EQ(red, wxColour(Colours::kAlertText));
    // The sent time in the note must match the ledger's entry, formatted by the same FormatTime.
    EXPECT_TRUE(note.Contains(", sent " + FormatTime(Ledger().Find(firstId)->sent))) << note;
    // Still only the first order: plain OK on the listing sent nothing.
    EXPECT_EQ(1u, RequestsSince(seq).size());
    // The explicit choice sends; this one's answer never comes.
    ASSERT_EQ(200, bed.Market().Post("/admin/answer?code=1009&mode=swallow"));
    bed.Dialogs().AnswerWith(UnansweredOrdersNote::kSendAsWellId, IsConfirmation);
    second->Click(second->m_marketOk);
    // Waits for the second request, because it reaches the market only after the click.
    const std::vector<json> sent = RequestsWhen(seq, 2);
    ASSERT_EQ(2u, sent.size());
    // Each logged request carries the answer mode that was in force when it arrived: the first
    // delayed, the second swallowed.
    EXPECT_EQ("delay", sent[0]["fault"]);
    EXPECT_EQ("swallow", sent[1]["fault"]);

    // The first's late answer settles the first, and tells the second nothing.
    ASSERT_TRUE(PumpUntil([&] { return Ledger().Find(firstId)->IsSettled(); }, std::chrono::seconds(20)));
    EXPECT_EQ(OrderLedger::eCarriedOut, Ledger().Find(firstId)->fate);
    PumpPending();
    // A late answer settles only the order it belongs to; the second dialog keeps waiting.
    EXPECT_TRUE(second->IsWaitting());
    EXPECT_TRUE(second->m_messageText->GetValue().Contains("waiting for the market's answer"))
        << second->m_messageText->GetValue();
    // Exactly one hold more than at the start.
    EXPECT_EQ(holds + 1, Holds(11));
    // Puts the 1009 answers back to normal before the test ends.
    ASSERT_EQ(200, bed.Market().Post("/admin/answer?code=1009&mode=normal"));
    second->Close();
}

TEST_F(OrderLedgerEndToEnd, TheDialogsMaxCountsTheQuickPanelsOrderOnItsWay)
{
    // A probe dialog with nothing in flight gives the full Max.
    TestOrderDialog* probe = Show(Open(eOpen, eMarketOrder, 'b'));
    const int most = MaxOf(probe);
    probe->Close();
    ASSERT_GT(most, 4);
    // quick is more than half of most, so it is always more than what remains: with most 10, quick
    // is 6 and at most 4 remain.
    const int quick = most / 2 + 1;
    ASSERT_EQ(200, bed.Market().Post("/admin/answer?code=1009&mode=delay&ms=6000"));
    const int64_t seq = LogSeq();
    TranscationPanel& panel = Panel(wxString::Format("%d", quick));
    panel.SendOrder('b');
    // The panel's order is now in flight under the 6 s delay while the dialog opens.
    ASSERT_TRUE(panel.IsWaitting());

    // At once a dialog of the same account: its Max leaves room only for the rest.
    TestOrderDialog* dialog = Show(Open(eOpen, eMarketOrder, 'b'));
    const int left = MaxOf(dialog);
    EXPECT_LE(left, most - quick);
    // Typing quick, which is above the remaining Max, must be refused with the range in the
    // message.
    TypeIntoSpin(dialog->m_quantitySpin, wxString::Format("%d", quick));
    PumpPending();
    dialog->Click(dialog->m_marketOk);
    EXPECT_TRUE(dialog->m_messageText->GetValue().EndsWith(wxString::Format("Quantity Error! (1~%d)", left)))
        << dialog->m_messageText->GetValue();
    // The refused quantity sent nothing; only the panel's order is logged.
    EXPECT_EQ(1u, RequestsSince(seq).size());
    TypeIntoSpin(dialog->m_quantitySpin, wxString::Format("%d", left));
    PumpPending();
    // The panel's order is listed as unanswered, so sending needs the explicit choice.
    bed.Dialogs().AnswerWith(UnansweredOrdersNote::kSendAsWellId, IsConfirmation);
    dialog->Click(dialog->m_marketOk);
    ASSERT_EQ(2u, RequestsWhen(seq, 2).size());

    // Both filled: the account stays short of its force-close line, and
    // nothing of it was closed by force.
    ASSERT_TRUE(PumpUntil([&] { return Ledger().Unsettled(11).empty(); }, std::chrono::seconds(20)));
    const json state = bed.Market().State();
    for(const json& account : state["accounts"]) {
        if(account["key"] == 11) {
            EXPECT_LT(account["riskRate"].get<double>(), account["forceCloseLine"].get<double>());
        }
    }
    for(const json& bill : state["closeBills"]) {
        // Every close bill is checked, and any of the listed type fails the test with the bill
        // dumped.
        EXPECT_NE("9", bill["closeType"]) << bill.dump();
    }
    ASSERT_EQ(200, bed.Market().Post("/admin/answer?code=1009&mode=normal"));
}

TEST_F(OrderLedgerEndToEnd, ALookAlikeFillSettlesNothingAndACancelWhoseOrderFilledIsToldSo)
{
    ASSERT_EQ(200, bed.Market().Post("/admin/price?symbol=101&price=5000"));
    // A market buy of 1, the size of the demo's waiting limit order L0001, is swallowed.
    ASSERT_EQ(200, bed.Market().Post("/admin/answer?code=1009&mode=swallow"));
    const int64_t seq = LogSeq();
    TranscationPanel& panel = Panel("1");
    panel.SendOrder('b');
    // The panel's request id, used later to read the order's fate in the ledger.
    const int marketId = panel.GetRequestId();
    TimeOut();
    EXPECT_TRUE(panel.GetMessageText().Contains("No answer yet")) << panel.GetMessageText();
    // Back to normal answers, so the limit order placed below gets its answer.
    ASSERT_EQ(200, bed.Market().Post("/admin/answer?code=1009&mode=normal"));
    // Another limit order of the same size, for the cancel below.
    sFFixSetOrder limit;
    // Zeroed first, so every field not set here is zero.
    std::memset(&limit, 0, sizeof limit);
    limit.accountKey = 11;
    limit.symbolId = 101;
    limit.side = 'b';
    // '3' is the code OrderRules gives a buy limit below the quote on symbol 101; 4700 is below
    // the posted 5000.
    limit.orderType = '3';
    limit.price = 4700;
    limit.quantity = 1;
    // Anything but -1 counts as sent.
    ASSERT_NE(-1, bed.GetClient()->ReqSetOrder(&limit));
    const auto& limits = bed.Store().m_trade_Limit_table->GetIndexByPrimary();
    // Two limit orders once the new one is recorded: L0001 and this one.
    ASSERT_TRUE(PumpUntil([&] { return limits.size() == 2; }));
    const trade_Limit* second = nullptr;
    for(const trade_Limit& each : limits) {
        // Keeps the one that is not L0001; with more than one, the last wins.
        second = each.orderCode != "L0001" ? &each : second;
    }
    ASSERT_NE(nullptr, second);
    // Copied, because a limit order that fills leaves the store, as the wait on L0001 below shows.
    const wxString secondCode = second->orderCode;

    // L0001 fills: its own fill, no word of the market order.
    ASSERT_EQ(200, bed.Market().Post("/admin/price?symbol=101&price=4790"));
    ASSERT_TRUE(PumpUntil([&] { return !limits.count("L0001"); }));
    ASSERT_TRUE(Bar() != nullptr);
    Bar()->CheckNow();
    // The ledger is judged only after the record check that CheckNow started has finished.
    ASSERT_TRUE(PumpUntil([&] { return !bed.GetClient()->IsCheckingOrderRecords(); }));
    PumpPending();
    // A fill of the same size and side as the market order leaves that order unanswered rather
    // than settling it.
    EXPECT_EQ(OrderLedger::eNoAnswer, Ledger().Find(marketId)->fate);
    EXPECT_FALSE(panel.GetMessageText().Contains("was carried out")) << panel.GetMessageText();
    EXPECT_TRUE(Bar()->GetText().Contains("No answer yet")) << Bar()->GetText();
    // The first logged order is the swallowed market order.
    EXPECT_EQ("swallow", RequestsSince(seq).front()["fault"]);

    // A cancel swallowed, its limit order filled: not cancelled.
    ASSERT_EQ(200, bed.Market().Post("/admin/answer?code=1026&mode=swallow"));
    // A cancel of the second limit, with its fields set directly.
    TestOrderDialog* cancel = Open(eCancel, eLimitOrder, 'b');
    cancel->SetLimitOrder(second);
    cancel->m_limitPrice = second->orderPrice;
    cancel->m_quantity = 1;
    // The market order still without an answer is listed: the cancel goes by choice.
    bed.Dialogs().AnswerWith(UnansweredOrdersNote::kSendAsWellId, IsConfirmation);
    Show(cancel)->Click(cancel->m_marketOk);
    // Waits until the cancel request itself has reached the market.
    ASSERT_EQ(1u, RequestsWhen(seq, 1, "ReqCancelOrder").size());
    TimeOut();
    // With the cancel's answer swallowed and its wait over, the price moves below 4700.
    ASSERT_EQ(200, bed.Market().Post("/admin/price?symbol=101&price=4690"));
    ASSERT_TRUE(PumpUntil([&] {
        return cancel->m_messageText->GetValue().EndsWith("]Not cancelled: the order was filled");
    })) << cancel->m_messageText->GetValue();
    const json state = bed.Market().State();
    bool filled = false;
    for(const json& done : state["finishedLimits"]) {
        // The limit is matched by the code copied earlier, since its record may be gone from the
        // store.
        filled = filled || (done["code"] == secondCode.utf8_string() && done["finish"] == "filled");
    }
    EXPECT_TRUE(filled);
    // The last logged cancel is the swallowed one.
    EXPECT_EQ("swallow", RequestsSince(seq, "ReqCancelOrder").back()["fault"]);
    ASSERT_EQ(200, bed.Market().Post("/admin/answer?code=1026&mode=normal"));
    cancel->Close();
}

TEST_F(OrderLedgerEndToEnd, AnOrderOfAKickedOutUserIsToldAndSettledByHisNextLoginAndNoOneElses)
{
    ASSERT_EQ(200, bed.Market().Post("/admin/answer?code=1009&mode=swallow"));
    TranscationPanel& panel = Panel("1");
    panel.SendOrder('b');
    // Its id is read back after the two logins below.
    const int id = panel.GetRequestId();
    ASSERT_EQ(200, bed.Market().Post("/admin/kick?user=demo"));
    // The kick notice arrives as a dialog; the newest one seen is the one the test needs.
    ASSERT_TRUE(PumpUntil([&] {
        const auto& seen = bed.Dialogs().Seen();
        return !seen.empty() && seen.back().message.StartsWith("User Kicked");
    }));
    EXPECT_TRUE(bed.Dialogs().Seen().back().message.Contains("had no answer"))
        << bed.Dialogs().Seen().back().message;
    EXPECT_TRUE(bed.Dialogs().Seen().back().message.Contains("Buy 1 "));

    // Another user sees nothing of it.
    ASSERT_TRUE(bed.Login("second", "second1"));
    // The ledger of another login does not hold the kicked user's order.
    EXPECT_EQ(nullptr, Ledger().Find(id));
    EXPECT_EQ("", Bar()->GetText());

    // The same user is told, and his login's records settle it.
    bed.Host().appended.clear();
    ASSERT_TRUE(bed.Login("demo", "demo123"));
    // Find can return null until the login has restored the order, so it is checked before
    // IsSettled.
    ASSERT_TRUE(PumpUntil([&] { return Ledger().Find(id) && Ledger().Find(id)->IsSettled(); }));
    EXPECT_EQ(OrderLedger::eNotCarriedOut, Ledger().Find(id)->fate);
    std::vector<wxString> told;
    for(const OutputWindow::Entry& entry : bed.Host().appended) {
        if(entry.title == "Order Status") {
            told.push_back(entry.body);
        }
    }
    // Exactly two status entries, in order: the notice of the ended login, then the settlement.
    ASSERT_EQ(2u, told.size());
    EXPECT_TRUE(told[0].Contains("The last login ended before the answer")) << told[0];
    EXPECT_TRUE(told[1].EndsWith("The order that had no answer was not carried out")) << told[1];
    ASSERT_EQ(200, bed.Market().Post("/admin/answer?code=1009&mode=normal"));
}
