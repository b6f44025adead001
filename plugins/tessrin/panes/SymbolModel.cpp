/*
 * Serves the quote board's rows to a wxDataView list, cell by cell, from a row table the model
 * owns (SymbolModelFactory) and the symbol, property and quote records in the RecordStore. The
 * model listens to two tables: price changes set each row's up or down mark and restart its flash,
 * and row-table changes are turned into the control's insert, append and delete calls. Repaints go
 * through DirtyRows, which gathers marked rows and cells and tells the control on a flush. Because
 * those marks hold row numbers, every step that moves rows (add, remove, any sort) flushes first.
 * Flashes are kept by symbol and in stamp order, so expiry only looks at the front.
 */
#include "panes/SymbolModel.h"

#include "common/Colours.h"
#include "db/DateTimeText.h"
#include "db/NumberFormat.h"
#include "db/RecordHash.h"
#include "db/RecordStore.h"
#include "db/TradeArithmetic.h"

#include <algorithm>
#include <pelmora/DrawingUtils.h>
#include <unordered_map>
#include <wx/imaglist.h>

namespace {
const wchar_t kDashes[] = L"\u2014\u2014\u2014";
const wxString kNameIndent = "   ";
} // namespace

SymbolModel::SymbolModel(RecordStore* db, wxImageList* images, RefreshClock* clock)
    : wxDataViewVirtualListModel(0), m_db(db), m_images(images), m_dirty(*this, clock)
{
    // The price trigger is added only when the store and its price table exist; the destructor
    // checks the same two so it removes exactly what was added.
    if(m_db && m_db->m_symbol_price_table) {
        m_db->m_symbol_price_table->AddActionTrigger(this);
    }
    m_rows.AddActionTrigger(this);
}

SymbolModel::~SymbolModel()
{
    if(m_db && m_db->m_symbol_price_table) {
        m_db->m_symbol_price_table->RemoveActionTrigger(this);
    }
    m_rows.RemoveActionTrigger(this);
}

const symbol_Info* SymbolModel::GetSymbolAt(unsigned int row) const
{
    // A row number past the end gives null, so callers get null rather than a symbol.
    const SymbolModelRow* node = m_rows.GetAt(row);
    return node ? node->m_pSymbolInfo : nullptr;
}

int SymbolModel::GetSymbolRow(const symbol_Info* symbol) const
{
    return m_rows.GetPosition(m_rows.FindBySymbol(symbol));
}

wxArrayString SymbolModel::GetSymbolCodes() const
{
    wxArrayString codes;
    // One code per row in display order; a row without a symbol still adds an empty string, so
    // positions in the array stay equal to row numbers.
    for(const SymbolModelRow& row : m_rows.GetIndex<BySequence>()) {
        codes.Add(row.m_pSymbolInfo ? row.m_pSymbolInfo->symbolCode : wxString());
    }
    return codes;
}

const symbol_price* SymbolModel::QuoteOf(const symbol_Info& symbol) const
{
    // The property and then its price are loaded into the records' caches; either one missing
    // gives null, and callers then leave the cell empty.
    if(!symbol.GetSymbolProperty(m_db)) {
        return nullptr;
    }
    const symbol_Property& property = *symbol.cachedSymbolProperty;
    if(!property.GetSymbolPrice(m_db)) {
        return nullptr;
    }
    return property.cachedSymbolPrice.Get();
}

bool SymbolModel::ShowsDashes(const symbol_price& quote)
{
    // A NaN last price compares unequal to 0 and shows as a number.
    return quote.lastPrice == 0.0;
}

double SymbolModel::SpreadPrice(const symbol_Info& symbol, int points, int digits)
{
    // Market '2' trades at the last price itself: its bid and ask are that price.
    return symbol.marketType == '2' ? 0.0 : PointsToPrice(points, digits);
}

