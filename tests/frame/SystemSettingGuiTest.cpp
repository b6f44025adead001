/*
 * Tests a system settings dialog end to end. The fixture gives each test an empty temporary
 * folder, named through PELMORA_USER_DATA_DIR. It frees the EditorConfigST instance so that
 * Store() builds a new one. It also records the id of every "systemSettingChanged" event sent
 * through EventNotifier. Tests reach the dialog's protected controls through a subclass that fires
 * button and colour-picker events by hand. Actions that need the modal loop are queued with
 * CallAfter, and a timer guard stops a hung loop. The checks cover lock-minute conversion and
 * range, broadcast order on OK, Cancel and the close box storing nothing, page layout, and the
 * colours of the preview chart.
 */
#include "DialogScript.h"
#include "EventPump.h"
#include "ScreenshotSaver.h"
#include "SpinTyping.h"
#include "charts/SettingsPreview.h"
#include "charts/SystemSetting.h"
#include "charts/SystemSettingValues.h"
#include "common/ChartViewPanelGlobalConfig.h"
#include "common/SettingsAccessors.h"
#include "db/RecordStore.h"

#include <chartlib/RecordingCanvas.h>
#include <chartlib/WxChartRenderer.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <pelmora/EditorConfig.h>
#include <pelmora/EventNotifier.h>
#include <vector>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

namespace {

// Opens the protected controls of the layout to the tests.
class TestedSystemSetting : public SystemSetting
{
public:
    using SystemSetting::SystemSetting;
    wxPGProperty* Lock() { return m_pgPropLockScreenInterval; }
    wxPGProperty* QuickOrder() { return m_pgPropShowQuickOrder; }
    wxPGProperty* HoldDetail() { return m_pgPropHoldDetailClose; }
    wxPGProperty* MinOrderTrade() { return m_pgPropNotifyMinOrderTrade; }
    wxCheckBox* BullSolid() { return m_checkBoxBullSolid; }
    // Setting the colour alone fires no change event, so the picker event is sent by hand, and the
    // dialog reacts as if the user had picked it.
    void PickBackground(const wxColour& colour)
    {
        m_pickerBackground->SetColour(colour);
        wxColourPickerEvent event(m_pickerBackground, m_pickerBackground->GetId(), colour);
        m_pickerBackground->ProcessWindowEvent(event);
    }
    // The event object is set so handlers that read GetEventObject see the button;
    // ProcessWindowEvent runs the handlers before returning.
    void Click(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
};

// An empty settings store of its own, and every settings broadcast recorded.
class SystemSettingTest : public ::testing::Test
{
protected:
    SystemSettingTest()
    {
        // CreateTempFileName makes a file with a unique name; removing it and creating a directory
        // under that name gives an empty folder no other run uses.
        m_folder = wxFileName::CreateTempFileName("tessrin-system-setting");
        wxRemoveFile(m_folder);
        wxFileName::Mkdir(m_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        setenv("PELMORA_USER_DATA_DIR", m_folder.utf8_str(), 1);
        EditorConfigST::Free();
        // GetXRCID returns the same id for the same name on every call, so this binding matches
        // the dialog's broadcasts of that type.
        m_type = wxXmlResource::GetXRCID("systemSettingChanged");
        EventNotifier::Get()->Bind(wxEventTypeTag<wxCommandEvent>(m_type), &SystemSettingTest::OnChanged,
                                   this);
    }
    ~SystemSettingTest() override
    {
        // Queued broadcasts are drained before unbinding, so none reaches OnChanged after the
        // fixture is gone.
        Broadcasts();
        EventNotifier::Get()->Unbind(wxEventTypeTag<wxCommandEvent>(m_type), &SystemSettingTest::OnChanged,
                                     this);
        EditorConfigST::Free();
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }

    std::vector<int> Broadcasts()
    {
        // Handling one event can queue more; the loop repeats until none are pending, capped at
        // 100 passes so it cannot spin forever.
        for(int pass = 0; pass < 100 && wxTheApp->HasPendingEvents(); ++pass) {
            wxTheApp->ProcessPendingEvents();
        }
        std::vector<int> ids;
        // The swap returns the recorded ids and leaves the list empty, so each call reports only
        // broadcasts made since the previous call.
        ids.swap(m_ids);
        return ids;
    }
    // Every file of the store folder with its bytes.
    std::vector<std::pair<wxString, wxString>> StoredFiles() const
    {
        wxArrayString names;
        wxDir::GetAllFiles(m_folder, &names);
        // Sorting fixes the order, so two snapshots can be compared directly.
        names.Sort();
        std::vector<std::pair<wxString, wxString>> files;
        for(const wxString& name : names) {
            wxFFile file(name, "rb");
            wxString bytes;
            // ISO 8859-1 maps each byte to one character, so any file content reads back without a
            // conversion failure.
            file.ReadAll(&bytes, wxConvISO8859_1);
            files.emplace_back(name, bytes);
        }
        return files;
    }
    static int Id(const char* key) { return wxXmlResource::GetXRCID(key); }
    static EditorConfig& Store() { return *EditorConfigST::Get(); }

    // Runs `act` inside the dialog's modal loop; a guard ends a loop that
    // the act leaves open.
    static int RunModal(SystemSetting& dialog, std::function<void()> act)
    {
        // If the act never ends the dialog, the guard fires after 10 s, reports a failure and ends
        // the loop with -1.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
            ADD_FAILURE() << "the settings dialog did not end";
            dialog.EndModal(-1);
        });
        guard.StartOnce(10000);
        // ShowModal blocks, so the act is queued and runs once the modal loop starts handling
        // events.
        wxTheApp->CallAfter(std::move(act));
        return dialog.ShowModal();
    }

private:
    void OnChanged(wxCommandEvent& event) { m_ids.push_back(event.GetId()); }

