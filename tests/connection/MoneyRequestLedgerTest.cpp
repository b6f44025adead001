// The ledger of a login's money requests: what the records read once the
// link is back tell of a request lost with it. A record that it alone
// explains settles it as carried out, records standing as they stood as not
// carried out; anything else leaves it unknown.
#include "connection/MoneyRequestLedger.h"

#include "connection/RequestNotify.h"
#include "db/RecordStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <tradeapi/FixedText.h>

namespace {

// Every test starts from account tables holding accounts 11 and 12 and one movement, with a ledger
// whose login-password check reads the fixture's current field.
class MoneyRequestLedgerTest : public ::testing::Test
{
protected:
    using Fate = MoneyRequestLedger::Fate;

    // Both accounts start with margin 5000 and surety 100, so each case's expected fate rests on
    // how far a later change moves these numbers; account 11 has state '1' and account 12 has
    // state '2'.
    MoneyRequestLedgerTest()
    {
        store.CreateTables();
        for(int key : {11, 12}) {
            user_Account account;
            account.accountKey = key;
            account.marginRemain = 5000.0;
            account.suretyMoney = 100.0;
            account.accountState = key == 11 ? '1' : '2';
            store.m_user_Account_table->Upsert(account);
        }
        // Movement 501 of 100 is in the records before any request is sent, so the first case's
        // deposit of the same amount meets both it and movement 502, which is added after its
        // send.
        Movement(501, 100.0);
        // The first callback does nothing. The second returns current, so a case sets what the new
        // login's password is by assigning current before the records are read.
        ledger.SetLoginPassword([](const wxString&) {}, [this] { return current; });
    }
    // Every movement is booked to account 11 as in-out type '1'. The time stays a default
    // wxDateTime unless one is given, and the case passing a time six days back expects that
    // movement not to count.
    void Movement(int id, double amount, const wxDateTime& time = wxDateTime())
    {
        am_AmountInOut move;
        move.changeTime = time;
        move.inOutId = id;
        move.accountKey = 11;
        move.inOutType = '1';
        move.amount = amount;
        store.m_am_AmountInOut_table->Upsert(move);
    }
    // ASSERT_TRUE fails the test when Modify reports no account with that key; because it sits
    // inside a helper, it returns only from this function, not from the calling case.
    void Change(int key, const std::function<void(user_Account&)>& change)
    {
        ASSERT_TRUE(store.m_user_Account_table->Modify(key, change));
    }
    // Sent, lost with the link; the records change, then are read again.
    Fate LostThenRead(const MoneyRequest& request, const std::function<void()>& change)
    {
        // Ids run upward from 700, so the requests of earlier cases stay in the ledger beside this
        // one. The fate is checked to be eNoAnswer right after the link is lost and before any
        // record changes; OnRecordsRead(true) then reads the records as after the link came back.
        const int id = nextId++;
        ledger.Add(id, request, 10000);
        ledger.OnLinkLost();
        EXPECT_EQ(ledger.Find(id)->fate, MoneyRequestLedger::eNoAnswer);
        change();
        ledger.OnRecordsRead(true);
        return ledger.Find(id)->fate;
    }
    // Builds a request of kind '1', the kind the cases use for the login password; the
    // money-password case uses kind '2', which no record settles.
    static sFFixModifyPassword LoginPassword(const char* next, const char* old)
    {
        sFFixModifyPassword request{};
        request.kind = '1';
        tradeapi::SetFixedText(request.newPassword, next);
        tradeapi::SetFixedText(request.oldPassword, old);
        return request;
    }

    RecordStore store;
    wxDateTime now = wxDateTime(1, wxDateTime::Mar, 2026, 10, 0, 0);
    RequestNotify registry{[this] { return now; }};
    MoneyRequestLedger ledger{&store, &registry};
    wxString current = "demo123"; // the password the last login used
    int nextId = 700;
};

} // namespace

