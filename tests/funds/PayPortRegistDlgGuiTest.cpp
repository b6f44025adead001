// The pay-port registration dialog and the wait for the signing control:
// opening over the tables, "Ok" with its prompts, the answers on a clock of
// the test's own, the bank page after the push; then the registration and
// the cancellation on the logged-in test bed.
#include "EventPump.h"
#include "MoneyTestStore.h"
#include "ScopedEnv.h"
#include "ScratchFolder.h"
#include "TestBed.h"
#include "common/Colours.h"
#include "common/PluginEvents.h"
#include "connection/RequestNotify.h"
#include "frame/TessrinPlugin.h"
#include "funds/LabelDialog.h"
#include "funds/PayPortRegistDlg.h"
#include "funds/PayPortRegistPanel.h"
#include "funds/SignControlRegistrar.h"

#include <gtest/gtest.h>
#include <memory>
#include <pelmora/HostManager.h>
#include <pelmora/Notebook.h>
#include <platform/FakeBrowserLauncher.h>
#include <platform/FakeProcessLauncher.h>
#include <platform/SystemProcessLauncher.h>
#include <platform/WebPage.h>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace {

// Builds a command event with the control's id and itself as source, then processes it on the
// control. The handlers run at once, without an event loop. Passing wxEVT_COMBOBOX stands in for a
// user's choice in a combo box.
void Click(wxWindow* control, wxEventType type = wxEVT_BUTTON)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->ProcessWindowEvent(event);
}

// The text of the open wait window; empty when none is open.
wxString OpenWaitText()
{
    for(wxWindow* window : wxTopLevelWindows) {
        // Only a modal LabelDialog counts, so a wait window that has ended its modal loop but is
        // not yet destroyed reads as no window. The first static text child's label is returned.
        if(auto* wait = dynamic_cast<LabelDialog*>(window); wait && wait->IsModal()) {
            for(wxWindow* child : wait->GetChildren()) {
                if(auto* text = dynamic_cast<wxStaticText*>(child)) {
                    return text->GetLabelText();
                }
            }
        }
    }
    return wxString();
}

// Points PELMORA_BIN_DIR at one scratch folder and PELMORA_SIGN_CONTROLS at another, empty one.
// IsSignControlInstalled therefore starts false, and the tool path lies under the first folder.
// The scratch folders are declared before the ScopedEnv members, which read their paths in the
// initialiser list, so that member order must stay.
class SignControlRegistrarTest : public ::testing::Test
{
protected:
    SignControlRegistrarTest()
        : m_bin("PELMORA_BIN_DIR", m_binFolder.Path()),
          m_controls("PELMORA_SIGN_CONTROLS", m_registry.Path()),
          m_frame(new wxFrame(nullptr, wxID_ANY, "owner"))
    {
        // A shown owner frame gives the wait window a parent for its modal loop.
        m_frame->Show();
    }
    // Destroy, not delete, because wx top-level windows are removed through the app's
    // pending-deletion list.
    ~SignControlRegistrarTest() override { m_frame->Destroy(); }

    ScratchFolder m_binFolder;
    ScratchFolder m_registry;
    ScopedEnv m_bin;
    ScopedEnv m_controls;
    wxFrame* m_frame;
    FakeProcessLauncher m_launcher;
};

// The fake launcher records the call instead of running anything. The program is the bin folder
// plus "/Varnel", started with the "runas" verb and the shown argument list.
TEST_F(SignControlRegistrarTest, StartsTheToolByFullPathWithTheOwnProcessIdAsRunas)
{
    SignControlRegistrar registrar(m_launcher);
    EXPECT_TRUE(registrar.StartTool().Started());
    ASSERT_EQ(1u, m_launcher.calls.size());
    const FakeProcessLauncher::Call& call = m_launcher.calls[0];
    EXPECT_EQ("runas", call.verb);
    EXPECT_EQ(m_binFolder.Path() + "/Varnel", call.program);
    EXPECT_EQ((std::vector<wxString>{"/n", "4242", "/p", "Regist"}), call.arguments);
    EXPECT_FALSE(IsSignControlInstalled()) << "the scratch registry is empty";

    // A start that the launcher reports as file-not-found makes Started() false.
    m_launcher.startResult = ShellResult::kFileNotFound;
    EXPECT_FALSE(registrar.StartTool().Started()) << "a failed start is reported to the caller";
}

// foundAt is the check on which the installed test first answers yes. The text reads "Regist
// Varnel" on the first tick and "Please Wait ... n" on later ones, where n is the tick number less
// one. A control found on the eleventh check still succeeds. Never found means eleven checks, the
// text "Please Wait ... 10" and one failure notice.
TEST_F(SignControlRegistrarTest, WaitCountsInTheTextFailsOnTheEleventhTickUnlessFound)
{
    struct Case
    {
        const char* name;
        int foundAt; // 0: never
        int checks;
        std::vector<wxString> notices;
        wxString textAtLastCheck;
    };
    const wxString failed = "Regist Varnel Failed! Please Regist Use IE";
    const Case cases[] = {
        {"found at the first tick", 1, 1, {}, "Regist Varnel"},
        {"found at the fourth", 4, 4, {}, "Please Wait ... 3"},
        {"found at the eleventh: no failure", 11, 11, {}, "Please Wait ... 10"},
        {"never found", 0, 11, {failed}, "Please Wait ... 10"},
    };
    for(const Case& c : cases) {
        SignControlRegistrar registrar(m_launcher);
        // 5 ms ticks keep the eleven checks of a failing wait short.
        registrar.SetIntervalMs(5);
        int checks = 0;
        wxString textAtLastCheck;
        // Records the wait window's text at each check, which also proves the window is open and
        // modal while the checks run.
        registrar.SetInstalledCheck([&] {
            ++checks;
            textAtLastCheck = OpenWaitText();
            return checks == c.foundAt;
        });
        std::vector<wxString> notices;
        // Replaces the real failure box, so nothing blocks. The notice must be parented on the
        // wait window, not on the frame.
        registrar.SetFailureNotice([&](wxWindow* parent, const wxString& text) {
            EXPECT_TRUE(dynamic_cast<LabelDialog*>(parent)) << "over the wait window";
            notices.push_back(text);
        });
        // Wait returns only once the wait window has closed, as the last check of the case
        // confirms.
        registrar.Wait(m_frame);
        EXPECT_EQ(c.checks, checks) << c.name;
        EXPECT_EQ(c.notices, notices) << c.name;
        EXPECT_EQ(c.textAtLastCheck, textAtLastCheck) << c.name;
        EXPECT_TRUE(OpenWaitText().empty()) << c.name << ": the wait window is gone";
    }
}