    wxString m_folder;
    int m_type = 0;
    std::vector<int> m_ids;
};

} // namespace

TEST_F(SystemSettingTest, LockMinutesShowWholeMinutesStoreWhatIsShownAndRefuseOutOfRange)
{
    struct Row
    {
        long stored;
        long shown;
        long storedByOk;
    };
    // Each row gives the stored seconds, the whole minutes shown, and the seconds OK writes back.
    // For example, 90 s shows as 1 minute, and OK stores 1 × 60 = 60, so only the shown value is
    // kept.
    for(const Row& row : {Row{90, 1, 60}, Row{0, 0, 0}, Row{600, 10, 600}}) {
        Store().SaveLongValue("LockScreenInterval", row.stored);
        TestedSystemSetting dialog(nullptr);
        dialog.InitDialog();
        EXPECT_EQ(row.shown, dialog.Lock()->GetValue().GetLong()) << row.stored;
        dialog.Click(dialog.GetButtonOk());
        long seconds = -1;
        EXPECT_TRUE(Store().GetLongValue("LockScreenInterval", seconds));
        EXPECT_EQ(row.storedByOk, seconds) << row.stored;
    }

    TestedSystemSetting dialog(nullptr);
    dialog.InitDialog();
    // The bound keeps minutes × 60 within a 32-bit int: 35791394 × 60 = 2147483640 fits, while
    // 35791395 × 60 = 2147483700 does not.
    for(long minutes : {-5L, 40000000L, 35791395L}) {
        wxVariant value(minutes);
        wxPGValidationInfo info;
        EXPECT_FALSE(dialog.Lock()->ValidateValue(value, info)) << minutes;
    }
    for(long minutes : {0L, 1L, 35791394L}) {
        wxVariant value(minutes);
        wxPGValidationInfo info;
        EXPECT_TRUE(dialog.Lock()->ValidateValue(value, info)) << minutes;
    }
    // Typed into the field, every key stays; a text the rule refuses keeps
    // the dialog open, saying why, and stores nothing.
    DialogScript boxes;
    // Message boxes raised while the script is alive get OK as their answer, and their text can be
    // read back through Seen().
    boxes.SetDefaultAnswer(wxID_OK);
    dialog.Lock()->GetGrid()->SelectProperty(dialog.Lock(), true);
    auto* editor = dynamic_cast<wxTextCtrl*>(dialog.Lock()->GetGrid()->GetEditorControl());
    ASSERT_NE(editor, nullptr);
    const std::pair<const char*, const char*> typed[] = {
        {"1.5", "Lock Screen Interval must be a whole number of minutes"},
        {"1e3", "Lock Screen Interval \"1e3\" is not a number"},
        {"5", nullptr}};
    for(const auto& [keys, reason] : typed) {
        // The keys replace the editor's text, and the next line checks that none were dropped.
        TypeKeysOverText(editor, keys);
        EXPECT_EQ(keys, editor->GetValue());
        dialog.Click(dialog.GetButtonOk());
        long seconds = 0;
        EXPECT_TRUE(Store().GetLongValue("LockScreenInterval", seconds));
        // A refused text leaves the 600 s from the last row; "5" is stored as 5 × 60 = 300.
        EXPECT_EQ(reason ? 600 : 300, seconds) << keys; // 600 stored by the rows above
        if(reason) {
            EXPECT_EQ(reason, boxes.Seen().back().message);
        }
    }

    // Even past the grid, a value out of range is never stored.
    Store().SaveLongValue("LockScreenInterval", 120);
    // This stores straight from the values object, without the grid, so the range check must hold
    // there too.
    SystemSettingValues values = SystemSettingValues::Load();
    values.lockMinutes = -5;
    values.Store();
    long seconds = 0;
    EXPECT_TRUE(Store().GetLongValue("LockScreenInterval", seconds));
    EXPECT_EQ(120, seconds);
}

