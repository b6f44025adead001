#pragma once

#include <vector>
#include <wx/defs.h>
#include <wx/string.h>

class wxButton;
class wxDialog;

// The part of an order's confirmation that shows the orders of its account
// still without an answer, above the buttons: while there are any, "ok" is
// hidden and the order goes only by a button of its own, which is not the
// default: Enter, Escape and the close box send nothing. GUI thread only.
class UnansweredOrdersNote
{
public:
    // What the confirmation ends with when the trader chose to send.
    static constexpr int kSendAsWellId = wxID_HIGHEST + 68;

    // Adds the note and the button to `dialog`, whose top sizer ends with
    // the row of its "ok" and "cancel"; nothing when the list is empty.
    static void Add(wxDialog& dialog, wxButton& ok, wxButton& cancel,
                    const std::vector<wxString>& unanswered);
    // Whether the modal result of the confirmation sends the order.
    static bool Sends(int result, bool unanswered)
    {
        return unanswered ? result == kSendAsWellId : result != wxID_CANCEL;
    }
};
