#pragma once

#include "connection/RequestCallBack.h"
#include "db/TradeArithmetic.h"
#include "db/trade_Limit.h"

#include <functional>
#include <map>
#include <set>
#include <tradeapi/FFixOrder.h>
#include <tradeapi/FFixStructs.h>
#include <variant>
#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

class RecordStore;
class RequestNotify;
struct trade_BinaryOrder;
struct trade_CloseBill;

// An order request as a window fills it.
using OrderRequest = std::variant<sFFixSetOrder, sFFixModifyOrder, sFFixCancelOrder, sFFixHoldBillDelivery,
                                  sFFixPositionCloseOrder>;

// The login's order requests, from the moment each is sent until the
// market's own evidence settles what became of it: its answer, in time or
// late; a pushed limit row's own state (filled or cancelled); a record no
// other known order explains (a limit's fill is that limit's, never a
// market order's). A record that only looks like its fill while something
// else explains it as well leaves the fate unknown ("may have been carried
// out"). When the link that carried it drops, the records read after the
// link is back also tell what was not carried out.
//
// The login's Client owns it and feeds it; every order window adds what it
// sends and follows its entries as an Observer, so closing a window ends no
// entry. What has no answer when the login ends goes to the next login of
// the same user (TakeUnsettled, Adopt), never to another user's.
// Window-free; GUI thread only.
class OrderLedger : public RequestCallBack
{
public:
    static constexpr unsigned kWaitMs = 10000;
    using Clock = std::function<wxDateTime()>;
    // A notice for the output window: title and text.
    using NoticeSink = std::function<void(const wxString& title, const wxString& text)>;

    // What a request does.
    enum What {
        eOpenAtMarket,
        eOpenLimit,
        eBinary,
        eCloseBill,
        eClosePosition,
        eModify,
        eCancel,
        eDelivery,
    };
    enum Fate {
        eOnItsWay,        // sent, its answer awaited in time
        eNoAnswer,        // no answer in time, or the link dropped first
        eMaybeCarriedOut, // records look like it, and something else explains them too
        eCarriedOut,
        eRefused,       // the market's answer was an error
        eNotCarriedOut, // the records show it was not, or can no longer be
    };

    // The codes and quantities a request's fate is judged against, as the
    // records stood when it was sent.
    struct Snapshot
    {
        std::set<wxString> holds, limits, closeBills, binaryOrders;
        // The account's waiting limit orders: any of them may fill.
        std::vector<trade_Limit> accountLimits;
        double before = 0.0; // the bill's or position side's quantity
        char deliveryType = 0;
        char deliveryStatus = 0;
        trade_Limit cancelled; // the limit order a cancel is about
    };

    struct Entry
    {
        int requestId = -1;
        OrderRequest request;
        What what = eOpenAtMarket;
        int accountKey = 0;
        int symbolId = 0;
        char side = 0;
        double quantity = 0.0;
        double price = 0.0;
        wxString code; // the bill or limit order acted on
        wxDateTime sent;
        Fate fate = eOnItsWay;
        bool unanswered = false;    // its wait ended without the answer
        bool linkLost = false;      // the link that carried it has gone
        bool fromLastLogin = false; // sent before this login
        int answerCode = 0;
        wxString answerText;
        wxString resultCode;        // the hold, limit, close or binary code it made
        wxString reason;            // why it was not carried out, when known
        double closedSoFar = 0.0;   // a position close: what its closes took
        bool awaitingMoney = false; // carried out; the account's money not yet pushed
        Snapshot before;

        bool IsSettled() const { return fate >= eCarriedOut; }
        // It takes margin or money once carried out.
        bool TakesMoney() const { return what == eOpenAtMarket || what == eOpenLimit || what == eBinary; }
    };

    // Follows the ledger it was handed; detached when either goes.
    class Observer
    {
    public:
        virtual ~Observer();
        // An entry was added or its fate changed.
        virtual void OnOrderChanged(const Entry& entry) = 0;
        // The trade records were all read again (OnRecordsRead).
        virtual void OnRecordsRead() {}
        // The ledger goes (its login's Client with it); nothing is followed.
        virtual void OnLedgerGone() {}
        // Follows `ledger` (null: none) instead of the one followed so far.
        void Follow(OrderLedger* ledger);
        OrderLedger* GetLedger() const { return m_ledger; }

