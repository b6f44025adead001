/*
 * GUI tests of the plug-in's tool bar, key handling and lock screen, run against a fake host.
 * ToolBarHost gives the host side: an AUI-managed frame with Editor and Output panes and a
 * System/MoneyMgr/ToolsMgr menu bar. PluginFrameTest builds that host first, then creates the
 * plug-in on it, counts full-screen-toggled notifications from the event notifier, and docks the
 * plug-in's bar as the host would. PluginLockTest swaps the plug-in's idle clock for a settable
 * time. It drives the modal lock dialog from inside its own loop, using CallAfter probes and a
 * guard timer.
 */
#include "EventPump.h"
#include "FakeHost.h"
#include "ScreenshotSaver.h"
#include "app/PluginExports.h"
#include "common/SettingsAccessors.h"
#include "frame/LockScreen.h"
#include "frame/PluginToolBar.h"
#include "frame/TessrinPlugin.h"

#include <functional>
#include <gtest/gtest.h>
#include <pelmora/EventNotifier.h>
#include <pelmora/HostEvents.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

namespace {

// The same name always yields the same id, so tests can compare against the ids the plug-in gave
// its tools and menu items by name.
int Id(const char* name)
{
    return wxXmlResource::GetXRCID(name);
}

// The test host with what the tool bar and menus need: an AUI-managed frame
// with the host's panes and menus, and a switch for plug-in tool bars. Its
// server list has one server (with none, a login would bring a box).
class ToolBarHost : public FakeHost
{
public:
    // The AUI manager takes over the frame before any pane is added. Menus are built with XRCID
    // ids so the plug-in finds the same items by name. The build order fixes MoneyMgr at index 1
    // and three menus in all, which the drop-down tests check.
    explicit ToolBarHost(bool toolBars) : FakeHost(R"({"server": [{"name": "Demo"}]})"), m_toolBars(toolBars)
    {
        wxFrame* frame = GetMainFrame();
        frame->SetSize(1000, 700);
        m_aui.SetManagedWindow(frame);
        m_centre = new wxTextCtrl(frame, wxID_ANY, "centre");
        m_output = new wxTextCtrl(frame, wxID_ANY, "output");
        m_aui.AddPane(m_centre, wxAuiPaneInfo().Name("Editor").CenterPane());
        m_aui.AddPane(m_output, wxAuiPaneInfo().Name("Output").Bottom().BestSize(800, 150));
        auto* system = new wxMenu;
        system->Append(XRCID("login"), "Login");
        auto* money = new wxMenu;
        money->Append(XRCID("in_money"), "Deposit");
        money->Append(XRCID("transfer_Acc"), "Transfer");
        money->Append(XRCID("change_MainAcc"), "Main account");
        money->Append(XRCID("setsurety_Money"), "Surety");
        auto* bar = new wxMenuBar;
        bar->Append(system, "System");
        bar->Append(money, "MoneyMgr");
        // An empty menu; one test removes it to see a drop-down with no host menu.
        bar->Append(new wxMenu, "ToolsMgr");
        frame->SetMenuBar(bar);
        // Update applies the added panes; without it the frame shows no layout.
        m_aui.Update();
    }
    // The manager is a member, so it is detached from the frame here, before it is destroyed with
    // the host.
    ~ToolBarHost() override { m_aui.UnInit(); }

    // False makes the plug-in refuse to build a bar, which RefusingHostTest relies on.
    bool ToolBarsEnabled() const override { return m_toolBars; }
    wxMenuBar* GetMainMenuBar() override { return GetMainFrame()->GetMenuBar(); }
    wxAuiManager* GetAuiManager() override { return &m_aui; }

    // What the host does with the plug-in's bar.
    void Dock(wxAuiToolBar* toolBar)
    {
        // The pane name and top docking are what the F1 test expects to be hidden and then
        // restored.
        m_aui.AddPane(toolBar, wxAuiPaneInfo().Name("PluginToolBar1").ToolbarPane().Top().Gripper(false));
        m_aui.Update();
    }

