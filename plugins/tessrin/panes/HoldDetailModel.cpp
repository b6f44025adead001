/*
 * Backs the hold-detail list with an OrderList of bill rows and per-account summary rows, kept in
 * step by triggers on the bill, account and quote tables. Bill cells are built from the bill, its
 * symbol, property and quote, each resolved anew. Summary cells hand out the account and take
 * their texts from GroupSums cached per account, dropped whenever something in the group changes.
 * Inserts and deletes are told to the control at once; updates are marked in DirtyRows, which is
 * flushed before any row count change because its marks are row numbers.
 */
#include "panes/HoldDetailModel.h"

#include "common/Colours.h"
#include "db/CodeTexts.h"
#include "db/DateTimeText.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "db/TradeArithmetic.h"

#include <pelmora/DrawingUtils.h>
#include <wx/control.h>
#include <wx/dc.h>

namespace {
// The source path given to the assertions below.
const char* const kSource = "..\\plugins\\tessrin\\HoldDetailPanel";

// Texts shorter than three characters are set off by a blank on each side.
wxString PaddedPrice(double value, int digits)
{
    // E.g. "5" becomes " 5 ", while "1.5" already has three characters and stays.
    const wxString text = FormatPrice(value, digits);
    return text.length() < 3 ? " " + text + " " : text;
}

wxVariant OneLink(const wxString& text)
{
    // Link cells take a string array, here of one text.
    wxArrayString texts;
    texts.Add(text);
    return wxVariant(texts);
}

wxString MoneyLine(const user_Account& account)
{
    // The market name in brackets, then the remaining and frozen margin, the daily charge, the
    // closed profit and the risk rate with its kind, each in its translated label and joined by
    // blanks.
    return wxString::Format("[ %s ]", account.marketName) + " " +
           wxString::Format(_("MarginRemain[%s]"), FormatMoney(account.marginRemain)) + " " +
           wxString::Format(_("MarginFreezed[%s]"), FormatMoney(account.marginFreezed)) + " " +
           wxString::Format(_("DailyCharge[%s]"), FormatMoney(account.dailyCharge)) + " " +
           wxString::Format(_("profitClose[%s]"), FormatMoney(account.profitClose)) + " " +
           wxString::Format(_("risk[%s (%s)]"), RiskRateText(account.riskKind, account.riskRate),
                            AccountKindText(account.riskKind));
}

void SetProfitColour(double profit, wxDataViewItemAttr& attr)
{
    // A profit of exactly zero leaves the attribute's colour untouched.
    if(profit > 0) {
        attr.SetColour(DrawingUtils::GetGlobalUpColour());
    } else if(profit < 0) {
        attr.SetColour(DrawingUtils::GetGlobalDownColour());
    }
}
} // namespace

HoldDetailModel::HoldDetailModel(RecordStore* db, wxDataViewCtrl* ctrl, RefreshClock* clock)
    : wxDataViewVirtualListModel(0), m_ctrl(ctrl), m_db(db), m_dirty(*this, clock)
{
    // Each cast picks the trigger base that matches its table; the destructor removes the same
    // three.
    m_db->m_trade_HoldBill_table->AddActionTrigger(static_cast<CActionTrigger<trade_HoldBill>*>(this));
    m_db->m_symbol_price_table->AddActionTrigger(static_cast<CActionTrigger<symbol_price>*>(this));
    m_db->m_user_Account_table->AddActionTrigger(static_cast<CActionTrigger<user_Account>*>(this));
    // A model made after the tables were filled (a rebuilt pane) lists what
    // is there, as the triggers would have: accounts first, then the bills.
    for(const user_Account& account : m_db->m_user_Account_table->GetIndex<BySequence>()) {
        afterAdd(account, nullptr, nullptr);
    }
    // Each bill then goes in before its account's summary row when one exists, or at the end with
    // a new summary row.
    for(const trade_HoldBill& bill : m_db->m_trade_HoldBill_table->GetIndex<BySequence>()) {
        afterAdd(bill, nullptr, nullptr);
    }
}

