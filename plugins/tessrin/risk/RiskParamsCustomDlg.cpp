/*
 * A dialog that builds a new risk rule or edits an existing one. OnInit fills the three combo
 * boxes. For a new rule they hold the four types, the symbol names in the quote board's saved
 * order and the two price conditions. For an existing rule they hold only its own entries,
 * disabled. Changing the type runs ApplyRiskType, which enables or clears the item and condition
 * boxes and shows or hides their rows. OnOK reads the threshold with the decimals of the chosen
 * symbol, refuses it with a message, or writes every field into m_riskObject, creating it when
 * none was given, and closes with wxID_OK.
 */
#include "risk/RiskParamsCustomDlg.h"

#include "common/ModalMessageBox.h"
#include "common/pmSymbolPaneConfig.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "risk/AlarmSound.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <pelmora/EditorConfig.h>
#include <vector>
#include <wx/intl.h>
#include <wx/sizer.h>

// The base gets no parent window; the opening pane is only kept in m_pane.
RiskParamsCustomDlg::RiskParamsCustomDlg(wxWindow* pane, RecordStore* db, const wxString& title)
    : RiskParamsCustomBase(nullptr, wxID_ANY, title), m_pane(pane), m_db(db)
{}

RiskParamsCustomDlg::~RiskParamsCustomDlg() = default;

wxArrayString RiskParamsCustomDlg::SymbolNames(RecordStore* db, const wxArrayString& customSymbols)
{
    // Pointers into the table; they are used only within this call.
    std::vector<const symbol_Property*> symbols;
    if(db && db->m_symbol_Property_table) {
        for(const symbol_Property& symbol : db->m_symbol_Property_table->GetIndex<BySequence>()) {
            symbols.push_back(&symbol);
        }
    }
    // Without a custom order, the table's sequence order stands.
    if(!customSymbols.empty()) {
        std::map<wxString, int> place;
        for(size_t i = 0; i < customSymbols.size(); ++i) {
            // emplace keeps the first position of a code listed twice.
            place.emplace(customSymbols[i], static_cast<int>(i));
        }
        auto placeOf = [&place](const symbol_Property* symbol) {
            const auto found = place.find(symbol->symbolCode);
            // Codes not in the board's list get -1 and sort first, and stable_sort keeps table
            // order among equals. Example: list {X, Y} with table order Y, Z, X gives Z, X, Y.
            return found == place.end() ? -1 : found->second;
        };
        std::stable_sort(
            symbols.begin(), symbols.end(),
            [&](const symbol_Property* a, const symbol_Property* b) { return placeOf(a) < placeOf(b); });
    }
    wxArrayString names;
    for(const symbol_Property* symbol : symbols) {
        names.Add(symbol->symbolName);
    }
    return names;
}

TypedNumber::Reading RiskParamsCustomDlg::ReadMaxValue(const wxString& text, int decimals)
{
    // The bounds (above 0, at most kMaxValue) and the step come from TypedNumber's price rule; its
    // reason text is what OnOK shows.
    return TypedNumber::Read(text, TypedNumber::RequiredPrice(_("Threshold"), decimals, kMaxValue));
}

int RiskParamsCustomDlg::ThresholdDecimals(RecordStore* db, char type, const wxString& item)
{
    constexpr int kAccountDecimals = 2;
    // Account rules, or no table, use two decimals.
    if(type != 'A' || !db || !db->m_symbol_Property_table) {
        return kAccountDecimals;
    }
    // Looked up by display name, not code; the first match wins.
    for(const symbol_Property& symbol : db->m_symbol_Property_table->GetIndexByPrimary()) {
        if(symbol.symbolName == item) {
            // Clamped to 0..7, so a symbol recorded with 9 digits reads thresholds in steps of
            // 0.0000001.
            return std::clamp(static_cast<int>(symbol.digits), 0, 7);
        }
    }
    return kAccountDecimals;
}