    wxTextCtrl* Centre() { return m_centre; }

private:
    bool m_toolBars;
    wxAuiManager m_aui;
    wxTextCtrl* m_centre; // owned by the frame
    wxTextCtrl* m_output; // owned by the frame
};

class PluginFrameTest : public ::testing::Test
{
protected:
    // m_host is built in the initializer list, so the plug-in is created only after the frame, AUI
    // manager and menu bar exist.
    explicit PluginFrameTest(bool toolBars = true) : m_host(toolBars)
    {
        m_plugin = static_cast<TessrinPlugin*>(CreatePlugin(&m_host));
        EventNotifier::Get()->Bind(wxEVT_CMD_FULLSCREEN_TOGGLED, &PluginFrameTest::OnFullScreenToggled, this);
    }
    ~PluginFrameTest() override
    {
        // Unbinding uses the same arguments as the bind, and comes before the plug-in is deleted.
        // m_plugin is null when a test already unloaded and deleted it, so it is not unplugged or
        // deleted twice.
        EventNotifier::Get()->Unbind(wxEVT_CMD_FULLSCREEN_TOGGLED, &PluginFrameTest::OnFullScreenToggled,
                                     this);
        if(m_plugin) {
            m_plugin->UnPlug();
            delete m_plugin;
        }
    }

    // Docks only a bar that was built; the refusing host returns null, and that is left undocked.
    // Tests call this once per fixture.
    wxAuiToolBar* Build()
    {
        wxAuiToolBar* bar = m_plugin->BuildToolBar(m_host.GetMainFrame());
        if(bar) {
            m_host.Dock(bar);
        }
        return bar;
    }

    // A key released in a window of the host, as the user would.
    void ReleaseKey(int keyCode)
    {
        // Sent through the centre control's window handlers, like a real key, so application-wide
        // handlers see it too, not just a direct call to the plug-in.
        wxKeyEvent key(wxEVT_KEY_UP);
        key.m_keyCode = keyCode;
        key.SetEventObject(m_host.Centre());
        m_host.Centre()->ProcessWindowEvent(key);
    }

    void OnFullScreenToggled(wxCommandEvent& event)
    {
        // Skip lets other listeners of the notifier still receive the notification.
        ++m_toggled;
        event.Skip();
    }

