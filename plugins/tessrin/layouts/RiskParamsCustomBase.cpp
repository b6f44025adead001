/*
 * Lays out the dialog for a custom risk rule: a risk-type list, a headed block with item,
 * condition and threshold, a headed block with the two alert means, and the ok/cancel row. The
 * constructor places every control, sets the size limits from the content and binds three events;
 * the destructor unbinds those three. The item and condition labels are kept as members beside
 * their lists, so derived code can hide a whole row.
 */
#include "layouts/RiskParamsCustomBase.h"

#include "common/Colours.h"

#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace {

// Shared by both section headings: bold 10-point text in the note colour on the system's light 3D
// colour. The caller's wxEXPAND stretches it, so the band spans the dialog.
wxStaticText* Heading(wxWindow* parent, const wxString& label)
{
    auto* heading = new wxStaticText(parent, wxID_ANY, label);
    heading->SetFont(
        wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Microsoft YaHei UI"));
    heading->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    heading->SetForegroundColour(Colours::kNoteText);
    return heading;
}

} // namespace

RiskParamsCustomBase::RiskParamsCustomBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : FittingDialog(parent, id, title, pos, size, style)
{
    constexpr int kBorder = 5;
    const long readOnly = wxCB_READONLY;
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);

    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    auto* typeLabel = new wxStaticText(this, wxID_ANY, _("RiskType:"));
    m_comboBoxRiskType = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxArrayString(), readOnly);
    typeRow->Add(typeLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    // Proportion 1 lets the type list take all the width its label leaves.
    typeRow->Add(m_comboBoxRiskType, 1, wxALL, kBorder);
    mainSizer->Add(typeRow, 0, wxALL | wxEXPAND, kBorder);

    mainSizer->Add(Heading(this, _("RiskParamsSet")), 0, wxALL | wxEXPAND, kBorder);

    // One row each: the item and the condition hide for the kinds without
    // them, and the threshold stays in line with the rest.
    auto* grid = new wxGridBagSizer(0, 5);
    grid->SetEmptyCellSize(wxSize(0, 0)); // hidden rows take no room
    m_staticTextRiskItem = new wxStaticText(this, wxID_ANY, _("RiskItems:"));
    m_comboBoxRiskItem = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxArrayString(), readOnly);
    m_staticTextRiskCondition = new wxStaticText(this, wxID_ANY, _("RiskCondition:"));
    m_comboBoxRiskCondition = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                             wxArrayString(), readOnly);
    auto* valueLabel = new wxStaticText(this, wxID_ANY, _("RiskMaxValue:"));
    // Starts at "0", so the threshold holds a number before anything is typed.
    m_textCtrlMaxValue = new wxTextCtrl(this, wxID_ANY, "0");
    m_textCtrlMaxValue->SetHint(wxEmptyString);
    const int labelFlags = wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
    grid->Add(m_staticTextRiskItem, wxGBPosition(0, 0), wxDefaultSpan, labelFlags, kBorder);
    grid->Add(m_comboBoxRiskItem, wxGBPosition(0, 1), wxDefaultSpan, wxALL | wxEXPAND, kBorder);
    grid->Add(m_staticTextRiskCondition, wxGBPosition(1, 0), wxDefaultSpan, labelFlags, kBorder);
    grid->Add(m_comboBoxRiskCondition, wxGBPosition(1, 1), wxDefaultSpan, wxALL | wxEXPAND, kBorder);
    grid->Add(valueLabel, wxGBPosition(2, 0), wxDefaultSpan, labelFlags, kBorder);
    grid->Add(m_textCtrlMaxValue, wxGBPosition(2, 1), wxDefaultSpan, wxALL | wxEXPAND, kBorder);
    // Only the control column grows, so the three inputs share one left edge and widen together.
    grid->AddGrowableCol(1);
    mainSizer->Add(grid, 0, wxALL | wxEXPAND, kBorder);

    mainSizer->Add(Heading(this, _("RiskMeansSet")), 0, wxALL | wxEXPAND, kBorder);

    auto* meansRow = new wxBoxSizer(wxHORIZONTAL);
    m_checkBoxSound = new wxCheckBox(this, wxID_ANY, _("sound"));
    m_checkBoxWindow = new wxCheckBox(this, wxID_ANY, _("window"));
    // Apart, so that the two read as two choices.
    constexpr int kMeansGap = 30;
    // Equal stretch spacers on both ends keep the pair centred at any width.
    meansRow->AddStretchSpacer();
    meansRow->Add(m_checkBoxSound, 0, wxALL, kBorder);
    meansRow->AddSpacer(kMeansGap);
    meansRow->Add(m_checkBoxWindow, 0, wxALL, kBorder);
    meansRow->AddStretchSpacer();
    mainSizer->Add(meansRow, 0, wxALL | wxEXPAND, kBorder);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // No standard id, so closing on ok is left to OnOK. Cancel's wxID_CANCEL lets the dialog's
    // default handling close it.
    m_buttonOK = new wxButton(this, wxID_ANY, _("ok"));
    m_buttonCancel = new wxButton(this, wxID_CANCEL, _("cancel"));
    buttons->Add(m_buttonOK, 0, wxALL, kBorder);
    buttons->AddSpacer(30);
    buttons->Add(m_buttonCancel, 0, wxALL, kBorder);
    mainSizer->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);

    SetSizer(mainSizer);
    // SetSizeHints makes the content's minimum the dialog's minimum, so the dialog cannot be
    // shrunk far enough to clip controls. Fit then sets the dialog to that size.
    GetSizer()->SetSizeHints(this);
    GetSizer()->Fit(this);
    Centre(wxBOTH);

    Bind(wxEVT_INIT_DIALOG, &RiskParamsCustomBase::OnInit, this);
    m_comboBoxRiskType->Bind(wxEVT_COMBOBOX, &RiskParamsCustomBase::OnRiskTypeChanged, this);
    m_buttonOK->Bind(wxEVT_BUTTON, &RiskParamsCustomBase::OnOK, this);
}

RiskParamsCustomBase::~RiskParamsCustomBase()
{
    // Unbinds the same three event, method and object triples bound in the constructor.
    Unbind(wxEVT_INIT_DIALOG, &RiskParamsCustomBase::OnInit, this);
    m_comboBoxRiskType->Unbind(wxEVT_COMBOBOX, &RiskParamsCustomBase::OnRiskTypeChanged, this);
    m_buttonOK->Unbind(wxEVT_BUTTON, &RiskParamsCustomBase::OnOK, this);
}
