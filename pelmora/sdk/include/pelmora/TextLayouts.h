#pragma once

#include <memory>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

// Texts drawn as a drawing context of wx draws them, their layouts kept from
// one paint to the next. A list draws the same texts again at every price:
// laying a text out costs more than drawing it, and wx's context measures
// each drawn text once more besides. GUI thread only.
class TextLayouts
{
public:
    TextLayouts();
    ~TextLayouts();
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;

    // Draws what `dc.DrawText(text, at)` draws with `font` and the text
    // colour `colour` set, leaving the DC's own font and colour as they are.
    void Draw(wxDC& dc, const wxString& text, const wxFont& font, const wxColour& colour, const wxPoint& at);

private:
    class Kept;
    std::unique_ptr<Kept> m_kept;
};
