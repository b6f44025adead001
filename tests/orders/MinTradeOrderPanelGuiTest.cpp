// The binary-option quick order with a fake sender, its own ledger, request
// registry and clock: every order sent is reported, whichever answers first;
// an order of unknown fate is listed in the next one's confirmation, whose OK
// alone sends nothing; the confirmation follows its own symbol only and
// hides a zero charge.
#include "DialogScript.h"
#include "EventPump.h"
#include "RecordingOrderSender.h"
#include "connection/RequestNotify.h"
#include "db/RecordStore.h"
#include "db/symbol_Info.h"
#include "db/symbol_Property.h"
#include "orders/BinaryOpQuickOrderConfirm.h"
#include "orders/MinTradeOrderPanel.h"
#include "orders/UnansweredOrdersNote.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>
#include <wx/frame.h>
#include <wx/stattext.h>

namespace {

class MinTradeOrderPanelTest : public ::testing::Test
{
protected:
    // The registry's clock lambda reads m_now each time it is called, so later changes to m_now
    // reach it; m_now is declared before m_registry and is set before any call.
    MinTradeOrderPanelTest() : m_registry([this] { return m_now; })
    {
        m_db.CreateTables();
        m_db.m_user_LoginInfo_table->Insert(user_LoginInfo{});
        // Both symbols are named "Euro", so the last test can show that a move of 402 leaves a
        // confirmation for 401 alone.
        AddSymbol(401, "EURUSD", "Euro", 1.08345);
        AddSymbol(402, "EURUSD2", "Euro", 2.5);
        // Contract 9001 is the only one for symbol 401: a 60-second period that matches kUp100's
        // timelimit. Its invest range 10 to 5000 gives the refusal text checked at the end of the
        // second test, and its 0.02 charge splits an invest of 100 into 98 traded and 2 charged.
        trade_Contract contract;
        contract.contractId = 9001;
        contract.symbolId = 401;
        // State '2' is the state that passes the checks; the rules tests refuse a contract in
        // state '3' as "Invalid Contract".
        contract.contractState = '2';
        contract.periodCount = 60;
        contract.periodUnit = '1';
        contract.minInvestAmount = 10;
        contract.maxInvestAmount = 5000;
        contract.chargeRate = 0.02;
        m_db.m_trade_Contract_table->Insert(contract);
        m_frame = new wxFrame(nullptr, wxID_ANY, "binary");
        // Every message box is answered OK and recorded, so no dialog blocks the test and
        // Messages() can read what was told.
        m_dialogs.SetDefaultAnswer(wxID_OK);
        // The ledger uses the same clock, so an unsettled order's send time in the confirmation's
        // note reads as m_now, 09:00:00.
        m_ledger.SetClock([this] { return m_now; });
    }
    ~MinTradeOrderPanelTest() override { m_frame->Destroy(); }

    void AddSymbol(int id, const char* code, const char* name, double price)
    {
        symbol_Info symbol;
        symbol.symbolId = id;
        symbol.accountKey = 14;
        symbol.symbolCode = code;
        symbol.marketType = '4';
        m_db.m_symbol_Info_table->Insert(symbol);
        symbol_Property property;
        property.symbolId = id;
        property.symbolCode = code;
        property.symbolName = wxString::FromUTF8(name);
        property.digits = 5;
        m_db.m_symbol_Property_table->Insert(property);
        symbol_price quote;
        quote.symbolId = id;
        quote.lastPrice = price;
        quote.live = true;
        m_db.m_symbol_price_table->Insert(quote);
    }
    // Copies the stored row, changes the price and writes it back through Update with the found
    // iterator. The id must be one that AddSymbol inserted, because the result of find is
    // dereferenced without a check.
    void MovePrice(int id, double price)
    {
        auto& table = *m_db.m_symbol_price_table;
        const auto stored = table.GetIndexByPrimary().find(id);
        symbol_price moved = *stored;
        moved.lastPrice = price;
        table.Update(stored, moved);
    }
    // Same copy-and-update pattern as MovePrice, for the live flag that tells whether the price
    // may be traded on.
    void SetLive(int id, bool live)
    {
        auto& table = *m_db.m_symbol_price_table;
        const auto stored = table.GetIndexByPrimary().find(id);
        symbol_price changed = *stored;
        changed.live = live;
        table.Update(stored, changed);
    }
    // Each call builds a new panel on symbol 401 with a new recording sender. The panel takes
    // ownership of the sender, and m_sender keeps a raw pointer to it that stays valid while that
    // panel lives. nextId 71 makes the first request id 71 and the next one 72, which the second
    // test answers. Every confirmation is recorded and answered with m_confirmAnswer.
    std::unique_ptr<MinTradeOrderPanel> MakePanel()
    {
        const symbol_Info& symbol = *m_db.m_symbol_Info_table->GetIndexByPrimary().find(401);
        auto panel = std::make_unique<MinTradeOrderPanel>(&m_db, nullptr, m_frame, &symbol);
        auto sender = std::make_unique<RecordingOrderSender>();
        sender->nextId = 71;
        m_sender = sender.get();
        panel->SetSender(std::move(sender));
        panel->SetLedger(&m_ledger);
        panel->SetConfirm([this](const MinTradeOrderPanel::Confirmation& confirmation) {
            m_confirmed.push_back(confirmation);
            return m_confirmAnswer;
        });
        return panel;
    }
    // Message texts of all recorded dialogs, oldest first.
    std::vector<wxString> Messages() const
    {
        std::vector<wxString> messages;
        for(const auto& record : m_dialogs.Seen()) {
            messages.push_back(record.message);
        }
        return messages;
    }

