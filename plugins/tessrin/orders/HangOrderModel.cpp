/*
 * Turns one hang order into the cell of a pane column: codes and names as they are, unit and side
 * translated from their stored keys, quantities formatted as money, and the price with the
 * symbol's decimals.
 */
#include "orders/HangOrderModel.h"

#include "db/NumberFormat.h"
#include "db/TypedNumber.h"

#include <wx/intl.h>

HangOrderModel::HangOrderModel(RecordStore* db, int priceDecimals)
    : RecordListModel(db, &m_rows, eColumnCount, "HangOrderModel"), m_priceDecimals(priceDecimals)
{}

void HangOrderModel::GetRecordValue(const HangOrder& order, unsigned int column, wxVariant& value) const
{
    switch(column) {
    case eOrderCode:
        value = order.orderCode;
        break;
    case eSymbolName:
        value = order.symbolName;
        break;
    case eUnitName:
        value = wxGetTranslation(order.unitName);
        break;
    case eQuantityRemaining:
        value = FormatMoney(order.GetQuantityRemaining());
        break;
    case eQuantityComplete:
        value = FormatMoney(order.quantityComplete);
        break;
    case eBsCode:
        value = wxGetTranslation(order.bsCode);
        break;
    case ePriceOrder:
        value = TypedNumber::Text(order.priceOrder, m_priceDecimals);
        break;
    case eStoreName:
        value = order.storeName;
        break;
    case eQuantityOrder:
        // A plain number, left as a double; the pane gives this column a text renderer.
        value = order.quantityOrder;
        break;
    case eOpBuy:
        value = _("ZaiPai");
        break;
    case eOpPrice:
        value = _("HuanJia");
        break;
    // eRowNumber and any unknown column leave the value untouched here.
    default:
        break;
    }
}
