// What the deposit and withdrawal dialog decides without a window: the
// withdrawable money, OK's checks in their order, the request byte for
// byte, the bank it names and how its account choice follows the table.
#include "funds/MoneyRules.h"

#include "MoneyTestStore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each case sets class, withdrawable and floating profit and expects the shown text. Class '1'
// with 500 and a loss of 800 gives 500 − 800, floored to "0.00". Class '2' with a loss of 200
// gives "300.00". Class '3' and a zero class keep 500 whatever the loss, and a profit takes
// nothing away. A negative withdrawable shows "0.00" even on class '3', so the floor at zero holds
// on every class. The text always has two decimals.
TEST(MoneyRules, AFloatingLossTakesFromTheWithdrawableMoneyOnlyOnSettlementClassesOneAndTwo)
{
    struct Case
    {
        char accountClass;
        double withdrawable;
        double profitDyn;
        const char* shown;
    };
    const Case cases[] = {
        {'1', 500.0, -800.0, "0.00"}, {'2', 500.0, -200.0, "300.00"}, {'3', 500.0, -800.0, "500.00"},
        {0, 500.0, -800.0, "500.00"}, {'1', 500.0, 800.0, "500.00"},  {'2', 1234.5, 0.0, "1234.50"},
        {'3', -20.0, 0.0, "0.00"},
    };
    for(const Case& c : cases) {
        // A zero class character would print nothing in the trace, so it is written as '0'.
        SCOPED_TRACE(testing::Message()
                     << "class " << (c.accountClass ? c.accountClass : '0') << " profit " << c.profitDyn);
        user_Account account;
        account.accountClass = c.accountClass;
        account.withdrawableMoney = c.withdrawable;
        account.profitDyn = c.profitDyn;
        EXPECT_EQ(MoneyRules::WithdrawableText(account), c.shown);
    }
}

// The case order proves the order of the checks. With no account, even the bad amount "abc"
// reports the account. An empty password with "abc" reports the password, not the amount. Account
// 12 fails as invalid despite a good password and amount, so the account check needs the login
// record as well as the row.
TEST(MoneyRules, OkChecksTheAccountThenThePasswordThenTheAmountAsShown)
{
    MoneyTestStore market;
    market.AddAccount(11, "M1");
    market.AddAccount(12, "M2", "CNY", 2002); // no login record behind it
    // Set to 50 before the cases run, because the two withdrawal cases compare against it; ASSERT
    // stops the test if key 11 is missing.
    ASSERT_TRUE(
        market.store.m_user_Account_table->Modify(11, [](user_Account& a) { a.withdrawableMoney = 50; }));
    struct Case
    {
        const char* name;
        int accountKey;
        int mode; // 0 deposit, 1 withdrawal
        const char* password;
        const char* amount;
        MoneyRules::CheckResult result;
        double sent;
        const char* message;
    };
    // "1,234.50" passes as 1234.5, so a thousands comma is dropped, and " 20.5 " is trimmed. "inf"
    // parses but is refused as not a number. A withdrawal of "50.00" equals the withdrawable 50
    // and passes, while "50.01" is refused with both values in two decimals. A null message leaves
    // the text unchecked.
    const Case cases[] = {
        {"no account", -1, 0, "", "abc", MoneyRules::eAccountInvalid, 0,
         "Account Invalid, Maybe Disconnected!"},
        {"account without login", 12, 0, "666666", "10", MoneyRules::eAccountInvalid, 0, nullptr},
        {"empty password before a bad amount", 11, 0, "", "abc", MoneyRules::ePasswordEmpty, 0,
         "Invalid Passord!"},
        {"pasted thousands", 11, 0, "666666", "1,234.50", MoneyRules::eCheckPassed, 1234.5, ""},
        {"plain", 11, 0, "666666", " 20.5 ", MoneyRules::eCheckPassed, 20.5, ""},
        {"zero", 11, 0, "666666", "0", MoneyRules::eAmountError, 0, "Amount must be at least 0.01"},
        {"negative", 11, 0, "666666", "-5", MoneyRules::eAmountError, 0, "Amount cannot be negative"},
        {"text", 11, 0, "666666", "abc", MoneyRules::eAmountError, 0, nullptr},
        {"empty", 11, 0, "666666", "", MoneyRules::eAmountError, 0, "Amount is empty"},
        {"infinite", 11, 0, "666666", "inf", MoneyRules::eAmountError, 0, "Amount \"inf\" is not a number"},
        {"withdraw what is shown", 11, 1, "666666", "50.00", MoneyRules::eCheckPassed, 50, ""},
        {"withdraw more", 11, 1, "666666", "50.01", MoneyRules::eAboveWithdrawable, 0,
         "Amount 50.01 is more than the withdrawable 50.00"},
    };
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MoneyRules::Checked checked =
            MoneyRules::Check(&market.store, c.accountKey, c.mode, c.password, c.amount);
        EXPECT_EQ(checked.result, c.result);
        EXPECT_DOUBLE_EQ(checked.amount, c.sent);
        // A passed check is expected to carry an empty message, which is why those cases give ""
        // rather than null.
        if(c.message) {
            EXPECT_EQ(checked.message, c.message);
        }
    }
}