HoldDetailModel::~HoldDetailModel()
{
    // Unregistered here so the tables never call into a destroyed model.
    m_db->m_trade_HoldBill_table->RemoveActionTrigger(static_cast<CActionTrigger<trade_HoldBill>*>(this));
    m_db->m_symbol_price_table->RemoveActionTrigger(static_cast<CActionTrigger<symbol_price>*>(this));
    m_db->m_user_Account_table->RemoveActionTrigger(static_cast<CActionTrigger<user_Account>*>(this));
}

bool HoldDetailModel::IsSummaryRow(unsigned int row) const
{
    // A row past the end has no node and counts as a bill row.
    const OrderListNode* node = m_orderList.GetNode(row);
    return node && node->IsSummary();
}

const trade_HoldBill* HoldDetailModel::GetBill(unsigned int row) const
{
    const OrderListNode* node = m_orderList.GetNode(row);
    return node ? node->holdBill : nullptr;
}

const user_Account* HoldDetailModel::FindAccount(int accountKey) const
{
    // Looked up by key each time, since an account may have been removed while rows still name it.
    const auto& accounts = m_db->m_user_Account_table->GetIndexByPrimary();
    const auto found = accounts.find(accountKey);
    return found == accounts.end() ? nullptr : &*found;
}

const user_Account* HoldDetailModel::GetRowAccount(unsigned int row) const
{
    const OrderListNode* node = m_orderList.GetNode(row);
    return node ? FindAccount(node->accountKey) : nullptr;
}

const user_Account* HoldDetailModel::FindMoneyAccount(int row, AccountFallback fallback) const
{
    // A row that exists gives its own account even when that is null; the fallback is used only
    // for rows out of range, e.g. -1.
    if(row >= 0 && static_cast<unsigned int>(row) < m_orderList.GetCount()) {
        return GetRowAccount(static_cast<unsigned int>(row));
    }
    const auto& accounts = m_db->m_user_Account_table->GetIndexByPrimary();
    // Accounts are scanned in primary-key order; with eMasterAccount the first whose state is '1'
    // wins, and with none of them the first account is used.
    if(fallback == eMasterAccount) {
        for(const user_Account& account : accounts) {
            if(account.accountState == '1') {
                return &account;
            }
        }
    }
    return accounts.empty() ? nullptr : &*accounts.begin();
}

void HoldDetailModel::ForEachBillOfAccount(int accountKey,
                                           const std::function<void(const trade_HoldBill&)>& call) const
{
    m_orderList.ForEachBillOfAccount(accountKey, call);
}

double HoldDetailModel::ClosingPrice(const trade_HoldBill& bill, const symbol_Info& symbol,
                                     const symbol_price& quote)
{
    if(symbol.marketType != '1') {
        return quote.lastPrice;
    }
    // Spreads are counted in points and turned into a price with the quote's digits.
    return bill.side == 'b' ? quote.lastPrice - PointsToPrice(symbol.bidSpreadPoints, quote.digits)
                            : quote.lastPrice + PointsToPrice(symbol.askSpreadPoints, quote.digits);
}

void HoldDetailModel::GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const
{
    const OrderListNode* node = m_orderList.GetNode(row);
    // An unknown row or column leaves the value null.
    if(!node || column >= eColumnCount) {
        return;
    }
    if(node->IsSummary()) {
        const user_Account* account = FindAccount(node->accountKey);
        // The pointer goes out with its const cast away only to fit the variant; an account
        // without login info gives no value, so the renderer treats the cell as plain text.
        if(account && account->GetLoginInfo(m_db)) {
            value = const_cast<void*>(static_cast<const void*>(account));
        }
        return;
    }
    GetBillValue(*node->holdBill, row, column, value);
}

