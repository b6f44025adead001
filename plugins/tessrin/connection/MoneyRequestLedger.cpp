/*
 * Keeps one entry per money or account request sent to the trade front and decides its fate. Add
 * previews the request into a described entry, snapshots the records it could change and stores it
 * with a timeout. An answer settles it as carried out or refused; a timeout, a lost link or an
 * ended login leaves it unanswered. When records are read again, Judge compares them with the
 * snapshot, and m_claimed keeps one money movement from explaining two entries.
 */
#include "connection/MoneyRequestLedger.h"

#include "connection/RecordFromFix.h"
#include "connection/RequestNotify.h"
#include "db/DateTimeText.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"

#include <algorithm>
#include <cmath>
#include <wx/intl.h>

namespace {

// Merges the lambdas given to Preview's std::visit into one visitor with an operator() per request
// type.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// Money to the cent, goods to the unit's hundredth.
bool Same(double a, double b)
{
    // Within half a cent: 10.004 and 10.0 are the same, 10.006 and 10.0 are not.
    return std::fabs(a - b) < 0.005;
}

const user_Account* FindAccount(RecordStore* store, int accountKey)
{
    // A missing store or table reads as an unknown account, so callers need only test the result.
    if(!store || !store->m_user_Account_table) {
        return nullptr;
    }
    const auto& accounts = store->m_user_Account_table->GetIndexByPrimary();
    const auto found = accounts.find(accountKey);
    return found == accounts.end() ? nullptr : &*found;
}

wxString AccountName(RecordStore* store, int accountKey)
{
    const user_Account* account = FindAccount(store, accountKey);
    // An account without a market name is shown by its key, e.g. 42 as "42".
    return account && !account->marketName.empty() ? account->marketName : wxString::Format("%d", accountKey);
}

const user_Payport* FindRegistration(RecordStore* store, int sysPayPortId)
{
    if(!store || !store->m_user_Payport_table) {
        return nullptr;
    }
    // A linear scan by sysPayPortId where the first match wins; whether one exists is what
    // TakeSnapshot and Judge compare.
    for(const user_Payport& registration : store->m_user_Payport_table->GetIndexByPrimary()) {
        if(registration.sysPayPortId == sysPayPortId) {
            return &registration;
        }
    }
    return nullptr;
}

const UserInventory* FindGoods(RecordStore* store, int storeId, int symbolId)
{
    if(!store || !store->m_UserInventory_table) {
        return nullptr;
    }
    // Goods are matched on both store and symbol; financing passes the request's inventoryKeyB as
    // the store.
    for(const UserInventory& goods : store->m_UserInventory_table->GetIndexByPrimary()) {
        if(goods.storeId == storeId && goods.symbolId == symbolId) {
            return &goods;
        }
    }
    return nullptr;
}

bool IsPassword(MoneyRequestLedger::What what)
{
    return what == MoneyRequestLedger::eLoginPassword || what == MoneyRequestLedger::eMoneyPassword;
}

} // namespace

MoneyRequestLedger::MoneyRequestLedger(RecordStore* store, RequestNotify* registry)
    : RequestLedger(registry), m_store(store)
{}

