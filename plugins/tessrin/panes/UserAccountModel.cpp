/*
 * Serves the data view's account rows straight from the account table in its sequence order and
 * keeps them current through the table's add, update and remove triggers. Each row's texts and
 * profit colours are formatted once into m_shown, keyed by account key. The whole cache is dropped
 * whenever the account count changes, because the market column depends on it. An update only
 * records the key and asks DirtyRows for a tick. At the tick MarkChanged rebuilds those rows and
 * marks just the cells that differ. Adds and removes flush pending marks first and then report the
 * row change at once.
 */
#include "panes/UserAccountModel.h"

#include "common/Colours.h"
#include "db/CodeTexts.h"
#include "db/NumberFormat.h"
#include "db/TradeArithmetic.h"

#include <algorithm>

namespace {
const wxChar kEmDash = 0x2014;
} // namespace

UserAccountModel::UserAccountModel(RecordStore* db, std::function<void()> requestRefresh, RefreshClock* clock)
    : wxDataViewVirtualListModel(0), m_db(db), m_requestRefresh(std::move(requestRefresh)),
      m_dirty(*this, clock)
{
    // At the tick DirtyRows runs this step before repainting, so the collected keys become cell
    // marks just in time.
    m_dirty.SetPrepare([this] { MarkChanged(); });
    // Starts with as many rows as the table already holds, so accounts stored before this model
    // existed show without any trigger.
    Reset(static_cast<unsigned int>(Table().GetContainer().size()));
    // The destructor unregisters through m_db, so the store and its account table must outlive the
    // model.
    m_db->m_user_Account_table->AddActionTrigger(this);
}

UserAccountModel::~UserAccountModel()
{
    m_db->m_user_Account_table->RemoveActionTrigger(this);
}

char UserAccountModel::RiskLevel(const user_Account& account)
{
    // Returns the char 0, not '0', for "no level"; GetCellText relies on that to show "---".
    const double rate = account.riskRate;
    // A rate made from no figure (a bill or balance the market sent as NaN)
    // is no level: neither normal nor a forced close.
    if(!IsFigure(rate) || !IsFigure(account.forceCloseLine) || !IsFigure(account.warningLine)) {
        return 0;
    }
    // As the market judges it: lines of 0 are none, and a rate of used margin
    // means nothing while no margin is used (it shows as a dash).
    if(account.forceCloseLine == 0 || account.warningLine == 0) {
        return '1';
    }
    switch(account.riskKind) {
    case '1': // used margin over net value: the higher, the riskier
        // Written as !(x > 0) so a NaN margin also counts as no margin and gives normal.
        if(!(account.marginUsed > 0)) {
            return '1';
        }
        // Example: warning 0.8, force close 1.0, rate 0.9 gives '2'; rate 1.0 reaches the force
        // line and gives '3'.
        return rate >= account.forceCloseLine ? '3' : rate >= account.warningLine ? '2' : '1';
    case '2': // net value over used margin: the lower, the riskier
        if(!(account.marginUsed > 0)) {
            return '1';
        }
        // Example: warning 1.5, force close 1.0, rate 1.2 gives '2'; rate 1.6 gives '1'.
        return rate <= account.forceCloseLine ? '3' : rate <= account.warningLine ? '2' : '1';
    case '3': // net value over surety money: the lower, the riskier, margin or none
        return rate <= account.forceCloseLine ? '3' : rate <= account.warningLine ? '2' : '1';
    // Any other risk kind is shown as normal.
    default:
        return '1';
    }
}

int UserAccountModel::GetRecordRow(iterator node) const
{
    if(node == Table().GetIndexByPrimary().end()) {
        return -1;
    }
    const auto& container = Table().GetContainer();
    // Projects the primary-index node onto the sequence index; its distance from that index's
    // start is the row number.
    return static_cast<int>(container.project<BySequence>(node) - container.get<BySequence>().begin());
}

const user_Account* UserAccountModel::GetAccountAt(unsigned int row) const
{
    const auto& rows = Table().GetIndex<BySequence>();
    // Returns null past the last row; the callers then leave the cell untouched.
    return row < rows.size() ? &rows[row] : nullptr;
}

