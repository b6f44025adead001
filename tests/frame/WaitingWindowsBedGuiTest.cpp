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
#include <vector>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>

using namespace std::chrono_literals;

namespace {

constexpr int kSpeedUp = 40; // a wait of 10 s times out in a quarter of a second
constexpr auto kExitLimit = 5s;

enum Event { eLateSuccess, eLateFailure, eKickOut, eLinkDrop, eIdleLock, eExit };
const char* const kEventNames[] = {"late success", "late failure", "kick-out",
                                   "dropped link", "idle lock",    "exit"};

// Stands in for the trader at the prompts the windows open on their way:
// the bank password, Yes to a question, and "send" to a confirmation.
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
        if(auto* box = dynamic_cast<wxGenericMessageDialog*>(dialog);
           box && (box->GetMessageDialogStyle() & wxYES_NO) != 0) {
            return wxID_YES;
        }
        const wxString name = DialogScript::ClassNameOf(*dialog);
        return name == "MarketOrderConfirm" || name == "BinaryOpQuickOrderConfirm"
                   ? UnansweredOrdersNote::kSendAsWellId
                   : wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// The steps of a cell, each run once its condition holds, from a timer:
// its ticks come inside whatever modal loop runs. An action is posted, so
// that a dialog it opens runs its loop outside the tick. A step that waits
// too long fails the cell, whose loops are then ended.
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
        m_due = std::chrono::steady_clock::now() + kStepLimit;
        m_timer.Start(10);
    }
    ~Walk() override { m_timer.Stop(); }
    bool Done() const { return m_next == m_steps.size() && !m_posted && Unwound(); }
    const std::string& Failed() const { return m_failed; }

private:
    static constexpr auto kStepLimit = 15s;
    static bool Unwound()
    {
        return !wxEventLoopBase::GetActive() && (!ModalStack::Of() || ModalStack::Of()->Depth() == 0);
    }
    void OnTick(wxTimerEvent&)
    {
        if(m_aborting) {
            // Whatever runs is ended, the innermost loop first.
            if(wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
                if(wxDialog* innermost = ModalStack::Of() ? ModalStack::Of()->Innermost() : nullptr;
                   innermost && innermost->IsModal()) {
                    innermost->EndModal(wxID_CANCEL);
                } else {
                    active->Exit(wxID_CANCEL);
                }
            }
            return;
        }
        if(m_posted) {
            return;
        }
        const bool last = m_next == m_steps.size();
        if(last ? Unwound() : m_steps[m_next].ready()) {
            if(!last) {
                Post();
            }
            return;
        }
        if(std::chrono::steady_clock::now() > m_due) {
            m_failed = last ? "every loop returned" : m_steps[m_next].name;
            m_aborting = true;
            m_next = m_steps.size();
        }
    }
    void Post()
    {
        m_posted = true;
        CallAfter([this] {
            const std::function<void()> act = m_steps[m_next].act;
            ++m_next;
            m_due = std::chrono::steady_clock::now() + kStepLimit;
            m_posted = false;
            if(act) {
                act();
            }
        });
    }

    std::vector<Step> m_steps;
    wxTimer m_timer;
    std::size_t m_next = 0;
    bool m_posted = false;
    bool m_aborting = false;
    std::string m_failed;
    std::chrono::steady_clock::time_point m_due;
};

// A window that waits: how it is opened and made to send, the answer it
// waits for and what the market logs it as, and how it is found and closed.
struct Kind
{
    const char* name;
    std::vector<int> answerCodes;
    std::vector<const char*> requests;
    const char* command;             // opens it (another window for a pane)
    std::function<void()> send;      // opens it where needed and sends
    std::function<wxWindow*()> find; // the open window; null when none
    bool modal = true;
    // The link drops after the market carried the request out, its answer lost.
    bool carriedOutWithTheLink = false;
};

