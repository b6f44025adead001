/*
 * Runs the binary-option quick order panel: it fills a web page through script calls (symbol,
 * price, clock, contract periods) and takes orders from the page's requests. Triggers on quotes,
 * contracts and server time keep the page current, and contract changes start a one-shot timer
 * that rebuilds the symbol's data. An order from the page is checked against the symbol's
 * contracts, kept in m_contract, m_side and m_amount, and handed to OrderFlow, which calls back
 * Confirm, Answered, TellFate and Waiting. The m_alive pointer lets deferred calls and modal
 * returns notice that the panel is gone.
 */
#include "orders/MinTradeOrderPanel.h"

#include "common/Colours.h"
#include "common/IClientPlugin.h"
#include "common/MessageLine.h"
#include "common/ModalMessageBox.h"
#include "common/SettingsAccessors.h"
#include "common/TessrinConfig.h"
#include "connection/ErrorTextTable.h"
#include "connection/RequestNotify.h"
#include "db/DateTimeText.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "db/symbol_Info.h"
#include "db/symbol_Property.h"
#include "orders/BinaryOpQuickOrderConfirm.h"
#include "orders/FinalOrderCheck.h"
#include "orders/MinTradeConfm.h"
#include "orders/OrderKinds.h"
#include "orders/UnansweredOrdersNote.h"

#include <pelmora/pmStandardPaths.h>
#include <platform/WebPage.h>
#include <wx/filename.h>
#include <wx/webview.h>

using namespace MinTradeRules;

namespace {

TessrinConfig PluginConfig()
{
    // A new config wrapper is built on each call; without a plugin it wraps null.
    return TessrinConfig(g_plugin ? g_plugin->GetConfig() : nullptr);
}

// The page's colour of a text of a stale quote, as a dark board draws it
// (the page is dark); empty: live.
wxString StaleColour(bool live)
{
    // Gives an HTML "#RRGGBB" colour for a stale text, and an empty string, which the page takes
    // as live.
    return live ? wxString() : wxColour(Colours::StaleQuoteText(true)).GetAsString(wxC2S_HTML_SYNTAX);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MinTradeOrderPanel, MinTradeQuickOrderPanelBase)
    EVT_TIMER(wxID_ANY, MinTradeOrderPanel::OnRefreshTimer)
wxEND_EVENT_TABLE()
    // clang-format on

