#include "pelmora/Job.h"

// The tag travels in the event's extra long.
static_assert(sizeof(long) >= sizeof(long long), "the job tag needs a 64-bit long");

wxDEFINE_EVENT(wxEVT_CMD_JOB_STATUS, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_CMD_JOB_STATUS_VOID_PTR, wxThreadEvent);

Job::Job(wxEvtHandler* owner, long long tag) : m_owner(owner), m_tag(tag) {}

Job::~Job() = default;

void Job::Post(void* ptr)
{
    wxThreadEvent event(wxEVT_CMD_JOB_STATUS_VOID_PTR);
    event.SetPayload(ptr);
    Send(event);
}

void Job::Post(int id, const wxString& text)
{
    wxThreadEvent event(wxEVT_CMD_JOB_STATUS);
    event.SetInt(id);
    // The event's copies copy the text, so the worker's string never crosses
    // threads.
    event.SetString(text);
    Send(event);
}

void Job::Send(wxThreadEvent& event)
{
    if(!m_owner) {
        return;
    }
    event.SetExtraLong(static_cast<long>(m_tag.load()));
    wxQueueEvent(m_owner, event.Clone());
}