// Expected layout: the int32 key at byte 0, the double amount at 8, the direction character at 16,
// the money password at 17 and the bank password at 42. That gives 25 bytes for the money
// password: 24 characters and a terminator. Every byte the fields leave unset, padding included,
// must be zero, because the expected buffer starts all zeros and every byte is compared.
TEST(MoneyRules, TheRequestIsSeventyTwoBytesWithEachFieldAtItsPlace)
{
    // Only the first 24 characters go into each 25-byte field, so its last byte stays zero even
    // for this overlong text.
    const std::string longPassword = "abcdefghijklmnopqrstuvwxyz0123"; // 30 characters, 24 go
    struct Case
    {
        const char* name;
        int mode;
        std::string moneyPassword;
        std::string bankPassword;
        char direction;
    };
    // Mode 0 writes direction '1'; mode 1 and any other mode, such as 7, write '2'.
    const Case cases[] = {
        {"deposit with bank password", 0, "666666", "135790", '1'},
        {"withdrawal without", 1, "666666", "", '2'},
        {"any other mode withdraws", 7, longPassword, longPassword, '2'},
    };
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sFFixReqInOutMoney request =
            MoneyRules::MakeRequest(11, 1234.5, c.mode, c.moneyPassword, c.bankPassword);
        // The byte loop below reads 72 bytes of the request, so a different size stops the case
        // here.
        ASSERT_EQ(sizeof request, 72u);
        std::vector<uint8_t> expected(72, 0);
        const int32_t key = 11;
        const double amount = 1234.5;
        std::memcpy(&expected[0], &key, 4);
        std::memcpy(&expected[8], &amount, 8);
        expected[16] = static_cast<uint8_t>(c.direction);
        const std::string money = c.moneyPassword.substr(0, 24);
        const std::string bank = c.bankPassword.substr(0, 24);
        std::memcpy(&expected[17], money.data(), money.size());
        std::memcpy(&expected[42], bank.data(), bank.size());
        // Reads the request through its object representation, so padding bytes at 4–7 and after
        // the bank field are checked too.
        const auto* actual = reinterpret_cast<const uint8_t*>(&request);
        for(std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(int(actual[i]), int(expected[i])) << "byte " << i;
        }
    }
}