    MinTradeOrderPanel::MinTradeOrderPanel(RecordStore* db, void* unused, wxWindow* parent,
                                           const symbol_Info* symbol)
    : MinTradeQuickOrderPanelBase(parent), m_pDb(db), m_symbolId(symbol ? symbol->symbolId : 0),
      m_flow(*this, db)
{
    wxUnusedVar(unused);
    // Makes this panel the receiver of the timer's events, which the EVT_TIMER entry routes to
    // OnRefreshTimer.
    m_refreshTimer.SetOwner(this);
    // Triggers are registered only when there is a store; the destructor removes the same three.
    if(m_pDb) {
        m_pDb->m_symbol_price_table->AddActionTrigger(this);
        m_pDb->m_trade_Contract_table->AddActionTrigger(this);
        m_pDb->m_server_time_table->AddActionTrigger(this);
    }
    if(!symbol) {
        // A panel made without a symbol gets id -1, which makes LoadPage do nothing.
        m_symbolId = -1;
    }
}

MinTradeOrderPanel::~MinTradeOrderPanel()
{
    *m_alive = false;
    // The timer is stopped and the flow dropped before the store triggers go. The shared alive
    // flag is destroyed with the panel, which expires the weak pointers that OnPageRequest and
    // Confirm hold.
    m_refreshTimer.Stop();
    m_flow.Drop();
    if(m_pDb) {
        m_pDb->m_symbol_price_table->RemoveActionTrigger(this);
        m_pDb->m_trade_Contract_table->RemoveActionTrigger(this);
        m_pDb->m_server_time_table->RemoveActionTrigger(this);
    }
}

void MinTradeOrderPanel::SetSender(std::unique_ptr<IOrderSender> sender)
{
    m_flow.SetSender(std::move(sender));
}

void MinTradeOrderPanel::LoadPage()
{
    // A panel without a symbol loads no page and starts no timer.
    if(m_symbolId < 0) {
        return;
    }
    if(m_page) {
        // The page is read from the folder "rc/mintrade/MinTradeTrans.html" under the program's
        // bin folder.
        const wxString rc = pmStandardPaths::Get().GetBinFolder() + wxFILE_SEP_PATH + "rc";
        m_page->LoadOwnPage(rc, wxString("mintrade") + wxFILE_SEP_PATH + "MinTradeTrans.html");
    }
    if(!m_refreshTimer.IsRunning()) {
        // After kRefreshMs (300 ms) OnRefreshTimer runs SetSymbol, which fills name, code and
        // periods; UpdatePrice below does nothing until the symbol is ready.
        m_refreshTimer.StartOnce(kRefreshMs);
    }
    UpdatePrice();
}

void MinTradeOrderPanel::RunScript(const wxString& function, const std::vector<wxString>& arguments)
{
    // Queued until our page has loaded; every argument escaped.
    if(m_page) {
        m_page->RunScript(WebPage::ScriptCall(function, arguments));
    }
}

void MinTradeOrderPanel::SetPrice(const wxString& price, bool live)
{
    RunScript("setPrice", {price, StaleColour(live)});
}

void MinTradeOrderPanel::SetSymbolName(const wxString& name)
{
    RunScript("setSymbolName", {name});
}

void MinTradeOrderPanel::SetSymbolCode(const wxString& code)
{
    RunScript("setSymbolCode", {code});
}

void MinTradeOrderPanel::SetClockTime(const wxString& time, bool live)
{
    RunScript("setClockTime", {time, StaleColour(live)});
}

void MinTradeOrderPanel::SetTimelist(const std::array<wxString, 7>& lists)
{
    // The seven period lists become seven script arguments, in order.
    RunScript("setTimelist", std::vector<wxString>(lists.begin(), lists.end()));
}

const symbol_Info* MinTradeOrderPanel::FindSymbol() const
{
    if(!m_pDb) {
        return nullptr;
    }
    // Looks up m_symbolId in the primary index; null when it is not present or there is no store.
    const auto& symbols = m_pDb->m_symbol_Info_table->GetIndexByPrimary();
    const auto found = symbols.find(m_symbolId);
    return found == symbols.end() ? nullptr : &*found;
}

std::vector<const trade_Contract*> MinTradeOrderPanel::SymbolContracts() const
{
    std::vector<const trade_Contract*> contracts;
    if(m_pDb) {
        // A linear scan of the whole contract table, collecting pointers to this symbol's
        // contracts.
        for(const trade_Contract& contract : m_pDb->m_trade_Contract_table->GetContainer()) {
            if(contract.symbolId == m_symbolId) {
                contracts.push_back(&contract);
            }
        }
    }
    return contracts;
}

void MinTradeOrderPanel::SetSymbol(int symbolId)
{
    // The id is stored first because FindSymbol reads it. Without the symbol or its property,
    // name, code and periods are sent empty, which clears them on the page.
    m_symbolId = symbolId;
    wxString name, code;
    std::vector<const trade_Contract*> contracts;
    const symbol_Info* symbol = FindSymbol();
    if(symbol && symbol->GetSymbolProperty(m_pDb)) {
        name = symbol->cachedSymbolProperty->symbolName;
        code = symbol->symbolCode;
        contracts = SortByDuration(SymbolContracts());
    }
    SetSymbolName(name);
    SetSymbolCode(code);
    SetTimelist(TimeLists(contracts));
    UpdatePrice();
}

bool MinTradeOrderPanel::IsReady() const
{
    // Ready means a login record exists and the symbol, its property and its quote all resolve
    // from the store.
    if(!m_pDb || m_pDb->m_user_LoginInfo_table->GetContainer().empty()) {
        return false;
    }
    const symbol_Info* symbol = FindSymbol();
    return symbol && symbol->GetSymbolProperty(m_pDb) && symbol->cachedSymbolProperty->GetSymbolPrice(m_pDb);
}

const symbol_price* MinTradeOrderPanel::Quote() const
{
    // Only after IsReady has resolved the cached price is it safe to dereference it here.
    return IsReady() ? &*FindSymbol()->cachedSymbolProperty->cachedSymbolPrice : nullptr;
}

void MinTradeOrderPanel::UpdatePrice()
{
    const symbol_price* quote = Quote();
    if(!quote) {
        return;
    }
    const wxString price = FormatPrice(quote->lastPrice, FindSymbol()->cachedSymbolProperty->digits, true);
    // A stale quote gets "(stale)" appended and live=false, so StaleColour supplies the page's
    // stale colour.
    SetPrice(quote->live ? price : wxString::Format(_("%s (stale)"), price), quote->live);
    // The clock is redrawn only when liveness changes; while it stays live the server_time trigger
    // keeps it moving.
    if(quote->live != m_clockLive) {
        ShowClock();
    }
}

void MinTradeOrderPanel::ShowClock()
{
    const symbol_price* quote = Quote();
    if(!quote) {
        return;
    }
    // Remembered so UpdatePrice can spot the next change; a stale quote pins the clock at the
    // quote's own time.
    m_clockLive = quote->live;
    if(!quote->live) {
        SetClockTime(FormatDateTime(quote->quoteTime), false);
        return;
    }
    const auto& clock = m_pDb->m_server_time_table->GetIndexByPrimary();
    // The first server_time record is used, and an empty table leaves the clock as it was.
    if(!clock.empty()) {
        SetClockTime(FormatDateTime(clock.begin()->serverTime));
    }
}

void MinTradeOrderPanel::Update()
{
    MinTradeQuickOrderPanelBase::Update();
    if(IsReady()) {
        UpdatePrice();
    }
}

void MinTradeOrderPanel::OnPageRequest(wxWebViewEvent& event)
{
    // URLs that are not order requests are skipped so the web view handles them itself.
    const std::optional<Query> query = ParseOrderRequest(event.GetURL());
    if(!query) {
        event.Skip();
        return;
    }
    // The confirmation is modal: it never runs inside the web engine's callback.
    std::weak_ptr<bool> alive = m_alive;
    // The query is copied into the call. Once the panel is destroyed, the weak pointer has expired
    // and the deferred order is dropped.
    CallAfter([this, alive, order = *query] {
        if(!alive.expired()) {
            SetOrder(order);
        }
    });
}

bool MinTradeOrderPanel::ShowConfirmation(const Confirmation& confirmation)
{
    // A confirmer set through SetConfirm replaces the dialog.
    if(m_confirm) {
        return m_confirm(confirmation);
    }
    BinaryOpQuickOrderConfirm dialog(m_pDb, m_symbolId, _("Order Confirm"));
    dialog.SetTexts(confirmation.symbolName, confirmation.price, confirmation.amount, confirmation.side,
                    confirmation.charge, confirmation.showCharge);
    dialog.SetUnanswered(confirmation.unanswered);
    // UnansweredOrdersNote::Sends turns the modal result into a send decision, taking into account
    // whether unanswered orders were listed.
    return UnansweredOrdersNote::Sends(dialog.ShowModal(), !confirmation.unanswered.empty());
}

void MinTradeOrderPanel::SetOrder(const Query& query)
{
    const symbol_Info* symbol = FindSymbol();
    // CheckOrder turns a symbol without property or quote into an error instead of an order.
    const bool known =
        symbol && symbol->GetSymbolProperty(m_pDb) && symbol->cachedSymbolProperty->GetSymbolPrice(m_pDb);
    const CheckedOrder order = CheckOrder(query, known, SymbolContracts());
    if(!order.error.empty()) {
        // A failed check is shown with code -1; nothing is stored and nothing is sent.
        ShowError(order.error, -1);
        return;
    }
    // Confirm reads these values later to compute the charge and to rebuild the request at the
    // price current when OK is pressed.
    m_contract = *order.contract;
    m_side = order.side;
    m_amount = order.amount;
    // The first request carries the last price of now and the configured mode; Confirm may replace
    // it before it is sent.
    m_flow.Send(eOpen, BuildRequest(symbol->accountKey, m_symbolId, m_contract, m_side, m_amount,
                                    symbol->cachedSymbolProperty->cachedSymbolPrice->lastPrice,
                                    PluginConfig().GetBiMode()));
}

bool MinTradeOrderPanel::Confirm(OrderRequest& request, const std::vector<wxString>& unanswered)
{
    const symbol_Info* symbol = FindSymbol();
    // Only new-order requests get this confirmation; any other request, or a symbol whose data has
    // gone, passes and is left to the final check.
    auto* order = std::get_if<sFFixSetOrder>(&request);
    if(!order || !symbol || !symbol->GetSymbolProperty(m_pDb) ||
       !symbol->cachedSymbolProperty->GetSymbolPrice(m_pDb)) {
        return true; // the check at the final OK says what is gone
    }
    const symbol_Property& property = *symbol->cachedSymbolProperty;
    // The charge is the contract's rate times the amount. With rate 0.02 and amount 100 the charge
    // is 2, the amount shows 98 to two decimals, and the charge row is shown because 2 is not
    // zero.
    const double charge = m_contract.chargeRate * m_amount;
    Confirmation confirmation;
    confirmation.symbolName = property.symbolName;
    confirmation.price = FormatPrice(property.cachedSymbolPrice->lastPrice, property.digits);
    confirmation.amount = FormatPrice(m_amount - charge, 2, true);
    confirmation.charge = FormatPrice(charge, 2, true);
    // Side 'b' reads "Buy Up"; any other side reads "Buy Down".
    confirmation.side = m_side == 'b' ? _("Buy Up") : _("Buy Down");
    confirmation.showCharge = charge != 0.0;
    confirmation.unanswered = unanswered;
    std::weak_ptr<bool> alive = m_alive;
    // The panel may be destroyed while the modal dialog runs; in that case, or on cancel, nothing
    // is sent.
    if(!ShowConfirmation(confirmation) || alive.expired()) {
        return false;
    }
    // The price of the moment OK was pressed.
    if(const symbol_Info* now = FindSymbol();
       now && now->GetSymbolProperty(m_pDb) && now->cachedSymbolProperty->GetSymbolPrice(m_pDb)) {
        *order =
            BuildRequest(now->accountKey, m_symbolId, m_contract, m_side, m_amount,
                         now->cachedSymbolProperty->cachedSymbolPrice->lastPrice, PluginConfig().GetBiMode());
    }
    // If the symbol's data vanished during the dialog, the request keeps the price it was built
    // with.
    return true;
}

void MinTradeOrderPanel::Answered(int code, const wxString& text)
{
    // A nonzero code is an error; zero is success, which may open a notice window if the
    // success-prompt setting is on.
    if(code != 0) {
        ShowError(text, code);
        return;
    }
    if(IsBinOpOrderSucessPrompt()) {
        auto* notice = new MinTradeConfm();
        notice->Show();
    }
}

void MinTradeOrderPanel::TellFate(const wxString& text, bool good)
{
    // Good news is shown with the notice code, bad news with the own code, both under the flow's
    // fate caption.
    ShowError(text, good ? MessageLine::kOwnNotice : MessageLine::kOwnCode, OrderFlow::FateCaption());
}

void MinTradeOrderPanel::Waiting(bool waiting, const wxString& text)
{
    // On the page's own line, never in a box; gone once the wait is over,
    // whatever is told of the order next.
    RunScript("setMessage", {waiting ? ErrorText(FormatTime(wxDateTime::Now()), text, MessageLine::kOwnNotice)
                                     : wxString()});
}

void MinTradeOrderPanel::ShowError(const wxString& text, int code, const wxString& caption)
{
    // Without a text, the message is looked up from the code.
    const wxString message = text.empty() ? GetErrorText(code) : text;
    const wxString full = ErrorText(FormatTime(wxDateTime::Now()), message, code);
    // The configuration decides between a modal box and the page's message line.
    if(PluginConfig().IsShowErrMsgBox()) {
        // Good news is no error: a notice has a notice's caption.
        const wxString boxCaption = !caption.empty()            ? caption
                                    : MessageLine::IsGood(code) ? _("NoticeMessage")
                                                                : _("ErrorMessage");
        ModalMessageBox::Show(full, boxCaption, wxOK | wxCENTRE);
    } else {
        // Without boxes the page's own line says it.
        RunScript("setMessage", {full});
    }
}

void MinTradeOrderPanel::afterUpdate(const symbol_price& stored, CTransaction*, void*)
{
    // Only quotes of this panel's symbol count, and only once the panel is ready.
    if(stored.symbolId == m_symbolId && IsReady()) {
        UpdatePrice();
    }
}

void MinTradeOrderPanel::ContractChanged(const trade_Contract& contract)
{
    // A running timer is not restarted, so a burst of contract changes within 300 ms leads to a
    // single refresh, timed from the first change.
    if(contract.symbolId == m_symbolId && IsReady() && !m_refreshTimer.IsRunning()) {
        m_refreshTimer.StartOnce(kRefreshMs);
    }
}

void MinTradeOrderPanel::afterAdd(const trade_Contract& stored, CTransaction*, void*)
{
    ContractChanged(stored);
}

void MinTradeOrderPanel::afterUpdate(const trade_Contract& stored, CTransaction*, void*)
{
    ContractChanged(stored);
}

bool MinTradeOrderPanel::beforeRemove(const trade_Contract& stored, CTransaction*, void*)
{
    ContractChanged(stored);
    // Removal always proceeds; the refresh runs later from the timer, when the contract is already
    // gone.
    return true;
}

void MinTradeOrderPanel::afterUpdate(const server_time& stored, CTransaction*, void*)
{
    const symbol_price* quote = Quote();
    // Server time moves the clock only while the quote is live; a stale quote keeps its own time
    // shown.
    if(quote && quote->live) {
        SetClockTime(FormatDateTime(stored.serverTime));
    }
}

void MinTradeOrderPanel::OnRefreshTimer(wxTimerEvent& event)
{
    wxUnusedVar(event);
    // The refresh rebuilds name, code, periods and price through SetSymbol; when not ready it does
    // nothing and does not rearm the timer.
    if(IsReady()) {
        SetSymbol(m_symbolId);
    }
}
