/*
 * Reads a property grid's whole-number property through the field's TypedNumber rule. Text the
 * rule accepts becomes a long value. Text it refuses is carried on as a string variant, and
 * ValidateValue then refuses it with the rule's reason. SetRange keeps the rule's bounds and the
 * grid's min and max attributes equal.
 */
#include "layouts/TypedWholeProperty.h"

#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

TypedWholeProperty::TypedWholeProperty(const wxString& label, const TypedNumber::Field& field)
    : wxIntProperty(label, wxPG_LABEL, 0), m_field(field)
{}

void TypedWholeProperty::SetRange(long lowest, long highest)
{
    // Both the rule's bounds and the grid's attributes are set, so reading typed text and the
    // grid's check of a long value refuse the same numbers.
    m_field.lowest = static_cast<double>(lowest);
    m_field.highest = static_cast<double>(highest);
    SetAttribute(wxPG_ATTR_MIN, lowest);
    SetAttribute(wxPG_ATTR_MAX, highest);
}

TypedNumber::Reading TypedWholeProperty::ReadEditor() const
{
    const wxPropertyGrid* grid = GetGrid();
    // The live editor text is read only when this property is the grid's selection and its editor
    // is a text control; otherwise the stored value's string is read, so another property's editor
    // is never read.
    const auto* editor = grid && grid->GetSelection() == this
                             ? dynamic_cast<const wxTextCtrl*>(grid->GetEditorControl())
                             : nullptr;
    return TypedNumber::Read(editor ? editor->GetValue() : GetValueAsString(), m_field);
}

bool TypedWholeProperty::StringToValue(wxVariant& variant, const wxString& text, int /*argFlags*/) const
{
    const TypedNumber::Reading reading = TypedNumber::Read(text, m_field);
    // A refused text stays a string variant rather than becoming a number; ValidateValue tells the
    // two apart by the variant's type.
    const wxVariant typed = reading.Ok() ? wxVariant(static_cast<long>(reading.value)) : wxVariant(text);
    if(typed == variant) {
        return false; // no change
    }
    variant = typed;
    return true;
}

bool TypedWholeProperty::ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const
{
    // Only a string variant is a refused text; a long value goes through wxIntProperty's own range
    // check.
    if(value.GetType() != "string") {
        return wxIntProperty::ValidateValue(value, validationInfo);
    }
    // The editor keeps the text typed, marked, and the reason shows.
    validationInfo.SetFailureMessage(TypedNumber::Read(value.GetString(), m_field).reason);
    validationInfo.SetFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY | wxPG_VFB_MARK_CELL | wxPG_VFB_SHOW_MESSAGE);
    return false;
}
