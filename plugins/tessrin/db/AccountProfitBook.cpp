/*
 * Keeps each account's floating profit over its held bills up to date as bills, exchange rates and
 * prices change. Each bill carries a kept share recording which book summed it, into which account
 * and for how much. An account's Sum adds exact shares as whole cents and counts the others, which
 * force a double sum when read. Table triggers move shares between sums as bills are added,
 * updated or removed. Rate changes only bump a generation so stale sums are recomputed on their
 * next read, and CatchUp rebuilds everything when the table lost bills the book did not see go.
 */
#include "db/AccountProfitBook.h"

#include "db/RecordStore.h"

#include <algorithm>
#include <cmath>

namespace {

bool SameShare(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
} // namespace

AccountProfitBook::AccountProfitBook(RecordStore* db) : m_db(db)
{
    if(m_db && m_db->m_trade_HoldBill_table) {
        m_db->m_trade_HoldBill_table->AddActionTrigger(static_cast<CActionTrigger<trade_HoldBill>*>(this));
    }
    if(m_db && m_db->m_sys_CurrencyExchangeRate_table) {
        m_db->m_sys_CurrencyExchangeRate_table->AddActionTrigger(
            static_cast<CActionTrigger<sys_CurrencyExchangeRate>*>(this));
    }
    RebuildAll();
}

AccountProfitBook::~AccountProfitBook()
{
    if(m_db && m_db->m_trade_HoldBill_table) {
        m_db->m_trade_HoldBill_table->RemoveActionTrigger(static_cast<CActionTrigger<trade_HoldBill>*>(this));
    }
    if(m_db && m_db->m_sys_CurrencyExchangeRate_table) {
        m_db->m_sys_CurrencyExchangeRate_table->RemoveActionTrigger(
            static_cast<CActionTrigger<sys_CurrencyExchangeRate>*>(this));
    }
}

void AccountProfitBook::OnPrice(int symbolId, std::vector<int>& changed)
{
    if(!m_db || !m_db->m_trade_HoldBill_table || !m_db->m_symbol_Info_table) {
        return;
    }
    CatchUp();
    const auto range = m_db->m_trade_HoldBill_table->GetIndex<BySymbolId>().equal_range(symbolId);
    if(range.first == range.second) {
        return;
    }
    const auto& symbols = m_db->m_symbol_Info_table->GetIndexByPrimary();
    const auto symbol = symbols.find(symbolId);
    HoldProfitTerms terms;
    // A symbol that is unknown, or whose terms or rate cannot be found, gives every bill a share
    // of 0.
    const bool quoted = symbol != symbols.end() && Terms(*symbol, terms);
    // Adds an account to `changed` once, however many bills or earlier callers report it.
    const auto tell = [&changed](int accountKey) {
        if(std::find(changed.begin(), changed.end(), accountKey) == changed.end()) {
            changed.push_back(accountKey);
        }
    };
    // A symbol's bills are mostly of one account: its sum is looked up, and
    // its change told, once.
    int sumKey = 0;
    Sum* sum = nullptr;
    bool told = false;
    for(auto it = range.first; it != range.second; ++it) {
        const trade_HoldBill& bill = *it;
        const double share = quoted ? HoldProfitFrom(terms, bill, kProfitFromHoldPrice) : 0.0;
        if(!Owns(bill)) {
            Keep(bill, bill.accountKey, 0.0);
            SumOf(bill.accountKey).rates = 0; // a bill the book was not told of
        }
        KeptShare& kept = bill.keptShare;
        // NaN equals NaN here, so a share that stays NaN in the same account is no change.
        if(SameShare(kept.profit, share) && kept.accountKey == bill.accountKey) {
            continue;
        }
        if(kept.accountKey == bill.accountKey && Exact(kept.profit) && Exact(share)) {
            if(!sum || sumKey != bill.accountKey) {
                sumKey = bill.accountKey;
                sum = &SumOf(sumKey);
                told = false;
            }
            // For example, if Cents gives 1234 for the kept share and 1250 for the new one, the
            // account's cents grow by 16 and the account is told. A change that leaves the cents
            // alone is told only while the sum holds inexact shares, whose double total may still
            // move.
            const int64_t cents = Cents(share);
            kept.profit = share;
            if(!told && (cents != kept.cents || sum->inexact != 0)) {
                tell(sumKey);
                told = true;
            }
            sum->cents += cents - kept.cents;
            kept.cents = cents;
            continue;
        }
        // Otherwise the bill changed account or one share is not exact: the old share leaves its
        // account, the new one joins its own, and both accounts are told.
        Move(kept.accountKey, kept.profit, 0.0);
        Move(bill.accountKey, 0.0, share);
        tell(kept.accountKey);
        tell(bill.accountKey);
        Keep(bill, bill.accountKey, share);
    }
}

double AccountProfitBook::Profit(int accountKey)
{
    CatchUp();
    // A sum stamped with a rate generation other than the book's is summed anew from its bills
    // first.
    if(SumOf(accountKey).rates != m_rateGeneration) {
        Recompute(accountKey);
    }
    Sum& sum = SumOf(accountKey);
    // With only exact shares the cents give the profit: 1250 cents read as 12.5.
    if(sum.inexact == 0) {
        return static_cast<double>(sum.cents) / 100.0;
    }
    // As the bills add up one by one: NaN and infinities as they fall.
    double profit = 0.0;
    if(m_db && m_db->m_trade_HoldBill_table) {
        const auto range = m_db->m_trade_HoldBill_table->GetIndex<ByAccountKey>().equal_range(accountKey);
        for(auto it = range.first; it != range.second; ++it) {
            profit += it->keptShare.owner == this ? it->keptShare.profit : 0.0;
        }
    }
    return profit;
}

void AccountProfitBook::Recompute(int accountKey)
{
    CatchUp();
    Sum fresh;
    if(m_db && m_db->m_trade_HoldBill_table) {
        const auto range = m_db->m_trade_HoldBill_table->GetIndex<ByAccountKey>().equal_range(accountKey);
        for(auto it = range.first; it != range.second; ++it) {
            // Each bill's share is fetched afresh under the current rates and kept again, so later
            // moves start from these values.
            const double share = ShareOf(*it);
            Keep(*it, accountKey, share);
            if(Exact(share)) {
                fresh.cents += Cents(share);
            } else {
                ++fresh.inexact;
            }
        }
    }
    fresh.rates = m_rateGeneration;
    m_sums[accountKey] = fresh;
}

void AccountProfitBook::afterAdd(const trade_HoldBill& stored, CTransaction*, void*)
{
    TakeShare(stored);
}

void AccountProfitBook::afterUpdate(const trade_HoldBill& stored, CTransaction*, void*)
{
    TakeShare(stored);
}

void AccountProfitBook::TakeShare(const trade_HoldBill& bill)
{
    // The bill's old share leaves the account it was in (an update may move
    // the bill to another); the new one joins its account now.
    const double share = ShareOf(bill);
    if(Owns(bill)) {
        Move(bill.keptShare.accountKey, bill.keptShare.profit, 0.0);
    }
    Keep(bill, bill.accountKey, share);
    Move(bill.accountKey, 0.0, share);
}

bool AccountProfitBook::beforeRemove(const trade_HoldBill& stored, CTransaction*, void*)
{
    if(Owns(stored)) {
        // The share leaves its account and the bill is marked unowned, so nothing later subtracts
        // it a second time.
        Move(stored.keptShare.accountKey, stored.keptShare.profit, 0.0);
        stored.keptShare.owner = nullptr;
    }
    // A veto after this would leave the counts apart: CatchUp starts anew then.
    ++m_removals;
    return true;
}

void AccountProfitBook::afterAdd(const sys_CurrencyExchangeRate&, CTransaction*, void*)
{
    RatesChanged();
}

void AccountProfitBook::afterUpdate(const sys_CurrencyExchangeRate&, CTransaction*, void*)
{
    RatesChanged();
}

bool AccountProfitBook::beforeRemove(const sys_CurrencyExchangeRate&, CTransaction*, void*)
{
    RatesChanged();
    return true;
}

double AccountProfitBook::ShareOf(const trade_HoldBill& bill)
{
    HoldProfitTerms terms;
    if(!bill.GetSymbolInfo(m_db) || !Terms(*bill.cachedSymbolInfo, terms)) {
        return 0.0;
    }
    return HoldProfitFrom(terms, bill, kProfitFromHoldPrice);
}

bool AccountProfitBook::Terms(const symbol_Info& symbol, HoldProfitTerms& terms)
{
    return MakeHoldProfitTerms(m_db, symbol, terms) &&
           RateOf(*terms.fromCurrency, *terms.toCurrency, terms.rate);
}

bool AccountProfitBook::RateOf(const wxString& from, const wxString& to, double& rate)
{
    // Misses are cached too: a pair found absent stays absent until the cache is cleared.
    for(const Rate& known : m_rates) {
        if(known.from == from && known.to == to) {
            rate = known.rate;
            return known.found;
        }
    }
    sys_CurrencyExchangeRateFactory* table = m_db ? m_db->m_sys_CurrencyExchangeRate_table.get() : nullptr;
    if(!table) {
        return false;
    }
    // The lookup stores a currency's rate to itself (1) the first time: a new
    // row that changes no rate summed before. The entry is made after it.
    const uint64_t generation = m_rateGeneration;
    const auto found = table->GetExchangeRate(from, to);
    Rate entry{from, to, found != table->GetIndexByPrimary().end(), 0.0};
    if(entry.found) {
        entry.rate = found->rate;
    }
    // Only a lookup of a currency against itself is undone, as the row of rate 1 it may add is the
    // one change known to leave every sum as it was.
    if(generation != m_rateGeneration && from == to) {
        m_rateGeneration = generation;
    }
    m_rates.push_back(entry);
    rate = entry.rate;
    return entry.found;
}

AccountProfitBook::Sum& AccountProfitBook::SumOf(int accountKey)
{
    const auto found = m_sums.find(accountKey);
    if(found != m_sums.end()) {
        return found->second;
    }
    // A new sum is stamped with the current generation, so an account no bill has reached yet
    // reads as 0 without a recompute.
    Sum& added = m_sums[accountKey];
    added.rates = m_rateGeneration;
    return added;
}

bool AccountProfitBook::Owns(const trade_HoldBill& bill)
{
    if(bill.keptShare.owner == this) {
        return true;
    }
    // A share kept by another owner means this book's record of the bill was replaced, so every
    // sum's stamp is set to 0, as Move does for a single sum it can no longer keep by cents.
    if(bill.keptShare.owner != nullptr) {
        for(auto& entry : m_sums) {
            entry.second.rates = 0;
        }
    }
    return false;
}

void AccountProfitBook::Keep(const trade_HoldBill& bill, int accountKey, double profit) const
{
    KeptShare& kept = bill.keptShare;
    kept.owner = this;
    kept.accountKey = accountKey;
    kept.profit = profit;
    // A share Exact rejects keeps 0 cents, so later moves by cents never count it.
    kept.cents = Exact(profit) ? Cents(profit) : 0;
}

void AccountProfitBook::Move(int accountKey, double from, double to)
{
    Sum& sum = SumOf(accountKey);
    if(Exact(from) && Exact(to)) {
        sum.cents += Cents(to) - Cents(from);
    } else {
        sum.rates = 0; // summed anew from every bill at the next read
    }
}

void AccountProfitBook::CatchUp()
{
    if(m_db && m_db->m_trade_HoldBill_table &&
       m_db->m_trade_HoldBill_table->GetRemovalCount() != m_removals) {
        RebuildAll();
    }
}

void AccountProfitBook::RebuildAll()
{
    m_sums.clear();
    m_rates.clear();
    ++m_rateGeneration;
    if(!m_db || !m_db->m_trade_HoldBill_table) {
        return;
    }
    m_removals = m_db->m_trade_HoldBill_table->GetRemovalCount();
    for(const trade_HoldBill& bill : m_db->m_trade_HoldBill_table->GetIndexByPrimary()) {
        const double share = ShareOf(bill);
        Keep(bill, bill.accountKey, share);
        Move(bill.accountKey, 0.0, share);
    }
}

void AccountProfitBook::RatesChanged()
{
    // Sums are not touched here; each is summed anew with the new rates when Profit next reads it,
    // while OnPrice keeps moving it by cents in the meantime.
    m_rates.clear();
    ++m_rateGeneration;
}
