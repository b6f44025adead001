/*
 * Draws the text of a plain text cell straight through pango and the toolkit's style context,
 * reusing layouts kept under text, bold, italic and colour, instead of the toolkit laying the text
 * out again at every paint. Draw first checks every condition the fast path needs and returns
 * false before drawing anything, so the caller falls back to the toolkit's cell. IsPlain reads the
 * renderer's text properties once per renderer and caches the answer until Recheck. The placement
 * follows the alignment and padding of the toolkit's text cell, and the style context is saved and
 * restored only when it must change for the cell's state.
 */
#include "CellTextLayouts.h"

#include "CairoCalls.h"
#include "KeptLayouts.h"

#include <algorithm>
#include <tuple>
#include <wx/dataview.h>
#include <wx/dc.h>
#include <wx/graphics.h>

// The toolkit's development headers are not part of the platform; these are
// the calls used, as its libraries export them.
extern "C" {
typedef struct _GtkCellRenderer GtkCellRenderer;
typedef struct _GtkStyleContext GtkStyleContext;
typedef struct _PangoAttribute PangoAttribute;
typedef struct _PangoAttrList PangoAttrList;
// Fields in pango's order; pango_layout_get_pixel_extents writes into it.
struct PangoRectangle
{
    int x, y, width, height;
};
enum { kGtkTextDirRtl = 2, kPangoWeightBold = 700, kPangoStyleItalic = 2, kPangoWrapChar = 1 };
enum { kCellSelected = 1, kCellPrelit = 2, kCellInsensitive = 4, kCellFocused = 16 };
void g_object_get(void* object, const char* first, ...);
void g_free(void* memory);
void gtk_cell_renderer_get_alignment(GtkCellRenderer* cell, float* xalign, float* yalign);
void gtk_cell_renderer_get_padding(GtkCellRenderer* cell, int* xpad, int* ypad);
unsigned gtk_cell_renderer_get_state(GtkCellRenderer* cell, GtkWidget* widget, unsigned cellState);
int gtk_widget_get_direction(GtkWidget* widget);
PangoLayout* gtk_widget_create_pango_layout(GtkWidget* widget, const char* text);
GtkStyleContext* gtk_widget_get_style_context(GtkWidget* widget);
void gtk_style_context_save(GtkStyleContext* context);
void gtk_style_context_restore(GtkStyleContext* context);
void gtk_style_context_add_class(GtkStyleContext* context, const char* name);
int gtk_style_context_has_class(GtkStyleContext* context, const char* name);
void gtk_style_context_set_state(GtkStyleContext* context, unsigned flags);
unsigned gtk_style_context_get_state(GtkStyleContext* context);
void gtk_render_layout(GtkStyleContext* context, cairo_t* cr, double x, double y, PangoLayout* layout);
PangoAttrList* pango_attr_list_new(void);
void pango_attr_list_insert(PangoAttrList* list, PangoAttribute* attr);
void pango_attr_list_unref(PangoAttrList* list);
PangoAttribute* pango_attr_foreground_new(unsigned short red, unsigned short green, unsigned short blue);
PangoAttribute* pango_attr_font_desc_new(const PangoFontDescription* desc);
PangoFontDescription* pango_font_description_new(void);
void pango_font_description_free(PangoFontDescription* desc);
void pango_font_description_set_weight(PangoFontDescription* desc, int weight);
void pango_font_description_set_style(PangoFontDescription* desc, int style);
void pango_layout_set_attributes(PangoLayout* layout, PangoAttrList* attrs);
void pango_layout_set_width(PangoLayout* layout, int width);
void pango_layout_set_wrap(PangoLayout* layout, int wrap);
void pango_layout_get_pixel_extents(PangoLayout* layout, PangoRectangle* ink, PangoRectangle* logical);
void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height);
void cairo_clip(cairo_t* cr);
}

namespace {
// Texts kept in each of two generations: a column's texts on a screen or
// two. The older generation goes when the newer fills.
constexpr std::size_t kGeneration = 128;

// What tells a text's layouts apart: its text, bold, italic and the colour
// of its own (-1: the view's).
using Key = std::tuple<wxString, bool, bool, long>;
} // namespace