TEST_F(SystemSettingTest, OkBroadcastsEverySettingInOrderAndAChangedQuickOrderRightAfterPreConfirm)
{
    // The ten keys OK broadcasts, in this order, even when no setting changed.
    const std::vector<int> unchanged = {Id("LockScreenInterval"),      Id("orderPreConfirmChk"),
                                        Id("NoticeStartShow"),         Id("CharViewPanelMgr"),
                                        Id("showSoldBodyCandleStick"), Id("ShowNotifyClosedOrder"),
                                        Id("ShowNotifyInOutMoney"),    Id("ShowNotifyLimitOrder"),
                                        Id("ShowNotifyMarketOpen"),    Id("ShowNotifyMinTrader")};
    {
        TestedSystemSetting dialog(nullptr);
        dialog.InitDialog();
        Broadcasts();
        dialog.Click(dialog.GetButtonOk());
        EXPECT_EQ(unchanged, Broadcasts());
    }
    {
        Store().SaveStringValue("DblClickHoldDetailClose", "open");
        TestedSystemSetting dialog(nullptr);
        dialog.InitDialog();
        // The stored "open" shows as the first choice. Choosing the second one stores "close",
        // which the accessor below reads as 2.
        EXPECT_EQ(0, dialog.HoldDetail()->GetChoiceSelection());
        dialog.QuickOrder()->SetChoiceSelection(1);
        dialog.HoldDetail()->SetChoiceSelection(1);
        Broadcasts();
        dialog.Click(dialog.GetButtonOk());
        std::vector<int> expected = unchanged;
        // A changed quick-order choice adds its key at index 2, right after orderPreConfirmChk.
        expected.insert(expected.begin() + 2, Id("m_bShowTranscationPanel"));
        // The hold-detail choice changed too: its key follows the candles.
        expected.insert(expected.begin() + 6, Id("DblClickHoldDetailClose"));
        EXPECT_EQ(expected, Broadcasts());
        EXPECT_TRUE(IsShowTranscationPanel());
        EXPECT_EQ("close", Store().GetStringValue("DblClickHoldDetailClose"));
        EXPECT_EQ(2, GetDblClickHoldDetailClose());
    }
}