// All cases share one fixture, so each case sees the records left by the ones before it: the 300
// transfers start from the 4000 and 6000 balances the 1000 transfer left, and the 260 surety
// starts from the 250 set just before it.
TEST_F(MoneyRequestLedgerTest, TheRecordsReadAfterTheLinkCameBackSettleWhatTheyShow)
{
    const auto nothing = [] {};
    struct Case
    {
        const char* name;
        MoneyRequest request;
        std::function<void()> change;
        Fate fate;
    };
    const Case cases[] = {
        {"a deposit the movements show", sFFixReqInOutMoney{11, 0, 100.0, '1', {}, {}, {}},
         [&] { Movement(502, 100.0); }, MoneyRequestLedger::eCarriedOut},
        {"a deposit they do not", sFFixReqInOutMoney{11, 0, 200.0, '1', {}, {}, {}}, nothing,
         MoneyRequestLedger::eNotCarriedOut},
        {"a movement older than the send", sFFixReqInOutMoney{11, 0, 300.0, '1', {}, {}, {}},
         [&] { Movement(503, 300.0, wxDateTime::Now() - wxTimeSpan::Days(6)); },
         MoneyRequestLedger::eNotCarriedOut},
        {"a transfer both balances show", sFFixMoveMoney{11, 12, 1000.0, {}},
         [&] {
             // Moving 1000 from 11 to 12 takes 5000 to 4000 and 5000 to 6000; both balances moving
             // by exactly the amount settles the transfer.
             Change(11, [](user_Account& a) { a.marginRemain = 4000.0; });
             Change(12, [](user_Account& a) { a.marginRemain = 6000.0; });
         },
         MoneyRequestLedger::eCarriedOut},
        {"a transfer the balances do not", sFFixMoveMoney{11, 12, 300.0, {}}, nothing,
         MoneyRequestLedger::eNotCarriedOut},
        {"a transfer while other money moved", sFFixMoveMoney{11, 12, 300.0, {}},
         [&] { Change(11, [](user_Account& a) { a.marginRemain = 3650.0; }); },
         MoneyRequestLedger::eMaybeCarriedOut},
        {"surety money the account shows", sFFixSetSuretyMoney{11, 0, 250.0, {}},
         [&] { Change(11, [](user_Account& a) { a.suretyMoney = 250.0; }); },
         MoneyRequestLedger::eCarriedOut},
        {"surety money as it was", sFFixSetSuretyMoney{11, 0, 260.0, {}}, nothing,
         MoneyRequestLedger::eNotCarriedOut},
        {"a main account not flagged", sFFixMasterAccount{1001, 12, 2}, nothing,
         MoneyRequestLedger::eNotCarriedOut},
        {"goods financed", sFFixFinancingGoods{11, 101, 70, 801, 5.0},
         [&] {
             // The row's store 801, symbol 101 and financed quantity 5.0 are the values the
             // financing request carries.
             UserInventory goods;
             goods.storeId = 801;
             goods.symbolId = 101;
             goods.financedQuantity = 5.0;
             store.m_UserInventory_table->Upsert(goods);
         },
         MoneyRequestLedger::eCarriedOut},
        {"a login password the new login refused", LoginPassword("secret99", "demo123"), nothing,
         MoneyRequestLedger::eNotCarriedOut},
        {"a login password the new login took", LoginPassword("secret77", "demo123"),
         [&] { current = "secret77"; }, MoneyRequestLedger::eCarriedOut},
        {"a money password: no record shows it", sFFixModifyPassword{1001, '2', {}, {}, 0}, nothing,
         MoneyRequestLedger::eMaybeCarriedOut},
        {"a pay-port registration listed", sFFixRegistPayPort{},
         [&] {
             // Only the key is set, and the registration request itself is empty; a listed row
             // appearing after the send is what settles it.
             user_Payport registration;
             registration.payportKey = 9;
             store.m_user_Payport_table->Upsert(registration);
         },
         MoneyRequestLedger::eCarriedOut},
    };
    // SCOPED_TRACE tags any failure with the case's name. In the third transfer case account 11
    // falls from 4000 to 3650, by 350 rather than the 300 sent, while account 12 stays at 6000, so
    // the balances explain it only in part and it stays maybe.
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LostThenRead(c.request, c.change), c.fate);
    }
    // Whatever fate each case ends with, the registry is left counting nothing.
    EXPECT_EQ(registry.GetCount(), 0u);
}

