#pragma once

// Types into a spin control as the trader does: the field's text replaced
// (one text event, as a keystroke gives), then the field left, where the
// toolkit reads the text and stores the value (and clamps it to the
// control's range, as it does for a trader).
#include <wx/event.h>
#include <wx/spinctrl.h>

extern "C" {
typedef struct _GtkEditable GtkEditable;
typedef struct _GtkEntry GtkEntry;
typedef struct _GtkSpinButton GtkSpinButton;
void gtk_editable_select_region(GtkEditable* editable, int start, int end);
void gtk_editable_delete_selection(GtkEditable* editable);
void gtk_editable_insert_text(GtkEditable* editable, const char* text, int length, int* position);
void gtk_entry_set_text(GtkEntry* entry, const char* text);
void gtk_spin_button_update(GtkSpinButton* spinButton);
}

inline void TypeIntoSpin(wxSpinCtrlBase* spin, const wxString& text)
{
    gtk_entry_set_text(reinterpret_cast<GtkEntry*>(spin->GetHandle()), text.utf8_str());
    gtk_spin_button_update(reinterpret_cast<GtkSpinButton*>(spin->GetHandle()));
}

// Keys typed over the whole field, one at a time, the way the field takes a
// key (through its own filter, one text event each); the field is not left.
inline void TypeKeysOverSpin(wxSpinCtrlBase* spin, const wxString& keys)
{
    auto* editable = reinterpret_cast<GtkEditable*>(spin->GetHandle());
    gtk_editable_select_region(editable, 0, -1);
    gtk_editable_delete_selection(editable);
    int position = 0;
    for(const wxUniChar key : keys) {
        const wxCharBuffer utf8 = wxString(key).utf8_str();
        gtk_editable_insert_text(editable, utf8.data(), static_cast<int>(utf8.length()), &position);
    }
}

// The field left (Tab, a click elsewhere): the toolkit reads its text.
inline void LeaveSpin(wxSpinCtrlBase* spin)
{
    gtk_spin_button_update(reinterpret_cast<GtkSpinButton*>(spin->GetHandle()));
}

// Keys typed over a whole text field (a text control, a combo box) as the
// toolkit delivers them: a char event each, which the field's handlers and
// validator see first; a key they let through is written in.
template <class Field> void TypeKeysOverText(Field* field, const wxString& keys)
{
    field->SelectAll();
    field->WriteText(wxString());
    for(const wxUniChar key : keys) {
        wxKeyEvent typed(wxEVT_CHAR);
        typed.m_uniChar = key;
        typed.m_keyCode = static_cast<int>(key.GetValue());
        typed.SetEventObject(field);
        if(!field->ProcessWindowEvent(typed) || typed.GetSkipped()) {
            field->WriteText(wxString(key));
        }
    }
}
