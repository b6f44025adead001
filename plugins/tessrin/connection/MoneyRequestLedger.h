#pragma once

#include "connection/RequestLedger.h"

#include <functional>
#include <set>
#include <tradeapi/FFixAccount.h>
#include <tradeapi/FFixGoods.h>
#include <tradeapi/FFixMoney.h>
#include <variant>
#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

class RecordStore;

// A request of a money window as the window fills it: it moves money or
// goods, or changes what an account or the login rests on.
using MoneyRequest =
    std::variant<sFFixReqInOutMoney, sFFixMoveMoney, sFFixMasterAccount, sFFixSetSuretyMoney,
                 sFFixFinancingGoods, sFFixModifyPassword, sFFixRegistPayPort, sFFixUnRegistPayPort>;

// What a money request does, what became of it, and its entry in the
// login's ledger.
struct MoneyRequestLedgerTypes
{
    enum What {
        eDeposit,
        eWithdrawal,
        eTransfer,
        eMainAccount,
        eSurety,
        eFinancing,
        eLoginPassword,
        eMoneyPassword,
        eRegistPayPort,
        eUnRegistPayPort,
    };
    enum Fate {
        eOnItsWay,        // sent, its answer awaited in time
        eNoAnswer,        // no answer in time, or the link dropped first: it may still be carried out
        eNoWord,          // nothing came while it was listened for
        eMaybeCarriedOut, // the records cannot tell
        eCarriedOut,
        eRefused,
        eNotCarriedOut,
    };

    struct Entry
    {
        int requestId = -1;
        What what = eDeposit;
        int accountKey = 0;                // the account acted on; a transfer's source
        int otherKey = 0;                  // a transfer's destination, the pay port, the goods' store
        int symbolId = 0;                  // of financed goods
        double amount = 0.0;               // money, surety money, goods (negative: returned)
        wxString newPassword, oldPassword; // a login password change's
        wxString description;              // what it does, named as the records stood when it was sent
        wxDateTime sent;
        wxDateTime marketSent; // the market's time when it was sent
        wxDateTime settledAt;
        Fate fate = eOnItsWay;
        bool unanswered = false;    // its wait ended without the answer
        bool linkLost = false;      // the link that carried it has gone
        bool loginEnded = false;    // its login ended before it was settled
        bool fromLastLogin = false; // sent before this login
        int answerCode = 0;
        wxString answerText;
        // What the records held when it was sent.
        std::set<int> movements;  // money movement ids
        double before = 0.0;      // the source's balance, the surety money, the goods financed
        double otherBefore = 0.0; // the destination's balance
        bool found = false;       // the accounts, or the pay port's registration, were there
        bool recorded = false;    // the money movement it made is known

        bool IsSettled() const { return fate >= eCarriedOut; }
    };
};

// The login's money requests, from the moment each is sent until its fate
// is known: its answer, in time or late; or, once the link that carried it
// dropped, what the records read after the link came back show: a record
// that it alone explains (a money movement that was not there, both
// balances of a transfer moved by its amount, the value it set, the
// password the market took at the new login) settles it as carried out;
// records standing as they stood when it was sent settle it as not carried
// out; anything else leaves it unknown. A look-alike that another request
// of the same shape explains as well settles nothing.
//
// The login's Client owns it; a money window adds what it sends and follows
// its entry (Observer), so closing the window ends no entry, and the output
// window hears what became of one that had no answer. What a login leaves
// unsettled goes to the same user's next login (TakeUnsettled, Adopt),
// never to another user's. Keeps no password but the login password a
// change sends, which the Client holds anyway. Window-free; GUI thread only.
class MoneyRequestLedger : public MoneyRequestLedgerTypes,
                           public RequestLedger<MoneyRequestLedger, MoneyRequestLedgerTypes::Entry, int>
{
public:
    // How long the answer to a timed-out request is still listened for.
    static constexpr unsigned kLateAnswerMs = 10u * 60u * 1000u;

    // `store` null: no evidence is read; `registry` null: the process-wide
    // registry, which must outlive the ledger.
    explicit MoneyRequestLedger(RecordStore* store, RequestNotify* registry = nullptr);
    // The login password the Client logs in with: told of a change the
    // market carried out, asked which one its last login used.
    void SetLoginPassword(std::function<void(const wxString&)> changed, std::function<wxString()> current)
    {
        m_passwordChanged = std::move(changed);
        m_currentPassword = std::move(current);
    }

    // A request the market took under `requestId`; its answer is awaited
    // for `timeoutMs`.
    const Entry& Add(int requestId, const MoneyRequest& request, unsigned timeoutMs);

    void OnResponse(int requestId, int errorCode, const wxString& text) override;
    void OnResponseTimeOut(int requestId) override;
    void OnResponseLost(int requestId, int errorCode, const wxString& text) override;
    // The market named the money movement a deposit or withdrawal made.
    void OnMovementId(int requestId, int inOutId);
    // The trade link dropped: no answer can come over it.
    void OnLinkLost();
    // The records have all been read again after the link came back (or at
    // a login); `goodsRead`: the user's goods were among them.
    void OnRecordsRead(bool goodsRead);
    // The login ends (kicked out, logged out): nothing more can answer.
    void OnLoginEnded();

    // Entries not yet settled, oldest first.
    std::vector<const Entry*> Unsettled() const;
    // The unsettled entries of the kind `request` is of, into the same
    // account, oldest first: a request sent beside them may do the same twice.
    std::vector<const Entry*> UnsettledLike(const MoneyRequest& request) const;

    // "Deposit of 100.00 to Spot, sent 10:01:02" and the like, translated.
    static wxString Describe(const Entry& entry);
    // What a window says of its entry now, translated.
    static wxString FateText(const Entry& entry);
    // The caption of every notice on a request without an answer.
    static wxString FateCaption();

private:
    void Reopen(Entry& entry) override;
    void Notice(const Entry& entry) override;
    // What the request is about, named as the records stand.
    Entry Preview(const MoneyRequest& request) const;
    void TakeSnapshot(Entry& entry) const;
    void Settle(Entry& entry, Fate fate);
    void SetFate(Entry& entry, Fate fate);
    void LoseLink(Entry& entry);
    void Judge(Entry& entry, bool goodsRead);
    // Another request that the same records would fit: one of the same
    // shape not yet settled, or one the market carried out since this one
    // was sent without naming what it made.
    bool OtherAlike(const Entry& entry) const;

    RecordStore* m_store; // not owned
    std::function<void(const wxString&)> m_passwordChanged;
    std::function<wxString()> m_currentPassword;
};