void SymbolModel::GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const
{
    const symbol_Info* symbol = GetSymbolAt(row);
    // Unknown rows and columns leave `value` untouched.
    if(!symbol || column >= eColumnCount) {
        return;
    }
    const symbol_price* quote = QuoteOf(*symbol);
    if(!quote) {
        return;
    }
    // While quotes are off every figure is blanked, but the name column is still filled so the
    // board keeps listing its symbols.
    if(!m_quotesLive && column != eSymbol) {
        value = wxString();
        return;
    }
    const int digits = quote->digits;
    switch(column) {
    case eSymbol: {
        wxString name;
        // When the quote has no property, whatever string the caller already put in `value` is
        // kept as the name.
        if(quote->GetSymbolProperty(m_db)) {
            name = quote->cachedSymbolProperty->symbolName;
        } else if(value.GetType() == "string") {
            name = value.GetString();
        }
        const SymbolModelRow* node = m_rows.GetAt(row);
        // Icons 0, 1 and 2 are up, down and no change. An image list holding fewer icons gives an
        // empty icon instead of an out-of-range lookup.
        const int image = node->m_mark == eUp ? 0 : node->m_mark == eDown ? 1 : 2;
        wxIcon icon;
        if(m_images && image < m_images->GetImageCount()) {
            icon = m_images->GetIcon(image);
        }
        value << wxDataViewIconText(kNameIndent + name, icon);
        break;
    }
    case eBid:
        // Bid is the last price minus the bid spread and ask is the last price plus the ask
        // spread. For market '2' the spread is 0, so both equal the last price.
        value = ShowsDashes(*quote)
                    ? wxString(kDashes)
                    : FormatPrice(quote->lastPrice - SpreadPrice(*symbol, symbol->bidSpreadPoints, digits),
                                  digits);
        break;
    case eAsk:
        value = ShowsDashes(*quote)
                    ? wxString(kDashes)
                    : FormatPrice(quote->lastPrice + SpreadPrice(*symbol, symbol->askSpreadPoints, digits),
                                  digits);
        break;
    case eSettlementPrice:
        value = FormatPrice(symbol->settlementPrice, digits);
        break;
    case eHigh:
        value = FormatPrice(quote->highPrice, digits);
        break;
    case eLow:
        value = FormatPrice(quote->lowPrice, digits);
        break;
    case eLast:
        value = FormatPrice(quote->lastPrice, digits);
        break;
    case eTime:
        value = FormatTime(quote->quoteTime);
        break;
    default:
        break;
    }
}

bool SymbolModel::GetAttrByRow(unsigned int row, unsigned int column, wxDataViewItemAttr& attr) const
{
    const SymbolModelRow* node = m_rows.GetAt(row);
    if(!node || !m_quotesLive) {
        return false;
    }
    // The board follows the theme; its colours are those readable on it.
    const bool dark = DrawingUtils::IsDark(DrawingUtils::GetOutputPaneBgColour());
    const symbol_price* quote = node->m_pSymbolInfo ? QuoteOf(*node->m_pSymbolInfo) : nullptr;
    // This check comes before the column filter, so a stale row is greyed in every column,
    // including the name.
    if(quote && !quote->live) {
        // Not quoted since the market-data link came up: the whole row is
        // greyed and slanted, never in the colours of a moving price.
        attr.SetColour(Colours::StaleQuoteText(dark));
        attr.SetItalic(true);
        return false;
    }
    if(column != eBid && column != eAsk && column != eLast) {
        return false;
    }
    // Only rows that have moved get a price colour; eNoMark keeps the theme's text colour.
    if(node->m_mark == eUp || node->m_mark == eDown) {
        attr.SetColour(Colours::BoardPriceText(node->m_mark == eUp, dark));
    }
    // The flash background goes only on the three price columns, and only while the symbol's entry
    // is in m_highlights.
    if(IsHighlighted(node->m_pSymbolInfo)) {
        attr.SetBackgroundColour(Colours::HighlightedSymbolBackground(dark));
    }
    return false;
}

void SymbolModel::SetQuotesLive(bool live)
{
    if(live == m_quotesLive) {
        return;
    }
    m_quotesLive = live;
    // Every row is told, since each figure cell switches between blank and a number.
    for(unsigned int row = 0; row < m_rows.GetCount(); ++row) {
        RowChanged(row);
    }
}

void SymbolModel::afterAdd(const symbol_price& stored, CTransaction*, void*)
{
    OnQuote(nullptr, stored);
}

bool SymbolModel::beforeUpdate(const symbol_price& current, const symbol_price& next, CTransaction*, void*)
{
    OnQuote(&current, next);
    return true;
}

