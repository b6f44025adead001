#pragma once

#include "db/TypedNumber.h"

#include <wx/propgrid/props.h>

// A whole-number property of a property grid, typed as text: its editor
// drops no key (a point, an "e"), and the text is read by the field's rule
// (TypedNumber). A text the rule refuses is no value: the grid keeps the
// property's value and says why, and ReadEditor tells a window about to
// store the value what is typed.
class TypedWholeProperty : public wxIntProperty
{
public:
    TypedWholeProperty(const wxString& label, const TypedNumber::Field& field);

    // The values it takes, for the rule and the grid's own check.
    void SetRange(long lowest, long highest);

    // What the trader sees: the editor's text while the property is being
    // edited, else the value's, read by the rule.
    TypedNumber::Reading ReadEditor() const;

    // A refused text becomes a text value, which ValidateValue refuses with
    // the rule's reason.
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const override;

protected:
    // None: the key filter of a whole-number property drops keys.
    wxValidator* DoGetValidator() const override { return nullptr; }

private:
    TypedNumber::Field m_field;
};
