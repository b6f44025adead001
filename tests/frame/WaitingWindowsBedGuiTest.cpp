// Every window that waits for the market's answer, on the logged-in bed,
// against each thing that can come while its time-out box is up: the late
// answer (a success, a refusal), a kick-out, a dropped trade link, the idle
// lock, and the exit the host makes of SIGTERM. Whatever comes, nothing comes
// up over the time-out box or the lock screen; the fate is told once they
// have closed; the window ends on its turn and no loop runs on; the request
// reached the market once. After each: a command opens its window, the lock
// screen opens and closes, and nothing keeps the exit from closing the host.
#include "TestBed.h"
#include "charts/CharViewPanelMgr.h"
#include "charts/ChartViewerPanel.h"
#include "common/ModalStack.h"
#include "connection/Client.h"
#include "connection/MoneyRequestLedger.h"
#include "connection/OrderLedger.h"
#include "db/RecordStore.h"
#include "frame/LockScreen.h"
#include "frame/TessrinPlugin.h"
#include "funds/ChangeMainAcc.h"
#include "funds/FinancingGoods.h"
#include "funds/FinancingGoodsModel.h"
#include "funds/FinancingGoodsPane.h"
#include "funds/FinancingGoodsRules.h"
#include "funds/GoodsMgrPanel.h"
#include "funds/ModifyPasswordDlg.h"
#include "funds/MoneyDialog.h"
#include "funds/PayPortRegistDlg.h"
#include "funds/SetSuretyMoney.h"
#include "funds/TransferAcc.h"
#include "orders/MinTradeOrderPanel.h"
#include "orders/OrderDialog.h"
#include "orders/UnansweredOrdersNote.h"
#include "panes/TranscationPanel.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <pelmora/EditorConfig.h>
#include <pelmora/Notebook.h>
#include <string>
#include <typeinfo>
#include <vector>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>

using namespace std::chrono_literals;

namespace {

constexpr int kSpeedUp = 40; // a wait of 10 s times out in a quarter of a second

enum Event { eLateFailure, eLinkDrop, eKickOut, eLateSuccess, eExit, eIdleLock };
const char* const kEventNames[] = {"late failure", "dropped link", "kick-out",
                                   "late success", "exit",         "idle lock"};

// The trader at the prompts on a window's way: the bank password, Yes, and
// "send" in a confirmation.
class Trader : public wxModalDialogHook
{
public:
    Trader() { Register(); }
    ~Trader() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if(auto* prompt = dynamic_cast<wxPasswordEntryDialog*>(dialog)) {
            prompt->SetValue("135790");
            return wxID_OK;
        }
        if(auto* box = dynamic_cast<wxGenericMessageDialog*>(dialog)) {
            return box->GetMessageDialogStyle() & wxYES_NO ? wxID_YES : wxID_NONE;
        }
        const wxString name = DialogScript::ClassNameOf(*dialog);
        const bool confirm = name == "MarketOrderConfirm" || name == "BinaryOpQuickOrderConfirm";
        return confirm ? UnansweredOrdersNote::kSendAsWellId : wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

bool Unwound()
{
    return !wxEventLoopBase::GetActive() && (!ModalStack::Of() || ModalStack::Of()->Depth() == 0);
}

// The steps of a cell, each taken once its condition holds, from a timer
// whose ticks come inside whatever loop runs; an action is posted, so that a
// dialog it opens runs its loop outside the tick. A step that waits too
// long, or loops that do not return once all are taken, fail the cell, and
// its loops are then ended.
class Walk : public wxEvtHandler
{
public:
    struct Step
    {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit Walk(std::vector<Step> steps) : m_steps(std::move(steps)), m_timer(this)
    {
        Bind(wxEVT_TIMER, &Walk::OnTick, this);
        m_timer.Start(10);
    }
    bool Done() const { return m_next == m_steps.size() && !m_posted && Unwound(); }
    std::string failed;

private:
    void OnTick(wxTimerEvent&)
    {
        if(!failed.empty()) {
            wxDialog* innermost = ModalStack::Of() ? ModalStack::Of()->Innermost() : nullptr;
            if(innermost && innermost->IsModal()) {
                innermost->EndModal(wxID_CANCEL);
            } else if(wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
                active->Exit(wxID_CANCEL);
            }
            return;
        }
        const bool last = m_next == m_steps.size();
        if(m_posted || (last ? Unwound() : m_steps[m_next].ready())) {
            if(!m_posted && !last) {
                m_posted = true;
                CallAfter([this] {
                    m_due = std::chrono::steady_clock::now() + 15s;
                    m_posted = false;
                    m_steps[m_next++].act();
                });
            }
        } else if(std::chrono::steady_clock::now() > m_due) {
            failed = last ? "every loop returned" : m_steps[m_next].name;
            // What was still up tells a slow tool from a window that stayed.
            if(wxDialog* up = ModalStack::Of() ? ModalStack::Of()->Innermost() : nullptr) {
                failed += "; still up: " + std::string(typeid(*up).name()) + " \"" +
                          up->GetTitle().utf8_string() + "\"";
            } else if(wxEventLoopBase::GetActive()) {
                failed += "; a loop without a dialog";
            }
            m_next = m_steps.size();
        }
    }

