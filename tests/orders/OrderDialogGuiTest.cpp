// The order dialog as a window on a real record store: what each kind shows,
// the deferred refresh, opening and closing, the wait for the answer and the
// message line. Requests go to a recording sender and into a ledger of the
// test's own; answers and time-outs come from a registry on its own clock.
#include "OrderDialogHarness.h"
#include "OrderTestMarket.h"
#include "common/Colours.h"
#include "common/PluginEvents.h"
#include "common/SettingsAccessors.h"
#include "layouts/OrderDialogBase.h"
#include "layouts/wxSpinCtrlDouble_.h"
#include "orders/MarketOrderConfirm.h"
#include "orders/OrderRules.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/regex.h>
#include <wx/timer.h>

namespace {

class OrderDialogTest : public ::testing::Test
{
protected:
    // Builds the registry with a clock that reads the fixture's now on each call, so deadlines and
    // time-outs follow now and the explicit times passed to CheckTimeOut. now is declared before
    // registry and ledger after it, so both are ready when the body runs.
    OrderDialogTest() : registry([this] { return now; })
    {
        // H1 is a 3-lot buy bill, H2 a 2-lot buy bill and L1 a 4-lot buy limit order at 9.5; these
        // counts are the ranges 1~3, 1~2 and 1~4 shown later. Only H1, L1 and the position are
        // kept, and H2 is looked up by its code.
        hold = market.AddHold("H1", 'b', 3);
        market.AddHold("H2", 'b', 2, '2');
        limit = market.AddLimit("L1", 'b', 9.5, 4);
        position = market.AddPosition(11, 6, 9);
    }
    // Deletes every dialog a test left open, including those from Create that were never closed.
    ~OrderDialogTest() override
    {
        // The list is copied before the loop, so deleting dialogs cannot change what is being
        // iterated. The pump afterwards lets deferred work for them run while market, registry and
        // ledger still exist.
        const std::vector<OrderDialog*> left = OrderDialog::GetOpenDialogs();
        for(OrderDialog* dialog : left) {
            delete dialog;
        }
        PumpPending();
    }

    using Fill = std::function<void(TestOrderDialog&)>;

    // Opens a dialog as a pane would: fields of the kind, then PlaceNearLast.
    TestOrderDialog* Open(int kind, int orderType, char side, const Fill& fill = Fill())
    {
        // Each dialog is heap-allocated. A test either closes it and pumps until it is deleted,
        // deletes it directly, or leaves it for the fixture destructor.
        auto* dialog = new TestOrderDialog(&market.store, '1');
        dialog->m_openCloseType = kind;
        dialog->m_orderType = orderType;
        dialog->m_direction = side;
        // Symbol 101 is Silver in every test; symbol 201 serves as another symbol whose price
        // changes must not touch the dialog.
        dialog->m_symbolId = 101;
        dialog->m_pSymbolInfo = market.Symbol(101);
        // The fill runs after kind, order type and side are set, so it may read them. It runs
        // before PlaceNearLast, so what it sets is in place for the dialog's first layout and
        // refresh.
        if(fill) {
            fill(*dialog);
        }
        // Each dialog gets its own recording sender, with ids starting 100 above the previous
        // dialog's, e.g. 500 for the first and 600 for the second.
        auto recording = std::make_unique<RecordingOrderSender>();
        recording->nextId = m_nextIds;
        m_nextIds += 100; // ids of two dialogs never meet
        // sender follows only the newest dialog, so a test that opens another dialog and still
        // needs the old sender must save the pointer first, as limitSender does.
        sender = recording.get();
        dialog->SetSender(std::move(recording));
        dialog->SetLedger(&ledger);
        // Boxes the dialog would show are recorded as message and caption instead of appearing, so
        // tests can check box text without a modal wait.
        dialog->GetMessageLine().SetBoxFunction([this](const wxString& message, const wxString& caption) {
            boxes.emplace_back(message, caption);
        });
        OrderDialog::PlaceNearLast(dialog);
        // Pumping runs the deferred first refresh, so Open returns a dialog whose prices and
        // labels are already filled.
        PumpPending();
        return dialog;
    }

    // Points the dialog at the store's own bill: &* takes the address of the record that Find
    // yields, without a check, so code must name a hold added to the market. The quantity starts
    // at the bill's full quantity, e.g. 3 for H1.
    Fill Bill(const char* code)
    {
        return [this, code](TestOrderDialog& d) {
            d.m_pHoldBill = &*market.store.m_trade_HoldBill_table->Find(code);
            d.m_orderCodeRe = code;
            d.m_quantity = static_cast<int>(d.m_pHoldBill->quantity);
        };
    }
    // Attaches the fixture's limit order L1 and copies its price 9.5 and its quantity 4 into the
    // dialog's fields.
    Fill Limit()
    {
        return [this](TestOrderDialog& d) {
            d.SetLimitOrder(limit);
            d.m_limitPrice = limit->orderPrice;
            d.m_quantity = static_cast<int>(limit->quantityOrder);
        };
    }
    // Attaches the fixture's position with a quantity of 9, the top of the 1~9 range a position
    // close shows.
    Fill Position()
    {
        return [this](TestOrderDialog& d) {
            d.m_pPosition = position;
            d.m_quantity = 9;
        };
    }

    // Each open dialog adds one action trigger to the price table and one to the account table.
    // Tests compare these counts against values taken before opening to prove that closing takes
    // the triggers back.
    std::size_t PriceTriggers() const { return market.store.m_symbol_price_table->GetActionTriggerCount(); }
    std::size_t AccountTriggers() const { return market.store.m_user_Account_table->GetActionTriggerCount(); }
    // Compares pointers only and never dereferences window, so it can be asked about a dialog that
    // may already have been deleted.
    static bool IsTopLevel(const wxWindow* window)
    {
        return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) !=
               wxTopLevelWindows.end();
    }
    // Uses wxRE_ADVANCED syntax so \d works; a pattern without ^ and $ may match anywhere in the
    // text.
    static bool Matches(const wxString& text, const char* pattern)
    {
        return wxRegEx(pattern, wxRE_ADVANCED).Matches(text);
    }

