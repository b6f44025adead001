// The hold-detail list over real tables: grouping, numbers, sums, cell texts
// and colours, and what the model tells its control.
#include "panes/HoldDetailModel.h"

#include "PaneTestStore.h"
#include "db/TradeArithmetic.h"

#include <algorithm>
#include <pelmora/DrawingUtils.h>

namespace {

class HoldDetailList : public ::testing::Test
{
protected:
    // The model is held through wxObjectDataPtr, so assigning a new model later releases this one;
    // the notifier added in the body is registered only on this first model.
    HoldDetailList() : model(new HoldDetailModel(&data.store, nullptr))
    {
        // The recording notifier appends one string per call the model makes to its control, such
        // as "add 0", "delete 0", "change 3" or "value <row> <column>", which the tests read back
        // through TakeLog.
        model->AddNotifier(new StoreRecordingNotifier(log));
    }

    // "<code>#<number>" for a bill row, "=<account>" for a summary row.
    std::vector<std::string> Rows() const
    {
        // Renders the whole list as short strings; a bill's number comes from GetBillNumber, which
        // counts from 1 within its account group, so the second bill of account 11 reads "A2#2".
        std::vector<std::string> rows;
        const OrderList& list = model->GetOrderList();
        for(unsigned int row = 0; row < list.GetCount(); ++row) {
            const OrderListNode& node = *list.GetNode(row);
            if(node.IsSummary()) {
                rows.push_back("=" + std::to_string(node.accountKey));
            } else {
                rows.push_back(node.holdBill->orderCode.utf8_string() + "#" +
                               std::to_string(list.GetBillNumber(row)));
            }
        }
        return rows;
    }
    // Swapping with an empty vector both returns the calls so far and clears the log, so each
    // check sees only what happened since the previous take.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    wxVariant Value(unsigned int row, unsigned int column) const
    {
        // Reads a cell through GetValueByRow, the same call the control makes when it paints the
        // row.
        wxVariant value;
        model->GetValueByRow(value, row, column);
        return value;
    }
    wxString Text(unsigned int row, unsigned int column) const
    {
        const wxVariant value = Value(row, column);
        // Link cells hand over a string array, which is joined with '|' so it compares as one
        // text; a null variant becomes "<null>" so empty cells can be checked like any other.
        if(value.GetType() == "arrstring") {
            return wxJoin(value.GetArrayString(), '|');
        }
        return value.IsNull() ? wxString("<null>") : value.MakeString();
    }
    int Row(const char* code) const
    {
        // The bill must be in the table, since Find's result is dereferenced; the row is then
        // looked up within the bill's own account group.
        const trade_HoldBill& bill = *data.store.m_trade_HoldBill_table->Find(code);
        return model->GetOrderList().FindRow(bill.accountKey, &bill);
    }

