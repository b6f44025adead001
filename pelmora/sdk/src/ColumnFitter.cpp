/*
 * Grows the program-sized columns of a list model to fit the widest value among the first
 * kMeasuredRows rows and the column title. A notifier on the model reports added, removed, cleared
 * and changed rows, and changed cells. ScheduleFit gathers any number of requests into one Fit
 * queued on the control, and changed rows wait for a timer that runs at most once a second. Fit
 * reads again only the rows that are new or changed since it last ran; a column's wanted width and
 * its fitted width only grow until the rows are replaced. Text widths are cached per row and
 * column, and in TextSizes under a digit shape when the font's digits share one width.
 */
#include "ColumnFitter.h"

#include "GtkTreeColumns.h"
#include "pelmora/pmDataViewTextRenderer.h"

#include <algorithm>
#include <wx/dataview.h>

namespace {
// How long changed rows wait before they are measured again.
constexpr int kChangedRowsDelayMs = 1000;
// A cell's text lies inside the renderer's padding (2 on each side), the
// list's column separator (4) and the rule between columns.
constexpr int kCellPadding = 10;
// Between a cell's icon and its text.
constexpr int kIconGap = 4;

// Tells the fitter what happens to the rows; the model owns it.
class RowWatcher : public wxDataViewModelNotifier
{
public:
    explicit RowWatcher(ColumnFitter& fitter) : m_fitter(fitter) {}

    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override
    {
        m_fitter.OnRowsAdded();
        return true;
    }
    bool ItemsAdded(const wxDataViewItem&, const wxDataViewItemArray&) override
    {
        m_fitter.OnRowsAdded();
        return true;
    }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override
    {
        m_fitter.OnRowsChanged();
        return true;
    }
    bool ItemsDeleted(const wxDataViewItem&, const wxDataViewItemArray&) override
    {
        m_fitter.OnRowsChanged();
        return true;
    }
    bool Cleared() override
    {
        m_fitter.OnRowsChanged();
        return true;
    }
    bool ItemChanged(const wxDataViewItem& item) override
    {
        m_fitter.OnRowChanged(item);
        return true;
    }
    bool ValueChanged(const wxDataViewItem& item, unsigned int column) override
    {
        m_fitter.OnCellChanged(item, column);
        return true;
    }
    void Resort() override {}

private:
    ColumnFitter& m_fitter;
};
} // namespace

ColumnFitter::ColumnFitter(wxDataViewCtrl& ctrl) : m_ctrl(ctrl)
{
    // Rows and cells that changed meanwhile are measured when the timer fires, or at any earlier
    // fit.
    m_changeTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ScheduleFit(); });
}

ColumnFitter::~ColumnFitter()
{
    Watch(nullptr);
}

// Resets m_measuredRows so that the first fit for the new model reads every row it measures.
void ColumnFitter::Watch(wxDataViewModel* model)
{
    if(m_model && m_watcher) {
        m_model->RemoveNotifier(m_watcher); // deletes it
    }
    m_watcher = nullptr;
    m_model = model;
    m_measuredRows = 0;
    if(m_model) {
        m_watcher = new RowWatcher(*this);
        m_model->AddNotifier(m_watcher);
        ScheduleFit();
    }
}

// A given width above 0 makes the column program-sized, with its table width and fitted width both
// set to it; otherwise the column is no longer tracked. Its wanted width and cached texts go in
// both cases.
void ColumnFitter::Track(const wxDataViewColumn& column)
{
    const int given = GtkTreeColumns::GetGivenWidth(&column);
    if(given > 0) {
        m_widths[&column] = Widths{given, given};
    } else {
        m_widths.erase(&column);
    }
    m_wanted.erase(&column);
    // A column made where one went measures its cells anew.
    for(auto measured = m_measured.begin(); measured != m_measured.end();) {
        // The cache is keyed by row and column pointer, so only this column's entries are erased.
        measured = measured->first.second == &column ? m_measured.erase(measured) : std::next(measured);
    }
    ScheduleFit();
}