    // Declared first, so it is destroyed last, after everything that reads or writes settings.
    ScratchSettings settings;
    OrderTestMarket market;
    const trade_HoldBill* hold = nullptr;
    const trade_Limit* limit = nullptr;
    const trade_Position* position = nullptr;
    // Fixed at construction; a wait's deadline is this time plus 10000 ms.
    wxDateTime now = wxDateTime::Now();
    RequestNotify registry;
    // Built on the same store and registry as the dialogs, so waits handed over by closed dialogs
    // end here, and tests read fates through Find.
    OrderLedger ledger{&market.store, &registry};
    RecordingOrderSender* sender = nullptr; // the last opened dialog's
    // Every recorded box, in order. Tests clear it just before the step they check, so only that
    // step's boxes are counted.
    std::vector<std::pair<wxString, wxString>> boxes;

private:
    // Id base for the next dialog's sender, advanced by 100 on each Open.
    int m_nextIds = 500;
};

} // namespace

// Builds the generated layout alone, without the order logic. It has no parent even though a frame
// is given, its spin ranges are wide enough to hold bad values, and both radio buttons reach one
// handler.
TEST(OrderDialogLayout, IsATopLevelWindowWithItsRangesAndOneHandlerForBothSides)
{
    // Counts calls of the direction handler and makes the protected controls visible through
    // using-declarations. Skip lets the event go on to any other handler.
    struct CountingBase : OrderDialogBase
    {
        explicit CountingBase(wxWindow* parent) : OrderDialogBase(parent) {}
        void OnDirectionChanged(wxCommandEvent& event) override
        {
            ++directionEvents;
            event.Skip();
        }
        // Sends a radio event straight to the control without changing its value, so the count
        // measures which handler is bound rather than clicks. Both buttons reaching the same
        // override gives 2.
        void Raise(wxRadioButton* radio)
        {
            wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
            event.SetEventObject(radio);
            radio->ProcessWindowEvent(event);
        }
        int directionEvents = 0;
        using OrderDialogBase::m_buyRadio;
        using OrderDialogBase::m_cancelButton;
        using OrderDialogBase::m_pointDiffSpin;
        using OrderDialogBase::m_priceSpin;
        using OrderDialogBase::m_quantitySpin;
        using OrderDialogBase::m_sellRadio;
    };
    // The frame is destroyed only after the layout's scope has ended, so the layout goes first.
    // PumpPending then runs the frame's pending deletion.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "owner");
    {
        CountingBase layout(frame);
        EXPECT_EQ(nullptr, layout.GetParent());
        EXPECT_TRUE(layout.HasFlag(wxRESIZE_BORDER));
        // The toolkit keeps what is typed within the range: 0, -5 and 9999
        // stay as typed, for the dialog to refuse.
        EXPECT_GT(0, layout.m_quantitySpin->GetMin());
        EXPECT_LT(10000000, layout.m_quantitySpin->GetMax());
        EXPECT_EQ(1, layout.m_quantitySpin->GetValue());
        EXPECT_EQ(0, layout.m_pointDiffSpin->GetMin());
        EXPECT_EQ(10000, layout.m_pointDiffSpin->GetMax());
        EXPECT_GT(-10000.0, layout.m_priceSpin->GetMin());
        EXPECT_EQ(1001, layout.m_buyRadio->GetId());
        EXPECT_EQ(1002, layout.m_sellRadio->GetId());
        EXPECT_EQ(wxID_CANCEL, layout.m_cancelButton->GetId());
        // Buy is the side selected by default.
        EXPECT_TRUE(layout.m_buyRadio->GetValue());
        EXPECT_FALSE(layout.m_sellRadio->GetValue());
        layout.Raise(layout.m_buyRadio);
        layout.Raise(layout.m_sellRadio);
        EXPECT_EQ(2, layout.directionEvents);
    }
    frame->Destroy();
    PumpPending();
}

