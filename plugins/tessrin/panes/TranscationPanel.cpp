/*
 * Drives the quick-trade panel: it follows one symbol's quotes from the price table, shows them in
 * the pane caption, sends market orders for Buy and Sell through its order flow, and opens the
 * limit-order dialog. Quotes arrive through the price table's action trigger and are filtered to
 * the panel's symbol; when none is set, the first quote of a symbol that is not binary options
 * picks one. Each accepted quote rebuilds the caption on the refresh clock, or at once without a
 * clock. Sending reads the typed fields by their rules and hands a request built from the current
 * quote to the flow; Refused, Confirm, Answered, TellFate and Waiting show the confirmation or
 * write the message line, which a one-shot timer hides. Host events (view refresh, setting
 * changes, full screen, pane close, idle) show or hide the pane by the trader's setting and by
 * whether binary options are in front, and the destructor removes every trigger and binding the
 * constructor adds.
 */
#include "panes/TranscationPanel.h"

#include "common/Colours.h"
#include "common/IClientPlugin.h"
#include "common/SettingsAccessors.h"
#include "common/TessrinConfig.h"
#include "connection/ErrorTextTable.h"
#include "db/RecordStore.h"
#include "layouts/wxSpinCtrlDouble_.h"
#include "orders/MarketOrderConfirm.h"
#include "orders/OrderDialog.h"
#include "orders/OrderRules.h"
#include "orders/UnansweredOrdersNote.h"
#include "panes/QuickOrderQuote.h"
#include "panes/SymbolPane.h"

#include <algorithm>
#include <cmath>
#include <pelmora/EditorConfig.h>
#include <pelmora/EventNotifier.h>
#include <pelmora/HostEvents.h>
#include <pelmora/HostManager.h>
#include <pelmora/Notebook.h>
#include <pelmora/pmColourButton.h>
#include <utility>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/settings.h>
#include <wx/xrc/xmlres.h>

namespace {
// Added to the Output pane's dock layer when that layer is below 2: layer 0 becomes 3 and layer 1
// becomes 4, so the shift happens once and later calls leave the layer alone.
constexpr int kOutputLayerShift = 3;
} // namespace

// m_clock reads UTC milliseconds and feeds only the double-click test; m_flow is built on the
// panel and the store.
TranscationPanel::TranscationPanel(RecordStore* db, HostManager* mgr, wxWindow* parent, RefreshClock* clock)
    : TranscationPanelBase(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 280)), m_pDb(db), m_pManager(mgr),
      m_flow(*this, db), m_message(nullptr, _("NoticeMessage")), m_refreshClock(clock),
      m_clock([] { return wxGetUTCTimeMillis(); })
{
    // A click on a button or switch leaves the keyboard focus in the field
    // the trader typed in: no Space or Enter sends an order. The fields take
    // the focus, or a field clicked would look ready while its keys went
    // into another.
    for(wxWindow* control : std::initializer_list<wxWindow*>{m_pointDiffCheck, m_preConfirmCheck, m_buyButton,
                                                             m_sellButton, m_limitPriceButton}) {
        control->SetCanFocus(false);
    }
    // The workspace page in front is checked after each burst of events,
    // not on a timer: an idle terminal does not wake for it. The host sends
    // idle events only to the windows that ask for them.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    Bind(wxEVT_IDLE, &TranscationPanel::OnPageWatch, this);
    // Owned by the panel, so the one-shot expiry comes back to OnHideMessage through the handler
    // bound to the timer's id.
    m_messageTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &TranscationPanel::OnHideMessage, this, m_messageTimer.GetId());

    // Registered only when the price table exists; the flag lets the destructor remove exactly
    // what was added.
    if(m_pDb && m_pDb->m_symbol_price_table) {
        m_pDb->m_symbol_price_table->AddActionTrigger(this);
        m_triggerRegistered = true;
    }
    // Each host binding here is unbound in the destructor with the same handler and the same
    // source, so no host event reaches the panel once it is gone.
    EventNotifier::Get()->Bind(wxEVT_CMD_REFRESH_VIEWS, &TranscationPanel::OnRefreshViews, this);
    EventNotifier::Get()->Bind(wxEventTypeTag<wxCommandEvent>(XRCID("systemSettingChanged")),
                               &TranscationPanel::OnSettingChanged, this);
    EventNotifier::Get()->Bind(wxEVT_CMD_FULLSCREEN_TOGGLED, &TranscationPanel::OnFullScreen, this);
    if(wxAuiManager* aui = m_pManager ? m_pManager->GetAuiManager() : nullptr) {
        aui->Bind(wxEVT_AUI_PANE_CLOSE, &TranscationPanel::OnPaneClose, this);
    }
    // The button colours and the pre-confirm box start from the stored settings; OnSettingChanged
    // keeps the box in step afterwards.
    ApplyButtonColours();
    m_preConfirmCheck->SetValue(IsOrderPreConfirm());
}

