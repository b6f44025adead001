#pragma once

#include "common/EndsWithLogin.h"
#include "common/MessageLine.h"
#include "db/CActionTrigger.h"
#include "layouts/OrderDialogBase.h"
#include "orders/FinalOrderCheck.h"
#include "orders/IOrderSender.h"
#include "orders/OrderDialogConfig.h"
#include "orders/OrderFlow.h"
#include "orders/OrderKindTraits.h"
#include "orders/OrderRequests.h"
#include "orders/OrderSymbolList.h"
#include "orders/OrderTicket.h"
#include "orders/SymbolGroupConfig.h"

#include <memory>
#include <vector>
#include <wx/datetime.h>
#include <wx/spinctrl.h>

class HostManager;
class OrderRules;
class RecordStore;
struct symbol_price;
struct user_Account;

// The window through which the trader places market and limit orders,
// closes a hold bill, changes stop-loss and take-profit, cancels a limit
// order, applies for or withdraws delivery and closes a net position. A
// non-modal top-level window; several may be open.
//
// Opening (every pane, in this order): the Has...Dialog test of the kind,
// Create, the fields of the kind (OrderTicket, written directly), then
// PlaceNearLast. The dialog follows its symbol's quotes and the accounts,
// sends through the one order flow (OrderFlow), one request at a time, and
// closes on success; an order without an answer in time goes on in the
// login's ledger, closed or not. GUI thread only.
class OrderDialog : public OrderDialogBase,
                    private OrderFlow::Window,
                    public CActionTrigger<symbol_price>,
                    public CActionTrigger<user_Account>,
                    public OrderTicket
{
public:
    static constexpr unsigned kWaitMs = 10000;

    // Null, creating nothing, when a dialog is open and "ShowMultiOrderDialog"
    // is off.
    static OrderDialog* Create(RecordStore* store, HostManager* manager, char marketType);
    // Shows the dialog, moved by (+50, +50) past every open dialog that
    // stands where it would appear.
    static void PlaceNearLast(OrderDialog* dialog);

    // Whether a dialog of the kind is open for the symbol or the order code
    // (codes compared case-sensitively).
    static bool HasNewOrderDialog(int symbolId);
    static bool HasCloseOrderDialog(const wxString& orderCode);
    static bool HasModifyOrderDialog(const wxString& orderCode);
    static bool HasCancelOrderDialog(const wxString& orderCode);
    static bool HasDeliveryOrderDialog(const wxString& orderCode);
    static bool HasClosePositionDialog(int symbolId);
    // Every open dialog, in creation order.
    static const std::vector<OrderDialog*>& GetOpenDialogs() { return s_openDialogs; }

    ~OrderDialog() override;

    // The limit order of kinds 2 and 3, with its code.
    void SetLimitOrder(const trade_Limit* order);

    // The checks before any action: symbol, account, and the record of the
    // kind. A failure shows its message as asked (kind-2/3 market orders
    // always on the line).
    bool CheckAll(bool allowBox, bool showLine);
    char GetOrderType() const;
    // The message routine: "[hh:mm:ss]text[code]".
    void ShowError(const wxString& text, int code, bool allowBox, bool showLine);
    // Its last request's answer is awaited in time.
    bool IsWaitting() const { return m_flow.IsWaiting(); }
    int GetWaitRequestId() const { return m_flow.GetRequestId(); }
    // An order it sent has no answer and its fate is not known.
    bool IsUnsettled() const { return m_flow.HasUnanswered(); }

    // The point-difference memory of the current symbol.
    void LoadSymbolConfig(const wxString& symbolCode, bool defaultsOnly);
    void SaveSymbolConfig();
    void EnabledAllCtls();

    // The server's answer that the order needs goods financing.
    static constexpr int kFinancingQuestionCode = 157;
    // The symbol's quote moved: prices and bounds follow at once.
    void afterUpdate(const symbol_price& stored, CTransaction* transaction, void* reserved) override;
    // A new account: refreshed once the burst is over.
    void afterAdd(const user_Account& stored, CTransaction* transaction, void* reserved) override;
    // The symbol's account moved (its net value follows every quote): the
    // largest quantity follows.
    void afterUpdate(const user_Account& stored, CTransaction* transaction, void* reserved) override;

    // Replaceable outside services (tests).
    void SetSender(std::unique_ptr<IOrderSender> sender) { m_flow.SetSender(std::move(sender)); }
    // The ledger its orders go into and its Max counts (default: the login's).
    void SetLedger(OrderLedger* ledger);
    MessageLine& GetMessageLine() { return m_messageLine; }

    OrderDialogConfig m_config;
    SymbolGroupConfig m_symbolGroups;
    wxDateTime m_messageExpiry;
    bool m_refreshPending = false;

protected:
    OrderDialog(RecordStore* store, HostManager* manager, char marketType);

    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnClose(wxCloseEvent& event) override;
    void OnSymbolSelected(wxCommandEvent& event) override;
    void OnOrderTypeSelected(wxCommandEvent& event) override;
    void OnMarginTypeSelected(wxCommandEvent& event) override;
    void OnQuantityText(wxCommandEvent& event) override;
    void OnMaxClicked(wxCommandEvent& event) override;
    void OnDirectionChanged(wxCommandEvent& event) override;
    void OnPriceText(wxCommandEvent& event) override;
    void OnStopLossText(wxCommandEvent& event) override;
    void OnTakeProfitText(wxCommandEvent& event) override;
    void OnExpireSelected(wxCommandEvent& event) override;
    void OnStopLoss10Point(wxCommandEvent& event) override;
    void OnTakeProfit10Point(wxCommandEvent& event) override;
    void OnPointDiffCheck(wxCommandEvent& event) override;
    void OnPreConfirmCheck(wxCommandEvent& event) override;
    void OnOK(wxCommandEvent& event) override;
    virtual void OnModifyOrder(wxCommandEvent& event);
    virtual void OnDeliveryOrder(wxCommandEvent& event);
    virtual void OnClosePosition(wxCommandEvent& event);
    virtual void OnCancel(wxCommandEvent& event);

    void OnStopLossSpin(wxSpinDoubleEvent& event);
    void OnTakeProfitSpin(wxSpinDoubleEvent& event);
    void OnPriceSpin(wxSpinDoubleEvent& event);
    void OnDeferredRefresh(wxCommandEvent& event);
    // Event 15999: the plug-in unloads; the dialog lets go of the plug-in at
    // once and is no longer open.
    void OnPluginUnplug(wxCommandEvent& event);

    // The whole refresh: symbol list, checks, prices, ranges, controls.
    virtual void RefreshDialog();
    // One refresh after any burst of changes.
    void RequestRefresh();

private:
    // The ticket's symbol found again by id; null when gone.
    const symbol_Info* FindSymbol() const;
    void FillSymbolList();
    // A new limit order whose price is still the dialog's own, not chosen
    // yet, starts at the opening price of its side (OrderRules).
    void PlaceLimitPrice();
    void UpdatePriceTexts();
    void UpdateStopProfitDisplay();
    void UpdateLimitPart();
    void FillMarginTypes();
    void UpdateTitle();
    void UpdateOrderInfo();
    void UpdateQuantityRange();
    void UpdateVisibility();
    // The row's spacers follow its controls.
    static void ShowRow(wxSizer* row, bool show);
    void UpdateCheckBoxes();
    // Lays the dialog out again and fits it to what it shows.
    void FitToControls();
    // The values a request takes, read from the fields the kind lets the
    // trader change; false, saying why, when a field refuses its text.
    bool ReadInputs(OrderInputs& inputs);
    // The steps of the order flow.
    void Refused(const FinalOrderCheck::Verdict& verdict) override;
    bool Confirm(OrderRequest& request, const std::vector<wxString>& unanswered) override;
    void BeforeSend() override { SaveSymbolConfig(); }
    void ShowError(const wxString& text, int code) override { ShowError(text, code, true, true); }
    void Answered(int code, const wxString& text) override;
    void TellFate(const wxString& text, bool good) override;
    void Waiting(bool waiting, const wxString& text) override;
    void OrdersChanged() override { RequestRefresh(); }
    bool DisablesOk() const;
    // Asks whether to finance goods; Yes opens the goods page, whose next
    // answer opens "Apply Goods" for the symbol.
    bool AskFinancingGoods();
    void UnregisterTriggers();
    void RemoveFromOpenDialogs();
    // Destroyed once no box or confirmation of its own is open: one a login's
    // end or the unload closes the dialog under is its child, on the stack.
    void DestroyWhenFree();
    // Around every modal window the dialog opens.
    class ModalScope
    {
    public:
        explicit ModalScope(OrderDialog& dialog) : m_dialog(dialog) { ++m_dialog.m_modalDepth; }
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        OrderDialog& m_dialog;
    };
    // Whether a dialog of the kind is open for the symbol or the order code,
    // whichever the kind is known by.
    static bool HasDialog(int kind, int symbolId, const wxString& orderCode);
    const OrderKindTraits& Kind() const { return OrderKindTraits::Of(m_openCloseType); }

    static std::vector<OrderDialog*> s_openDialogs;

    HostManager* m_mgr; // not owned
    OrderFlow m_flow;
    MessageLine m_messageLine;
    std::vector<OrderSymbolEntry> m_symbolEntries; // what m_symbolCombo lists
    bool m_triggersRegistered = false;
    bool m_closing = false;
    int m_modalDepth = 0;
    bool m_destroyPending = false;
    bool m_shownLive = true; // whether the price texts showed a live quote
    // The limit price is the dialog's own start, not the trader's or the
    // opener's: it moves with the side and the symbol.
    bool m_ownLimitPrice = true;
    wxString m_pointDiffSymbol; // the symbol whose points the field shows
    EndsWithLogin m_endsWithLogin{*this};
};
