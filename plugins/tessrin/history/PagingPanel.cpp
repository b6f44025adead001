/*
 * The paging bar's own logic: it reads the page size from its choice, keeps the page field and
 * page-count text in step with m_page and m_pageCount, shows a message, and turns clicks on the
 * four page links into queued history commands. The page field is tied to m_page through an
 * integer validator whose range SetPageValidator takes from the current page count, so it has to
 * be set again after the count changes.
 */
#include "history/PagingPanel.h"

#include "history/HistoryCommandEvents.h"

#include <climits>
#include <wx/valnum.h>

PagingPanel::PagingPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : PagingPanelBase(parent, wxID_ANY, pos, size)
{
    UpdatePageText();
}

int PagingPanel::GetPageSize(bool* changed)
{
    // Text that is not a decimal number, or a value below 1 or above INT_MAX, counts as 10: "abc"
    // gives 10, and "20" while m_pageSize is 10 stores 20 and sets *changed.
    long size = 0;
    if(!m_pageSizeChoice->GetValue().ToLong(&size, 10) || size < 1 || size > INT_MAX) {
        size = 10;
    }
    if(size != m_pageSize) {
        m_pageSize = static_cast<int>(size);
        // *changed is only ever set to true here, so the caller must start it at false.
        if(changed) {
            *changed = true;
        }
    }
    return m_pageSize;
}

void PagingPanel::UpdatePageText()
{
    // ChangeValue: showing the page is no typing. No pages, no page 1 of them.
    m_pageText->ChangeValue(wxString::Format("%d", m_pageCount > 0 ? m_page : 0));
    m_pageCountText->ChangeValue(wxString::Format("%d", m_pageCount));
}

void PagingPanel::SetPageValidator()
{
    // The validator writes the field's number into m_page when transferred from the window.
    wxIntegerValidator<int> validator(&m_page);
    validator.SetRange(1, m_pageCount);
    m_pageText->SetValidator(validator);
}

void PagingPanel::SetMessage(const wxString& text)
{
    m_messageText->SetLabel(text);
    Layout();
}

void PagingPanel::OnFirst(wxHyperlinkEvent& /*event*/)
{
    // Not skipped: the link has no address for a browser to open.
    QueueHistoryCommand(*this, wxEVT_HISTORY_FIRST_PAGE);
}

void PagingPanel::OnPrev(wxHyperlinkEvent& /*event*/)
{
    QueueHistoryCommand(*this, wxEVT_HISTORY_PREV_PAGE);
}

void PagingPanel::OnPageText(wxCommandEvent& event)
{
    if(wxValidator* validator = m_pageText->GetValidator()) {
        // Copies the typed page into m_page before the event goes on, so handlers further up read
        // the field's page.
        validator->TransferFromWindow();
    }
    event.Skip();
}

void PagingPanel::OnNext(wxHyperlinkEvent& /*event*/)
{
    QueueHistoryCommand(*this, wxEVT_HISTORY_NEXT_PAGE);
}

void PagingPanel::OnLast(wxHyperlinkEvent& /*event*/)
{
    QueueHistoryCommand(*this, wxEVT_HISTORY_LAST_PAGE);
}