TEST_F(OrderDialogTest, EachKindShowsItsControlsAndClosesWithoutLeavingTriggers)
{
    struct Case
    {
        const char* name;
        int kind;
        int orderType;
        char side;
        Fill fill;
        const char* title;
        bool orderTypeShown, limitShown, stopsShown, stopsEnabled, pointDiffShown, symbolEnabled,
            quantityEnabled;
        const char* range;
        const char* price1;
    };
    // One row per kind: title, which controls are shown or enabled, the range label and the first
    // price text. With quotes 9.98 / 10.03, a buy shows 10.03 and a close of a buy bill, as a
    // sell, shows 9.98. A limit shows its quote plus 0.10: 10.03 + 0.10 = 10.13 for a buy and 9.98
    // + 0.10 = 10.08 for a sell. A null price1 skips that check.
    const Case cases[] = {
        {"new market buy",
         eOpen,
         eMarketOrder,
         'b',
         {},
         "New Order - OTC",
         true,
         false,
         true,
         true,
         true,
         true,
         true,
         "1~50",
         "10.03"},
        {"new limit sell", eOpen, eLimitOrder, 's', [](TestOrderDialog& d) { d.m_limitPrice = 10.5; },
         "New Order - OTC", true, true, true, true, false, true, true, "1~50", ">= 10.08"},
        {"close", eClose, eMarketOrder, 's', Bill("H1"), "Close Order [H1] - OTC", true, false, false, false,
         true, false, true, "1~3", "9.98"},
        {"modify a bill", eModify, eMarketOrder, 'b', Bill("H1"), "Modify Order [H1] - OTC", true, false,
         true, true, false, false, false, "1~3", "10.03"},
        {"modify a limit order", eModify, eLimitOrder, 'b', Limit(), "Modify Order [L1] - OTC", true, true,
         true, true, false, false, false, "1~4", ">= 10.13"},
        {"cancel", eCancel, eLimitOrder, 'b', Limit(), "Cancel Order [L1] - OTC", true, true, true, false,
         false, false, false, "1~4", ">= 10.13"},
        {"delivery", eDelivery, eMarketOrder, 'b', Bill("H2"), "UnDelivery Order [H2] - OTC", false, false,
         false, false, false, false, false, "1~2", nullptr},
        {"close the sell side of a position", eClosePosition, eMarketOrder, 'b', Position(),
         "Close Position [Silver] - OTC", true, false, false, false, true, false, true, "1~9", "10.03"},
    };
    // Baselines are taken once before the loop, so every case must bring both counts back to them;
    // a trigger leaked by one case also fails every later case.
    const std::size_t priceTriggers = PriceTriggers();
    const std::size_t accountTriggers = AccountTriggers();
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestOrderDialog* dialog = Open(c.kind, c.orderType, c.side, c.fill);
        EXPECT_EQ(c.title, dialog->GetTitle());
        EXPECT_EQ(c.orderTypeShown, dialog->m_orderTypeCombo->IsShown());
        EXPECT_EQ(c.limitShown, dialog->m_priceSpin->IsShown());
        EXPECT_EQ(c.stopsShown, dialog->m_stopLossSpin->IsShown());
        EXPECT_EQ(c.stopsEnabled, dialog->m_stopLossSpin->IsEnabled());
        EXPECT_EQ(c.pointDiffShown, dialog->m_pointDiffCheck->IsShown());
        EXPECT_EQ(c.symbolEnabled, dialog->m_symbolCombo->IsEnabled());
        EXPECT_EQ(c.quantityEnabled, dialog->m_quantitySpin->IsEnabled());
        EXPECT_EQ(c.range, dialog->m_ordRangeLabel->GetLabel());
        // "Max" takes the top of the range shown, wherever the quantity is the trader's.
        EXPECT_EQ(c.quantityEnabled, dialog->m_maxButton->IsEnabled());
        if(c.quantityEnabled) {
            // After Max, formatting 1~quantity must give back the range label, e.g. 1~3 for H1,
            // which proves Max set the quantity to the top of the range.
            dialog->Click(dialog->m_maxButton);
            EXPECT_EQ(wxString(c.range), wxString::Format("1~%d", static_cast<int>(dialog->m_quantity)));
        }
        EXPECT_EQ(c.side == 'b', dialog->m_buyRadio->GetValue());
        if(c.price1) {
            EXPECT_EQ(c.price1, dialog->m_priceText1->GetValue());
        }
        EXPECT_EQ("Silver", dialog->m_symbolCombo->GetStringSelection());
        // While the dialog is open, exactly one extra trigger sits on each table.
        EXPECT_EQ(priceTriggers + 1, PriceTriggers());
        EXPECT_EQ(accountTriggers + 1, AccountTriggers());

        // Close defers the deletion. By the time pumping sees the dialog deleted, it has left the
        // open list and removed both of its triggers.
        dialog->Close();
        EXPECT_TRUE(PumpUntilDeleted(dialog));
        EXPECT_TRUE(OrderDialog::GetOpenDialogs().empty());
        EXPECT_EQ(priceTriggers, PriceTriggers());
        EXPECT_EQ(accountTriggers, AccountTriggers());
    }
}

TEST_F(OrderDialogTest, ALimitOrderDialogShowsTheLimitOrdersPriceAndBoundaries)
{
    // The limit texts are the buy quote 10.03 plus and minus 0.10 (10.13 and 9.93). The price spin
    // is shown but disabled in a modify, so the limit price cannot be edited there.
    TestOrderDialog* dialog = Open(eModify, eLimitOrder, 'b', Limit());
    EXPECT_DOUBLE_EQ(9.5, dialog->m_limitPrice);
    EXPECT_EQ(">= 10.13", dialog->m_priceText1->GetValue());
    EXPECT_EQ("<= 9.93", dialog->m_priceText2->GetValue());
    EXPECT_FALSE(dialog->m_priceSpin->IsEnabled());
}

TEST_F(OrderDialogTest, TenQuickQuantityChangesGiveOneRefresh)
{
    TestOrderDialog* dialog = Open(eOpen, eMarketOrder, 'b');
    // Resets the count so the refresh done while opening is not counted.
    dialog->refreshes = 0;
    // No pumping happens between the ten edits, so the refresh they ask for stays queued and the
    // count is still 0. One pump then runs it once, with the last typed value, 10.
    for(int quantity = 1; quantity <= 10; ++quantity) {
        dialog->TypeQuantity(wxString::Format("%d", quantity));
    }
    EXPECT_EQ(0, dialog->refreshes);
    EXPECT_TRUE(PumpUntil([&] { return dialog->refreshes > 0; }));
    // A further pump checks that no second refresh was left queued.
    PumpPending();
    EXPECT_EQ(1, dialog->refreshes);
    EXPECT_EQ(10, dialog->m_quantity);
    EXPECT_EQ(10, dialog->m_quantitySpin->GetValue());

    // Not a number is no quantity (nothing to send), never 1.
    dialog->TypeQuantity("ten");
    EXPECT_TRUE(std::isnan(dialog->m_quantity));
}