class WaitingWindows : public ::testing::Test
{
protected:
    WaitingWindows() : bed(Options()) {}
    static TestBed::Options Options()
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
        ::testing::AssertionResult started = bed.Start();
        if(started) {
            bed.Settings().SaveLongValue("LockScreenInterval", 60);
            bed.Plugin().SetIdleClock([this] { return m_idleNow; });
            m_loginPassword = "demo123";
            m_moneyPassword = "666666";
        }
        return started;
    }
    ModalStack& Stack() { return *bed.Plugin().GetModalStack(); }
    wxDialog* Innermost() { return Stack().Innermost(); }
    static wxString MessageOf(const wxDialog* dialog)
    {
        const auto* box = dynamic_cast<const wxGenericMessageDialog*>(dialog);
        return box ? box->GetMessage() : wxString();
    }
    template <class Dialog> static Dialog* Modal()
    {
        for(wxWindow* window : wxTopLevelWindows) {
            if(auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal()) {
                return dialog;
            }
        }
        return nullptr;
    }
    static void Click(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }
    static void Choose(wxComboBox* list, const wxString& item)
    {
        list->SetStringSelection(item);
        wxCommandEvent chosen(wxEVT_COMBOBOX, list->GetId());
        chosen.SetEventObject(list);
        chosen.SetInt(list->GetSelection());
        list->ProcessWindowEvent(chosen);
    }
    // Requests still on their way or without an answer; -1 without a login.
    int Waiting()
    {
        Client* client = bed.GetClient();
        if(!client) {
            return -1;
        }
        int count = 0;
        for(const OrderLedger::Entry* entry : client->GetOrderLedger().Unsettled()) {
            count += entry->fate == OrderLedger::eOnItsWay || entry->fate == OrderLedger::eNoAnswer ? 1 : 0;
        }
        for(const MoneyRequestLedger::Entry* entry : client->GetMoneyLedger().Unsettled()) {
            count +=
                entry->fate == MoneyRequestLedger::eOnItsWay || entry->fate == MoneyRequestLedger::eNoAnswer;
        }
        return count;
    }
    // The window's requests the market logged after `seq`; the log's newest seq.
    int Sent(const Kind& kind, int64_t seq, int64_t* last = nullptr)
    {
        int count = 0;
        std::string body;
        bed.Market().Get("/admin/state?logAfter=" + std::to_string(seq), &body);
        const nlohmann::json state = nlohmann::json::parse(body, nullptr, false);
        if(last) {
            *last = state.value("requestsLastSeq", int64_t{0});
        }
        for(const nlohmann::json& entry : state["requests"]) {
            for(const char* request : kind.requests) {
                count += entry.value("request", "") == request ? 1 : 0;
            }
        }
        return count;
    }
    bool LoggedIn()
    {
        Client* client = bed.GetClient();
        return client && client->GetTradeConnecter().GetStatus() == eLS_LoginSuccess && client->IsReady();
    }
    void IdleLock()
    {
        wxMouseEvent click(wxEVT_LEFT_DOWN); // the idle time counts from here
        click.SetEventObject(&bed.Host().Frame());
        bed.Host().Frame().ProcessWindowEvent(click);
        m_idleNow += wxTimeSpan::Seconds(61);
        wxIdleEvent idle;
        idle.SetEventObject(wxTheApp);
        wxTheApp->ProcessEvent(idle);
    }
    // The boxes shown since `from`, by their messages.
    std::vector<wxString> BoxesSince(std::size_t from)
    {
        std::vector<wxString> said;
        const auto& seen = bed.Dialogs().Seen();
        for(std::size_t i = from; i < seen.size(); ++i) {
            if(!seen[i].message.empty() && !seen[i].message.Contains("No answer yet") &&
               (said.empty() || said.back() != seen[i].message)) {
                said.push_back(seen[i].message);
            }
        }
        return said;
    }
    bool Said(std::size_t from, const wxString& part)
    {
        for(const wxString& message : BoxesSince(from)) {
            if(message.Contains(part)) {
                return true;
            }
        }
        return false;
    }
    // What became of the request, in a box since `from` or on the password
    // dialog's line; or the success closed the window.
    bool Told(const Kind& kind, std::size_t from)
    {
        if(kind.modal && !kind.find()) {
            return true;
        }
        auto* password = dynamic_cast<ModifyPasswordDlg*>(kind.find());
        const wxString line = password ? password->GetTextCtrlMessage()->GetValue() : wxString();
        for(const char* part : {"carried out", "refused", "Success", "may have been"}) {
            if(Said(from, part) || line.Contains(part)) {
                return true;
            }
        }
        return false;
    }

    std::vector<Kind> Kinds();
    void RunCell(const Kind& kind, Event event);
    void AfterCell(const Kind& kind);

    TestBed bed;
    Trader trader;
    wxDateTime m_idleNow = wxDateTime::Now();
    wxString m_loginPassword;
    wxString m_moneyPassword;
    wxString m_changedPassword; // what a password change of the cell sent
    std::vector<std::unique_ptr<wxTimer>> m_whens;
};