// True only while the column still has the width the fitter last gave it; once the user drags it,
// or anything else changes it, the fitter leaves the column alone.
bool ColumnFitter::IsProgramSized(const wxDataViewColumn& column) const
{
    const auto found = m_widths.find(&column);
    return found != m_widths.end() && GtkTreeColumns::GetGivenWidth(&column) == found->second.fitted;
}

int ColumnFitter::TableWidth(const wxDataViewColumn& column) const
{
    const auto found = m_widths.find(&column);
    return found == m_widths.end() ? -1 : found->second.table;
}

// Setting the table width on a tracked column that has been resized hands the column back to the
// fitter. Example: table width 120 and fitted width 150, untouched: SetWidth(120) returns and
// keeps 150. Any other width is set as asked and ends program sizing.
void ColumnFitter::SetWidth(wxDataViewColumn& column, int width)
{
    const auto found = m_widths.find(&column);
    if(found != m_widths.end() && width == found->second.table) {
        if(IsProgramSized(column)) {
            return; // already the program's, perhaps fitted wider
        }
        found->second.fitted = width;
        ScheduleFit();
    }
    column.SetWidth(width);
}

// Many notices in one turn of the event loop lead to a single Fit.
void ColumnFitter::ScheduleFit()
{
    if(m_fitPending) {
        return;
    }
    m_fitPending = true;
    // Queued on the control: a control that goes first takes the call with it.
    m_ctrl.CallAfter([this] {
        m_fitPending = false;
        Fit();
    });
}

void ColumnFitter::OnRowsAdded()
{
    // Once kMeasuredRows rows are measured, added rows cause no fit.
    if(m_measuredRows < kMeasuredRows) {
        ScheduleFit();
    }
}

// Returns the changed row's index, or kMeasuredRows when the change is to be ignored: a model that
// is not a list model, or a row not yet measured or below the measured ones.
unsigned int ColumnFitter::ChangedRow(const wxDataViewItem& item)
{
    auto* rows = dynamic_cast<wxDataViewListModel*>(m_model);
    const unsigned int row = rows ? rows->GetRow(item) : kMeasuredRows;
    if(row >= std::min(m_measuredRows, kMeasuredRows)) {
        return kMeasuredRows; // not measured yet, or below the rows that are
    }
    // Prices change many times a second: their rows are measured again once
    // a second at most.
    if(!m_changeTimer.IsRunning()) {
        m_changeTimer.StartOnce(kChangedRowsDelayMs);
    }
    return row;
}

void ColumnFitter::OnRowChanged(const wxDataViewItem& item)
{
    const unsigned int row = ChangedRow(item);
    if(row < kMeasuredRows) {
        m_changedRows.set(row);
    }
}

void ColumnFitter::OnCellChanged(const wxDataViewItem& item, unsigned int modelColumn)
{
    const unsigned int row = ChangedRow(item);
    // A cell is not recorded when its whole row is already marked.
    if(row < kMeasuredRows && !m_changedRows.test(row)) {
        m_changedCells.emplace(row, modelColumn);
    }
}

// Fitted widths are kept; a column never shrinks here.
void ColumnFitter::OnRowsChanged()
{
    // The rows near the top may be others now.
    m_measuredRows = 0;
    m_changedRows.reset();
    m_changedCells.clear();
    m_wanted.clear();
    ScheduleFit();
}

