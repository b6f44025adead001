/*
 * A sales report page shown in a web page control: the user picks a report server from the
 * logged-in server record, a market and a date range. OnSearch checks the login and how often
 * searches come, builds the query through BuildQuery and the SalesReportQuery helpers, keeps the
 * URL in m_url and starts m_showTimer, disabling the search button. OnShowTimer then loads m_url,
 * or a local page saying no server is configured when m_url is empty, and enables the button
 * again.
 */
#include "history/SalesReportPanel.h"

#include "common/IClientPlugin.h"
#include "common/LoginRequired.h"
#include "common/ModalMessageBox.h"
#include "common/ServerInfo.h"
#include "db/RecordStore.h"

#include <platform/WebPage.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {
// Delay between a search and the page load; the search button stays disabled this long.
constexpr int kShowDelayMs = 500;
} // namespace

SalesReportPanel::SalesReportPanel(RecordStore* store, wxWindow* parent)
    : SalesReportPanelBase(parent), m_store(store)
{
    // Default range: from this time yesterday to now.
    const wxDateTime now = wxDateTime::Now();
    m_startDate->SetValue(now - wxDateSpan::Day());
    m_endDate->SetValue(now);
    InitServerListCtrl();
    // Built once: later account changes do not reach the list.
    m_marketChoice->Append(_("All Market"));
    m_marketChoice->Append(SalesReportQuery::MarketNames(m_store));
    m_marketChoice->SetSelection(0);
    // Timer events go to this panel, where the Bind below routes them to OnShowTimer.
    m_showTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &SalesReportPanel::OnShowTimer, this);
}

SalesReportPanel::~SalesReportPanel()
{
    // Stopped first so no tick arrives while the panel is torn down.
    m_showTimer.Stop();
    Unbind(wxEVT_TIMER, &SalesReportPanel::OnShowTimer, this);
}

void SalesReportPanel::InitServerListCtrl()
{
    const ServerInfo* server = g_plugin ? g_plugin->GetLoginServer() : nullptr;
    // No login or no report servers leaves the list empty; OnSearch then uses an empty server.
    m_servers = server ? server->reporthistory : wxArrayString();
    m_serverChoice->Clear();
    if(m_servers.empty()) {
        wxLogger(wxLOG_Debug, __FILE__, __LINE__, "SalesReportPanel::InitServerListCtrl", wxLOG_COMPONENT)
            .Log("%s", wxString());
        return;
    }
    // The labels keep the order of m_servers, so OnSearch maps a selection back to its server by
    // index.
    m_serverChoice->Append(SalesReportQuery::ServerLabels(m_servers));
    m_serverChoice->SetSelection(0);
}

const user_Account* SalesReportPanel::FindMarketAccount() const
{
    const int selection = m_marketChoice->GetSelection();
    // Selection 0 is "All Market" and -1 is none; both mean no market account.
    if(selection <= 0) {
        return nullptr;
    }
    return SalesReportQuery::FindMarketAccount(m_store, m_marketChoice->GetString(selection));
}

bool SalesReportPanel::BuildQuery(wxString& path, JSONElement& root)
{
    path = SalesReportQuery::kPath;
    // The end date is stretched to its day's end, so a range from one day to the same day spans
    // that day; a start later than that is refused with a message.
    const wxDateTime end = SalesReportQuery::EndOfDay(m_endDate->GetValue());
    const wxDateTime start = m_startDate->GetValue();
    if(start.IsLaterThan(end)) {
        ModalMessageBox::Show(_("time range error!"), _("NOTICE"), wxOK | wxCENTRE, this);
        return false;
    }
    // Whose report: the user of the accounts; none yet, no search.
    const user_Account* first = SalesReportQuery::FirstAccount(m_store);
    if(!first) {
        return false;
    }
    root = SalesReportQuery::BuildRoot(first->userId, FindMarketAccount(), start, end);
    return true;
}

void SalesReportPanel::OnSearch(wxCommandEvent& event)
{
    // Skipped first, so other handlers still see the click when the search stops early.
    event.Skip();
    if(!LoginRequired::Check(this)) {
        return;
    }
    if(IsSearchTooFrequent()) {
        ModalMessageBox::Show(_("the operation of search is frequent,please wait a while!"), _("NOTICE"),
                              wxOK | wxCENTRE, this);
        return;
    }
    const int selection = m_serverChoice->GetSelection();
    // A selection out of range, such as -1 on an empty list, gives an empty server.
    const wxString server = selection >= 0 && static_cast<size_t>(selection) < m_servers.size()
                                ? m_servers[selection]
                                : wxString();
    wxString path;
    JSONElement root;
    if(!BuildQuery(path, root)) {
        return;
    }
    m_url = SalesReportQuery::BuildUrl(server, path, root);
    // The URL carries the user's ids.
    wxLogger(wxLOG_Debug, __FILE__, __LINE__, "SalesReportPanel::OnSearch", wxLOG_COMPONENT).Log("%s", m_url);
    // The button comes back only when the timer fires, which keeps searches at least kShowDelayMs
    // apart.
    m_showTimer.StartOnce(kShowDelayMs);
    m_searchButton->Disable();
}

void SalesReportPanel::OnShowTimer(wxTimerEvent& event)
{
    wxUnusedVar(event);
    if(m_webPage) {
        if(m_url.empty()) {
            ShowNoServerPage();
        } else {
            m_webPage->LoadUrl(SalesReportQuery::ForLoad(m_url));
        }
    }
    m_searchButton->Enable();
}

void SalesReportPanel::ShowNoServerPage()
{
    // Nothing goes to the network: no configuration names a report server.
    const wxString html =
        wxString::Format("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p "
                         "id=\"no-server\">%s</p></body></html>",
                         _("No report server is configured."));
    m_webPage->SetPage(html);
}