std::vector<Kind> WaitingWindows::Kinds()
{
    const auto post = [this](const char* command) { bed.Host().SendMenuCommand(command); };
    const auto when = [this](auto ready, auto act) {
        // Acts on the window once it shows, from inside its loop; once.
        wxTimer* timer = m_whens.emplace_back(std::make_unique<wxTimer>()).get();
        timer->Bind(wxEVT_TIMER, [timer, ready, act](wxTimerEvent&) {
            if(auto* window = ready()) {
                timer->Stop();
                act(*window);
            }
        });
        timer->Start(10);
    };
    std::vector<Kind> kinds;
    kinds.push_back({"order dialog",
                     {1009},
                     {"ReqSetOrder"},
                     "new_buy_order",
                     [post] {
                         post("new_buy_order");
                         ASSERT_FALSE(OrderDialog::GetOpenDialogs().empty());
                         Click(OrderDialog::GetOpenDialogs().back()->GetDefaultItem());
                     },
                     [] {
                         const auto& open = OrderDialog::GetOpenDialogs();
                         return open.empty() ? nullptr : static_cast<wxWindow*>(open.back());
                     },
                     false});
    kinds.push_back({"quick panel",
                     {1009},
                     {"ReqSetOrder"},
                     "new_buy_order",
                     [this] {
                         TranscationPanel& panel = *bed.Plugin().GetTranscationPanel();
                         panel.SetSymbol(&*bed.Store().m_symbol_Info_table->GetIndexByPrimary().find(101));
                         panel.SendOrder('b');
                     },
                     [this] { return static_cast<wxWindow*>(bed.Plugin().GetTranscationPanel()); },
                     false});
    kinds.push_back({"binary panel",
                     {1009},
                     {"ReqSetOrder"},
                     "new_buy_order",
                     [this] {
                         bed.Plugin().ShowChartWindow(
                             *bed.Store().m_symbol_Info_table->GetIndexByPrimary().find(401), true);
                         MinTradeOrderPanel* panel =
                             bed.Plugin().GetChartViewMgr()->FindPanel("EURUSD")->GetMinTradePanel();
                         panel->SetOrder({{"timelimit", "60"}, {"direction", "b"}, {"invest", "100"}});
                     },
                     [this] {
                         ChartViewerPanel* chart = bed.Plugin().GetChartViewMgr()->FindPanel("EURUSD");
                         return chart ? static_cast<wxWindow*>(chart->GetMinTradePanel()) : nullptr;
                     },
                     false});
    kinds.push_back({"deposit",
                     {1039},
                     {"ReqInOutMoney"},
                     "in_money",
                     [this, post, when] {
                         when([] { return Modal<MoneyDialog>(); },
                              [this](MoneyDialog& dialog) {
                                  dialog.GetTextCtrlAmount()->ChangeValue("10");
                                  dialog.GetTextCtrlMoneyPassword()->ChangeValue(m_moneyPassword);
                                  Click(dialog.GetButtonOk());
                              });
                         post("in_money");
                     },
                     [] { return static_cast<wxWindow*>(Modal<MoneyDialog>()); }});
    kinds.push_back({"transfer",
                     {1111},
                     {"ReqMoveMoney"},
                     "transfer_Acc",
                     [this, post, when] {
                         when([] { return Modal<TransferAcc>(); },
                              [this](TransferAcc& dialog) {
                                  dialog.GetTextCtrlAmount()->ChangeValue("50.00");
                                  dialog.GetTextCtrlPassword()->ChangeValue(m_moneyPassword);
                                  Click(dialog.GetButtonOk());
                              });
                         post("transfer_Acc");
                     },
                     [] { return static_cast<wxWindow*>(Modal<TransferAcc>()); }});
    kinds.push_back({"main account",
                     {1109},
                     {"ReqMasterAccount"},
                     "change_MainAcc",
                     [post, when] {
                         when([] { return Modal<ChangeMainAcc>(); },
                              [](ChangeMainAcc& dialog) {
                                  // An account that is not the main one yet.
                                  const bool second = dialog.GetTextCtrlMainLine()->GetValue().Contains(
                                      wxString::FromUTF8("撮合二部"));
                                  Choose(dialog.GetComboBoxAccount(),
                                         wxString::FromUTF8(second ? "现货一部" : "撮合二部"));
                                  Click(dialog.GetButtonOk());
                              });
                         post("change_MainAcc");
                     },
                     [] { return static_cast<wxWindow*>(Modal<ChangeMainAcc>()); }});
    kinds.push_back({"surety",
                     {1122},
                     {"ReqSetSuretyMoney"},
                     "setsurety_Money",
                     [this, post, when] {
                         when([] { return Modal<SetSuretyMoney>(); },
                              [this](SetSuretyMoney& dialog) {
                                  dialog.GetTextCtrlAmount()->ChangeValue("6000");
                                  dialog.GetTextCtrlPassword()->ChangeValue(m_moneyPassword);
                                  Click(dialog.GetButtonOk());
                              });
                         post("setsurety_Money");
                     },
                     [] { return static_cast<wxWindow*>(Modal<SetSuretyMoney>()); }});
    for(const bool login : {true, false}) {
        kinds.push_back({login ? "login password" : "money password",
                         {1072},
                         {"ReqModifyPassword"},
                         "modify_password",
                         [this, post, when, login] {
                             when([] { return Modal<ModifyPasswordDlg>(); },
                                  [this, login](ModifyPasswordDlg& dialog) {
                                      wxString& now = login ? m_loginPassword : m_moneyPassword;
                                      const wxString next = login ? (now == "demo123" ? "demo456" : "demo123")
                                                                  : (now == "666666" ? "777777" : "666666");
                                      dialog.GetComboBoxKind()->SetSelection(login ? 1 : 0);
                                      dialog.GetTextCtrlOldPassword()->ChangeValue(now);
                                      dialog.GetTextCtrlNewPassword()->ChangeValue(next);
                                      dialog.GetTextCtrlConfirmPassword()->ChangeValue(next);
                                      m_changedPassword = next;
                                      Click(dialog.GetButtonOk());
                                  });
                             post("modify_password");
                         },
                         [] { return static_cast<wxWindow*>(Modal<ModifyPasswordDlg>()); },
                         true,
                         login});
    }
    kinds.push_back(
        {"pay port",
         {1067, 1069},
         {"ReqRegistPayPort", "ReqUnRegistPayPort"},
         "payport_regist",
         [this, post, when] {
             when(
                 [] {
                     PayPortRegistDlg* dialog = Modal<PayPortRegistDlg>();
                     return dialog && dialog->GetComboBoxMarket()->GetCount() == 4 ? dialog : nullptr;
                 },
                 [this](PayPortRegistDlg& dialog) {
                     Choose(dialog.GetComboBoxMarket(), "Energy");
                     if(dialog.GetMode() == 0) {
                         Choose(dialog.GetComboBoxChannel(), "Bankfor Direct");
                         dialog.GetTextCtrlCardNo()->ChangeValue("6222020000007777");
                         dialog.GetTextCtrlCardNoConfirm()->ChangeValue("6222020000007777");
                         dialog.GetTextCtrlAccountName()->ChangeValue(wxString::FromUTF8("交易员"));
                         dialog.GetTextCtrlIdCard()->ChangeValue("110101199202021234");
                     }
                     dialog.GetTextCtrlMoneyPassword()->ChangeValue(m_moneyPassword);
                     Click(dialog.GetButtonOk());
                 });
             post("payport_regist");
         },
         [] { return static_cast<wxWindow*>(Modal<PayPortRegistDlg>()); }});
    kinds.push_back({"goods financing",
                     {1133},
                     {"ReqFinancingGoods"},
                     "in_money",
                     [this, when] {
                         GoodsMgrPanel::ShowGoodsPage(&bed.Store(), &bed.Host().Manager(), nullptr);
                         GoodsMgrPanel* goods = nullptr;
                         Notebook* centre = bed.Host().Manager().GetCentreBook();
                         for(size_t page = 0; page < centre->GetPageCount(); ++page) {
                             goods = goods ? goods : dynamic_cast<GoodsMgrPanel*>(centre->GetPage(page));
                         }
                         ASSERT_NE(goods, nullptr);
                         when(
                             [goods] {
                                 return goods->IsWaiting() ||
                                                goods->GetGoodsPane()->GetModel()->GetCount() == 0
                                            ? nullptr
                                            : goods;
                             },
                             [when](GoodsMgrPanel& page) {
                                 when([] { return Modal<FinancingGoods>(); },
                                      [](FinancingGoods& dialog) {
                                          dialog.GetTextCtrlQuantity()->SetValue("1");
                                          Click(dialog.GetButtonOK());
                                      });
                                 FinancingGoodsModel& rows = *page.GetGoodsPane()->GetModel();
                                 unsigned int silver = 0;
                                 for(unsigned int row = 0; row < rows.GetCount(); ++row) {
                                     wxVariant sn;
                                     rows.GetValueByRow(sn, row, FinancingGoodsModel::eInventorySN);
                                     silver = sn.GetString() == "INV-AG-01" ? row : silver;
                                 }
                                 page.GetGoodsPane()->OpenFinancing(silver, FinancingGoodsRules::eApply);
                             });
                     },
                     [] { return static_cast<wxWindow*>(Modal<FinancingGoods>()); }});
    return kinds;
}

