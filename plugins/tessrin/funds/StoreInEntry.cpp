/*
 * Turns the symbol, quantity and warehouse a trader typed into a new local store-in order. The
 * symbol must resolve to exactly one entry, and the quantity must read as a whole number within
 * range. A store code that no existing order uses is generated, and the order is inserted into the
 * factory. SplitStoreNames separately parses the comma-separated warehouse names that are kept in
 * the configuration.
 */
#include "funds/StoreInEntry.h"

#include "common/MakeLocalOrderCode.h"
#include "db/TypedNumber.h"
#include "funds/StoreOrderFactory.h"

#include <algorithm>
#include <wx/intl.h>

// A backslash makes the next character literal. For example, "A\,B,C" gives "A,B" and "C", "A,"
// gives "A" and an empty name, a trailing lone backslash is dropped, and empty text gives no names
// at all.
wxArrayString StoreInEntry::SplitStoreNames(const wxString& text)
{
    wxArrayString names;
    if(text.empty()) {
        return names;
    }
    wxString part;
    bool escaped = false;
    for(wxUniChar c : text) {
        if(escaped) {
            part += c;
            escaped = false;
        } else if(c == '\\') {
            escaped = true;
        } else if(c == ',') {
            names.Add(part);
            part.clear();
        } else {
            part += c;
        }
    }
    names.Add(part);
    return names;
}

namespace {

bool CodeTaken(const StoreOrderFactory& orders, const wxString& code)
{
    const auto& all = orders.GetIndexByPrimary();
    return std::any_of(all.begin(), all.end(),
                       [&](const StoreOrder& order) { return order.storeCode == code; });
}

// The chosen index counts only if that entry's name equals the text. Otherwise the text must match
// exactly one name: no match, or two symbols sharing the name, gives nullptr.
const StoreInEntry::Symbol* FindSymbol(const std::vector<StoreInEntry::Symbol>& symbols, int chosen,
                                       const wxString& text)
{
    if(text.empty()) {
        return nullptr;
    }
    if(chosen >= 0 && static_cast<std::size_t>(chosen) < symbols.size() && symbols[chosen].name == text) {
        return &symbols[chosen];
    }
    const auto named = [&](const StoreInEntry::Symbol& entry) { return entry.name == text; };
    const auto first = std::find_if(symbols.begin(), symbols.end(), named);
    if(first == symbols.end() || std::find_if(first + 1, symbols.end(), named) != symbols.end()) {
        return nullptr;
    }
    return &*first;
}

} // namespace

StoreInEntry::Result StoreInEntry::Add(const std::vector<Symbol>& symbols, int chosen,
                                       const wxString& symbolText, const wxString& quantityText,
                                       const wxString& storeName, int userId, StoreOrderFactory& orders)
{
    const Symbol* symbol = FindSymbol(symbols, chosen, symbolText);
    if(!symbol) {
        return {false, _("Symbol Invalid"), -1};
    }
    const TypedNumber::Reading typed =
        TypedNumber::Read(quantityText, TypedNumber::Quantity(_("Quantity"), 1, UINT32_MAX));
    if(!typed.Ok()) {
        return {false, typed.reason, -1};
    }
    const auto quantity = static_cast<unsigned long long>(typed.value);
    StoreOrder order;
    order.localId = orders.NextLocalId();
    order.userId = userId;
    order.symbolId = symbol->symbolId;
    order.symbolCode = symbol->name;
    // Draws codes until one is unused. Each draw scans every existing order.
    do {
        order.storeCode = MakeLocalOrderCode();
    } while(CodeTaken(orders, order.storeCode));
    order.applyQuantity = static_cast<double>(quantity);
    order.quantity = static_cast<double>(quantity);
    order.storeTime = wxDateTime::Now();
    order.storeName = storeName;
    order.inoutStatus = StoreOrder::eStoreInPending;
    order.registStatus = 3;
    order.mortageStatus = 3;
    // A failed insert returns "not added" with an empty message and code 0, so the dialog shows
    // nothing.
    if(!orders.Insert(order, true).second) {
        return {false, wxEmptyString, 0};
    }
    return {true,
            wxString::Format(_("Store order %s added: %s, quantity %llu, warehouse %s"), order.storeCode,
                             order.symbolCode, quantity, storeName.empty() ? wxString("-") : storeName),
            0};
}