    std::vector<Step> m_steps;
    wxTimer m_timer;
    std::size_t m_next = 0;
    bool m_posted = false;
    std::chrono::steady_clock::time_point m_due = std::chrono::steady_clock::now() + 15s;
};

// A window that waits: the answers it waits for and what the market logs
// it as, the command that opens it (another window's for a pane), how it
// is made to send, and how it is found.
struct Kind
{
    const char* name;
    std::vector<int> answers;
    std::vector<std::string> requests;
    const char* command;
    std::function<void()> send;
    std::function<wxWindow*()> find;
    bool modal = true;
    bool lostWithTheLink = false; // its link drops once the market carried it out
};

template <class Dialog> Dialog* Modal()
{
    for(wxWindow* window : wxTopLevelWindows) {
        if(auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal()) {
            return dialog;
        }
    }
    return nullptr;
}

void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    button->ProcessWindowEvent(click);
}

void Choose(wxComboBox* list, const wxString& item)
{
    list->SetStringSelection(item);
    wxCommandEvent chosen(wxEVT_COMBOBOX, list->GetId());
    chosen.SetInt(list->GetSelection());
    list->ProcessWindowEvent(chosen);
}

wxString MessageOf(const wxDialog* dialog)
{
    const auto* box = dynamic_cast<const wxGenericMessageDialog*>(dialog);
    return box ? box->GetMessage() : wxString();
}

class WaitingWindows : public ::testing::Test
{
protected:
    static TestBed::Options Speed()
    {
        TestBed::Options options;
        options.waitSpeedUp = kSpeedUp;
        return options;
    }
    void SetUp() override
    {
        bed.SetConfigValue("showErrMsgBox", true);
        bed.Dialogs().SetDefaultAnswer(wxID_NONE); // every box runs its loop
    }
    // The market as its scenario has it, the program started and logged in.
    ::testing::AssertionResult Fresh()
    {
        bed.Unload();
        bed.KillAndRestartMarket();
        m_login = "demo123";
        m_money = "666666";
        ::testing::AssertionResult started = bed.Start();
        if(started) {
            bed.Settings().SaveLongValue("LockScreenInterval", 60);
            bed.Plugin().SetIdleClock([this] { return m_idleNow; });
        }
        return started;
    }
    wxDialog* Innermost() { return bed.Plugin().GetModalStack()->Innermost(); }
    // Acts on the dialog once it is modal (and `ready`), from inside its loop.
    template <class Dialog>
    void When(std::function<void(Dialog&)> act, std::function<bool(Dialog&)> ready = nullptr)
    {
        wxTimer* timer = m_whens.emplace_back(std::make_unique<wxTimer>()).get();
        timer->Bind(wxEVT_TIMER, [timer, act, ready](wxTimerEvent&) {
            if(Dialog* dialog = Modal<Dialog>(); dialog && (!ready || ready(*dialog))) {
                timer->Stop();
                act(*dialog);
            }
        });
        timer->Start(10);
    }
    template <class Dialog>
    Kind ModalKind(const char* name, std::vector<int> answers, std::vector<std::string> requests,
                   const char* command, std::function<void(Dialog&)> fill,
                   std::function<bool(Dialog&)> ready = nullptr)
    {
        return {name,
                std::move(answers),
                std::move(requests),
                command,
                [this, command, fill, ready] {
                    When<Dialog>(fill, ready);
                    bed.Host().SendMenuCommand(command);
                },
                [] { return static_cast<wxWindow*>(Modal<Dialog>()); }};
    }
    // Requests on their way or without an answer; -1 without a login.
    int Waiting()
    {
        Client* client = bed.GetClient();
        if(!client) {
            return -1;
        }
        int count = 0;
        for(const OrderLedger::Entry* entry : client->GetOrderLedger().Unsettled()) {
            count += entry->fate == OrderLedger::eOnItsWay || entry->fate == OrderLedger::eNoAnswer;
        }
        for(const MoneyRequestLedger::Entry* entry : client->GetMoneyLedger().Unsettled()) {
            count +=
                entry->fate == MoneyRequestLedger::eOnItsWay || entry->fate == MoneyRequestLedger::eNoAnswer;
        }
        return client->GetTradeConnecter().GetStatus() == eLS_LoginSuccess && client->IsReady() ? count : -1;
    }
    // The kind's requests the market logged after `seq`; the newest seq.
    int Sent(const Kind& kind, int64_t seq, int64_t* last = nullptr)
    {
        std::string body;
        bed.Market().Get("/admin/state?logAfter=" + std::to_string(seq), &body);
        const nlohmann::json state = nlohmann::json::parse(body, nullptr, false);
        *(last ? last : &seq) = state.value("requestsLastSeq", int64_t{0});
        int count = 0;
        for(const nlohmann::json& entry : state["requests"]) {
            count += std::count(kind.requests.begin(), kind.requests.end(), entry.value("request", ""));
        }
        return count;
    }
    void IdleLock()
    {
        wxMouseEvent click(wxEVT_LEFT_DOWN); // the idle time counts from here
        bed.Host().Frame().ProcessWindowEvent(click);
        m_idleNow += wxTimeSpan::Seconds(61);
        wxIdleEvent idle;
        wxTheApp->ProcessEvent(idle);
    }
    // What became of the request, in a box shown since `from` or on the
    // password dialog's line; or the success closed the window.
    bool Told(const Kind& kind, std::size_t from)
    {
        auto* password = dynamic_cast<ModifyPasswordDlg*>(kind.find());
        wxString said = password ? password->GetTextCtrlMessage()->GetValue() : wxString();
        for(std::size_t i = from; i < bed.Dialogs().Seen().size(); ++i) {
            said += "|" + bed.Dialogs().Seen()[i].message;
        }
        return (kind.modal && !kind.find()) || said.Contains("carried out") || said.Contains("refused") ||
               said.Contains("Success") || said.Contains("may have been");
    }
    std::vector<Kind> Kinds();
    void RunCell(const Kind& kind, Event event);
    void AfterCell(const Kind& kind);