TranscationPanel::~TranscationPanel()
{
    // Drops any repaint that FollowQuote requested for this panel and that has not yet run.
    if(m_refreshClock) {
        m_refreshClock->Cancel(this);
    }
    if(m_triggerRegistered) {
        m_pDb->m_symbol_price_table->RemoveActionTrigger(this);
    }
    EventNotifier::Get()->Unbind(wxEVT_CMD_REFRESH_VIEWS, &TranscationPanel::OnRefreshViews, this);
    EventNotifier::Get()->Unbind(wxEventTypeTag<wxCommandEvent>(XRCID("systemSettingChanged")),
                                 &TranscationPanel::OnSettingChanged, this);
    EventNotifier::Get()->Unbind(wxEVT_CMD_FULLSCREEN_TOGGLED, &TranscationPanel::OnFullScreen, this);
    if(wxAuiManager* aui = m_pManager ? m_pManager->GetAuiManager() : nullptr) {
        aui->Unbind(wxEVT_AUI_PANE_CLOSE, &TranscationPanel::OnPaneClose, this);
    }
    m_flow.Drop();
    Unbind(wxEVT_IDLE, &TranscationPanel::OnPageWatch, this);
    m_messageTimer.Stop();
}

void TranscationPanel::SetSender(std::unique_ptr<IOrderSender> sender)
{
    m_flow.SetSender(std::move(sender));
}

void TranscationPanel::ApplyButtonColours()
{
    // An empty setting leaves the buttons' own colours. Entries are split on commas, a backslash
    // escaping one; "red,green,blue" colours Buy red, Sell green and Limit Price blue, while
    // "red,green" has two entries and falls back to the built-in list.
    const wxString text = TessrinConfig(g_plugin ? g_plugin->GetConfig() : nullptr).GetQuickBtnColours();
    if(text.empty()) {
        return;
    }
    wxArrayString colours = wxSplit(text, ',', '\\');
    if(colours.size() != 3) {
        colours = wxSplit(Colours::kQuickButtonColours, ',', '\\');
    }
    m_buyButton->SetBackgroundColour(wxColour(colours[0]));
    m_sellButton->SetBackgroundColour(wxColour(colours[1]));
    m_limitPriceButton->SetBackgroundColour(wxColour(colours[2]));
}

void TranscationPanel::SetSymbol(const symbol_Info* symbol)
{
    // Any change of symbol, or none at all, clears both stop fields and their held values;
    // selecting the same id again keeps them. The caption is then rebuilt, which also sets the
    // fields' decimals when the symbol's quote is present.
    if(!symbol || symbol->symbolId != m_symbolId) {
        // A stop typed for one symbol is no price of another's order.
        m_stopLossSpin->SetValue(0.0);
        m_takeProfitSpin->SetValue(0.0);
        m_stopLoss = m_takeProfit = 0.0;
    }
    m_pSymbolInfo = symbol;
    // -1 marks no symbol; FollowQuote then adopts the next quoted symbol that is not binary
    // options.
    m_symbolId = symbol ? symbol->symbolId : -1;
    UpdateCaption();
}

void TranscationPanel::SetLoggedIn(bool loggedIn)
{
    m_loggedIn = loggedIn;
    if(loggedIn) {
        UpdateCaption();
    } else {
        SetLabel(_("QuickOrderPanel")); // the last login's prices are no quote
    }
}

bool TranscationPanel::CheckLoggedIn()
{
    // A non-empty text with code -1 is shown as it stands.
    if(!m_loggedIn) {
        ShowErrorMessage(_("Not logged in"), -1);
    }
    return m_loggedIn;
}