    RecordStore m_db;
    wxFrame* m_frame;
    wxDateTime m_now = wxDateTime(1, wxDateTime::Jan, 2026, 9, 0, 0);
    RequestNotify m_registry;
    OrderLedger m_ledger{&m_db, &m_registry};
    DialogScript m_dialogs;
    RecordingOrderSender* m_sender = nullptr; // the last panel's
    std::vector<MinTradeOrderPanel::Confirmation> m_confirmed;
    bool m_confirmAnswer = true;
};

// A buy ('b', shown as "Buy Up") of 100 for 60 seconds, which matches contract 9001.
const MinTradeRules::Query kUp100{{"direction", "b"}, {"invest", "100"}, {"timelimit", "60"}};

} // namespace

TEST_F(MinTradeOrderPanelTest, AConfirmedOrderLeavesWithThePriceOfTheMomentAndCancelSendsNothing)
{
    auto panel = MakePanel();
    // Answering Cancel at the confirmation must leave the sender untouched and show no message.
    m_confirmAnswer = false;
    panel->SetOrder(kUp100);
    ASSERT_EQ(m_confirmed.size(), 1u);
    EXPECT_EQ(m_confirmed[0].symbolName, "Euro");
    EXPECT_EQ(m_confirmed[0].price, "1.08345");
    EXPECT_EQ(m_confirmed[0].amount, "98");
    EXPECT_EQ(m_confirmed[0].charge, "2");
    EXPECT_EQ(m_confirmed[0].side, "Buy Up");
    EXPECT_TRUE(m_confirmed[0].showCharge);
    EXPECT_TRUE(m_sender->setOrders.empty());
    EXPECT_TRUE(Messages().empty());

    m_confirmAnswer = true;
    panel->SetOrder(kUp100);
    ASSERT_EQ(m_sender->setOrders.size(), 1u);
    EXPECT_EQ(m_sender->setOrders[0].contractKey, 9001);
    EXPECT_EQ(m_sender->setOrders[0].quantity, 100.0);
    EXPECT_EQ(m_sender->setOrders[0].side, 'b');
    EXPECT_EQ(m_sender->setOrders[0].price, 1.08345);
    EXPECT_TRUE(m_registry.IsWaiting(71));
    m_registry.NotifyResponse(71, 1009, "refused"); // answered: the next may go
    // Delivers the queued response, so the refusal becomes Messages()[0] and the panel stops
    // waiting.
    PumpEvents();

    // A price the market-data link has not sent since it came back is not
    // traded on, before the confirmation or at its OK.
    SetLive(401, false);
    // While the price is not live, no confirmation is shown: the count stays at the 2 from the
    // earlier orders.
    panel->SetOrder(kUp100);
    EXPECT_EQ(m_confirmed.size(), 2u);
    SetLive(401, true);
    // The price turns stale during the confirmation itself, so the check made at OK must refuse
    // it.
    panel->SetConfirm([this](const MinTradeOrderPanel::Confirmation&) {
        SetLive(401, false);
        return true;
    });
    panel->SetOrder(kUp100);
    EXPECT_EQ(m_sender->setOrders.size(), 1u);
    ASSERT_EQ(Messages().size(), 3u);
    // Messages()[0] is the refusal of order 71; the two refusals for the stale price follow it.
    for(const wxString& message : {Messages()[1], Messages()[2]}) {
        EXPECT_TRUE(message.EndsWith("]Price not live, wait for a fresh quote")) << message;
    }
}