// The dialog over a store as the client fills it, with everything it
// reaches outside itself recorded.
class PayPortRegistDlgTest : public ::testing::Test
{
protected:
    // Two CNY pay ports: kOstrel asks for a bank password with complete flag '0', and kLater asks
    // for none with flag '1'.
    static constexpr int kOstrel = 1;
    static constexpr int kLater = 3; // completed later, no bank password

    PayPortRegistDlgTest()
    {
        market.AddAccount(11, "Spot");
        AddPort(kOstrel, "Direct", "Ostrel Bank", "Ostrel", true, '0');
        AddPort(kLater, "Third", "Veluna", "Veluna", false, '1');
    }
    // Resetting in the body destroys the dialog before any member, so the service lambdas and the
    // registry it holds still point at live objects while it goes.
    ~PayPortRegistDlgTest() override { dialog.reset(); }

    void AddPort(int id, const char* channel, const char* bank, const char* code, bool password,
                 char complete)
    {
        sys_PayPort port;
        port.sysPayPortId = id;
        port.channelName = channel;
        port.bankName = bank;
        port.payPortCode = code;
        port.currency = "CNY";
        port.needBankPassword = password ? 1 : 0;
        port.completeFlag = complete;
        // ASSERT only returns from this helper; the failure is still recorded on the test.
        ASSERT_TRUE(market.store.m_sys_PayPort_table->Insert(port).second);
    }
    // Upserts, so a second call for the same pay port replaces the state. The key 4294967297 and
    // suffix "01" appear as the seat "4294967297:01". The stored identity type '3' shows as
    // selection 2, just as selection 5 is sent as '6': the character is the selection plus one.
    void Register(int sysPayPortId, char state)
    {
        user_Payport registration;
        registration.sysPayPortId = sysPayPortId;
        registration.payportKey = 4294967297;
        registration.seatSuffix = "01";
        registration.registState = state;
        registration.currency = "CNY";
        registration.cardNumber = "6222020000001234";
        registration.accountName = "Trader Name";
        registration.identityType = '3';
        registration.identityNumber = "110101199001011234";
        market.store.m_user_Payport_table->Upsert(registration);
    }
    const user_Account& Account()
    {
        // Returns a reference into the table's primary index; GetLoginInfo must succeed, or the
        // dialog's account checks fail.
        const user_Account& account = *market.store.m_user_Account_table->GetIndexByPrimary().find(11);
        EXPECT_TRUE(account.GetLoginInfo(&market.store));
        return account;
    }

    PayPortRegistDlg& Open()
    {
        // Assigning destroys any dialog from an earlier case first. Clock, notify registry,
        // message box and services are all set before InitDialog, because every test counts what
        // the dialog does from its opening on.
        dialog = std::make_unique<PayPortRegistDlg>(nullptr, &market.store, Account());
        dialog->SetClock([this] { return now; });
        dialog->SetRequestNotify(&registry);
        dialog->GetMessageLine().SetBoxFunction(
            [this](const wxString& message, const wxString&) { boxes.push_back(message); });
        PayPortRegistDlg::Services services;
        // Records every request, even refused ones, and returns -1 while sendFails is set,
        // otherwise the next id from 700.
        services.regist = [this](sFFixRegistPayPort& request) {
            regists.push_back(request);
            return sendFails ? -1 : nextId++;
        };
        services.unRegist = [this](sFFixUnRegistPayPort& request) {
            unRegists.push_back(request);
            return sendFails ? -1 : nextId++;
        };
        // -1 means the query was refused; otherwise a fresh id counts as a query that left.
        services.queryUserPayPorts = [this] {
            ++userQueries;
            return userQueryLeaves ? nextId++ : -1;
        };
        // -1 by default, so the lists come straight from the tables; a real id makes the dialog
        // wait for that answer.
        services.querySysPayPorts = [this] { return sysQueryId; };
        // Always fills "135790"; promptAnswer decides between OK and cancel.
        services.askBankPassword = [this](wxWindow*, wxString& password) {
            ++prompts;
            password = "135790";
            return promptAnswer;
        };
        services.confirm = [this](wxWindow*, const wxString& caption, const wxString& message) {
            confirmations.push_back(caption + "|" + message);
            return confirmAnswer;
        };
        services.showPayPortPage = [this](const user_AttPay& page) { pages.push_back(page.bankUrl); };
        services.signControlInstalled = [this] { return controlInstalled; };
        // Stands in for the signing tool: afterwards the control counts as installed exactly when
        // controlAppears is set.
        services.registSignControl = [this](wxWindow* parent) {
            EXPECT_EQ(parent, dialog.get());
            ++signControlRegistrations;
            controlInstalled = controlAppears;
        };
        services.browser = [this]() -> BrowserLauncher* { return &browser; };
        dialog->SetServices(services);
        dialog->InitDialog();
        return *dialog;
    }
    void Fill(const char* card, const char* confirm, const char* password = "666666")
    {
        // ChangeValue sends no text event, so filling never triggers the dialog's own handlers.
        dialog->GetTextCtrlCardNo()->ChangeValue(card);
        dialog->GetTextCtrlCardNoConfirm()->ChangeValue(confirm);
        dialog->GetTextCtrlAccountName()->ChangeValue(wxString::FromUTF8("演示用户"));
        // Index 5 is sent as identity type '6'.
        dialog->GetComboBoxIdType()->SetSelection(5);
        dialog->GetTextCtrlIdCard()->ChangeValue("110101199001011234");
        dialog->GetTextCtrlMoneyPassword()->ChangeValue(password);
    }
    void ChooseChannel(const char* channel)
    {
        // SetStringSelection sends no event, so the combo-box event is fired by hand to make the
        // dialog react.
        dialog->GetComboBoxChannel()->SetStringSelection(channel);
        Click(dialog->GetComboBoxChannel(), wxEVT_COMBOBOX);
    }
    wxString Line() const { return dialog->GetTextCtrlMessage()->GetValue(); }
    wxString LastBox() const { return boxes.empty() ? wxString() : boxes.back(); }
    std::size_t Registrations() const
    {
        // Counts every row of the user pay-port table, whatever its pay port or state.
        return market.store.m_user_Payport_table->GetIndexByPrimary().size();
    }