void WaitingWindows::RunCell(const Kind& kind, Event event)
{
    SCOPED_TRACE(std::string(kind.name) + " x " + kEventNames[event]);
    // The answer is held back until the window's box is up (and the lock
    // over it), then comes: carried out, or refused.
    const bool lost = event == eLinkDrop && kind.carriedOutWithTheLink;
    const bool late = event == eLateSuccess || event == eLateFailure || event == eIdleLock || lost;
    const auto answer = [&](const std::string& what) {
        for(int code : kind.answerCodes) {
            EXPECT_EQ(bed.Market().Post("/admin/" + what + (what.find('?') == std::string::npos ? "?" : "&") +
                                        "code=" + std::to_string(code)),
                      200);
        }
    };
    answer(late ? "answer?mode=hold" : "answer?mode=swallow");
    const auto release = [&] { answer(event == eLateFailure ? "release?error=31" : "release"); };
    int64_t seq = 0;
    Sent(kind, 0, &seq);
    const int kickedBefore = bed.Host().kicked;
    const std::size_t seenBefore = bed.Dialogs().Seen().size();
    std::size_t boxDepth = 0;
    wxWeakRef<wxDialog> box;
    std::size_t toldFrom = 0; // the boxes seen once it had timed out
    bool boxClosed = false;
    bool terminated = false;
    std::size_t kickBoxDepth = 0;
    wxWeakRef<wxWindow> frame(&bed.Host().Frame());
    std::chrono::steady_clock::time_point exitAsked;
    // The window's box that says no answer came; the password dialog says
    // it on its line.
    const auto timedOut = [&] {
        wxDialog* innermost = Innermost();
        auto* password = dynamic_cast<ModifyPasswordDlg*>(kind.find());
        if(MessageOf(innermost).Contains("No answer yet")) {
            box = innermost;
            boxDepth = Stack().Depth();
        } else if(!password || !password->IsUnsettled() || innermost != password) {
            return false;
        }
        toldFrom = bed.Dialogs().Seen().size();
        return true;
    };
    // Nothing came up over the box.
    const auto onTop = [&](const char* what) {
        if(box) {
            EXPECT_EQ(Innermost(), box.get()) << what;
        }
    };
    const auto closeBox = [&] {
        boxClosed = true;
        if(box) {
            box->EndModal(wxID_OK); // Return, as the trader presses it
        }
    };
    std::vector<Walk::Step> steps{{"sent", [] { return true; }, kind.send}, {"timed out", timedOut, [] {}}};
    switch(event) {
    case eLateSuccess:
    case eLateFailure:
    case eLinkDrop:
        if(event == eLinkDrop) {
            steps.push_back({"link dropped", [] { return true; },
                             [&] {
                                 const auto fronts = [&](const char* action) {
                                     for(const char* front : {"trade1", "trade2"}) {
                                         bed.Market().Post(std::string("/admin/front?name=") + front +
                                                           "&action=" + action);
                                     }
                                 };
                                 if(lost) {
                                     fronts("mute"); // carried out, its answer never sent
                                     release();
                                 }
                                 fronts("drop");
                                 if(lost) {
                                     fronts("unmute");
                                 }
                             }});
        }
        if(event != eLinkDrop) {
            steps.push_back({"answered", [] { return true; }, release});
        }
        steps.push_back({"settled under the box", [&] { return Waiting() == 0 && LoggedIn(); },
                         [&] {
                             onTop("the fate waits for the box");
                             closeBox();
                         }});
        break;
    case eKickOut:
        steps.push_back({"kicked", [] { return true; }, [&] { bed.Market().Post("/admin/kick?user=demo"); }});
        steps.push_back({"kick box", [&] { return bed.Host().kicked > kickedBefore; }, [] {}});
        break;
    case eIdleLock:
        steps.push_back({"locked", [] { return true; }, [&] { IdleLock(); }});
        steps.push_back(
            {"answered", [&] { return dynamic_cast<LockScreen*>(Innermost()) != nullptr; }, release});
        steps.push_back({"settled under the lock",
                         [&] { return dynamic_cast<LockScreen*>(Innermost()) && Waiting() == 0; },
                         [&] {
                             EXPECT_EQ(Stack().Depth(), boxDepth + (box ? 1 : 2)) << "nothing over the lock";
                             EXPECT_NE(kind.find(), nullptr) << "the window waits for the unlock";
                             auto* lock = dynamic_cast<LockScreen*>(Innermost());
                             lock->GetTextCtrlPassword()->ChangeValue(m_loginPassword);
                             lock->TryUnlock();
                         }});
        steps.push_back({"unlocked", [&] { return !Modal<LockScreen>(); },
                         [&] {
                             onTop("the fate waits for the box");
                             closeBox();
                         }});
        break;
    case eExit:
        steps.push_back({"exit", [] { return true; },
                         [&] {
                             exitAsked = std::chrono::steady_clock::now();
                             terminated = true;
                             bed.Host().Frame().RequestExit(); // as the host's SIGTERM handler does
                         }});
        steps.push_back({"closed",
                         [&] {
                             wxTheApp->ProcessIdle();
                             return !frame;
                         },
                         [] {}});
        break;
    }
    if(event != eKickOut && event != eExit) {
        // The fate is told once the box has closed; a window still open is
        // closed as the trader would, and every loop returns.
        steps.push_back({"told", [&] { return Told(kind, toldFrom); },
                         [&] {
                             if(wxWindow* window = kind.find(); window && window->IsTopLevel()) {
                                 window->Close();
                             }
                         }});
    }
    // Every box the trader is shown meanwhile is read and closed.
    wxTimer reader;
    reader.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxDialog* innermost = ModalStack::Of() ? ModalStack::Of()->Innermost() : nullptr;
        if(innermost && innermost->GetTitle() == "Notify") {
            kickBoxDepth = ModalStack::Of()->Depth();
        }
        if(innermost && innermost != box.get() && dynamic_cast<wxGenericMessageDialog*>(innermost) &&
           innermost->IsModal() && !MessageOf(innermost).Contains("No answer yet") &&
           ((toldFrom > 0 && !box) || boxClosed || event == eKickOut || event == eExit)) {
            innermost->EndModal(wxID_OK);
        }
    });
    reader.Start(20);
    Walk walk(std::move(steps));
    ASSERT_TRUE(PumpUntil([&] { return walk.Done(); }, 90s)) << "a loop runs on";
    reader.Stop();
    m_whens.clear();
    EXPECT_EQ(walk.Failed(), "") << "waited in vain at this step; boxes: " << [&] {
        std::string boxes;
        for(const wxString& said : BoxesSince(seenBefore)) {
            boxes += said.utf8_string() + " / ";
        }
        return boxes;
    }();
    EXPECT_EQ(Sent(kind, seq), 1) << "one request, never sent again";
    if(event == eExit) {
        EXPECT_TRUE(terminated);
        EXPECT_LT(std::chrono::steady_clock::now() - exitAsked, kExitLimit);
        return;
    }
    if(event == eKickOut) {
        // The kick-out's box came alone, once the window and its box had ended.
        EXPECT_EQ(kickBoxDepth, 1u);
        EXPECT_EQ(kind.modal ? kind.find() : nullptr, nullptr);
        ASSERT_TRUE(bed.Login("demo", m_loginPassword.utf8_string()));
    }
    if(event == eLateSuccess || event == eIdleLock || lost) {
        EXPECT_TRUE(Said(toldFrom, "carried out") || Said(toldFrom, "Success") ||
                    (kind.modal && !kind.find()));
        if(!m_changedPassword.empty()) {
            (m_changedPassword == "demo123" || m_changedPassword == "demo456" ? m_loginPassword
                                                                              : m_moneyPassword) =
                m_changedPassword;
        }
    }
    m_changedPassword.clear();
    answer("answer?mode=normal");
}

