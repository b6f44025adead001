// Price ticks from the market-data callback to the table: the library's
// thread copies each tick into a queued event, the Client dispatches it into
// symbol_price, and the profit of the symbol's account is refreshed from its
// hold bills. Two observers watch the price table as the quote board and a
// chart would; the second run adds the risk pane's 20 rules. The argument is
// the number of hold bills per account, spread over the account's symbols.

#include "BenchMain.h"
#include "connection/Client.h"
#include "connection/IConnectionHost.h"
#include "connection/MdClient.h"
#include "db/RecordStore.h"
#include "db/TradeArithmetic.h"
#include "risk/RiskEvaluator.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <tradeapi/FixedText.h>
#include <vector>
#include <wx/app.h>
#include <wx/init.h>

namespace {

// The 200 symbols split by parity: the symbol rows give odd ids to account 2 and even ids to
// account 1, so each account quotes 100 of them.
constexpr int kSymbols = 200;
// The hold-bill count is this times the argument; the account setup loop itself uses the literal
// keys 1 and 2.
constexpr int kAccounts = 2;

// A host that drops every status, log and message call, has no markets or addresses, and answers
// each config read with the caller's default, so the Client runs without a window.
class QuietHost : public IConnectionHost
{
public:
    void SetStatusField(int, const wxString&) override {}
    void SetStatusFieldColour(int, StatusColour) override {}
    void TellConnectionState(const wxArrayString&) override {}
    int GetBlinkPhase() const override { return 1; }
    void OutputLog(const wxString&, const wxString&) override {}
    void ShowMessageBox(const wxString&, const wxString&) override {}
    void ShowLoggedOut() override {}
    void TellKickedOut() override {}
    void OnLoginAccepted(const wxString&) override {}
    bool IsShowNotify(int) const override { return true; }
    const wxArrayInt& GetMarketIds() const override { return m_markets; }
    bool ReadConfigBool(const wxString&, bool defaultValue) const override { return defaultValue; }
    wxString GetServerText() const override { return "Bench"; }
    const wxArrayString& GetTradeAddresses() const override { return m_addresses; }
    const wxArrayString& GetMdAddresses() const override { return m_addresses; }

private:
    wxArrayInt m_markets;
    wxArrayString m_addresses;
};

// Stands for a view watching symbol_price: afterUpdate adds each stored price, and commitUpdate
// adds the change since the old value, so the work cannot be dropped as unused.
class PriceObserver : public CActionTrigger<symbol_price>, public CCommitTrigger<symbol_price>
{
public:
    double seen = 0.0;
    void afterUpdate(const symbol_price& stored, CTransaction*, void*) override { seen += stored.lastPrice; }
    void commitUpdate(const symbol_price& oldValue, const symbol_price& stored, int) override
    {
        seen += stored.lastPrice - oldValue.lastPrice;
    }
};

// Builds the callback event the library's thread would queue and hands it straight to the Client's
// ProcessEvent, so the setup rows are in the tables before the constructor goes on.
template <class Event, class... Args> void Feed(Client& client, CallbackCode code, Args... args)
{
    Event event(code, args...);
    client.ProcessEvent(event);
}

// A client over 200 symbols in two accounts, each with the given number of
// hold bills.
class PushBed
{
public:
    // Accounts come first, then symbols, then hold bills, so each bill finds its symbol and
    // account; only the last row of each query is marked eLastTypeLast.
    explicit PushBed(int holdsPerAccount) : client("bench", &db, &host)
    {
        for(int key = 1; key <= 2; ++key) {
            sFFixRspQryAccount account{};
            account.accountKey = key;
            account.marginRemain = 100000.0;
            account.riskKind = '1';
            tradeapi::SetFixedText(account.currency, "CNY");
            Feed<TradeQueryRowEvent<sFFixRspQryAccount>>(client, CallbackCode::RspQryAccount, account, 10,
                                                         key == 2 ? eLastTypeLast : eLastTypeMore);
        }
        for(int id = 1; id <= kSymbols; ++id) {
            sFFixRspQrySymbolInfo row{};
            row.symbolId = id;
            row.accountKey = 1 + id % 2;
            row.digits = 2;
            row.contractSize = 10;
            row.marketType = '1';
            row.lastPrice = 100.0;
            tradeapi::SetFixedText(row.currency, "CNY");
            tradeapi::SetFixedText(row.symbolCode, "S" + std::to_string(id));
            tradeapi::SetFixedText(row.symbolName, "N" + std::to_string(id));
            Feed<TradeQueryRowEvent<sFFixRspQrySymbolInfo>>(client, CallbackCode::RspQrySymbolInfo, row, 11,
                                                            id == kSymbols ? eLastTypeLast : eLastTypeMore);
        }
        // For n from 0 to 2h-1, symbolId is 1 + n % 200 and takes the account of its parity; since
        // 200 is even, each account gets exactly h bills. For example, n = 0 gives a sell of 1
        // unit of symbol 1 in account 2, and n = 5 gives a buy of 2 units of symbol 6 in account
        // 1.
        for(int n = 0; n < kAccounts * holdsPerAccount; ++n) {
            sFFixHoldDetail hold{};
            hold.symbolId = 1 + n % kSymbols; // odd symbols trade in account 2, even in account 1
            hold.accountKey = 1 + hold.symbolId % 2;
            hold.side = n % 3 == 0 ? 's' : 'b';
            hold.quantity = 1 + n % 4;
            hold.holdPrice = 99.0;
            tradeapi::SetFixedText(hold.orderCode, "H" + std::to_string(n));
            Feed<TradeNoticeEvent<sFFixHoldDetail>>(client, CallbackCode::NtfHoldDetail, hold);
        }
        // The observers are registered after the setup, so only the ticks pushed below reach them;
        // board gets both trigger kinds, chart only the action one.
        db.m_symbol_price_table->AddActionTrigger(&board);
        db.m_symbol_price_table->AddCommitTrigger(&board);
        db.m_symbol_price_table->AddActionTrigger(&chart);
        // One reusable tick per symbol with a fixed date and time; PushAll changes only lastPrice.
        ticks.resize(kSymbols);
        for(int i = 0; i < kSymbols; ++i) {
            ticks[i].symbolId = i + 1;
            tradeapi::SetFixedText(ticks[i].quoteDate, "20261208");
            tradeapi::SetFixedText(ticks[i].quoteTime, "101500");
        }
    }
    // The observers come off the price table before the Client is released; db is declared first,
    // so it is destroyed last.
    ~PushBed()
    {
        db.m_symbol_price_table->RemoveActionTrigger(&chart);
        db.m_symbol_price_table->RemoveActionTrigger(&board);
        db.m_symbol_price_table->RemoveCommitTrigger(&board);
        client.Release();
    }
    PushBed(const PushBed&) = delete;
    PushBed& operator=(const PushBed&) = delete;

