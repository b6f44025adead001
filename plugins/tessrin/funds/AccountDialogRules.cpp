/*
 * Rules behind the account dialogs: picking accounts from the store's account table, limiting what
 * a transfer may move, packing the fixed-size request records, and judging a surety money against
 * the account's risk lines. Each function takes the store as a pointer that may be null and gives
 * an empty or default result when the store or its account table is missing. Amounts are read
 * through TypedNumber. The request builders zero each record before filling it.
 */
#include "funds/AccountDialogRules.h"

#include "db/CodeTexts.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "db/TradeArithmetic.h"
#include "funds/MoneyRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <wx/intl.h>

namespace {
// Walks the accounts in primary-key order and keeps the market name and key of each one `keep`
// accepts. A missing store or table gives an empty list.
template <class Keep> std::vector<AccountDialogRules::Entry> Accounts(RecordStore* db, Keep keep)
{
    std::vector<AccountDialogRules::Entry> entries;
    if(!db || !db->m_user_Account_table) {
        return entries;
    }
    for(const user_Account& account : db->m_user_Account_table->GetIndexByPrimary()) {
        if(keep(account)) {
            entries.push_back({account.marketName, account.accountKey});
        }
    }
    return entries;
}
// 0 none, 1 the warning line, 2 the force-close line; lines of 0 are none.
// The force-close line above the warning line: the higher the riskier.
int LinesReached(double rate, double warningLine, double forceCloseLine)
{
    // A line at zero counts as unset, so no line is reached.
    if(warningLine == 0 || forceCloseLine == 0) {
        return 0;
    }
    // The direction comes from the lines. With warning 0.8 and force-close 1.0, a rate of 0.9
    // gives 1 and 1.0 gives 2. With warning 1.5 and force-close 1.2, 1.3 gives 1 and 1.1 gives 2.
    const bool higherIsWorse = forceCloseLine > warningLine;
    auto reached = [&](double line) { return higherIsWorse ? rate >= line : rate <= line; };
    return reached(forceCloseLine) ? 2 : reached(warningLine) ? 1 : 0;
}
} // namespace

std::vector<AccountDialogRules::Entry> AccountDialogRules::AllAccounts(RecordStore* db)
{
    return Accounts(db, [](const user_Account&) { return true; });
}

std::vector<AccountDialogRules::Entry> AccountDialogRules::SuretyAccounts(RecordStore* db)
{
    return Accounts(db, [](const user_Account& account) { return CarriesSurety(account); });
}

AccountDialogRules::MainAccountChoice AccountDialogRules::MainAccounts(RecordStore* db)
{
    MainAccountChoice choice;
    // Only `others` is filled here; the rest of the choice keeps its defaults.
    choice.others = Accounts(db, [](const user_Account& account) { return !IsMainAccount(account); });
    return choice;
}

wxString AccountDialogRules::MainAccountName(RecordStore* db, int chosenKey)
{
    // An unknown key leaves `chosen` null, and then the first main account in key order is named
    // whatever its currency.
    const user_Account* chosen = FindAccount(db, chosenKey);
    if(!db || !db->m_user_Account_table) {
        return wxString();
    }
    for(const user_Account& account : db->m_user_Account_table->GetIndexByPrimary()) {
        if(IsMainAccount(account) && (!chosen || account.currency == chosen->currency)) {
            return account.marketName;
        }
    }
    return wxString();
}

const user_Account* AccountDialogRules::FindAccount(RecordStore* db, int accountKey)
{
    if(!db || !db->m_user_Account_table) {
        return nullptr;
    }
    const auto& accounts = db->m_user_Account_table->GetIndexByPrimary();
    const auto found = accounts.find(accountKey);
    // Null when the key is not in the table.
    return found == accounts.end() ? nullptr : &*found;
}

double AccountDialogRules::OutMoney(const user_Account& account)
{
    double money = account.withdrawableMoney;
    // A loss lowers what can go out, but a gain adds nothing. For example, 1000 withdrawable with
    // -300 gives 700, with +200 gives 1000, and 100 withdrawable with -300 gives 0.
    if(account.profitDyn < 0.0) {
        money += account.profitDyn;
    }
    return money < 0.0 ? 0.0 : money;
}

TypedNumber::Reading AccountDialogRules::ReadTransferAmount(const wxString& text, const user_Account* source)
{
    TypedNumber::Reading amount = TypedNumber::Read(text, MoneyRules::AmountField());
    // Checked against the figure shown, to the cent.
    const wxString shown = source ? FormatMoney(OutMoney(*source)) : wxString();
    double most = 0.0;
    // A shown figure that does not parse refuses the amount as well, since the negated test then
    // holds. Without a source no limit is checked.
    if(amount.Ok() && source && !(shown.ToCDouble(&most) && amount.value <= most)) {
        amount.outcome = TypedNumber::eRefused;
        amount.reason = wxString::Format(_("Amount %s is more than %s can give, %s"),
                                         FormatMoney(amount.value), source->marketName, shown);
    }
    return amount;
}

