/*
 * Shows the current login's unsettled order-ledger entries, one line each with its state, and a
 * "Check now" button that asks for the trade records to be read again. Ledger callbacks,
 * connection reports, the button and ledger changes all end in Rebuild, which works out the text,
 * colour, the button's state and the bar's own visibility. m_checking runs from a successful
 * CheckNow to the next OnRecordsRead or OnLedgerGone. m_checked holds when the last check ended
 * and is cleared whenever the followed ledger changes or goes.
 */
#include "panes/OrdersInFlightBar.h"

#include "common/Colours.h"
#include "common/IClientPlugin.h"
#include "connection/Client.h"
#include "db/DateTimeText.h"

#include <pelmora/EventNotifier.h>
#include <pelmora/HostEvents.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

wxString StateText(const OrderLedger::Entry& entry)
{
    // Entries that are neither on their way nor maybe carried out share one default text, which
    // only tells whether the link dropped first.
    switch(entry.fate) {
    case OrderLedger::eOnItsWay:
        return _("On its way, waiting for the answer");
    case OrderLedger::eMaybeCarriedOut:
        return _("It may have been carried out: check the holds");
    default:
        return entry.linkLost ? _("No answer before the link dropped; it may still be carried out")
                              : _("No answer yet; it may still be carried out");
    }
}

} // namespace

OrdersInFlightBar::OrdersInFlightBar(wxWindow* parent)
    : wxPanel(parent, wxID_ANY), m_check([] {
          Client* client = LoginClient();
          return client && client->CheckOrderRecords();
      }),
      m_login(*this, &LoginOrderLedger, [this] {
          m_checked.clear();
          Rebuild();
      })
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_text = new wxStaticText(this, wxID_ANY, wxEmptyString);
    row->Add(m_text, 1, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    m_checkButton = new wxButton(this, wxID_ANY, _("Check now"));
    m_checkButton->SetToolTip(_("Read the trade records again for what became of these orders"));
    row->Add(m_checkButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    SetSizer(row);
    m_checkButton->Bind(wxEVT_BUTTON, &OrdersInFlightBar::OnCheckButton, this);
    // The notifier outlives the panel, so the destructor must unbind or the next connection report
    // would reach a destroyed window.
    EventNotifier::Get()->Bind(wxEVT_CMD_CONNECTION_STATE, &OrdersInFlightBar::OnConnectionState, this);
    Rebuild();
}

OrdersInFlightBar::~OrdersInFlightBar()
{
    EventNotifier::Get()->Unbind(wxEVT_CMD_CONNECTION_STATE, &OrdersInFlightBar::OnConnectionState, this);
}

void OrdersInFlightBar::SetLedger(OrderLedger* ledger)
{
    m_login.Fix(ledger);
    Rebuild();
}

void OrdersInFlightBar::OnConnectionState(wxCommandEvent& event)
{
    // Skip lets the notifier's other handlers see the same report.
    event.Skip();
    Rebuild(); // the records can be read again only while logged in
}

void OrdersInFlightBar::OnEntryChanged(const OrderLedger::Entry& /*entry*/)
{
    Rebuild();
}

void OrdersInFlightBar::OnRecordsRead()
{
    // Only a check started by CheckNow records its end time; records read for any other reason
    // just refresh the lines.
    if(m_checking) {
        m_checking = false;
        m_checked = FormatTime(wxDateTime::Now());
    }
    Rebuild();
}

void OrdersInFlightBar::OnLedgerGone()
{
    // A check still pending can no longer end through a ledger that is gone, so both check states
    // are reset.
    m_checking = false;
    m_checked.clear();
    Rebuild();
}

void OrdersInFlightBar::OnCheckButton(wxCommandEvent& event)
{
    event.Skip();
    CheckNow();
}

void OrdersInFlightBar::CheckNow()
{
    // The flag blocks a second request while one runs; an empty m_check, or one returning false,
    // changes nothing and leaves the button enabled.
    if(!m_checking && m_check && m_check()) {
        m_checking = true;
        Rebuild();
    }
}

wxString OrdersInFlightBar::GetText() const
{
    // A hidden bar reports empty text even though its label keeps the last lines.
    return IsShown() ? m_text->GetLabel() : wxString();
}

bool OrdersInFlightBar::IsCheckShown() const
{
    return IsShown() && m_checkButton->IsShown();
}

void OrdersInFlightBar::Rebuild()
{
    const OrderLedger* ledger = GetLedger();
    // With no ledger the list is empty, so the bar hides.
    const auto open = ledger ? ledger->Unsettled() : std::vector<const OrderLedger::Entry*>();
    bool unanswered = false;
    wxString text = _("Orders without an answer:");
    for(const OrderLedger::Entry* entry : open) {
        text += "\n" + ledger->Describe(*entry) + ": " + StateText(*entry);
        // The button appears if any one entry is unanswered, even when the others are only on
        // their way.
        unanswered = unanswered || entry->unanswered;
    }
    // While a check runs its message replaces the last check time.
    if(m_checking) {
        text += "\n" + _("Reading the trade records again...");
    } else if(!m_checked.empty()) {
        text += "\n" +
                wxString::Format(_("Trade records read again at %s: they tell nothing more yet"), m_checked);
    }
    Client* client = LoginClient();
    // For example, with no check running and no fixed ledger, the button is enabled only if a
    // login client exists and reports ready.
    const bool canCheck = !m_checking && (m_login.IsFixed() || (client && client->IsReady()));
    const bool show = !open.empty();
    // Connection reports come often; when nothing would change, this skips the relabel and the
    // parent's layout.
    if(text == m_text->GetLabel() && show == IsShown() && unanswered == m_checkButton->IsShown() &&
       canCheck == m_checkButton->IsEnabled()) {
        return; // told at every connection report: nothing to lay out again
    }
    m_text->SetLabel(text);
    m_text->SetForegroundColour(unanswered ? wxColour(Colours::kAlertText)
                                           : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    m_checkButton->Show(unanswered);
    m_checkButton->Enable(canCheck);
    Show(show);
    // Showing or hiding the bar changes the space it takes, so the parent lays out again.
    if(GetParent()) {
        GetParent()->Layout();
    }
}