void HoldDetailModel::GetBillValue(const trade_HoldBill& bill, unsigned int row, unsigned int column,
                                   wxVariant& value) const
{
    // Every link must resolve (symbol info, its property and account, the property's quote), or
    // the cell stays empty; each cached pointer is read only after its Get call succeeds.
    if(!bill.GetSymbolInfo(m_db)) {
        return;
    }
    const symbol_Info& symbol = *bill.cachedSymbolInfo;
    if(!symbol.GetSymbolProperty(m_db) || !symbol.GetAccount(m_db)) {
        return;
    }
    const symbol_Property& property = *symbol.cachedSymbolProperty;
    if(!property.GetSymbolPrice(m_db)) {
        return;
    }
    const symbol_price& quote = *property.cachedSymbolPrice;
    // The bill's own prices use the property's digits, while the closing price uses the quote's.
    const int digits = property.digits;

    switch(column) {
    case eNumber:
        value = static_cast<long>(m_orderList.GetBillNumber(row));
        break;
    case eOrderCode:
        value = bill.orderCode;
        break;
    case eSymbol:
        value = property.symbolName;
        break;
    case eOpenPrice:
        value = FormatPrice(bill.openPrice, digits);
        break;
    case eHoldPrice:
        value = FormatPrice(bill.holdPrice, digits);
        break;
    case eLastPrice:
        value = FormatPrice(ClosingPrice(bill, symbol, quote), quote.digits);
        break;
    case eDirection:
        value = DirectionText(bill.side);
        break;
    case eQuantity:
        // A bill with nothing left to close shows no link.
        value = OneLink(FormatMoney(bill.quantity) + (bill.quantity <= 0 ? "-" : ""));
        break;
    case eStopLoss:
        value = OneLink(PaddedPrice(bill.stopLoss, digits));
        break;
    case eTakeProfit:
        value = OneLink(PaddedPrice(bill.takeProfit, digits));
        break;
    case eOpenTime:
        value = FormatDateTime(bill.openTime);
        break;
    case eDynProfit:
    case eAccuProfit:
        // The column number tells CalcHoldProfit which of the two profits to work out.
        value = FormatMoney(CalcHoldProfit(m_db, bill, static_cast<int>(column)));
        break;
    case eMarginUsed:
        value = FormatMoney(bill.marginUsed);
        break;
    case eChargeOpen:
        value = FormatMoney(bill.chargeOpen);
        break;
    case eTotalChargeInterest:
        value = FormatMoney(bill.totalChargeInterest);
        break;
    case eDeliveryStatus:
        value = OneLink(DeliveryStateText(bill.deliveryStatus));
        break;
    default:
        break;
    }
}

auto HoldDetailModel::SumsOf(const user_Account& account) const -> const GroupSums&
{
    // A hit returns the cached figures without walking the bills again.
    const auto found = m_sums.find(account.accountKey);
    if(found != m_sums.end()) {
        return found->second;
    }
    GroupSums sums;
    sums.moneyLine = MoneyLine(account);
    sums.dynProfit = SumHoldProfit(m_db, account, eDynProfit);
    sums.accuProfit = SumHoldProfit(m_db, account, eAccuProfit);
    // Only the account's bills in the list are summed, through the OrderList.
    ForEachBillOfAccount(account.accountKey, [&](const trade_HoldBill& bill) {
        sums.marginUsed += bill.marginUsed;
        sums.chargeOpen += bill.chargeOpen;
        sums.totalChargeInterest += bill.totalChargeInterest;
    });
    // The stored sums stay reachable by this reference until ForgetSums or a clear erases them,
    // since references into an unordered_map survive rehashing.
    return m_sums.emplace(account.accountKey, sums).first->second;
}

