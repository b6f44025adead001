#pragma once

#include "chartlib/Canvas.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <wx/font.h>
#include <wx/graphics.h>

extern "C" {
typedef struct _cairo cairo_t;
typedef struct _cairo_font_options cairo_font_options_t;
}

namespace chartlib {

// What one window's charts draw with, kept from one drawing to the next.
// Making a graphics font asks the display for the window's resolution, a
// round trip to the X server, and measuring or drawing a text lays it out
// anew; a window that redraws its chart several times a second does each
// once. The fonts are made at the resolution of the first context they are
// made for: keep one cache per kind of context (window, bitmap).
class WxDrawingCache
{
public:
    const wxGraphicsFont& Font(const wxGraphicsContext& gc, const FontSpec& font, Argb colour);
    Size Extent(wxGraphicsContext& gc, const std::string& utf8, const FontSpec& font);
    // The text laid out in the font for the toolkit's cairo context, as the
    // context's own text drawing lays it out, kept: a legend's words and
    // most of its figures come back at every paint. Null for a context that
    // is not cairo's.
    PangoLayout* Layout(wxGraphicsContext& gc, const std::string& utf8, const FontSpec& font);

private:
    struct LayoutRelease
    {
        void operator()(PangoLayout* layout) const;
    };
    // What a layout depends on of the context it draws on: the scale and
    // turn, and the font options of the context and of its surface.
    struct ContextLook
    {
        double xx = 0, yx = 0, xy = 0, yy = 0;
        unsigned long surfaceOptions = 0, ownOptions = 0;
        bool operator==(const ContextLook& other) const;
    };
    using Key = std::tuple<bool, double, std::string>;

    const wxFont& WxFont(const FontSpec& font);
    ContextLook LookOf(cairo_t* cr);

    // Texts measured at most: a window's labels and figures, not a history.
    static constexpr std::size_t kMaxExtents = 4096;
    // Layouts kept at most, each some hundreds of bytes.
    static constexpr std::size_t kMaxLayouts = 1024;

    std::map<std::tuple<bool, double, Argb>, wxGraphicsFont> m_fonts;
    std::map<std::tuple<bool, double>, wxFont> m_wxFonts;
    std::map<Key, Size> m_extents;
    // Made for contexts of one look: another look lays every text out anew,
    // as telling a layout of a new context does at every paint.
    std::map<Key, std::unique_ptr<PangoLayout, LayoutRelease>> m_layouts;
    ContextLook m_layoutsLook;
    std::shared_ptr<cairo_font_options_t> m_options; // read into, kept
};

} // namespace chartlib