void SymbolModel::OnQuote(const symbol_price* current, const symbol_price& next)
{
    // A symbol can have several rows, and each one is marked and flashed.
    const auto range = m_rows.GetIndex<BySymbolId>().equal_range(next.symbolId);
    if(range.first == range.second) {
        return;
    }
    const wxDateTime now = Now();
    for(auto it = range.first; it != range.second; ++it) {
        const SymbolModelRow& row = *it;
        const int mark = row.m_mark;
        // For a first quote the old price is the new price, so the mark is left as it was. For
        // example, 10.0 to 10.5 sets eUp, 10.5 to 10.2 sets eDown, and an equal price keeps the
        // previous mark.
        const double lastPrice = current ? current->lastPrice : next.lastPrice;
        if(next.lastPrice > lastPrice) {
            row.m_mark = eUp;
        } else if(lastPrice > next.lastPrice) {
            row.m_mark = eDown;
        }
        // One entry per symbol, kept in stamp order: the newest at the back.
        auto& bySymbol = m_highlights.get<0>();
        const auto old = bySymbol.find(row.m_pSymbolInfo);
        const bool flashing = old != bySymbol.end();
        if(flashing) {
            // Erasing and then pushing back moves a symbol that is already flashing to the back
            // with a fresh stamp, so the front of the sequence stays the oldest.
            bySymbol.erase(old);
        }
        m_highlights.get<1>().push_back(SymbolHighlight{row.m_pSymbolInfo, now});
        // The BySymbolId iterator is projected onto the primary index, which is what GetPosition
        // takes.
        const int position = m_rows.GetPosition(m_rows.GetContainer().project<0>(it));
        if(position < 0) {
            continue;
        }
        // A flash that starts paints the whole row: the toolkit repaints a
        // cell's text area only, and the flash's background reaches past it.
        if(!current || !flashing || current->live != next.live || current->digits != next.digits) {
            m_dirty.MarkRow(static_cast<unsigned int>(position));
        } else {
            MarkQuoteCells(static_cast<unsigned int>(position), *current, next, mark != row.m_mark);
        }
    }
    if(m_flashListener) {
        m_flashListener();
    }
}

void SymbolModel::MarkQuoteCells(unsigned int row, const symbol_price& current, const symbol_price& next,
                                 bool markChanged)
{
    // A row told whole is measured again and painted in every column.
    if(markChanged) {
        m_dirty.MarkCell(row, eSymbol); // the arrow
    }
    // `!(a == b)` is true when either price is NaN, so a NaN price always repaints its cells.
    if(markChanged || !(next.lastPrice == current.lastPrice)) {
        for(unsigned int column : {eBid, eAsk, eLast}) {
            m_dirty.MarkCell(row, column);
        }
    }
    if(!(next.highPrice == current.highPrice)) {
        m_dirty.MarkCell(row, eHigh);
    }
    if(!(next.lowPrice == current.lowPrice)) {
        m_dirty.MarkCell(row, eLow);
    }
    // Two invalid times count as unchanged, and times are compared only when both are valid.
    if(next.quoteTime.IsValid() != current.quoteTime.IsValid() ||
       (next.quoteTime.IsValid() && next.quoteTime != current.quoteTime)) {
        m_dirty.MarkCell(row, eTime);
    }
}

void SymbolModel::afterAdd(const SymbolModelRow& stored, CTransaction*, void*)
{
    // The row is inserted before this call, so pending marks made under the old numbering are
    // flushed first.
    m_dirty.Flush(); // marks name rows by their number
    const int row = GetSymbolRow(stored.m_pSymbolInfo);
    wxASSERT_MSG_AT(row != (-1), "", __FILE__, __LINE__, "SymbolModel::afterAdd");
    if(row == -1) {
        return;
    }
    // A row that lands at the end is appended; anywhere else the rows below it shift down.
    if(static_cast<unsigned int>(row) + 1 == m_rows.GetCount()) {
        RowAppended();
    } else {
        RowInserted(static_cast<unsigned int>(row));
    }
}

void SymbolModel::afterUpdate(const SymbolModelRow& stored, CTransaction*, void*)
{
    const int row = GetSymbolRow(stored.m_pSymbolInfo);
    if(row != -1) {
        m_dirty.MarkRow(static_cast<unsigned int>(row));
    }
}

bool SymbolModel::beforeRemove(const SymbolModelRow& stored, CTransaction*, void*)
{
    // Flushed before the control drops the row, while the pending row numbers still match the
    // rows.
    m_dirty.Flush();
    const int row = GetSymbolRow(stored.m_pSymbolInfo);
    if(row != -1) {
        RowDeleted(static_cast<unsigned int>(row));
    }
    return true;
}

bool SymbolModel::IsHighlighted(const symbol_Info* symbol) const
{
    return m_highlights.get<0>().count(symbol) != 0;
}

