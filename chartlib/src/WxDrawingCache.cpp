/*
 * Caches what text drawing needs, keyed by the font's bold flag and size plus the colour or the
 * text, so repeated labels reuse fonts, sizes and Pango layouts. Font builds on WxFont, and Extent
 * measures with a Font of colour 0. Layout works only on a Cairo-backed context and drops its
 * layouts whenever that context's transform or font options change. Extents and layouts are each
 * emptied whole once their count reaches kMaxLayouts or kMaxExtents, rather than evicted one by
 * one.
 */
#include "chartlib/WxDrawingCache.h"

#include "CairoCalls.h"
#include "chartlib/WxCanvas.h"

#include <wx/fontutil.h>

namespace chartlib {

const wxGraphicsFont& WxDrawingCache::Font(const wxGraphicsContext& gc, const FontSpec& font, Argb colour)
{
    const auto key = std::make_tuple(font.bold, font.size, colour);
    auto found = m_fonts.find(key);
    if(found != m_fonts.end()) {
        return found->second;
    }
    return m_fonts.emplace(key, gc.CreateFont(WxFont(font), WxCanvas::colour(colour))).first->second;
}

const wxFont& WxDrawingCache::WxFont(const FontSpec& font)
{
    const auto key = std::make_tuple(font.bold, font.size);
    auto found = m_wxFonts.find(key);
    if(found == m_wxFonts.end()) {
        // A size of zero or below falls back to 8, so a FontSpec with size 0 gives an 8-point
        // font; an empty face name falls back to the Swiss family.
        wxFontInfo info(font.size > 0 ? font.size : 8.0);
        const wxString face = WxCanvas::faceName();
        if(face.empty()) {
            info.Family(wxFONTFAMILY_SWISS);
        } else {
            info.FaceName(face);
        }
        info.Bold(font.bold);
        found = m_wxFonts.emplace(key, wxFont(info)).first;
    }
    return found->second;
}

bool WxDrawingCache::ContextLook::operator==(const ContextLook& other) const
{
    return xx == other.xx && yx == other.yx && xy == other.xy && yy == other.yy &&
           surfaceOptions == other.surfaceOptions && ownOptions == other.ownOptions;
}

WxDrawingCache::ContextLook WxDrawingCache::LookOf(cairo_t* cr)
{
    // One options object is made on first use and reused as scratch space for both hashes below.
    if(!m_options) {
        m_options.reset(cairo_font_options_create(), cairo_font_options_destroy);
    }
    cairo_matrix_t matrix{};
    cairo_get_matrix(cr, &matrix);
    ContextLook look;
    // Only the linear part of the matrix is kept, not its translation, so moving the drawing
    // origin keeps the cached layouts.
    look.xx = matrix.xx;
    look.yx = matrix.yx;
    look.xy = matrix.xy;
    look.yy = matrix.yy;
    cairo_surface_get_font_options(cairo_get_target(cr), m_options.get());
    look.surfaceOptions = cairo_font_options_hash(m_options.get());
    cairo_get_font_options(cr, m_options.get());
    look.ownOptions = cairo_font_options_hash(m_options.get());
    return look;
}

void WxDrawingCache::LayoutRelease::operator()(PangoLayout* layout) const
{
    g_object_unref(layout);
}

PangoLayout* WxDrawingCache::Layout(wxGraphicsContext& gc, const std::string& utf8, const FontSpec& font)
{
    auto* cr = static_cast<cairo_t*>(gc.GetNativeContext());
    if(!cr || gc.GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) {
        return nullptr;
    }
    const ContextLook look = LookOf(cr);
    // A layout is made for one transform and set of font options, so any change in them drops
    // every cached layout.
    if(!(look == m_layoutsLook)) {
        m_layouts.clear();
        m_layoutsLook = look;
    }
    Key key(font.bold, font.size, utf8);
    const auto found = m_layouts.find(key);
    if(found != m_layouts.end()) {
        return found->second.get();
    }
    // At the limit the whole map is cleared before the new entry goes in.
    if(m_layouts.size() >= kMaxLayouts) {
        m_layouts.clear();
    }
    const wxNativeFontInfo* native = WxFont(font).GetNativeFontInfo();
    // Text that gives an empty wxString, such as invalid UTF-8, is not cached, so each call for it
    // returns null again.
    if(!native || wxString::FromUTF8(utf8).empty()) {
        return nullptr; // no text the context would draw
    }
    // As the context draws a text: the description of the font, no markup.
    std::unique_ptr<PangoLayout, LayoutRelease> layout(pango_cairo_create_layout(cr));
    pango_layout_set_font_description(layout.get(), native->description);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    // The cache owns the layout; the returned pointer lasts only until a later call clears the
    // map.
    return m_layouts.emplace(std::move(key), std::move(layout)).first->second.get();
}

Size WxDrawingCache::Extent(wxGraphicsContext& gc, const std::string& utf8, const FontSpec& font)
{
    Key key(font.bold, font.size, utf8);
    const auto found = m_extents.find(key);
    if(found != m_extents.end()) {
        return found->second;
    }
    if(m_extents.size() >= kMaxExtents) {
        m_extents.clear();
    }
    // Colour does not change a text's size, so colour 0 is used for all extents; the font stays
    // set on gc afterwards.
    gc.SetFont(Font(gc, font, 0));
    double width = 0, height = 0;
    gc.GetTextExtent(wxString::FromUTF8(utf8), &width, &height);
    return m_extents.emplace(std::move(key), Size{width, height}).first->second;
}

} // namespace chartlib
