#pragma once

#include <functional>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/geometry.h>

class wxDataViewCtrl;
class wxDC;

// What the toolkit's paint of a list shows. The toolkit calls every cell
// between the changed ones, and wx clips a cell the program draws only to the
// cell's own box: a price that changed in two far rows has every cell between
// them draw its texts for nothing, since only the changed area reaches the
// screen. Kept from the start to the end of each paint, in the paint's device
// space. GUI thread only.
class PaintedArea
{
public:
    // `onPaint` hears each paint begin (true) and end (false).
    PaintedArea(wxDataViewCtrl& ctrl, std::function<void(bool painting)> onPaint);
    ~PaintedArea();
    PaintedArea(const PaintedArea&) = delete;
    PaintedArea& operator=(const PaintedArea&) = delete;

    // Whether a paint is under way and the box that `dc` is clipped to now
    // lies wholly outside what it shows. False when either is unknown.
    bool IsOutside(wxDC& dc) const;
    // Whether a paint is under way and `box` (the rows' space) meets what it
    // shows. False when either is unknown.
    bool Meets(const wxRect& box) const;
    // Runs `draw` on a cell's `dc` clipped to `box` within what the paint
    // shows, rather than to the cell's own box: a text across several cells
    // drawn once. False, drawing nothing, when no paint is known.
    bool DrawOver(wxDC& dc, const wxRect& box, const std::function<void()>& draw) const;

    // The toolkit's paint of the list begins, clipped as `cairo` is, and
    // ends.
    void OnPaintBegin(void* cairo);
    void OnPaintEnd();

private:
    wxDataViewCtrl& m_ctrl;
    std::function<void(bool)> m_onPaint;
    bool m_known = false; // a paint is under way and its area is known
    std::vector<wxRect2DDouble> m_shown;
    unsigned long m_beginHandler = 0;
    unsigned long m_endHandler = 0;
};
