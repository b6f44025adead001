/*
 * Holds the hang-order dialog's decisions apart from its window: the captions and titles of each
 * mode, the warehouse split, the typed-number rules, side words mapped back to their keys, and
 * Confirm. Confirm checks the symbol, then the mode, then the price. Mode 2 then replaces the
 * stored order's price by Upsert. Mode 0 also reads both quantities, draws a code no stored order
 * holds and inserts the new order.
 */
#include "orders/HangOrderEntry.h"

#include "common/MakeLocalOrderCode.h"
#include "orders/HangOrderFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <wx/intl.h>

wxString HangOrderEntry::ModeText(int mode)
{
    switch(mode) {
    case eGuaPai:
        return _("GuaPai");
    case eZaiPai:
        return _("ZaiPai");
    case eHuanJia:
        return _("HuanJia");
    default:
        return wxEmptyString;
    }
}

wxString HangOrderEntry::TitleText(int mode, const wxString& orderCode)
{
    if(mode == eZaiPai || mode == eHuanJia) {
        // For mode 2 and code A1 this gives the translated "HuanJia" followed by "[A1]".
        return wxString::Format("%s[%s]", ModeText(mode), orderCode);
    }
    return ModeText(mode);
}

wxArrayString HangOrderEntry::SplitStoreNames(const wxString& text)
{
    // "North,South\,East" gives "North" and "South,East".
    return wxSplit(text, ',', '\\');
}

TypedNumber::Field HangOrderEntry::QuantityField(const wxString& name)
{
    return TypedNumber::Quantity(name, 1, UINT32_MAX);
}

TypedNumber::Field HangOrderEntry::PriceField(int decimals)
{
    return TypedNumber::RequiredPrice(_("Price"), decimals);
}

wxString HangOrderEntry::KeyOf(const wxString& shown)
{
    // wxTRANSLATE yields the untranslated key, which is compared through its translation, so a
    // catalogue's own word for Sell comes back as "Sell".
    for(const char* key : {wxTRANSLATE("Buy"), wxTRANSLATE("Sell"), wxTRANSLATE("Kg")}) {
        if(shown == wxGetTranslation(key)) {
            return key;
        }
    }
    return shown;
}

HangOrderEntry::Result HangOrderEntry::Confirm(int mode, const Fields& fields, HangOrderFactory& store,
                                               HangOrder* added, const wxString& orderCode, wxString* reason)
{
    wxString unused;
    wxString& why = reason ? *reason : unused;
    if(fields.symbolName.empty()) {
        return eSymbolInvalid;
    }
    // Any mode other than 0 and 2 returns here, before any field is read.
    if(mode != eGuaPai && mode != eHuanJia) {
        return eClose;
    }
    const TypedNumber::Reading typedPrice = TypedNumber::Read(fields.price, PriceField(fields.priceDecimals));
    if(!typedPrice.Ok()) {
        why = typedPrice.reason;
        return eBadPrice;
    }
    const double price = typedPrice.value;
    // Mode 2 leaves the quantities unread: only the copy's price changes, and a refused Upsert
    // gives eRefused.
    if(mode == eHuanJia) {
        const auto found = store.Find(orderCode);
        if(found == store.GetIndexByPrimary().end()) {
            return eOrderGone;
        }
        HangOrder changed = *found;
        changed.priceOrder = price;
        return store.Upsert(changed) ? ePriceChanged : eRefused;
    }
    double quantity = 0.0;
    double minQuantity = 0.0;
    const std::pair<const wxString*, double*> quantities[] = {{&fields.quantity, &quantity},
                                                              {&fields.minQuantity, &minQuantity}};
    // Qty is read before Min Qty, both by the same rule; the first refused one gives its reason.
    for(const auto& [text, value] : quantities) {
        const TypedNumber::Reading typed =
            TypedNumber::Read(*text, QuantityField(text == &fields.quantity ? _("Qty") : _("Min Qty")));
        if(!typed.Ok()) {
            why = typed.reason;
            return eBadQuantity;
        }
        *value = typed.value;
    }

    HangOrder order;
    // A code already stored would make the insert fail and lose the order.
    bool free = false;
    // At most kCodeAttempts (100) codes are drawn.
    for(int attempt = 0; attempt < kCodeAttempts && !free; ++attempt) {
        order.orderCode = MakeLocalOrderCode();
        free = store.Find(order.orderCode) == store.GetIndexByPrimary().end();
    }
    if(!free) {
        return eNoFreeCode;
    }
    order.symbolName = fields.symbolName;
    // The unit is stored as its key; the list translates it for display.
    order.unitName = "Kg";
    order.quantityComplete = 0.0;
    order.bsCode = KeyOf(fields.side);
    order.priceOrder = price;
    order.storeName = fields.storeName;
    order.quantityOrder = quantity;
    order.minQuantity = minQuantity;
    order.effectiveDay = wxString(fields.effectiveDay).Trim(true).Trim(false);
    // A false second member means nothing was stored.
    if(!store.Insert(order, true).second) {
        return eRefused;
    }
    if(added) {
        *added = order;
    }
    return eAdded;
}
