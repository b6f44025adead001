/*
 * Computes how many units a financing dialog may pledge or release, and the text that states that
 * bound. Pledging is bounded by the vendor's whole units on offer and by how many whole units the
 * account's free money pays for, priced in the account's currency. Releasing is bounded by the
 * user's financed quantity. ReadQuantity checks a typed quantity against that range, and
 * MakeRequest packs it, with the sign giving the direction.
 */
#include "funds/FinancingGoodsRules.h"

#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "db/TradeArithmetic.h"
#include "funds/AccountDialogRules.h"

#include <algorithm>
#include <cmath>
#include <wx/intl.h>

namespace FinancingGoodsRules {

namespace {

// The slack absorbs floating error, so for example 2.9999999999 still counts as 3 whole units.
constexpr double kCentSlack = 1e-9;

int WholeUnits(double quantity)
{
    // A value that is not a figure, or is not positive, gives 0. Otherwise the value is floored,
    // so 3.7 gives 3.
    return IsFigure(quantity) && quantity > 0.0 ? static_cast<int>(std::floor(quantity + kCentSlack)) : 0;
}

// One unit's value in the account's currency; 0 when it cannot be known.
double UnitValue(RecordStore* db, const SymbolInventory& row, const symbol_Property& property,
                 const user_Account& account)
{
    // A missing price, contract size, rate table or rate gives 0, which CalcRange turns into
    // eNoValue.
    if(!(row.price > 0.0) || property.contractSize <= 0 || !db->m_sys_CurrencyExchangeRate_table) {
        return 0.0;
    }
    auto& rates = *db->m_sys_CurrencyExchangeRate_table;
    const auto rate = rates.GetExchangeRate(property.currency, account.currency);
    if(rate == rates.GetIndexByPrimary().end() || !(rate->rate > 0.0)) {
        return 0.0;
    }
    // For example, a price of 12.5 with a contract size of 100 at a rate of 1 gives 1250 per unit.
    return row.price * property.contractSize * rate->rate;
}

// The most whole units whose value, in cents as the market books it, the money pays.
int UnitsPaidFor(double money, double unitValue)
{
    if(!(money > 0.0) || !(unitValue > 0.0)) {
        return 0;
    }
    // The cap of 1e9 keeps the int cast in range. The division only gives a first estimate, which
    // the two loops correct against the cent-rounded cost.
    int units = WholeUnits(std::min(money / unitValue, 1e9));
    // For example, with money of 100 and a unit value of 33.333, the estimate is 3. Three units
    // cost 99.999, which rounds to 100.00 and is not above 100, so 3 stays. Four units cost
    // 133.33, so 3 is returned.
    while(units > 0 && RoundToCents(units * unitValue) > money + kCentSlack) {
        --units;
    }
    while(RoundToCents((units + 1) * unitValue) <= money + kCentSlack) {
        ++units;
    }
    return units;
}

} // namespace

Range CalcRange(RecordStore* db, const SymbolInventory& row, int mode)
{
    Range range;
    // Every mode other than eApply is treated as a release. Its range is the user inventory's
    // whole financed units, or 0 when there is no user inventory.
    if(mode != eApply) {
        range.limit = eFinanced;
        range.maximum = row.GetUserInventory(db) ? WholeUnits(row.cachedUserInventory->financedQuantity) : 0;
        return range;
    }
    // The range stays eNoValue with maximum 0 until a unit value is known.
    range.limit = eNoValue;
    if(!row.GetSymbolInfo(db) || !row.cachedSymbolInfo->GetSymbolProperty(db) ||
       !row.cachedSymbolInfo->GetAccount(db)) {
        return range;
    }
    const user_Account& account = *row.cachedSymbolInfo->cachedAccount;
    range.unitValue = UnitValue(db, row, *row.cachedSymbolInfo->cachedSymbolProperty, account);
    // freeMoney is set before the unit-value check, so it is still filled when the unit value is
    // 0.
    range.freeMoney = RoundToCents(AccountDialogRules::OutMoney(account));
    if(!(range.unitValue > 0.0)) {
        return range;
    }
    const int offered = WholeUnits(row.inventoryAvailable);
    const int paid = UnitsPaidFor(range.freeMoney, range.unitValue);
    // When the two limits are equal, the bound is named eVendorGoods. For example, 5 units paid
    // for and 8 offered gives eFreeMoney with a maximum of 5.
    range.limit = paid < offered ? eFreeMoney : eVendorGoods;
    range.maximum = std::min(paid, offered);
    return range;
}

wxString RangeText(const Range& range)
{
    wxString bound;
    switch(range.limit) {
    case eVendorGoods:
        bound = _("what the vendor offers");
        break;
    case eFreeMoney:
        bound = wxString::Format(_("free money %s at %s a unit"), FormatMoney(range.freeMoney),
                                 FormatMoney(range.unitValue));
        break;
    // eNoValue returns before the maximum is looked at.
    case eNoValue:
        return _("None: the goods have no price to pay");
    case eFinanced:
        bound = _("what is financed");
        break;
    }
    // A maximum of 0 states only the bound, prefixed "None".
    if(range.maximum < 1) {
        return wxString::Format(_("None: %s"), bound);
    }
    return wxString::Format(_("1 ~ %d (%s)"), range.maximum, bound);
}

wxString QuantityErrorText(const Range& range, double quantity)
{
    const bool beyond = quantity > range.maximum;
    // The money message is used only under the free-money bound, when the quantity is beyond the
    // maximum or nothing is affordable. Every other refusal states just the range.
    if(range.limit == eFreeMoney && (beyond || range.maximum < 1)) {
        return wxString::Format(_("Not enough money: free money %s pays for %d at %s a unit"),
                                FormatMoney(range.freeMoney), range.maximum, FormatMoney(range.unitValue));
    }
    return wxString::Format(_("Quantity Error! (1~%d)"), range.maximum);
}

const SymbolInventory* FindVendorRow(RecordStore* db, int symbolId, int keyB)
{
    if(!db || !db->m_SymbolInventory_table) {
        return nullptr;
    }
    const auto range = db->m_SymbolInventory_table->GetIndex<BySymbolId>().equal_range(symbolId);
    for(auto it = range.first; it != range.second; ++it) {
        if(it->inventoryKeyB == keyB) {
            return &*it;
        }
    }
    return nullptr;
}

sFFixFinancingGoods MakeRequest(int accountKey, const SymbolInventory& row, int mode, double quantity)
{
    sFFixFinancingGoods request{};
    request.accountKey = accountKey;
    request.symbolId = row.symbolId;
    request.inventoryKeyA = row.inventoryKeyA;
    request.inventoryKeyB = row.inventoryKeyB;
    // A release is sent as a negative quantity.
    request.quantity = mode == eApply ? quantity : -quantity;
    return request;
}

TypedNumber::Reading ReadQuantity(const Range& range, const wxString& text)
{
    TypedNumber::Reading quantity = TypedNumber::Read(text, TypedNumber::Quantity(_("Quantity")));
    // Only readings that parsed are range-checked. When the maximum is below 1, every quantity is
    // refused.
    if(quantity.Ok() && (quantity.value < 1 || quantity.value > range.maximum)) {
        quantity.outcome = TypedNumber::eRefused;
        quantity.reason = QuantityErrorText(range, quantity.value);
    }
    return quantity;
}

} // namespace FinancingGoodsRules