    MoneyTestStore market;
    // A fixed clock that only the test moves. The registry reads the same clock, so deadlines and
    // time-outs are all in test time.
    wxDateTime now = wxDateTime(9, wxDateTime::Dec, 2026, 10, 0, 0);
    RequestNotify registry{[this] { return now; }};
    std::unique_ptr<PayPortRegistDlg> dialog;
    FakeBrowserLauncher browser;
    std::vector<wxString> boxes;
    std::vector<sFFixRegistPayPort> regists;
    std::vector<sFFixUnRegistPayPort> unRegists;
    std::vector<wxString> confirmations;
    std::vector<wxString> pages;
    int nextId = 700;
    int sysQueryId = -1;
    int userQueries = 0;
    int prompts = 0;
    int signControlRegistrations = 0;
    bool userQueryLeaves = true;
    bool sendFails = false;
    bool promptAnswer = true;
    bool confirmAnswer = true;
    bool controlInstalled = false;
    bool controlAppears = false;
};

TEST_F(PayPortRegistDlgTest, OpensInTheModeOfTheRegistrationWithItsFields)
{
    struct Case
    {
        const char* name;
        char state; // 0: no registration
        const char* title;
        const char* card;
        int idType;
        const char* seat;
        bool editable;
    };
    const Case cases[] = {
        {"no registration", 0, "[Regist : Trader Name]", "", 0, "", true},
        {"no registration, the user's own seat", 'S', "[Regist : Trader Name]", "", 0, "10015", true},
        {"registered, not completed", '1', "[Regist : Trader Name]", "6222020000001234", 2, "4294967297:01",
         true},
        {"registered", '2', "[UnRegist : Trader Name]", "6222020000001234", 2, "4294967297:01", false},
    };
    // The seat number is reset on each case, so only the 'S' case shows seat 10015. The
    // registrations from the '1' case are overwritten by the '2' case's upsert.
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        userQueries = 0;
        market.store.m_user_Account_table->Modify(
            11, [&c](user_Account& account) { account.seatNumber = c.state == 'S' ? 10015 : 0; });
        Open();
        EXPECT_EQ(userQueries, 1) << "the user's pay ports are asked for";
        // Inserted after opening, so the fields must follow the table change that plays the
        // query's answer.
        if(c.state == '1' || c.state == '2') {
            Register(kLater, c.state); // the query's answer
        }
        EXPECT_EQ(dialog->GetTitle(), c.title);
        EXPECT_EQ(dialog->GetButtonOk()->GetLabel(), c.state == '2' ? "UnRegist" : "Regist");
        EXPECT_TRUE(dialog->GetButtonOk()->IsEnabled());
        EXPECT_EQ(dialog->GetComboBoxMarket()->GetValue(), "Spot");
        const bool registered = c.state == '1' || c.state == '2';
        EXPECT_EQ(dialog->GetComboBoxChannel()->GetValue(), registered ? "Third" : "Direct");
        EXPECT_EQ(dialog->GetComboBoxChannel()->GetCount(), 2u);
        EXPECT_EQ(dialog->GetTextCtrlCardNo()->GetValue(), c.card);
        EXPECT_EQ(dialog->GetTextCtrlCardNoConfirm()->GetValue(), c.card);
        EXPECT_EQ(dialog->GetComboBoxIdType()->GetSelection(), c.idType);
        EXPECT_EQ(dialog->GetComboBoxIdType()->GetCount(), 6u);
        EXPECT_EQ(dialog->GetTextCtrlSitNo()->GetValue(), c.seat);
        // The whole form is editable except while registered; the money password stays enabled in
        // both modes because both sends need it.
        for(wxWindow* control : std::initializer_list<wxWindow*>{
                dialog->GetComboBoxChannel(), dialog->GetComboBoxBank(), dialog->GetTextCtrlCardNo(),
                dialog->GetTextCtrlCardNoConfirm(), dialog->GetTextCtrlAccountName(),
                dialog->GetComboBoxIdType(), dialog->GetTextCtrlIdCard()}) {
            EXPECT_EQ(control->IsEnabled(), c.editable);
        }
        EXPECT_TRUE(dialog->GetTextCtrlMoneyPassword()->IsEnabled());
    }
}

TEST_F(PayPortRegistDlgTest, AStaleRegistrationGoesOnlyWhenTheQueryLeft)
{
    // With the user query refused, the stale registration stays and the dialog opens in mode 1.
    // With the query left, the row is dropped and mode 0 follows. The second pass upserts the row
    // again before opening.
    for(const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "the query left" : "the query was refused");
        Register(kOstrel, '2');
        userQueryLeaves = leaves;
        userQueries = 0;
        Open();
        EXPECT_EQ(userQueries, 1);
        EXPECT_EQ(Registrations(), leaves ? 0u : 1u);
        EXPECT_EQ(dialog->GetMode(), leaves ? 0 : 1);
    }

    // The market's pay ports asked for: the lists come with the answer.
    market.store.m_sys_PayPort_table->Modify(kOstrel,
                                             [](sys_PayPort& port) { port.channelName = "Direct 2"; });
    sysQueryId = 900;
    Open();
    EXPECT_EQ(dialog->GetPayPortQueryId(), 900);
    EXPECT_TRUE(registry.IsWaiting(900));
    EXPECT_EQ(dialog->GetComboBoxChannel()->GetCount(), 0u);
    registry.NotifyResponse(900, 0, "");
    EXPECT_EQ(dialog->GetComboBoxChannel()->GetCount(), 2u);
    EXPECT_EQ(dialog->GetComboBoxChannel()->GetString(0), "Direct 2");
}