void TranscationPanel::LoadOrderConfig(const wxString& symbolCode)
{
    // Settings stored for the symbol code replace the whole config; without them only the point
    // difference is reset to 20, and the other fields keep what the last symbol left.
    OrderDialogConfig stored;
    if(EditorConfigST::Get()->LoadObject(OrderDialogConfig::EntryName(symbolCode), &stored)) {
        m_orderConfig = stored;
    } else {
        m_orderConfig.m_pointDiff = 20;
    }
}

void TranscationPanel::SaveOrderConfig()
{
    // A symbol must be set before this is called. A point difference the field's rule refuses
    // keeps the value already in the config.
    m_orderConfig.m_symbolName = m_pSymbolInfo->symbolCode;
    const TypedNumber::Reading points = m_pointDiffSpin->Read();
    if(points.Ok()) {
        m_orderConfig.m_pointDiff = static_cast<int>(points.value);
    }
    m_orderConfig.Save();
}

void TranscationPanel::SetLabel(const wxString& label)
{
    if(label == m_caption) {
        return; // nothing to repaint
    }
    m_caption = label;
    wxAuiManager* aui = m_pManager ? m_pManager->GetAuiManager() : nullptr;
    if(!aui) {
        return;
    }
    wxAuiPaneInfo& pane = aui->GetPane(this);
    if(!pane.IsOk()) {
        return;
    }
    pane.Caption(label);
    wxWindow* parent = GetParent();
    if(!parent || !pane.IsShown()) {
        return; // a hidden pane shows its caption when it opens
    }
    // Only the caption above the pane: the whole frame would repaint every
    // pane with it, once per quote.
    wxAuiDockArt* art = aui->GetArtProvider();
    // Example: caption 20 and border 1 with the pane at (100, 50, 300, 200) refresh (99, 29, 302,
    // 22). With no art provider both metrics are 0 and only a one-pixel row at the pane's top is
    // refreshed.
    const int caption = art ? art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) : 0;
    const int border = art ? art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) : 0;
    const wxRect area = pane.rect;
    parent->RefreshRect(
        wxRect(area.x - border, area.y - caption - border, area.width + 2 * border, caption + border + 1),
        false);
}

bool TranscationPanel::TradeCheck()
{
    // Fails when logged out, without a store, or with no login record. The symbol is looked up
    // again by id, so a pointer a symbol query dropped is replaced or nulled. A true result needs
    // its property and price records too, which callers then read through the cached pointers.
    if(!m_loggedIn || !m_pDb || m_pDb->m_user_LoginInfo_table->GetContainer().empty()) {
        return false;
    }
    const auto& symbols = m_pDb->m_symbol_Info_table->GetIndexByPrimary();
    const auto found = symbols.find(m_symbolId);
    m_pSymbolInfo = found == symbols.end() ? nullptr : &*found;
    return m_pSymbolInfo && m_pSymbolInfo->GetSymbolProperty(m_pDb) &&
           m_pSymbolInfo->cachedSymbolProperty->GetSymbolPrice(m_pDb);
}

void TranscationPanel::UpdateCaption()
{
    // Without a tradable symbol the previous caption stays.
    if(!TradeCheck()) {
        return;
    }
    const QuickOrderQuote quote(m_pDb, *m_pSymbolInfo);
    const wxString caption = quote.Caption();
    // A price not marked live gets " (stale)" after the caption.
    const bool live = m_pSymbolInfo->cachedSymbolProperty->cachedSymbolPrice->live;
    SetLabel(live ? caption : wxString::Format(_("%s (stale)"), caption));
    FollowDecimals(quote);
}

void TranscationPanel::FollowDecimals(const QuickOrderQuote& quote)
{
    // Digits are clamped to 0–7: a symbol reporting 9 shows 7 decimals and a negative count shows
    // 0. The increment is the point's magnitude, so a point of -0.01 steps by 0.01.
    const int digits = std::clamp(quote.GetDigits(), 0, 7);
    const double increment = std::fabs(quote.GetPoint());
    // In steps of the symbol's decimals, which the fields show.
    const std::pair<wxSpinCtrlDouble_*, TypedNumber::Field> fields[] = {
        {m_stopLossSpin, TypedNumber::Price(_("Stop Loss"), digits)},
        {m_takeProfitSpin, TypedNumber::Price(_("Take Profit"), digits)}};
    for(const auto& [spin, field] : fields) {
        // A field is set again only when its decimals or name differ, so a quote that changes
        // neither leaves the field as it is.
        if(spin->GetField().decimals != digits || spin->GetField().name != field.name) {
            spin->SetField(field);
        }
        if(spin->GetIncrement() != increment) {
            spin->SetIncrement(increment);
        }
    }
}