    private:
        friend class OrderLedger;
        OrderLedger* m_ledger = nullptr;
    };

    // `registry` null: the process-wide registry; it must outlive the ledger.
    explicit OrderLedger(RecordStore* store, RequestNotify* registry = nullptr);
    ~OrderLedger() override;
    OrderLedger(const OrderLedger&) = delete;
    OrderLedger& operator=(const OrderLedger&) = delete;

    void SetClock(Clock clock) { m_clock = std::move(clock); }
    void SetNoticeSink(NoticeSink sink) { m_notice = std::move(sink); }

    // A request the market took under `requestId`: its answer is awaited.
    const Entry& Add(int requestId, const OrderRequest& request);
    // What the request is about, as an entry that is not added: its kind,
    // account, symbol, side, quantity and the code it acts on.
    Entry Preview(const OrderRequest& request) const;

    // The answers, from the registry (a set order's success text is the
    // code it made).
    void OnResponse(int requestId, int errorCode, const wxString& text) override;
    void OnResponseTimeOut(int requestId) override;
    void OnResponseLost(int requestId, int errorCode, const wxString& text) override;

    // The market's pushes, after the Client has stored them.
    void OnTrade(const sFFixTrade& trade);
    void OnLimitRow(const sFFixLimitOrder& row);
    void OnCloseBill(const trade_CloseBill& bill);
    void OnHoldRow(const sFFixHoldDetail& row);
    void OnBinaryOrder(const trade_BinaryOrder& order);
    void OnMoney(int accountKey);
    // The trade records have all been read again: after the link came back
    // (`linkBack`: what they do not show of a request lost with the link was
    // not carried out), or because the trader asked.
    void OnRecordsRead(bool linkBack);
    // The login ends (kicked out, logged out): nothing more can answer.
    void OnLoginEnded();

    // What had no answer when this login ended, for the same user's next.
    struct Leftover
    {
        std::vector<Entry> entries;
        std::set<wxString> claimed; // codes the answers and fills explained
    };
    Leftover TakeUnsettled();
    void Adopt(Leftover leftover);

    const Entry* Find(int requestId) const;
    // Entries not yet settled, of one account (0: of every account), oldest first.
    std::vector<const Entry*> Unsettled(int accountKey = 0) const;
    // What the account's orders in flight or of unknown fate take once
    // carried out; `symbolId`'s quantity is counted apart.
    OrdersInFlight InFlight(int accountKey, int symbolId) const;

    // "Buy 1 Copper, sent 10:01:02" and the like, translated.
    wxString Describe(const Entry& entry) const;
    // What a window says of its entry now, translated.
    static wxString FateText(const Entry& entry);
    static wxString LinkLostText();

private:
    Entry* FindEntry(int requestId);
    // Unsettled entries of the kind that `match` accepts; with `waitEnded`,
    // only those whose wait has ended.
    std::vector<Entry*> Candidates(What what, const std::function<bool(const Entry&)>& match,
                                   bool waitEnded = false);
    void Settle(Entry& entry, Fate fate, const wxString& resultCode = wxString(),
                const wxString& reason = wxString());
    void MayBe(Entry& entry);
    // One matching entry settles; several only may be it.
    void Attribute(std::vector<Entry*> entries, const wxString& code);
    void Changed(const Entry& entry);
    void Notice(const Entry& entry);
    RequestNotify* Registry() const;
    // Withdraws the wait for the request (every wait for -1), if any.
    void Withdraw(int requestId);
    Snapshot TakeSnapshot(const Entry& entry) const;
    // The records-read rule of one entry.
    void JudgeFromRecords(Entry& entry, bool linkBack);

    RecordStore* m_store; // not owned
    RequestNotify* m_registry;
    Clock m_clock;
    NoticeSink m_notice;
    std::map<int, Entry> m_entries;
    std::set<wxString> m_claimed; // codes an answer or a limit's fill explains
    std::vector<Observer*> m_observers;
};