void ColumnFitter::Fit()
{
    auto* rows = dynamic_cast<wxDataViewListModel*>(m_model);
    // A model that is not a list model has no rows read, and its columns fit only their titles.
    const unsigned int count = rows ? std::min(rows->GetCount(), kMeasuredRows) : 0;
    const unsigned int from = std::min(m_measuredRows, count);
    for(unsigned int position = 0; position < m_ctrl.GetColumnCount(); ++position) {
        wxDataViewColumn* column = m_ctrl.GetColumn(position);
        if(!column || !IsProgramSized(*column)) {
            continue;
        }
        // A running maximum per column that survives between fits, so the rows skipped below still
        // count.
        int& wanted = m_wanted[column];
        const unsigned int modelColumn = column->GetModelColumn();
        for(unsigned int row = 0; row < count; ++row) {
            // Example: with 10 rows measured, 15 now counted and row 3 changed, rows 3 and 10 to
            // 14 are read again.
            if(row < from && !m_changedRows.test(row) && m_changedCells.count({row, modelColumn}) == 0) {
                continue; // measured, and as it was
            }
            wxVariant value;
            rows->GetValueByRow(value, row, modelColumn);
            wxDataViewItemAttr attr;
            rows->GetAttrByRow(row, modelColumn, attr);
            wanted = std::max(wanted, ValueWidth(*column, row, value, attr.GetBold()));
        }
        const int needed = std::max(wanted, GtkTreeColumns::GetTitleWidth(column));
        Widths& widths = m_widths[column];
        // Widths only grow; a narrower need leaves the column as it is.
        if(needed > widths.fitted) {
            widths.fitted = needed;
            column->SetWidth(needed);
        }
    }
    m_measuredRows = count;
    m_changedRows.reset();
    m_changedCells.clear();
}

int ColumnFitter::ValueWidth(wxDataViewColumn& column, unsigned int row, const wxVariant& value, bool bold)
{
    if(value.IsNull()) {
        return 0;
    }
    wxDataViewRenderer* renderer = column.GetRenderer();
    if(auto* custom = dynamic_cast<wxDataViewCustomRenderer*>(renderer)) {
        // A drawn cell says itself how wide it wants to be.
        custom->SetValue(value);
        // The custom renderer gives its size for the value just set, plus the cell's padding.
        return custom->GetSize().x + kCellPadding;
    }
    wxString text;
    int icon = 0;
    if(value.GetType() == wxDataViewIconTextRenderer::GetDefaultType()) {
        wxDataViewIconText iconText;
        iconText << value;
        text = iconText.GetText();
        // An icon that is set adds its width and the gap before the text.
        icon = iconText.GetIcon().IsOk() ? iconText.GetIcon().GetWidth() + kIconGap : 0;
    } else {
        text = pmDataViewTextRenderer::ValueText(value);
    }
    if(text.empty()) {
        return 0;
    }
    return TextWidth(column, row, text, bold) + icon + kCellPadding;
}

int ColumnFitter::TextWidth(const wxDataViewColumn& column, unsigned int row, const wxString& text, bool bold)
{
    const wxFont& listFont = m_ctrl.GetFont();
    // A new list font makes every cached width and digit check stale.
    if(listFont != m_measuredFont) {
        m_measured.clear();
        m_measuredFont = listFont;
        m_evenDigits[0] = m_evenDigits[1] = -1;
    }
    Measured& measured = m_measured[{row, &column}];
    // A cache hit needs the same text and boldness, and a width above 0.
    if(measured.width > 0 && measured.bold == bold && measured.text == text) {
        return measured.width;
    }
    wxFont font = listFont;
    if(bold) {
        font.MakeBold();
    }
    // Prices change every second, the shapes of their texts seldom.
    const wxString key = EvenDigits(font, bold) ? TextSizes::DigitShape(text) : text;
    const int width = m_sizes
                          .Get(key, listFont, bold ? 1 : 0,
                               [&](const wxString&) {
                                   // On a miss the actual text, not its shape, is measured with
                                   // the bold or regular font.
                                   int x = 0;
                                   int y = 0;
                                   m_ctrl.GetTextExtent(text, &x, &y, nullptr, nullptr, &font);
                                   return wxSize(x, y);
                               })
                          .GetWidth();
    measured = Measured{text, bold, width};
    return width;
}

bool ColumnFitter::EvenDigits(const wxFont& font, bool bold)
{
    // -1 means not yet checked for this weight; 0 and 1 keep the answer until the list font
    // changes.
    int& even = m_evenDigits[bold ? 1 : 0];
    if(even < 0) {
        even = TextSizes::EvenDigits(m_ctrl, &font) ? 1 : 0;
    }
    return even == 1;
}
