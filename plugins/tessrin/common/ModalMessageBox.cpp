#include "common/ModalMessageBox.h"

#include <algorithm>
#include <vector>
#include <wx/display.h>
#include <wx/msgdlg.h> // also declares wxGenericMessageDialog
#include <wx/stattext.h>

namespace {

// The boxes open now. A new one is placed below them, or beside them where
// the screen ends: centred, it would lie exactly over the last and hide its
// text.
std::vector<const wxDialog*> g_openBoxes;

void PlaceClearOfOpenBoxes(wxDialog& dialog)
{
    const wxRect screen = wxDisplay(static_cast<const wxWindow*>(&dialog)).GetClientArea();
    wxRect rect = dialog.GetRect();
    constexpr int kGap = 8;
    for(int moves = 0; moves < 50; ++moves) {
        const auto covered = std::find_if(g_openBoxes.begin(), g_openBoxes.end(), [&](const wxDialog* open) {
            return open != &dialog && open->IsShown() && open->GetRect().Intersects(rect);
        });
        if(covered == g_openBoxes.end()) {
            break;
        }
        const wxRect other = (*covered)->GetRect();
        rect.y = other.GetBottom() + kGap;
        if(rect.GetBottom() > screen.GetBottom()) {
            rect.y = screen.y;
            rect.x = other.GetRight() + kGap;
        }
    }
    dialog.Move(rect.GetPosition());
}

// wx's generic box sets each line of its text as it is and never wraps it: a
// long reason (a refused surety, a server's explanation) ran past the screen's
// edge and was cut. Its lines are wrapped before the box takes its size.
class WrappingMessageDialog : public wxGenericMessageDialog
{
public:
    using wxGenericMessageDialog::wxGenericMessageDialog;

protected:
    void AddMessageDialogDetails(wxSizer* sizer) override
    {
        static constexpr int kWidestLine = 560;
        const int screen = wxDisplay(static_cast<const wxWindow*>(this)).GetClientArea().GetWidth();
        const int widest = std::min(FromDIP(kWidestLine), screen * 2 / 3);
        for(wxWindow* child : GetChildren()) {
            if(auto* text = dynamic_cast<wxStaticText*>(child)) {
                text->Wrap(widest);
            }
        }
        wxGenericMessageDialog::AddMessageDialogDetails(sizer);
    }
    // Where the box takes its place once it knows its size.
    void DoCentre(int direction) override
    {
        wxGenericMessageDialog::DoCentre(direction);
        PlaceClearOfOpenBoxes(*this);
    }
};

} // namespace

int ModalMessageBox::Show(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    WrappingMessageDialog dialog(parent, message, caption, style | wxCENTRE);
    g_openBoxes.push_back(&dialog);
    const int result = dialog.ShowModal();
    g_openBoxes.erase(std::find(g_openBoxes.begin(), g_openBoxes.end(), &dialog));
    switch(result) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_OK:
        return wxOK;
    default:
        return wxCANCEL;
    }
}