TEST_F(OrderDialogTest, TheUnloadEventClosesEveryOpenDialogAtOnce)
{
    const std::size_t priceTriggers = PriceTriggers();
    const std::size_t accountTriggers = AccountTriggers();
    TestOrderDialog* first = Open(eOpen, eMarketOrder, 'b');
    TestOrderDialog* second = Open(eClose, eMarketOrder, 's', Bill("H1"));
    TestOrderDialog* closing = Open(eCancel, eLimitOrder, 'b', Limit());
    closing->Click(closing->m_marketOk); // waiting for its answer
    const int cancelId = closing->GetWaitRequestId();
    closing->Close(); // and closed, its deletion still pending
    // Its answer still reaches the login's ledger.
    registry.NotifyResponse(cancelId, 0, wxString());
    EXPECT_EQ(OrderLedger::eCarriedOut, ledger.Find(cancelId)->fate);
    first->TypeQuantity("3");          // a refresh queued
    second->Click(second->m_marketOk); // waiting for its answer
    // closing has already left the open list although its deletion is still pending; first and
    // second remain.
    ASSERT_EQ(2u, OrderDialog::GetOpenDialogs().size());
    // Only second's wait is in the registry, because closing's answer has already been given.
    ASSERT_EQ(1u, registry.GetCount());

    // The event is processed synchronously on the application object. Everything checked below
    // holds as soon as ProcessEvent returns, before any idle time.
    wxCommandEvent unplug(wxEVT_PLUGIN_UNPLUG, 0);
    wxTheApp->ProcessEvent(unplug);

    // Nothing of the plug-in is held any more: the tables and the registry
    // may go now.
    EXPECT_TRUE(OrderDialog::GetOpenDialogs().empty());
    EXPECT_EQ(priceTriggers, PriceTriggers());
    EXPECT_EQ(accountTriggers, AccountTriggers());
    EXPECT_EQ(1u, registry.GetCount()); // the ledger's wait, which ends with the login
    // The dialogs are hidden at once but deleted only during later pumping, so their pointers stay
    // usable for these checks until PumpUntilDeleted.
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    first->refreshes = 0;
    wxTheApp->ProcessPendingEvents(); // the queued refresh finds the dialog closed
    EXPECT_EQ(0, first->refreshes);
    EXPECT_TRUE(PumpUntilDeleted(first));
    EXPECT_TRUE(PumpUntilDeleted(second));
    EXPECT_TRUE(PumpUntilDeleted(closing));
}

TEST_F(OrderDialogTest, EveryKindWaitsForItsAnswerAndTimesOut)
{
    struct Case
    {
        const char* name;
        int kind;
        int orderType;
        char side;
        Fill fill;
        bool okEnabledWhileWaiting;
    };
    // Wraps a fill so that the stop-loss differs from the record's. A modify with unchanged prices
    // sends nothing, as a later test shows, and these cases need a request to go out.
    auto stopsChanged = [this](Fill fill) {
        return [fill](TestOrderDialog& d) {
            fill(d);
            d.m_stopLossPrice = 9.0;
        };
    };
    // okEnabledWhileWaiting is true only for the new limit order and the cancel; every other kind
    // disables OK while it waits.
    const Case cases[] = {
        {"new market order", eOpen, eMarketOrder, 'b', {}, false},
        {"new limit order", eOpen, eLimitOrder, 'b', [](TestOrderDialog& d) { d.m_limitPrice = 10.5; }, true},
        {"close", eClose, eMarketOrder, 's', Bill("H1"), false},
        {"modify a bill", eModify, eMarketOrder, 'b', stopsChanged(Bill("H1")), false},
        {"modify a limit order", eModify, eLimitOrder, 'b', stopsChanged(Limit()), false},
        {"cancel", eCancel, eLimitOrder, 'b', Limit(), true},
        {"delivery", eDelivery, eMarketOrder, 'b', Bill("H1"), false},
        {"close a position", eClosePosition, eMarketOrder, 'b', Position(), false},
    };
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestOrderDialog* dialog = Open(c.kind, c.orderType, c.side, c.fill);
        boxes.clear();
        dialog->Click(dialog->m_marketOk);
        // An ASSERT here ends the whole test, not just this case, because with no request sent the
        // wait id would mean nothing.
        ASSERT_EQ(1u, sender->Count());
        const int id = dialog->GetWaitRequestId();
        EXPECT_TRUE(dialog->IsWaitting());
        EXPECT_TRUE(registry.IsWaiting(id));
        // The deadline is exactly 10000 ms after now, the time the registry's clock reports.
        EXPECT_EQ(now + wxTimeSpan::Milliseconds(10000), registry.GetDeadline(id));
        EXPECT_EQ(c.okEnabledWhileWaiting, dialog->m_marketOk->IsEnabled());

        EXPECT_TRUE(Matches(dialog->m_messageText->GetValue(), R"(\]Sent at \d\d:\d\d:\d\d: waiting )"))
            << dialog->m_messageText->GetValue();
        registry.NotifyResponse(id + 1, 0, wxString()); // another request's answer
        // 9999 ms is one short of the deadline and the dialog is still waiting; at 10000 ms, the
        // deadline itself, the wait times out, so the time-out is inclusive.
        registry.CheckTimeOut(now + wxTimeSpan::Milliseconds(9999));
        PumpPending();
        EXPECT_TRUE(dialog->IsWaitting());

        registry.CheckTimeOut(now + wxTimeSpan::Milliseconds(10000));
        PumpPending();
        EXPECT_FALSE(dialog->IsWaitting());
        // Its fate unknown, said under the caption every order window uses;
        // the next order goes only through a confirmation that lists it.
        EXPECT_TRUE(dialog->IsUnsettled());
        EXPECT_TRUE(dialog->m_marketOk->IsEnabled());
        ASSERT_EQ(1u, boxes.size());
        EXPECT_TRUE(Matches(boxes[0].first, R"(^\[\d\d:\d\d:\d\d\]No answer yet: .+ check the Trade page$)"))
            << boxes[0].first;
        EXPECT_EQ("Order Status", boxes[0].second);
        // The late answer tells, without a code of its own.
        registry.NotifyResponse(id, 0, wxString());
        PumpPending();
        ASSERT_EQ(2u, boxes.size());
        EXPECT_TRUE(
            Matches(boxes[1].first, R"(^\[\d\d:\d\d:\d\d\]The order that had no answer was carried out$)"))
            << boxes[1].first;
        EXPECT_EQ("Order Status", boxes[1].second);
        // Carried out late, the window goes as after an answer in time.
        EXPECT_TRUE(PumpUntilDeleted(dialog));
    }
}