    ToolBarHost m_host;
    TessrinPlugin* m_plugin;
    int m_toggled = 0;
};

class RefusingHostTest : public PluginFrameTest
{
protected:
    RefusingHostTest() : PluginFrameTest(false) {}
};

TEST_F(RefusingHostTest, NoToolBarIsBuiltAndTheToolOperationsDoNothing)
{
    // Without a bar, every tool operation must be a no-op. Key handling still works: F1 sends
    // exactly one notification.
    EXPECT_EQ(nullptr, m_plugin->BuildToolBar(m_host.GetMainFrame()));
    EXPECT_EQ(nullptr, m_plugin->GetToolBar());
    m_plugin->UpdatePeriodTools(true);
    m_plugin->UpdateOrderTools(false);
    m_plugin->UpdateChartTypeTools(true);
    m_plugin->ToggleChartTypeTool(1);
    ReleaseKey(WXK_F1);
    EXPECT_EQ(1, m_toggled);
    ReleaseKey(WXK_ESCAPE);
}

TEST_F(PluginFrameTest, AfterBuildingOnlyTheOrderToolsAreEnabledAmongTheChartTools)
{
    wxAuiToolBar* bar = Build();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(bar, m_plugin->GetToolBar());
    // A second build returns the existing bar rather than making another.
    EXPECT_EQ(bar, m_plugin->BuildToolBar(m_host.GetMainFrame())) << "built once";
    // Right after building, no chart is in front, so chart type, zoom and period tools are
    // disabled. Order, report and drop-down tools are enabled.
    for(const char* name : {"chart_holc", "chart_candlestick", "chart_timeShared", "chart_zoom_in",
                            "chart_zoom_out", "chart_m1", "chart_h4", "chart_mn"}) {
        EXPECT_FALSE(bar->GetToolEnabled(Id(name))) << name;
    }
    for(const char* name : {"new_buy_order", "new_sell_order", "Sales_report", "toolsMgr", "moneyMgr"}) {
        EXPECT_TRUE(bar->GetToolEnabled(Id(name))) << name;
    }
}

TEST_F(PluginFrameTest, TheDockedToolBarShowsAboveTheCentre)
{
    wxAuiToolBar* bar = Build();
    ASSERT_NE(nullptr, bar);
    m_host.GetMainFrame()->Show();
    // Twenty yields let the show and layout events be handled before any window rectangle is
    // measured.
    for(int i = 0; i < 20; ++i) {
        wxYield();
    }
    EXPECT_TRUE(bar->IsShown());
    // GetBottom is y+height-1, so "bottom < top + 1" allows touching but no overlap. For example,
    // a bar over rows 0..29 has bottom 29; with the centre starting at 30, 29 < 31 holds.
    EXPECT_LT(bar->GetScreenRect().GetBottom(), m_host.Centre()->GetScreenRect().GetTop() + 1);
    const wxRect sales = bar->GetToolRect(Id("Sales_report"));
    const wxRect monthly = bar->GetToolRect(Id("chart_mn"));
    EXPECT_FALSE(sales.IsEmpty());
    EXPECT_LT(sales.GetRight(), monthly.GetLeft()) << "tools laid out left to right";
    EXPECT_TRUE(SaveWindowScreenshot(m_host.GetMainFrame(), "plugin_tool_bar.png"));
}

TEST_F(PluginFrameTest, ChartPageInFrontThenAnotherPageSwitchesTheToolGroups)
{
    wxAuiToolBar* bar = Build();
    ASSERT_NE(nullptr, bar);
    // A one-hour candlestick chart of an OTC symbol comes to the front.
    m_plugin->UpdateChartTypeTools(true);
    m_plugin->UpdatePeriodTools(true);
    m_plugin->ToggleChartTypeTool(1);
    // The period tool is toggled on the bar directly, as a chart's own period would show.
    bar->ToggleTool(m_plugin->ToolIdFromPeriod(6), true);
    m_plugin->UpdateOrderTools(true);
    EXPECT_TRUE(bar->GetToolToggled(Id("chart_candlestick")));
    EXPECT_FALSE(bar->GetToolToggled(Id("chart_holc")));
    EXPECT_TRUE(bar->GetToolToggled(Id("chart_h1")));
    EXPECT_TRUE(bar->GetToolEnabled(Id("chart_zoom_in")));
    EXPECT_TRUE(bar->GetToolEnabled(Id("chart_m30")));
    EXPECT_EQ(5, m_plugin->PeriodFromToolId(Id("chart_h1")));

    // The time-shared type replaces candlestick in its group; an unknown type
    // shows HOLC.
    m_plugin->ToggleChartTypeTool(2);
    EXPECT_TRUE(bar->GetToolToggled(Id("chart_timeShared")));
    EXPECT_FALSE(bar->GetToolToggled(Id("chart_candlestick")));
    // A type outside the known ones falls back to HOLC.
    m_plugin->ToggleChartTypeTool(9);
    EXPECT_TRUE(bar->GetToolToggled(Id("chart_holc")));
    EXPECT_FALSE(bar->GetToolToggled(Id("chart_timeShared")));

    // A web page comes to the front.
    m_plugin->UpdateChartTypeTools(false);
    m_plugin->UpdatePeriodTools(false);
    m_plugin->UpdateOrderTools(false);
    EXPECT_FALSE(bar->GetToolEnabled(Id("chart_zoom_out")));
    EXPECT_FALSE(bar->GetToolEnabled(Id("chart_d1")));
    EXPECT_FALSE(bar->GetToolEnabled(Id("new_sell_order")));
    EXPECT_TRUE(bar->GetToolEnabled(Id("Sales_report")));
}

TEST_F(PluginFrameTest, DropDownsWithoutAHostMenuAreSkipped)
{
    wxAuiToolBar* bar = Build();
    ASSERT_NE(nullptr, bar);
    // Sales_report has no host menu, so the event is skipped and default handling proceeds.
    wxAuiToolBarEvent sales(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, Id("Sales_report"));
    sales.SetToolId(Id("Sales_report"));
    m_plugin->OnToolDropDown(sales);
    EXPECT_TRUE(sales.GetSkipped());

    wxMenuBar* menuBar = m_host.GetMainMenuBar();
    // Remove hands ownership of the menu back, and unique_ptr deletes it at test end. Afterwards
    // the toolsMgr drop-down finds no menu and is skipped.
    std::unique_ptr<wxMenu> tools(menuBar->Remove(menuBar->FindMenu("ToolsMgr")));
    wxAuiToolBarEvent toolsMenu(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, Id("toolsMgr"));
    toolsMenu.SetToolId(Id("toolsMgr"));
    m_plugin->OnToolDropDown(toolsMenu);
    EXPECT_TRUE(toolsMenu.GetSkipped());
    // The plug-in neither re-adds nor removes a menu.
    EXPECT_EQ(2u, menuBar->GetMenuCount());
}

TEST_F(PluginFrameTest, TheMoneyDropDownPopsUpACopyOfTheHostMenuWhichStaysInTheMenuBar)
{
    wxAuiToolBar* bar = Build();
    ASSERT_NE(nullptr, bar);
    m_host.GetMainFrame()->Show();
    for(int i = 0; i < 20; ++i) {
        wxYield(); // let the frame appear before a menu pops up over it
    }
    wxMenuBar* menuBar = m_host.GetMainMenuBar();
    // Index 1 is MoneyMgr by the host's build order.
    wxMenu* money = menuBar->GetMenu(1);
    int indexWhileShown = 0;
    int escapes = 0;
    // The pop-up is modal: Escape from the "keyboard" closes it.
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if(escapes++ == 0) {
            indexWhileShown = menuBar->FindMenu("MoneyMgr");
        }
        wxUIActionSimulator().Char(WXK_ESCAPE);
        if(escapes > 25) {
            closer.Stop();
        }
    });
    closer.Start(200);
    wxAuiToolBarEvent dropDown(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, Id("moneyMgr"));
    dropDown.SetToolId(Id("moneyMgr"));
    m_plugin->OnToolDropDown(dropDown);
    // Stops the timer in case the pop-up closed before the timer stopped itself.
    closer.Stop();
    EXPECT_FALSE(dropDown.GetSkipped());
    EXPECT_EQ(1, indexWhileShown) << "the menu bar keeps its entry while the copy shows";
    EXPECT_EQ(1, menuBar->FindMenu("MoneyMgr"));
    // The same wxMenu still sits at index 1, so the pop-up used a copy and not the bar's own menu.
    EXPECT_EQ(money, menuBar->GetMenu(1));
    EXPECT_EQ(3u, menuBar->GetMenuCount());
}