// Traced outcomes: the unknown key 99 gives eBankUnchanged. Key 11 gives eNoPayport while no CNY
// pay port exists. Once a CNY port exists but no system pay port row does, the result is
// eQuerySysPayPorts. Key 12 lacks its login record and is left unchanged. USD key 13 never has a
// port.
TEST(MoneyRules, TheBankLineNamesTheBankOfThePayPortOfTheAccountsCurrency)
{
    MoneyTestStore market;
    market.AddAccount(11, "M1", "CNY");
    market.AddAccount(13, "M3", "USD");
    market.AddAccount(12, "M2", "CNY", 2002); // its login record is missing
    // Passed by reference and only compared after the eBankName result, the one case that names a
    // bank.
    wxString bank;
    EXPECT_EQ(MoneyRules::GetBankLine(&market.store, 99, bank), MoneyRules::eBankUnchanged);
    EXPECT_EQ(MoneyRules::GetBankLine(&market.store, 11, bank), MoneyRules::eNoPayport);

    market.AddPayport(1, "CNY");
    EXPECT_EQ(MoneyRules::GetBankLine(&market.store, 11, bank), MoneyRules::eQuerySysPayPorts);
    EXPECT_EQ(MoneyRules::GetBankLine(&market.store, 12, bank), MoneyRules::eBankUnchanged);
    EXPECT_EQ(MoneyRules::GetBankLine(&market.store, 13, bank), MoneyRules::eNoPayport);
    // No system pay port row exists yet, so no password flag can be read and the answer is false.
    EXPECT_FALSE(MoneyRules::NeedsBankPassword(&market.store, *MoneyRules::FindAccount(&market.store, 11)));

    market.AddSysPayPort(1, "Ostrel Bank", true);
    EXPECT_EQ(MoneyRules::GetBankLine(&market.store, 11, bank), MoneyRules::eBankName);
    EXPECT_EQ(bank, "Ostrel Bank");
    EXPECT_TRUE(MoneyRules::NeedsBankPassword(&market.store, *MoneyRules::FindAccount(&market.store, 11)));
    EXPECT_FALSE(MoneyRules::NeedsBankPassword(&market.store, *MoneyRules::FindAccount(&market.store, 13)));
}

TEST(MoneyRules, TheAccountChoiceFollowsTheTableAndKeepsOrFindsTheChosenAccount)
{
    MoneyTestStore market;
    const auto& table = *market.store.m_user_Account_table;
    std::vector<int> items;
    // Plans against the current items and then applies the plan, so after each call items mirrors
    // the table.
    auto sync = [&](int accountKey) {
        MoneyRules::ChoicePlan plan = MoneyRules::PlanAccountChoice(items, table, accountKey);
        MoneyRules::ApplyPlan(plan, items);
        return plan;
    };
    // A sorted copy, because the tests do not fix the order in which appended keys land.
    auto sorted = [&] {
        std::vector<int> keys = items;
        std::sort(keys.begin(), keys.end());
        return keys;
    };

    // No account: nothing chosen, the opener's key stays.
    MoneyRules::ChoicePlan plan = sync(12);
    // An empty table chooses nothing (-1), and the key asked for comes back unchanged.
    EXPECT_EQ(plan.selection, -1);
    EXPECT_EQ(plan.accountKey, 12);

    market.AddAccount(11, "M1");
    market.AddAccount(12, "M2");
    market.AddAccount(13, "M3");
    plan = sync(12);
    EXPECT_EQ(sorted(), std::vector<int>({11, 12, 13}));
    ASSERT_GE(plan.selection, 0);
    EXPECT_EQ(items[plan.selection], 12);
    EXPECT_EQ(plan.accountKey, 12);

    // Nothing changed: no item moves.
    plan = sync(12);
    EXPECT_TRUE(plan.removed.empty());
    EXPECT_TRUE(plan.appended.empty());
    EXPECT_EQ(items[plan.selection], 12);

    // The chosen account goes and another comes, perhaps in the same
    // memory: the item of the gone one goes, the first item is chosen.
    const auto position12 =
        static_cast<unsigned int>(std::find(items.begin(), items.end(), 12) - items.begin());
    market.RemoveAccount(12);
    market.AddAccount(14, "M4");
    // Key 12 no longer exists, so selection falls to position 0 and the plan's key becomes
    // whatever item sits there.
    plan = sync(12);
    EXPECT_EQ(sorted(), std::vector<int>({11, 13, 14}));
    ASSERT_EQ(plan.removed.size(), 1u);
    EXPECT_EQ(plan.removed[0], position12);
    ASSERT_EQ(plan.appended.size(), 1u);
    EXPECT_EQ(plan.appended[0]->accountKey, 14);
    EXPECT_EQ(plan.selection, 0);
    EXPECT_EQ(plan.accountKey, items[0]);

    // A key that an appended item carries selects it.
    items.clear();
    plan = sync(14);
    EXPECT_EQ(items[plan.selection], 14);
}

} // namespace