// Turns a request into an unstored entry holding its kind, keys, amount and the trader's
// description; UnsettledLike also uses it to compare requests.
MoneyRequestLedger::Entry MoneyRequestLedger::Preview(const MoneyRequest& request) const
{
    Entry entry;
    std::visit(
        Overloaded{[&](const sFFixReqInOutMoney& r) {
                       // A direction of '1' is a deposit; any other value is a withdrawal.
                       entry.what = r.direction == '1' ? eDeposit : eWithdrawal;
                       entry.accountKey = r.accountKey;
                       entry.amount = r.amount;
                       entry.description =
                           entry.what == eDeposit
                               ? wxString::Format(_("Deposit of %s to %s"), FormatMoney(r.amount),
                                                  AccountName(m_store, r.accountKey))
                               : wxString::Format(_("Withdrawal of %s from %s"), FormatMoney(r.amount),
                                                  AccountName(m_store, r.accountKey));
                   },
                   [&](const sFFixMoveMoney& r) {
                       entry.what = eTransfer;
                       // accountKey holds the sending account and otherKey the receiving one, the
                       // order TakeSnapshot and Judge read them in.
                       entry.accountKey = r.fromAccountKey;
                       entry.otherKey = r.toAccountKey;
                       entry.amount = r.amount;
                       entry.description = wxString::Format(
                           _("Transfer of %s from %s to %s"), FormatMoney(r.amount),
                           AccountName(m_store, r.fromAccountKey), AccountName(m_store, r.toAccountKey));
                   },
                   [&](const sFFixMasterAccount& r) {
                       entry.what = eMainAccount;
                       entry.accountKey = r.accountKey;
                       entry.description =
                           wxString::Format(_("%s as the main account"), AccountName(m_store, r.accountKey));
                   },
                   [&](const sFFixSetSuretyMoney& r) {
                       entry.what = eSurety;
                       entry.accountKey = r.accountKey;
                       entry.amount = r.amount;
                       entry.description =
                           wxString::Format(_("Surety money of %s for %s"), FormatMoney(r.amount),
                                            AccountName(m_store, r.accountKey));
                   },
                   [&](const sFFixFinancingGoods& r) {
                       entry.what = eFinancing;
                       entry.accountKey = r.accountKey;
                       entry.otherKey = r.inventoryKeyB;
                       entry.symbolId = r.symbolId;
                       // The signed quantity is kept as the amount: a negative one returns
                       // financed goods, and Judge adds it to the snapshot as it is.
                       entry.amount = r.quantity;
                       wxString name = wxString::Format("%d", r.symbolId);
                       if(m_store && m_store->m_symbol_Property_table) {
                           const auto& properties = m_store->m_symbol_Property_table->GetIndexByPrimary();
                           const auto found = properties.find(r.symbolId);
                           if(found != properties.end() && !found->symbolName.empty()) {
                               name = found->symbolName;
                           }
                       }
                       // The description shows the size without its sign and lets the wording
                       // carry the direction: -5 reads as a return of 5.
                       const wxString quantity = FormatMoney(std::fabs(r.quantity), true);
                       entry.description =
                           r.quantity >= 0 ? wxString::Format(_("Goods financing of %s %s"), quantity, name)
                                           : wxString::Format(_("Return of %s financed %s"), quantity, name);
                   },
                   [&](const sFFixModifyPassword& r) {
                       // Only the login password's texts are kept, for Judge to compare with the
                       // password in use; Settle clears them.
                       entry.what = r.kind == '1' ? eLoginPassword : eMoneyPassword;
                       if(entry.what == eLoginPassword) {
                           entry.newPassword = NarrowText(r.newPassword);
                           entry.oldPassword = NarrowText(r.oldPassword);
                       }
                       entry.description = entry.what == eLoginPassword ? _("Change of the login password")
                                                                        : _("Change of the money password");
                   },
                   [&](const sFFixRegistPayPort& r) {
                       entry.what = eRegistPayPort;
                       // Pay-port entries get their description after the visit, from the bank
                       // name.
                       entry.otherKey = r.sysPayPortId;
                   },
                   [&](const sFFixUnRegistPayPort& r) {
                       entry.what = eUnRegistPayPort;
                       entry.otherKey = r.sysPayPortId;
                   }},
        request);
    if(entry.what == eRegistPayPort || entry.what == eUnRegistPayPort) {
        wxString bank = wxString::Format("%d", entry.otherKey);
        if(m_store && m_store->m_sys_PayPort_table) {
            // Find's result is tested against the primary index's end, so the port's id is shown
            // when the port is not listed or has no bank name.
            const auto port = m_store->m_sys_PayPort_table->Find(entry.otherKey);
            if(port != m_store->m_sys_PayPort_table->GetIndexByPrimary().end() && !port->bankName.empty()) {
                bank = port->bankName;
            }
        }
        entry.description = entry.what == eRegistPayPort
                                ? wxString::Format(_("Pay-port registration at %s"), bank)
                                : wxString::Format(_("Cancel of the pay-port registration at %s"), bank);
    }
    return entry;
}