bool SymbolModel::ExpireHighlights()
{
    const wxDateTime now = Now();
    auto& byAge = m_highlights.get<1>();
    // Stamps rise from front to back, so the first entry that is still young ends the loop. For
    // example, with kHighlightMs 500, an entry stamped 600 ms ago is expired and one stamped 120
    // ms ago stops the pass.
    while(!byAge.empty()) {
        const SymbolHighlight& oldest = byAge.front();
        const wxTimeSpan age = now - oldest.stamp;
        if(age.IsNegative() || age.GetMilliseconds() < kHighlightMs) {
            break;
        }
        // The whole row: the toolkit repaints a cell's text area only, and
        // the flash's background reaches past it.
        const int row = GetSymbolRow(oldest.symbol);
        if(row != -1) {
            m_dirty.MarkRow(static_cast<unsigned int>(row));
        }
        byAge.pop_front();
    }
    return byAge.empty();
}

int SymbolModel::GetMsToNextExpiry() const
{
    const auto& byAge = m_highlights.get<1>();
    if(byAge.empty()) {
        return kHighlightMs;
    }
    const wxTimeSpan age = Now() - byAge.front().stamp;
    if(age.IsNegative()) {
        return kHighlightMs;
    }
    // For example, an oldest flash 120 ms old gives 380, and one 700 ms old gives 0 rather than a
    // negative value.
    return static_cast<int>(std::max<wxLongLong>(0, kHighlightMs - age.GetMilliseconds()).GetValue());
}

void SymbolModel::SortByDefaultOrder()
{
    m_dirty.Flush(); // marks name rows by their number
    m_rows.SortRows([](const SymbolModelRow& a, const SymbolModelRow& b) {
        return a.m_pSymbolInfo->displayOrder < b.m_pSymbolInfo->displayOrder;
    });
}

void SymbolModel::SortByColumn(unsigned int column, bool ascending)
{
    m_dirty.Flush();     // marks name rows by their number
    wxUnusedVar(column); // every column orders by name
    for(const SymbolModelRow& row : m_rows.GetIndex<BySequence>()) {
        // Properties are loaded into the cache before sorting, so the comparator only reads cached
        // names. A symbol without a property sorts under the empty name.
        row.m_pSymbolInfo->GetSymbolProperty(m_db);
    }
    auto nameOf = [](const SymbolModelRow& row) -> wxString {
        const auto& property = row.m_pSymbolInfo->cachedSymbolProperty;
        return property ? property->symbolName : wxString();
    };
    auto less = [nameOf](const SymbolModelRow& a, const SymbolModelRow& b) {
        const int order = nameOf(a).Cmp(nameOf(b));
        // Equal names are ordered by record address, which keeps the order strict and the result
        // the same on every sort.
        return order != 0 ? order < 0 : a.m_pSymbolInfo < b.m_pSymbolInfo;
    };
    // Descending swaps the operands: the negated test would not be a strict
    // order, which a sort may not be given.
    if(ascending) {
        m_rows.SortRows(less);
    } else {
        m_rows.SortRows([less](const SymbolModelRow& a, const SymbolModelRow& b) { return less(b, a); });
    }
}

void SymbolModel::SortByCustomOrder(const wxArrayString& codes)
{
    if(codes.empty()) {
        return;
    }
    m_dirty.Flush(); // marks name rows by their number
    // Keys looked up once: a code's first place in the list, -1 when absent.
    std::unordered_map<wxString, int, RecordTextHash> places;
    // The list is walked backwards so a lower index overwrites a higher one. For example, with
    // codes [A, B, A], A gets 0.
    for(size_t i = codes.size(); i-- > 0;) {
        places[codes[i]] = static_cast<int>(i);
    }
    std::unordered_map<const symbol_Info*, int> keys;
    for(const SymbolModelRow& row : m_rows.GetIndex<BySequence>()) {
        const auto place = places.find(row.m_pSymbolInfo->symbolCode);
        // Unlisted codes get -1, so they sort ahead of every listed code.
        keys[row.m_pSymbolInfo] = place == places.end() ? -1 : place->second;
    }
    m_rows.SortRows([&keys](const SymbolModelRow& a, const SymbolModelRow& b) {
        const int ka = keys.at(a.m_pSymbolInfo);
        const int kb = keys.at(b.m_pSymbolInfo);
        return ka != kb ? ka < kb : a.m_pSymbolInfo < b.m_pSymbolInfo;
    });
}