double TranscationPanel::SteppedStop(wxSpinCtrlDouble_* spin, double before, bool stopLoss)
{
    // Only the first arrow step on an empty field moves to a price: the held value is 0 and the
    // field is not. The sign of the stepped value gives the direction, so an up arrow with
    // increment 0.01 gives 0.01, which is replaced by StopStart's price; a start of 0 or below
    // keeps the stepped value.
    const double value = spin->GetValue();
    // A typed price is kept as typed; the arrows of an empty field would
    // step from 0, thousands of steps from any price.
    if(spin->TakeTyped() || before != 0.0 || value == 0.0 || !TradeCheck()) {
        return value;
    }
    const double start = QuickOrderQuote(m_pDb, *m_pSymbolInfo).StopStart(stopLoss, value > 0.0);
    if(start <= 0.0) {
        return value;
    }
    spin->SetValue(start);
    return start;
}

void TranscationPanel::afterAdd(const symbol_price& stored, CTransaction* transaction, void* reserved)
{
    // Both run after the price table stores the row, so UpdateCaption reads the price just stored.
    wxUnusedVar(transaction);
    wxUnusedVar(reserved);
    FollowQuote(stored);
}

void TranscationPanel::afterUpdate(const symbol_price& stored, CTransaction* transaction, void* reserved)
{
    wxUnusedVar(transaction);
    wxUnusedVar(reserved);
    FollowQuote(stored);
}

void TranscationPanel::FollowQuote(const symbol_price& quote)
{
    // With no symbol, the first quote of a known symbol outside binary options ('4') sets the
    // panel's symbol; quotes of unknown symbols are ignored.
    if(m_symbolId == -1) {
        const auto& symbols = m_pDb->m_symbol_Info_table->GetIndexByPrimary();
        const auto found = symbols.find(quote.symbolId);
        if(found == symbols.end() || found->marketType == '4') {
            return;
        }
        m_pSymbolInfo = &*found;
        m_symbolId = found->symbolId;
    }
    if(quote.symbolId != m_symbolId) {
        return;
    }
    // After the quote is stored: the caption shows the prices an order
    // sent now would carry, repainted on the refresh clock.
    if(m_refreshClock) {
        // OnRefreshTick does the rebuild for the clock; without a clock every accepted quote
        // rebuilds the caption at once.
        m_refreshClock->Request(this);
    } else {
        UpdateCaption();
    }
}

void TranscationPanel::OnRefreshTick()
{
    UpdateCaption();
}

void TranscationPanel::SendOrder(char side)
{
    if(!CheckLoggedIn()) {
        return;
    }
    if(!m_pSymbolInfo) {
        ShowErrorMessage(_("please select a symbol!"), -1);
        return;
    }
    // One order at a time: a second click while one is awaited sends nothing.
    if(m_flow.IsWaiting() || !TradeCheck()) {
        return;
    }
    // What the fields show, read by their rule, never replaced by another
    // number: a text the rule refuses sends nothing and says why; 0 or above
    // the range is refused with the range.
    const TypedNumber::Reading quantity =
        TypedNumber::Read(m_quantityCombo->GetValue(), TypedNumber::Quantity(_("Quantity")));
    // An unreadable quantity shows the rule's own reason with kOwnCode.
    if(!quantity.Ok()) {
        ShowErrorMessage(quantity.reason, MessageLine::kOwnCode);
        return;
    }
    // The message gives the accepted range 1 to kMaxQuantity.
    if(quantity.value > kMaxQuantity) {
        ShowErrorMessage(wxString::Format(_("Quantity Error! (1~%d)"), kMaxQuantity), -1);
        return;
    }
    QuickOrderQuote::Inputs inputs;
    inputs.quantity = quantity.value;
    inputs.usePointDiff = m_pointDiffCheck->GetValue();
    double pointDiff = m_pointDiffSpin->GetValue();
    // Both stops are always read; the point difference only while its box is checked, so a bad
    // text in the disabled field does not stop an order. ReadEach writes each reading through its
    // pointer and returns an empty text when all are accepted.
    std::vector<std::pair<const wxSpinCtrlDouble_*, double*>> typed = {{m_stopLossSpin, &m_stopLoss},
                                                                       {m_takeProfitSpin, &m_takeProfit}};
    if(inputs.usePointDiff) {
        typed.emplace_back(m_pointDiffSpin, &pointDiff);
    }
    const wxString refused = wxSpinCtrlDouble_::ReadEach(typed);
    if(!refused.empty()) {
        ShowErrorMessage(refused, MessageLine::kOwnCode);
        return;
    }
    // Truncated toward zero: 20.9 points sends 20.
    inputs.pointDiff = static_cast<int>(pointDiff);
    inputs.stopLoss = m_stopLoss;
    inputs.takeProfit = m_takeProfit;
    // Built after TradeCheck found the symbol again, so the request uses the current symbol record
    // and its price.
    const QuickOrderQuote quote(m_pDb, *m_pSymbolInfo);
    // The order dialog's rule and flow: the bounds, the Max, a live quote.
    m_flow.Send(eOpen, quote.BuildRequest(side, inputs));
}