TEST_F(MinTradeOrderPanelTest, AnOrderOfUnknownFateIsListedAndOnlyAnExplicitChoiceSendsTheNext)
{
    auto panel = MakePanel();
    panel->SetOrder(kUp100);
    // Order 71 is still waiting, so this second order is refused and not sent.
    panel->SetOrder(kUp100);
    ASSERT_EQ(m_sender->setOrders.size(), 1u);
    EXPECT_TRUE(Messages().back().EndsWith("]The last order is still awaiting its answer"))
        << Messages().back();
    m_registry.NotifyResponse(71, 1009, "refused");
    PumpEvents();
    EXPECT_TRUE(Messages().back().EndsWith("refused[1009]")) << Messages().back();

    // An id never sent, or already settled, changes nothing.
    const std::size_t told = Messages().size();
    // Id 71 is already settled. The two-hour time-out finds nothing waiting, so no message is
    // added.
    m_registry.NotifyResponse(71, 1, "again");
    m_registry.CheckTimeOut(m_now + wxTimeSpan::Hours(2));
    PumpEvents();
    EXPECT_EQ(Messages().size(), told);

    // Timed out, it may still be carried out: the next order's confirmation
    // lists it, and its OK (or Enter) alone sends nothing.
    panel->SetOrder(kUp100);
    // Order 72 was sent at m_now, and the clock is still at m_now. A check exactly kWaitMs later
    // counts the order as timed out.
    m_registry.CheckTimeOut(m_now + wxTimeSpan::Milliseconds(OrderLedger::kWaitMs));
    PumpEvents();
    EXPECT_TRUE(Messages().back().EndsWith(
        "]No answer yet: the order may still be carried out; check the Trade page"))
        << Messages().back();
    EXPECT_EQ(m_dialogs.Seen().back().title, "Order Status");
    // With no callback set, the panel shows the real BinaryOpQuickOrderConfirm, which m_dialogs
    // answers through its scripts.
    panel->SetConfirm(nullptr);
    auto isConfirmation = [](wxDialog& dialog) {
        return dynamic_cast<BinaryOpQuickOrderConfirm*>(&dialog) != nullptr;
    };
    wxString note;
    int defaultId = 0;
    // Before answering OK, the script gathers the static-text labels and the id of the default
    // button. Because the timed-out order is listed, OK alone does not send, so the count stays at
    // 2.
    m_dialogs.Answer(
        [&](wxDialog& dialog) {
            for(wxWindow* child : dialog.GetChildren()) {
                if(auto* text = dynamic_cast<wxStaticText*>(child)) {
                    note += text->GetLabel();
                }
            }
            defaultId = dialog.GetDefaultItem() ? dialog.GetDefaultItem()->GetId() : 0;
            return wxID_OK;
        },
        isConfirmation);
    panel->SetOrder(kUp100);
    EXPECT_EQ(m_sender->setOrders.size(), 2u);
    EXPECT_TRUE(note.Contains("Buy Up 100 on Euro, sent 09:00:00")) << note;
    // Cancel is the default, so Enter also sends nothing while an unsettled order is listed.
    EXPECT_EQ(defaultId, wxID_CANCEL);
    // Only the explicit send-as-well choice sends the third order.
    m_dialogs.AnswerWith(UnansweredOrdersNote::kSendAsWellId, isConfirmation);
    panel->SetOrder(kUp100);
    EXPECT_EQ(m_sender->setOrders.size(), 3u);

    // Its late answer is told without a code, under the same caption.
    m_registry.NotifyResponse(72, 0, "");
    PumpEvents();
    EXPECT_TRUE(Messages().back().EndsWith("]The order that had no answer was carried out"))
        << Messages().back();
    EXPECT_EQ(m_dialogs.Seen().back().title, "Order Status");
    EXPECT_FALSE(panel->IsUnsettled());

    // A refused check is reported before anything is confirmed.
    const std::size_t confirmed = m_dialogs.CountSeen("BinaryOpQuickOrderConfirm");
    // An invest of 5 is below the minimum of 10, so it is refused with the range and no
    // confirmation appears.
    panel->SetOrder({{"direction", "b"}, {"invest", "5"}, {"timelimit", "60"}});
    EXPECT_TRUE(Messages().back().EndsWith("]Invalid invest amount (10~5000)")) << Messages().back();
    EXPECT_EQ(m_dialogs.CountSeen("BinaryOpQuickOrderConfirm"), confirmed);
}

TEST_F(MinTradeOrderPanelTest, TheConfirmationFollowsItsOwnSymbolAndHidesAZeroCharge)
{
    // Runs once with the charge shown and once with a zero charge hidden; the last argument of
    // SetTexts sets this.
    for(const bool charged : {true, false}) {
        BinaryOpQuickOrderConfirm confirm(&m_db, 401, "Order Confirm");
        confirm.SetTexts("Euro", "1.08345", "98", "Buy Up", charged ? "2" : "0", charged);
        EXPECT_EQ(confirm.IsChargeShown(), charged);
        // Another symbol of the same name leaves the price alone.
        MovePrice(402, 3.0);
        EXPECT_EQ(confirm.GetPriceText(), "1.08345");
        // The price follows symbol 401 and is shown with the symbol's 5 digits, so 1.1 reads
        // "1.10000".
        MovePrice(401, 1.1);
        EXPECT_EQ(confirm.GetPriceText(), "1.10000");
        // Restores 401's price so the second pass starts from 1.08345.
        MovePrice(401, 1.08345);
    }
}
