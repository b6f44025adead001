/*
 * Builds a timestamped line for a dialog's message and passes it to the box routine, with a
 * caption chosen by the outcome. A success is skipped unless the box setting is on.
 */
#include "funds/ErrMsgBox.h"

#include "common/MessageLine.h"
#include "connection/ErrorTextTable.h"
#include "connection/MoneyRequestLedger.h"
#include "db/DateTimeText.h"

#include <wx/intl.h>

ErrMsgBox::ErrMsgBox() : m_box(DialogPrompts::Native().box), m_clock([] { return wxDateTime::Now(); }) {}

wxString ErrMsgBox::ShowErrMsgBox(const wxString& text, int code, Outcome outcome)
{
    if(!IsShown(outcome, MessageLine::IsBoxConfigured())) {
        return wxString();
    }
    // An empty text is replaced by the error-table text for the code.
    const wxString shown = text.empty() ? GetErrorText(code) : text;
    // A success is no error, and its code tells the trader nothing.
    const bool success = outcome == eSuccess;
    const wxString line = success ? wxString::Format("[%s]%s", FormatTime(m_clock()), shown)
                                  : MessageLine::Format(m_clock(), shown, code);
    // With no box routine set, the line is still built and returned.
    if(m_box) {
        m_box(line, outcome == eFate ? MoneyRequestLedger::FateCaption()
                    : success        ? _("NoticeMessage")
                                     : _("ErrorMessage"));
    }
    return line;
}