// Prompt count traced over the clicks: the card mismatch asks nothing (0). The cancelled prompt
// makes 1, the refused confirmation 2, the refused send 3 and the sent request 4. The final click
// on "Third" leaves it at 4.
TEST_F(PayPortRegistDlgTest, OkChecksAsksTheBankPasswordConfirmsThenSends)
{
    Open();
    ASSERT_EQ(dialog->GetComboBoxBank()->GetValue(), "Ostrel Bank");

    // Failures stop before any prompt.
    Fill("6222a", "6222A");
    Click(dialog->GetButtonOk());
    // Only the ending is compared, since the box text starts with a bracketed prefix.
    EXPECT_TRUE(LastBox().EndsWith("]Confirm bank card error!")) << LastBox();
    EXPECT_EQ(prompts, 0);

    // A cancelled bank password sends nothing and asks nothing more.
    Fill("6222020000009999", "6222020000009999");
    promptAnswer = false;
    Click(dialog->GetButtonOk());
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(confirmations.empty());
    EXPECT_TRUE(regists.empty());
    EXPECT_TRUE(dialog->GetButtonOk()->IsEnabled());

    // "No" sends nothing either.
    promptAnswer = true;
    confirmAnswer = false;
    Click(dialog->GetButtonOk());
    ASSERT_EQ(confirmations.size(), 1u);
    // Caption and message joined by "|" by the confirm service, with the text kept exactly as the
    // dialog builds it.
    EXPECT_EQ(confirmations[0], wxString::FromUTF8("Regist|Are uou sure Regist Account[Trader Name]?\n\n     "
                                                   "Channel: [Direct]\n\n     Bank: [Ostrel Bank]\n\n     "
                                                   "Card Number: [6222020000009999]"));
    EXPECT_TRUE(regists.empty());

    // A refused send is reported; then one that leaves waits with "Ok" disabled.
    confirmAnswer = true;
    sendFails = true;
    Click(dialog->GetButtonOk());
    EXPECT_TRUE(LastBox().EndsWith("]Send Command Failed!")) << LastBox();
    EXPECT_FALSE(dialog->IsWaitting());
    sendFails = false;
    Click(dialog->GetButtonOk());
    // The refused send was still recorded by the service, hence two entries.
    ASSERT_EQ(regists.size(), 2u) << "the refused one and this one";
    EXPECT_EQ(std::string(regists.back().bankPassword), "135790");
    EXPECT_EQ(regists.back().sysPayPortId, kOstrel);
    EXPECT_EQ(regists.back().identityType, '6');
    EXPECT_EQ(std::string(regists.back().accountName), "演示用户");
    EXPECT_TRUE(dialog->IsWaitting());
    EXPECT_FALSE(dialog->GetButtonOk()->IsEnabled());
    EXPECT_TRUE(registry.IsWaiting(dialog->GetWaitRequestId()));
    // The registration's wait is registered with a deadline five seconds after the send, on the
    // test clock.
    EXPECT_EQ(registry.GetDeadline(dialog->GetWaitRequestId()), now + wxTimeSpan::Milliseconds(5000));

    // A pay port without the bank-password flag asks nothing.
    registry.NotifyResponse(dialog->GetWaitRequestId(), 86, "registered already");
    PumpEvents();
    ChooseChannel("Third");
    EXPECT_EQ(dialog->GetComboBoxBank()->GetValue(), "Veluna");
    // The newly chosen pay port has no registration, so the card and the other fields are cleared.
    EXPECT_TRUE(dialog->GetTextCtrlCardNo()->IsEmpty()) << "no registration here: the fields are cleared";
    Fill("6222020000009999", "6222020000009999");
    Click(dialog->GetButtonOk());
    EXPECT_EQ(prompts, 4);
    ASSERT_EQ(regists.size(), 3u);
    EXPECT_EQ(regists.back().sysPayPortId, kLater);
    EXPECT_EQ(std::string(regists.back().bankPassword), "");
}

TEST_F(PayPortRegistDlgTest, WithoutPayPortsOkDoesNothing)
{
    auto& ports = *market.store.m_sys_PayPort_table;
    // Begin is taken afresh each pass, because Remove invalidates the iterator it was given.
    while(!ports.GetIndexByPrimary().empty()) {
        ASSERT_TRUE(ports.Remove(ports.GetIndexByPrimary().begin()));
    }
    Open();
    Fill("1", "2");
    Click(dialog->GetButtonOk());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Line().empty());
    EXPECT_TRUE(regists.empty() && unRegists.empty());
}

