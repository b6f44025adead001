/*
 * Builds the order entry dialog: symbol, order type, quantity with a MAX button and range, margin
 * type, a buy or sell choice, two price boxes, a limit price and expiry, stop-loss and take-profit
 * fields with 10Point buttons, a maximum deviation, a pre-confirmation switch, OK and Cancel and a
 * message line. Every control is made first, then placed in one vertical sizer of grids and rows,
 * after which the dialog is fitted and centred. Number fields are wxSpinCtrlDouble_, most with
 * ranges widened so that typed values reach the handlers unclamped. The constructor binds eighteen
 * handlers and the destructor unbinds the same eighteen.
 */
#include "layouts/OrderDialogBase.h"

#include "common/Colours.h"
#include "layouts/BitmapResources.h"
#include "layouts/wxSpinCtrlDouble_.h"

#include <algorithm>
#include <wx/font.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace {

constexpr wxWindowID kBuyRadioId = 1001;
constexpr wxWindowID kSellRadioId = 1002;

// The face is not installed everywhere: asked for by name with the swiss
// family, the default face stands in where it is missing.
wxFont LayoutFont(int points, wxFontWeight weight = wxFONTWEIGHT_NORMAL)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, "Microsoft YaHei UI");
}

// A control made with one font and given a larger one later keeps the first
// one's size (GTK then squeezes it): the controls inherit the dialog's font
// instead, and only the few that differ are given theirs.
void UseFont(wxWindow* control, const wxFont& font, const wxSize& size = wxDefaultSize)
{
    // SetInitialSize recomputes the best size under the new font and makes it the minimum the
    // sizer honours; when a size is given, as 50×28 for MAX, that size is used for both instead.
    control->SetFont(font);
    control->SetInitialSize(size);
}

// GTK sizes a spin control for its range and font, beyond what wx reserves
// for it: a spin narrower than that is squeezed. Widths in characters of the
// dialog's font.
constexpr int kIntegerSpinChars = 24;
// Three characters more than kIntegerSpinChars; both are multiplied by the font's character width
// in SetSpinWidth.
constexpr int kDecimalSpinChars = 27;

// The spins take any number typed: the dialog checks it as typed, where the
// toolkit would clamp it to the range (0 becoming 1, -5 becoming 0).
constexpr double kTypedQuantityBound = 99999999.0;
constexpr double kTypedPriceBound = 99999999.0;

void SetSpinWidth(wxWindow* spin, int chars)
{
    // Takes the wider of the spin's own best width and the character budget; height -1 keeps its
    // best height. With a 9-pixel character and 24 characters, 216 wins over a best width of 180.
    spin->SetMinSize(wxSize(std::max(spin->GetBestSize().x, spin->GetCharWidth() * chars), -1));
}

} // namespace