TEST_F(SystemSettingTest, CancelAndTheCloseBoxStoreNothingAfterChanges)
{
    Store().SaveLongValue("LockScreenInterval", 300);
    // This writes a real file, so the snapshot below has content, as the ASSERT requires, and any
    // later write would change it.
    SetShowSoldBodyCandleStick({true, false});
    Broadcasts();
    const auto before = StoredFiles();
    ASSERT_FALSE(before.empty());
    // Both ways out must return wxID_CANCEL after the lock value, quick-order choice and
    // background colour have all been edited.
    for(bool closeBox : {false, true}) {
        TestedSystemSetting dialog(nullptr);
        const int result = RunModal(dialog, [&] {
            dialog.Lock()->SetValue(7L);
            dialog.QuickOrder()->SetChoiceSelection(1);
            dialog.PickBackground(*wxBLACK);
            if(closeBox) {
                dialog.Close();
            } else {
                dialog.Click(dialog.GetButtonCancel());
            }
        });
        EXPECT_EQ(wxID_CANCEL, result);
    }
    EXPECT_TRUE(Broadcasts().empty());
    EXPECT_EQ(before, StoredFiles());
}

TEST_F(SystemSettingTest, BothPagesLayOutAndAColourChangeRedrawsWithoutStoring)
{
    // "plain" holds no symbols. "binary" gets one symbol row, and with that store the min-order
    // property is shown instead of hidden, as the last check confirms.
    RecordStore plain;
    plain.CreateTables();
    RecordStore binary;
    binary.CreateTables();
    symbol_Info option;
    option.symbolId = 7;
    option.marketType = '4';
    // Insert's second member is true only when the row was newly added.
    ASSERT_TRUE(binary.m_symbol_Info_table->Insert(option).second);

    {
        TestedSystemSetting dialog(nullptr, &plain);
        bool shots = false;
        int drawnBefore = 0;
        int drawnAfter = 0;
        bool hidden = false;
        bool chartShown = false;
        const int result = RunModal(dialog, [&] {
            hidden = dialog.MinOrderTrade()->HasFlag(wxPG_PROP_HIDDEN);
            shots = SaveWindowScreenshot(&dialog, "system_setting_base.png");
            dialog.GetBook()->SetSelection(SystemSetting::kPageChart);
            dialog.DrawPreview();
            chartShown = dialog.GetBook()->GetSelection() == SystemSetting::kPageChart &&
                         dialog.GetChartViewer()->IsShownOnScreen() && dialog.GetChartViewer()->getChart();
            drawnBefore = dialog.GetPreviewCount();
            dialog.PickBackground(wxColour(0x10, 0x10, 0x10));
            drawnAfter = dialog.GetPreviewCount();
            dialog.Click(dialog.GetButtonCancel());
        });
        EXPECT_EQ(wxID_CANCEL, result);
        EXPECT_TRUE(hidden);
        EXPECT_TRUE(shots);
        EXPECT_TRUE(chartShown);
        // One colour pick redraws the preview exactly once, yet the global background below is
        // still white, so nothing was stored.
        EXPECT_EQ(drawnBefore + 1, drawnAfter);
        EXPECT_EQ("systemSetting", dialog.GetTitle());
        EXPECT_EQ(wxSize(600, 500), dialog.GetMinSize());
        EXPECT_EQ(nullptr, dialog.GetParent());
        EXPECT_EQ(2u, dialog.GetBook()->GetPageCount());
        EXPECT_EQ(wxColour(0xFF, 0xFF, 0xFF), ChartViewPanelGlobalConfig().GetBackgroundColour());
    }
    // As the chart window opens it: on the "Chart" page, over a parent.
    wxFrame parent(nullptr, wxID_ANY, "chart window");
    TestedSystemSetting dialog(&parent, &binary);
    dialog.GetBook()->SetSelection(SystemSetting::kPageChart);
    bool shot = false;
    // Shot from the dialog's own loop once the display has drawn it; nothing
    // is asserted on the wait.
    wxTimer drawn;
    // Runs 500 ms after the preview is drawn, inside the dialog's loop. It saves the chart as the
    // renderer draws it, not as a screen capture.
    drawn.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // The preview as the viewer draws it: Xvfb may still show older
        // pixels where the page is.
        chartlib::BaseChart* preview = dialog.GetChartViewer()->getChart();
        shot = preview && chartlib::WxChartRenderer::render(*preview).SaveFile(
                              TestOutputPath("system_setting_chart.png"), wxBITMAP_TYPE_PNG);
        dialog.Click(dialog.GetButtonCancel());
    });
    const int result = RunModal(dialog, [&] {
        dialog.DrawPreview();
        drawn.StartOnce(500);
    });
    EXPECT_EQ(wxID_CANCEL, result);
    EXPECT_TRUE(shot);
    EXPECT_EQ(&parent, dialog.GetParent());
    EXPECT_FALSE(dialog.MinOrderTrade()->HasFlag(wxPG_PROP_HIDDEN));
}

