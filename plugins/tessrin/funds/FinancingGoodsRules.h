#pragma once

#include "db/TypedNumber.h"

#include <tradeapi/FFixGoods.h>
#include <wx/string.h>

class RecordStore;
struct SymbolInventory;

// The sums and the request of goods financing; no windows.
namespace FinancingGoodsRules {

enum Mode { eApply = 0, eCancel = 1 };

// What sets the largest quantity.
enum Limit {
    eVendorGoods, // "Apply Goods": what the vendor still offers
    eFreeMoney,   // "Apply Goods": what the account's free money pays for
    eNoValue,     // "Apply Goods": no price, account or exchange rate to value the goods
    eFinanced,    // "Cancel Goods": what the account has financed
};

struct Range
{
    int maximum = 0;
    Limit limit = eFinanced;
    double unitValue = 0.0; // "Apply Goods": one unit's value in the account's currency
    double freeMoney = 0.0; // "Apply Goods": what the account may pay
};

// The largest quantity, as the market judges a financing: "Apply Goods"
// pays quantity x price x contract size (at the exchange rate into the
// account's currency) from the account's free money (withdrawable plus a
// floating loss) and takes no more than the vendor offers; "Cancel Goods"
// returns at most what is financed. Never negative.
Range CalcRange(RecordStore* db, const SymbolInventory& row, int mode);
// The range as the dialog shows it, with what bounds it.
wxString RangeText(const Range& range);
// Why a quantity outside the range is refused: money, where it is what
// keeps the quantity from being taken.
wxString QuantityErrorText(const Range& range, double quantity);
// The row of the same symbol whose key B is `keyB`, or null.
const SymbolInventory* FindVendorRow(RecordStore* db, int symbolId, int keyB);
// The request for `quantity` of the row; negative for a cancel.
sFFixFinancingGoods MakeRequest(int accountKey, const SymbolInventory& row, int mode, double quantity);
// The typed quantity by the rule of a typed number, refused outside the
// range with QuantityErrorText.
TypedNumber::Reading ReadQuantity(const Range& range, const wxString& text);

} // namespace FinancingGoodsRules