// Hidden behind a unique_ptr so that the header needs neither the layout cache nor the key type.
class CellTextLayouts::Kept
{
public:
    // The text laid out as the toolkit's text cell lays it out for the view.
    // A layout follows the view's context, whose changes (a font, a theme)
    // it sees.
    PangoLayout* Get(GtkWidget* view, const Key& key)
    {
        // Make is handed to KeptLayouts as the way to build a layout it does not hold for the key.
        return m_layouts.Get(key, [&] { return Make(view, key); });
    }

private:
    // The layout comes from the view's own pango context, so the font and the theme come from the
    // view, and only bold, italic and colour are set on it here.
    static PangoLayout* Make(GtkWidget* view, const Key& key)
    {
        const auto& [text, bold, italic, colour] = key;
        PangoLayout* layout = gtk_widget_create_pango_layout(view, text.utf8_str());
        PangoAttrList* attrs = pango_attr_list_new();
        // With -1 no foreground is set, and gtk_render_layout draws in the style context's colour.
        if(colour >= 0) {
            // 8 bits a channel widened as the toolkit widens them.
            const auto channel = [colour](int shift) {
                // Each 8-bit channel is widened to 16 bits: 0xff gives 65535, and 0x33 gives 51 *
                // 257 = 13107.
                return static_cast<unsigned short>(((colour >> shift) & 0xff) * 257);
            };
            pango_attr_list_insert(attrs, pango_attr_foreground_new(channel(16), channel(8), channel(0)));
        }
        PangoFontDescription* font = pango_font_description_new();
        if(bold) {
            pango_font_description_set_weight(font, kPangoWeightBold);
        }
        if(italic) {
            pango_font_description_set_style(font, kPangoStyleItalic);
        }
        // Pango copies the description into the attribute and the layout takes its own reference
        // to the list, so both are released at once.
        pango_attr_list_insert(attrs, pango_attr_font_desc_new(font));
        pango_font_description_free(font);
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        // A width of -1 sets no width limit, so the text is never broken to fit a width.
        pango_layout_set_width(layout, -1);
        pango_layout_set_wrap(layout, kPangoWrapChar);
        return layout;
    }

    KeptLayouts<Key> m_layouts{kGeneration};
};

CellTextLayouts::CellTextLayouts() : m_kept(std::make_unique<Kept>()) {}

CellTextLayouts::~CellTextLayouts() = default;

// Caches the answer for the last renderer pointer asked. Any property that makes the toolkit cut,
// wrap, scale, raise, underline, realign or replace the text makes the cell not plain, and such
// cells are left to the toolkit. A wrap-width of -1 means that no wrap width is set.
bool CellTextLayouts::IsPlain(GtkCellRendererText* like)
{
    if(like != m_checked) {
        int ellipsizeSet = 0;
        int wrapWidth = 0;
        int alignSet = 0;
        int scaleSet = 0;
        int riseSet = 0;
        int underlineSet = 0;
        int languageSet = 0;
        int singleParagraph = 0;
        int placeholder = 0;
        char* placeholderText = nullptr;
        // The name and pointer pairs end with a null name; the placeholder string comes back as a
        // copy, freed just below.
        g_object_get(like, "ellipsize-set", &ellipsizeSet, "wrap-width", &wrapWidth, "align-set", &alignSet,
                     "scale-set", &scaleSet, "rise-set", &riseSet, "underline-set", &underlineSet,
                     "language-set", &languageSet, "single-paragraph-mode", &singleParagraph,
                     "placeholder-text", &placeholderText, nullptr);
        placeholder = placeholderText != nullptr;
        g_free(placeholderText);
        m_plain = !ellipsizeSet && wrapWidth == -1 && !alignSet && !scaleSet && !riseSet && !underlineSet &&
                  !languageSet && !singleParagraph && !placeholder;
        m_checked = like;
    }
    return m_plain;
}