TEST_F(OrderDialogTest, OkWhilePendingSendsNothingAndAFailedAnswerEnablesOkAgain)
{
    TestOrderDialog* limitDialog =
        Open(eOpen, eLimitOrder, 'b', [](TestOrderDialog& d) { d.m_limitPrice = 10.5; });
    // Saved because the next Open replaces sender.
    RecordingOrderSender* limitSender = sender;
    // The second click comes while the first request is still waiting. OK stays enabled for a
    // waiting limit order, yet only one request is recorded.
    limitDialog->Click(limitDialog->m_marketOk);
    limitDialog->Click(limitDialog->m_marketOk);
    EXPECT_EQ(1u, limitSender->Count());
    // A success answer lets this dialog go before the market dialog is opened.
    registry.NotifyResponse(limitDialog->GetWaitRequestId(), 0, wxString());

    TestOrderDialog* market = Open(eOpen, eMarketOrder, 'b');
    market->Click(market->m_marketOk);
    const int id = market->GetWaitRequestId();
    ASSERT_FALSE(market->m_marketOk->IsEnabled());
    boxes.clear();
    // A refusing answer with code 31 gives a timestamped line: the answer's text followed by the
    // code in brackets, price moved[31].
    registry.NotifyResponse(id, 31, "price moved");
    PumpPending();
    EXPECT_TRUE(market->m_marketOk->IsEnabled());
    EXPECT_FALSE(market->IsWaitting());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_TRUE(Matches(boxes[0].first, R"(^\[\d\d:\d\d:\d\d\]price moved\[31\]$)")) << boxes[0].first;
    // Unlike a success, a failed answer leaves the dialog open.
    EXPECT_TRUE(IsTopLevel(market));
}

TEST_F(OrderDialogTest, SuccessClosesAndClosingWhileWaitingEndsNoOrder)
{
    TestOrderDialog* dialog = Open(eOpen, eMarketOrder, 'b');
    // Enter in the quantity acts as OK, as in every field.
    wxKeyEvent enter(wxEVT_CHAR);
    enter.m_keyCode = WXK_RETURN;
    enter.SetEventObject(dialog->m_quantitySpin);
    dialog->m_quantitySpin->ProcessWindowEvent(enter);
    ASSERT_TRUE(PumpUntil([&] { return sender->Count() == 1u; })); // the button shows itself pressed first
    registry.NotifyResponse(dialog->GetWaitRequestId(), 0, wxString());
    PumpPending();
    // After a success answer the dialog leaves the open list at once, even before it is deleted.
    EXPECT_TRUE(OrderDialog::GetOpenDialogs().empty());
    EXPECT_TRUE(PumpUntilDeleted(dialog));

    TestOrderDialog* cancel = Open(eCancel, eLimitOrder, 'b', Limit());
    cancel->Click(cancel->m_marketOk);
    const int id = cancel->GetWaitRequestId();
    // Closing while waiting hands the wait over: the id is still awaited after the dialog is
    // deleted, and its answer records the fate in the ledger.
    cancel->Close();
    EXPECT_TRUE(PumpUntilDeleted(cancel));
    ASSERT_TRUE(registry.IsWaiting(id)); // the ledger's
    registry.NotifyResponse(id, 0, wxString());
    EXPECT_EQ(OrderLedger::eCarriedOut, ledger.Find(id)->fate);
}

TEST_F(OrderDialogTest, ModifyWithUnchangedPricesClosesWithoutARequest)
{
    // H5 is added with 9.5 and 10.5, and the fill sets the stop-loss and take-profit to those same
    // numbers, so nothing has changed.
    market.AddHold("H5", 'b', 1, 0, 9.5, 10.5);
    TestOrderDialog* dialog = Open(eModify, eMarketOrder, 'b', [this](TestOrderDialog& d) {
        Bill("H5")(d);
        d.m_stopLossPrice = 9.5;
        d.m_takeProfitPrice = 10.5;
    });
    EXPECT_DOUBLE_EQ(9.5, dialog->m_stopLossSpin->GetValue());
    dialog->Click(dialog->m_marketOk);
    // No request goes out, and the dialog leaves the open list right after the click.
    EXPECT_EQ(0u, sender->Count());
    EXPECT_TRUE(OrderDialog::GetOpenDialogs().empty());
}

TEST_F(OrderDialogTest, RefusedRequestsShowTheirFailureText)
{
    struct Case
    {
        int kind;
        int orderType;
        Fill fill;
        const char* text;
    };
    const Case cases[] = {
        {eOpen, eMarketOrder, {}, "Set Order Failed!"},
        {eModify, eMarketOrder,
         [this](TestOrderDialog& d) {
             Bill("H1")(d);
             d.m_stopLossPrice = 9.0;
         },
         "Modify Order Failed!"},
        {eCancel, eLimitOrder, Limit(), "Cancel Order Failed!"},
        {eDelivery, eMarketOrder, Bill("H1"), "Delivery Request Failed!"},
        {eClosePosition, eMarketOrder, Position(), "Close Poistion Failed!"},
    };
    for(const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestOrderDialog* dialog = Open(c.kind, c.orderType, 'b', c.fill);
        // Set after Open, on this dialog's own sender, so only this dialog's send is refused.
        sender->refuse = true;
        boxes.clear();
        dialog->Click(dialog->m_marketOk);
        EXPECT_EQ(1u, sender->Count());
        // A refused send starts no wait and leaves OK enabled, so the trader can try again.
        EXPECT_FALSE(dialog->IsWaitting());
        EXPECT_TRUE(dialog->m_marketOk->IsEnabled());
        ASSERT_EQ(1u, boxes.size());
        // Only requires the failure text to appear somewhere in the box.
        EXPECT_TRUE(boxes[0].first.Contains(wxString(c.text))) << boxes[0].first;
        // Deleted directly rather than closed, since no wait is open.
        delete dialog;
    }
}