TypedNumber::Reading AccountDialogRules::ReadSuretyAmount(const wxString& text)
{
    // Only the range 0 to kMostMoney is checked here; CheckSurety judges the amount against the
    // account.
    return TypedNumber::Read(text, TypedNumber::Money(_("Amount"), 0.0, MoneyRules::kMostMoney));
}

bool AccountDialogRules::CopyNarrow(char* field, std::size_t maxBytes, const wxString& text)
{
    std::size_t used = 0;
    // Converting one character at a time makes the copy fail when a character converts to nothing
    // or would not fit whole, so a multibyte character is never split at the limit. No terminator
    // is written, so the field must be zeroed beforehand. Empty text gives true with nothing
    // written.
    for(wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxString character(1, *it);
        const wxCharBuffer narrow(character.mb_str(wxConvLibc));
        if(narrow.length() == 0 || used + narrow.length() > maxBytes) {
            return false;
        }
        std::memcpy(field + used, narrow.data(), narrow.length());
        used += narrow.length();
    }
    return true;
}

bool AccountDialogRules::PasswordFits(const wxString& password)
{
    // A zeroed scratch field, used only to learn whether the copy fits.
    char field[kPasswordBytes + 1] = {};
    return CopyNarrow(field, kPasswordBytes, password);
}

sFFixMoveMoney AccountDialogRules::MakeMoveMoney(int fromKey, int toKey, double amount,
                                                 const wxString& password)
{
    sFFixMoveMoney request;
    // Zeroing first leaves the password's unused bytes, its terminator and any padding as zeros.
    std::memset(&request, 0, sizeof request);
    request.fromAccountKey = fromKey;
    request.toAccountKey = toKey;
    request.amount = amount;
    CopyNarrow(request.password, kPasswordBytes, password);
    return request;
}

sFFixMasterAccount AccountDialogRules::MakeMasterAccount(RecordStore* db, int accountKey)
{
    sFFixMasterAccount request;
    std::memset(&request, 0, sizeof request);
    // -1 marks an account not found. The user id comes from the first account in key order and
    // stays 0 when the table is empty.
    request.accountKey = -1;
    request.marketId = -1;
    if(db && db->m_user_Account_table && !db->m_user_Account_table->GetIndexByPrimary().empty()) {
        request.userId = db->m_user_Account_table->GetIndexByPrimary().begin()->userId;
    }
    if(const user_Account* account = FindAccount(db, accountKey)) {
        request.accountKey = account->accountKey;
        request.marketId = account->marketId;
    }
    return request;
}

sFFixSetSuretyMoney AccountDialogRules::MakeSetSuretyMoney(int accountKey, double amount,
                                                           const wxString& password)
{
    sFFixSetSuretyMoney request;
    std::memset(&request, 0, sizeof request);
    request.accountKey = accountKey;
    request.amount = amount;
    CopyNarrow(request.password, kPasswordBytes, password);
    return request;
}

AccountDialogRules::SuretyCheck AccountDialogRules::CheckSurety(const user_Account& account, double amount)
{
    SuretyCheck check;
    const double net = account.netValue;
    // Gives the default check, with no verdict and no message, when net or the amount is not a
    // figure, or when the amount is not above the present surety money.
    if(!IsFigure(net) || !IsFigure(amount) || !(amount > account.suretyMoney)) {
        return check; // the market judges what the figures cannot
    }
    check.rate = CalcRiskRate('3', net, account.marginUsed, amount);
    const int reached = LinesReached(check.rate, account.warningLine, account.forceCloseLine);
    // The rate falls as the surety grows: it stays above the line below net / (1 + line).
    const double bound = net / (1.0 + account.forceCloseLine);
    // `most` is set only when the force-close line lies below the warning line and the bound is
    // positive. For example, net 1000 and force-close 0.25 give a bound of 800, and ceil(80000 -
    // 1e-6) - 1 over 100 gives 799.99, the last cent under it. The 1e-6 keeps a bound lying on a
    // whole cent from being pushed up by rounding.
    if(account.forceCloseLine < account.warningLine && bound > 0) {
        check.most = std::max(0.0, (std::ceil(bound * 100.0 - 1e-6) - 1.0) / 100.0);
    }
    const wxString risk = wxString::Format("%s (%s)", RiskRateText('3', check.rate), AccountKindText('3'));
    if(reached == 2) {
        check.verdict = SuretyCheck::eNotCovered;
        check.message = wxString::Format(_("The net value of %s, %s, cannot cover a surety money of %s: its "
                                           "risk would be %s, past the force-close line, and the market "
                                           "would close its positions at once."),
                                         account.marketName, FormatMoney(net), FormatMoney(amount), risk);
        // A `most` below 0, as when it was not set above, leaves the sentence out.
        if(check.most >= 0) {
            check.message += " " + wxString::Format(_("It covers at most %s."), FormatMoney(check.most));
        }
    } else if(reached == 1) {
        check.verdict = SuretyCheck::eWarning;
        check.message = wxString::Format(_("A surety money of %s puts the risk of %s at %s, past the warning "
                                           "line: the market will call for margin. Set it anyway?"),
                                         FormatMoney(amount), account.marketName, risk);
    }
    return check;
}
