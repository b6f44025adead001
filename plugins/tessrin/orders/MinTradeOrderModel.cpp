/*
 * Presents the binary-order table as data-view rows. Each cell's text comes from CellValue and
 * each colour from the tint helpers of MinTradeOrderCells. An update of a stored order refreshes
 * its row and, for state '2' with a resolvable symbol, plays the reminder sound. The sound player
 * is the one given at construction, or else the plugin's, looked up at each use.
 */
#include "orders/MinTradeOrderModel.h"

#include "common/IClientPlugin.h"
#include "db/CodeTexts.h"
#include "db/DateTimeText.h"
#include "db/LinkedSymbol.h"
#include "db/NumberFormat.h"
#include "orders/MinTradeOrderCells.h"

#include <platform/SoundPlayer.h>
#include <wx/intl.h>

using namespace MinTradeOrderCells;

MinTradeOrderModel::MinTradeOrderModel(RecordStore* db, SoundPlayer* sounds)
    : RecordListModel(db, db->m_trade_BinaryOrder_table.get(), eColumnCount, "MinTradeOrderModel"),
      m_sounds(sounds)
{}

// Returns the injected player first, then the plugin's when a plugin exists; with neither it
// returns null and no sound is played.
SoundPlayer* MinTradeOrderModel::Sounds() const
{
    if(m_sounds) {
        return m_sounds;
    }
    return g_plugin ? &g_plugin->GetSoundPlayer() : nullptr;
}

void MinTradeOrderModel::afterUpdate(const trade_BinaryOrder& stored, CTransaction* transaction,
                                     void* reserved)
{
    // A record not shown by this model maps to row -1, so there is nothing to redraw and no sound.
    const int row = GetRecordRow(Find(stored));
    if(row == -1) {
        return;
    }
    RowChanged(static_cast<unsigned int>(row));
    wxUnusedVar(transaction);
    wxUnusedVar(reserved);
    // The order is read back from the row after the refresh; the sound needs state '2' and symbol
    // info that GetSymbolInfo can resolve from the store.
    const trade_BinaryOrder* order = GetRecordAt(static_cast<unsigned int>(row));
    if(order && order->orderState == '2' && order->GetSymbolInfo(GetDatabase())) {
        if(SoundPlayer* sounds = Sounds()) {
            sounds->Play(kRemindSound);
        }
    }
}

bool MinTradeOrderModel::HasLinks(const trade_BinaryOrder& order) const
{
    return LinkedSymbol(order, GetDatabase()) != nullptr;
}

void MinTradeOrderModel::GetRecordValue(const trade_BinaryOrder& order, unsigned int column,
                                        wxVariant& value) const
{
    CellValue(order, column, value);
}

// Expects the order's cached symbol info and its cached property to be set, because both are read
// through directly for the symbol name, market name and digits.
void MinTradeOrderModel::CellValue(const trade_BinaryOrder& order, unsigned int column, wxVariant& value)
{
    const symbol_Property& property = *order.cachedSymbolInfo->cachedSymbolProperty;
    switch(column) {
    case eOrderCode:
        value = order.orderCode;
        break;
    case eSymbol:
        value = property.symbolName;
        break;
    case eMarketName:
        value = property.marketName;
        break;
    case ePeriodName:
        value = order.periodName;
        break;
    case eOpenTime:
        value = FormatTime(order.openTime);
        break;
    case eExpireTime:
        value = FormatTime(order.expireTime);
        break;
    case eSide:
        value = BinarySideText(order.side);
        break;
    case eProfitRate:
        // The rate is scaled to a percentage and formatted with no decimals, so 0.85 becomes 85
        // followed by "%".
        value = FormatPrice(order.profitRate * 100.0, 0, true) + "%";
        break;
    case eOpenPrice:
        value = FormatPrice(order.openPrice, property.digits);
        break;
    case eExpirePrice:
        // A running order has no expiry price yet.
        value = order.orderState == '3' ? wxString() : FormatPrice(order.expirePrice, property.digits);
        break;
    case eOrderAmount:
        // The amount is shown net of the charge: an amount of 100 with a charge of 2 shows 98.
        value = FormatMoney(order.orderAmount - order.charge);
        break;
    case eProfit:
        value = FormatMoney(order.profit);
        break;
    case eCharge:
        value = FormatMoney(order.charge, true);
        break;
    case eOrderStatus: {
        const wxString status = StatusValue(order);
        // An empty status leaves the variant exactly as the caller passed it.
        if(!status.empty()) {
            value = status;
        }
        break;
    }
    default:
        break;
    }
}

void MinTradeOrderModel::GetRecordAttr(const trade_BinaryOrder& order, unsigned int column,
                                       wxDataViewItemAttr& attr) const
{
    Tint tint = Tint::eNone;
    switch(column) {
    case eExpireTime:
        tint = ExpireTimeTint(order);
        break;
    case eProfit:
        tint = ProfitTint(order);
        break;
    case eOrderStatus: {
        const symbol_Property& property = *order.cachedSymbolInfo->cachedSymbolProperty;
        // The quote is passed only when the property can resolve it from the store; otherwise
        // StatusTint receives null.
        const symbol_price* price =
            property.GetSymbolPrice(GetDatabase()) ? property.cachedSymbolPrice.Get() : nullptr;
        tint = StatusTint(order, price);
        break;
    }
    default:
        break;
    }
    // Columns without a tint keep the data view's default colour.
    if(tint != Tint::eNone) {
        attr.SetColour(TintColour(tint));
    }
}
