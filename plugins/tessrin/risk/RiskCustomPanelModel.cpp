/*
 * A virtual list model that shows a vector of shared risk rules as text rows in a data view. A row
 * number is an index into m_rules, and each change to the vector is followed by the matching base
 * notification (Reset, RowAppended, RowDeleted), so the view's row count keeps step with the
 * vector. GetText builds every cell, GetValueByRow wraps it in a variant, and GetAttrByRow styles
 * rows flagged "YesRisk". The view cannot write values back.
 */
#include "risk/RiskCustomPanelModel.h"

#include "common/Colours.h"
#include "db/NumberFormat.h"

#include <wx/intl.h>

// Starts with zero rows; SetRiskObjVec or AddRiskObject gives it rows.
RiskCustomPanelModel::RiskCustomPanelModel(RecordStore* db) : wxDataViewVirtualListModel(0), m_db(db) {}

void RiskCustomPanelModel::SetRiskObjVec(RiskObjectVec rules)
{
    m_rules = std::move(rules);
    // Reset comes after the move, so the view re-reads rows from the new vector with the new
    // count.
    Reset(static_cast<unsigned int>(m_rules.size()));
}

void RiskCustomPanelModel::AddRiskObject(RiskObjectPtr rule)
{
    // A null rule adds no row and sends no notification.
    if(!rule) {
        return;
    }
    m_rules.push_back(std::move(rule));
    RowAppended();
}

bool RiskCustomPanelModel::RemoveRow(unsigned int row)
{
    // An out-of-range row is refused without notifying the view.
    if(row >= m_rules.size()) {
        return false;
    }
    // Erase comes before RowDeleted, so the view's re-reads already see the shorter vector.
    m_rules.erase(m_rules.begin() + row);
    RowDeleted(row);
    return true;
}

// Matches by pointer identity, not by content: the first row holding that object, or -1 once it
// has been removed.
int RiskCustomPanelModel::FindRow(const RiskObject* rule) const
{
    for(size_t row = 0; row < m_rules.size(); ++row) {
        if(m_rules[row].get() == rule) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

wxString RiskCustomPanelModel::GetColumnType(unsigned int column) const
{
    wxUnusedVar(column);
    // Every column reports a string, matching the text variants GetValueByRow returns.
    return "string";
}

wxString RiskCustomPanelModel::GetText(unsigned int row, unsigned int column) const
{
    if(row >= m_rules.size()) {
        return wxString();
    }
    const RiskObject& rule = *m_rules[row];
    switch(column) {
    case eColRowNumber:
        // One-based for display: row 0 shows "1".
        return wxString::Format("%u", row + 1);
    case eColType:
        return RiskTypeToStr(rule.m_riskType);
    case eColItem:
        return rule.m_riskItem;
    case eColMaxValue:
        // The threshold is always formatted with 2 decimals here, whatever the symbol's own
        // digits.
        return FormatPrice(rule.m_riskMaxVal, 2, false);
    case eColCondition:
        return RiskConditionToStr(rule.m_riskCondition);
    case eColMeans: {
        // Two words, not one joined word.
        wxString means = rule.m_bSound ? _("warningBySound") : wxString();
        // Sound and window give "warningBySound, warningByWindow" (translated); window alone gives
        // only the window text; neither gives an empty cell.
        if(rule.m_bWindow) {
            means += (means.empty() ? wxString() : wxString(", ")) + _("warningByWindow");
        }
        return means;
    }
    case eColFlag:
        return rule.m_riskFlag;
    default:
        return wxString();
    }
}

void RiskCustomPanelModel::GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const
{
    value = GetText(row, column);
}

bool RiskCustomPanelModel::GetAttrByRow(unsigned int row, unsigned int column, wxDataViewItemAttr& attr) const
{
    wxUnusedVar(column);
    // Compares case-insensitively with the translated flag text; the column is ignored, so the
    // whole row is styled.
    if(row >= m_rules.size() || !m_rules[row]->m_riskFlag.IsSameAs(_("YesRisk"), false)) {
        return false;
    }
    attr.SetColour(Colours::kAlertText);
    attr.SetItalic(true);
    return true;
}

bool RiskCustomPanelModel::SetValueByRow(const wxVariant& value, unsigned int row, unsigned int column)
{
    wxUnusedVar(value);
    wxUnusedVar(row);
    wxUnusedVar(column);
    return false; // the dialog edits the rules
}
