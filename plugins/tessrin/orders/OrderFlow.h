#pragma once

#include "common/LoginLedgerFollower.h"
#include "connection/OrderLedger.h"
#include "orders/FinalOrderCheck.h"
#include "orders/IOrderSender.h"

#include <map>
#include <memory>
#include <vector>
#include <wx/event.h>
#include <wx/string.h>

class RecordStore;

// The one way an order window sends an order: the final check
// (FinalOrderCheck), the confirmation, the check again at its OK with the
// records and prices of that moment, the request, and then what the
// login's ledger learns of it, told to the window. While an order of the
// same account has no answer the confirmation lists it, also where the
// trader switched confirmations off, and only an explicit choice sends. A
// window sends one order at a time: the next waits until the last one's
// wait is over. Closing the window ends none of its orders. GUI thread only.
class OrderFlow : public OrderLedger::Observer
{
public:
    // What an order window does at each step.
    class Window
    {
    public:
        virtual ~Window() = default;
        // The final check refused the order: its message, with the fields it
        // names shown against the bounds of now.
        virtual void Refused(const FinalOrderCheck::Verdict& verdict) = 0;
        // The confirmation of the request (whose prices it may follow); true
        // sends. `unanswered` describes the account's orders without an
        // answer: while it is not empty, "ok" alone must not send
        // (UnansweredOrdersNote).
        virtual bool Confirm(OrderRequest& request, const std::vector<wxString>& unanswered) = 0;
        // Whether it confirms every order, whatever the setting.
        virtual bool ConfirmsEveryOrder() const { return false; }
        // Just before the request leaves (memories of the trader's choices).
        virtual void BeforeSend() {}
        // A message of the window's own, such as a request that could not go.
        virtual void ShowError(const wxString& text, int code) = 0;
        // The market answered in time: code 0, or its refusal.
        virtual void Answered(int code, const wxString& text) = 0;
        // What became of an order of the window's that had no answer in
        // time, and that it has none: good news or not. Every window says
        // it under the same caption (FateCaption).
        virtual void TellFate(const wxString& text, bool good) = 0;
        // Its last order is on its way (`text` says since when), or its
        // wait is over.
        virtual void Waiting(bool waiting, const wxString& text) = 0;
        // An order of the account changed: what the window shows of the
        // account's Max follows.
        virtual void OrdersChanged() {}
    };

    // The caption of every message on an order without an answer.
    static wxString FateCaption();

    OrderFlow(Window& window, RecordStore* store);
    ~OrderFlow() override;
    OrderFlow(const OrderFlow&) = delete;
    OrderFlow& operator=(const OrderFlow&) = delete;

    void SetSender(std::unique_ptr<IOrderSender> sender);
    // The ledger it adds to; null: the current login's, each new login's
    // from its start. Tests hand in theirs.
    void SetLedger(OrderLedger* ledger);
    // The ledger of now: the one handed in, else the login's.
    OrderLedger* Ledger() const;
    // The account whose orders the window follows (OrdersChanged); 0: none.
    void WatchAccount(int accountKey);

    // Check, confirm, check again, send. `kind` is the order dialog's kind
    // of a set order (eOpen or eClose); false when nothing left.
    bool Send(int kind, OrderRequest request);
    // Its last order's answer is awaited in time.
    bool IsWaiting() const;
    // An order of the window's has no answer, and its fate is not known.
    bool HasUnanswered() const;
    // The last order sent; -1 before the first.
    int GetRequestId() const { return m_lastId; }
    // Stops following its orders (the window closes); they go on in the ledger.
    void Drop();

    void OnEntryChanged(const OrderLedger::Entry& entry) override;

private:
    FinalOrderCheck::Verdict Check(int kind, const OrderRequest& request) const;
    int SendRequest(OrderRequest& request);
    // Tells the window what its entry now is, once for each thing to tell.
    void Tell(int requestId);

    Window& m_window;
    RecordStore* m_store; // not owned
    std::unique_ptr<IOrderSender> m_sender;
    LoginLedgerFollower<OrderLedger> m_login;
    std::map<int, wxString> m_told; // the window's orders and what it was told last
    int m_lastId = -1;
    int m_account = 0;
    // Tells after the change that caused it: a window may show a box.
    wxEvtHandler m_later;
};
