#include "pelmora/TextLayouts.h"

#include "CairoCalls.h"
#include "KeptLayouts.h"

#include <utility>
#include <vector>
#include <wx/dc.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

namespace {
// Texts kept in each of the two generations: a list's texts on a screen or
// two. The older generation goes when the newer fills.
constexpr std::size_t kGeneration = 128;
// Fonts told apart; more clear every layout.
constexpr std::size_t kMostFonts = 8;

// What a layout made on one cairo context takes from it: its transformation
// but for the offset, and its font options. A layout drawn on a context of
// another look would place its glyphs otherwise.
struct ContextLook
{
    double xx = 0, yx = 0, xy = 0, yy = 0;
    unsigned long surfaceOptions = 0;
    unsigned long ownOptions = 0;

    bool operator==(const ContextLook& other) const
    {
        return xx == other.xx && yx == other.yx && xy == other.xy && yy == other.yy &&
               surfaceOptions == other.surfaceOptions && ownOptions == other.ownOptions;
    }
};
} // namespace

class TextLayouts::Kept
{
public:
    Kept() : m_options(cairo_font_options_create()) {}
    ~Kept() { cairo_font_options_destroy(m_options); }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

    // The layout of the text in the font as wx's cairo context makes it.
    PangoLayout* Get(cairo_t* cr, const wxString& text, const wxFont& font)
    {
        const ContextLook look = LookOf(cr);
        if(!(look == m_look)) {
            Clear();
            m_look = look;
        }
        return m_layouts.Get(std::make_pair(FontIndex(font), text), [&]() -> PangoLayout* {
            const wxCharBuffer utf8 = text.utf8_str();
            const wxNativeFontInfo* native = font.GetNativeFontInfo();
            if(!native || !utf8 || utf8.length() == 0) {
                return nullptr;
            }
            PangoLayout* layout = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(layout, native->description);
            pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
            font.GTKSetPangoAttrs(layout); // underlined, struck through
            return layout;
        });
    }

private:
    ContextLook LookOf(cairo_t* cr) const
    {
        cairo_matrix_t matrix{};
        cairo_get_matrix(cr, &matrix);
        ContextLook look;
        look.xx = matrix.xx;
        look.yx = matrix.yx;
        look.xy = matrix.xy;
        look.yy = matrix.yy;
        cairo_surface_get_font_options(cairo_get_target(cr), m_options);
        look.surfaceOptions = cairo_font_options_hash(m_options);
        cairo_get_font_options(cr, m_options);
        look.ownOptions = cairo_font_options_hash(m_options);
        return look;
    }

    // Fonts compared by their data first: comparing them whole asks the
    // toolkit for their descriptions.
    int FontIndex(const wxFont& font)
    {
        for(std::size_t i = 0; i < m_fonts.size(); ++i) {
            if(m_fonts[i].GetRefData() == font.GetRefData()) {
                return static_cast<int>(i);
            }
        }
        for(std::size_t i = 0; i < m_fonts.size(); ++i) {
            if(m_fonts[i] == font) {
                return static_cast<int>(i);
            }
        }
        if(m_fonts.size() >= kMostFonts) {
            Clear();
        }
        m_fonts.push_back(font);
        return static_cast<int>(m_fonts.size() - 1);
    }

    void Clear()
    {
        m_layouts.Clear();
        m_fonts.clear();
    }

    cairo_font_options_t* m_options;
    ContextLook m_look;
    std::vector<wxFont> m_fonts;
    KeptLayouts<std::pair<int, wxString>> m_layouts{kGeneration};
};

TextLayouts::TextLayouts() : m_kept(std::make_unique<Kept>()) {}

TextLayouts::~TextLayouts() = default;

void TextLayouts::Draw(wxDC& dc, const wxString& text, const wxFont& font, const wxColour& colour,
                       const wxPoint& at)
{
    if(text.empty()) {
        return;
    }
    // Only where the context would draw the layout plainly: wx draws a text
    // with a background, or of several lines, by other means.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    cairo_t* cr = nullptr;
    if(gc && gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer() && font.IsOk() && colour.IsOk() &&
       dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT && dc.GetLogicalFunction() == wxCOPY &&
       text.find('\n') == wxString::npos) {
        cr = static_cast<cairo_t*>(gc->GetNativeContext());
    }
    PangoLayout* layout = cr ? m_kept->Get(cr, text, font) : nullptr;
    if(!layout) {
        const wxDCFontChanger fontChanger(dc, font);
        const wxDCTextColourChanger colourChanger(dc, colour);
        dc.DrawText(text, at);
        return;
    }
    // What the context's own text drawing does, with the layout kept.
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_move_to(cr, at.x, at.y);
    pango_cairo_show_layout(cr, layout);
}