wxString HoldDetailModel::GetSummaryText(const user_Account& account, unsigned int column) const
{
    switch(column) {
    case eNumber:
        return SumsOf(account).moneyLine;
    case eDynProfit:
        return FormatMoney(SumsOf(account).dynProfit);
    case eAccuProfit:
        return FormatMoney(SumsOf(account).accuProfit);
    case eMarginUsed:
        return FormatMoney(SumsOf(account).marginUsed);
    case eChargeOpen:
        return FormatMoney(SumsOf(account).chargeOpen);
    case eTotalChargeInterest:
        return FormatMoney(SumsOf(account).totalChargeInterest);
    default:
        // Every other column, e.g. eSymbol, gets no text, so its summary cell shows only the band.
        return wxString();
    }
}

bool HoldDetailModel::HasSummaryText(unsigned int column)
{
    // Must name the same columns as the cases of GetSummaryText.
    switch(column) {
    case eNumber:
    case eDynProfit:
    case eAccuProfit:
    case eMarginUsed:
    case eChargeOpen:
    case eTotalChargeInterest:
        return true;
    default:
        return false;
    }
}

auto HoldDetailModel::FitMoneyLine(const user_Account& account, wxDC& dc, int room) const -> const FittedLine&
{
    return FitMoneyLine(account, dc, dc.GetFont(), room);
}

auto HoldDetailModel::FitMoneyLine(const user_Account& account, wxDC& dc, const wxFont& font, int room) const
    -> const FittedLine&
{
    // A new entry has room -1 and empty text, which never equals a money line (it always holds
    // brackets), so the first call always fits the line.
    FittedLine& fitted = m_fittedLines[account.accountKey];
    const wxString& text = SumsOf(account).moneyLine;
    // Fonts compared by their data first: comparing their sizes asks the toolkit.
    if(fitted.room != room || fitted.text != text ||
       (fitted.font.GetRefData() != font.GetRefData() && fitted.font != font)) {
        // Set on the DC only to measure: a paint's DC makes a font of its
        // own at every change.
        const wxDCFontChanger measured(dc, font);
        fitted.text = text;
        fitted.room = room;
        fitted.font = font;
        // Cut at the end with an ellipsis to fit `room` pixels; its extent is stored as well, so
        // callers need not measure it again.
        fitted.shown = wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, room);
        fitted.extent = dc.GetTextExtent(fitted.shown);
    }
    return fitted;
}

const wxFont& HoldDetailModel::GetMoneyLineFont(const wxFont& base) const
{
    // Same comparison as FitMoneyLine: shared data means the same font, and only differing data
    // asks the toolkit.
    if(!m_lineFont.IsOk() || (m_lineFontBase.GetRefData() != base.GetRefData() && m_lineFontBase != base)) {
        m_lineFontBase = base;
        m_lineFont = base.Bold();
    }
    return m_lineFont;
}

wxColour HoldDetailModel::GetSummaryBackground() const
{
    // Without a control the plain background is used; summary rows take it lightened by 4.
    const wxColour background = m_ctrl ? m_ctrl->GetBackgroundColour() : Colours::kPlainBackground;
    return DrawingUtils::LightColour(background, 4.0f);
}

wxColour HoldDetailModel::GetSummaryTextColour() const
{
    const wxColour base = GetSummaryBackground();
    // The text sits 50 away from the band's background: lighter on a dark one, darker on a light
    // one.
    return DrawingUtils::IsDark(base) ? DrawingUtils::LightColour(base, 50.0f)
                                      : DrawingUtils::DarkColour(base, 50.0f);
}

