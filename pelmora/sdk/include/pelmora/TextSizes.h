#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <utility>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

// Sizes of texts measured in one font, kept while the font stays: a list asks
// each cell its size at every paint, and a column's texts repeat from row to
// row and from one price to the next. GUI thread only.
class TextSizes
{
public:
    // The size of `text` in `font`, whose `style` (bold, italic) tells apart
    // the variants a cell draws in; `measure` is asked the first time.
    wxSize Get(const wxString& text, const wxFont& font, int style,
               const std::function<wxSize(const wxString&)>& measure);

    // The text with every digit as 0: in a font that draws all digits at one
    // width, as wide as the text. A price's next value has its shape.
    static wxString DigitShape(const wxString& text);
    // Whether `font` (the window's own when null) draws all digits at one
    // width, measured in `window`.
    static bool EvenDigits(const wxWindow& window, const wxFont* font = nullptr);

private:
    static constexpr std::size_t kMostSizes = 512;
    std::map<std::pair<int, wxString>, wxSize> m_sizes; // by style and text
    wxFont m_font;
};
