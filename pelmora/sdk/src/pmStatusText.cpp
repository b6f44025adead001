#include "pelmora/pmStatusText.h"

#include "CairoCalls.h"
#include "pelmora/TextSizes.h"

#include <algorithm>
#include <wx/stattext.h>

// The toolkit's development headers are not part of the platform; these are
// the calls used, as its libraries export them. The text is laid out and
// drawn as the toolkit's label does it, so that it shows the same pixels.
extern "C" {
typedef struct _GtkWidget GtkWidget;
PangoLayout* gtk_widget_create_pango_layout(GtkWidget* widget, const char* text);
}

namespace {
// Texts kept measured and laid out: the rotating account line's few.
constexpr std::size_t kKeptTexts = 8;

// Moves the entry of `key` to the back, where the newest stand; false when
// there is none.
template <typename Entries> bool TakeToBack(Entries& entries, const wxString& key)
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&key](const auto& entry) { return entry.first == key; });
    if(found == entries.end()) {
        return false;
    }
    std::rotate(found, found + 1, entries.end());
    return true;
}

template <typename Entries> void Keep(Entries& entries, typename Entries::value_type entry)
{
    entries.push_back(std::move(entry));
    if(entries.size() > kKeptTexts) {
        entries.erase(entries.begin());
    }
}
} // namespace

// Laying out the line's Chinese names costs more than drawing them. A layout
// follows the widget's context, whose changes (a font, a theme) it sees.
class pmStatusText::Layouts
{
public:
    PangoLayout* Get(GtkWidget* widget, const wxString& text)
    {
        if(!TakeToBack(m_laid, text)) {
            Keep(m_laid, {text, LayoutPtr(gtk_widget_create_pango_layout(widget, text.utf8_str()))});
        }
        return m_laid.back().second.get();
    }
    void Clear() { m_laid.clear(); }

private:
    struct Unref
    {
        void operator()(PangoLayout* layout) const { g_object_unref(layout); }
    };
    using LayoutPtr = std::unique_ptr<PangoLayout, Unref>;
    std::vector<std::pair<wxString, LayoutPtr>> m_laid; // newest last
};

pmStatusText::pmStatusText(wxWindow* parent) : m_layouts(std::make_unique<Layouts>())
{
    // Nothing paints its background, so the bar shows through as it does
    // around a label's glyphs. (wx refuses a transparent style without a
    // compositing screen, and an erase style makes a drawing context at
    // every paint for nothing.)
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    // The colours and font of a label, which the other fields are.
    const wxVisualAttributes label = wxStaticText::GetClassDefaultAttributes();
    SetOwnForegroundColour(label.colFg);
    SetOwnFont(label.font);
    Bind(wxEVT_PAINT, &pmStatusText::OnPaint, this);
}

pmStatusText::~pmStatusText() = default;

void pmStatusText::SetText(const wxString& text)
{
    if(text == m_text) {
        return;
    }
    m_text = text;
    if(Shape(text) != m_measuredShape) {
        InvalidateBestSize();
    }
    Refresh();
}

bool pmStatusText::SetForegroundColour(const wxColour& colour)
{
    // Kept for the paint only: a toolkit style change would size the whole
    // frame again, and a rotating line changes colour every few seconds.
    if(!wxWindowBase::SetForegroundColour(colour)) {
        return false;
    }
    Refresh();
    return true;
}

bool pmStatusText::SetFont(const wxFont& font)
{
    if(!wxWindow::SetFont(font)) {
        return false;
    }
    m_evenDigits = -1;
    m_measuredSize = wxSize();
    m_widths.clear();
    m_lineHeight = 0;
    m_layouts->Clear();
    InvalidateBestSize();
    Refresh();
    return true;
}

wxString pmStatusText::Shape(const wxString& text) const
{
    if(m_evenDigits < 0) {
        m_evenDigits = TextSizes::EvenDigits(*this) ? 1 : 0;
    }
    return m_evenDigits == 0 ? text : TextSizes::DigitShape(text);
}

wxSize pmStatusText::DoGetBestSize() const
{
    const wxString shape = Shape(m_text);
    if(shape != m_measuredShape || m_measuredSize == wxSize()) {
        if(!TakeToBack(m_widths, shape)) {
            Keep(m_widths, {shape, m_text.empty() ? 0 : GetTextExtent(m_text).GetWidth()});
        }
        if(m_lineHeight == 0) {
            GetTextExtent("Ag", nullptr, &m_lineHeight);
        }
        m_measuredSize =
            wxSize(m_widths.back().second, m_lineHeight * static_cast<int>(m_text.Freq('\n') + 1));
        m_measuredShape = shape;
    }
    return m_measuredSize;
}

void pmStatusText::OnPaint(wxPaintEvent& event)
{
    wxUnusedVar(event);
    // The toolkit's own context: a paint DC would make a graphics context
    // and a font of wx's each second for nothing it draws.
    cairo_t* cr = GTKPaintContext();
    if(m_text.empty() || !cr) {
        return;
    }
    PangoLayout* layout = m_layouts->Get(static_cast<GtkWidget*>(GetHandle()), m_text);
    // At the top left, where the bar's labels place their text, in the
    // colour given: what the toolkit's label does with its style's colour.
    const wxColour ink = GetForegroundColour();
    cairo_save(cr);
    cairo_set_source_rgba(cr, ink.Red() / 255.0, ink.Green() / 255.0, ink.Blue() / 255.0,
                          ink.Alpha() / 255.0);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}
