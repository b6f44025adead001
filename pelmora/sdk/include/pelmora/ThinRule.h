#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;

// A rule one pixel wide, as a drawing context of wx draws a line with a pen
// of one pixel in that colour, clipped to an area. A list's cells draw a rule
// each at every paint: wx makes a pen, a path and a clip of its own for each.
class ThinRule
{
public:
    // What `dc.DrawLine(from, to)` draws with a pen of one pixel in
    // `colour`, clipped to `area`.
    static void Draw(wxDC& dc, const wxColour& colour, const wxRect& area, const wxPoint& from,
                     const wxPoint& to);
};
