// The next user at the desk, on the logged-in test bed: a login in another's
// place and a kick-out (a logout ends a login the same way) leave nothing of
// the last user on any page: what every list, choice, output line, centre
// page, open dialog and chart label shows.
#include "TestBed.h"
#include "frame/LockScreen.h"
#include "frame/TessrinPlugin.h"
#include "funds/GoodsMgrPanel.h"
#include "funds/MoneyDialog.h"
#include "funds/TransferAcc.h"
#include "history/HistoryCashPanel.h"
#include "history/HistoryNoticeMgr.h"
#include "history/HistoryPane.h"
#include "orders/OrderDialog.h"
#include "panes/HoldDetailPane.h"
#include "panes/LimitOrderPane.h"
#include "panes/PositionPane.h"
#include "panes/SymbolModel.h"
#include "panes/SymbolPane.h"

#include <algorithm>
#include <chartlib/BaseChart.h>
#include <chartlib/DrawArea.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pelmora/Notebook.h>
#include <pelmora/pmChartViewer.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

using namespace std::chrono_literals;

namespace {

// The texts the windows draw (list cells, choices, labels, fields, the
// chart's price label, the output window's rows) that hold a marker.
std::vector<std::string> Shown(TestBed& bed, const std::vector<wxString>& markers)
{
    std::vector<wxString> texts;
    std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
        if(window->IsTopLevel() && !window->IsShown()) {
            return; // a dialog that has ended
        }
        if(auto* list = dynamic_cast<wxDataViewCtrl*>(window)) {
            auto* model = dynamic_cast<wxDataViewListModel*>(list->GetModel());
            for(unsigned row = 0; model && row < model->GetCount(); ++row) {
                for(unsigned i = 0; i < list->GetColumnCount(); ++i) {
                    wxVariant value;
                    model->GetValueByRow(value, row, list->GetColumn(i)->GetModelColumn());
                    texts.push_back(value.GetType() == "string" ? value.GetString() : wxString());
                }
            }
        } else if(auto* choice = dynamic_cast<wxComboBox*>(window)) {
            texts.push_back(wxJoin(choice->GetStrings(), ','));
        } else if(auto* label = dynamic_cast<wxStaticText*>(window)) {
            texts.push_back(label->GetLabel());
        } else if(auto* field = dynamic_cast<wxTextCtrl*>(window)) {
            texts.push_back(field->GetValue());
        } else if(auto* viewer = dynamic_cast<pmChartViewer*>(window); viewer && viewer->getChart()) {
            const chartlib::DrawArea* cursor = viewer->getChart()->getDynamicLayer(); // the latest price
            for(size_t op = 0; cursor && op < cursor->ops().size(); ++op) {
                texts.push_back(wxString::FromUTF8(cursor->ops()[op].text));
            }
        } else if(auto* rows = dynamic_cast<wxListCtrl*>(window)) {
            for(long row = 0; row < rows->GetItemCount(); ++row) {
                for(int column = 0; column < rows->GetColumnCount(); ++column) {
                    texts.push_back(rows->GetItemText(row, column));
                }
            }
        }
        for(wxWindow* child : window->GetChildren()) {
            collect(child);
        }
    };
    collect(&bed.Host().Frame());
    for(wxWindow* window : wxTopLevelWindows) {
        if(window != &bed.Host().Frame()) {
            collect(window); // a dialog open over it
        }
    }
    std::vector<std::string> found;
    for(const wxString& text : texts) {
        if(std::any_of(markers.begin(), markers.end(),
                       [&](const wxString& marker) { return text.Contains(marker); })) {
            found.push_back(text.utf8_string());
        }
    }
    return found;
}

template <class Pane> Pane* FindChild(wxWindow* window)
{
    if(auto* pane = dynamic_cast<Pane*>(window)) {
        return pane;
    }
    for(wxWindow* child : window->GetChildren()) {
        if(Pane* pane = FindChild<Pane>(child)) {
            return pane;
        }
    }
    return nullptr;
}

} // namespace