void WaitingWindows::AfterCell(const Kind& kind)
{
    // A command opens its window, the lock screen opens and closes, and
    // nothing runs that would keep the exit from closing the host.
    bool opened = false;
    bool locked = false;
    Walk walk(
        {{"command", [] { return true; }, [&] { bed.Host().SendMenuCommand(kind.command); }},
         {"its window", [&] { return Innermost() != nullptr || !OrderDialog::GetOpenDialogs().empty(); },
          [&] {
              opened = true;
              if(wxDialog* innermost = Innermost()) {
                  innermost->Close();
              } else {
                  OrderDialog::GetOpenDialogs().back()->Close();
              }
          }},
         {"lock", [&] { return Stack().Depth() == 0; }, [&] { bed.Host().SendMenuCommand("lockScreen"); }},
         {"lock screen", [&] { return Modal<LockScreen>() != nullptr; },
          [&] {
              locked = true;
              LockScreen* lock = Modal<LockScreen>();
              lock->GetTextCtrlPassword()->ChangeValue(m_loginPassword);
              lock->TryUnlock();
          }}});
    ASSERT_TRUE(PumpUntil([&] { return walk.Done(); }, 60s));
    EXPECT_EQ(walk.Failed(), "");
    EXPECT_TRUE(opened && locked);
    EXPECT_TRUE(PumpUntil([] { return OrderDialog::GetOpenDialogs().empty(); }));
    EXPECT_EQ(Stack().Depth(), 0u) << "the exit would wait for it";
}

} // namespace

TEST_F(WaitingWindows, NoWindowEndsUnderABoxAndNothingKeepsTheProgramFromEnding)
{
    for(const Kind& kind : Kinds()) {
        // Each row on the market of the scenario, with its passwords and money;
        // the exit comes back to it too.
        ASSERT_TRUE(Fresh());
        for(Event event : {eLateFailure, eLinkDrop, eKickOut, eLateSuccess, eExit, eIdleLock}) {
            RunCell(kind, event);
            if(event == eExit) {
                ASSERT_TRUE(Fresh());
            } else {
                AfterCell(kind);
            }
            if(HasFatalFailure()) {
                return;
            }
        }
    }
}