// Records the state that Judge later compares with the records read after a lost link; found tells
// whether that state could be recorded.
void MoneyRequestLedger::TakeSnapshot(Entry& entry) const
{
    if(!m_store) {
        return;
    }
    switch(entry.what) {
    case eDeposit:
    case eWithdrawal:
        // Each movement id known now is excluded later, so only a movement read afterwards can
        // prove a deposit or withdrawal.
        for(const am_AmountInOut& move : m_store->m_am_AmountInOut_table->GetIndexByPrimary()) {
            entry.movements.insert(move.inOutId);
        }
        break;
    case eTransfer: {
        const user_Account* from = FindAccount(m_store, entry.accountKey);
        const user_Account* to = FindAccount(m_store, entry.otherKey);
        // Both accounts must be known for the balances to count; a missing one reads as 0 and
        // found stays false.
        entry.found = from && to;
        entry.before = from ? from->marginRemain : 0.0;
        entry.otherBefore = to ? to->marginRemain : 0.0;
        break;
    }
    case eSurety:
        if(const user_Account* account = FindAccount(m_store, entry.accountKey)) {
            entry.found = true;
            entry.before = account->suretyMoney;
        }
        break;
    case eFinancing: {
        const UserInventory* goods = FindGoods(m_store, entry.otherKey, entry.symbolId);
        // No goods yet means nothing financed, so 0 is the base that Judge adds the amount to.
        entry.before = goods ? goods->financedQuantity : 0.0;
        break;
    }
    case eRegistPayPort:
    case eUnRegistPayPort:
        entry.found = FindRegistration(m_store, entry.otherKey) != nullptr;
        break;
    // Nothing is recorded for these: Judge decides them from the account state or the current
    // password, or leaves them open.
    case eMainAccount:
    case eLoginPassword:
    case eMoneyPassword:
        break;
    }
}

const MoneyRequestLedger::Entry& MoneyRequestLedger::Add(int requestId, const MoneyRequest& request,
                                                         unsigned timeoutMs)
{
    // Preview and snapshot run before Store, so the stored entry already carries its baseline when
    // Changed first reports it.
    Entry entry = Preview(request);
    TakeSnapshot(entry);
    const Entry& stored = Store(requestId, std::move(entry), timeoutMs);
    Changed(stored);
    return stored;
}

void MoneyRequestLedger::OnResponse(int requestId, int errorCode, const wxString& text)
{
    Entry* entry = FindEntry(requestId);
    // An unknown or settled request ignores its answer, so a late duplicate cannot change a fate.
    if(!entry || entry->IsSettled()) {
        return;
    }
    entry->answerCode = errorCode;
    entry->answerText = text;
    // Code 0 counts as carried out and any other code as refused, with the answer's text kept for
    // FateText.
    Settle(*entry, errorCode == 0 ? eCarriedOut : eRefused);
}

void MoneyRequestLedger::OnResponseTimeOut(int requestId)
{
    Entry* entry = FindEntry(requestId);
    // After a lost link the timeout has nothing more to tell; the records read later decide.
    if(!entry || entry->IsSettled() || entry->linkLost) {
        return;
    }
    // The first timeout re-registers the request with kLateAnswerMs so that a late answer still
    // settles it; a later timeout finds eNoAnswer and only moves it to eNoWord.
    if(entry->fate == eOnItsWay) {
        entry->unanswered = true;
        // Its answer is still heard, however late.
        Registry()->WaitResponse(requestId, this, kLateAnswerMs);
        SetFate(*entry, eNoAnswer);
    } else if(entry->fate == eNoAnswer) {
        SetFate(*entry, eNoWord); // the records of a later login may still tell
    }
}

