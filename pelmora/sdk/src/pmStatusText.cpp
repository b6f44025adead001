#include "pelmora/pmStatusText.h"

#include "pelmora/TextSizes.h"

#include <wx/stattext.h>

// The toolkit's development headers are not part of the platform; these are
// the calls used, as its libraries export them. The text is laid out and
// drawn as the toolkit's label does it, so that it shows the same pixels.
extern "C" {
typedef struct _cairo cairo_t;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkStyleContext GtkStyleContext;
typedef struct _PangoLayout PangoLayout;
PangoLayout* gtk_widget_create_pango_layout(GtkWidget* widget, const char* text);
void g_object_unref(void* object);
void cairo_save(cairo_t* cr);
void cairo_restore(cairo_t* cr);
void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha);
void cairo_move_to(cairo_t* cr, double x, double y);
void pango_cairo_show_layout(cairo_t* cr, PangoLayout* layout);
}

pmStatusText::pmStatusText(wxWindow* parent)
{
    // The bar shows through, as it does around a label's glyphs.
    SetBackgroundStyle(wxBG_STYLE_TRANSPARENT);
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    // The colours and font of a label, which the other fields are.
    const wxVisualAttributes label = wxStaticText::GetClassDefaultAttributes();
    SetOwnForegroundColour(label.colFg);
    SetOwnFont(label.font);
    Bind(wxEVT_PAINT, &pmStatusText::OnPaint, this);
}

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
        int height = 0;
        m_measuredSize = wxSize(m_text.empty() ? 0 : GetTextExtent(m_text).GetWidth(), 0);
        GetTextExtent("Ag", nullptr, &height);
        m_measuredSize.y = height * static_cast<int>(m_text.Freq('\n') + 1);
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
    PangoLayout* layout =
        gtk_widget_create_pango_layout(static_cast<GtkWidget*>(GetHandle()), m_text.utf8_str());
    // At the top left, where the bar's labels place their text, in the
    // colour given: what the toolkit's label does with its style's colour.
    const wxColour ink = GetForegroundColour();
    cairo_save(cr);
    cairo_set_source_rgba(cr, ink.Red() / 255.0, ink.Green() / 255.0, ink.Blue() / 255.0,
                          ink.Alpha() / 255.0);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}