void RiskParamsCustomDlg::OnInit(wxInitDialogEvent& event)
{
    // Skip lets the base dialog's own init handling still run.
    event.Skip();
    // Every key typed stays: OK reads the threshold by the rule of a typed
    // number and says why it refuses one.
    m_comboBoxRiskType->Clear();
    m_comboBoxRiskItem->Clear();
    m_comboBoxRiskCondition->Clear();
    if(!m_riskObject) {
        for(char type : {'A', 'B', 'C', 'D'}) {
            m_comboBoxRiskType->Append(RiskTypeToStr(type));
        }
        m_comboBoxRiskType->SetSelection(0);
        // The assert only fires in debug builds; SymbolNames tolerates a null store and returns no
        // names.
        wxASSERT_MSG(m_db != nullptr, "RiskParamsCustomDlg::OnInit: m_pDb != 0");
        pmSymbolPaneConfig boardConfig;
        EditorConfigST::Get()->LoadObject("SymbolPaneCfg", &boardConfig);
        const wxArrayString names = SymbolNames(m_db, boardConfig.m_customSymbols);
        // With no symbols the item box stays empty and unselected.
        if(!names.empty()) {
            m_comboBoxRiskItem->Append(names);
            m_comboBoxRiskItem->SetSelection(0);
        }
        // Price rules offer only conditions 'E' and 'F'; account rules get 'G' in OnOK.
        m_comboBoxRiskCondition->Append(RiskConditionToStr('E'));
        m_comboBoxRiskCondition->Append(RiskConditionToStr('F'));
        m_comboBoxRiskCondition->SetSelection(0);
        return;
    }
    // An existing rule: only its threshold and alarm means change.
    m_comboBoxRiskType->Append(RiskTypeToStr(m_riskObject->m_riskType));
    m_comboBoxRiskType->SetSelection(0);
    m_comboBoxRiskItem->Append(m_riskObject->m_riskItem);
    m_comboBoxRiskItem->SetSelection(0);
    m_comboBoxRiskCondition->Append(RiskConditionToStr(m_riskObject->m_riskCondition));
    m_comboBoxRiskCondition->SetSelection(0);
    // ChangeValue fills the box without sending a text-change event.
    m_textCtrlMaxValue->ChangeValue(
        TypedNumber::Text(m_riskObject->m_riskMaxVal,
                          ThresholdDecimals(m_db, m_riskObject->m_riskType, m_riskObject->m_riskItem)));
    m_checkBoxSound->SetValue(m_riskObject->m_bSound);
    m_checkBoxWindow->SetValue(m_riskObject->m_bWindow);
    m_comboBoxRiskType->Disable();
    m_comboBoxRiskItem->Disable();
    m_comboBoxRiskCondition->Disable();
    // An account rule's item and condition rows are hidden, just as for a new rule of that type.
    ShowItemRows(m_riskObject->m_riskType == 'A');
}

void RiskParamsCustomDlg::ApplyRiskType(char type)
{
    if(type == 'A') {
        for(wxComboBox* box : {m_comboBoxRiskCondition, m_comboBoxRiskItem}) {
            // Selecting 0 in an empty box would be out of range, hence the count check.
            if(box->GetCount() > 0) {
                box->SetSelection(0);
            }
            box->Enable();
        }
    } else if(type >= 'B' && type <= 'D') {
        for(wxComboBox* box : {m_comboBoxRiskCondition, m_comboBoxRiskItem}) {
            // Clears the selection; OnOK separately clears the item and sets the condition for
            // these types.
            box->SetSelection(wxNOT_FOUND);
            box->Disable();
        }
    }
    ShowItemRows(type == 'A');
}

void RiskParamsCustomDlg::ShowItemRows(bool show)
{
    // An account rule has no symbol and no condition: no rows that look as if
    // they did and could not be changed.
    for(wxWindow* window : std::initializer_list<wxWindow*>{
            m_staticTextRiskItem, m_comboBoxRiskItem, m_staticTextRiskCondition, m_comboBoxRiskCondition}) {
        window->Show(show);
    }
    Layout();
    // The dialog is refitted to the sizer's minimum, shrinking when rows hide and growing when
    // they return.
    GetSizer()->SetSizeHints(this);
}

void RiskParamsCustomDlg::OnRiskTypeChanged(wxCommandEvent& event)
{
    event.Skip();
    ApplyRiskType(StrToRiskType(m_comboBoxRiskType->GetValue()));
}

void RiskParamsCustomDlg::OnOK(wxCommandEvent& event)
{
    event.Skip();
    const char type = StrToRiskType(m_comboBoxRiskType->GetValue());
    wxString item = m_comboBoxRiskItem->GetValue();
    char condition = StrToRiskCondition(m_comboBoxRiskCondition->GetValue());
    const TypedNumber::Reading threshold =
        ReadMaxValue(m_textCtrlMaxValue->GetValue(), ThresholdDecimals(m_db, type, item));
    if(!threshold.Ok()) {
        ModalMessageBox::Show(threshold.reason, _("NOTICE"), wxOK | wxCENTRE, nullptr);
        return;
    }
    const double value = threshold.value;
    if(type != 'A') {
        // Account rules are stored with condition 'G' and no item, whatever the hidden boxes still
        // hold.
        condition = 'G';
        item.clear();
    }
    if(!m_riskObject) {
        // A new rule is created only after the threshold passes, so a refused entry leaves
        // GetRiskObject empty.
        m_riskObject = std::make_shared<RiskObject>();
    }
    // An existing rule changes in the pane's list; its alarm state stays.
    RiskObject& rule = *m_riskObject;
    // Fields are written into the shared object, so an existing rule changes in place and keeps
    // its flag and m_bWindowShown.
    rule.m_riskType = type;
    rule.m_riskMaxVal = value;
    rule.m_bSound = m_checkBoxSound->GetValue();
    rule.m_bWindow = m_checkBoxWindow->GetValue();
    rule.m_riskItem = item;
    rule.m_riskCondition = condition;
    m_saved = true;
    // With sound off for this rule, any sound that is playing is stopped at once.
    if(!rule.m_bSound) {
        if(AlarmSound* sound = AlarmSound::Get()) {
            sound->Stop();
        }
    }
    // Both a modal and a modeless showing end with wxID_OK.
    if(IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}
