#pragma once

#include "connection/RequestLedger.h"
#include "db/TradeArithmetic.h"
#include "db/trade_Limit.h"

#include <set>
#include <tradeapi/FFixOrder.h>
#include <tradeapi/FFixStructs.h>
#include <variant>
#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

class RecordStore;
struct trade_BinaryOrder;
struct trade_CloseBill;

// An order request as a window fills it.
using OrderRequest = std::variant<sFFixSetOrder, sFFixModifyOrder, sFFixCancelOrder, sFFixHoldBillDelivery,
                                  sFFixPositionCloseOrder>;

// What an order request does, what became of it, and its entry in the
// login's ledger.
struct OrderLedgerTypes
{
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
        wxDateTime marketSent; // the market's time when it was sent
        Fate fate = eOnItsWay;
        bool unanswered = false;    // its wait ended without the answer
        bool linkLost = false;      // the link that carried it has gone
        bool fromLastLogin = false; // sent before this login
        int answerCode = 0;
        wxString answerText;
        wxString resultCode; // the hold, limit, close or binary code it made
        wxString reason;     // why it was not carried out, when known
        // How much of what it makes the records have shown: a close's
        // closed bills, a limit order's fill.
        double recorded = 0.0;
        bool awaitingMoney = false; // carried out; the account's money not yet pushed
        Snapshot before;

        bool IsSettled() const { return fate >= eCarriedOut; }
        // It takes margin or money once carried out.
        bool TakesMoney() const { return what == eOpenAtMarket || what == eOpenLimit || what == eBinary; }
    };
};

// The login's order requests, from the moment each is sent until the
// market's own evidence settles what became of it: its answer, in time or
// late; its own limit row (filled or cancelled); a record that names it (the
// close bill of the bill it closes); or a record that appeared after it was
// sent, that no other known request explains (answered ones included) and
// whose own time is not before the send. A record that only looks like its
// fill while something else explains it as well leaves the fate unknown
// ("may have been carried out"). When the link that carried it drops, the
// records read after the link is back also tell what was not carried out.
//
// The login's Client owns it and feeds it; every order window adds what it
// sends and follows its entries as an Observer, so closing a window ends no
// entry. What has no answer when the login ends goes to the next login of
// the same user (TakeUnsettled, Adopt), never to another user's.
// Window-free; GUI thread only.
class OrderLedger : public OrderLedgerTypes,
                    public RequestLedger<OrderLedger, OrderLedgerTypes::Entry, wxString>
{
public:
    static constexpr unsigned kWaitMs = 10000;

    // `registry` null: the process-wide registry; it must outlive the ledger.
    explicit OrderLedger(RecordStore* store, RequestNotify* registry = nullptr);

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
    void Reopen(Entry& entry) override;
    void Notice(const Entry& entry) override;
    // Unsettled entries of the kind that `match` accepts.
    std::vector<Entry*> Candidates(What what, const std::function<bool(const Entry&)>& match);
    void Settle(Entry& entry, Fate fate, const wxString& resultCode = wxString(),
                const wxString& reason = wxString());
    void MayBe(Entry& entry);
    // One matching entry settles; several only may be it.
    void Attribute(std::vector<Entry*> entries, const wxString& code);
    Snapshot TakeSnapshot(const Entry& entry) const;
    // A record of `code` made at `time` can be the entry's: it was not there
    // when the entry was sent (`known`), no answer or other record claimed
    // it, and it is not older than the send.
    bool IsNewFor(const Entry& entry, const wxString& code, const wxDateTime& time,
                  const std::set<wxString>& known) const;
    // A trader's close bill goes to the close request that made it: one the
    // market carried out, which must make its bills, before one still
    // unsettled; with several unsettled ones only maybe.
    void AttributeClose(const trade_CloseBill& bill);
    // A close bill is the entry's: it counts towards what the entry closes.
    void TakeClose(Entry& entry, const trade_CloseBill& bill);
    // The records-read rule of one entry.
    void JudgeFromRecords(Entry& entry, bool linkBack);

    RecordStore* m_store; // not owned
};
