/*
 * Lays out the trading panel: quantity, stop-loss and take-profit inputs in a grid, a
 * maximum-deviation row, a pre-confirmation switch, the buy, sell and limit-price buttons, and a
 * message line. The message line starts hidden. The constructor sets each control's range and
 * first value, sizes the panel to its content and binds nine handlers; the destructor unbinds the
 * same nine. Reading and acting on the values is left to the overriding handlers.
 */
#include "layouts/TranscationPanelBase.h"

#include "layouts/BitmapResources.h"
#include "layouts/wxSpinCtrlDouble_.h"

#include <pelmora/pmColourButton.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace {
// The stop spins take any number typed: the panel checks it as typed, where
// the toolkit would clamp it to the range (-5 becoming 0, no stop).
constexpr int kTypedPriceBound = 9999999;
} // namespace

TranscationPanelBase::TranscationPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    EnsureBitmapResources();

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* grid = new wxGridBagSizer(0, 0);
    mainSizer->Add(grid, 0, wxEXPAND | wxALL, 0);

    // Labels hug the input column. Inputs fill their cells and, with column 1 growable, widen with
    // the panel.
    const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    const int fieldFlags = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL;
    m_quantityLabel = new wxStaticText(this, wxID_ANY, _("Quantity:"));
    grid->Add(m_quantityLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), labelFlags, 3);
    m_stopLossLabel = new wxStaticText(this, wxID_ANY, _("StopLoss:"));
    grid->Add(m_stopLossLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), labelFlags, 3);
    // Each spin on a row of its own: side by side they are wider than the panel.
    m_takeProfitLabel = new wxStaticText(this, wxID_ANY, _("TakeProfit:"));
    grid->Add(m_takeProfitLabel, wxGBPosition(2, 0), wxGBSpan(1, 1), labelFlags, 3);

    wxArrayString quantities;
    // Offers 1 to 10 lots and starts at 1. The combo box is not read-only, so other quantities can
    // still be typed.
    for(int i = 1; i <= 10; ++i) {
        quantities.Add(wxString::Format("%d", i));
    }
    m_quantityCombo = new wxComboBox(this, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize, quantities);
    grid->Add(m_quantityCombo, wxGBPosition(0, 1), wxGBSpan(1, 1), fieldFlags, 3);
    m_stopLossSpin = new wxSpinCtrlDouble_(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                           wxSP_ARROW_KEYS, -kTypedPriceBound, kTypedPriceBound, 0);
    // With zero digits the spin shows and steps whole numbers only; the first value is 0.
    m_stopLossSpin->SetDigits(0);
    grid->Add(m_stopLossSpin, wxGBPosition(1, 1), wxGBSpan(1, 1), fieldFlags, 3);
    m_takeProfitSpin = new wxSpinCtrlDouble_(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                             wxSP_ARROW_KEYS, -kTypedPriceBound, kTypedPriceBound, 0);
    m_takeProfitSpin->SetDigits(0);
    grid->Add(m_takeProfitSpin, wxGBPosition(2, 1), wxGBSpan(1, 1), fieldFlags, 3);
    grid->AddGrowableCol(1);

    m_topLine = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    mainSizer->Add(m_topLine, 0, wxEXPAND | wxALL, 2);

    auto* pointRow = new wxBoxSizer(wxHORIZONTAL);
    // The 15-pixel left margin indents this row and the pre-confirmation box by the same amount.
    mainSizer->Add(pointRow, 0, wxLEFT, 15);
    m_pointDiffCheck = new wxCheckBox(this, wxID_ANY, _("biggest diff"));
    // Starts checked, as does the pre-confirmation box.
    m_pointDiffCheck->SetValue(true);
    pointRow->Add(m_pointDiffCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // Range 0 to 10000 points, first value 20, step 1. The field set below repeats the bounds 0
    // and 10000, so a change to one range must be made to both.
    m_pointDiffSpin = new wxSpinCtrlDouble_(this, wxID_ANY, "20", wxDefaultPosition, wxDefaultSize,
                                            wxSP_ARROW_KEYS, 0, 10000, 20, 1);
    m_pointDiffSpin->SetField(TypedNumber::Whole(_("Max Deviation"), _("points"), 0, 10000));
    pointRow->Add(m_pointDiffSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_pointLabel = new wxStaticText(this, wxID_ANY, _("Point"));
    pointRow->Add(m_pointLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);

    mainSizer->AddSpacer(5);
    // One switch for every order window: the label says so.
    m_preConfirmCheck = new wxCheckBox(this, wxID_ANY, _("Pre confirmation (all order windows)"));
    m_preConfirmCheck->SetValue(true);
    mainSizer->Add(m_preConfirmCheck, 0, wxLEFT, 15);

    m_bottomLine = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    mainSizer->Add(m_bottomLine, 0, wxEXPAND | wxALL, 2);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(buttonRow, 0, wxEXPAND | wxALL, 0);
    // Buy and sell have proportion 1 and share the spare width equally, while limit price keeps
    // its natural width.
    m_buyButton =
        new pmColourButton(this, wxID_ANY, _("buy"), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    buttonRow->Add(m_buyButton, 1, wxEXPAND | wxALL, 5);
    m_sellButton =
        new pmColourButton(this, wxID_ANY, _("sell"), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    buttonRow->Add(m_sellButton, 1, wxEXPAND | wxALL, 5);
    m_limitPriceButton =
        new pmColourButton(this, wxID_ANY, _("limitPrice"), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    buttonRow->Add(m_limitPriceButton, 0, wxEXPAND | wxALL, 5);

    m_messageText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    // A hidden item takes no room in the sizer, so the panel is fitted without this line. Showing
    // it later needs a Layout call before it takes space.
    m_messageText->Hide();
    mainSizer->Add(m_messageText, 0, wxEXPAND | wxALL, 1);

    mainSizer->Fit(this);
    Centre(wxBOTH);

    m_quantityCombo->Bind(wxEVT_COMBOBOX, &TranscationPanelBase::OnQuantitySelected, this);
    m_stopLossSpin->Bind(wxEVT_SPINCTRLDOUBLE, &TranscationPanelBase::OnStopLossSpin, this);
    m_takeProfitSpin->Bind(wxEVT_SPINCTRLDOUBLE, &TranscationPanelBase::OnTakeProfitSpin, this);
    m_pointDiffCheck->Bind(wxEVT_CHECKBOX, &TranscationPanelBase::OnPointDiffCheck, this);
    // Key presses on the check box go to their own handler, apart from the toggle event.
    m_pointDiffCheck->Bind(wxEVT_KEY_DOWN, &TranscationPanelBase::OnPointDiffKeyDown, this);
    m_preConfirmCheck->Bind(wxEVT_CHECKBOX, &TranscationPanelBase::OnPreConfirmCheck, this);
    m_buyButton->Bind(wxEVT_BUTTON, &TranscationPanelBase::OnBuy, this);
    m_sellButton->Bind(wxEVT_BUTTON, &TranscationPanelBase::OnSell, this);
    m_limitPriceButton->Bind(wxEVT_BUTTON, &TranscationPanelBase::OnLimitPrice, this);
}

TranscationPanelBase::~TranscationPanelBase()
{
    // Unbinds the same nine event, method and object triples bound in the constructor.
    m_quantityCombo->Unbind(wxEVT_COMBOBOX, &TranscationPanelBase::OnQuantitySelected, this);
    m_stopLossSpin->Unbind(wxEVT_SPINCTRLDOUBLE, &TranscationPanelBase::OnStopLossSpin, this);
    m_takeProfitSpin->Unbind(wxEVT_SPINCTRLDOUBLE, &TranscationPanelBase::OnTakeProfitSpin, this);
    m_pointDiffCheck->Unbind(wxEVT_CHECKBOX, &TranscationPanelBase::OnPointDiffCheck, this);
    m_pointDiffCheck->Unbind(wxEVT_KEY_DOWN, &TranscationPanelBase::OnPointDiffKeyDown, this);
    m_preConfirmCheck->Unbind(wxEVT_CHECKBOX, &TranscationPanelBase::OnPreConfirmCheck, this);
    m_buyButton->Unbind(wxEVT_BUTTON, &TranscationPanelBase::OnBuy, this);
    m_sellButton->Unbind(wxEVT_BUTTON, &TranscationPanelBase::OnSell, this);
    m_limitPriceButton->Unbind(wxEVT_BUTTON, &TranscationPanelBase::OnLimitPrice, this);
}