TEST_F(PluginFrameTest, TheOverflowButtonShowsOnlyWhileTheBarCutsToolsOffAndListsEveryCutTool)
{
    // Used directly and left undocked, so the test sets the bar's size itself.
    PluginToolBar tools(&m_host);
    wxAuiToolBar* bar = tools.Build(m_host.GetMainFrame());
    ASSERT_NE(nullptr, bar);
    const int height = bar->GetBestSize().y;
    // Forty pixels wider than the best width, so every tool fits; PumpUntil waits until the new
    // size takes effect.
    bar->SetSize(bar->GetBestSize().x + 40, height);
    ASSERT_TRUE(PumpUntil([&] { return bar->GetClientSize().x > bar->GetBestSize().x; }));
    EXPECT_FALSE(bar->GetOverflowVisible());
    EXPECT_EQ(nullptr, tools.CutToolsMenu()) << "no tool is cut: no empty menu";

    // 400 px is narrower than the tools need, so some tools are cut off at the right.
    bar->SetSize(400, height);
    ASSERT_TRUE(PumpUntil([&] { return bar->GetOverflowVisible(); }));
    const std::unique_ptr<wxMenu> cut = tools.CutToolsMenu();
    ASSERT_NE(nullptr, cut);
    EXPECT_EQ(nullptr, cut->FindItem(Id("moneyMgr"))) << "fits at the left";
    // The period tools toggle: they are listed too, checked as they stand.
    const wxMenuItem* month = cut->FindItem(Id("chart_mn"));
    ASSERT_NE(nullptr, month);
    EXPECT_TRUE(month->IsCheckable());
    EXPECT_EQ(month->IsChecked(), bar->GetToolToggled(Id("chart_mn")));
}

TEST_F(PluginFrameTest, EveryKeyReleaseUpdatesTheFrameAndTellsTheBus)
{
    ASSERT_NE(nullptr, Build());
    m_host.GetMainFrame()->Show();
    // Called directly on the plug-in rather than sent through a window.
    wxKeyEvent key(wxEVT_KEY_UP);
    key.m_keyCode = 'A';
    m_plugin->OnKeyUp(key);
    EXPECT_EQ(1, m_toggled);
    EXPECT_TRUE(key.GetSkipped());
    // StopPropagation returns the level the handler left: 1 means it was handed on one level up.
    EXPECT_EQ(1, key.StopPropagation()) << "handed on one level";
    // Only F1 enters full screen; 'A' does not.
    EXPECT_FALSE(m_host.GetMainFrame()->IsFullScreen());

    ReleaseKey('B'); // through the application object
    EXPECT_EQ(2, m_toggled);
}

