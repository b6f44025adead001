/*
 * Builds the lock screen: a dialog in the backdrop colour that keeps a fixed-size box centred in
 * it, with a password field, a keyboard bitmap button and an unlock button in one row. The
 * constructor lays everything out, fits and centres the dialog and binds four handlers; the
 * destructor unbinds the same four.
 */
#include "layouts/LockScreenBase.h"

#include "common/Colours.h"
#include "layouts/BitmapResources.h"

#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

namespace {
// Both the box's own size and the dialog's minimum, so the dialog can never be smaller than the
// box it centres.
const wxSize kBoxSize(600, 200);
} // namespace

LockScreenBase::LockScreenBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // Runs before the keyboard bitmap below is looked up by name in wxXmlResource.
    EnsureBitmapResources();
    SetBackgroundColour(Colours::kLockScreenBackdrop);

    // The dialog is a backdrop with the lock box in its middle.
    auto* backdrop = new wxBoxSizer(wxVERTICAL);
    SetSizer(backdrop);
    m_panelBox = new wxPanel(this, wxID_ANY, wxDefaultPosition, kBoxSize, wxBORDER_SIMPLE);
    m_panelBox->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_panelBox->SetMinSize(kBoxSize);
    // Equal stretch spacers above and below split the spare height, so the box stays vertically
    // centred however large the dialog is; wxALIGN_CENTER_HORIZONTAL centres it the other way.
    backdrop->AddStretchSpacer();
    backdrop->Add(m_panelBox, 0, wxALIGN_CENTER_HORIZONTAL);
    backdrop->AddStretchSpacer();

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    m_panelBox->SetSizer(mainSizer);
    // This spacer and the one after the row each have proportion 1, as the row does, so the box's
    // height is split into three equal shares and the row's controls sit centred in the middle
    // one.
    mainSizer->Add(0, 0, 1, wxALL, 5);

    auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(rowSizer, 1, wxALL | wxEXPAND, 5);

    m_staticTextPassword = new wxStaticText(m_panelBox, wxID_ANY, _("loginPassword:"));
    rowSizer->Add(m_staticTextPassword, 0, wxALL | wxALIGN_CENTER, 5);

    m_textCtrlPassword = new wxTextCtrl(m_panelBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    m_textCtrlPassword->SetHint(wxEmptyString);
    // Proportion 1: the password field takes whatever row width the label and the two buttons
    // leave.
    rowSizer->Add(m_textCtrlPassword, 1, wxALL | wxALIGN_CENTER, 5);

    m_bmpButtonKeyboard =
        new wxBitmapButton(m_panelBox, wxID_ANY, wxXmlResource::Get()->LoadBitmap("keyboard"),
                           wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW | wxBORDER_NONE);
    rowSizer->Add(m_bmpButtonKeyboard, 0, wxALIGN_CENTER, 0);

    m_buttonUnlock = new wxButton(m_panelBox, wxID_ANY, _("unlockScreen"));
    m_buttonUnlock->SetFocus();
    rowSizer->Add(m_buttonUnlock, 0, wxALL | wxALIGN_CENTER, 5);

    mainSizer->Add(0, 0, 1, wxALL, 5);

    SetMinSize(kBoxSize);
    SetSizeHints(kBoxSize);
    backdrop->Fit(this);
    CentreOnScreen(wxBOTH);

    Bind(wxEVT_INIT_DIALOG, &LockScreenBase::OnInitDialog, this);
    m_bmpButtonKeyboard->Bind(wxEVT_BUTTON, &LockScreenBase::OnKeyboard, this);
    m_buttonUnlock->Bind(wxEVT_BUTTON, &LockScreenBase::OnUnlockScreen, this);
    // Return in the password box unlocks as the button does.
    m_textCtrlPassword->Bind(wxEVT_TEXT_ENTER, &LockScreenBase::OnUnlockScreen, this);
}

// The children are destroyed later, by the window base destructor, so the control pointers are
// still valid here.
LockScreenBase::~LockScreenBase()
{
    Unbind(wxEVT_INIT_DIALOG, &LockScreenBase::OnInitDialog, this);
    m_bmpButtonKeyboard->Unbind(wxEVT_BUTTON, &LockScreenBase::OnKeyboard, this);
    m_buttonUnlock->Unbind(wxEVT_BUTTON, &LockScreenBase::OnUnlockScreen, this);
    m_textCtrlPassword->Unbind(wxEVT_TEXT_ENTER, &LockScreenBase::OnUnlockScreen, this);
}