    TestBed bed{Speed()};
    Trader trader;
    wxDateTime m_idleNow = wxDateTime::Now();
    wxString m_login, m_money;
    wxString m_changed; // the password a change of the cell sent
    std::vector<std::unique_ptr<wxTimer>> m_whens;
};

std::vector<Kind> WaitingWindows::Kinds()
{
    const auto symbol = [this](int id) {
        return &*bed.Store().m_symbol_Info_table->GetIndexByPrimary().find(id);
    };
    const auto binary = [this] {
        ChartViewerPanel* chart = bed.Plugin().GetChartViewMgr()->FindPanel("EURUSD");
        return chart ? chart->GetMinTradePanel() : nullptr;
    };
    std::vector<Kind> kinds{
        {"order dialog",
         {1009},
         {"ReqSetOrder"},
         "new_buy_order",
         [this] {
             bed.Host().SendMenuCommand("new_buy_order");
             Click(OrderDialog::GetOpenDialogs().back()->GetDefaultItem());
         },
         [] {
             return OrderDialog::GetOpenDialogs().empty() ? nullptr : OrderDialog::GetOpenDialogs().back();
         },
         false},
        {"quick panel",
         {1009},
         {"ReqSetOrder"},
         "new_buy_order",
         [this, symbol] {
             bed.Plugin().GetTranscationPanel()->SetSymbol(symbol(101));
             bed.Plugin().GetTranscationPanel()->SendOrder('b');
         },
         [this] { return bed.Plugin().GetTranscationPanel(); },
         false},
        {"binary panel",
         {1009},
         {"ReqSetOrder"},
         "new_buy_order",
         [this, symbol, binary] {
             bed.Plugin().ShowChartWindow(*symbol(401), true);
             binary()->SetOrder({{"timelimit", "60"}, {"direction", "b"}, {"invest", "100"}});
         },
         [binary] { return binary(); },
         false},
        ModalKind<MoneyDialog>("deposit", {1039}, {"ReqInOutMoney"}, "in_money",
                               [this](MoneyDialog& dialog) {
                                   dialog.GetTextCtrlAmount()->ChangeValue("10");
                                   dialog.GetTextCtrlMoneyPassword()->ChangeValue(m_money);
                                   Click(dialog.GetButtonOk());
                               }),
        ModalKind<TransferAcc>("transfer", {1111}, {"ReqMoveMoney"}, "transfer_Acc",
                               [this](TransferAcc& dialog) {
                                   dialog.GetTextCtrlAmount()->ChangeValue("50.00");
                                   dialog.GetTextCtrlPassword()->ChangeValue(m_money);
                                   Click(dialog.GetButtonOk());
                               }),
        ModalKind<ChangeMainAcc>("main account", {1109}, {"ReqMasterAccount"}, "change_MainAcc",
                                 [](ChangeMainAcc& dialog) {
                                     // An account that is not the main one yet.
                                     const wxString second = wxString::FromUTF8("撮合二部");
                                     Choose(dialog.GetComboBoxAccount(),
                                            dialog.GetTextCtrlMainLine()->GetValue().Contains(second)
                                                ? wxString::FromUTF8("现货一部")
                                                : second);
                                     Click(dialog.GetButtonOk());
                                 }),
        ModalKind<SetSuretyMoney>("surety", {1122}, {"ReqSetSuretyMoney"}, "setsurety_Money",
                                  [this](SetSuretyMoney& dialog) {
                                      dialog.GetTextCtrlAmount()->ChangeValue("6000");
                                      dialog.GetTextCtrlPassword()->ChangeValue(m_money);
                                      Click(dialog.GetButtonOk());
                                  }),
        ModalKind<PayPortRegistDlg>(
            "pay port", {1067, 1069}, {"ReqRegistPayPort", "ReqUnRegistPayPort"}, "payport_regist",
            [this](PayPortRegistDlg& dialog) {
                Choose(dialog.GetComboBoxMarket(), "Energy");
                if(dialog.GetMode() == 0) {
                    Choose(dialog.GetComboBoxChannel(), "Bankfor Direct");
                    dialog.GetTextCtrlCardNo()->ChangeValue("6222020000007777");
                    dialog.GetTextCtrlCardNoConfirm()->ChangeValue("6222020000007777");
                    dialog.GetTextCtrlAccountName()->ChangeValue(wxString::FromUTF8("交易员"));
                    dialog.GetTextCtrlIdCard()->ChangeValue("110101199202021234");
                }
                dialog.GetTextCtrlMoneyPassword()->ChangeValue(m_money);
                Click(dialog.GetButtonOk());
            },
            [](PayPortRegistDlg& dialog) { return dialog.GetComboBoxMarket()->GetCount() == 4; }),
        {"goods financing",
         {1133},
         {"ReqFinancingGoods"},
         "in_money",
         nullptr,
         [] { return Modal<FinancingGoods>(); }},
    };
    // The financing dialog opens from the goods page, on the silver row.
    kinds.back().send = [this] {
        GoodsMgrPanel::ShowGoodsPage(&bed.Store(), &bed.Host().Manager(), nullptr);
        Notebook& centre = *bed.Host().Manager().GetCentreBook();
        auto* goods = dynamic_cast<GoodsMgrPanel*>(centre.GetPage(centre.GetPageCount() - 1));
        FinancingGoodsModel& rows = *goods->GetGoodsPane()->GetModel();
        ASSERT_TRUE(PumpUntil([&] { return !goods->IsWaiting() && rows.GetCount() > 0; }));
        When<FinancingGoods>([](FinancingGoods& dialog) {
            dialog.GetTextCtrlQuantity()->SetValue("1");
            Click(dialog.GetButtonOK());
        });
        for(unsigned int row = 0; row < rows.GetCount(); ++row) {
            wxVariant sn;
            rows.GetValueByRow(sn, row, FinancingGoodsModel::eInventorySN);
            if(sn.GetString() == "INV-AG-01") {
                goods->GetGoodsPane()->OpenFinancing(row, FinancingGoodsRules::eApply);
            }
        }
    };
    for(const bool login : {true, false}) {
        Kind kind = ModalKind<ModifyPasswordDlg>(
            login ? "login password" : "money password", {1072}, {"ReqModifyPassword"}, "modify_password",
            [this, login](ModifyPasswordDlg& dialog) {
                const wxString& now = login ? m_login : m_money;
                m_changed = login ? (now == "demo123" ? "demo456" : "demo123")
                                  : (now == "666666" ? "777777" : "666666");
                dialog.GetComboBoxKind()->SetSelection(login ? 1 : 0);
                dialog.GetTextCtrlOldPassword()->ChangeValue(now);
                dialog.GetTextCtrlNewPassword()->ChangeValue(m_changed);
                dialog.GetTextCtrlConfirmPassword()->ChangeValue(m_changed);
                Click(dialog.GetButtonOk());
            });
        kind.lostWithTheLink = login; // the next login tries the new password
        kinds.push_back(kind);
    }
    return kinds;
}

void WaitingWindows::RunCell(const Kind& kind, Event event)
{
    SCOPED_TRACE(std::string(kind.name) + " x " + kEventNames[event]);
    // The answer is held until the window's box is up (and the lock over
    // it), then comes, carried out or refused.
    const bool lost = event == eLinkDrop && kind.lostWithTheLink;
    const auto market = [&](const std::string& call) {
        for(int code : kind.answers) {
            EXPECT_EQ(bed.Market().Post("/admin/" + call + "code=" + std::to_string(code)), 200);
        }
    };
    market(event == eLateSuccess || event == eLateFailure || event == eIdleLock || lost
               ? "answer?mode=hold&"
               : "answer?mode=swallow&");
    const auto release = [&] { market(event == eLateFailure ? "release?error=31&" : "release?"); };
    const auto fronts = [&](const char* action) {
        for(const char* front : {"trade1", "trade2"}) {
            bed.Market().Post(std::string("/admin/front?name=") + front + "&action=" + action);
        }
    };
    int64_t seq = 0;
    Sent(kind, 0, &seq);
    const int kicked = bed.Host().kicked;
    std::size_t toldFrom = 0;
    std::size_t kickBoxDepth = 0;
    wxWeakRef<wxDialog> box; // the window's own that says no answer came
    bool boxClosed = false;
    wxWeakRef<wxWindow> frame(&bed.Host().Frame());
    std::chrono::steady_clock::time_point exitAsked;
    const auto closeBox = [&] {
        if(box) {
            EXPECT_EQ(Innermost(), box.get()) << "nothing came over the box";
            box->EndModal(wxID_OK); // Return, as the trader presses it
        }
        boxClosed = true;
    };
    std::vector<Walk::Step> steps{
        {"sent", [] { return true; }, kind.send},
        {"timed out",
         [&] {
             // The password dialog says it on its line.
             auto* password = dynamic_cast<ModifyPasswordDlg*>(kind.find());
             box = MessageOf(Innermost()).Contains("No answer yet") ? Innermost() : nullptr;
             toldFrom = bed.Dialogs().Seen().size();
             return box || (password && password->IsUnsettled() && Innermost() == password);
         },
         [] {}}};
    const auto add = [&](const char* name, std::function<bool()> ready, std::function<void()> act) {
        steps.push_back({name, std::move(ready), std::move(act)});
    };
    const auto now = [] { return true; };
    switch(event) {
    case eLinkDrop:
        add("link dropped", now, [&] {
            if(lost) {
                fronts("mute"); // carried out, its answer never sent
                release();
            }
            fronts("drop");
            fronts("unmute");
        });
        add(
            "settled under the box", [&] { return Waiting() == 0; }, closeBox);
        break;
    case eLateSuccess:
    case eLateFailure:
        add("answered", now, release);
        add(
            "settled under the box", [&] { return Waiting() == 0; }, closeBox);
        break;
    case eKickOut:
        add("kicked", now, [&] { bed.Market().Post("/admin/kick?user=demo"); });
        add(
            "kick box", [&] { return bed.Host().kicked > kicked; }, [] {});
        break;
    case eIdleLock:
        add("locked", now, [&] { IdleLock(); });
        add(
            "answered", [&] { return dynamic_cast<LockScreen*>(Innermost()); }, release);
        add(
            "settled under the lock", [&] { return Waiting() == 0; },
            [&] {
                auto* lock = dynamic_cast<LockScreen*>(Innermost());
                ASSERT_NE(lock, nullptr) << "nothing came over the lock";
                EXPECT_NE(kind.find(), nullptr) << "the window waits for the unlock";
                lock->GetTextCtrlPassword()->ChangeValue(m_login);
                lock->TryUnlock();
            });
        add(
            "unlocked", [] { return !Modal<LockScreen>(); }, closeBox);
        break;
    case eExit:
        add("exit", now, [&] {
            exitAsked = std::chrono::steady_clock::now();
            bed.Host().Frame().RequestExit(); // as the host's SIGTERM handler does
        });
        add(
            "closed",
            [&] {
                wxTheApp->ProcessIdle();
                return !frame;
            },
            [] {});
        break;
    }
    if(event != eKickOut && event != eExit) {
        // The fate is told once the box has closed; a window left open is
        // closed as the trader would.
        add(
            "told", [&] { return Told(kind, toldFrom); },
            [&] {
                if(wxWindow* window = kind.find(); window && window->IsTopLevel()) {
                    window->Close();
                }
            });
    }
    // Every box the trader is shown after the window's own is read and closed.
    wxTimer reader;
    reader.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxDialog* innermost = ModalStack::Of() ? ModalStack::Of()->Innermost() : nullptr;
        if(innermost && innermost->GetTitle() == "Notify") {
            kickBoxDepth = ModalStack::Of()->Depth();
        }
        const bool after = (toldFrom > 0 && !box) || boxClosed || event == eKickOut || event == eExit;
        if(after && innermost && innermost != box.get() && innermost->IsModal() &&
           dynamic_cast<wxGenericMessageDialog*>(innermost) &&
           !MessageOf(innermost).Contains("No answer yet")) {
            innermost->EndModal(wxID_OK);
        }
    });
    reader.Start(20);
    Walk walk(std::move(steps));
    ASSERT_TRUE(PumpUntil([&] { return walk.Done(); }, 90s));
    m_whens.clear();
    EXPECT_EQ(walk.failed, "") << "waited in vain at this step";
    EXPECT_EQ(Sent(kind, seq), 1) << "one request, never sent again";
    if(event == eExit) {
        EXPECT_LT(std::chrono::steady_clock::now() - exitAsked, 5s);
        return;
    }
    if(event == eKickOut) {
        EXPECT_EQ(kickBoxDepth, 1u) << "the kick-out's box alone, once the window and its boxes ended";
        EXPECT_EQ(kind.modal ? kind.find() : nullptr, nullptr);
        ASSERT_TRUE(bed.Login("demo", m_login.utf8_string()));
    }
    if((event == eLateSuccess || event == eIdleLock || lost) && !m_changed.empty()) {
        (m_changed.StartsWith("demo") ? m_login : m_money) = m_changed; // the change was carried out
    }
    m_changed.clear();
    market("answer?mode=normal&");
}