TEST_F(PluginFrameTest, F1HidesEverythingButTheCentreAndEscapeBringsItBack)
{
    wxAuiToolBar* bar = Build();
    ASSERT_NE(nullptr, bar);
    m_host.GetMainFrame()->Show();
    wxAuiManager* aui = m_host.GetAuiManager();

    // F1 hides every pane but the centre, including the docked bar. Escape restores each one, and
    // each key sends one notification.
    ReleaseKey(WXK_F1);
    EXPECT_EQ(1, m_toggled);
    EXPECT_TRUE(m_host.GetMainFrame()->IsFullScreen());
    EXPECT_FALSE(aui->GetPane("Output").IsShown());
    EXPECT_FALSE(aui->GetPane(bar).IsShown());
    EXPECT_TRUE(aui->GetPane("Editor").IsShown());
    EXPECT_FALSE(bar->IsShown());

    ReleaseKey(WXK_ESCAPE);
    EXPECT_EQ(2, m_toggled);
    EXPECT_FALSE(m_host.GetMainFrame()->IsFullScreen());
    EXPECT_TRUE(aui->GetPane("Output").IsShown());
    EXPECT_TRUE(aui->GetPane(bar).IsShown());
    EXPECT_TRUE(bar->IsShown());
}

TEST_F(PluginFrameTest, UnloadDisconnectsTheApplicationWideHandlers)
{
    ASSERT_NE(nullptr, Build());
    // After UnPlug, key releases no longer notify; after deletion they still do not. m_plugin is
    // nulled so the fixture does not unplug or delete it again.
    m_plugin->UnPlug();
    ReleaseKey('A');
    EXPECT_EQ(0, m_toggled);
    delete m_plugin;
    m_plugin = nullptr;
    ReleaseKey('A');
    EXPECT_EQ(0, m_toggled);
}

// The lock screen as the plug-in shows it: a due lock runs the dialog's modal
// loop inside the event handler, so the test acts from inside that loop.
class PluginLockTest : public PluginFrameTest
{
protected:
    // The idle clock returns m_now, so Advance moves time without waiting. The frame is shown so
    // the lock dialog has a shown parent.
    PluginLockTest() : m_now(wxDateTime(8, wxDateTime::Dec, 2026, 22, 0, 0))
    {
        m_plugin->SetIdleClock([this] { return m_now; });
        m_host.GetMainFrame()->Show();
        // Sixty seconds without activity: one test checks that 59 do not lock and 60 do.
        SetLockScreenInterval(60);
    }

    void LogIn(const wxString& password)
    {
        wxArrayString request;
        request.Add("NoSuchServer"); // the digest is kept even for an unknown server
        request.Add("trader");
        request.Add(password);
        // Server, user and password go through the notifier. The unlock later succeeds only with
        // this same password.
        EventNotifier::Get()->SendCommandEvent(wxEVT_CMD_LOGIN_REQUEST, &request);
    }

    void Click()
    {
        // A click on the centre restarts the idle time.
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetEventObject(m_host.Centre());
        m_host.Centre()->ProcessWindowEvent(click);
    }

    void Advance(long seconds) { m_now += wxTimeSpan::Seconds(seconds); }

    // One idle pass of the application, then what it posted. `inDialog` runs
    // inside the lock screen's loop when one opens; the dialog gets five
    // seconds before it is ended from outside.
    void IdleAndRun(std::function<void(LockScreen&)> inDialog)
    {
        // The idle check posts the lock; the probe queued after it runs
        // inside the dialog's loop.
        RunWithDialog(
            false,
            [] {
                wxIdleEvent idle;
                idle.SetEventObject(wxTheApp);
                wxTheApp->ProcessEvent(idle);
            },
            std::move(inDialog));
    }