void TranscationPanel::Refused(const FinalOrderCheck::Verdict& verdict)
{
    // A verdict without a message shows nothing.
    if(!verdict.message.empty()) {
        ShowErrorMessage(verdict.message, -1);
    }
}

bool TranscationPanel::Confirm(OrderRequest& request, const std::vector<wxString>& unanswered)
{
    // The dialog gets the request's sFFixSetOrder, null when the request holds another kind, and
    // lists the unanswered orders; UnansweredOrdersNote decides from the modal result whether the
    // order goes.
    MarketOrderConfirm confirm(m_pDb, nullptr);
    confirm.m_orderKind = eOpen;
    confirm.m_pSetOrder = std::get_if<sFFixSetOrder>(&request);
    confirm.SetUnanswered(unanswered);
    return UnansweredOrdersNote::Sends(confirm.ShowModal(), !unanswered.empty());
}

void TranscationPanel::Answered(int code, const wxString& text)
{
    // Success shows in the trade records; a refusal says why.
    if(code != 0) {
        ShowErrorMessage(text, code);
    }
}

void TranscationPanel::TellFate(const wxString& text, bool good)
{
    // Good news is shown with kOwnNotice, bad with kOwnCode, both under the flow's caption.
    ShowErrorMessage(text, good ? MessageLine::kOwnNotice : MessageLine::kOwnCode, OrderFlow::FateCaption());
}

void TranscationPanel::Waiting(bool waiting, const wxString& text)
{
    // The waiting text stays without an expiry. When the wait ends it is hidden only if it is
    // still on the line, since ShowErrorMessage clears the flag when it writes its own line.
    if(waiting) {
        ShowLine(text, MessageLine::kOwnNotice);
        m_messageTimer.Stop(); // kept while it waits
        m_waitingShown = true;
    } else if(m_waitingShown) {
        m_waitingShown = false;
        HideMessage();
    }
}

void TranscationPanel::ShowErrorMessage(const wxString& text, int code, const wxString& caption)
{
    // An empty text takes the table's text for the code. The caption is the one given, else
    // NoticeMessage for a good code, else the message's current caption. With a message box
    // configured, the line below the fields is left unchanged and no timer starts.
    const wxString shown = text.empty() ? GetErrorText(code) : text;
    m_messageExpire = m_message.Show(shown, code, true, false,
                                     !caption.empty()            ? caption
                                     : MessageLine::IsGood(code) ? _("NoticeMessage")
                                                                 : m_message.GetCaption());
    if(MessageLine::IsBoxConfigured()) {
        return;
    }
    ShowLine(shown, code);
    m_waitingShown = false;
    // A line that stays hidden would hide every error: shown for 5 s.
    m_messageTimer.StartOnce(MessageLine::kShowSeconds * 1000);
}

