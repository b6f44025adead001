#include "panes/SummaryBand.h"

#include "panes/HoldDetailModel.h"

#include <algorithm>
#include <optional>
#include <pelmora/DrawingUtils.h>
#include <pelmora/TextLayouts.h>
#include <pelmora/ThinRule.h>
#include <pelmora/pmDataViewCtrl.h>
#include <wx/control.h>
#include <wx/dataview.h>
#include <wx/dc.h>
#include <wx/graphics.h>

namespace {
// Clips to the band and restores the toolkit's own clip afterwards. A
// renderer's cached DC keeps the size the list had when the DC was made:
// a wxDCClipper would restore that stale box and hide whatever the toolkit
// draws next beyond it (the cell texts of the right-hand columns).
class BandClip
{
public:
    BandClip(wxDC& dc, const wxRect& band) : m_context(dc.GetGraphicsContext())
    {
        if(m_context) {
            m_context->PushState();
            m_context->Clip(band.x, band.y, band.width, band.height);
        } else {
            m_clipper.emplace(dc, band);
        }
    }
    ~BandClip()
    {
        if(m_context) {
            m_context->PopState();
        }
    }
    BandClip(const BandClip&) = delete;
    BandClip& operator=(const BandClip&) = delete;

private:
    wxGraphicsContext* m_context;
    std::optional<wxDCClipper> m_clipper;
};

// The cell's rectangle is centred in its row: the band reaches past it to
// the row's edges, where the toolkit clips it.
constexpr int kRowBleed = 2;
constexpr int kTextMargin = 2;

wxColour RuleColour(const pmDataViewCtrl& ctrl)
{
    const wxColour background = ctrl.GetBackgroundColour();
    return DrawingUtils::IsDark(background) ? DrawingUtils::LightColour(background, 4.0f)
                                            : DrawingUtils::DarkColour(background, 4.0f);
}

// The column's part of the cell's row.
wxRect ColumnBand(const wxRect& cell, const pmDataViewCtrl& ctrl, const wxDataViewColumn& column)
{
    return wxRect(SummaryBand::ColumnLeft(ctrl, column), cell.y - kRowBleed, column.GetWidth(),
                  cell.height + 2 * kRowBleed);
}
} // namespace

int SummaryBand::ColumnLeft(const pmDataViewCtrl& ctrl, const wxDataViewColumn& column)
{
    return ctrl.GetColumnEdge(column).left;
}

void SummaryBand::Paint(wxDC& dc, const wxRect& cell, pmDataViewCtrl& ctrl, const wxDataViewColumn& column,
                        const user_Account& account)
{
    auto* model = dynamic_cast<HoldDetailModel*>(ctrl.GetModel());
    if(!model) {
        return;
    }
    const wxRect band = ColumnBand(cell, ctrl, column);
    {
        const BandClip clip(dc, band);
        const wxDCBrushChanger brush(dc, wxBrush(model->GetSummaryBackground()));
        const wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
        dc.DrawRectangle(band);
    }
    if(ctrl.HasFlag(wxDV_HORIZ_RULES)) {
        ThinRule::Draw(dc, RuleColour(ctrl), band, wxPoint(band.GetLeft(), band.GetBottom()),
                       wxPoint(band.GetRight() + 1, band.GetBottom()));
    }

    const wxDataViewColumn* first = ctrl.GetColumnByModelColumn(HoldDetailModel::eNumber);
    if(!first || ctrl.GetColumnEdge(*first).position > ctrl.GetColumnEdge(column).position) {
        return; // no money line left of column 0
    }
    const int lineLeft = ColumnLeft(ctrl, *first) + kTextMargin;
    const int lineEnd = LineEnd(ctrl, *first);
    if(ColumnLeft(ctrl, column) >= lineEnd) {
        return; // the columns of the group's sums
    }
    const wxFont& bold = model->GetMoneyLineFont(ctrl.GetFont());
    // Cut short rather than run under the sums.
    const HoldDetailModel::FittedLine& line =
        model->FitMoneyLine(account, dc, bold, lineEnd - lineLeft - kTextMargin);
    const int top = cell.y + (cell.height - line.extent.y) / 2;
    // A glyph may reach a little past its advance.
    const int textEnd = std::min(lineEnd, lineLeft + line.extent.x + line.extent.y);
    if(ColumnLeft(ctrl, column) >= textEnd) {
        return; // wholly past the text
    }
    const BandClip clip(dc, band);
    ctrl.GetTextLayouts().Draw(dc, line.shown, bold, model->GetSummaryTextColour(), wxPoint(lineLeft, top));
}

int SummaryBand::LineEnd(const pmDataViewCtrl& ctrl, const wxDataViewColumn& first)
{
    int end = ColumnLeft(ctrl, first);
    int sumLeft = -1;
    for(unsigned int i = 0; i < ctrl.GetColumnCount(); ++i) {
        const wxDataViewColumn* other = ctrl.GetColumn(i);
        if(other->IsHidden()) {
            continue;
        }
        const int left = ColumnLeft(ctrl, *other);
        end = std::max(end, left + other->GetWidth());
        const bool ownText = other != &first && HoldDetailModel::HasSummaryText(other->GetModelColumn());
        if(ownText && ctrl.GetColumnEdge(*other).position > ctrl.GetColumnEdge(first).position &&
           (sumLeft < 0 || left < sumLeft)) {
            sumLeft = left;
        }
    }
    return sumLeft >= 0 ? sumLeft : end;
}

void SummaryBand::PaintRule(wxDC& dc, const wxRect& cell, pmDataViewCtrl& ctrl,
                            const wxDataViewColumn& column)
{
    const wxRect band = ColumnBand(cell, ctrl, column);
    ThinRule::Draw(dc, RuleColour(ctrl), band, wxPoint(band.GetRight(), band.GetTop()),
                   wxPoint(band.GetRight(), band.GetBottom() + 1));
}