TEST_F(PayPortRegistDlgTest, AnswersEndOnlyTheirOwnWaitWithTheirTexts)
{
    // An empty line means the answer is expected as a box ending in "]server text[code]", with Ok
    // enabled again. removed means the registration row is gone after the answer. Code 92 keeps
    // the row; code 85 drops it and refreshes the dialog into mode 0.
    struct Case
    {
        const char* name;
        const char* channel;
        char registered; // 0: none
        int code;
        const char* line; // empty: a box
        bool removed;
    };
    const Case cases[] = {
        {"registration", "Direct", 0, 0, "Regist Apply Success[0]", false},
        {"registration completed later", "Third", 0, 0, "Regist Apply Success, Please Wait ...[0]", false},
        {"cancellation", "Third", '2', 0, "UnRegist Apply Success, Please Wait ...[0]", true},
        {"cancellation refused", "Third", '2', 92, "", false},
        {"cancellation of a registration the server lacks", "Third", '2', 85, "", true},
    };
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registration set up for the case must survive opening; a query that left would drop
        // it.
        userQueryLeaves = false; // the registrations stay while opening
        if(c.registered != 0) {
            Register(kLater, c.registered);
        }
        sysQueryId = 900;
        Open();
        // Answers the opening pay-port query so the channel list is filled before a channel is
        // chosen.
        registry.NotifyResponse(900, 0, "");
        ChooseChannel(c.channel);
        Fill("6222020000009999", "6222020000009999");
        // Reset here, so only queries the answer causes are counted.
        userQueries = 0;
        // Sent late in the opening query's 100 s: that query's time-out comes first.
        now += wxTimeSpan::Seconds(99);
        Click(dialog->GetButtonOk());
        const int id = dialog->GetWaitRequestId();
        ASSERT_TRUE(dialog->IsWaitting());
        registry.CheckTimeOut(now + wxTimeSpan::Milliseconds(1500));
        EXPECT_TRUE(dialog->IsWaitting()) << "the opening query's time-out leaves the wait alone";
        // An id the dialog never sent must leave its wait alone.
        registry.NotifyResponse(id + 1000, 0, ""); // another request's answer
        EXPECT_TRUE(dialog->IsWaitting());

        boxes.clear();
        registry.NotifyResponse(id, c.code, c.code == 0 ? "" : "server text");
        PumpEvents();
        EXPECT_FALSE(dialog->IsWaitting());
        if(*c.line != 0) {
            EXPECT_TRUE(Line().EndsWith(c.line)) << Line();
            EXPECT_EQ(dialog->GetTextCtrlMessage()->GetForegroundColour(), *wxBLUE);
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_TRUE(LastBox().EndsWith(wxString::Format("]server text[%d]", c.code))) << LastBox();
            EXPECT_TRUE(dialog->GetButtonOk()->IsEnabled());
        }
        // No row remains when the case removes it or never had one, and only then is the user's
        // pay-port list asked for again.
        EXPECT_EQ(Registrations(), c.removed || c.registered == 0 ? 0u : 1u);
        EXPECT_EQ(userQueries, c.removed || c.registered == 0 ? 1 : 0) << "asked again when none is left";
        if(c.code == 85) {
            EXPECT_EQ(dialog->GetMode(), 0) << "refreshed";
        }
        // A late answer changes nothing.
        registry.NotifyResponse(id, 0, "");
        PumpEvents();
        EXPECT_EQ(userQueries, c.removed || c.registered == 0 ? 1 : 0);
    }

    // The time-out of the awaited request: it may still be carried out, so
    // "Ok" sends nothing until its late answer tells, as in every money window.
    sysQueryId = -1;
    Open();
    Fill("6222020000009999", "6222020000009999");
    Click(dialog->GetButtonOk());
    const int timedOut = dialog->GetWaitRequestId();
    boxes.clear();
    // Checked exactly at the deadline of send time plus 5000 ms, and the request counts as timed
    // out, so a deadline equal to the checked time has passed.
    registry.CheckTimeOut(now + wxTimeSpan::Milliseconds(5000));
    PumpEvents();
    EXPECT_TRUE(dialog->IsUnsettled());
    EXPECT_TRUE(LastBox().EndsWith("]No answer yet: the request may still be carried out; check the Account "
                                   "page before you send it again"))
        << LastBox();
    EXPECT_FALSE(dialog->GetButtonOk()->IsEnabled());
    const std::size_t sends = regists.size();
    // While unsettled, Ok is disabled and a click on it sends nothing.
    Click(dialog->GetButtonOk());
    EXPECT_EQ(regists.size(), sends);
    // The late answer with code 86 settles the wait and enables Ok again.
    registry.NotifyResponse(timedOut, 86, "registered already");
    PumpEvents();
    EXPECT_FALSE(dialog->IsUnsettled());
    EXPECT_TRUE(dialog->GetButtonOk()->IsEnabled());

    // Closing while waiting drops every wait of the dialog's; the request's
    // own goes on, and its answer tells the closed dialog nothing.
    Click(dialog->GetButtonOk());
    ASSERT_TRUE(dialog->IsWaitting());
    const int closed = dialog->GetWaitRequestId();
    // Closing drops the dialog's own waits, yet one entry stays in the registry, and answering it
    // adds no box.
    dialog->Close();
    EXPECT_FALSE(dialog->IsWaitting());
    EXPECT_EQ(registry.GetCount(), 1u);
    const std::size_t said = boxes.size();
    registry.NotifyResponse(closed, 0, "");
    PumpEvents();
    EXPECT_EQ(boxes.size(), said);
    EXPECT_TRUE(Line().EndsWith(": waiting for the market's answer")) << Line();
}

TEST_F(PayPortRegistDlgTest, TheBankPageOpensAfterTheChangeReturnedThenTheDialogEnds)
{
    struct Case
    {
        const char* name;
        int payPort;
        const char* url;
        bool installed;
        bool appears; // after the signing tool ran
        int registrations;
        bool shown;
        bool ends;
        bool browser;
    };
    // Each case inserts an AttPay row while the modal loop runs. A signing-control registration is
    // expected only for kOstrel without the control. When the control is still missing after it,
    // the page goes to the browser, first named as "iexplore.exe" and then the default one, and
    // the dialog stays open (-1). An empty address or unknown pay port shows nothing and ends
    // nothing.
    const Case cases[] = {
        {"another bank", kLater, "http://bank.test/sign?qianyue=1", false, false, 0, true, true, false},
        {"Ostrel with the control", kOstrel, "http://bank.test/sign?qianyue=1", true, false, 0, true, true,
         false},
        {"Ostrel, control registered", kOstrel, "http://bank.test/sign?qianyue=1", false, true, 1, true, true,
         false},
        {"Ostrel, control still missing", kOstrel, "http://bank.test/sign?qianyue=1", false, false, 1, false,
         false, true},
        {"empty address", kLater, "", false, false, 0, false, false, false},
        {"unknown pay port", 99, "http://bank.test/sign?qianyue=1", false, false, 0, false, false, false},
    };
    // Increased on every case, so each upsert adds a new row instead of replacing the last.
    int attPayId = 0;
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controlInstalled = c.installed;
        controlAppears = c.appears;
        signControlRegistrations = 0;
        pages.clear();
        browser.namedCalls.clear();
        browser.defaultCalls.clear();
        Open();
        int result = 0;
        bool shownDuringChange = false;
        // Runs inside ShowModal's loop. The upsert is the change, and anything shown or registered
        // before Upsert returns would mean the dialog acted inside the table's notification; the
        // case expects it to defer.
        dialog->CallAfter([&] {
            user_AttPay page;
            page.attPayId = ++attPayId;
            page.sysPayPortId = c.payPort;
            page.bankUrl = c.url;
            market.store.m_user_AttPay_table->Upsert(page);
            shownDuringChange = !pages.empty() || signControlRegistrations > 0;
            // Ends the loop where the dialog does not.
            wxTheApp->CallAfter([&] {
                PumpUntil([&] { return !dialog->IsModal() || !browser.defaultCalls.empty(); },
                          std::chrono::milliseconds(c.registrations > 0 ? 3000 : 300));
                if(dialog->IsModal()) {
                    dialog->EndModal(-1);
                }
            });
        });
        result = dialog->ShowModal();
        EXPECT_FALSE(shownDuringChange);
        EXPECT_EQ(signControlRegistrations, c.registrations);
        EXPECT_EQ(pages.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(result, c.ends ? wxID_CANCEL : -1);
        if(c.browser) {
            ASSERT_EQ(browser.namedCalls.size(), 1u);
            EXPECT_EQ(browser.namedCalls[0].browser, "iexplore.exe");
            EXPECT_EQ(browser.namedCalls[0].url, "http://bank.test/sign?qianyue=1");
            EXPECT_EQ(browser.defaultCalls, std::vector<wxString>{"http://bank.test/sign?qianyue=1"});
        } else {
            EXPECT_TRUE(browser.namedCalls.empty() && browser.defaultCalls.empty());
        }
    }
}

