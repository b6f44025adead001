/*
 * Holds the deposit and withdrawal rules that MoneyDialog applies: withdrawable money, the check
 * of the entries, the lookups of account, pay port and bank, and packing the request. It also
 * plans the account choice. PlanAccountChoice computes which items to delete, which to append and
 * which to select, and ApplyPlan replays that plan on a list of keys. The dialog applies the same
 * plan to its combo box. These functions hold no state; everything comes from the record store
 * passed in.
 */
#include "funds/MoneyRules.h"

#include "db/NumberFormat.h"
#include "db/RecordStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <wx/intl.h>

namespace {
// At most 24 bytes of the text in the locale's multibyte form; the field's
// last byte stays the zero of the fill.
template <std::size_t N> void CopyPassword(char (&field)[N], const wxString& text)
{
    // The assert ties the template to the 25-byte fields of the request.
    static_assert(N == 25, "password fields hold 24 bytes and a zero");
    const wxScopedCharBuffer narrow = text.mb_str(*wxConvCurrent);
    if(narrow.data() != nullptr) {
        // The field was zeroed by MakeRequest and at most N-1 bytes are copied, so it stays
        // terminated. A failed conversion leaves the field all zeros.
        std::strncpy(field, narrow.data(), N - 1);
    }
}
} // namespace

double MoneyRules::Withdrawable(const user_Account& account)
{
    double withdrawable = account.withdrawableMoney;
    // For account class '1' or '2', a floating loss reduces the withdrawable money. For example,
    // 1000 withdrawable with profitDyn -300 gives 700; a floating profit adds nothing.
    if((account.accountClass == '1' || account.accountClass == '2') && account.profitDyn < 0.0) {
        withdrawable += account.profitDyn;
    }
    return withdrawable;
}

wxString MoneyRules::WithdrawableText(const user_Account& account)
{
    const double withdrawable = Withdrawable(account);
    // Zero or a negative figure is shown as "0.00".
    return withdrawable > 0.0 ? FormatMoney(withdrawable) : wxString("0.00");
}

TypedNumber::Field MoneyRules::AmountField()
{
    return TypedNumber::Money(_("Amount"), 0.01, kMostMoney);
}

// Checks run in order: the account and its login record, then the money password, then the amount,
// then the withdrawable limit. The first failure decides both the result and the message.
MoneyRules::Checked MoneyRules::Check(RecordStore* db, int accountKey, int mode,
                                      const wxString& moneyPassword, const wxString& amountText)
{
    Checked checked;
    const user_Account* account = FindAccount(db, accountKey);
    if(!account || !account->GetLoginInfo(db)) {
        checked.result = eAccountInvalid;
        checked.message = _("Account Invalid, Maybe Disconnected!");
        return checked;
    }
    if(moneyPassword.empty()) {
        checked.result = ePasswordEmpty;
        checked.message = _("Invalid Passord!");
        return checked;
    }
    const TypedNumber::Reading amount = TypedNumber::Read(amountText, AmountField());
    if(!amount.Ok()) {
        checked.result = eAmountError;
        checked.message = amount.reason;
        return checked;
    }
    // What the window shows is what it checks: "0.00" takes no withdrawal,
    // and a figure shown as no number takes none either.
    const wxString shown = WithdrawableText(*account);
    double withdrawable = 0.0;
    // Only a withdrawal is limited, by the shown text parsed back as a C-locale number. With
    // "0.00" shown, an amount of 5 is refused; text that does not parse refuses every amount.
    if(mode != 0 && !(shown.ToCDouble(&withdrawable) && amount.value <= withdrawable)) {
        checked.result = eAboveWithdrawable;
        checked.message = wxString::Format(_("Amount %s is more than the withdrawable %s"),
                                           FormatMoney(amount.value), shown);
        return checked;
    }
    // checked.amount is set only when every check passed.
    checked.amount = amount.value;
    return checked;
}

const user_Account* MoneyRules::FindAccount(RecordStore* db, int accountKey)
{
    if(!db || !db->m_user_Account_table) {
        return nullptr;
    }
    const auto& accounts = db->m_user_Account_table->GetIndexByPrimary();
    const auto found = accounts.find(accountKey);
    // An unknown key returns null.
    return found == accounts.end() ? nullptr : &*found;
}

