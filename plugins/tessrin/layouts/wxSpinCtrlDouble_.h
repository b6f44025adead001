#pragma once

#include "db/TypedNumber.h"

#include <utility>
#include <vector>
#include <wx/spinctrl.h>

// A decimal spin control that shows its value with a settable number of
// decimals (price fields). A fresh control shows "%f" (six decimals) until
// SetDigits is called. Creatable by name ("wxSpinCtrlDouble_") for resource
// loaders; a control made with the default constructor is created with this
// class's Create.
//
// The control writes its value into the field itself, formatted with
// m_format, and marks that write as its own: every other change of the text
// is the trader's, and every key typed stays (the native field takes more
// decimals than it shows, and any key at all). Typed text is read by the
// field's rule (TypedNumber): a text the rule refuses, or a number outside
// the control's range, stays in the field as typed and leaves the value as
// it was, so that the window reading the text says why it is refused; it is
// never replaced by another number. An emptied field is 0 where the field
// means none by it (a price field's "none").
class wxSpinCtrlDouble_ : public wxSpinCtrlDouble
{
public:
    wxSpinCtrlDouble_();
    wxSpinCtrlDouble_(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxSP_ARROW_KEYS, double min = 0, double max = 100, double initial = 0,
                      double inc = 1, const wxString& name = wxS("wxSpinCtrlDouble"));

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxSP_ARROW_KEYS, double min = 0, double max = 100, double initial = 0,
                double inc = 1, const wxString& name = wxS("wxSpinCtrlDouble"));

    // The program's value or text, written over whatever was typed.
    void SetValue(double value);
    void SetValue(const wxString& text) override;

    // Decimals shown, at most 20 (more is a programming error and changes
    // nothing); the field takes that many. Shows the current value again,
    // without a change event.
    void SetDigits(unsigned digits);
    // What the field takes and how its reasons name it; its decimals are
    // the ones shown.
    void SetField(const TypedNumber::Field& field);
    const TypedNumber::Field& GetField() const { return m_field; }
    // The field's text as its rule reads it.
    TypedNumber::Reading Read() const;
    // Each field's text read into its value, in order: the reason of the
    // first field that refuses its text (the values after it unchanged), or
    // empty when every one reads.
    static wxString ReadEach(const std::vector<std::pair<const wxSpinCtrlDouble_*, double*>>& fields);
    unsigned GetDigits() const { return m_digits; }
    // The decimals the control shows: six on a fresh control ("%f").
    unsigned GetShownDigits() const;
    // Whether the trader typed into the field since the last call: the
    // value change that follows came from typed text rather than from the
    // arrows or the program. Clears the mark.
    bool TakeTyped();
    // Whether the control is writing its stored value into the field now: a
    // text event seen meanwhile is the control's, every other one the
    // trader's (a text typed again over the same value looks exactly alike).
    bool IsWritingOwnText() const { return m_writingOwnText; }
    // "%f" on a fresh control, "%0.2lf" after SetDigits(2).
    const wxString& GetFormat() const { return m_format; }

    // The text the control shows for a value (with more decimals than the
    // format's when the value has them).
    wxString FormatValue(double value) const;

    // Called by the native control for every typed text.
    GTKInputResult GTKInput(double* value) const override;
    // Called by the native control to show its value: written here, so that
    // the write is known as the control's own.
    bool GTKOutput(wxString* text) const override;

protected:
    void GtkSetEntryWidth() override;

private:
    void OnOwnText(wxCommandEvent& event);
    void ShowValueAgain();

    unsigned m_digits;
    wxString m_format;
    TypedNumber::Field m_field;
    bool m_typed = false;
    mutable bool m_writingOwnText = false;
    // The text read last is the trader's to keep: its output writes nothing.
    mutable bool m_keepTypedText = false;

    wxDECLARE_DYNAMIC_CLASS(wxSpinCtrlDouble_);
};