    // One tick of every symbol, dispatched.
    void PushAll(double price)
    {
        // OnNtfMarketData is called here on the bench thread in place of the library's thread; the
        // events it queues run only in ProcessPendingEvents below.
        MdClient& md = *client.GetMdClient();
        for(sFFixMarketData& tick : ticks) {
            tick.lastPrice = price;
            md.OnNtfMarketData(&tick, 0, 0);
        }
        // A handler takes one queued event per call; the application
        // drains every handler's queue.
        wxTheApp->ProcessPendingEvents();
    }

    RecordStore db;
    // The members initialize in declaration order, so this comma expression creates the tables
    // after db exists and before client's constructor is given &db.
    bool tablesMade = (db.CreateTables(), true); // before the Client
    QuietHost host;
    Client client;
    PriceObserver board;
    PriceObserver chart;
    std::vector<sFFixMarketData> ticks;
};

// The price walks up from 100.00 in steps of 0.01 and drops back to 100 once it passes 110, about
// a thousand iterations a walk, each pushing all 200 symbols at the same price.
void Run(benchmark::State& state, PushBed& bed)
{
    double price = 100.0;
    for(auto _ : state) {
        price = price > 110.0 ? 100.0 : price + 0.01;
        bed.PushAll(price);
    }
    state.SetItemsProcessed(state.iterations() * kSymbols);
    benchmark::DoNotOptimize(bed.board.seen + bed.chart.seen);
    // Shows that the ticks reached the accounts' floating profit, and that
    // the sum kept by difference is the bills' sum.
    const user_Account& account = *bed.db.m_user_Account_table->GetIndexByPrimary().find(1);
    state.counters["profit1"] = account.profitDyn;
    state.counters["profit1_full_sum"] = SumHoldProfit(&bed.db, account, kProfitFromHoldPrice);
}

void BM_PricePush(benchmark::State& state)
{
    PushBed bed(static_cast<int>(state.range(0)));
    Run(state, bed);
}
BENCHMARK(BM_PricePush)->ArgName("bills")->Arg(20)->Arg(200)->Arg(2000);

// The risk pane's triggers over its evaluator: price rules by symbol name,
// account rules against every account.
class RiskWatch : public CActionTrigger<symbol_price>, public CActionTrigger<user_Account>
{
public:
    // The evaluator's two callbacks only count output lines and row changes. The watch registers
    // itself on the price and account tables here and unregisters in the destructor.
    RiskWatch(RecordStore& db, RiskObjectVec rules)
        : m_db(db), m_rules(std::move(rules)),
          m_evaluator([this](const wxString&, const wxString&) { ++lines; }, [this](size_t) { ++rowChanges; })
    {
        m_db.m_symbol_price_table->AddActionTrigger(this);
        m_db.m_user_Account_table->AddActionTrigger(this);
    }
    ~RiskWatch() override
    {
        m_db.m_symbol_price_table->RemoveActionTrigger(this);
        m_db.m_user_Account_table->RemoveActionTrigger(this);
    }
    // A price reaches the rules only when the symbol's property is found; the rules match its
    // symbolName, which the setup writes as N plus the id.
    void afterUpdate(const symbol_price& stored, CTransaction*, void*) override
    {
        if(stored.GetSymbolProperty(&m_db)) {
            m_evaluator.OnPrice(m_rules, stored.cachedSymbolProperty->symbolName, stored.lastPrice);
        }
    }
    // Any account update rebuilds the pointer list from the whole account table before every
    // account rule is checked, so the cost grows with the number of accounts.
    void afterUpdate(const user_Account&, CTransaction*, void*) override
    {
        m_accounts.clear();
        for(const user_Account& account : m_db.m_user_Account_table->GetIndexByPrimary()) {
            m_accounts.push_back(&account);
        }
        m_evaluator.OnAccounts(m_rules, m_accounts);
    }
    const RiskObjectVec& Rules() const { return m_rules; }

