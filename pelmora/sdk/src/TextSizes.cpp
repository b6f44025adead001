/*
 * Caches measured text sizes for one font, keyed by style and text, and starts over when the font
 * changes or kMostSizes entries are held. DigitShape turns texts that differ only in digits into
 * one key, which gives the right size only where EvenDigits finds all digits equally wide.
 */
#include "pelmora/TextSizes.h"

#include <wx/window.h>

wxSize TextSizes::Get(const wxString& text, const wxFont& font, int style,
                      const std::function<wxSize(const wxString&)>& measure)
{
    if(font != m_font || m_sizes.size() >= kMostSizes) {
        m_sizes.clear();
        m_font = font;
    }
    auto key = std::make_pair(style, text);
    const auto found = m_sizes.find(key);
    if(found != m_sizes.end()) {
        return found->second;
    }
    return m_sizes.emplace(std::move(key), measure(text)).first->second;
}

wxString TextSizes::DigitShape(const wxString& text)
{
    wxString shape = text;
    for(auto it = shape.begin(); it != shape.end(); ++it) {
        // Zero stays as it is: "12.5" becomes "00.0".
        if(*it >= '1' && *it <= '9') {
            *it = '0';
        }
    }
    return shape;
}

bool TextSizes::EvenDigits(const wxWindow& window, const wxFont* font)
{
    int zero = 0;
    int all = 0;
    window.GetTextExtent("0", &zero, nullptr, nullptr, nullptr, font);
    window.GetTextExtent("0123456789", &all, nullptr, nullptr, nullptr, font);
    // With "0" measuring 7, the ten digits must measure exactly 70.
    return all == 10 * zero;
}