TEST_F(OrderDialogTest, InvalidPricesAndZeroQuantityStopOk)
{
    struct Case
    {
        const char* name;
        int orderType;
        double stopLoss, takeProfit, limitPrice;
        const char* text;
    };
    // Buy quotes 9.98 / 10.03: stop-loss at most 9.93, take-profit at least
    // 10.03, a limit price at least 0.10 from 10.03.
    const Case cases[] = {
        {"take-profit under its bound", eMarketOrder, 0.0, 10.02, 0.0, "Take Profit Price Invalid"},
        {"stop-loss over its bound", eMarketOrder, 9.94, 0.0, 0.0, "Stop Loss Price Invalid"},
        {"limit price too near", eLimitOrder, 0.0, 0.0, 10.05, "Limit Price Invalid"},
        {"limit price cleared", eLimitOrder, 0.0, 0.0, 0.0, "Limit Price Invalid"},
        {"both at their bounds", eMarketOrder, 9.93, 10.03, 0.0, nullptr},
    };
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestOrderDialog* dialog = Open(eOpen, c.orderType, 'b');
        // Spin is called in every case. In the market cases it acts on the price spin, which a
        // market order keeps hidden (as the first test shows).
        dialog->Spin(dialog->m_priceSpin, c.limitPrice);
        // The stops go in with SetValue rather than Spin. At their bounds they are then sent as
        // set, 9.93 and 10.03.
        dialog->m_stopLossSpin->SetValue(c.stopLoss);
        dialog->m_takeProfitSpin->SetValue(c.takeProfit);
        boxes.clear();
        dialog->Click(dialog->m_marketOk);
        if(c.text) {
            EXPECT_EQ(0u, sender->Count());
            ASSERT_EQ(1u, boxes.size());
            EXPECT_TRUE(boxes[0].first.Contains(c.text)) << boxes[0].first;
        } else {
            // At their bounds both stops pass: 9.93 is the highest stop-loss and 10.03 the lowest
            // take-profit allowed. The price sent is the buy quote 10.03, '1' is the market order
            // type, and 20 is the default point difference.
            ASSERT_EQ(1u, sender->setOrders.size());
            EXPECT_DOUBLE_EQ(9.93, sender->setOrders[0].stopLoss);
            EXPECT_DOUBLE_EQ(10.03, sender->setOrders[0].takeProfit);
            EXPECT_NEAR(10.03, sender->setOrders[0].price, 1e-9);
            EXPECT_EQ('1', sender->setOrders[0].orderType);
            EXPECT_EQ(20, sender->setOrders[0].pointDiff);
        }
        delete dialog;
    }
}

TEST_F(OrderDialogTest, CreateRefusesASecondDialogWhenMultipleDialogsAreOffAndCascadesOtherwise)
{
    SetShowMultiOrderDialog(false);
    // With multiple dialogs off, a second Create returns null while one dialog is open. Deleting
    // that dialog frees the single place.
    OrderDialog* only = OrderDialog::Create(&market.store, nullptr, '1');
    ASSERT_NE(nullptr, only);
    EXPECT_EQ(nullptr, OrderDialog::Create(&market.store, nullptr, '1'));
    delete only;

    SetShowMultiOrderDialog(true);
    std::vector<wxPoint> positions;
    for(int i = 0; i < 3; ++i) {
        OrderDialog* dialog = OrderDialog::Create(&market.store, nullptr, '1');
        ASSERT_NE(nullptr, dialog);
        dialog->m_symbolId = 101;
        // A do-nothing box function, so no real message box can appear while these dialogs are
        // placed.
        dialog->GetMessageLine().SetBoxFunction([](const wxString&, const wxString&) {});
        // Each dialog is placed 50 pixels right and 50 down from the one before it, so the third
        // sits at +100,+100 from the first.
        OrderDialog::PlaceNearLast(dialog);
        PumpPending();
        positions.push_back(dialog->GetPosition());
    }
    EXPECT_EQ(positions[0] + wxPoint(50, 50), positions[1]);
    EXPECT_EQ(positions[0] + wxPoint(100, 100), positions[2]);
}

TEST_F(OrderDialogTest, DuplicateTestsMatchTheKindAndTheExactKey)
{
    Open(eOpen, eMarketOrder, 'b');
    Open(eClose, eMarketOrder, 's', Bill("H1"));
    Open(eModify, eMarketOrder, 'b', Bill("H2"));
    Open(eCancel, eLimitOrder, 'b', Limit());
    Open(eClosePosition, eMarketOrder, 'b', Position());

    // Matches by symbol id; 201 has no new-order dialog.
    EXPECT_TRUE(OrderDialog::HasNewOrderDialog(101));
    EXPECT_FALSE(OrderDialog::HasNewOrderDialog(201));
    EXPECT_TRUE(OrderDialog::HasCloseOrderDialog("H1"));
    // Codes match exactly, case included, so h1 misses H1.
    EXPECT_FALSE(OrderDialog::HasCloseOrderDialog("h1"));
    // H2 is open only as a modify, so the close query misses it; each query checks the kind as
    // well as the key.
    EXPECT_FALSE(OrderDialog::HasCloseOrderDialog("H2"));
    EXPECT_TRUE(OrderDialog::HasModifyOrderDialog("H2"));
    EXPECT_FALSE(OrderDialog::HasModifyOrderDialog("L1"));
    EXPECT_TRUE(OrderDialog::HasCancelOrderDialog("L1"));
    // H1 is open for a close, not a delivery.
    EXPECT_FALSE(OrderDialog::HasDeliveryOrderDialog("H1"));
    EXPECT_TRUE(OrderDialog::HasClosePositionDialog(101));
    EXPECT_FALSE(OrderDialog::HasClosePositionDialog(201));
}

TEST_F(OrderDialogTest, ClosedUnderItsOwnBoxTheDialogGoesOnlyOnceTheBoxIsClosed)
{
    TestOrderDialog* dialog = Open(eOpen, eMarketOrder, 'b');
    bool aliveUnderBox = false;
    // Takes the place of the modal box: while the box is up it closes the dialog and pumps idle
    // time, then records whether the dialog is still alive.
    dialog->GetMessageLine().SetBoxFunction([&](const wxString&, const wxString&) {
        dialog->Close(); // the login ends while the box is up
        PumpPending();   // idle time, where closed windows are deleted
        aliveUnderBox = IsTopLevel(dialog);
    });
    // A true third argument asks for a box, as the message-line test shows.
    dialog->ShowError("boxed", 5, true, true);
    // The dialog survives the pumping done while its box is up, so ShowError can still touch it
    // afterwards. It is deleted only in the pumping that follows.
    EXPECT_TRUE(aliveUnderBox);
    EXPECT_TRUE(PumpUntilDeleted(dialog));
}