namespace {
// Rising candles of the preview as drawn: the rects whose edge is the bull
// colour.
std::vector<chartlib::RecordingCanvas::Op> RectsEdged(const chartlib::RecordingCanvas& canvas, int colour)
{
    // Collects the rectangles whose edge colour matches in its low 24 bits; masking drops the top
    // byte, so 0xFFCC0000 matches 0xCC0000.
    std::vector<chartlib::RecordingCanvas::Op> found;
    for(const auto& op : canvas.ops(chartlib::RecordingCanvas::Kind::Rect)) {
        if(static_cast<int>(op.colour & 0xFFFFFF) == colour) {
            found.push_back(op);
        }
    }
    return found;
}
} // namespace

TEST_F(SystemSettingTest, PreviewDrawsThirtyCandlesInTheEditedColoursAndGrid)
{
    SettingsPreview preview;
    ChartViewPanelGlobalConfig colours;
    const int bull = 0xCC0000;
    struct Row
    {
        int background;
        bool bullSolid;
        int grid;
    };
    for(const Row& row : {Row{0x101010, false, SettingsPreview::GridColour(0x101010)},
                          Row{0xFFFFFF, true, SettingsPreview::GridColour(0xFFFFFF)}}) {
        // Splits 0xRRGGBB into its bytes: 0x101010 gives 0x10, 0x10 and 0x10.
        colours.SetBackgroundColour(
            wxColour((row.background >> 16) & 0xFF, (row.background >> 8) & 0xFF, row.background & 0xFF));
        colours.SetForegroundColour(wxColour(0x12, 0x34, 0x56));
        // A dark and a light background are both built, each with its own bull-body style, at 600
        // × 400.
        std::unique_ptr<FinanceChart> chart = preview.Build(colours, row.bullSolid, true, 600, 400);
        ASSERT_NE(nullptr, chart->mainPane());
        EXPECT_EQ(SettingsPreview::kExtraPoints, chart->extraPoints());
        chartlib::XYChart* main = chart->mainPane();
        EXPECT_EQ(row.grid, main->getPlotArea()->hGridColor());
        EXPECT_EQ(row.grid, main->getPlotArea()->vGridColor());
        EXPECT_EQ(row.background, main->getPlotArea()->backgroundColor());
        ASSERT_EQ(1, main->getLayerCount());
        EXPECT_EQ(2, main->getLayer(0)->getLineWidth());
        EXPECT_TRUE(chart->getHTMLImageMap("clickable").empty());

        chartlib::RecordingCanvas canvas;
        chart->render(canvas);
        const auto rising = RectsEdged(canvas, bull);
        // With no rising candles drawn in the bull colour, the fill check below would pass without
        // testing anything.
        ASSERT_FALSE(rising.empty());
        for(const auto& op : rising) {
            // A solid body fills with the bull colour; a hollow one fills with the background, so
            // it looks empty.
            EXPECT_EQ(row.bullSolid ? bull : row.background, static_cast<int>(op.fill & 0xFFFFFF));
        }
        bool axisText = false;
        for(const auto& op : canvas.ops(chartlib::RecordingCanvas::Kind::Text)) {
            // Axis text must use the foreground colour 0x123456 set above.
            axisText = axisText || static_cast<int>(op.colour & 0xFFFFFF) == 0x123456;
        }
        EXPECT_TRUE(axisText);
    }
    // Lightened on a dark background, darkened on a light one.
    EXPECT_GT(SettingsPreview::GridColour(0x101010) & 0xFF, 0x10);
    EXPECT_LT(SettingsPreview::GridColour(0xFFFFFF) & 0xFF, 0xFF);
}