bool HoldDetailModel::GetAttrByRow(unsigned int row, unsigned int column, wxDataViewItemAttr& attr) const
{
    const OrderListNode* node = m_orderList.GetNode(row);
    if(!node) {
        return false;
    }
    switch(column) {
    case eDynProfit:
    case eAccuProfit:
        // Bill rows are coloured by their own profit and summary rows by the group's cached sum; a
        // summary row whose account is gone gets no colour.
        if(!node->IsSummary()) {
            SetProfitColour(CalcHoldProfit(m_db, *node->holdBill, static_cast<int>(column)), attr);
        } else if(const user_Account* account = FindAccount(node->accountKey)) {
            const GroupSums& sums = SumsOf(*account);
            SetProfitColour(column == eDynProfit ? sums.dynProfit : sums.accuProfit, attr);
        }
        break;
    case eQuantity:
    case eStopLoss:
    case eTakeProfit:
    case eDeliveryStatus:
        attr.SetColour(Colours::kFigureText);
        break;
    case eMarginUsed:
    case eChargeOpen:
    case eTotalChargeInterest:
        // Only summary rows make these sums bold; bill rows keep their default look.
        if(node->IsSummary()) {
            attr.SetBold(true);
            attr.SetColour(GetSummaryTextColour());
        }
        break;
    default:
        break;
    }
    // True only when some attribute was set, so untouched cells keep the control's defaults.
    return !attr.IsDefault();
}

void HoldDetailModel::ScrollTo(int row)
{
    // Finds and inserts that failed give kNoRow and scroll nothing.
    if(m_ctrl && row != OrderList::kNoRow) {
        m_ctrl->EnsureVisible(GetItem(static_cast<unsigned int>(row)));
    }
}

void HoldDetailModel::RemoveNode(int row)
{
    m_dirty.Flush(); // marks name rows by their number
    // The node is already out of the list when the deletion is announced, and listeners are told
    // on each side of the control's RowDeleted.
    if(row != OrderList::kNoRow && m_orderList.RemoveRow(static_cast<unsigned int>(row))) {
        NotifyRowDeleting(static_cast<unsigned int>(row));
        RowDeleted(static_cast<unsigned int>(row));
        NotifyRowDeleted(static_cast<unsigned int>(row));
    }
}

void HoldDetailModel::afterAdd(const trade_HoldBill& stored, CTransaction*, void*)
{
    // The sums are dropped first, even for a bill whose account cannot be found and which gets no
    // row.
    ForgetSums(stored.accountKey);
    if(!stored.GetAccount(m_db)) {
        return;
    }
    const user_Account* account = stored.cachedAccount.Get();
    m_dirty.Flush(); // marks name rows by their number
    const OrderListNode bill{stored.symbolId, stored.accountKey, account, &stored};
    const int summary = m_orderList.FindSummaryRow(stored.accountKey);
    // With a group already there, the bill takes the summary's row and pushes it down one, e.g.
    // summary at 4 becomes bill at 4 and summary at 5, so the group still ends with its summary.
    if(summary != OrderList::kNoRow) {
        const int row = m_orderList.InsertAt(static_cast<unsigned int>(summary), bill);
        if(row != OrderList::kNoRow) {
            RowInserted(static_cast<unsigned int>(row));
            ScrollTo(row);
        }
        return;
    }
    // With no group yet, the bill is appended and a new summary row follows it.
    const int row = m_orderList.Append(bill);
    wxASSERT_MSG_AT(row != OrderList::kNoRow, "result.second == true", kSource, __LINE__,
                    "HoldDetailModel::afterAdd");
    if(row == OrderList::kNoRow) {
        return;
    }
    RowAppended();
    ScrollTo(row);
    // The summary node carries symbol 0 and no bill.
    const int summaryRow = m_orderList.Append(OrderListNode{0, stored.accountKey, account, nullptr});
    wxASSERT_MSG_AT(summaryRow != OrderList::kNoRow, "result1.second == true", kSource, __LINE__,
                    "HoldDetailModel::afterAdd");
    if(summaryRow != OrderList::kNoRow) {
        RowAppended();
    }
}

void HoldDetailModel::afterUpdate(const trade_HoldBill& stored, CTransaction*, void*)
{
    ForgetSums(stored.accountKey);
    // Updates only mark the row; DirtyRows repaints it later.
    const int row = m_orderList.FindRow(stored.accountKey, &stored);
    if(row != OrderList::kNoRow) {
        m_dirty.MarkRow(static_cast<unsigned int>(row));
    }
}