    // Members are destroyed in reverse order, so the model is released before the store it reads.
    PaneTestStore data;
    std::vector<std::string> log;
    wxObjectDataPtr<HoldDetailModel> model;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(HoldDetailList, FirstBillBringsTheSummaryRowAndTheNextBillsStandAboveIt)
{
    // A class '3' account gets no row on arrival, so the list stays empty until its first bill.
    data.AddAccount(11, '3'); // no summary row of its own
    data.AddSymbol(101, 11);
    EXPECT_EQ(Rows(), Lines{});

    data.AddBill("B1", 11, 101);
    // The first bill is inserted at row 0 and its summary row is added right after it at row 1,
    // hence the two adds.
    EXPECT_EQ(Rows(), (Lines{"B1#1", "=11"}));
    EXPECT_EQ(TakeLog(), (Lines{"add 0", "add 1"}));

    data.AddBill("B2", 11, 101);
    data.AddBill("B3", 11, 101);
    EXPECT_EQ(Rows(), (Lines{"B1#1", "B2#2", "B3#3", "=11"}));
    // Later bills go in above the summary row, so B2 and B3 are added at rows 1 and 2 and the
    // summary row moves down to row 3, giving four rows in all.
    EXPECT_EQ(TakeLog(), (Lines{"add 1", "add 2"}));
    EXPECT_EQ(model->GetCount(), 4u);
    // The number column hands the control a long, here 3 for the third bill.
    EXPECT_EQ(Value(2, HoldDetailModel::eNumber).GetLong(), 3);
}

TEST_F(HoldDetailList, BillsOfTwoAccountsArrivingAlternatelyStayGrouped)
{
    data.AddAccount(11, '1');
    data.AddAccount(12, '2');
    data.AddSymbol(101, 11);
    data.AddSymbol(201, 12);
    // Classes '1' and '2' bring their summary rows at once, so both exist before any bill.
    EXPECT_EQ(Rows(), (Lines{"=11", "=12"}));

    data.AddBill("A1", 11, 101);
    data.AddBill("B1", 12, 201);
    data.AddBill("A2", 11, 101);
    data.AddBill("B2", 12, 201);
    // Each bill is placed at the end of its own group, just before that group's summary row, so
    // alternating arrivals never interleave the groups and each group numbers its bills from 1.
    EXPECT_EQ(Rows(), (Lines{"A1#1", "A2#2", "=11", "B1#1", "B2#2", "=12"}));
    EXPECT_EQ(model->GetCount(), 6u);
}

TEST_F(HoldDetailList, OnlyAccountsOfClassOneAndTwoGetASummaryRowOnArrival)
{
    const struct
    {
        char accountClass;
        bool summaryOnArrival;
    } cases[] = {{'1', true}, {'2', true}, {'3', false}, {'0', false}, {0, false}};
    // Keys run from 11 to 15; each case gets symbol key×10 and a bill coded with the key as text.
    int key = 10;
    for(const auto& c : cases) {
        ++key;
        data.AddAccount(key, c.accountClass);
        // Only classes '1' and '2' have a summary row before any bill; '3', '0' and a zero byte do
        // not.
        EXPECT_EQ(model->GetOrderList().FindSummaryRow(key) != OrderList::kNoRow, c.summaryOnArrival)
            << "class " << int(c.accountClass);
        data.AddSymbol(key * 10, key);
        data.AddBill(std::to_string(key).c_str(), key, key * 10);
        // Whatever the class, a bill makes sure its account has a summary row.
        EXPECT_NE(model->GetOrderList().FindSummaryRow(key), OrderList::kNoRow)
            << "class " << int(c.accountClass);
    }
    // Five bills plus five summary rows.
    EXPECT_EQ(model->GetCount(), 10u);
}

TEST_F(HoldDetailList, RemovingTheLastBillLeavesTheSummaryRowAlone)
{
    data.AddAccount(11, '1');
    data.AddAccount(12, '1');
    data.AddSymbol(101, 11);
    data.AddSymbol(201, 12);
    data.AddBill("A1", 11, 101);
    data.AddBill("A2", 11, 101);
    data.AddBill("B1", 12, 201);
    TakeLog();

    // Both deletes are at row 0 because A1 and then A2 sit at the top; A2 is renumbered to 1 once
    // A1 is gone.
    data.RemoveBill("A1");
    EXPECT_EQ(Rows(), (Lines{"A2#1", "=11", "B1#1", "=12"}));
    data.RemoveBill("A2");
    // Account 11's summary row stays even with no bills left under it.
    EXPECT_EQ(Rows(), (Lines{"=11", "B1#1", "=12"}));
    EXPECT_EQ(TakeLog(), (Lines{"delete 0", "delete 0"}));
    EXPECT_EQ(model->GetCount(), 3u);
}

TEST_F(HoldDetailList, AfterAnAccountGoesItsBillsStayButCountInNoOtherGroup)
{
    // MakeAccount returns a record that can be edited before it is added, here to set the state.
    user_Account a11 = data.MakeAccount(11, '1');
    a11.accountState = '1';
    data.AddAccount(a11);
    data.AddAccount(12, '1');
    data.AddSymbol(101, 12); // booked to the account that stays, so the rows show
    data.AddSymbol(201, 12);
    trade_HoldBill a1 = data.MakeBill("A1", 11, 101);
    a1.marginUsed = 100;
    trade_HoldBill a2 = data.MakeBill("A2", 11, 101);
    a2.marginUsed = 200;
    trade_HoldBill b1 = data.MakeBill("B1", 12, 201);
    b1.marginUsed = 7;
    b1.chargeOpen = 1.5;
    b1.totalChargeInterest = 0.25;
    data.AddBill(a1);
    data.AddBill(a2);
    data.AddBill(b1);
    // Removing account 11 takes away its summary row but leaves A1 and A2 in place, still numbered
    // 1 and 2, ahead of group 12.
    data.RemoveAccount(11);
    EXPECT_EQ(Rows(), (Lines{"A1#1", "A2#2", "B1#1", "=12"}));

    std::vector<wxString> walked;
    // Only account 12's own bill is walked, not the orphans that stand above its summary row.
    model->ForEachBillOfAccount(12, [&](const trade_HoldBill& bill) { walked.push_back(bill.orderCode); });
    EXPECT_EQ(walked, std::vector<wxString>{"B1"});
    // Key 12 is present, so the find result can be dereferenced.
    const user_Account& a12 = *data.store.m_user_Account_table->GetIndexByPrimary().find(12);
    // The group's sums cover B1 alone: 7 margin, 1.5 open charge and 0.25 interest, so the
    // orphans' margins of 100 and 200 are not counted.
    EXPECT_EQ(model->GetSummaryText(a12, HoldDetailModel::eMarginUsed), "7.00");
    EXPECT_EQ(model->GetSummaryText(a12, HoldDetailModel::eChargeOpen), "1.50");
    EXPECT_EQ(model->GetSummaryText(a12, HoldDetailModel::eTotalChargeInterest), "0.25");
    // Row 2 is B1, which is numbered 1 in its own group even though two orphan rows stand before
    // it.
    EXPECT_EQ(Text(2, HoldDetailModel::eNumber), "1");

    // A new bill of the group joins it; the orphans keep their numbers.
    data.AddBill("B2", 12, 201);
    EXPECT_EQ(Rows(), (Lines{"A1#1", "A2#2", "B1#1", "B2#2", "=12"}));
    // The orphans' account is gone: no money command takes it.
    EXPECT_EQ(model->GetRowAccount(0), nullptr);
    // A bill row whose account is gone yields nullptr here, whereas a row outside the list falls
    // back to the master or first account, as the money-command test shows.
    EXPECT_EQ(model->FindMoneyAccount(0, HoldDetailModel::eMasterAccount), nullptr);
    // Nor is the gone account's summary walked.
    walked.clear();
    model->ForEachBillOfAccount(11, [&](const trade_HoldBill& bill) { walked.push_back(bill.orderCode); });
    EXPECT_TRUE(walked.empty());
}

TEST_F(HoldDetailList, AModelMadeOverFilledTablesListsThemAsTheTriggersWould)
{
    data.AddAccount(11, '1');
    // Account 12 is class '3', so its group appears only once B1 arrives, after account 13 already
    // has its summary row.
    data.AddAccount(12, '3'); // a summary row only with a bill
    data.AddAccount(13, '2');
    data.AddSymbol(101, 11);
    data.AddSymbol(201, 12);
    data.AddBill("A1", 11, 101);
    data.AddBill("B1", 12, 201);
    data.AddBill("A2", 11, 101);
    // A model built over the filled tables must produce the same order as one fed by the triggers:
    // group 11 with A1 and A2, then the bill-less summary row of account 13, then group 12. This
    // new model has no recording notifier.
    model = new HoldDetailModel(&data.store, nullptr);
    EXPECT_EQ(Rows(), (Lines{"A1#1", "A2#2", "=11", "=13", "B1#1", "=12"}));
    EXPECT_EQ(model->GetCount(), 6u);
}

TEST_F(HoldDetailList, ChangesRepaintTheirRowAndAQuoteTheRowsOfItsSymbol)
{
    data.AddAccount(11, '1');
    data.AddSymbol(101, 11);
    data.AddSymbol(102, 11);
    data.AddBill("A1", 11, 101);
    data.AddBill("A2", 11, 102);
    data.AddBill("A3", 11, 101);
    TakeLog();

    // A1 and A3 share symbol 101 at rows 0 and 2, so a quote for 101 repaints three cells in each
    // of those rows and nothing in A2's row.
    data.SetPrice(101, 120.0);
    Lines repainted = TakeLog();
    std::sort(repainted.begin(), repainted.end()); // the rows of a symbol come in no order
    // Last price and both profits, and no other cell: a row told whole is
    // measured and painted in every column.
    EXPECT_EQ(repainted,
              (Lines{"value 0 11", "value 0 12", "value 0 5", "value 2 11", "value 2 12", "value 2 5"}));

    // An account change tells its summary row, row 3, as a whole.
    data.ChangeAccount(11, [](user_Account& a) { a.marginRemain = 1; });
    EXPECT_EQ(TakeLog(), Lines{"change 3"});

    auto& bills = *data.store.m_trade_HoldBill_table;
    // Modify goes through the table, so the model hears of the change and tells A2's row, row 1,
    // whole.
    ASSERT_TRUE(bills.Modify(wxString("A2"), [](trade_HoldBill& b) { b.stopLoss = 90; }));
    EXPECT_EQ(TakeLog(), Lines{"change 1"});

    data.RemoveAccount(11);
    // Removing the account deletes only its summary row; the bills stay, as in the orphan test.
    EXPECT_EQ(TakeLog(), Lines{"delete 3"});
}

TEST_F(HoldDetailList, LastPriceIsTheQuoteTheBillWouldCloseAt)
{
    const struct
    {
        char marketType;
        char side;
        const char* expected;
    } cases[] = {
        {'1', 'b', "99.70"},  // quote less the sell spread (30 points)
        {'1', 's', "100.20"}, // quote plus the buy spread (20 points)
        {'2', 'b', "100.00"}, {'3', 's', "100.00"}, {'4', 'b', "100.00"},
    };
    data.AddAccount(11, '1');
    // Ids start at 101, so the third case, a market '2' buy, is symbol 103 with bill L103.
    int id = 100;
    for(const auto& c : cases) {
        ++id;
        // Each symbol quotes 100.0 with 2 decimals and spreads of 20 and 30 points; at 2 decimals
        // 30 points are 0.30, so a market '1' buy closes at 100 − 0.30 = 99.70.
        data.AddSymbol(id, 11, c.marketType, 100.0, 2, 20, 30);
        const std::string code = "L" + std::to_string(id);
        data.AddBill(code.c_str(), 11, id, c.side);
        EXPECT_EQ(Text(Row(code.c_str()), HoldDetailModel::eLastPrice), c.expected)
            << "market " << c.marketType << " side " << c.side;
    }
    // The quote's own decimals, not the property's.
    auto& quotes = *data.store.m_symbol_price_table;
    // The quote row is copied, edited and written back with Update so the table's change reaches
    // the model.
    symbol_price quote = *quotes.GetIndexByPrimary().find(103);
    quote.digits = 3;
    ASSERT_TRUE(quotes.Update(quotes.GetIndexByPrimary().find(103), quote));
    EXPECT_EQ(Text(Row("L103"), HoldDetailModel::eLastPrice), "100.000");
}

TEST_F(HoldDetailList, BillCellTexts)
{
    data.AddAccount(11, '1');
    // Symbol 101 shows prices with no decimals and symbol 102 with two.
    data.AddSymbol(101, 11, '2', 5000.0, 0);
    data.AddSymbol(102, 11, '2', 100.0, 2);
    // E1 is a sell of quantity 0 on symbol 101, held at 4980.
    trade_HoldBill empty = data.MakeBill("E1", 11, 101, 's', 0.0, 4980);
    empty.openPrice = 4970;
    empty.marginUsed = 1234.5;
    empty.chargeOpen = 4.25;
    empty.totalChargeInterest = 6.25;
    empty.deliveryStatus = '2';
    data.AddBill(empty);
    trade_HoldBill full = data.MakeBill("F1", 11, 102, 'b', 2.5, 99.5);
    full.stopLoss = 95.25;
    full.takeProfit = 0;
    data.AddBill(full);

    // F1 was added after E1 in the same group, so it sits at e + 1 and is numbered 2.
    const int e = Row("E1");
    const struct
    {
        int row;
        HoldDetailModel::Column column;
        const char* text;
    } cells[] = {
        {e, HoldDetailModel::eNumber, "1"},
        {e, HoldDetailModel::eOrderCode, "E1"},
        {e, HoldDetailModel::eSymbol, "Sym101"},
        {e, HoldDetailModel::eOpenPrice, "4970"},
        {e, HoldDetailModel::eHoldPrice, "4980"},
        {e, HoldDetailModel::eDirection, "S"},
        {e, HoldDetailModel::eQuantity, "0.00-"},
        {e, HoldDetailModel::eStopLoss, " 0 "},
        {e, HoldDetailModel::eTakeProfit, " 0 "},
        {e, HoldDetailModel::eOpenTime, "2016-05-04 13:20:00"},
        {e, HoldDetailModel::eMarginUsed, "1234.50"},
        {e, HoldDetailModel::eChargeOpen, "4.25"},
        {e, HoldDetailModel::eTotalChargeInterest, "6.25"},
        {e, HoldDetailModel::eDeliveryStatus, "eDELS_WaitDelivery"},
        {e + 1, HoldDetailModel::eNumber, "2"},
        {e + 1, HoldDetailModel::eQuantity, "2.50"},
        {e + 1, HoldDetailModel::eStopLoss, "95.25"},
        {e + 1, HoldDetailModel::eTakeProfit, "0.00"},
        {e + 1, HoldDetailModel::eDeliveryStatus, "eDELS_NotDelivery"},
    };
    for(const auto& cell : cells) {
        // Row and column go into the failure message, since the table's rows cannot be told apart
        // otherwise.
        EXPECT_EQ(Text(cell.row, cell.column), cell.text) << "row " << cell.row << " column " << cell.column;
    }
    // The link columns hand the control a list of texts.
    EXPECT_EQ(Value(e, HoldDetailModel::eQuantity).GetType(), "arrstring");
    EXPECT_EQ(Value(e, HoldDetailModel::eDeliveryStatus).GetType(), "arrstring");
    // The order code is a plain string, while the quantity and delivery columns are string arrays
    // for their link renderer.
    EXPECT_EQ(Value(e, HoldDetailModel::eOrderCode).GetType(), "string");
    // Outside the table: nothing.
    EXPECT_EQ(Text(e, HoldDetailModel::eColumnCount), "<null>");
    EXPECT_EQ(Text(99, HoldDetailModel::eOrderCode), "<null>");
}

TEST_F(HoldDetailList, ProfitCellsFollowTheQuoteAndABillWithoutItsLinksShowsNothing)
{
    data.AddAccount(11, '1');
    // Symbol 101 quotes 100.0 at 2 decimals, with no spreads and 10 as its last argument.
    data.AddSymbol(101, 11, '2', 100.0, 2, 0, 0, 10);
    data.AddBill("P1", 11, 101, 'b', 2.0, 100.0);
    data.SetPrice(101, 101.25);
    // A buy of 2 opened at 100 with the quote at 101.25 gives 2 × 1.25 = 2.5, times the 10 given
    // to the symbol, 25.00.
    EXPECT_EQ(Text(Row("P1"), HoldDetailModel::eDynProfit), "25.00");
    EXPECT_EQ(Text(Row("P1"), HoldDetailModel::eAccuProfit), "25.00");

    // A bill whose symbol is unknown shows an empty row, number included.
    data.AddBill("X1", 11, 999);
    EXPECT_EQ(Text(Row("X1"), HoldDetailModel::eNumber), "<null>");
    EXPECT_EQ(Text(Row("X1"), HoldDetailModel::eOrderCode), "<null>");
}

TEST_F(HoldDetailList, SummaryRowHandsItsAccountAndItsTextsSumTheGroup)
{
    user_Account account = data.MakeAccount(11, '1', "M1");
    account.marginRemain = 1000;
    account.marginFreezed = 20;
    account.dailyCharge = 3.5;
    account.profitClose = -12;
    account.riskKind = '1';
    // A rate of 0.8532 is shown as "85.32%" in the money line below.
    account.riskRate = 0.8532;
    data.AddAccount(account);
    // The symbol's last argument of 1 keeps the profit sums at plain price differences.
    data.AddSymbol(101, 11, '2', 110.0, 2, 0, 0, 1);
    trade_HoldBill b1 = data.MakeBill("S1", 11, 101, 'b', 1.0, 100.0);
    b1.marginUsed = 10.5;
    b1.chargeOpen = 1;
    b1.totalChargeInterest = 2;
    trade_HoldBill b2 = data.MakeBill("S2", 11, 101, 's', 3.0, 100.0);
    b2.marginUsed = 20.25;
    b2.chargeOpen = 0.5;
    b2.totalChargeInterest = 0.75;
    data.AddBill(b1);
    data.AddBill(b2);

    const int summary = model->GetOrderList().FindSummaryRow(11);
    const user_Account& stored = *data.store.m_user_Account_table->GetIndexByPrimary().find(11);
    // Every column of a summary row hands the renderer a void* to the stored account record, not a
    // text, so the renderer builds the text itself.
    for(unsigned int column = 0; column < HoldDetailModel::eColumnCount; ++column) {
        const wxVariant value = Value(summary, column);
        ASSERT_EQ(value.GetType(), "void*") << column;
        EXPECT_EQ(value.GetVoidPtr(), &stored) << column;
    }
    EXPECT_EQ(model->GetSummaryText(stored, HoldDetailModel::eNumber),
              "[ M1 ] MarginRemain[1000.00] MarginFreezed[20.00] DailyCharge[3.50] profitClose[-12.00] "
              "risk[85.32% (M/N)]");
    // 1 x (110 - 100) + 3 x (100 - 110)
    EXPECT_EQ(model->GetSummaryText(stored, HoldDetailModel::eDynProfit), "-20.00");
    // The sums add the group's bills: 10.5 + 20.25 margin, 1 + 0.5 open charge, 2 + 0.75 interest.
    EXPECT_EQ(model->GetSummaryText(stored, HoldDetailModel::eMarginUsed), "30.75");
    EXPECT_EQ(model->GetSummaryText(stored, HoldDetailModel::eChargeOpen), "1.50");
    EXPECT_EQ(model->GetSummaryText(stored, HoldDetailModel::eTotalChargeInterest), "2.75");
    // The order-code column has no summary text.
    EXPECT_EQ(model->GetSummaryText(stored, HoldDetailModel::eOrderCode), "");
    // The sums kept for the paints follow a quote and a changed bill.
    data.SetPrice(101, 120.0); // 1 x 20 + 3 x -20
    EXPECT_EQ(model->GetSummaryText(stored, HoldDetailModel::eDynProfit), "-40.00");
    ASSERT_TRUE(data.store.m_trade_HoldBill_table->Modify(wxString("S2"),
                                                          [](trade_HoldBill& b) { b.marginUsed = 1; }));
    // After S2's margin is set to 1, the sum is 10.5 + 1 = 11.50.
    EXPECT_EQ(model->GetSummaryText(stored, HoldDetailModel::eMarginUsed), "11.50");

    // Without the login record the summary cells stay empty.
    user_Account stranger = data.MakeAccount(12, '1');
    stranger.userId = 4242;
    data.AddAccount(stranger);
    // Account 12 is class '1', so it has a summary row, but it hands the control no value.
    EXPECT_TRUE(Value(model->GetOrderList().FindSummaryRow(12), 0).IsNull());
}

TEST_F(HoldDetailList, CellColours)
{
    data.AddAccount(11, '1');
    data.AddSymbol(101, 11, '2', 100.0, 2);
    // With the quote at 100, UP earns +10, DOWN −10, EVEN 0 and LOSS −20.
    data.AddBill("UP", 11, 101, 'b', 1.0, 90.0);
    data.AddBill("DOWN", 11, 101, 'b', 1.0, 110.0);
    data.AddBill("EVEN", 11, 101, 'b', 1.0, 100.0);
    data.AddBill("LOSS", 11, 101, 'b', 2.0, 110.0);
    const int summary = model->GetOrderList().FindSummaryRow(11); // sum: 10 - 10 + 0 - 20 < 0

    auto attrOf = [&](int row, unsigned int column) {
        wxDataViewItemAttr attr;
        const bool set = model->GetAttrByRow(row, column, attr);
        // GetAttrByRow must report true exactly when it changed the attribute from the default.
        EXPECT_EQ(set, !attr.IsDefault());
        return attr;
    };
    const wxColour up = DrawingUtils::GetGlobalUpColour();
    const wxColour down = DrawingUtils::GetGlobalDownColour();
    for(const unsigned int column : {HoldDetailModel::eDynProfit, HoldDetailModel::eAccuProfit}) {
        EXPECT_EQ(attrOf(Row("UP"), column).GetColour(), up);
        EXPECT_EQ(attrOf(Row("DOWN"), column).GetColour(), down);
        // A zero profit leaves the colour unset rather than picking either colour.
        EXPECT_FALSE(attrOf(Row("EVEN"), column).HasColour());
        EXPECT_EQ(attrOf(summary, column).GetColour(), down);
    }
    for(const unsigned int column : {HoldDetailModel::eQuantity, HoldDetailModel::eStopLoss,
                                     HoldDetailModel::eTakeProfit, HoldDetailModel::eDeliveryStatus}) {
        // The link columns are blue on both bill and summary rows.
        EXPECT_EQ(attrOf(Row("UP"), column).GetColour(), wxColour(0, 0, 255)) << column;
        EXPECT_EQ(attrOf(summary, column).GetColour(), wxColour(0, 0, 255)) << column;
    }
    for(const unsigned int column :
        {HoldDetailModel::eMarginUsed, HoldDetailModel::eChargeOpen, HoldDetailModel::eTotalChargeInterest}) {
        const wxDataViewItemAttr summaryAttr = attrOf(summary, column);
        // Sum columns are bold and coloured only on the summary row; a bill row keeps the default
        // look there.
        EXPECT_TRUE(summaryAttr.GetBold()) << column;
        // On a light background the summary totals are dark.
        EXPECT_EQ(summaryAttr.GetColour(), model->GetSummaryTextColour());
        EXPECT_TRUE(DrawingUtils::IsDark(model->GetSummaryTextColour()));
        EXPECT_TRUE(attrOf(Row("UP"), column).IsDefault()) << column;
    }
    for(const unsigned int column : {HoldDetailModel::eNumber, HoldDetailModel::eOrderCode,
                                     HoldDetailModel::eLastPrice, HoldDetailModel::eOpenTime}) {
        EXPECT_TRUE(attrOf(Row("UP"), column).IsDefault()) << column;
        EXPECT_TRUE(attrOf(summary, column).IsDefault()) << column;
    }
}

TEST_F(HoldDetailList, MoneyCommandsTakeTheRowsAccountOrTheMasterOrTheFirst)
{
    // With no accounts at all, every lookup yields nullptr.
    EXPECT_EQ(model->FindMoneyAccount(-1, HoldDetailModel::eMasterAccount), nullptr);
    EXPECT_EQ(model->FindMoneyAccount(0, HoldDetailModel::eFirstAccount), nullptr);

    data.AddAccount(11, '1');
    user_Account master = data.MakeAccount(12, '1');
    // State '1' makes account 12 the master that row-less lookups fall back to.
    master.accountState = '1';
    data.AddAccount(master);
    data.AddAccount(13, '3');
    data.AddSymbol(301, 13);
    data.AddBill("C1", 13, 301);
    const auto& accounts = data.store.m_user_Account_table->GetIndexByPrimary();
    // The first account is the first in the primary index's order.
    const user_Account* first = &*accounts.begin();

    const int billRow = Row("C1");
    // A bill row takes its own account, here 13, even though a master exists.
    EXPECT_EQ(model->FindMoneyAccount(billRow, HoldDetailModel::eMasterAccount)->accountKey, 13);
    EXPECT_EQ(
        model->FindMoneyAccount(model->GetOrderList().FindSummaryRow(11), HoldDetailModel::eMasterAccount)
            ->accountKey,
        11);
    // A row of −1, or past the end like 99, falls back to the master account.
    EXPECT_EQ(model->FindMoneyAccount(-1, HoldDetailModel::eMasterAccount)->accountKey, 12);
    EXPECT_EQ(model->FindMoneyAccount(99, HoldDetailModel::eMasterAccount)->accountKey, 12);
    // eFirstAccount skips the master and takes the first account.
    EXPECT_EQ(model->FindMoneyAccount(-1, HoldDetailModel::eFirstAccount), first);

    // Without a master, the first account.
    data.ChangeAccount(12, [](user_Account& a) { a.accountState = '2'; });
    // Once no account has state '1', the master lookup falls back to the first account.
    EXPECT_EQ(model->FindMoneyAccount(-1, HoldDetailModel::eMasterAccount), first);
}