const user_Payport* MoneyRules::FindPayport(RecordStore* db, const user_Account& account)
{
    if(!db || !db->m_user_Payport_table) {
        return nullptr;
    }
    const auto found = FindUserPayport(*db->m_user_Payport_table, account);
    // FindUserPayport returns an iterator into the pay-port table's primary index; reaching the
    // end means the account has no pay port.
    return found == db->m_user_Payport_table->GetIndexByPrimary().end() ? nullptr : &*found;
}

const sys_PayPort* MoneyRules::FindSysPayPort(RecordStore* db, const user_Payport& payport)
{
    // The cached system pay port is read only after GetSysPayPort has succeeded.
    return payport.GetSysPayPort(db) ? payport.cachedSysPayPort.Get() : nullptr;
}

bool MoneyRules::NeedsBankPassword(RecordStore* db, const user_Account& account)
{
    const user_Payport* payport = FindPayport(db, account);
    const sys_PayPort* port = payport ? FindSysPayPort(db, *payport) : nullptr;
    // The bank password is asked only when the system pay port is found and flags it. An unknown
    // bank asks for nothing.
    return port && port->needBankPassword != 0;
}

MoneyRules::BankLine MoneyRules::GetBankLine(RecordStore* db, int accountKey, wxString& bankName)
{
    const user_Account* account = FindAccount(db, accountKey);
    if(!account) {
        return eBankUnchanged;
    }
    const user_Payport* payport = FindPayport(db, *account);
    if(!payport) {
        return eNoPayport;
    }
    if(const sys_PayPort* port = FindSysPayPort(db, *payport)) {
        bankName = port->bankName;
        return eBankName;
    }
    // When the bank is not known yet, a query is asked for only if the account has its login
    // record; otherwise the line stays unchanged.
    return account->GetLoginInfo(db) ? eQuerySysPayPorts : eBankUnchanged;
}

sFFixReqInOutMoney MoneyRules::MakeRequest(int accountKey, double amount, int mode,
                                           const wxString& moneyPassword, const wxString& bankPassword)
{
    sFFixReqInOutMoney request;
    // Zeroing first leaves every field not set below at zero, and keeps the password fields
    // terminated.
    std::memset(&request, 0, sizeof request);
    request.accountKey = accountKey;
    request.amount = amount;
    // Mode 0 packs '1' and any other mode packs '2'.
    request.direction = mode == 0 ? '1' : '2';
    CopyPassword(request.moneyPassword, moneyPassword);
    CopyPassword(request.bankPassword, bankPassword);
    return request;
}

MoneyRules::ChoicePlan MoneyRules::PlanAccountChoice(const std::vector<int>& itemKeys,
                                                     const user_AccountFactory& table, int accountKey)
{
    ChoicePlan plan;
    plan.accountKey = accountKey;
    std::set<int> listed;
    const auto& accounts = table.GetIndexByPrimary();
    int kept = 0;
    for(std::size_t i = 0; i < itemKeys.size(); ++i) {
        const int key = itemKeys[i];
        // Items whose account is no longer stored, and any repeat of a listed key, are marked for
        // removal. The kept count is each surviving item's position after the removals.
        if(accounts.find(key) == accounts.end() || !listed.insert(key).second) {
            plan.removed.push_back(static_cast<unsigned int>(i));
            continue;
        }
        if(key == accountKey) {
            plan.selection = kept;
        }
        ++kept;
    }
    // Positions are reversed so they are applied from the highest one down.
    std::reverse(plan.removed.begin(), plan.removed.end());
    // Accounts not yet listed are appended in the primary index's order. The selection takes the
    // position the wanted account will have.
    for(const user_Account& account : accounts) {
        if(listed.count(account.accountKey) != 0) {
            continue;
        }
        if(account.accountKey == accountKey) {
            plan.selection = kept;
        }
        plan.appended.push_back(&account);
        ++kept;
    }
    // When the wanted account is not listed, the first item is selected and its key adopted. That
    // key comes from replaying the plan on a copy. For example, keys [9] with accounts {4,6} and
    // key 9 give removed [0], appended 4 and 6, selection 0 and key 4.
    if(plan.selection < 0 && kept > 0) {
        plan.selection = 0;
        std::vector<int> after = itemKeys;
        ApplyPlan(plan, after);
        plan.accountKey = after.front();
    }
    return plan;
}

void MoneyRules::ApplyPlan(const ChoicePlan& plan, std::vector<int>& itemKeys)
{
    // Erasing in the plan's descending order keeps every later position valid.
    for(unsigned int position : plan.removed) {
        itemKeys.erase(itemKeys.begin() + position);
    }
    for(const user_Account* account : plan.appended) {
        itemKeys.push_back(account->accountKey);
    }
}