TEST_F(MoneyRequestLedgerTest, ALookAlikeThatAnotherRequestExplainsSettlesNothing)
{
    // Two deposits of one shape lost, one movement: either may be it.
    const sFFixReqInOutMoney deposit{11, 0, 50.0, '1', {}, {}, {}};
    // Both are added before the link drops, so both are unsettled when movement 503 appears.
    ledger.Add(800, deposit, 10000);
    ledger.Add(801, deposit, 10000);
    ledger.OnLinkLost();
    Movement(503, 50.0);
    ledger.OnRecordsRead(true);
    EXPECT_EQ(ledger.Find(800)->fate, MoneyRequestLedger::eMaybeCarriedOut);
    EXPECT_EQ(ledger.Find(801)->fate, MoneyRequestLedger::eMaybeCarriedOut);

    // A movement the market named for an answered request is that one's.
    ledger.Add(802, deposit, 10000);
    // OnMovementId ties movement 504 to request 802 before its answer with code 0 arrives. When
    // 504 shows up after the link is lost, it belongs to 802 alone: it settles 802 and leaves
    // nothing to explain 803, which then reads as not carried out.
    ledger.OnMovementId(802, 504);
    registry.NotifyResponse(802, 0, "");
    ledger.Add(803, deposit, 10000);
    ledger.OnLinkLost();
    Movement(504, 50.0);
    ledger.OnRecordsRead(true);
    EXPECT_EQ(ledger.Find(802)->fate, MoneyRequestLedger::eCarriedOut);
    EXPECT_EQ(ledger.Find(803)->fate, MoneyRequestLedger::eNotCarriedOut);
}

TEST_F(MoneyRequestLedgerTest, AnAnswerSettlesAndOnlyALinkLostLeavesItToTheRecords)
{
    const sFFixReqInOutMoney deposit{11, 0, 70.0, '1', {}, {}, {}};
    ledger.Add(900, deposit, 10000);
    // An answer with code 31 and text "no" settles 900 as refused at once.
    registry.NotifyResponse(900, 31, "no");
    EXPECT_EQ(ledger.Find(900)->fate, MoneyRequestLedger::eRefused);
    // Two sent; the first answered without naming its movement, the link drops.
    ledger.Add(901, deposit, 10000);
    ledger.Add(902, deposit, 10000);
    // The check ten seconds past now counts as the timeout for both 901 and 902, which were added
    // with 10000; 901's answer after it still counts.
    registry.CheckTimeOut(now + wxTimeSpan::Seconds(10));
    registry.NotifyResponse(901, 0, "");
    EXPECT_EQ(ledger.Find(901)->fate, MoneyRequestLedger::eCarriedOut) << "its late answer is heard";
    ledger.Add(903, sFFixMoveMoney{11, 12, 10.0, {}}, 10000);
    ledger.Add(904, sFFixMoveMoney{11, 12, 10.0, {}}, 10000);
    ledger.Add(905, sFFixFinancingGoods{11, 101, 70, 801, 5.0}, 10000);
    // At the loss, 902, 903, 904 and 905 are still unsettled, while 901 is already carried out.
    ledger.OnLinkLost();
    Movement(505, 70.0);
    Change(11, [](user_Account& a) { a.marginRemain = 4990.0; });
    Change(12, [](user_Account& a) { a.marginRemain = 5010.0; });
    // Read with false, movement 505 of 70 and the balances moved by 10 each way match 902, 903 and
    // 904, and 905 has no financed-goods row, yet all four stay maybe.
    ledger.OnRecordsRead(false);
    for(int id : {902, 903, 904, 905}) {
        EXPECT_EQ(ledger.Find(id)->fate, MoneyRequestLedger::eMaybeCarriedOut) << id;
    }
    // Timed out on a link that stayed: the records read are no word of it.
    ledger.Add(906, sFFixReqInOutMoney{11, 0, 80.0, '1', {}, {}, {}}, 10000);
    registry.CheckTimeOut(now + wxTimeSpan::Seconds(10));
    // 906 timed out while the link stayed up and OnLinkLost is not called again, so even a read
    // after a link came back leaves it with no answer.
    ledger.OnRecordsRead(true);
    EXPECT_EQ(ledger.Find(906)->fate, MoneyRequestLedger::eNoAnswer);
    // What a new request is shown beside: its kind, into the same accounts.
    EXPECT_EQ(ledger.UnsettledLike(sFFixReqInOutMoney{11, 0, 5.0, '1', {}, {}, {}}).size(), 2u);
    // The two unsettled kind-'1' deposits into account 11 counted above are 902 and 906, since 900
    // was refused and 901 carried out. A kind-'2' deposit matches none; the two transfers from 11
    // to 12 are 903 and 904, and a transfer to 13 matches neither.
    EXPECT_EQ(ledger.UnsettledLike(sFFixReqInOutMoney{11, 0, 5.0, '2', {}, {}, {}}).size(), 0u);
    EXPECT_EQ(ledger.UnsettledLike(sFFixMoveMoney{11, 12, 5.0, {}}).size(), 2u);
    EXPECT_EQ(ledger.UnsettledLike(sFFixMoveMoney{11, 13, 5.0, {}}).size(), 0u);
}