wxString UserAccountModel::GetCellText(const user_Account& account, unsigned int column) const
{
    switch(column) {
    case eMarket:
        // With more than one account each market name is prefixed by its role, which is why the
        // cache is kept for one account count.
        if(Table().GetContainer().size() > 1) {
            return wxString::Format("[%s]", AccountRoleText(account.accountState)) + account.marketName;
        }
        return account.marketName;
    case eNetValue:
        return FormatMoney(account.netValue);
    case eMarginRemain:
        return FormatMoney(account.marginRemain);
    case eMarginFree:
        return FormatMoney(account.marginFree);
    case eMarginUsed:
        return FormatMoney(account.marginUsed);
    case eMarginFreezed:
        return FormatMoney(account.marginFreezed);
    case eSuretyMoney:
        // Surety money only means something for risk kind '3'; other kinds show an em dash.
        return account.riskKind == '3' ? FormatMoney(account.suretyMoney) : wxString(kEmDash);
    case eProfitClose:
        return FormatMoney(account.profitClose);
    case eProfitDyn:
        return FormatMoney(account.profitDyn);
    case eDailyCharge:
        return FormatMoney(account.dailyCharge);
    case eLastDelayCharge:
        // 0.0 - x: no delay charge shows "0.00", not "-0.00".
        return FormatMoney(0.0 - account.lastDelayCharge);
    case eRiskLevel: {
        const char level = RiskLevel(account);
        return level ? RiskLevelText(level) : wxString("---");
    }
    case eRisk:
        return wxString::Format("%s (%s)", RiskRateText(account.riskKind, account.riskRate),
                                AccountKindText(account.riskKind));
    case eCurrency:
        return account.currency;
    case eBonusPoint:
        // A negative bonus is shown as 0 with two decimals.
        return FormatPrice(account.bonusPoint < 0 ? 0.0 : account.bonusPoint, 2, true);
    default:
        return wxString();
    }
}

UserAccountModel::ShownRow UserAccountModel::MakeShown(const user_Account& account) const
{
    ShownRow shown;
    for(unsigned int column = 0; column < eColumnCount; ++column) {
        shown.texts[column] = GetCellText(account, column);
    }
    shown.profitClose = Colours::SignedFigureText(account.profitClose);
    shown.profitDyn = Colours::SignedFigureText(account.profitDyn);
    return shown;
}

const UserAccountModel::ShownRow& UserAccountModel::Shown(const user_Account& account) const
{
    // A count change discards every cached row; the returned reference stays valid until the next
    // clear or erase of this map.
    const std::size_t count = Table().GetContainer().size();
    if(count != m_shownCount) {
        m_shown.clear();
        m_shownCount = count;
    }
    auto found = m_shown.find(account.accountKey);
    if(found == m_shown.end()) {
        found = m_shown.emplace(account.accountKey, MakeShown(account)).first;
    }
    return found->second;
}

void UserAccountModel::GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const
{
    const user_Account* account = GetAccountAt(row);
    if(account && column < eColumnCount) {
        // An unknown row or column leaves `value` as it came.
        value = Shown(*account).texts[column];
    }
}

bool UserAccountModel::GetAttrByRow(unsigned int row, unsigned int column, wxDataViewItemAttr& attr) const
{
    const user_Account* account = GetAccountAt(row);
    // Only the two profit columns carry a colour; false leaves every other cell at the view's
    // default.
    if(!account || (column != eProfitClose && column != eProfitDyn)) {
        return false;
    }
    // The colour shown with the text, which waits for the tick as it does.
    const ShownRow& shown = Shown(*account);
    attr.SetColour(column == eProfitClose ? shown.profitClose : shown.profitDyn);
    return true;
}