    long long lines = 0;
    long long rowChanges = 0;

private:
    RecordStore& m_db;
    RiskObjectVec m_rules;
    RiskEvaluator m_evaluator;
    std::vector<const user_Account*> m_accounts;
};

// There are 20 rules: 10 price rules on N1, N21, up to N181, and 10 account rules whose types
// cycle through B, C and D, with a limit of 0 for D and 0.5 otherwise.
void BM_PricePushWithRiskRules(benchmark::State& state)
{
    PushBed bed(static_cast<int>(state.range(0)));
    RiskObjectVec rules;
    for(int i = 0; i < 10; ++i) {
        auto price = std::make_shared<RiskObject>();
        price->m_riskType = 'A';
        price->m_riskItem = "N" + std::to_string(1 + i * 20);
        price->m_riskMaxVal = 105.0; // crossed twice per walk
        price->m_bWindow = true;
        rules.push_back(price);
        auto account = std::make_shared<RiskObject>();
        account->m_riskType = static_cast<char>('B' + i % 3);
        account->m_riskMaxVal = i % 3 == 2 ? 0.0 : 0.5;
        account->m_bWindow = true;
        rules.push_back(account);
    }
    // Built after bed, so it sees only the bench ticks, and destroyed before it, so it leaves the
    // tables while they still exist.
    RiskWatch watch(bed.db, rules);
    Run(state, bed);
    state.counters["riskLines"] = static_cast<double>(watch.lines);
    state.counters["riskRowChanges"] = static_cast<double>(watch.rowChanges);
}
BENCHMARK(BM_PricePushWithRiskRules)->ArgName("bills")->Arg(20);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
