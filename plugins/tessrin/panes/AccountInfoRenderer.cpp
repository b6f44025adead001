/*
 * Draws the hold-detail list's plain cells. SetValue takes either a text or, for a summary row, an
 * account whose column text comes from HoldDetailModel::GetSummaryText. RenderBackground paints
 * the account's SummaryBand, or the band's rule for other cells. Render then lays the text on top,
 * except for the money line, which the band itself paints. GetSize measures text through a cache
 * kept per font and style.
 */
#include "panes/AccountInfoRenderer.h"

#include "panes/HoldDetailModel.h"
#include "panes/SummaryBand.h"

#include <pelmora/pmDataViewCtrl.h>

namespace {
constexpr int kSummaryCellSize = 20;
constexpr int kTextMargin = 10;
} // namespace

AccountInfoRenderer::AccountInfoRenderer(pmDataViewCtrl* ctrl, const ListColumn& column)
    : pmDataViewTextRenderer("string", static_cast<wxDataViewCellMode>(column.mode),
                             column.alignment | wxALIGN_CENTRE_VERTICAL),
      m_column(column), m_ctrl(ctrl)
{}

HoldDetailModel* AccountInfoRenderer::GetModel() const
{
    return m_ctrl ? dynamic_cast<HoldDetailModel*>(m_ctrl->GetModel()) : nullptr;
}

bool AccountInfoRenderer::SetValue(const wxVariant& value)
{
    pmDataViewTextRenderer::SetValue(value);
    // Cleared on every value, so a renderer moving from a summary row to a bill row keeps no stale
    // account.
    m_account = nullptr;
    m_text.clear();
    HoldDetailModel* model = GetModel();
    if(!value.IsNull() && value.GetType() == "void*") {
        // The model hands out the account it has just found by the row's key.
        m_account = static_cast<const user_Account*>(value.GetVoidPtr());
        if(m_account && model) {
            m_text = model->GetSummaryText(*m_account, static_cast<unsigned int>(m_column.modelColumn));
        }
        return true;
    }
    // A bill row's value is plain text, read back as the base renderer stored it.
    m_text = GetText();
    return true;
}

bool AccountInfoRenderer::Render(wxRect cell, wxDC* dc, int state)
{
    RenderBackground(dc, cell);
    if(m_text.empty() || (m_account && m_column.modelColumn == HoldDetailModel::eNumber)) {
        return true; // the money line is part of the band
    }
    RenderText(m_text, 0, cell, dc, state);
    return true;
}

wxSize AccountInfoRenderer::GetSize() const
{
    // Column 0 of a summary row, and its cells without text, ask a fixed 20 by 20 pixels, so the
    // band's contents never set a column's width.
    if(m_account && (m_column.modelColumn == HoldDetailModel::eNumber || m_text.empty())) {
        return wxSize(kSummaryCellSize, kSummaryCellSize);
    }
    // An empty text is measured as one blank, so the row still gets a line's height; the width
    // gains 10 pixels, e.g. a 64-pixel text asks 74.
    const wxSize extent = TextSize(m_text.empty() ? wxString(" ") : m_text);
    return wxSize(extent.x + kTextMargin, extent.y);
}

wxSize AccountInfoRenderer::TextSize(const wxString& text) const
{
    const wxDataViewItemAttr& attr = GetAttr();
    // Bold and italic change the measure, so they join the cache key as bits 1 and 2, next to the
    // view's font.
    const int style = (attr.GetBold() ? 1 : 0) | (attr.GetItalic() ? 2 : 0);
    return m_sizes.Get(text, GetView() ? GetView()->GetFont() : wxNullFont, style,
                       [this](const wxString& measured) { return GetTextExtent(measured); });
}

void AccountInfoRenderer::RenderBackground(wxDC* dc, const wxRect& rect)
{
    // Without an account, a control or an owning column, the base background is painted; the rule
    // is added only when the control and column are both there.
    if(!m_account || !m_ctrl || !GetOwner()) {
        pmDataViewTextRenderer::RenderBackground(dc, rect);
        if(m_ctrl && GetOwner()) {
            SummaryBand::PaintRule(*dc, rect, *m_ctrl, *GetOwner());
        }
        return;
    }
    SummaryBand::Paint(*dc, rect, *m_ctrl, *GetOwner(), *m_account);
}