    // `trigger` either opens the dialog itself or posts what opens it.
    void RunWithDialog(bool opensAtOnce, std::function<void()> trigger,
                       std::function<void(LockScreen&)> inDialog)
    {
        // If a lock screen is still modal after five seconds, the test fails and the dialog is
        // ended, so the loop cannot hang the run.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            if(LockScreen* dialog = OpenLockScreen()) {
                ADD_FAILURE() << "the lock screen did not end";
                dialog->EndModal(-1);
            }
        });
        guard.StartOnce(5000);
        // Each probe that finds an open lock screen counts it, and counts every LockScreen
        // top-level window then, to show that no second dialog was opened.
        auto probe = [this, inDialog] {
            if(LockScreen* dialog = OpenLockScreen()) {
                ++m_dialogsSeen;
                m_openDialogs = 0;
                for(wxWindow* window : wxTopLevelWindows) {
                    m_openDialogs += dynamic_cast<LockScreen*>(window) != nullptr;
                }
                inDialog(*dialog);
            }
        };
        // When the trigger runs the modal loop itself, the probe must be queued first or it would
        // only run after the dialog closed.
        if(opensAtOnce) {
            wxTheApp->CallAfter(probe); // runs inside the loop the trigger opens
            trigger();
        } else {
            trigger();
            wxTheApp->CallAfter(probe); // after what the trigger posted
            // Runs the posted lock; its modal loop then dispatches the probe queued behind it. If
            // no dialog opens, the probe finds none and does nothing.
            wxTheApp->ProcessPendingEvents();
        }
    }

    static LockScreen* OpenLockScreen()
    {
        for(wxWindow* window : wxTopLevelWindows) {
            // IsModal leaves out a lock screen that was ended but not yet destroyed.
            if(auto* dialog = dynamic_cast<LockScreen*>(window); dialog && dialog->IsModal()) {
                return dialog;
            }
        }
        return nullptr;
    }

    static void Unlock(LockScreen& dialog, const wxString& password)
    {
        // The dialog compares the entered password with the login's; with a match, the test
        // expects the screen unlocked afterwards.
        dialog.GetTextCtrlPassword()->SetValue(password);
        dialog.TryUnlock();
    }

    wxDateTime m_now;
    int m_dialogsSeen = 0;
    int m_openDialogs = 0;
};

TEST_F(PluginLockTest, BeforeAnyLoginNeitherIdleTimeNorTheCommandLocks)
{
    // Before any login, neither an hour of idle time nor the command locks the screen.
    Click();
    Advance(3600);
    IdleAndRun([](LockScreen& dialog) { dialog.EndModal(-1); });
    EXPECT_EQ(0, m_dialogsSeen);
    wxCommandEvent command(wxEVT_MENU, Id("lockScreen"));
    m_plugin->OnLockScreen(command);
    EXPECT_FALSE(m_plugin->IsScreenLocked());
}

TEST_F(PluginLockTest, AfterTheIntervalWithoutActivityTheScreenLocksUntilTheLoginPassword)
{
    LogIn("Trade#2026");
    Click();
    Advance(59);
    IdleAndRun([](LockScreen& dialog) { dialog.EndModal(-1); });
    EXPECT_EQ(0, m_dialogsSeen) << "59 s are not yet 60";

    Advance(1);
    bool lockedWhileShown = false;
    IdleAndRun([&](LockScreen& dialog) {
        lockedWhileShown = m_plugin->IsScreenLocked();
        // Sent while already locked; m_openDialogs staying at 1 shows that no second dialog
        // opened.
        wxCommandEvent command(wxEVT_MENU, Id("lockScreen"));
        m_plugin->OnLockScreen(command); // already locked: no second dialog
        Unlock(dialog, "Trade#2026");
    });
    EXPECT_EQ(1, m_dialogsSeen);
    EXPECT_EQ(1, m_openDialogs);
    EXPECT_TRUE(lockedWhileShown);
    EXPECT_FALSE(m_plugin->IsScreenLocked());
}

TEST_F(PluginLockTest, ClicksAndKeysKeepTheScreenUnlocked)
{
    // Activity comes at 0, 50 and 100 s, and the idle check runs at 150 s. That is only 50 s after
    // the last key, below the 60 s interval.
    LogIn("pw");
    Click();
    Advance(50);
    Click();
    Advance(50);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.SetEventObject(m_host.Centre());
    m_host.Centre()->ProcessWindowEvent(key);
    Advance(50);
    IdleAndRun([](LockScreen& dialog) { dialog.EndModal(-1); });
    EXPECT_EQ(0, m_dialogsSeen);
}

TEST_F(PluginLockTest, IntervalZeroNeverLocksByIdleTimeButTheCommandStillLocks)
{
    LogIn("pw");
    // An interval of zero turns off the idle lock.
    SetLockScreenInterval(0);
    Click();
    Advance(24 * 3600);
    IdleAndRun([](LockScreen& dialog) { dialog.EndModal(-1); });
    EXPECT_EQ(0, m_dialogsSeen);

    bool locked = false;
    // OnLockScreen runs the modal loop directly, so the probe is queued before the trigger.
    RunWithDialog(
        true,
        [this] {
            wxCommandEvent command(wxEVT_MENU, Id("lockScreen"));
            m_plugin->OnLockScreen(command);
        },
        [&](LockScreen& dialog) {
            locked = m_plugin->IsScreenLocked();
            Unlock(dialog, "pw");
        });
    EXPECT_EQ(1, m_dialogsSeen);
    EXPECT_TRUE(locked);
    EXPECT_FALSE(m_plugin->IsScreenLocked());
}

} // namespace
