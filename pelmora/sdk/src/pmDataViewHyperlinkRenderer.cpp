/*
 * Renders a cell as one or more texts placed left to right, kTextGap pixels apart. In an
 * "arrstring" value, every non-empty text not ending in "-" is a link drawn in the link colour,
 * and a trailing "-" marks plain text and is not shown. One layout routine serves sizing, drawing
 * and hit testing, with text sizes cached in m_sizes and fonts cached per bold and underline. A
 * mouse activation re-reads the clicked row, finds the text under the pointer and queues
 * wxEVT_DATAVIEW_LINK_CLICKED carrying that text's index.
 */
#include "pelmora/pmDataViewHyperlinkRenderer.h"

#include "pelmora/pmDataViewTextRenderer.h"

#include <algorithm>
#include <optional>
#include <wx/dc.h>
#include <wx/settings.h>

namespace {
constexpr int kTextGap = 8; // between two texts of one cell
} // namespace

pmDataViewHyperlinkRenderer::pmDataViewHyperlinkRenderer(wxDataViewCellMode mode, int align)
    : wxDataViewCustomRenderer("arrstring", mode, align)
{}

void pmDataViewHyperlinkRenderer::HookMouseEvent()
{
    // The toolkit hands clicks on a cell only to activatable cells.
    SetMode(wxDATAVIEW_CELL_ACTIVATABLE);
}

// The texts are split once here so Render need not redo it.
bool pmDataViewHyperlinkRenderer::SetValue(const wxVariant& value)
{
    m_value = value;
    m_texts = ValueTexts(value);
    return true;
}

bool pmDataViewHyperlinkRenderer::GetValue(wxVariant& value) const
{
    value = m_value;
    return true;
}

bool pmDataViewHyperlinkRenderer::IsCompatibleVariantType(const wxString& variantType) const
{
    return pmDataViewTextRenderer::IsTextType(variantType);
}

// A null value gives no texts and an "arrstring" gives its items unchanged. Any other type gives
// its single formatted text, or none when that text is empty.
wxArrayString pmDataViewHyperlinkRenderer::ValueTexts(const wxVariant& value)
{
    if(value.IsNull()) {
        return wxArrayString();
    }
    if(value.GetType() == "arrstring") {
        return value.GetArrayString();
    }
    wxArrayString texts;
    const wxString text = pmDataViewTextRenderer::ValueText(value);
    if(!text.empty()) {
        texts.Add(text);
    }
    return texts;
}

// For {"Buy", "Sell-"} only "Buy" is a link. A value of any other type never has links.
bool pmDataViewHyperlinkRenderer::IsLink(const wxVariant& value, const wxString& text)
{
    return !value.IsNull() && value.GetType() == "arrstring" && !text.empty() && !text.EndsWith("-");
}

wxString pmDataViewHyperlinkRenderer::ShownText(const wxVariant& value, const wxString& text)
{
    // Only an "arrstring" item loses its trailing "-"; a plain string "x-" is shown as it is.
    const bool marked = !value.IsNull() && value.GetType() == "arrstring" && text.EndsWith("-");
    return marked ? text.Left(text.length() - 1) : text;
}

wxWindow* pmDataViewHyperlinkRenderer::GetCtrl() const
{
    const wxDataViewColumn* column = GetOwner();
    return column ? column->GetOwner() : nullptr;
}

wxFont pmDataViewHyperlinkRenderer::GetTextFont(bool bold) const
{
    const wxWindow* ctrl = GetCtrl();
    wxFont font = ctrl ? ctrl->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if(bold) {
        font.MakeBold();
    }
    return font;
}

// Widths of 30 and 40 at cell.x 10 give rects at x 10 and x 48. Each text is centred vertically: a
// height of 14 in a 20-pixel cell starts 3 pixels down.
std::vector<wxRect> pmDataViewHyperlinkRenderer::LayoutTexts(const wxVariant& value, const wxRect& cell,
                                                             bool bold) const
{
    std::vector<wxRect> rects;
    const wxWindow* ctrl = GetCtrl();
    if(!ctrl) {
        return rects;
    }
    // Measured with the font they are drawn in; underlining changes no width.
    std::optional<wxFont> font;
    auto measure = [&](const wxString& shown) {
        if(!font) {
            font = GetTextFont(bold);
        }
        int width = 0;
        int height = 0;
        ctrl->GetTextExtent(shown, &width, &height, nullptr, nullptr, &*font);
        return wxSize(width, height);
    };
    int x = cell.x;
    for(const wxString& text : ValueTexts(value)) {
        // Sizes are cached per shown text, control font and boldness.
        const wxSize size = m_sizes.Get(ShownText(value, text), ctrl->GetFont(), bold ? 1 : 0, measure);
        rects.emplace_back(x, cell.y + (cell.height - size.y) / 2, size.x, size.y);
        x += size.x + kTextGap;
    }
    return rects;
}