// Created resizable, with wxRESIZE_BORDER in the style passed to wxDialog.
OrderDialogBase::OrderDialogBase(wxWindow* /*parent*/, wxWindowID /*id*/, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long /*style*/)
    : wxDialog(nullptr, wxID_ANY, title, pos, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    EnsureBitmapResources();

    // Taken before the dialog's font changes: the MAX button, the order info line and the message
    // line keep this default font.
    const wxFont defaultFont = GetFont();
    // Set before any control is made, so every control inherits the 11-point face at creation
    // rather than being resized later.
    SetFont(LayoutFont(11));
    const wxFont priceFont = LayoutFont(16, wxFONTWEIGHT_BOLD);

    // Every combo here is read-only and created empty, so its entries can only come from code
    // after construction and the user can only pick among them.
    m_symbolCombo = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                   nullptr, wxCB_READONLY);
    m_orderTypeLabel = new wxStaticText(this, wxID_ANY, _("OrderType:"));
    m_orderTypeCombo = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      nullptr, wxCB_READONLY);
    m_quantityLabel = new wxStaticText(this, wxID_ANY, _("Quantity:"));
    m_symbolLabel =
        new wxStaticText(this, wxID_ANY, _("Symbol:"), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    m_marginTypeCombo = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                       nullptr, wxCB_READONLY);
    m_marginTypeLabel = new wxStaticText(this, wxID_ANY, _("MarginType:"));

    // Every number field is the shared spin: the toolkit's own whole-number
    // field drops a point typed (0.5 became 5).
    m_quantitySpin = new wxSpinCtrlDouble_(this, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize,
                                           wxSP_ARROW_KEYS, 0, 100, 0, 1);
    m_quantitySpin->SetField(TypedNumber::Quantity(_("Quantity")));
    // The range is set before the value and the width: SetValue(1) then lies within it, and GTK's
    // best size, which SetSpinWidth reads, is taken for this range rather than for 0..100.
    m_quantitySpin->SetRange(-kTypedQuantityBound, kTypedQuantityBound);
    m_quantitySpin->SetValue(1);
    SetSpinWidth(m_quantitySpin, kIntegerSpinChars);
    // Created at 50×28 and given the same size again in UseFont, so the font change does not
    // resize it.
    m_maxButton = new wxButton(this, wxID_ANY, _("MAX"), wxDefaultPosition, wxSize(50, 28), wxBORDER_NONE);
    UseFont(m_maxButton, defaultFont, wxSize(50, 28));
    // Starts 100 pixels wide, and wx keeps that as its minimum width.
    m_ordRangeLabel = new wxStaticText(this, wxID_ANY, _("ordRange"), wxDefaultPosition, wxSize(100, -1));
    m_topLine = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);

    // wxRB_GROUP starts the group that Buy and Sell form, so choosing one clears the other; Buy
    // starts chosen.
    m_buyRadio = new wxRadioButton(this, kBuyRadioId, _("Buy"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_buyRadio->SetValue(true);
    m_sellRadio = new wxRadioButton(this, kSellRadioId, _("Sell"));
    m_sellRadio->SetValue(false);

    m_priceText1 = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_READONLY | wxTE_CENTRE | wxBORDER_SIMPLE);
    // The caption colour, copied below to the second price box.
    m_priceText1->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION));
    UseFont(m_priceText1, priceFont);
    m_priceText2 = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_READONLY | wxTE_CENTRE | wxBORDER_SIMPLE);
    // Red would read as a price refused: both boundaries look alike.
    m_priceText2->SetBackgroundColour(m_priceText1->GetBackgroundColour());
    UseFont(m_priceText2, priceFont);

    m_priceLabel = new wxStaticText(this, wxID_ANY, _("Price:"));
    m_priceSpin = new wxSpinCtrlDouble_(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                        wxSP_ARROW_KEYS, 0, 100, 0, 1);
    // The price, stop-loss and take-profit spins all share the symmetric bound from
    // kTypedPriceBound.
    m_priceSpin->SetRange(-kTypedPriceBound, kTypedPriceBound);
    m_priceSpin->SetValue(0);
    SetSpinWidth(m_priceSpin, kDecimalSpinChars);
    m_expireLabel = new wxStaticText(this, wxID_ANY, _("Expire:"));
    m_expireCombo = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                   nullptr, wxCB_READONLY);

    // A read-only info line in the alert colour, on the default font like the message line.
    m_orderInfoText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxTE_READONLY | wxTE_CENTRE | wxBORDER_NONE);
    m_orderInfoText->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT));
    m_orderInfoText->SetForegroundColour(Colours::kAlertText);
    UseFont(m_orderInfoText, defaultFont);

    m_stopLossLabel = new wxStaticText(this, wxID_ANY, _("StopLoss:"));
    m_stopLossSpin = new wxSpinCtrlDouble_(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                           wxSP_ARROW_KEYS, 0, 100, 0, 1);
    m_stopLossSpin->SetRange(-kTypedPriceBound, kTypedPriceBound);
    m_stopLossSpin->SetValue(0);
    SetSpinWidth(m_stopLossSpin, kDecimalSpinChars);
    // Both 10Point buttons are 30 pixels high, take their width from the label, and are borderless
    // and left-aligned, each in its own colour.
    m_stopLoss10Point = new wxButton(this, wxID_ANY, _("10Point"), wxDefaultPosition, wxSize(-1, 30),
                                     wxBORDER_NONE | wxBU_LEFT);
    m_stopLoss10Point->SetBackgroundColour(Colours::kStopLossButton);
    m_takeProfitLabel = new wxStaticText(this, wxID_ANY, _("TakeProfit:"));
    m_takeProfit10Point = new wxButton(this, wxID_ANY, _("10Point"), wxDefaultPosition, wxSize(-1, 30),
                                       wxBORDER_NONE | wxBU_LEFT);
    m_takeProfit10Point->SetBackgroundColour(Colours::kTakeProfitButton);
    m_takeProfitSpin = new wxSpinCtrlDouble_(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                             wxSP_ARROW_KEYS, 0, 100, 0, 1);
    m_takeProfitSpin->SetRange(-kTypedPriceBound, kTypedPriceBound);
    m_takeProfitSpin->SetValue(0);
    SetSpinWidth(m_takeProfitSpin, kDecimalSpinChars);
    m_bottomLine = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);

    m_pointDiffCheck = new wxCheckBox(this, wxID_ANY, _("biggest diff"));
    m_pointDiffCheck->SetValue(true);
    m_pointDiffCheck->SetFocus();
    m_pointDiffSpin = new wxSpinCtrlDouble_(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                            wxSP_ARROW_KEYS, 0, 100, 0, 1);
    m_pointDiffSpin->SetField(TypedNumber::Whole(_("Max Deviation"), _("points"), 0, 10000));
    // Unlike the other spins, its toolkit range is not widened: it stays 0..10000, the same bounds
    // its field is given.
    m_pointDiffSpin->SetRange(0, 10000);
    m_pointDiffSpin->SetValue(0);
    SetSpinWidth(m_pointDiffSpin, kIntegerSpinChars);
    m_pointDiffSpin->SetFocus();
    m_pointLabel = new wxStaticText(this, wxID_ANY, _("Point"));
    // One switch for every order window: the label says so.
    m_preConfirmCheck = new wxCheckBox(this, wxID_ANY, _("Pre confirmation (all order windows)"));
    m_preConfirmCheck->SetValue(true);
    m_preConfirmCheck->SetForegroundColour(Colours::kAlertText);
    m_preConfirmCheck->SetFocus();

    // Its id is not wxID_OK, so a click reaches only the bound OnOK, without the dialog's standard
    // OK handling.
    m_marketOk = new wxButton(this, wxID_ANY, _("Ok"));
    // Enter in a field acts as OK, in every field alike.
    m_marketOk->SetDefault();
    // wxID_CANCEL: the dialog's standard handling closes it, with no handler bound here.
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    m_messageText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_READONLY | wxTE_CENTRE | wxBORDER_NONE);
    UseFont(m_messageText, defaultFont);

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);

    // Labels sit right-aligned against their fields, and fields fill their cells; both take a
    // 5-pixel border on every side.
    const int labelFlags = wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
    const int fieldFlags = wxALL | wxEXPAND;
    // No gaps: the 5-pixel borders of the items space the cells instead.
    auto* topGrid = new wxGridBagSizer(0, 0);
    // A row whose controls a kind hides takes no room (an empty row of a
    // grid takes 20 pixels by default).
    topGrid->SetEmptyCellSize(wxSize(0, 0));
    mainSizer->Add(topGrid, 0, wxLEFT | wxRIGHT | wxEXPAND, 20);
    topGrid->Add(m_symbolLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), labelFlags, 5);
    // Symbol and order type span columns 1 and 2, as wide as the quantity spin and the MAX box
    // together.
    topGrid->Add(m_symbolCombo, wxGBPosition(0, 1), wxGBSpan(1, 2), fieldFlags, 5);
    topGrid->Add(m_orderTypeLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), labelFlags, 5);
    topGrid->Add(m_orderTypeCombo, wxGBPosition(1, 1), wxGBSpan(1, 2), fieldFlags, 5);
    topGrid->Add(m_quantityLabel, wxGBPosition(2, 0), wxGBSpan(1, 1), labelFlags, 5);
    topGrid->Add(m_quantitySpin, wxGBPosition(2, 1), wxGBSpan(1, 1), fieldFlags, 5);
    // MAX keeps its fixed size, then the range label takes the rest of column 2's width, with 5
    // pixels before it.
    auto* maxSizer = new wxBoxSizer(wxHORIZONTAL);
    topGrid->Add(maxSizer, wxGBPosition(2, 2), wxGBSpan(1, 1), fieldFlags, 5);
    maxSizer->Add(m_maxButton, 0, 0, 0);
    maxSizer->Add(m_ordRangeLabel, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    topGrid->Add(m_marginTypeLabel, wxGBPosition(3, 0), wxGBSpan(1, 1), labelFlags, 5);
    // Margin type fills only column 1, as wide as the quantity spin above it.
    topGrid->Add(m_marginTypeCombo, wxGBPosition(3, 1), wxGBSpan(1, 1), fieldFlags, 5);

    mainSizer->Add(m_topLine, 0, wxEXPAND, 0);

    auto* sideSizer = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(sideSizer, 0, wxALL | wxEXPAND, 5);
    // Spacers of 2, 1 and 2 split the spare width: with 100 pixels spare, 40 go before Buy, 20
    // between and 40 after Sell, so the pair stays centred.
    sideSizer->AddStretchSpacer(2);
    sideSizer->Add(m_buyRadio, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    sideSizer->AddStretchSpacer(1);
    sideSizer->Add(m_sellRadio, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    sideSizer->AddStretchSpacer(2);

    // Kept as a member, as m_limitSizer is, so the row can be reached after construction.
    m_priceTextSizer = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(m_priceTextSizer, 0, wxALL | wxEXPAND, 5);
    // Each spacer has proportion 1 and each price box 4: of 500 pixels, 50 go to each side and 200
    // to each box, as long as a box's minimum fits.
    m_priceTextSizer->AddStretchSpacer(1);
    m_priceTextSizer->Add(m_priceText1, 4, wxALIGN_CENTER_VERTICAL, 0);
    m_priceTextSizer->Add(m_priceText2, 4, 0, 0);
    m_priceTextSizer->AddStretchSpacer(1);

    m_limitSizer = new wxBoxSizer(wxHORIZONTAL);
    // Not expanded: price and expiry keep their own widths and sit centred, 10 pixels apart.
    mainSizer->Add(m_limitSizer, 0, wxTOP | wxLEFT | wxRIGHT | wxALIGN_CENTER_HORIZONTAL, 5);
    m_limitSizer->Add(m_priceLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_limitSizer->Add(m_priceSpin, 0, wxALL, 1);
    m_limitSizer->Add(10, 0, 0, 0, 0);
    m_limitSizer->Add(m_expireLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_limitSizer->Add(m_expireCombo, 0, wxEXPAND, 0);

    auto* infoSizer = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(infoSizer, 0, wxEXPAND, 0);
    infoSizer->Add(m_orderInfoText, 1, wxALL | wxEXPAND, 5);

    // The same zero empty cell size as the top grid, so a hidden row leaves no gap.
    auto* stopGrid = new wxGridBagSizer(0, 0);
    stopGrid->SetEmptyCellSize(wxSize(0, 0));
    mainSizer->Add(stopGrid, 0, wxLEFT | wxRIGHT | wxEXPAND, 20);
    stopGrid->Add(m_stopLossLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), labelFlags, 5);
    stopGrid->Add(m_stopLossSpin, wxGBPosition(0, 1), wxGBSpan(1, 1), fieldFlags, 5);
    stopGrid->Add(m_stopLoss10Point, wxGBPosition(0, 2), wxGBSpan(1, 1), fieldFlags, 5);
    stopGrid->Add(m_takeProfitLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), labelFlags, 5);
    stopGrid->Add(m_takeProfitSpin, wxGBPosition(1, 1), wxGBSpan(1, 1), fieldFlags, 5);
    stopGrid->Add(m_takeProfit10Point, wxGBPosition(1, 2), wxGBSpan(1, 1), fieldFlags, 5);
    // Columns 1 and 2 both grow, so spare width is shared between the spins and the 10Point
    // buttons.
    stopGrid->AddGrowableCol(1);
    stopGrid->AddGrowableCol(2);

    mainSizer->Add(m_bottomLine, 0, wxTOP | wxBOTTOM | wxEXPAND, 5);

    auto* pointSizer = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(pointSizer, 0, wxALL | wxEXPAND, 1);
    pointSizer->Add(m_pointDiffCheck, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    pointSizer->Add(m_pointDiffSpin, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    pointSizer->Add(m_pointLabel, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);

    mainSizer->Add(m_preConfirmCheck, 0, wxALL, 5);

    auto* buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(buttonSizer, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
    // Three equal spacers around OK and Cancel: the free width is split evenly before, between and
    // after them.
    buttonSizer->AddStretchSpacer(1);
    buttonSizer->Add(m_marketOk, 0, wxTOP | wxBOTTOM, 5);
    buttonSizer->AddStretchSpacer(1);
    buttonSizer->Add(m_cancelButton, 0, wxTOP | wxBOTTOM, 5);
    buttonSizer->AddStretchSpacer(1);

    mainSizer->Add(m_messageText, 0, wxEXPAND, 0);

    // Clears any minimum and maximum size before Fit gives the dialog the size its sizer needs for
    // the texts set so far.
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    mainSizer->Fit(this);
    CentreOnScreen(wxBOTH);

    Bind(wxEVT_INIT_DIALOG, &OrderDialogBase::OnInitDialog, this);
    Bind(wxEVT_CLOSE_WINDOW, &OrderDialogBase::OnClose, this);
    m_symbolCombo->Bind(wxEVT_COMBOBOX, &OrderDialogBase::OnSymbolSelected, this);
    m_orderTypeCombo->Bind(wxEVT_COMBOBOX, &OrderDialogBase::OnOrderTypeSelected, this);
    m_marginTypeCombo->Bind(wxEVT_COMBOBOX, &OrderDialogBase::OnMarginTypeSelected, this);
    // The spins are bound on wxEVT_TEXT rather than a spin event, so their handlers hear of the
    // text as it changes.
    m_quantitySpin->Bind(wxEVT_TEXT, &OrderDialogBase::OnQuantityText, this);
    m_maxButton->Bind(wxEVT_BUTTON, &OrderDialogBase::OnMaxClicked, this);
    // Both direction radios go to one handler.
    m_buyRadio->Bind(wxEVT_RADIOBUTTON, &OrderDialogBase::OnDirectionChanged, this);
    m_sellRadio->Bind(wxEVT_RADIOBUTTON, &OrderDialogBase::OnDirectionChanged, this);
    m_priceSpin->Bind(wxEVT_TEXT, &OrderDialogBase::OnPriceText, this);
    m_expireCombo->Bind(wxEVT_COMBOBOX, &OrderDialogBase::OnExpireSelected, this);
    m_stopLossSpin->Bind(wxEVT_TEXT, &OrderDialogBase::OnStopLossText, this);
    m_stopLoss10Point->Bind(wxEVT_BUTTON, &OrderDialogBase::OnStopLoss10Point, this);
    m_takeProfit10Point->Bind(wxEVT_BUTTON, &OrderDialogBase::OnTakeProfit10Point, this);
    m_takeProfitSpin->Bind(wxEVT_TEXT, &OrderDialogBase::OnTakeProfitText, this);
    m_pointDiffCheck->Bind(wxEVT_CHECKBOX, &OrderDialogBase::OnPointDiffCheck, this);
    m_preConfirmCheck->Bind(wxEVT_CHECKBOX, &OrderDialogBase::OnPreConfirmCheck, this);
    m_marketOk->Bind(wxEVT_BUTTON, &OrderDialogBase::OnOK, this);
}

// Each Bind of the constructor is undone here with the same handler and object; the controls still
// exist, since they are destroyed only later by the window base destructor.
OrderDialogBase::~OrderDialogBase()
{
    Unbind(wxEVT_INIT_DIALOG, &OrderDialogBase::OnInitDialog, this);
    Unbind(wxEVT_CLOSE_WINDOW, &OrderDialogBase::OnClose, this);
    m_symbolCombo->Unbind(wxEVT_COMBOBOX, &OrderDialogBase::OnSymbolSelected, this);
    m_orderTypeCombo->Unbind(wxEVT_COMBOBOX, &OrderDialogBase::OnOrderTypeSelected, this);
    m_marginTypeCombo->Unbind(wxEVT_COMBOBOX, &OrderDialogBase::OnMarginTypeSelected, this);
    m_quantitySpin->Unbind(wxEVT_TEXT, &OrderDialogBase::OnQuantityText, this);
    m_maxButton->Unbind(wxEVT_BUTTON, &OrderDialogBase::OnMaxClicked, this);
    m_buyRadio->Unbind(wxEVT_RADIOBUTTON, &OrderDialogBase::OnDirectionChanged, this);
    m_sellRadio->Unbind(wxEVT_RADIOBUTTON, &OrderDialogBase::OnDirectionChanged, this);
    m_priceSpin->Unbind(wxEVT_TEXT, &OrderDialogBase::OnPriceText, this);
    m_expireCombo->Unbind(wxEVT_COMBOBOX, &OrderDialogBase::OnExpireSelected, this);
    m_stopLossSpin->Unbind(wxEVT_TEXT, &OrderDialogBase::OnStopLossText, this);
    m_stopLoss10Point->Unbind(wxEVT_BUTTON, &OrderDialogBase::OnStopLoss10Point, this);
    m_takeProfit10Point->Unbind(wxEVT_BUTTON, &OrderDialogBase::OnTakeProfit10Point, this);
    m_takeProfitSpin->Unbind(wxEVT_TEXT, &OrderDialogBase::OnTakeProfitText, this);
    m_pointDiffCheck->Unbind(wxEVT_CHECKBOX, &OrderDialogBase::OnPointDiffCheck, this);
    m_preConfirmCheck->Unbind(wxEVT_CHECKBOX, &OrderDialogBase::OnPreConfirmCheck, this);
    m_marketOk->Unbind(wxEVT_BUTTON, &OrderDialogBase::OnOK, this);
}