void WaitingWindows::AfterCell(const Kind& kind)
{
    // A command opens its window, the lock screen opens and closes, and no
    // loop runs that would keep the exit from closing the host.
    Walk walk({{"its window", [] { return true; }, [&] { bed.Host().SendMenuCommand(kind.command); }},
               {"closed", [&] { return Innermost() || !OrderDialog::GetOpenDialogs().empty(); },
                [&] {
                    if(wxDialog* innermost = Innermost()) {
                        innermost->Close();
                    } else {
                        OrderDialog::GetOpenDialogs().back()->Close();
                    }
                }},
               {"lock", [&] { return Unwound(); }, [&] { bed.Host().SendMenuCommand("lockScreen"); }},
               {"unlock", [] { return Modal<LockScreen>(); },
                [&] {
                    Modal<LockScreen>()->GetTextCtrlPassword()->ChangeValue(m_login);
                    Modal<LockScreen>()->TryUnlock();
                }}});
    ASSERT_TRUE(PumpUntil([&] { return walk.Done(); }, 60s));
    EXPECT_EQ(walk.failed, "");
    EXPECT_TRUE(PumpUntil([] { return OrderDialog::GetOpenDialogs().empty(); }));
}

} // namespace

TEST_F(WaitingWindows, NoWindowEndsUnderABoxAndNothingKeepsTheProgramFromEnding)
{
    for(const Kind& kind : Kinds()) {
        // Each row on the market of the scenario, with its passwords and
        // money; the exit comes back to it too.
        ASSERT_TRUE(Fresh());
        for(int event = eLateFailure; event <= eIdleLock && !HasFatalFailure(); ++event) {
            RunCell(kind, static_cast<Event>(event));
            if(event == eExit) {
                ASSERT_TRUE(Fresh());
            } else if(!HasFatalFailure()) {
                AfterCell(kind);
            }
        }
    }
}