TEST_F(PayPortRegistDlgTest, AtUnloadItLetsGoOfTheTablesAndItsWaits)
{
    sysQueryId = 900;
    Open();
    // Opening hooks one action trigger on the AttPay table.
    EXPECT_EQ(market.store.m_user_AttPay_table->GetActionTriggerCount(), 1u);
    wxCommandEvent unplug(wxEVT_PLUGIN_UNPLUG);
    // The unplug event drops all the registry's waits and the triggers on all three tables. A
    // registration added after it, followed by RefreshAll, leaves mode 0, so the dialog reads no
    // table any more.
    wxTheApp->ProcessEvent(unplug);
    EXPECT_EQ(registry.GetCount(), 0u);
    for(std::size_t count : {market.store.m_user_AttPay_table->GetActionTriggerCount(),
                             market.store.m_user_Payport_table->GetActionTriggerCount(),
                             market.store.m_sys_PayPort_table->GetActionTriggerCount()}) {
        EXPECT_EQ(count, 0u);
    }
    Register(kOstrel, '2');
    dialog->RefreshAll();
    EXPECT_EQ(dialog->GetMode(), 0) << "nothing is read any more";
}

TEST_F(PayPortRegistDlgTest, AnUnloadDuringTheSigningControlWaitEndsBothLoops)
{
    Open();
    FakeProcessLauncher launcher;
    bool waited = false;
    // Real default services, except that the control never counts as installed and pages are
    // recorded instead of opened.
    PayPortRegistDlg::Services services = PayPortRegistDlg::DefaultServices();
    services.signControlInstalled = [] { return false; };
    services.showPayPortPage = [this](const user_AttPay& page) { pages.push_back(page.bankUrl); };
    // Runs a real registrar whose check always fails, and queues an unplug inside its wait. The
    // unplug must end both the wait window's loop and the dialog's modal loop, after which Wait
    // returns and sets waited.
    services.registSignControl = [&](wxWindow* parent) {
        SignControlRegistrar registrar(launcher);
        registrar.SetInstalledCheck([] { return false; });
        wxTheApp->CallAfter([] {
            wxCommandEvent unplug(wxEVT_PLUGIN_UNPLUG);
            wxTheApp->ProcessEvent(unplug);
        });
        registrar.Wait(parent);
        waited = true;
    };
    dialog->SetServices(services);
    dialog->CallAfter([this] {
        user_AttPay page;
        page.attPayId = 5;
        page.sysPayPortId = kOstrel;
        page.bankUrl = "http://bank.test/sign?qianyue=1";
        market.store.m_user_AttPay_table->Upsert(page);
    });
    // Fails the test and ends the dialog if the loops are still running after 10 s, so a hang
    // cannot block the run.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        ADD_FAILURE() << "the loops did not end";
        dialog->EndModal(-1);
    });
    guard.StartOnce(10000);
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(OpenWaitText().empty());
    EXPECT_TRUE(pages.empty());
}

// The dialog as the trader meets it: opened from the hold-detail pane's
// command, sent through the plug-in, library and market, the bank pages
// served by the market, the signing control registered by the signing tool.
class PayPortRegistOnTheBed : public ::testing::Test
{
protected:
    static PayPortRegistDlg* OpenDialog()
    {
        for(wxWindow* window : wxTopLevelWindows) {
            // Only the modal registration dialog is returned; a closed one still listed as a
            // top-level window is skipped.
            if(auto* dialog = dynamic_cast<PayPortRegistDlg*>(window); dialog && dialog->IsModal()) {
                return dialog;
            }
        }
        return nullptr;
    }
    // Sends the command, then runs `act` on the modal dialog it opens; a
    // guard ends a loop that would not end. False when none opened.
    bool RunCommand(const std::function<void(PayPortRegistDlg&)>& act)
    {
        bool opened = false;
        // Ninety seconds leaves room for the real signing tool's wait plus the page loads.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            ADD_FAILURE() << "the registration dialog did not end";
            if(PayPortRegistDlg* dialog = OpenDialog()) {
                dialog->EndModal(-1);
            }
        });
        guard.StartOnce(90000);
        // Queued before the command, so it runs inside the dialog's modal loop once the dialog is
        // shown. SendMenuCommand returns only after that loop ends, which is why opened can be
        // read afterwards.
        wxTheApp->CallAfter([&] {
            if(PayPortRegistDlg* dialog = OpenDialog()) {
                opened = true;
                act(*dialog);
            }
        });
        bed.Host().SendMenuCommand("payport_regist");
        return opened;
    }
    // The bank password prompt, then "Yes" in the confirmation box.
    void ScriptPasswordAndYes(const wxString& password)
    {
        // An empty password queues no prompt answer, for pay ports that ask for none. Each answer
        // is matched by dialog type, so the password prompt and the Yes box cannot take each
        // other's script.
        if(!password.empty()) {
            bed.Dialogs().Answer(
                [password](wxDialog& dialog) {
                    static_cast<wxPasswordEntryDialog&>(dialog).SetValue(password);
                    return wxID_OK;
                },
                [](wxDialog& dialog) { return dynamic_cast<wxPasswordEntryDialog*>(&dialog) != nullptr; });
        }
        bed.Dialogs().AnswerWith(wxID_YES, [](wxDialog& dialog) {
            return dynamic_cast<wxGenericMessageDialog*>(&dialog) != nullptr;
        });
    }
    static void Fill(PayPortRegistDlg& dialog, const char* channel, const char* password)
    {
        // Channels are named in UTF-8, because the market's channel names are Chinese text.
        dialog.GetComboBoxChannel()->SetStringSelection(wxString::FromUTF8(channel));
        Click(dialog.GetComboBoxChannel(), wxEVT_COMBOBOX);
        dialog.GetTextCtrlCardNo()->ChangeValue("6222020000007777");
        dialog.GetTextCtrlCardNoConfirm()->ChangeValue("6222020000007777");
        dialog.GetTextCtrlAccountName()->ChangeValue(wxString::FromUTF8("交易员"));
        dialog.GetTextCtrlIdCard()->ChangeValue("110101199202021234");
        dialog.GetTextCtrlMoneyPassword()->ChangeValue(password);
    }
    static wxString Line(PayPortRegistDlg& dialog) { return dialog.GetTextCtrlMessage()->GetValue(); }
    static bool WaitForLine(PayPortRegistDlg& dialog, const wxString& end)
    {
        // Ten seconds of pumping while waiting for the message line's ending, which carries the
        // server's code.
        return PumpUntil([&] { return Line(dialog).EndsWith(end); }, std::chrono::seconds(10));
    }
    bool Registered(int userId, int sysPayPortId) { return !Registration(userId, sysPayPortId).empty(); }
    nlohmann::json Registration(int userId, int sysPayPortId)
    {
        // Reads the market's own state, so the check does not rest on what the client believes. A
        // null json, and so Registered false, comes back when no row matches user and pay port.
        const nlohmann::json state = bed.Market().State();
        for(const auto& registration : state["payPortRegistrations"]) {
            if(registration["userId"] == userId && registration["sysPayPortId"] == sysPayPortId) {
                return registration;
            }
        }
        return nlohmann::json();
    }
    // The identity type of the user's last registration request.
    std::string SentIdentityType(const char* user)
    {
        std::string type;
        const nlohmann::json state = bed.Market().State();
        // The last matching request wins. "?" means the request lacked the field; an empty result
        // means the user sent none.
        for(const auto& entry : state["requests"]) {
            if(entry.value("request", "") == "ReqRegistPayPort" && entry.value("user", "") == user) {
                type = entry["fields"].value("identityType", "?");
            }
        }
        return type;
    }
    std::vector<std::string> BankRequests()
    {
        std::vector<std::string> queries;
        const nlohmann::json state = bed.Market().State();
        for(const auto& entry : state["requests"]) {
            if(entry["kind"] == "http" && entry["route"] == "/bank/sign") {
                queries.push_back(entry["query"].get<std::string>());
            }
        }
        return queries;
    }
    std::vector<PayPortRegistPanel*> PayPortPages()
    {
        std::vector<PayPortRegistPanel*> pages;
        Notebook* centre = bed.Host().Manager().GetCentreBook();
        // Every registration page is expected to carry the tab text "PayPort"; the pages
        // themselves are returned for counting.
        for(size_t i = 0; i < centre->GetPageCount(); ++i) {
            if(auto* page = dynamic_cast<PayPortRegistPanel*>(centre->GetPage(i))) {
                EXPECT_EQ(centre->GetPageText(i), "PayPort");
                pages.push_back(page);
            }
        }
        return pages;
    }
    static wxString Title(PayPortRegistPanel& panel)
    {
        wxString title;
        // Empty when the panel has no web page or the script evaluation fails.
        return panel.GetPage() && panel.GetPage()->Evaluate("document.title", &title) ? title : wxString();
    }

    ScratchFolder m_registry; // empty: the signing control is not registered
    ScopedEnv m_registryEnv{"PELMORA_SIGN_CONTROLS", m_registry.Path()};
    TestBed bed;
};