void MoneyRequestLedger::OnResponseLost(int requestId, int /*errorCode*/, const wxString& /*text*/)
{
    if(Entry* entry = FindEntry(requestId); entry && !entry->IsSettled()) {
        LoseLink(*entry);
    }
}

void MoneyRequestLedger::LoseLink(Entry& entry)
{
    // A second loss for the same entry neither withdraws again nor notifies the trader twice.
    if(entry.linkLost) {
        return;
    }
    // Withdraws the wait on its answer; from here on OnRecordsRead judges the entry.
    Withdraw(entry.requestId);
    entry.linkLost = true;
    entry.unanswered = true;
    SetFate(entry, eNoAnswer);
}

void MoneyRequestLedger::OnLinkLost()
{
    for(auto& [id, entry] : m_entries) {
        if(!entry.IsSettled()) {
            LoseLink(entry);
        }
    }
}

void MoneyRequestLedger::OnMovementId(int requestId, int inOutId)
{
    if(Entry* entry = FindEntry(requestId)) {
        // The movement is claimed even when the entry is already settled, so Judge never credits
        // it to another request.
        m_claimed.insert(inOutId);
        entry->recorded = true;
    }
}

void MoneyRequestLedger::OnLoginEnded()
{
    Withdraw(-1);
    for(auto& [id, entry] : m_entries) {
        if(entry.IsSettled() || entry.loginEnded) {
            continue;
        }
        entry.loginEnded = true;
        entry.linkLost = true;
        entry.unanswered = true;
        // The fate is set directly, not through SetFate, so no notice is given for it.
        entry.fate = eNoAnswer;
        Changed(entry); // its box is the kick-out's
    }
}

void MoneyRequestLedger::Reopen(Entry& entry)
{
    // Marks an entry carried over from the last login. Clearing loginEnded lets OnRecordsRead
    // judge it again, and linkLost keeps timeouts from touching it; nothing is noticed or reported
    // here.
    entry.fromLastLogin = true;
    entry.loginEnded = false;
    entry.linkLost = true;
    entry.unanswered = true;
    entry.fate = eNoAnswer;
}

std::vector<const MoneyRequestLedger::Entry*> MoneyRequestLedger::Unsettled() const
{
    return UnsettledWhere([](const Entry&) { return true; });
}

std::vector<const MoneyRequestLedger::Entry*>
MoneyRequestLedger::UnsettledLike(const MoneyRequest& request) const
{
    // Matches on kind and both keys only, not on amount or symbol, so for example two deposits of
    // different sums to one account are alike.
    const Entry like = Preview(request);
    return UnsettledWhere([&](const Entry& entry) {
        return entry.what == like.what && entry.accountKey == like.accountKey &&
               entry.otherKey == like.otherKey;
    });
}

void MoneyRequestLedger::SetFate(Entry& entry, Fate fate)
{
    // Every fate change passes here, so the trader's notice and Changed stay in step with the
    // entry.
    entry.fate = fate;
    Notice(entry);
    Changed(entry);
}

void MoneyRequestLedger::Settle(Entry& entry, Fate fate)
{
    if(entry.IsSettled()) {
        return;
    }
    Withdraw(entry.requestId);
    entry.settledAt = m_clock();
    // The Client logs in with the new password from the moment it holds.
    if(fate == eCarriedOut && entry.what == eLoginPassword && m_passwordChanged) {
        m_passwordChanged(entry.newPassword);
    }
    // The passwords are cleared whatever the fate, so no settled entry keeps them.
    entry.newPassword.clear();
    entry.oldPassword.clear();
    SetFate(entry, fate);
}

void MoneyRequestLedger::OnRecordsRead(bool goodsRead)
{
    if(!m_store) {
        return;
    }
    for(auto& [id, entry] : m_entries) {
        // Only entries whose link dropped within a login are judged; those marked loginEnded wait
        // until Reopen clears the mark.
        if(!entry.IsSettled() && entry.linkLost && !entry.loginEnded) {
            Judge(entry, goodsRead);
        }
    }
}

