#pragma once

#include "db/CActionTrigger.h"
#include "db/server_time.h"
#include "db/symbol_price.h"
#include "db/trade_Contract.h"
#include "layouts/MinTradeQuickOrderPanelBase.h"
#include "orders/MinTradeRules.h"
#include "orders/OrderFlow.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/timer.h>

class IOrderSender;
class RecordStore;
struct symbol_Info;

// The binary-option quick order beside a chart: a page of our own that the
// program fills (symbol, price, clock, the contract periods) and that asks
// for an order through its new-window request. A stale quote shows grey and
// slanted with "(stale)", and the clock then stands at its time instead of
// the server's, which would tick as if it were live. The panel checks the order
// against the symbol's contracts, then sends it through the one order flow
// (OrderFlow): confirmed every time, one at a time, and its answer reported.
// GUI thread only.
class MinTradeOrderPanel : public MinTradeQuickOrderPanelBase,
                           private OrderFlow::Window,
                           public CActionTrigger<symbol_price>,
                           public CActionTrigger<trade_Contract>,
                           public CActionTrigger<server_time>
{
public:
    static constexpr int kRefreshMs = 300;
    // Asks whether to send: true for OK. Tests answer it themselves.
    struct Confirmation
    {
        wxString symbolName, price, amount, charge, side;
        bool showCharge;
        // The account's orders still without an answer (UnansweredOrdersNote).
        std::vector<wxString> unanswered;
    };
    using Confirmer = std::function<bool(const Confirmation&)>;

    // The second argument is not used.
    MinTradeOrderPanel(RecordStore* db, void* unused, wxWindow* parent, const symbol_Info* symbol);
    ~MinTradeOrderPanel() override;

    // Tests: where orders go, which ledger follows them, what confirms.
    void SetSender(std::unique_ptr<IOrderSender> sender);
    void SetLedger(OrderLedger* ledger) { m_flow.SetLedger(ledger); }
    void SetConfirm(Confirmer confirm) { m_confirm = std::move(confirm); }

    void LoadPage();
    // Not live: in the stale quote's colour and slanted.
    void SetPrice(const wxString& price, bool live = true);
    void SetSymbolName(const wxString& name);
    void SetSymbolCode(const wxString& code);
    void SetClockTime(const wxString& time, bool live = true);
    void SetTimelist(const std::array<wxString, 7>& lists);
    void SetSymbol(int symbolId);
    void UpdatePrice();
    bool IsReady() const;

    // Places an order from the page's query.
    void SetOrder(const MinTradeRules::Query& query);
    // A box ("ErrorMessage", or the caption given) or the page's own line.
    void ShowError(const wxString& text, int code) override { ShowError(text, code, wxString()); }
    void ShowError(const wxString& text, int code, const wxString& caption);

    bool IsWaitting() const { return m_flow.IsWaiting(); }
    bool IsUnsettled() const { return m_flow.HasUnanswered(); }

    void afterUpdate(const symbol_price& stored, CTransaction* transaction, void* reserved) override;
    void afterAdd(const trade_Contract& stored, CTransaction* transaction, void* reserved) override;
    void afterUpdate(const trade_Contract& stored, CTransaction* transaction, void* reserved) override;
    bool beforeRemove(const trade_Contract& stored, CTransaction* transaction, void* reserved) override;
    void afterUpdate(const server_time& stored, CTransaction* transaction, void* reserved) override;

    void Update() override;

protected:
    void OnPageRequest(wxWebViewEvent& event) override;

private:
    void OnRefreshTimer(wxTimerEvent& event);
    void ContractChanged(const trade_Contract& contract);
    void RunScript(const wxString& function, const std::vector<wxString>& arguments);
    std::vector<const trade_Contract*> SymbolContracts() const;
    const symbol_Info* FindSymbol() const;
    // The symbol's quote once IsReady, else null.
    const symbol_price* Quote() const;
    // The server's time, or the stale quote's.
    void ShowClock();
    bool ShowConfirmation(const Confirmation& confirmation);
    // The steps of the order flow.
    void Refused(const FinalOrderCheck::Verdict& verdict) override { ShowError(verdict.message, -1); }
    bool Confirm(OrderRequest& request, const std::vector<wxString>& unanswered) override;
    bool ConfirmsEveryOrder() const override { return true; }
    void Answered(int code, const wxString& text) override;
    void TellFate(const wxString& text, bool good) override;
    void Waiting(bool waiting, const wxString& text) override;

    RecordStore* m_pDb;
    int m_symbolId;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    OrderFlow m_flow;
    Confirmer m_confirm;
    // The order being sent, as checked: the table may change while its
    // confirmation is open.
    trade_Contract m_contract;
    char m_side = 0;
    double m_amount = 0.0;
    wxTimer m_refreshTimer;
    bool m_clockLive = true; // the clock shows the server's time

    wxDECLARE_EVENT_TABLE();
};