void UserAccountModel::afterAdd(const user_Account& stored, CTransaction*, void*)
{
    // The trigger may report a record the primary index no longer finds; then nothing is shown or
    // refreshed.
    const iterator found = Table().GetIndexByPrimary().find(stored.accountKey);
    if(found == Table().GetIndexByPrimary().end()) {
        return;
    }
    m_shown.erase(stored.accountKey); // also when its removal told nobody
    m_requestRefresh();
    m_dirty.Flush(); // marks name rows by their number before this one
    const int row = GetRecordRow(found);
    wxASSERT_MSG_AT(row != (-1), "", "..\\plugins\\tessrin\\UserAccountPanel", __LINE__,
                    "UserAccountModel::afterAdd");
    if(row == -1) {
        return;
    }
    // Example: after the add the table holds 3 accounts and the new one is row 2, so it is
    // appended; row 0 would be an insert.
    if(static_cast<size_t>(row) + 1 == Table().GetContainer().size()) {
        RowAppended();
    } else {
        RowInserted(static_cast<unsigned int>(row));
    }
}

bool UserAccountModel::beforeUpdate(const user_Account& current, const user_Account& next, CTransaction*,
                                    void*)
{
    // Only the risk kind changes what the pane shows beyond the row.
    m_kindChanged = m_kindChanged || current.riskKind != next.riskKind;
    // What the row showed before, to compare with at the tick.
    Shown(current);
    return true;
}

uint32_t UserAccountModel::ChangedColumns(const ShownRow& before, const ShownRow& after)
{
    uint32_t columns = 0;
    for(unsigned int column = 0; column < eColumnCount; ++column) {
        if(before.texts[column] != after.texts[column]) {
            // Example: net value and floating profit changed give bits 1 and 8, i.e. 0x102; 15
            // columns fit in the 32 bits.
            columns |= 1u << column;
        }
    }
    if(before.profitClose != after.profitClose) {
        columns |= 1u << eProfitClose;
    }
    if(before.profitDyn != after.profitDyn) {
        columns |= 1u << eProfitDyn;
    }
    return columns;
}

void UserAccountModel::afterUpdate(const user_Account& stored, CTransaction*, void*)
{
    if(m_kindChanged) {
        m_kindChanged = false;
        m_requestRefresh();
    }
    // Each account is listed once however many updates arrive before the tick.
    if(std::find(m_changed.begin(), m_changed.end(), stored.accountKey) == m_changed.end()) {
        m_changed.push_back(stored.accountKey);
    }
    m_dirty.Request();
}

void UserAccountModel::MarkChanged()
{
    std::vector<int> changed;
    // Swapping empties the pending list first, so keys queued while marking wait for the next
    // tick.
    changed.swap(m_changed);
    for(const int key : changed) {
        const iterator found = Table().GetIndexByPrimary().find(key);
        const int row = GetRecordRow(found);
        // The account was removed after its update; beforeRemove already deleted its row.
        if(row == -1) {
            continue;
        }
        ShownRow now = MakeShown(*found);
        const auto shown = m_shown.find(key);
        if(shown == m_shown.end() || m_shownCount != Table().GetContainer().size()) {
            // Not seen before the change: the whole row, from the record.
            m_shown.erase(key);
            m_dirty.MarkRow(static_cast<unsigned int>(row));
            continue;
        }
        const uint32_t columns = ChangedColumns(shown->second, now);
        if(columns == 0) {
            continue;
        }
        // The cache takes the new texts, so the next comparison starts from what is now painted.
        shown->second = std::move(now);
        for(unsigned int column = 0; column < eColumnCount; ++column) {
            if(columns & (1u << column)) {
                m_dirty.MarkCell(static_cast<unsigned int>(row), column);
            }
        }
    }
}

bool UserAccountModel::beforeRemove(const user_Account& stored, CTransaction*, void*)
{
    // Pending marks are applied with the row numbers from before the deletion shifts the rows
    // below.
    m_dirty.Flush();
    // Its texts go with it: the key may come back with other figures.
    m_shown.erase(stored.accountKey);
    const int row = GetRecordRow(Table().GetIndexByPrimary().find(stored.accountKey));
    // Reported while the record is still in the table, so its row can still be found.
    if(row != -1) {
        RowDeleted(static_cast<unsigned int>(row));
    }
    return true;
}
