#ifndef PELMORA_PMSTATUSTEXT_H
#define PELMORA_PMSTATUSTEXT_H

#include <memory>
#include <utility>
#include <vector>
#include <wx/window.h>

// A text in a status bar field, its lines one under the other, drawn by the
// window itself and looking as the bar's own labels do. A new text repaints
// this window only, where a toolkit label re-lays out the whole frame: for a
// text that changes every second (a clock) or every few (a rotating line).
// Hand it to pmStatusBar::AppendItem and set its text through the bar.
class pmStatusText : public wxWindow
{
public:
    explicit pmStatusText(wxWindow* parent);
    ~pmStatusText() override;

    void SetText(const wxString& text);
    const wxString& GetText() const { return m_text; }

    bool AcceptsFocus() const override { return false; }
    bool SetFont(const wxFont& font) override;
    // Repaints in the colour without restyling the window.
    bool SetForegroundColour(const wxColour& colour) override;

protected:
    wxSize DoGetBestSize() const override;

private:
    class Layouts; // the toolkit's layouts of the texts drawn lately

    void OnPaint(wxPaintEvent& event);
    // The text with every digit as 0 when the font draws all digits at one
    // width: a clock's next second is then the size of the last, unmeasured.
    wxString Shape(const wxString& text) const;

    wxString m_text;
    mutable wxString m_measuredShape;
    mutable wxSize m_measuredSize;
    // The widths of the shapes measured lately in this font, newest last: a
    // rotating line comes back to its texts.
    mutable std::vector<std::pair<wxString, int>> m_widths;
    mutable int m_lineHeight = 0;  // 0: not yet measured in this font
    mutable int m_evenDigits = -1; // -1: not yet asked of this font
    std::unique_ptr<Layouts> m_layouts;
};

#endif // PELMORA_PMSTATUSTEXT_H