bool MoneyRequestLedger::OtherAlike(const Entry& entry) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& item) {
        const Entry& other = item.second;
        // Another entry may have made the same change if it is still open, or if it was carried
        // out without its own movement and settled no earlier than this entry was sent.
        const bool mayHaveMade = !other.IsSettled() || (other.fate == eCarriedOut && !other.recorded &&
                                                        !other.settledAt.IsEarlierThan(entry.sent));
        return &other != &entry && mayHaveMade && other.what == entry.what &&
               other.accountKey == entry.accountKey && other.otherKey == entry.otherKey &&
               other.symbolId == entry.symbolId && Same(other.amount, entry.amount);
    });
}

void MoneyRequestLedger::Judge(Entry& entry, bool goodsRead)
{
    // Only what it alone explains is its evidence.
    auto carriedOut = [&] { Settle(entry, OtherAlike(entry) ? eMaybeCarriedOut : eCarriedOut); };
    // Avoids setting eMaybeCarriedOut again, which would notify the trader on every records read.
    auto maybe = [&] {
        if(entry.fate != eMaybeCarriedOut) {
            SetFate(entry, eMaybeCarriedOut);
        }
    };
    switch(entry.what) {
    case eDeposit:
    case eWithdrawal: {
        const char type = entry.what == eDeposit ? '1' : '2';
        std::vector<int> found;
        for(const am_AmountInOut& move : m_store->m_am_AmountInOut_table->GetIndexByPrimary()) {
            // A movement counts only if it is new since the snapshot, unclaimed and not rejected
            // by IsOlder, and matches the account, the type ('1' deposit, '2' withdrawal) and the
            // amount.
            if(!entry.movements.count(move.inOutId) && !m_claimed.count(move.inOutId) &&
               !IsOlder(move.changeTime, entry) && move.accountKey == entry.accountKey &&
               move.inOutType == type && Same(move.amount, entry.amount)) {
                found.push_back(move.inOutId);
            }
        }
        // With no match the request was not carried out; with exactly one match and no alike
        // entry, that movement is claimed as this entry's; two open deposits of 100 to one account
        // with one new movement of 100 stay maybe.
        if(found.empty()) {
            Settle(entry, eNotCarriedOut);
        } else if(found.size() == 1 && !OtherAlike(entry)) {
            m_claimed.insert(found.front());
            entry.recorded = true;
            Settle(entry, eCarriedOut);
        } else {
            maybe();
        }
        return;
    }
    case eTransfer: {
        const user_Account* from = FindAccount(m_store, entry.accountKey);
        const user_Account* to = FindAccount(m_store, entry.otherKey);
        // Without both accounts, both now and at the snapshot, the balances prove nothing.
        if(!entry.found || !from || !to) {
            maybe();
        } else if(Same(from->marginRemain, entry.before) && Same(to->marginRemain, entry.otherBefore)) {
            Settle(entry, eNotCarriedOut);
        } else if(Same(from->marginRemain, entry.before - entry.amount) &&
                  Same(to->marginRemain, entry.otherBefore + entry.amount)) {
            carriedOut();
        } else {
            maybe(); // other money moved as well
        }
        return;
    }
    case eMainAccount: {
        const user_Account* account = FindAccount(m_store, entry.accountKey);
        if(!account) {
            maybe();
        } else {
            Settle(entry, account->accountState == '1' ? eCarriedOut : eNotCarriedOut);
        }
        return;
    }
    case eSurety: {
        const user_Account* account = FindAccount(m_store, entry.accountKey);
        // The requested sum is tested first, so a surety set to the amount it already had counts
        // as carried out.
        if(account && Same(account->suretyMoney, entry.amount)) {
            Settle(entry, eCarriedOut);
        } else if(account && entry.found && Same(account->suretyMoney, entry.before)) {
            Settle(entry, eNotCarriedOut);
        } else {
            maybe();
        }
        return;
    }
    case eFinancing: {
        if(!goodsRead) {
            maybe(); // the goods were not read again
            return;
        }
        const UserInventory* goods = FindGoods(m_store, entry.otherKey, entry.symbolId);
        const double financed = goods ? goods->financedQuantity : 0.0;
        if(Same(financed, entry.before)) {
            Settle(entry, eNotCarriedOut);
        } else if(Same(financed, entry.before + entry.amount)) {
            carriedOut();
        } else {
            maybe();
        }
        return;
    }
    case eLoginPassword: {
        // The market took one of the two at the login that read the records.
        const wxString current = m_currentPassword ? m_currentPassword() : wxString();
        if(!current.empty() && current == entry.newPassword) {
            Settle(entry, eCarriedOut);
        } else if(!current.empty() && current == entry.oldPassword) {
            Settle(entry, eNotCarriedOut);
        } else {
            maybe();
        }
        return;
    }
    case eMoneyPassword:
        maybe(); // no record shows it
        return;
    case eRegistPayPort:
    case eUnRegistPayPort: {
        // A registration the bank completes later is listed before and after.
        const bool registered = FindRegistration(m_store, entry.otherKey) != nullptr;
        const bool wanted = entry.what == eRegistPayPort;
        // A registration state against the request means not carried out; otherwise a change since
        // the snapshot proves it, and a port already in the wanted state stays maybe.
        if(registered != wanted) {
            Settle(entry, eNotCarriedOut);
        } else if(entry.found != wanted) {
            Settle(entry, eCarriedOut);
        } else {
            maybe();
        }
        return;
    }
    }
}