TEST_F(OrderDialogTest, MessageLineIsBlueForCodeZeroAndRedOtherwise)
{
    TestOrderDialog* dialog = Open(eOpen, eMarketOrder, 'b');
    boxes.clear();
    // Code 0 gives a timestamped text followed by [0], drawn in blue.
    dialog->ShowError("done", 0, false, true);
    EXPECT_TRUE(Matches(dialog->m_messageText->GetValue(), R"(^\[\d\d:\d\d:\d\d\]done\[0\]$)"));
    EXPECT_EQ(*wxBLUE, dialog->m_messageText->GetForegroundColour());
    dialog->ShowError(wxString(), 31, false, true); // no text: the error table's
    EXPECT_TRUE(Matches(dialog->m_messageText->GetValue(), R"(^\[\d\d:\d\d:\d\d\]unknow error\[31\]$)"));
    // The failure colour is used for code 31, and no box is recorded while the third argument is
    // false.
    EXPECT_EQ(wxColour(Colours::kFailedText), dialog->m_messageText->GetForegroundColour());
    EXPECT_TRUE(boxes.empty());

    // Saved to show that a boxed message leaves the line as it was.
    const wxString line = dialog->m_messageText->GetValue();
    dialog->ShowError("boxed", 5, true, true); // "showErrMsgBox" is on without a configuration
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(line, dialog->m_messageText->GetValue());
}

TEST_F(OrderDialogTest, PointDifferenceMemoryFollowsTheCheckBox)
{
    TestOrderDialog* dialog = Open(eOpen, eMarketOrder, 'b');
    // A fresh dialog shows the default point difference of 20.
    EXPECT_EQ(20, dialog->m_pointDiffSpin->GetValue());
    dialog->m_pointDiffCheck->SetValue(false);
    // SetValue on a check box raises no event, so Click sends the checkbox event that makes the
    // dialog react.
    dialog->Click(dialog->m_pointDiffCheck, wxEVT_CHECKBOX);
    EXPECT_EQ("", dialog->m_pointDiffSpin->GetTextValue());
    EXPECT_FALSE(dialog->m_pointDiffSpin->IsEnabled());
    // Reads back what the dialog has just stored under AG: unchecked, with -1 stored as the
    // difference.
    const OrderDialogConfig stored = OrderDialogConfig::Load("AG", false);
    EXPECT_FALSE(stored.m_usePointDiff);
    EXPECT_EQ(-1, stored.m_pointDiff);
    dialog->Close();
    PumpUntilDeleted(dialog);

    // A new dialog starts from the stored setting, empty and unchecked. Checking it again brings
    // back the default 20, not the stored -1.
    TestOrderDialog* again = Open(eOpen, eMarketOrder, 'b');
    EXPECT_EQ("", again->m_pointDiffSpin->GetTextValue());
    EXPECT_FALSE(again->m_pointDiffCheck->GetValue());
    again->m_pointDiffCheck->SetValue(true);
    again->Click(again->m_pointDiffCheck, wxEVT_CHECKBOX);
    EXPECT_EQ(20, again->m_pointDiffSpin->GetValue());
    EXPECT_TRUE(again->m_pointDiffSpin->IsEnabled());
    EXPECT_TRUE(OrderDialogConfig::Load("AG", false).m_usePointDiff);
}

TEST_F(OrderDialogTest, AConfirmedMarketOrderCarriesTheBuyQuoteOfTheLastPriceShown)
{
    // With pre-confirm on, OK opens a modal MarketOrderConfirm, and Click returns only after it
    // ends. Both timers fire inside that modal loop.
    SetOrderPreConfirm(true);
    TestOrderDialog* dialog = Open(eOpen, eMarketOrder, 'b');
    wxString shownPrice;
    bool confirmed = false;
    wxTimer poll;
    // Acts once, on the first modal confirmation it finds. It moves symbol 101's last price three
    // times, then reads the price row.
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for(wxWindow* window : wxTopLevelWindows) {
            auto* confirm = dynamic_cast<MarketOrderConfirm*>(window);
            if(!confirm || !confirm->IsModal() || confirmed) {
                continue;
            }
            confirmed = true;
            for(double last : {10.5, 11.0, 11.25}) {
                market.SetPrice(101, last);
            }
            market.SetPrice(201, 70000.0); // another symbol changes nothing
            // Row 2 shows the price that will be sent. After the last price 11.25 it reads 11.28,
            // the buy quote 0.03 above it, as 11.0 gives 11.03 elsewhere.
            shownPrice = confirm->GetRowValue(2);
            confirm->EndModal(wxID_OK);
        }
    });
    poll.Start(20);
    // Cancels any confirmation after 5 seconds so a poll that never acts cannot hang the test. In
    // that case confirmed stays false and the ASSERT below fails.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for(wxWindow* window : wxTopLevelWindows) {
            if(auto* confirm = dynamic_cast<MarketOrderConfirm*>(window)) {
                confirm->EndModal(wxID_CANCEL);
            }
        }
    });
    guard.StartOnce(5000);
    dialog->Click(dialog->m_marketOk);
    poll.Stop();
    guard.Stop();
    ASSERT_TRUE(confirmed);
    ASSERT_EQ(1u, sender->setOrders.size());
    // The order carries 11.28, the buy quote for the last price shown, not the 10.03 quoted when
    // the dialog opened.
    EXPECT_NEAR(11.28, sender->setOrders[0].price, 1e-9);
    EXPECT_EQ("11.28", shownPrice);
    EXPECT_TRUE(dialog->IsWaitting());
}