// Lays out at x 0, so x is taken relative to the cell's left edge. A point in a gap, or on a text
// that is not a link, gives -1.
int pmDataViewHyperlinkRenderer::LinkAt(const wxVariant& value, int x, bool bold) const
{
    const wxArrayString texts = ValueTexts(value);
    const std::vector<wxRect> rects = LayoutTexts(value, wxRect(), bold);
    for(size_t i = 0; i < rects.size(); ++i) {
        if(x >= rects[i].GetLeft() && x <= rects[i].GetRight()) {
            return IsLink(value, texts[i]) ? static_cast<int>(i) : -1;
        }
    }
    return -1;
}

wxSize pmDataViewHyperlinkRenderer::GetSize() const
{
    const wxWindow* ctrl = GetCtrl();
    if(!ctrl) {
        return wxSize(0, 0);
    }
    const bool bold = GetAttr().GetBold();
    // The height is at least that of a space, so a cell with no texts keeps a line's height.
    int height = m_sizes
                     .Get(" ", ctrl->GetFont(), bold ? 1 : 0,
                          [&](const wxString& space) {
                              const wxFont font = GetTextFont(bold);
                              int spaceWidth = 0;
                              int spaceHeight = 0;
                              ctrl->GetTextExtent(space, &spaceWidth, &spaceHeight, nullptr, nullptr, &font);
                              return wxSize(spaceWidth, spaceHeight);
                          })
                     .y;
    int width = 0;
    for(const wxRect& rect : LayoutTexts(m_value, wxRect(), bold)) {
        // Widths of 30 and 40 give a last rect from 38 to 77, so the width is 78.
        width = rect.GetRight() + 1;
        height = std::max(height, rect.height);
    }
    return wxSize(width, height);
}

bool pmDataViewHyperlinkRenderer::Render(wxRect cell, wxDC* dc, int state)
{
    RenderBackground(dc, cell);
    const wxWindow* ctrl = GetCtrl();
    const wxDataViewItemAttr& attr = GetAttr();
    const bool selected = (state & wxDATAVIEW_CELL_SELECTED) != 0;
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    // When selected, links and plain text both take the highlight text colour. Otherwise an
    // attribute colour applies to both, and failing that links are blue and plain text takes the
    // control's foreground.
    const wxColour linkColour = selected ? highlight : attr.HasColour() ? attr.GetColour() : *wxBLUE;
    const wxColour plainColour = selected           ? highlight
                                 : attr.HasColour() ? attr.GetColour()
                                 : ctrl             ? ctrl->GetForegroundColour()
                                                    : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const std::vector<wxRect> rects = LayoutTexts(m_value, cell, attr.GetBold());
    for(size_t i = 0; i < rects.size(); ++i) {
        // m_texts and the rects both come from m_value, so their indices match.
        const bool link = IsLink(m_value, m_texts[i]);
        m_layouts.Draw(*dc, ShownText(m_value, m_texts[i]),
                       DrawingFont(attr.GetBold(), link && (m_flags & kUnderline) != 0),
                       link ? linkColour : plainColour, rects[i].GetTopLeft());
    }
    return true;
}

// Slot = bold + 2 × underlined, so a bold underlined link uses m_fonts[3]. All four slots are
// cleared when the control's font becomes a different font object.
const wxFont& pmDataViewHyperlinkRenderer::DrawingFont(bool bold, bool underlined)
{
    const wxWindow* ctrl = GetCtrl();
    const wxFont base = ctrl ? ctrl->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if(base.GetRefData() != m_fontsBase.GetRefData()) {
        m_fontsBase = base;
        for(wxFont& font : m_fonts) {
            font = wxFont();
        }
    }
    wxFont& font = m_fonts[(bold ? 1 : 0) + (underlined ? 2 : 0)];
    if(!font.IsOk()) {
        font = GetTextFont(bold);
        if(underlined) {
            font.MakeUnderlined();
        }
    }
    return font;
}

bool pmDataViewHyperlinkRenderer::ActivateCell(const wxRect& cell, wxDataViewModel* model,
                                               const wxDataViewItem& item, unsigned int column,
                                               const wxMouseEvent* mouseEvent)
{
    wxUnusedVar(cell);
    wxDataViewColumn* owner = GetOwner();
    wxDataViewCtrl* ctrl = owner ? owner->GetOwner() : nullptr;
    // Keyboard activation names no link.
    if(!mouseEvent || !ctrl || !model || !item.IsOk()) {
        return false;
    }
    // The clicked row's own value and look: the renderer may hold another row's.
    wxVariant value;
    // The attribute is read as well, since boldness changes the measured widths.
    model->GetValue(value, item, column);
    wxDataViewItemAttr attr;
    model->GetAttr(item, column, attr);
    const int link = LinkAt(value, mouseEvent->GetX(), attr.GetBold());
    // Returns false whenever no link was hit, including a click on plain text.
    if(link < 0) {
        return false;
    }
    wxDataViewEvent event(wxEVT_DATAVIEW_LINK_CLICKED, ctrl, owner, item);
    event.SetInt(link);
    // The event is queued rather than processed inside the activation.
    ctrl->GetEventHandler()->AddPendingEvent(event);
    return true;
}