// Each check that can fail comes before any drawing, so a false return leaves the DC untouched.
bool CellTextLayouts::Draw(wxDC& dc, GtkWidget* view, GtkCellRendererText* like, const wxString& text,
                           const wxRect& cell, const wxDataViewItemAttr& attr, int state)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // Only the cairo renderer's native context is a cairo_t, which the casts below need.
    if(!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() || !view || !like ||
       attr.HasBackgroundColour() || attr.GetStrikethrough() ||
       gtk_widget_get_direction(view) == kGtkTextDirRtl || !IsPlain(like)) {
        return false;
    }
    auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    if(!cr) {
        return false;
    }
    if(text.empty()) {
        return true; // the toolkit's cell shows nothing either
    }
    // Translates wx's cell state bits into the toolkit's cell state flags for
    // gtk_cell_renderer_get_state.
    const unsigned flags = ((state & wxDATAVIEW_CELL_SELECTED) ? kCellSelected : 0) |
                           ((state & wxDATAVIEW_CELL_PRELIT) ? kCellPrelit : 0) |
                           ((state & wxDATAVIEW_CELL_INSENSITIVE) ? kCellInsensitive : 0) |
                           ((state & wxDATAVIEW_CELL_FOCUSED) ? kCellFocused : 0);
    // A selected cell keeps the view's colour for the selection's.
    const bool ownColour = attr.HasColour() && !(flags & kCellSelected);
    const wxColour& ink = attr.GetColour();
    // Packed as 0xRRGGBB; red 255, green 128 and blue 0 give 0xFF8000, which is 16744448. A packed
    // colour is never negative, so -1 cannot be confused with a colour.
    const long colour =
        ownColour ? (long{ink.Red()} << 16) | (long{ink.Green()} << 8) | long{ink.Blue()} : -1;
    // A cell with its own colour gets a separate layout when selected, because its key then
    // carries -1.
    PangoLayout* layout = m_kept->Get(view, Key(text, attr.GetBold(), attr.GetItalic(), colour));

    // Placed as the toolkit's text cell places it.
    auto* renderer = reinterpret_cast<GtkCellRenderer*>(like);
    float xalign = 0;
    float yalign = 0;
    int xpad = 0;
    int ypad = 0;
    gtk_cell_renderer_get_alignment(renderer, &xalign, &yalign);
    gtk_cell_renderer_get_padding(renderer, &xpad, &ypad);
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // The text's size is clamped to the room inside the padding. Example: a 100 by 20 cell with 2
    // pixels of padding each way and a 60 by 17 layout gives width 60 and height 16.
    const int width = std::min(logical.width, cell.width - 2 * xpad);
    const int height = std::min(logical.height, cell.height - 2 * ypad);
    const int left =
        static_cast<int>(xalign * static_cast<float>(cell.width - (width + 2 * xpad))) - logical.x;
    const int top =
        std::max(static_cast<int>(yalign * static_cast<float>(cell.height - (height + 2 * ypad))), 0);

    // In the style the toolkit's cell takes for the state, which differs
    // from the one the host's cell around it is drawn in.
    GtkStyleContext* context = gtk_widget_get_style_context(view);
    const unsigned styleState = gtk_cell_renderer_get_state(renderer, view, flags);
    // The context is saved only when its state or its "cell" class differs, and every save is
    // paired with the restore below.
    const bool restyle =
        gtk_style_context_get_state(context) != styleState || !gtk_style_context_has_class(context, "cell");
    if(restyle) {
        gtk_style_context_save(context);
        gtk_style_context_add_class(context, "cell");
        gtk_style_context_set_state(context, styleState);
    }
    cairo_save(cr);
    // Clips to the cell so that a layout wider than the cell does not paint over its neighbours.
    cairo_rectangle(cr, cell.x, cell.y, cell.width, cell.height);
    cairo_clip(cr);
    gtk_render_layout(context, cr, cell.x + left + xpad, cell.y + top + ypad, layout);
    cairo_restore(cr);
    if(restyle) {
        gtk_style_context_restore(context);
    }
    return true;
}
