/*
 * Builds the payment-port registration dialog: a two-column grid of labels and inputs, a
 * separator, the Ok/Cancel row and a message line. The constructor creates and places each
 * control, sizes and centres the window, and only then binds five events. The destructor unbinds
 * the same five. Every list starts empty and every field blank; filling them and acting on events
 * is left to the overridable handlers.
 */
#include "layouts/PayPortRegistDlgBase.h"

#include "layouts/BitmapResources.h"

#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {
// Read-only, so only entries that code adds can be chosen; with an empty array nothing can be
// picked until the list is filled.
wxComboBox* ReadOnlyList(wxWindow* parent)
{
    return new wxComboBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxArrayString(),
                          wxCB_READONLY);
}

wxTextCtrl* Field(wxWindow* parent, long style = 0)
{
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
}
} // namespace

PayPortRegistDlgBase::PayPortRegistDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : FittingDialog(parent, id, title, pos, size, style)
{
    EnsureBitmapResources();

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);

    // Zero rows lets the row count follow the cells added. Two columns pair each label with its
    // control, with 5 pixels between rows and 30 between the columns.
    auto* grid = new wxFlexGridSizer(0, 2, 5, 30);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    grid->AddGrowableCol(1);
    mainSizer->Add(grid, 0, wxALL | wxEXPAND, 15);

    const int labelFlags = wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
    const int fieldFlags = wxALL | wxEXPAND;
    // Cells fill left to right, so every row must add exactly one label and then one control, or
    // each later pair shifts by a column.
    auto addRow = [&](const wxString& label, wxWindow* control) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, labelFlags, 5);
        grid->Add(control, 0, fieldFlags, 5);
    };

    m_comboBoxMarket = ReadOnlyList(this);
    addRow(_("Market:"), m_comboBoxMarket);

    // The bank row is added by hand to keep that pairing: one label, then one nested sizer holding
    // two lists.
    grid->Add(new wxStaticText(this, wxID_ANY, _("Bank:")), 0, labelFlags, 5);
    auto* bankRow = new wxBoxSizer(wxHORIZONTAL);
    m_comboBoxChannel = ReadOnlyList(this);
    // Proportions 1 and 2 give the bank list twice the channel list's share of the row's spare
    // width.
    bankRow->Add(m_comboBoxChannel, 1, fieldFlags, 5);
    m_comboBoxBank = ReadOnlyList(this);
    bankRow->Add(m_comboBoxBank, 2, fieldFlags, 5);
    grid->Add(bankRow, 0, wxEXPAND, 0);

    m_textCtrlCardNo = Field(this);
    addRow(_("Bank Card Number:"), m_textCtrlCardNo);
    m_textCtrlCardNoConfirm = Field(this);
    addRow(_("Confirm Card Number:"), m_textCtrlCardNoConfirm);
    m_textCtrlAccountName = Field(this);
    addRow(_("Account Name:"), m_textCtrlAccountName);
    m_comboBoxIdType = ReadOnlyList(this);
    addRow(_("IDCard Type:"), m_comboBoxIdType);
    m_textCtrlIdCard = Field(this);
    addRow(_("IDCard:"), m_textCtrlIdCard);
    m_textCtrlMoneyPassword = Field(this, wxTE_PASSWORD);
    addRow(_("Money Password:"), m_textCtrlMoneyPassword);
    m_textCtrlSitNo = Field(this, wxTE_READONLY);
    addRow(_("Sit No:"), m_textCtrlSitNo);

    mainSizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                   wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // Standard ids let the dialog's default button handling end the modal loop with OK or Cancel,
    // and Escape maps to Cancel.
    m_buttonOk = new wxButton(this, wxID_OK, _("Ok"));
    buttons->Add(m_buttonOk, 0, wxALL, 5);
    m_buttonCancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(m_buttonCancel, 0, wxALL, 5);

    m_textCtrlMessage = NewWrappingLine(this);
    mainSizer->Add(m_textCtrlMessage, 0, wxALL | wxEXPAND, 5);

    // Fit comes before centring, so the centre is worked out from the final size.
    mainSizer->Fit(this);
    CentreOnScreen(wxBOTH);

    Bind(wxEVT_CLOSE_WINDOW, &PayPortRegistDlgBase::OnClose, this);
    Bind(wxEVT_INIT_DIALOG, &PayPortRegistDlgBase::OnInitDialog, this);
    m_comboBoxChannel->Bind(wxEVT_COMBOBOX, &PayPortRegistDlgBase::OnChannelSelected, this);
    m_comboBoxMarket->Bind(wxEVT_COMBOBOX, &PayPortRegistDlgBase::OnMarketSelected, this);
    // Bound on the button itself: an override of OnOk that does not call Skip keeps the click from
    // reaching the dialog's default OK handling.
    m_buttonOk->Bind(wxEVT_BUTTON, &PayPortRegistDlgBase::OnOk, this);
}

PayPortRegistDlgBase::~PayPortRegistDlgBase()
{
    // Each Unbind must name the same event type, method and this pointer as its Bind, or the
    // binding is not found.
    Unbind(wxEVT_CLOSE_WINDOW, &PayPortRegistDlgBase::OnClose, this);
    Unbind(wxEVT_INIT_DIALOG, &PayPortRegistDlgBase::OnInitDialog, this);
    m_comboBoxChannel->Unbind(wxEVT_COMBOBOX, &PayPortRegistDlgBase::OnChannelSelected, this);
    m_comboBoxMarket->Unbind(wxEVT_COMBOBOX, &PayPortRegistDlgBase::OnMarketSelected, this);
    m_buttonOk->Unbind(wxEVT_BUTTON, &PayPortRegistDlgBase::OnOk, this);
}