void MoneyRequestLedger::Notice(const Entry& entry)
{
    // The trader hears of every request without an answer, also when the
    // window that sent it has closed.
    if(m_notice && entry.unanswered && !entry.loginEnded) {
        m_notice(FateCaption(), Describe(entry) + ": " + FateText(entry));
    }
}

wxString MoneyRequestLedger::FateCaption()
{
    return _("Request Status");
}

wxString MoneyRequestLedger::Describe(const Entry& entry)
{
    return wxString::Format(_("%s, sent %s"), entry.description, FormatTime(entry.sent));
}

wxString MoneyRequestLedger::FateText(const Entry& entry)
{
    const bool password = IsPassword(entry.what);
    // The wording depends on the fate and, for eNoAnswer, on its cause, checked in this order:
    // last login, lost link, then timeout.
    switch(entry.fate) {
    case eOnItsWay:
        return wxString::Format(_("Sent at %s: waiting for the market's answer"), FormatTime(entry.sent));
    case eNoAnswer:
        if(entry.fromLastLogin) {
            return _("The last login ended before the answer: the request may still be carried out; the "
                     "records of this login will tell");
        }
        if(entry.linkLost) {
            return password ? _("The trade link dropped before the answer: the password may have been "
                                "changed; the records read once the link is back will tell")
                            : _("The trade link dropped before the answer: the request may still be carried "
                                "out; the records read once the link is back will tell");
        }
        return password
                   ? _("No answer yet: the password may still be changed; wait for the answer before you "
                       "try again")
                   : _("No answer yet: the request may still be carried out; check the Account page "
                       "before you send it again");
    case eNoWord:
        return password ? _("Still no answer: the password may have been changed")
                        : _("Still no answer: check the Account page before you send it again");
    case eMaybeCarriedOut:
        if(entry.what == eMoneyPassword) {
            return _("The money password may have been changed: a change sent again with the old one is "
                     "refused if it was");
        }
        return _("The request may have been carried out: check the Account page before you send it again");
    case eCarriedOut:
        return entry.unanswered ? _("The request that had no answer was carried out")
                                : _("The request was carried out");
    // An answer in time shows only the market's own text; a late one first says that it had no
    // answer.
    case eRefused:
        return entry.unanswered
                   ? wxString::Format(_("The request that had no answer was refused: %s"), entry.answerText)
                   : entry.answerText;
    case eNotCarriedOut:
        return _("The request that had no answer was not carried out");
    }
    return wxString();
}