void TranscationPanel::ShowLine(const wxString& text, int code)
{
    // Coloured by whether the code is good; Format adds the current time and the code. Layout
    // makes room for a line that may have been hidden.
    m_messageText->SetForegroundColour(Colours::MessageText(MessageLine::IsGood(code)));
    m_messageText->SetLabel(MessageLine::Format(wxDateTime::Now(), text, code));
    m_messageText->Show();
    Layout();
}

void TranscationPanel::OnHideMessage(wxTimerEvent& event)
{
    wxUnusedVar(event);
    HideMessage();
}

void TranscationPanel::HideMessage()
{
    m_messageText->SetLabel(wxEmptyString);
    m_messageText->Hide();
    Layout();
}

wxString TranscationPanel::GetMessageText() const
{
    return m_messageText->GetLabel();
}

bool TranscationPanel::IsMessageShown() const
{
    return m_messageText->IsShown();
}

void TranscationPanel::ShowPane(bool show)
{
    // Without an AUI manager nothing changes. The change shows only after the manager's Update,
    // which FollowFrontPage, OnRefreshViews and OnSettingChanged call.
    wxAuiManager* aui = m_pManager ? m_pManager->GetAuiManager() : nullptr;
    if(!aui) {
        return;
    }
    wxAuiPaneInfo& pane = aui->GetPane(this);
    if(pane.IsOk()) {
        pane.Show(show);
    }
    wxAuiPaneInfo& output = aui->GetPane("Output");
    if(!output.IsOk()) {
        return;
    }
    // The output keeps a row of the frame's whole width below the panel,
    // shown or not: beside the panel it kept too little room for its columns.
    if(output.dock_layer < 2) {
        output.Layer(output.dock_layer + kOutputLayerShift);
    }
}

bool TranscationPanel::IsBinaryInFront() const
{
    // True when the binary-options board is the workspace's current page or the chart in front is
    // of market type '4'; without the plug-in both tests fail.
    Notebook* workspace = m_pManager ? m_pManager->GetWorkspaceBook() : nullptr;
    SymbolPane* board = g_plugin ? g_plugin->GetBinaryOptionSymbolPane() : nullptr;
    if(workspace && board && workspace->GetCurrentPage() == board) {
        return true;
    }
    const symbol_Info* chart = g_plugin ? g_plugin->GetChartSymbolInFront() : nullptr;
    return chart && chart->marketType == '4';
}

bool TranscationPanel::ShouldShow() const
{
    return IsShowTranscationPanel() && !IsBinaryInFront();
}

void TranscationPanel::FollowFrontPage()
{
    wxAuiManager* aui = m_pManager ? m_pManager->GetAuiManager() : nullptr;
    if(!aui) {
        return;
    }
    // Acts only when the shown state differs from ShouldShow, so an idle pass with nothing to
    // change does not update the layout.
    const wxAuiPaneInfo& pane = aui->GetPane(this);
    const bool show = ShouldShow();
    if(pane.IsOk() && pane.IsShown() != show) {
        ShowPane(show);
        aui->Update();
    }
}

void TranscationPanel::OnRefreshViews(wxCommandEvent& event)
{
    event.Skip();
    // Skip lets other listeners see every refresh; only one carrying client data moves the pane.
    if(!event.GetClientData()) {
        return;
    }
    ShowPane(ShouldShow());
    if(wxAuiManager* aui = m_pManager ? m_pManager->GetAuiManager() : nullptr) {
        aui->Update();
    }
}

void TranscationPanel::OnSettingChanged(wxCommandEvent& event)
{
    event.Skip();
    if(event.GetId() == XRCID("orderPreConfirmChk")) {
        m_preConfirmCheck->SetValue(IsOrderPreConfirm());
    } else if(event.GetId() == XRCID("m_bShowTranscationPanel")) {
        ShowPane(ShouldShow());
        UpdateCaption();
        if(wxAuiManager* aui = m_pManager ? m_pManager->GetAuiManager() : nullptr) {
            aui->Update();
        }
    }
}

void TranscationPanel::OnFullScreen(wxCommandEvent& event)
{
    event.Skip();
    ShowPane(ShouldShow());
    UpdateCaption();
}

void TranscationPanel::OnPaneClose(wxAuiManagerEvent& event)
{
    event.Skip();
    // Closing this panel turns the trader's setting off, so ShouldShow keeps it hidden afterwards;
    // closes of other panes pass through.
    if(event.GetPane() && event.GetPane()->window == this) {
        SetShowTranscationPanel(false);
    }
}

