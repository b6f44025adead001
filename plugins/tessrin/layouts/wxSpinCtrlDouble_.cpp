#include "layouts/wxSpinCtrlDouble_.h"

#include <algorithm>
#include <cmath>
#include <wx/debug.h>
#include <wx/intl.h>

// The toolkit's development headers are not part of the platform; these are
// the calls used, as the toolkit's library exports them.
extern "C" {
typedef struct _GtkEntry GtkEntry;
typedef struct _GtkSpinButton GtkSpinButton;
double gtk_spin_button_get_value(GtkSpinButton* spinButton);
void gtk_spin_button_set_numeric(GtkSpinButton* spinButton, int numeric);
void gtk_spin_button_set_digits(GtkSpinButton* spinButton, unsigned digits);
void gtk_entry_set_width_chars(GtkEntry* entry, int chars);
const char* gtk_entry_get_text(GtkEntry* entry);
void gtk_entry_set_text(GtkEntry* entry, const char* text);
}

namespace {
// The native spin button keeps at most this many decimals.
constexpr unsigned kMaxDigits = 20;
// "%f" prints six decimals.
constexpr unsigned kPlainFormatDigits = 6;
// The native field refuses a decimal point where it shows no decimals and a
// digit beyond its decimals: it is told this many, whatever it shows, so
// that no key of a price is dropped.
constexpr unsigned kTypedDigits = 10;

// A fresh control takes any decimals and reads an emptied field as 0.
TypedNumber::Field AnyNumber()
{
    return TypedNumber::Price(_("Value"), static_cast<int>(kMaxDigits));
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(wxSpinCtrlDouble_, wxSpinCtrlDouble);

wxSpinCtrlDouble_::wxSpinCtrlDouble_() : m_digits(0), m_format("%f"), m_field(AnyNumber()) {}

wxSpinCtrlDouble_::wxSpinCtrlDouble_(wxWindow* parent, wxWindowID id, const wxString& value,
                                     const wxPoint& pos, const wxSize& size, long style, double min,
                                     double max, double initial, double inc, const wxString& name)
    : m_digits(0), m_format("%f"), m_field(AnyNumber())
{
    Create(parent, id, value, pos, size, style, min, max, initial, inc, name);
}

bool wxSpinCtrlDouble_::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                               const wxSize& size, long style, double min, double max, double initial,
                               double inc, const wxString& name)
{
    if(!wxSpinCtrlDouble::Create(parent, id, value, pos, size, style, min, max, initial, inc, name)) {
        return false;
    }
    Bind(wxEVT_TEXT, &wxSpinCtrlDouble_::OnOwnText, this);
    // The native numeric field drops every key it does not take (a comma, an
    // "e", a point where it shows no decimals): the rule reads them instead.
    gtk_spin_button_set_numeric(reinterpret_cast<GtkSpinButton*>(m_widget), 0);
    ShowValueAgain();
    return true;
}

void wxSpinCtrlDouble_::SetValue(double value)
{
    m_keepTypedText = false;
    wxSpinCtrlDouble::SetValue(value);
}

void wxSpinCtrlDouble_::SetValue(const wxString& text)
{
    m_keepTypedText = false;
    wxSpinCtrlDouble::SetValue(text);
}

void wxSpinCtrlDouble_::ShowValueAgain()
{
    // The native field takes no text with more decimals than it is told,
    // the control's own writes included.
    auto* spin = reinterpret_cast<GtkSpinButton*>(m_widget);
    GtkDisableEvents(); // the value stays as it is
    gtk_spin_button_set_digits(spin, std::max(kTypedDigits, GetShownDigits()));
    GtkEnableEvents();
    GtkSetEntryWidth();
    // The same value set again is shown again, without a change event.
    SetValue(gtk_spin_button_get_value(spin));
}

void wxSpinCtrlDouble_::GtkSetEntryWidth()
{
    // As wide as the range with the decimals shown, not with those the
    // native field is told.
    const size_t lowest = wxString::Format(m_format, GetMin()).length();
    const size_t highest = wxString::Format(m_format, GetMax()).length();
    gtk_entry_set_width_chars(reinterpret_cast<GtkEntry*>(m_widget),
                              static_cast<int>(std::max(lowest, highest)));
}

unsigned wxSpinCtrlDouble_::GetShownDigits() const
{
    return m_digits == 0 && m_format == "%f" ? kPlainFormatDigits : m_digits;
}

void wxSpinCtrlDouble_::OnOwnText(wxCommandEvent& event)
{
    event.Skip();
    if(!m_writingOwnText) {
        m_typed = true;
    }
}

bool wxSpinCtrlDouble_::GTKOutput(wxString* text) const
{
    // A text kept as the trader typed it is not written over.
    if(m_keepTypedText) {
        m_keepTypedText = false;
        *text = GetTextValue();
        return true;
    }
    // Written here between the marks rather than by the native control; an
    // unchanged text is not written again.
    *text = FormatValue(gtk_spin_button_get_value(reinterpret_cast<GtkSpinButton*>(m_widget)));
    GtkEntry* entry = reinterpret_cast<GtkEntry*>(m_widget);
    const wxCharBuffer written = text->utf8_str();
    if(wxString::FromUTF8(gtk_entry_get_text(entry)) != *text) {
        m_writingOwnText = true;
        gtk_entry_set_text(entry, written.data());
        m_writingOwnText = false;
    }
    return true;
}

bool wxSpinCtrlDouble_::TakeTyped()
{
    const bool typed = m_typed;
    m_typed = false;
    return typed;
}

void wxSpinCtrlDouble_::SetDigits(unsigned digits)
{
    wxCHECK_RET(digits <= kMaxDigits, "too many digits for wxSpinCtrlDouble");
    m_digits = digits;
    m_field.decimals = static_cast<int>(digits);
    m_format = wxString::Format("%%0.%ulf", digits);
    if(!m_widget) {
        return; // not created yet; Create applies the digits
    }
    ShowValueAgain();
}

void wxSpinCtrlDouble_::SetField(const TypedNumber::Field& field)
{
    m_field = field;
    SetDigits(static_cast<unsigned>(std::clamp(field.decimals, 0, static_cast<int>(kMaxDigits))));
}

TypedNumber::Reading wxSpinCtrlDouble_::Read() const
{
    return TypedNumber::Read(GetTextValue(), m_field);
}

wxString wxSpinCtrlDouble_::ReadEach(const std::vector<std::pair<const wxSpinCtrlDouble_*, double*>>& fields)
{
    for(const auto& [spin, value] : fields) {
        const TypedNumber::Reading reading = spin->Read();
        if(!reading.Ok()) {
            return reading.reason;
        }
        *value = reading.value;
    }
    return wxString();
}

wxString wxSpinCtrlDouble_::FormatValue(double value) const
{
    // A value with more decimals than the field shows (typed so) is shown
    // with them: rounded, the field would show another price than the one
    // the value is.
    return TypedNumber::Text(value, static_cast<int>(GetShownDigits()));
}

wxSpinCtrlGTKBase::GTKInputResult wxSpinCtrlDouble_::GTKInput(double* value) const
{
    // A text set with SetValue(wxString) that is not a number is the base's.
    const GTKInputResult base = wxSpinCtrlDouble::GTKInput(value);
    if(base != GTKInput_Default) {
        return base;
    }
    const TypedNumber::Reading reading = Read();
    // Refused, the value stays and so does the text: the window says why.
    m_keepTypedText = !reading.Ok() || reading.value < GetMin() || reading.value > GetMax();
    *value = m_keepTypedText ? gtk_spin_button_get_value(reinterpret_cast<GtkSpinButton*>(m_widget))
                             : reading.value;
    return GTKInput_Converted;
}