TEST_F(PayPortRegistOnTheBed, CancelRegisterAndTheBankPagesAfterTheSigningTool)
{
    ASSERT_TRUE(bed.Start()); // demo, "showErrMsgBox" off
    auto launcher = std::make_unique<FakeProcessLauncher>();
    // The tool never starts, so the wait runs all eleven ticks and then falls back to the browser.
    launcher->startResult = ShellResult::kFileNotFound; // starts nothing
    // References kept before ownership moves to the plug-in, so the recorded calls can still be
    // read afterwards.
    FakeProcessLauncher& fakeLauncher = *launcher;
    bed.Plugin().SetProcessLauncher(std::move(launcher));
    auto browser = std::make_unique<FakeBrowserLauncher>();
    FakeBrowserLauncher& fakeBrowser = *browser;
    bed.Plugin().SetBrowserLauncher(std::move(browser));
    ASSERT_TRUE(Registered(1001, 1));

    // The demo's CNY account opens in unregister mode; a wrong money password
    // is the server's refusal, then the cancellation goes through. Its
    // signing page needs the control, which the tool that never starts does
    // not register: after the eleventh tick the page goes to the browser.
    ScriptPasswordAndYes("135790");
    ScriptPasswordAndYes("135790");
    EXPECT_TRUE(RunCommand([&](PayPortRegistDlg& dialog) {
        // The mode switches to 1 only once the user's pay-port query has been answered.
        ASSERT_TRUE(PumpUntil([&] { return dialog.GetMode() == 1; }, std::chrono::seconds(10)));
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("[UnRegist : 演示用户]"));
        EXPECT_EQ(dialog.GetTextCtrlCardNo()->GetValue(), "6222020000001234");
        EXPECT_FALSE(dialog.GetTextCtrlCardNo()->IsEnabled());

        dialog.GetTextCtrlMoneyPassword()->ChangeValue("111111");
        Click(dialog.GetButtonOk());
        // With error boxes off, the refusal shows in the message line in the failed-text colour,
        // ending in the code 94.
        EXPECT_TRUE(WaitForLine(dialog, "[94]")) << Line(dialog);
        EXPECT_EQ(dialog.GetTextCtrlMessage()->GetForegroundColour(), wxColour(Colours::kFailedText));

        dialog.GetTextCtrlMoneyPassword()->ChangeValue("666666");
        Click(dialog.GetButtonOk());
        EXPECT_TRUE(WaitForLine(dialog, "]UnRegist Apply Success, Please Wait ...[0]")) << Line(dialog);
        EXPECT_EQ(dialog.GetTextCtrlMessage()->GetForegroundColour(), *wxBLUE);
        // Twenty seconds covers the eleven real ticks of the wait before the browser fallback.
        EXPECT_TRUE(PumpUntil([&] { return !fakeBrowser.defaultCalls.empty(); }, std::chrono::seconds(20)));
        EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
        dialog.Close();
    }));
    EXPECT_EQ(bed.Dialogs().PendingScripts(), 0u);
    EXPECT_FALSE(Registered(1001, 1));
    // One launch only, and the page that reached the browser is the cancellation signing page with
    // qianyue=0.
    ASSERT_EQ(fakeLauncher.calls.size(), 1u);
    EXPECT_EQ(fakeLauncher.calls[0].program, bed.BinDir() + "/Varnel");
    EXPECT_EQ(fakeLauncher.calls[0].verb, "runas");
    const wxString cancelPage =
        wxString::Format("http://127.0.0.1:%d/bank/sign?qianyue=0&payport=1&acc=11", bed.Market().HttpPort());
    ASSERT_EQ(fakeBrowser.namedCalls.size(), 1u);
    EXPECT_EQ(fakeBrowser.namedCalls[0].browser, "iexplore.exe");
    EXPECT_EQ(fakeBrowser.namedCalls[0].url, cancelPage);
    EXPECT_EQ(fakeBrowser.defaultCalls, std::vector<wxString>{cancelPage});
    std::size_t failures = 0;
    for(const DialogScript::Record& seen : bed.Dialogs().Seen()) {
        failures += seen.message == "Regist Varnel Failed! Please Regist Use IE" ? 1 : 0;
    }
    EXPECT_EQ(failures, 1u);
    // The page went to the browser, so no in-app page was made.
    EXPECT_TRUE(PayPortPages().empty());

    // A bank that completes the registration later: its page opens inside.
    ScriptPasswordAndYes("");
    EXPECT_TRUE(RunCommand([&](PayPortRegistDlg& dialog) {
        ASSERT_TRUE(PumpUntil([&] { return dialog.GetComboBoxChannel()->GetCount() == 2; },
                              std::chrono::seconds(10)));
        // The dialog opens on a fresh registration after the cancellation, with selection 0
        // showing "identity".
        EXPECT_EQ(dialog.GetMode(), 0);
        // Refreshed since the cancellation: the type shown is still a real choice.
        EXPECT_EQ(dialog.GetComboBoxIdType()->GetSelection(), 0);
        EXPECT_EQ(dialog.GetComboBoxIdType()->GetValue(), "identity");
        Fill(dialog, "第三方存管", "666666");
        Click(dialog.GetButtonOk());
        EXPECT_TRUE(WaitForLine(dialog, "]Regist Apply Success, Please Wait ...[0]")) << Line(dialog);
        // On success with this bank the dialog closes by itself and its page opens inside the
        // host.
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsModal(); }, std::chrono::seconds(10)));
    }));
    // Selection 0 is sent as identity type "1", and the market stores the same.
    EXPECT_EQ(SentIdentityType("demo"), "1");
    EXPECT_EQ(Registration(1001, 3).value("identityType", ""), "1");
    EXPECT_EQ(PayPortPages().size(), 1u);
    EXPECT_EQ(fakeLauncher.calls.size(), 1u) << "no signing control for that bank";

    // Energy's registration on its own bank, then cancelled from a dialog
    // opened on 现货一部: Energy's goes, 现货一部's stays.
    for(const bool registering : {true, false}) {
        ScriptPasswordAndYes("");
        EXPECT_TRUE(RunCommand([&](PayPortRegistDlg& dialog) {
            // Four markets must be listed before Energy can be chosen.
            ASSERT_TRUE(PumpUntil([&] { return dialog.GetComboBoxMarket()->GetCount() == 4; },
                                  std::chrono::seconds(10)));
            dialog.GetComboBoxMarket()->SetStringSelection("Energy");
            Click(dialog.GetComboBoxMarket(), wxEVT_COMBOBOX);
            EXPECT_EQ(dialog.GetMode(), registering ? 0 : 1);
            Fill(dialog, "Bankfor Direct", "666666");
            Click(dialog.GetButtonOk());
            EXPECT_TRUE(PumpUntil([&] { return !dialog.IsModal(); }, std::chrono::seconds(10)))
                << Line(dialog);
        }));
        EXPECT_EQ(Registered(1001, 2), registering);
    }
    EXPECT_TRUE(Registered(1001, 3));

    // As "second", with the built signing tool: registering on "Ostrel"
    // runs it, its registration ends the wait, the page finds the control.
    bed.Plugin().SetProcessLauncher(std::make_unique<SystemProcessLauncher>());
    bed.Logout();
    ASSERT_TRUE(bed.Login("second", "second1"));
    ScriptPasswordAndYes("135790");
    EXPECT_TRUE(RunCommand([&](PayPortRegistDlg& dialog) {
        ASSERT_TRUE(PumpUntil([&] { return dialog.GetComboBoxChannel()->GetCount() == 2; },
                              std::chrono::seconds(10)));
        EXPECT_EQ(dialog.GetComboBoxMarket()->GetValue(), wxString::FromUTF8("现货一部"));
        EXPECT_EQ(dialog.GetTitle(), "[Regist : Second Trader]");
        EXPECT_EQ(dialog.GetComboBoxIdType()->GetValue(), "identity");
        Fill(dialog, "银企直联", "222222");
        EXPECT_EQ(dialog.GetComboBoxBank()->GetValue(), wxString::FromUTF8("奥斯特银行"));
        Click(dialog.GetButtonOk());
        EXPECT_TRUE(WaitForLine(dialog, "]Regist Apply Success[0]")) << Line(dialog);
        // Forty seconds allows for the tool run and the wait that follows before the dialog ends.
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsModal(); }, std::chrono::seconds(40)));
    }));
    EXPECT_EQ(SentIdentityType("second"), "1");
    EXPECT_EQ(Registration(1002, 1).value("identityType", ""), "1");
    EXPECT_TRUE(IsSignControlInstalled());
    const std::vector<PayPortRegistPanel*> pages = PayPortPages();
    // A single page remains, the earlier one made again for this bank and selected.
    ASSERT_EQ(pages.size(), 1u) << "the one page, made again for this bank";
    Notebook* centre = bed.Host().Manager().GetCentreBook();
    EXPECT_EQ(centre->GetCurrentPage(), pages.back()) << "selected";
    EXPECT_TRUE(
        PumpUntil([&] { return Title(*pages.back()) == "Signing control ready"; }, std::chrono::seconds(15)))
        << Title(*pages.back());
    const std::vector<std::string> requests = BankRequests();
    // The market saw the signing request for pay port 1 and account 21.
    EXPECT_NE(std::find(requests.begin(), requests.end(), "qianyue=1&payport=1&acc=21"), requests.end());

    // The opener: nothing without an address or a known pay port; the one
    // page shows the latest address.
    user_AttPay row;
    row.sysPayPortId = 1;
    // With no address nothing opens, and with the unknown pay port 99 nothing opens either; two
    // shows for the known port keep one page, carrying the latest address.
    bed.Plugin().ShowPayPortPage(row);
    row.bankUrl = "http://127.0.0.1:1/bank";
    row.sysPayPortId = 99;
    bed.Plugin().ShowPayPortPage(row);
    EXPECT_EQ(PayPortPages().size(), 1u);
    row.sysPayPortId = 1;
    bed.Plugin().ShowPayPortPage(row);
    bed.Plugin().ShowPayPortPage(row);
    ASSERT_EQ(PayPortPages().size(), 1u);
    EXPECT_EQ(PayPortPages()[0]->GetUrl(), row.bankUrl);
}

} // namespace