bool HoldDetailModel::beforeRemove(const trade_HoldBill& stored, CTransaction*, void*)
{
    ForgetSums(stored.accountKey);
    // A bill not in the list gives kNoRow, which RemoveNode skips; the summary row stays even when
    // its last bill goes.
    RemoveNode(m_orderList.FindRow(stored.accountKey, &stored));
    return true;
}

void HoldDetailModel::afterAdd(const user_Account& stored, CTransaction*, void*)
{
    m_sums.clear(); // a group may form again around bills left behind
    // Only account classes '1' and '2' form a group at once; other accounts get a summary row when
    // their first bill arrives.
    if(stored.accountClass != '1' && stored.accountClass != '2') {
        return;
    }
    // An account added twice keeps its single summary row.
    if(m_orderList.FindSummaryRow(stored.accountKey) != OrderList::kNoRow) {
        return;
    }
    // Flushed before the row count changes, as the marks are row numbers.
    m_dirty.Flush();
    const int row = m_orderList.Append(OrderListNode{0, stored.accountKey, &stored, nullptr});
    wxASSERT_MSG_AT(row != OrderList::kNoRow, "result1.second == true", kSource, __LINE__,
                    "HoldDetailModel::afterAdd");
    if(row != OrderList::kNoRow) {
        RowAppended();
        ScrollTo(row);
    }
}

void HoldDetailModel::afterUpdate(const user_Account& stored, CTransaction*, void*)
{
    // A new rate refreshes every account: the profits follow it.
    ForgetSums(stored.accountKey);
    const int row = m_orderList.FindSummaryRow(stored.accountKey);
    if(row == OrderList::kNoRow) {
        return;
    }
    // With the money line drawn as it stands, only the sums' cells change:
    // a row told whole is measured and painted again in every column.
    const auto drawn = m_fittedLines.find(stored.accountKey);
    // The line is built again from the updated account and compared with the text last fitted.
    if(drawn != m_fittedLines.end() && drawn->second.text == MoneyLine(stored)) {
        for(unsigned int column : {eDynProfit, eAccuProfit, eMarginUsed, eChargeOpen, eTotalChargeInterest}) {
            m_dirty.MarkCell(static_cast<unsigned int>(row), column);
        }
        return;
    }
    // A changed money line repaints the whole row, since the line crosses several cells.
    m_dirty.MarkRow(static_cast<unsigned int>(row));
}

bool HoldDetailModel::beforeRemove(const user_Account& stored, CTransaction*, void*)
{
    // All sums are dropped, as any group may now differ, and the account's fitted line is
    // forgotten.
    m_sums.clear();
    m_fittedLines.erase(stored.accountKey);
    RemoveNode(m_orderList.FindSummaryRow(stored.accountKey));
    return true;
}

void HoldDetailModel::afterUpdate(const symbol_price& stored, CTransaction*, void*)
{
    // A symbol's bills are those of one account or a few.
    const OrderListNode* previous = nullptr;
    // Rows of one account come in a run, so each account's sums are forgotten once per run; with
    // no sums cached the check is skipped.
    m_orderList.ForEachRowOfSymbol(stored.symbolId, [&](int row) {
        const OrderListNode* node = m_orderList.GetNode(static_cast<unsigned int>(row));
        if(!m_sums.empty() && (!previous || previous->accountKey != node->accountKey)) {
            ForgetSums(node->accountKey);
        }
        previous = node;
        // Only the closing price and both profits follow the price: the
        // toolkit measures and paints a row told whole in every column.
        for(unsigned int column : {eLastPrice, eDynProfit, eAccuProfit}) {
            m_dirty.MarkCell(static_cast<unsigned int>(row), column);
        }
    });
}
