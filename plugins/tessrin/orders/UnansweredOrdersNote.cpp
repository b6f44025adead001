/*
 * Adds a warning to an order confirmation that is already built, listing the account's unanswered
 * orders above the button row. It then swaps the "ok" button for a button of its own that ends the
 * dialog with kSendAsWellId. Sends reads that result afterwards.
 */
#include "orders/UnansweredOrdersNote.h"

#include "common/Colours.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

void UnansweredOrdersNote::Add(wxDialog& dialog, wxButton& ok, wxButton& cancel,
                               const std::vector<wxString>& unanswered)
{
    wxSizer* top = dialog.GetSizer();
    // A dialog with no sizer or no items is left as it is; otherwise the note goes in before the
    // last item, the button row.
    if(unanswered.empty() || !top || top->GetItemCount() == 0) {
        return;
    }
    wxString text = _("Orders of this account still without an answer; each may yet be carried out:");
    for(const wxString& line : unanswered) {
        text += "\n" + line;
    }
    auto* note = new wxStaticText(&dialog, wxID_ANY, text);
    note->SetForegroundColour(Colours::kAlertText);
    note->Wrap(dialog.FromDIP(420));
    top->Insert(top->GetItemCount() - 1, note, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 10);

    // "ok" goes; the choice to send this order too is a button of its own.
    wxSizer* buttons = ok.GetContainingSizer();
    ok.Hide();
    auto* send = new wxButton(&dialog, kSendAsWellId, _("Send this order as well"));
    if(buttons) {
        // The new button's index is that of "ok" in its row, or the row's end when "ok" is not
        // found there.
        size_t at = 0;
        for(const wxSizerItem* item : buttons->GetChildren()) {
            if(item->GetWindow() == &ok) {
                break;
            }
            ++at;
        }
        buttons->Insert(at, send, 0, wxALL, 5);
    }
    send->Bind(wxEVT_BUTTON, [&dialog](wxCommandEvent&) { dialog.EndModal(kSendAsWellId); });
    cancel.SetLabel(_("Do not send"));
    cancel.SetDefault();
    cancel.SetFocus();
    dialog.SetAffirmativeId(wxID_CANCEL);
    top->Fit(&dialog);
    dialog.Layout();
}