void TranscationPanel::OnPageWatch(wxIdleEvent& event)
{
    event.Skip();
    // Hidden while binary options are in front, which it does not trade; the
    // trader's setting stays as it is and the panel comes back after them.
    FollowFrontPage();
}

void TranscationPanel::OnQuantitySelected(wxCommandEvent& event)
{
    event.Skip();
}

void TranscationPanel::OnStopLossSpin(wxSpinDoubleEvent& event)
{
    event.Skip();
    // The held stop follows the field after each spin, as SteppedStop returns it.
    m_stopLoss = SteppedStop(m_stopLossSpin, m_stopLoss, true);
}

void TranscationPanel::OnTakeProfitSpin(wxSpinDoubleEvent& event)
{
    event.Skip();
    m_takeProfit = SteppedStop(m_takeProfitSpin, m_takeProfit, false);
}

void TranscationPanel::OnPointDiffCheck(wxCommandEvent& event)
{
    event.Skip();
    // Editable only while checked, matching SendOrder, which reads the field only then.
    m_pointDiffSpin->Enable(m_pointDiffCheck->GetValue());
}

void TranscationPanel::OnPreConfirmCheck(wxCommandEvent& event)
{
    event.Skip();
    SetOrderPreConfirm(m_preConfirmCheck->GetValue());
}

bool TranscationPanel::IsSecondClick(char side)
{
    // The system's double-click time, or 500 ms when it reports none. A click is second when it
    // repeats the last side within that time, and every click becomes the new last one: Buy clicks
    // at 0, 300 and 600 ms send only the first, while Sell right after Buy is sent.
    constexpr int kDefaultDoubleClickMs = 500;
    int doubleClickMs = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    if(doubleClickMs <= 0) {
        doubleClickMs = kDefaultDoubleClickMs;
    }
    const wxLongLong now = m_clock();
    const bool second = side == m_lastClickSide && now - m_lastClickMs < doubleClickMs;
    m_lastClickSide = side;
    m_lastClickMs = now;
    return second;
}

void TranscationPanel::OnBuy(wxCommandEvent& event)
{
    event.Skip();
    // The answer to the first click may be back already: the one-at-a-time
    // wait alone would let a double click open two positions.
    if(!IsSecondClick('b')) {
        SendOrder('b');
    }
}

void TranscationPanel::OnSell(wxCommandEvent& event)
{
    event.Skip();
    if(!IsSecondClick('s')) {
        SendOrder('s');
    }
}

void TranscationPanel::OnLimitPrice(wxCommandEvent& event)
{
    event.Skip();
    // Opens only for market types '1' and '2', only when no new-order dialog is open for the
    // symbol, and only with the symbol's property, account and login records. The dialog starts as
    // a buy limit order to open, placed near the last one; a null from Create opens nothing.
    if(!CheckLoggedIn() || !m_pDb || !m_pDb->m_symbol_Info_table) {
        return;
    }
    // Found again by id: a symbol query may have dropped the one held.
    const auto& symbols = m_pDb->m_symbol_Info_table->GetIndexByPrimary();
    const auto found = symbols.find(m_symbolId);
    m_pSymbolInfo = found == symbols.end() ? nullptr : &*found;
    if(!m_pSymbolInfo) {
        ShowErrorMessage(_("please select a symbol!"), -1);
        return;
    }
    const symbol_Info* symbol = m_pSymbolInfo;
    if(!symbol->GetSymbolProperty(m_pDb) || !symbol->GetAccount(m_pDb) ||
       !symbol->cachedAccount->GetLoginInfo(m_pDb)) {
        return;
    }
    if((symbol->marketType != '1' && symbol->marketType != '2') ||
       OrderDialog::HasNewOrderDialog(symbol->symbolId)) {
        return;
    }
    OrderDialog* dialog = OrderDialog::Create(m_pDb, m_pManager, symbol->marketType);
    if(!dialog) {
        return;
    }
    dialog->m_pSymbolInfo = symbol;
    dialog->m_symbolId = symbol->symbolId;
    dialog->m_orderType = eLimitOrder;
    dialog->m_openCloseType = eOpen;
    dialog->m_direction = 'b';
    OrderDialog::PlaceNearLast(dialog);
}