TEST_F(OrderDialogTest, ACancelledConfirmationSendsNothing)
{
    SetOrderPreConfirm(true);
    TestOrderDialog* dialog = Open(eCancel, eLimitOrder, 'b', Limit());
    wxTimer close;
    close.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for(wxWindow* window : wxTopLevelWindows) {
            if(auto* confirm = dynamic_cast<MarketOrderConfirm*>(window)) {
                confirm->Close(); // the close box
            }
        }
    });
    close.Start(20);
    dialog->Click(dialog->m_marketOk);
    close.Stop();
    // Closing the confirmation counts as cancelling: nothing is sent and no wait starts.
    EXPECT_EQ(0u, sender->Count());
    EXPECT_FALSE(dialog->IsWaitting());
}

TEST_F(OrderDialogTest, QuotesOfItsSymbolUpdateThePricesAtOnce)
{
    TestOrderDialog* dialog = Open(eOpen, eMarketOrder, 'b');
    EXPECT_EQ("10.03", dialog->m_priceText1->GetValue());
    // The labels have fixed spacing. 9.93 is the buy quote 10.03 less 0.10, and 10.03 is the
    // take-profit bound itself.
    EXPECT_EQ("  <=    9.93", dialog->m_stopLoss10Point->GetLabel());
    EXPECT_EQ("  >=    10.03", dialog->m_takeProfit10Point->GetLabel());
    dialog->refreshes = 0;
    // A price change of symbol 101 updates the texts synchronously, without a pump and without a
    // counted refresh: 11.0 gives 11.03 and 10.93.
    market.SetPrice(101, 11.0);
    EXPECT_EQ("11.03", dialog->m_priceText1->GetValue());
    EXPECT_EQ("  <=    10.93", dialog->m_stopLoss10Point->GetLabel());
    // A change on symbol 201 leaves this dialog's texts as they were.
    market.SetPrice(201, 70000.0);
    EXPECT_EQ("11.03", dialog->m_priceText1->GetValue());
    EXPECT_EQ(0, dialog->refreshes);

    // Two account inserts made without pumping give one deferred refresh, as the ten typed
    // quantities do.
    user_Account other;
    other.accountKey = 12;
    market.store.m_user_Account_table->Insert(other);
    // The comma expression sets key 13 before the same object is inserted again.
    market.store.m_user_Account_table->Insert((other.accountKey = 13, other));
    EXPECT_TRUE(PumpUntil([&] { return dialog->refreshes > 0; }));
    PumpPending();
    EXPECT_EQ(1, dialog->refreshes);
}

TEST_F(OrderDialogTest, SpinChangesStartAtTheirBound)
{
    struct Case
    {
        const char* name;
        int orderType;
        char side;
        std::function<wxSpinCtrlDouble_*(TestOrderDialog&)> spin;
        std::function<double(TestOrderDialog&)> price;
        double first;  // after a first change away from 0
        double second; // after a change to 9.5
    };
    const Case cases[] = {
        {"stop-loss of a buy", eMarketOrder, 'b', [](TestOrderDialog& d) { return d.m_stopLossSpin; },
         [](TestOrderDialog& d) { return d.m_stopLossPrice; }, 9.93, 9.5},
        {"take-profit of a sell", eMarketOrder, 's', [](TestOrderDialog& d) { return d.m_takeProfitSpin; },
         [](TestOrderDialog& d) { return d.m_takeProfitPrice; }, 9.98, 9.5},
        {"limit price", eLimitOrder, 'b', [](TestOrderDialog& d) { return d.m_priceSpin; },
         [](TestOrderDialog& d) { return d.m_limitPrice; }, 10.13, 9.5},
    };
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestOrderDialog* dialog = Open(eOpen, c.orderType, c.side);
        dialog->Spin(c.spin(*dialog), 0.0); // a limit price opens at its side's start
        // A first change away from 0 jumps to the bound. That is 9.93 for a buy's stop-loss (10.03
        // less 0.10), 9.98 for a sell's take-profit, and 10.13 for a buy limit (10.03 plus 0.10).
        dialog->Spin(c.spin(*dialog), 0.01);
        EXPECT_NEAR(c.first, c.price(*dialog), 1e-9);
        // Once the value is off zero, a change to 9.5 is kept as typed, both in the field and,
        // after pumping, in the control.
        dialog->Spin(c.spin(*dialog), 9.5);
        EXPECT_NEAR(c.second, c.price(*dialog), 1e-9);
        PumpPending();
        EXPECT_DOUBLE_EQ(c.second, c.spin(*dialog)->GetValue());
        delete dialog;
    }
}

TEST_F(OrderDialogTest, ChoosingASeparatorTakesTheSymbolAboveIt)
{
    // With only AG in a group, Silver is listed first, then a separator line, then Platinum.
    market.AddSymbol(102, "PT", "Platinum", '1', 2, 380.5);
    TestOrderDialog* dialog = Open(eOpen, eMarketOrder, 'b', [](TestOrderDialog& d) {
        wxArrayString metals;
        metals.Add("AG");
        d.m_symbolGroups.SetGroup("Metals", metals);
    });
    ASSERT_EQ(3u, dialog->m_symbolCombo->GetCount());
    EXPECT_EQ("Silver", dialog->m_symbolCombo->GetString(0));
    EXPECT_EQ("-------------------", dialog->m_symbolCombo->GetString(1));
    EXPECT_EQ("Platinum", dialog->m_symbolCombo->GetString(2));

    dialog->ChooseSymbolEntry(2);
    PumpPending();
    EXPECT_EQ(102, dialog->m_symbolId);
    EXPECT_EQ("Platinum", dialog->m_symbolCombo->GetStringSelection());
    // Platinum's first price, 380.53, is 0.03 above the 380.5 it was added with.
    EXPECT_EQ("380.53", dialog->m_priceText1->GetValue());

    // Choosing the separator at index 1 selects the entry above it, Silver at index 0, and so
    // symbol 101.
    dialog->ChooseSymbolEntry(1);
    PumpPending();
    EXPECT_EQ(101, dialog->m_symbolId);
    EXPECT_EQ(0, dialog->m_symbolCombo->GetSelection());
}