TEST(NextUserAtTheDesk, ALoginInPlaceAndAKickOutLeaveNothingOfTheLastUserOnAnyPage)
{
    TestBed bed;
    // A store order of each user, on their Store page while logged in.
    wxFileName::Mkdir(bed.UserDataDir() + "/config", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(bed.UserDataDir().utf8_string() + "/config/storeorder.con") << nlohmann::json{
        {"StoreOrder",
         {{"1001", {{{"symbolId", "101"}, {"storeCode", "DEMO-S1"}, {"quantity", "1"}}}},
          {"1002", {{{"symbolId", "101"}, {"storeCode", "SECOND-S1"}, {"quantity", "1"}}}}}}};
    ASSERT_TRUE(bed.Start());
    OutputWindow& output = bed.Host().Output();
    HistoryNoticeMgr& notices = *HistoryNoticeMgr::Find();
    Notebook* history = bed.Plugin().GetHistoryPane()->GetNotebook();
    auto* cash = dynamic_cast<HistoryCashPanel*>(history->GetPage(2));
    ASSERT_NE(cash, nullptr);
    const wxString spot = wxString::FromUTF8("现货一部");
    const wxString live = "<*font,bgColor=C080C0"; // the chart's latest price as a quote
    const auto query = [&] {
        cash->GetConditionPanel()->GetStartDate()->SetValue(wxDateTime::Today() - wxDateSpan::Days(30));
        cash->GetConditionPanel()->GetMarketChoice()->SetStringSelection(spot);
        cash->StartQuery();
        return PumpUntil([&] { return !cash->IsQueryRunning(); }, 15s);
    };

    // demo's day: bulletins (one for demo alone) and a money line in the
    // output window, the cash history, the sales report, the chart's price.
    ASSERT_TRUE(PumpUntil([&] { return output.GetEntryCount() == 3; }, 20s));
    ASSERT_EQ(bed.Market().Post("/admin/inout?id=502&state=3"), 200);
    ASSERT_TRUE(PumpUntil([&] { return output.GetEntryCount() == 4; }));
    ASSERT_TRUE(query());
    ASSERT_TRUE(bed.Host().SendMenuCommand("Sales_report"));
    ASSERT_TRUE(PumpUntil([&] { return !Shown(bed, {live}).empty(); }, 20s));
    ASSERT_GT(cash->GetModel()->GetCount(), 1u);
    const std::vector<wxString> demo = {wxString::FromUTF8("撮合二部"), wxString::FromUTF8("元旦"),
                                        "InOut Nofity", "SalesReportSDate", "DEMO-S1"};
    for(const wxString& marker : demo) {
        ASSERT_FALSE(Shown(bed, {marker}).empty()) << marker;
    }

    // second in demo's place: nothing of demo's, the history empty until
    // asked, and second's first bulletin poll asks from the start.
    ASSERT_TRUE(bed.Login("second", "second1"));
    ASSERT_TRUE(PumpUntil([&] { return notices.GetCount() == 2 && output.GetEntryCount() == 2; }, 20s));
    EXPECT_EQ(Shown(bed, demo), std::vector<std::string>{});
    EXPECT_EQ(cash->GetModel()->GetCount(), 0u);
    EXPECT_EQ(
        bed.Market().State()["requests"].dump().find("userid=1002&msg_count=20&tradeMarketId=1&curtime"),
        std::string::npos);

    // The market logs second out while his order window and deposit dialog
    // are open: behind the box that says so nothing of second's stays, the
    // dialogs neither, and the chart's price is no quote any more.
    // His goods page too, with the vendors' figures.
    GoodsMgrPanel::ShowGoodsPage(&bed.Store(), &bed.Host().Manager(), nullptr);
    const std::vector<wxString> second = {spot, "50000.00", wxString::FromUTF8("系统维护公告"), "SECOND-S1",
                                          "Last Update Time"};
    ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(second.begin(), second.end(),
                           [&](const wxString& marker) { return !Shown(bed, {marker}).empty(); });
    }));
    std::vector<std::string> behindTheBox = {"(no box)"};
    bed.Dialogs().Answer(
        [&](wxDialog&) {
            behindTheBox = Shown(bed, second);
            for(wxWindow* window : wxTopLevelWindows) {
                if(auto* deposit = dynamic_cast<MoneyDialog*>(window); deposit && deposit->IsModal()) {
                    deposit->EndModal(wxID_CANCEL); // left open: the test fails, and ends
                }
            }
            return wxID_OK;
        },
        [](wxDialog& dialog) { return dialog.GetTitle() == "Notify"; });
    bed.Dialogs().Answer(
        [&](wxDialog&) {
            return bed.Market().Post("/admin/kick?user=second") == 200 ? wxID_NONE : wxID_CANCEL;
        },
        [](wxDialog& dialog) { return dynamic_cast<MoneyDialog*>(&dialog) != nullptr; });
    ASSERT_TRUE(bed.Host().SendMenuCommand("new_buy_order"));
    ASSERT_TRUE(PumpUntil([] { return !OrderDialog::GetOpenDialogs().empty(); }));
    ASSERT_TRUE(bed.Host().SendMenuCommand("in_money"));
    ASSERT_TRUE(PumpUntil([&] { return bed.Host().kicked == 1; }));
    EXPECT_EQ(behindTheBox, std::vector<std::string>{});
    EXPECT_TRUE(OrderDialog::GetOpenDialogs().empty()); // nor his order window
    EXPECT_TRUE(PumpUntil([&] { return !Shown(bed, {"(stale)"}).empty(); }));

    // Logged out, what needs a login says so.
    size_t boxes = bed.Dialogs().Seen().size();
    const char* const commands[] = {"in_money",       "out_money",       "payport_regist",  "transfer_Acc",
                                    "change_MainAcc", "setsurety_Money", "modify_password", "new_buy_order",
                                    "Sales_report",   "riskCustom"};
    for(const char* command : commands) {
        bed.Host().SendMenuCommand(command);
        EXPECT_EQ(bed.Dialogs().Seen().size(), boxes + 1) << command;
        EXPECT_EQ(bed.Dialogs().Seen().back().message, "Not logged in") << command;
        boxes = bed.Dialogs().Seen().size();
    }
    // So do the board's New Order and double-click, and F9 on the order lists.
    SymbolPane& board = *bed.Plugin().GetOtcSymbolPane();
    const auto f9 = [&](ListPane* pane) {
        ASSERT_NE(pane, nullptr);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_F9;
        wxCommandEvent command(wxEVT_MENU, pane->GetList()->GetAcceleratorTable()->GetCommand(key));
        command.SetEventObject(pane->GetList());
        pane->GetList()->ProcessWindowEvent(command);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
        {"board New Order",
         [&] {
             wxCommandEvent command(wxEVT_MENU, XRCID("new_order"));
             board.ProcessWindowEvent(command);
         }},
        {"board double-click",
         [&] {
             wxDataViewEvent activated(wxEVT_DATAVIEW_ITEM_ACTIVATED, board.GetList(),
                                       board.GetList()->GetColumnByModelColumn(SymbolModel::eAsk),
                                       board.GetModel()->GetItem(0));
             board.GetList()->ProcessWindowEvent(activated);
         }},
        {"F9 hold bills", [&] { f9(FindChild<HoldDetailPane>(&bed.Host().Frame())); }},
        {"F9 positions", [&] { f9(FindChild<PositionPane>(&bed.Host().Frame())); }},
        {"F9 limit orders", [&] { f9(FindChild<LimitOrderPane>(&bed.Host().Frame())); }},
    };
    for(const auto& [name, road] : roads) {
        road();
        EXPECT_EQ(bed.Dialogs().Seen().size(), boxes + 1) << name;
        EXPECT_EQ(bed.Dialogs().Seen().back().message, "Not logged in") << name;
        boxes = bed.Dialogs().Seen().size();
    }

    // The lock screen is its login's: the market logs demo out while his
    // screen is locked, and the lock ends with his login; second's lock
    // opens with second's password, never with demo's.
    // Whether the modal dialog of the command stays open after `act` in it.
    const auto staysOpen = [&](const char* command, const std::function<void(wxDialog&)>& act) {
        bool stayed = false;
        const wxString className =
            command == std::string("lockScreen") ? "LockScreen" : "RiskParamsCustomDlg";
        bed.Dialogs().Answer(
            [&](wxDialog& dialog) {
                dialog.CallAfter([&] {
                    act(dialog);
                    stayed = dialog.IsModal();
                    if(stayed) {
                        dialog.EndModal(-1);
                    }
                });
                return wxID_NONE;
            },
            [&](wxDialog& dialog) { return DialogScript::ClassNameOf(dialog) == className; });
        EXPECT_TRUE(bed.Host().SendMenuCommand(command));
        return stayed;
    };
    // The kick-out's box comes once the dialog's loop has returned.
    int kicks = 1;
    const auto kick = [&](wxDialog& dialog) {
        ASSERT_EQ(bed.Market().Post("/admin/kick?user=demo"), 200);
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsModal(); }));
    };
    const auto kicked = [&] {
        const int want = ++kicks;
        return PumpUntil([&] { return bed.Host().kicked == want; });
    };
    ASSERT_TRUE(bed.Login("demo", "demo123"));
    EXPECT_FALSE(staysOpen("lockScreen", kick));
    EXPECT_TRUE(kicked());
    ASSERT_TRUE(bed.Login("demo", "demo123"));
    EXPECT_FALSE(staysOpen("riskCustom", kick)); // demo's rule never goes to the next user's list
    EXPECT_TRUE(kicked());
    ASSERT_TRUE(bed.Login("second", "second1"));
    const auto typed = [](const wxString& password) {
        return [password](wxDialog& dialog) {
            auto& screen = static_cast<LockScreen&>(dialog);
            screen.GetTextCtrlPassword()->ChangeValue(password);
            screen.TryUnlock();
        };
    };
    EXPECT_TRUE(staysOpen("lockScreen", typed("demo123")));
    EXPECT_FALSE(staysOpen("lockScreen", typed("second1")));

    // The market logs demo out while his transfer waits for an answer it
    // never gives: the box that says so names the transfer, and no box of
    // the ending window covers it. Another user hears nothing of it; demo's
    // next login is told, and its records settle it.
    ASSERT_TRUE(bed.Login("demo", "demo123"));
    ASSERT_EQ(bed.Market().Post("/admin/answer?code=1111&mode=swallow"), 200);
    const auto balance = [&](int key) {
        const nlohmann::json state = bed.Market().State();
        for(const nlohmann::json& account : state["accounts"]) {
            if(account.value("key", 0) == key) {
                return account.value("marginRemain", 0.0);
            }
        }
        return -1.0;
    };
    const double before = balance(11);
    boxes = bed.Dialogs().Seen().size();
    bed.Dialogs().Answer(
        [&](wxDialog& dialog) {
            dialog.CallAfter([&] {
                auto& transfer = static_cast<TransferAcc&>(dialog);
                transfer.GetTextCtrlAmount()->ChangeValue("1000.00");
                transfer.GetTextCtrlPassword()->ChangeValue("666666");
                wxCommandEvent ok(wxEVT_BUTTON, transfer.GetButtonOk()->GetId());
                transfer.GetButtonOk()->ProcessWindowEvent(ok);
                ASSERT_EQ(bed.Market().Post("/admin/kick?user=demo"), 200);
                EXPECT_TRUE(PumpUntil([&] { return !transfer.IsModal(); }));
            });
            return wxID_NONE;
        },
        [](wxDialog& dialog) { return DialogScript::ClassNameOf(dialog) == "TransferAcc"; });
    EXPECT_TRUE(bed.Host().SendMenuCommand("transfer_Acc"));
    EXPECT_TRUE(kicked());
    PumpFor(200ms); // a box of the ended window would come here
    std::vector<wxString> said;
    for(size_t i = boxes; i < bed.Dialogs().Seen().size(); ++i) {
        if(bed.Dialogs().Seen()[i].className != "TransferAcc") {
            said.push_back(bed.Dialogs().Seen()[i].message);
        }
    }
    ASSERT_EQ(said.size(), 1u) << said.back();
    EXPECT_TRUE(said[0].StartsWith("User Kicked")) << said[0];
    EXPECT_TRUE(said[0].Contains("your next login will tell")) << said[0];
    EXPECT_TRUE(said[0].Contains(wxString::FromUTF8("Transfer of 1000.00 from 现货一部 to 撮合二部")))
        << said[0];
    const auto told = [&] {
        std::vector<wxString> found;
        for(const OutputWindow::Entry& entry : bed.Host().appended) {
            if(entry.title == "Request Status") {
                found.push_back(entry.body);
            }
        }
        return found;
    };
    bed.Host().appended.clear();
    ASSERT_TRUE(bed.Login("second", "second1"));
    EXPECT_EQ(told(), std::vector<wxString>{});
    ASSERT_TRUE(bed.Login("demo", "demo123"));
    ASSERT_TRUE(PumpUntil([&] { return told().size() == 2; }, 20s));
    EXPECT_TRUE(told()[0].Contains("The last login ended before the answer")) << told()[0];
    EXPECT_TRUE(told()[1].EndsWith("The request that had no answer was not carried out")) << told()[1];
    ASSERT_EQ(bed.Market().Post("/admin/answer?code=1111&mode=normal"), 200);
    EXPECT_EQ(balance(11), before);
}
