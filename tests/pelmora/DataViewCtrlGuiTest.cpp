// The host's data-view control with its renderers, menus and column layout,
// on the display.
#include "DrawnContrast.h"
#include "EventPump.h"
#include "ListOnScreen.h"
#include "pelmora/Archive.h"
#include "pelmora/TextLayouts.h"
#include "pelmora/ThinRule.h"
#include "pelmora/pmDataViewCtrl.h"
#include "pelmora/pmDataViewCtrlConfig.h"
#include "pelmora/pmDataViewHyperlinkRenderer.h"
#include "pelmora/pmDataViewTextRenderer.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

// Closes a popup menu from inside its own open event.
extern "C" {
// GTK's menu type, declared opaque so the watcher below can hand a wxMenu's native widget to
// gtk_menu_popdown.
typedef struct _GtkMenu GtkMenu;
void gtk_menu_popdown(GtkMenu* menu);
}

namespace {
// Model column indices; eColumnCount, which is 7, is the count the model reports and the factor in
// PaintAll's 3 × 7 = 21 cells.
enum Column { eNumber, eCode, eLinks, eAmount, eAccount, eIconText, eWhen, eColumnCount };

// One record: its code feeds both the eCode and eIconText columns, links the link column and
// amount the amount column.
struct Row
{
    wxString code;
    wxArrayString links;
    double amount;
};

// Rows of every value type the panes hand their cells; it remembers which
// cells the control asked for.
class TypesModel : public wxDataViewVirtualListModel
{
public:
    // The base's row count is read from rows before m_rows takes them, which holds because a base
    // class is initialised before any member.
    explicit TypesModel(std::vector<Row> rows)
        : wxDataViewVirtualListModel(static_cast<unsigned int>(rows.size())), m_rows(std::move(rows))
    {}

    unsigned int GetColumnCount() const override { return eColumnCount; }
    wxString GetColumnType(unsigned int) const override { return "string"; }
    // Hands each column a value of a different variant type (long, string, string array, double,
    // void pointer, date), first recording the (row, column) pair asked; a column outside the enum
    // leaves value as it came.
    void GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const override
    {
        asked.insert({row, column});
        const Row& r = m_rows[row];
        switch(column) {
        case eNumber:
            // Row numbers are one-based: row 0 shows 1.
            value = static_cast<long>(row) + 1;
            break;
        case eCode:
            value = r.code;
            break;
        case eLinks:
            value = r.links;
            break;
        case eAmount:
            value = r.amount;
            break;
        case eAccount:
            // The row's address inside m_rows, cast for wxVariant's void-pointer constructor; it
            // stays valid while m_rows is not resized, and CodeOfRowRenderer casts it back.
            value = static_cast<void*>(const_cast<Row*>(&r));
            break;
        case eIconText:
            value = r.code;
            break;
        case eWhen:
            // The same fixed time for every row.
            value = wxDateTime(1, wxDateTime::Jan, 2026, 9, 30);
            break;
        }
    }
    // Accepts any edit without storing it.
    bool SetValueByRow(const wxVariant&, unsigned int, unsigned int) override { return true; }
    // The column is ignored, so a row's attributes cover all its cells. An entry in attrs wins;
    // otherwise the row is bold when listed in boldRows, and only then is the result true.
    bool GetAttrByRow(unsigned int row, unsigned int, wxDataViewItemAttr& attr) const override
    {
        if(const auto own = attrs.find(row); own != attrs.end()) {
            attr = own->second;
            return true;
        }
        attr.SetBold(boldRows.count(row) > 0);
        return attr.GetBold();
    }
    // Tells the code's cell alone changed, or else the row.
    void SetCode(unsigned int row, const wxString& code, bool alone = false)
    {
        m_rows[row].code = code;
        // Alone, only the code's cell is told through RowValueChanged; otherwise the whole row
        // through RowChanged. The width test uses both paths.
        alone ? RowValueChanged(row, eCode) : RowChanged(row);
    }

    // Mutable because GetValueByRow is const. Only callers clear it, so PaintAll also counts pairs
    // asked in earlier paints.
    mutable std::set<std::pair<unsigned int, unsigned int>> asked;
    std::set<unsigned int> boldRows;
    // Per-row attributes for the pixel test, taking precedence over boldRows.
    std::map<unsigned int, wxDataViewItemAttr> attrs;

private:
    std::vector<Row> m_rows;
};

// A subclass of the text renderer that reads the record reference, as the
// hold-detail summary rows do.
class CodeOfRowRenderer : public pmDataViewTextRenderer
{
public:
    // The base keeps the value first. A non-null variant's void pointer is then read as a Row, and
    // its code is kept for Render and GetSize; a null variant leaves an empty code.
    bool SetValue(const wxVariant& value) override
    {
        pmDataViewTextRenderer::SetValue(value);
        const Row* row = value.IsNull() ? nullptr : static_cast<const Row*>(value.GetVoidPtr());
        m_code = row ? row->code : wxString();
        return true;
    }
    bool Render(wxRect cell, wxDC* dc, int state) override
    {
        // A static count, reset by the wrong-type test, that proves this renderer drew at least
        // once.
        ++renders;
        RenderBackground(dc, cell);
        RenderText(m_code, 0, cell, dc, state);
        return true;
    }
    // The width of the code plus one space.
    wxSize GetSize() const override { return GetTextExtent(m_code + " "); }

    static int renders;

private:
    wxString m_code;
};
int CodeOfRowRenderer::renders = 0;

// The host's text cell, remembering the texts of the cells it drew.
class DrawnTextsRenderer : public pmDataViewTextRenderer
{
public:
    // Records the text of each cell whose background this renderer paints, then paints as the host
    // does; the redraw test reads drawn to learn which cells a paint reached.
    void RenderBackground(wxDC* dc, const wxRect& cell) override
    {
        drawn.insert(GetText());
        pmDataViewTextRenderer::RenderBackground(dc, cell);
    }

    std::set<wxString> drawn;
};

// The host's text cell drawing its text through the toolkit's own text cell,
// as wx does.
class ToolkitTextRenderer : public pmDataViewTextRenderer
{
public:
    using pmDataViewTextRenderer::pmDataViewTextRenderer;
    // Uses the toolkit's text drawing instead of the host's, giving the reference pixels that the
    // host's column is compared with.
    void RenderText(const wxString& text, int xoffset, wxRect cell, wxDC* dc, int state) override
    {
        wxDataViewCustomRenderer::RenderText(text, xoffset, cell, dc, state);
    }
};

// Counts the control's wrong-type diagnostics.
class WrongTypeLog : public wxLog
{
public:
    int wrongTypes = 0;

protected:
    // Counts only messages containing "Wrong type"; all others are dropped and nothing is shown.
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override
    {
        if(msg.Contains("Wrong type")) {
            ++wrongTypes;
        }
    }
};

// Moves the pointer and waits until the display has it there.
bool MoveMouseTo(wxUIActionSimulator& sim, const wxPoint& screen)
{
    sim.MouseMove(screen);
    // Returns false when the pointer has not reached the point before PumpUntil gives up, so
    // callers can assert on it.
    return PumpUntil([&] { return wxGetMousePosition() == screen; });
}

// Builds the string array that the link column's cells hold.
wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString array;
    for(const char* text : texts) {
        array.Add(text);
    }
    return array;
}

class DataViewCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "data view", wxPoint(0, 0), wxSize(900, 400));
        m_panel = new wxPanel(m_frame);
        // Several rows may be selected, which the pixel test needs for its two selected rows.
        m_ctrl = new pmDataViewCtrl(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxDV_MULTIPLE | wxDV_ROW_LINES);
        // Rows 0 and 2 hold two links each; row 1 starts with "Close-", which the click test
        // expects to be no link.
        m_model = new TypesModel({{"H0001", Texts({"Apply Goods", "Cancel Goods"}), 4520.5},
                                  {"H0002", Texts({"Close-", "Modify"}), -3},
                                  {"H0003", Texts({"Apply Goods", "Cancel Goods"}), 0}});
        m_ctrl->AssociateModel(m_model);
        // After this the control holds the only reference, so m_model is usable only while the
        // control lives.
        m_model->DecRef(); // the control holds the only reference
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_ctrl, 1, wxEXPAND);
        m_panel->SetSizer(sizer);
        m_frame->Show();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        // Destroy only schedules the frame's deletion; idle processing deletes it before the next
        // test.
        wxTheApp->ProcessIdle();
    }

    // Adds one column per model column, each with the renderer its value type needs, including the
    // host's hyperlink, row-record and date cells.
    void AppendEveryKindOfColumn()
    {
        m_ctrl->AppendTextColumn("", eNumber, wxDATAVIEW_CELL_INERT, 40, wxALIGN_CENTER_HORIZONTAL);
        m_ctrl->AppendTextColumn("Code", eCode, wxDATAVIEW_CELL_INERT, 80);
        // Kept in m_links so tests can lay out and hit-test with the same renderer the control
        // draws with.
        m_links = new pmDataViewHyperlinkRenderer(wxDATAVIEW_CELL_INERT, wxDVR_DEFAULT_ALIGNMENT);
        m_ctrl->AppendColumn(new wxDataViewColumn("Links", m_links, eLinks, 220, wxALIGN_LEFT));
        m_links->SetFlags(pmDataViewHyperlinkRenderer::kUnderline);
        m_links->HookMouseEvent();
        // The amount column sizes itself to its values.
        m_ctrl->AppendTextColumn("Amount", eAmount, wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE,
                                 wxALIGN_RIGHT);
        m_ctrl->AppendColumn(new wxDataViewColumn("Account", new CodeOfRowRenderer, eAccount, 80));
        m_ctrl->AppendIconTextColumn("Symbol", eIconText, wxDATAVIEW_CELL_INERT, 80);
        m_ctrl->AppendColumn(new wxDataViewColumn("When", new pmDataViewTextRenderer, eWhen, 140));
        m_panel->Layout();
    }

    // Waits until the control has asked for every cell and laid out the last
    // row's links.
    bool PaintAll()
    {
        // Forces a repaint, then waits until all 21 cells have been asked for and, when there is a
        // link column, row 2's link cell has a width; with no link column, only the count matters.
        m_ctrl->Refresh();
        return PumpUntil([&] {
            wxDataViewColumn* links = m_ctrl->GetColumnByModelColumn(eLinks);
            return m_model->asked.size() == 3u * eColumnCount &&
                   (!links || m_ctrl->GetItemRect(m_model->GetItem(2), links).width > 0);
        });
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    pmDataViewCtrl* m_ctrl = nullptr;
    TypesModel* m_model = nullptr;
    pmDataViewHyperlinkRenderer* m_links = nullptr;
};

// While it lives, the control's popup menus are recorded and closed at once.
class MenuWatcher
{
public:
    using Action = std::function<void(wxMenu& menu)>;

    // Bound to the window's menu-open event. The destructor unbinds, so the window must still
    // exist when the watcher goes.
    MenuWatcher(wxWindow* window, Action action = Action()) : m_window(window), m_action(std::move(action))
    {
        m_window->Bind(wxEVT_MENU_OPEN, &MenuWatcher::OnOpen, this);
    }
    ~MenuWatcher() { m_window->Unbind(wxEVT_MENU_OPEN, &MenuWatcher::OnOpen, this); }

    int opened = 0;

private:
    void OnOpen(wxMenuEvent& event)
    {
        wxMenu* menu = event.GetMenu();
        // An event without a menu is not counted.
        if(!menu) {
            return;
        }
        ++opened;
        if(m_action) {
            // The action runs while the menu is still open, so it can send a command or untick an
            // item as a user would.
            m_action(*menu);
        }
        // Closes the popup through GTK, so the call that showed it returns without a user.
        gtk_menu_popdown(reinterpret_cast<GtkMenu*>(menu->m_menu));
    }

    wxWindow* m_window;
    Action m_action;
};
} // namespace

TEST_F(DataViewCtrlTest, EveryValueTypeThePanesHandOverIsDrawnWithoutAWrongTypeDiagnostic)
{
    // The log target takes every diagnostic at the maximum level while the columns paint. The
    // previous target and level come back before any expectation, and the log is deleted here once
    // it is no longer the active target.
    auto* log = new WrongTypeLog;
    wxLog* previous = wxLog::SetActiveTarget(log);
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Max);
    CodeOfRowRenderer::renders = 0;
    AppendEveryKindOfColumn();
    const bool painted = PaintAll();
    wxLog::SetLogLevel(level);
    wxLog::SetActiveTarget(previous);
    EXPECT_TRUE(painted);
    EXPECT_EQ(log->wrongTypes, 0);
    EXPECT_GT(CodeOfRowRenderer::renders, 0);
    delete log;

    // Doubles show two decimals (4520.5 as "4520.50"), longs show as digits, arrays are joined by
    // one space, and a null variant gives an empty text.
    EXPECT_EQ(pmDataViewTextRenderer::ValueText(wxVariant(4520.5)), "4520.50");
    EXPECT_EQ(pmDataViewTextRenderer::ValueText(wxVariant(7L)), "7");
    EXPECT_EQ(pmDataViewTextRenderer::ValueText(wxVariant(Texts({"a", "b"}))), "a b");
    EXPECT_EQ(pmDataViewTextRenderer::ValueText(wxVariant()), "");
    EXPECT_FALSE(pmDataViewTextRenderer::IsTextType("wxBitmapBundle"));
}

TEST_F(DataViewCtrlTest, AClickOnALinkSendsItsItemModelColumnAndLinkIndexToTheParents)
{
    AppendEveryKindOfColumn();
    ASSERT_TRUE(PaintAll());
    // Keeps a copy of each link event the panel receives; the panel is the control's parent, so
    // the event must travel up to it.
    std::vector<wxDataViewEvent> clicks;
    m_panel->Bind(wxEVT_DATAVIEW_LINK_CLICKED, [&](wxDataViewEvent& event) { clicks.push_back(event); });

    wxUIActionSimulator sim;
    // Aims at the horizontal middle of link number `text` in the row's link cell, as the renderer
    // itself lays it out, and at the cell's vertical middle.
    auto clickText = [&](unsigned int row, size_t text) {
        const wxDataViewItem item = m_model->GetItem(row);
        const wxRect cell = m_ctrl->GetItemRect(item, m_ctrl->GetColumnByModelColumn(eLinks));
        wxVariant value;
        m_model->GetValueByRow(value, row, eLinks);
        const std::vector<wxRect> texts = m_links->LayoutTexts(value, cell);
        const wxPoint at(texts.at(text).x + texts[text].width / 2, cell.y + cell.height / 2);
        ASSERT_TRUE(MoveMouseTo(sim, m_ctrl->ClientToScreen(at)));
        sim.MouseClick();
    };

    clickText(0, 1);
    ASSERT_TRUE(PumpUntil([&] { return clicks.size() == 1; }));
    EXPECT_EQ(clicks[0].GetItem(), m_model->GetItem(0));
    EXPECT_EQ(clicks[0].GetColumn(), eLinks);
    // GetInt carries the link's index within its cell, so the second text of row 0 gives 1.
    EXPECT_EQ(clicks[0].GetInt(), 1);
    EXPECT_EQ(clicks[0].GetEventType(), 17783);

    clickText(2, 0);
    ASSERT_TRUE(PumpUntil([&] { return clicks.size() == 2; }));
    EXPECT_EQ(clicks[1].GetItem(), m_model->GetItem(2));
    EXPECT_EQ(clicks[1].GetInt(), 0);

    // "Close-" is no link; the click selects the row and sends nothing.
    clickText(1, 0);
    // The row's selection shows the click was handled; pending events are then run so that a late
    // link event would still be counted.
    EXPECT_TRUE(PumpUntil([&] { return m_ctrl->IsSelected(m_model->GetItem(1)); }));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(DataViewCtrlTest, TheLinkHitTestFollowsTheDrawnTexts)
{
    AppendEveryKindOfColumn();
    const wxVariant links(Texts({"Apply Goods", "Cancel Goods"}));
    // A 300 by 20 cell lays out both links; LinkAt takes an x within that cell.
    const std::vector<wxRect> rects = m_links->LayoutTexts(links, wxRect(0, 0, 300, 20));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(m_links->LinkAt(links, rects[0].x + 1), 0);
    // GetRight is inclusive, so the last pixel of the second link still hits it.
    EXPECT_EQ(m_links->LinkAt(links, rects[1].GetRight()), 1);
    EXPECT_EQ(m_links->LinkAt(links, rects[0].GetRight() + 2), -1); // the gap
    EXPECT_EQ(m_links->LinkAt(links, rects[1].GetRight() + 5), -1);
    // A string variant is not laid out as links, and an array whose text ends in "-" is plain
    // text, so neither gives a hit.
    EXPECT_EQ(m_links->LinkAt(wxVariant("4520.50"), 2), -1); // a plain text is no link
    EXPECT_EQ(m_links->LinkAt(wxVariant(Texts({"0.00-"})), 2), -1);
    // The marker of a plain text is not drawn.
    EXPECT_EQ(pmDataViewHyperlinkRenderer::ShownText(wxVariant(Texts({"0.00-"})), "0.00-"), "0.00");
    // The marker takes no room: the marked text lays out exactly like the unmarked one.
    EXPECT_EQ(m_links->LayoutTexts(wxVariant(Texts({"0.00-"})), wxRect(0, 0, 300, 20))[0],
              m_links->LayoutTexts(wxVariant(Texts({"0.00"})), wxRect(0, 0, 300, 20))[0]);
}

namespace {
// What `draw` draws on a white bitmap through a graphics DC of that scale
// and half-pixel offset.
wxImage DrawnOnBitmap(const std::function<void(wxGCDC& dc)>& draw, double scale = 1.0, bool offset = true)
{
    // The bitmap is 640 by 80 at 24 bits, so ConvertToImage gives the RGB bytes that SamePixels
    // compares.
    wxBitmap bitmap(640, 80, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        // The graphics DC draws through the memory DC. Both end with the inner scope, which
        // releases the bitmap before it is converted.
        wxGCDC dc(memory);
        dc.SetUserScale(scale, scale);
        // With the offset on, the context shifts lines by half a pixel; the rule test runs both
        // ways.
        dc.GetGraphicsContext()->EnableOffset(offset);
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

// Whether the pictures are alike, pixel for pixel; the first must show
// something besides white.
::testing::AssertionResult SamePixels(const wxImage& expected, const wxImage& drawn)
{
    // Three bytes per pixel. An all-white expected image fails first, so two blank drawings cannot
    // pass as equal.
    const size_t bytes = static_cast<size_t>(expected.GetWidth()) * expected.GetHeight() * 3;
    const unsigned char* data = expected.GetData();
    if(std::all_of(data, data + bytes, [](unsigned char byte) { return byte == 0xff; })) {
        return ::testing::AssertionFailure() << "nothing drawn";
    }
    // The size check comes first, so the drawn image's bytes are read only when it has the
    // expected size.
    if(drawn.GetSize() != expected.GetSize() || !std::equal(data, data + bytes, drawn.GetData())) {
        return ::testing::AssertionFailure() << "other pixels";
    }
    return ::testing::AssertionSuccess();
}
} // namespace

// A cell's rule shows the pixels of the DC's own line through a pen of one
// pixel: across and down a cell, cut by the area, on a scaled DC.
TEST(ThinRule, ARuleShowsWhatTheDCsOwnLineShows)
{
    struct Case
    {
        wxRect area;
        wxPoint from, to;
        double scale;
        bool offset; // a list's cells draw on a context that moves no line half a pixel
    };
    // The first three cases draw without the half-pixel offset and the last three with it; the
    // last case also draws at scale 2.
    const Case cases[] = {
        {wxRect(10, 2, 40, 24), wxPoint(49, 2), wxPoint(49, 26), 1.0, false},  // down the right edge
        {wxRect(10, 2, 40, 24), wxPoint(10, 25), wxPoint(50, 25), 1.0, false}, // along the bottom
        {wxRect(12, 6, 30, 10), wxPoint(20, 0), wxPoint(20, 40), 1.0, false},  // cut at both ends
        {wxRect(10, 2, 40, 24), wxPoint(49, 2), wxPoint(49, 26), 1.0, true},
        {wxRect(10, 2, 40, 24), wxPoint(10, 25), wxPoint(50, 25), 1.0, true},
        {wxRect(10, 2, 40, 24), wxPoint(49, 2), wxPoint(49, 26), 2.0, true},
    };
    const wxColour colour(120, 130, 140);
    for(const Case& c : cases) {
        const wxImage own = DrawnOnBitmap(
            [&](wxGCDC& dc) {
                wxGraphicsContext* gc = dc.GetGraphicsContext();
                gc->PushState();
                // The clip limits the DC's own line to the area, just as ThinRule::Draw is given
                // it; PopState removes the clip again.
                gc->Clip(c.area.x, c.area.y, c.area.width, c.area.height);
                const wxDCPenChanger pen(dc, wxPen(colour));
                dc.DrawLine(c.from, c.to);
                gc->PopState();
            },
            c.scale, c.offset);
        const wxImage rule = DrawnOnBitmap(
            [&](wxGCDC& dc) { ThinRule::Draw(dc, colour, c.area, c.from, c.to); }, c.scale, c.offset);
        EXPECT_TRUE(SamePixels(own, rule)) << c.area.x << " " << c.scale << " " << c.offset;
    }
}

// The cells' texts drawn from kept layouts show the pixels the DC's own text
// drawing shows: in each font the cells draw in, on later paints from the
// layout kept, and again once the DC is scaled.
TEST(TextLayouts, ATextShowsWhatTheDCsOwnDrawingShowsOnEveryPaint)
{
    const wxFont base = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    struct Case
    {
        wxString text;
        wxFont font;
        wxColour colour;
    };
    // Plain, bold with wide characters, underlined, and bold underlined, each in its own colour.
    const Case cases[] = {
        {"4998.25", base, wxColour(200, 30, 30)},
        {wxString::FromUTF8("[ 现货一部 ] Margin Balance[10000000.00]"), base.Bold(), wxColour(60, 60, 60)},
        {"1.00", base.Underlined(), *wxBLUE},
        {"Not for delivery", base.Bold().Underlined(), *wxBLUE},
    };
    // One layouts object serves every pass. The first 1.0 pass fills it, the second draws from
    // what it kept, and the 2.0 pass checks a kept layout after the scale changes.
    TextLayouts layouts;
    for(const double scale : {1.0, 1.0, 2.0}) {
        for(const Case& c : cases) {
            const wxImage own = DrawnOnBitmap(
                [&](wxGCDC& dc) {
                    dc.SetFont(c.font);
                    dc.SetTextForeground(c.colour);
                    // Both drawings start at (5, 7), so any difference lies in the glyph pixels.
                    dc.DrawText(c.text, 5, 7);
                },
                scale);
            const wxImage kept = DrawnOnBitmap(
                [&](wxGCDC& dc) { layouts.Draw(dc, c.text, c.font, c.colour, wxPoint(5, 7)); }, scale);
            EXPECT_TRUE(SamePixels(own, kept)) << c.text << " at scale " << scale;
        }
    }
}

// The host's text cells draw their texts from kept layouts with the pixels
// of the toolkit's own text cell: aligned each way, bold, italic, in a
// colour of the row's own, on a selected row.
TEST_F(DataViewCtrlTest, TheHostsTextCellsShowThePixelsOfTheToolkitsTextCell)
{
    // Six rows: row 1 bold, rows 2 and 5 red, row 3 italic, and rows 4 and 5 selected, so row 5
    // combines selection with a colour of its own.
    m_model = new TypesModel({{"H0001", {}, 0},
                              {wxString::FromUTF8("白银 4998.25"), {}, 0},
                              {"-3.00", {}, 0},
                              {"Not for delivery", {}, 0},
                              {"4980", {}, 0},
                              {"825.00", {}, 0}});
    m_ctrl->AssociateModel(m_model);
    m_model->DecRef();
    // These attrs entries make GetAttrByRow return true for rows 1, 2, 3 and 5.
    m_model->attrs[1].SetBold(true);
    m_model->attrs[2].SetColour(wxColour(200, 30, 30));
    m_model->attrs[3].SetItalic(true);
    m_model->attrs[5].SetColour(wxColour(200, 30, 30));
    m_ctrl->Select(m_model->GetItem(4));
    m_ctrl->Select(m_model->GetItem(5));
    // Each pass rebuilds the columns with one alignment.
    for(const int align : {wxALIGN_LEFT, wxALIGN_CENTER_HORIZONTAL, wxALIGN_RIGHT}) {
        SCOPED_TRACE(align);
        // Two columns of one value (the code): the toolkit's drawing, then the host's.
        m_ctrl->ClearColumns();
        // Each column is 130 wide, with this pass's alignment on the column as well as on the
        // renderer.
        const auto column = [&](pmDataViewTextRenderer* renderer, unsigned int modelColumn) {
            auto* added =
                new wxDataViewColumn("", renderer, modelColumn, 130, static_cast<wxAlignment>(align));
            m_ctrl->AppendColumn(added);
            return added;
        };
        // eCode and eIconText both give the row's code, so the two columns draw the same text: the
        // first through the toolkit's cell, the second through the host's.
        wxDataViewColumn* toolkit =
            column(new ToolkitTextRenderer("string", wxDATAVIEW_CELL_INERT, align), eCode);
        wxDataViewColumn* host =
            column(new pmDataViewTextRenderer("string", wxDATAVIEW_CELL_INERT, align), eIconText);
        m_ctrl->AppendTextColumn("", eNumber); // the last column takes the width left
        m_panel->Layout();
        const wxDataViewItem last = m_model->GetItem(m_model->GetCount() - 1);
        // Waits until the last row's host cell has a width, that is, until the list is laid out
        // for this pass.
        ASSERT_TRUE(PumpUntil([&] { return m_ctrl->GetItemRect(last, host).width > 0; }));
        ListOnScreen shown(*m_ctrl);
        ASSERT_GT(shown.Draws(), 0);
        // One capture of the list holds both columns, so both are compared from the same paint.
        const wxImage screen = shown.Shown();
        for(unsigned int row = 0; row < m_model->GetCount(); ++row) {
            const wxImage expected = screen.GetSubImage(m_ctrl->GetItemRect(m_model->GetItem(row), toolkit));
            const wxImage drawn = screen.GetSubImage(m_ctrl->GetItemRect(m_model->GetItem(row), host));
            // A failed sub-image or a size mismatch stops the pass, since the byte comparison
            // below assumes equal sizes.
            ASSERT_TRUE(expected.IsOk() && drawn.IsOk() && expected.GetSize() == drawn.GetSize()) << row;
            const size_t bytes = static_cast<size_t>(drawn.GetWidth()) * drawn.GetHeight() * 3;
            const unsigned char* data = drawn.GetData();
            // The host's cell must not be a single colour, so an empty cell cannot match an empty
            // reference.
            EXPECT_TRUE(std::any_of(data, data + bytes, [&](unsigned char byte) { return byte != data[0]; }))
                << row; // a text shows
            EXPECT_TRUE(std::equal(data, data + bytes, expected.GetData())) << row;
        }
    }
}

TEST_F(DataViewCtrlTest, APopupHookAnsweringTrueShowsNoMenuAndMenuCommandsReachTheParents)
{
    AppendEveryKindOfColumn();
    // The menu the control shows on a row's right click; its one command is caught on the panel.
    auto* menu = new wxMenu;
    menu->Append(wxID_HIGHEST + 500, "New Order");
    m_ctrl->InitMenu(menu);
    int commands = 0;
    m_panel->Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { ++commands; }, wxID_HIGHEST + 500);
    bool noMenu = true;
    int hooked = 0;
    wxDataViewItem hookedItem;
    // The hook sees the right-clicked item; answering true means the control shows no menu.
    m_ctrl->HookPopupMenu([&](wxDataViewEvent& event) {
        ++hooked;
        hookedItem = event.GetItem();
        return noMenu;
    });
    // While the menu is open, the watcher sends its command as choosing the entry would.
    MenuWatcher watcher(m_ctrl, [](wxMenu& shown) { shown.SendEvent(wxID_HIGHEST + 500); });

    // A context-menu event for row 1, processed directly so that no real click is needed.
    wxDataViewEvent rightClick(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, m_ctrl, m_model->GetItem(1));
    m_ctrl->ProcessWindowEvent(rightClick);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(hookedItem, m_model->GetItem(1));
    EXPECT_EQ(watcher.opened, 0);
    EXPECT_EQ(commands, 0);

    noMenu = false;
    m_ctrl->ProcessWindowEvent(rightClick);
    EXPECT_EQ(hooked, 2);
    EXPECT_EQ(watcher.opened, 1);
    EXPECT_EQ(commands, 1);

    // A menu without entries is not shown at all.
    m_ctrl->InitMenu(new wxMenu);
    // With an empty menu, the hook answering false still opens nothing.
    m_ctrl->ProcessWindowEvent(rightClick);
    EXPECT_EQ(watcher.opened, 1);
}

TEST_F(DataViewCtrlTest, TheHeaderMenuShowsAndHidesOptionalColumnsAndTheLayoutFollows)
{
    AppendEveryKindOfColumn();
    // Built on the control; each optional column is named by a key and a model column, with
    // whether it starts shown.
    pmDataViewCtrlConfig config(m_ctrl);
    config.AddDynColumn("m_bShowAmount", eAmount, true);
    config.AddDynColumn("m_bShowWhen", eWhen, false);
    // Attaching applies the shown flags at once: When starts hidden and Amount shown.
    m_ctrl->SetConfig(&config);
    EXPECT_EQ(m_ctrl->GetConfig(), &config);
    EXPECT_TRUE(m_ctrl->GetColumnByModelColumn(eWhen)->IsHidden());
    EXPECT_FALSE(m_ctrl->GetColumnByModelColumn(eAmount)->IsHidden());

    std::vector<std::pair<wxString, bool>> offered;
    // Records each offered entry's label and tick, then unticks the first entry, Amount, with a
    // menu command whose int is 0.
    MenuWatcher watcher(m_ctrl, [&](wxMenu& menu) {
        for(wxMenuItem* item : menu.GetMenuItems()) {
            offered.emplace_back(item->GetItemLabelText(), item->IsChecked());
        }
        // The user unticks "Amount".
        wxMenuItem* amount = menu.FindItemByPosition(0);
        wxCommandEvent untick(wxEVT_MENU, amount->GetId());
        untick.SetInt(0);
        menu.ProcessEvent(untick);
    });
    // A right click on a header, here Code's, opens the menu of optional columns.
    wxDataViewEvent headerClick(wxEVT_DATAVIEW_COLUMN_HEADER_RIGHT_CLICK, m_ctrl,
                                m_ctrl->GetColumnByModelColumn(eCode));
    m_ctrl->ProcessWindowEvent(headerClick);
    ASSERT_EQ(watcher.opened, 1);
    // Entries follow the order in which the columns were added, each ticked by whether it is
    // shown.
    const std::vector<std::pair<wxString, bool>> expected = {{"Amount", true}, {"When", false}};
    EXPECT_EQ(offered, expected);
    EXPECT_TRUE(m_ctrl->GetColumnByModelColumn(eAmount)->IsHidden());
    // The untick reaches both the column and the config's record of it.
    EXPECT_FALSE(config.FindDynColumn(eAmount)->shown);

    EXPECT_TRUE(m_ctrl->ShowDynColumn("m_bShowWhen", true));
    EXPECT_FALSE(m_ctrl->GetColumnByModelColumn(eWhen)->IsHidden());
    // An unknown key returns false.
    EXPECT_FALSE(m_ctrl->ShowDynColumn("m_bNoSuchColumn", true));
    // Detaches the local config before it goes out of scope.
    m_ctrl->SetConfig(nullptr);
}

TEST_F(DataViewCtrlTest, WidthsTheProgramGaveWidenToTitlesAndLaterValuesAUsersWidthStays)
{
    // A title far wider than the 30 pixels the column is added with.
    const wxString title = "The code of the bill, in full";
    m_ctrl->AppendTextColumn(title, eCode, wxDATAVIEW_CELL_INERT, 30);
    m_ctrl->AppendTextColumn("Amount", eAmount, wxDATAVIEW_CELL_INERT, 20, wxALIGN_RIGHT);
    m_panel->Layout();
    wxDataViewColumn* code = m_ctrl->GetColumnByModelColumn(eCode);
    wxDataViewColumn* amount = m_ctrl->GetColumnByModelColumn(eAmount);
    EXPECT_TRUE(PumpUntil([&] { return code->GetWidth() > m_ctrl->GetTextExtent(title).x; }));
    EXPECT_EQ(m_ctrl->GetLayout()[0].width, 30); // a layout keeps the width it was added with

    // 80 narrow and 80 wide letters, so texts of the same length take very different widths.
    const wxString narrow(L'i', 80), longer(L'W', 80);
    // Each case gives the row whose code changes and its new code, whether the row turns bold
    // first, whether only the cell or the whole row is told, and whether the column must widen.
    const struct
    {
        unsigned int row;
        wxString code;
        bool bold, alone, widens;
    } cases[] = {{1, narrow, false, true, true},
                 {1, narrow, true, true, true},
                 // Of one digit shape, plain and then bold.
                 {2, wxString(L'1', 60), false, true, true},
                 {2, wxString(L'8', 60), true, true, true},
                 {1, longer, true, true, true},
                 {0, "H1", false, true, false},
                 {2, longer + longer, false, false, true}};
    for(const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Paints the pending changes, so before is the width left by the last case.
        m_ctrl->Update();
        const int before = code->GetWidth();
        m_model->asked.clear();
        // A row stays in boldRows for later cases, so row 1 stays bold from its second case on.
        c.bold ? void(m_model->boldRows.insert(c.row)) : void();
        m_model->SetCode(c.row, c.code, c.alone);
        // Waits for the control to finish fitting its columns before measuring.
        ASSERT_TRUE(PumpUntil([&] { return !m_ctrl->IsFittingColumns(); }));
        wxFont font = c.bold ? m_ctrl->GetFont().Bold() : m_ctrl->GetFont();
        int width = 0, height = 0;
        // The text's extent in the row's font, which is the width the column must exceed.
        m_ctrl->GetTextExtent(c.code, &width, &height, nullptr, nullptr, &font);
        // Once laid out; a shorter text leaves the width as it was.
        EXPECT_TRUE(c.widens ? before < width && PumpUntil([&] { return code->GetWidth() > width; })
                             : code->GetWidth() == before);
    }

    // A width set on the column counts as the user's, and later values must not change it.
    amount->SetWidth(21); // as the user's drag does
    m_model->SetCode(0, longer + longer);
    PumpFor(std::chrono::milliseconds(1500));
    EXPECT_EQ(m_ctrl->GetLayout()[1].width, 21);
}

TEST_F(DataViewCtrlTest, AStoredLayoutAppliesAtOnceAndTheUsersChangesAreTakenBack)
{
    AppendEveryKindOfColumn();
    // Read before the control has it, as the quote board does.
    auto config = std::make_unique<pmDataViewCtrlConfig>();
    config->SetColumns({{eLinks, 150, 0, true},
                        {eNumber, 60, 1, true},
                        {eCode, 90, 2, true},
                        {eAmount, -2, 3, true},
                        {99, 70, 4, true}});
    m_ctrl->SetConfig(config.get());
    // The listed columns come first in the stored order; here the unlisted ones follow in their
    // own order.
    const std::vector<int> order = {eLinks, eNumber, eCode, eAmount, eAccount, eIconText, eWhen};
    for(unsigned int pos = 0; pos < order.size(); ++pos) {
        EXPECT_EQ(static_cast<int>(m_ctrl->GetColumn(pos)->GetModelColumn()), order[pos]) << pos;
    }
    ASSERT_TRUE(PaintAll());
    // The stored width of 60 reaches the number column.
    EXPECT_TRUE(PumpUntil([&] { return m_ctrl->GetColumnByModelColumn(eNumber)->GetWidth() == 60; }));

    // The user drags the right edge of the row-number column (the second
    // now) 30 pixels to the right, in the header above the first row.
    const wxDataViewColumn* number = m_ctrl->GetColumnByModelColumn(eNumber);
    // The number column is now second, so its right edge is the links column's width plus its own,
    // less one for the last pixel.
    const int right = m_ctrl->GetColumnByModelColumn(eLinks)->GetWidth() + number->GetWidth() - 1;
    // Half of the first row's top y is the middle of the header band above it.
    const int headerMiddle = m_ctrl->GetItemRect(m_model->GetItem(0), m_ctrl->GetColumn(0)).y / 2;
    const wxPoint edge = m_ctrl->ClientToScreen(wxPoint(right, headerMiddle));
    wxUIActionSimulator sim;
    ASSERT_TRUE(MoveMouseTo(sim, edge));
    sim.MouseDown();
    ASSERT_TRUE(MoveMouseTo(sim, edge + wxPoint(15, 0)));
    ASSERT_TRUE(MoveMouseTo(sim, edge + wxPoint(30, 0)));
    const bool resized = PumpUntil([&] { return number->GetWidth() >= 80; });
    // The button is released before the assertion, so a failed drag leaves no button held for
    // later tests.
    sim.MouseUp();
    ASSERT_TRUE(resized);

    Archive arch;
    // Serializing reads the control's current layout into the config, which GetColumns then
    // returns.
    config->Serialize(arch);
    const std::vector<pmDataViewCtrlConfig::Column> stored = config->GetColumns();
    ASSERT_EQ(stored.size(), 7u);
    EXPECT_EQ(stored[1].modelColumn, eNumber);
    EXPECT_GE(stored[1].width, 80);
    EXPECT_EQ(stored[3].width, -2); // still sizing itself
    EXPECT_EQ(stored[3].modelColumn, eAmount);

    // The layout object goes first: the control keeps no pointer to it.
    config.reset();
    // Once the config object is gone, the control reports no config.
    EXPECT_EQ(m_ctrl->GetConfig(), nullptr);

    // The control goes first: the object keeps the last layout.
    pmDataViewCtrlConfig later(m_ctrl);
    m_ctrl->SetConfig(&later);
    // This width is read back from the config after the control is gone.
    m_ctrl->GetColumnByModelColumn(eCode)->SetWidth(133);
    m_ctrl->Destroy();
    m_ctrl = nullptr;
    // The control's end clears the config's pointer to it, while the config's column list stays.
    EXPECT_EQ(later.GetCtrl(), nullptr);
    ASSERT_EQ(later.GetColumns().size(), 7u);
    // Index 2 is the code column in the order stored above.
    EXPECT_EQ(later.GetColumns()[2].width, 133);
}

TEST_F(DataViewCtrlTest, AChangedCellIsDrawnAndEveryCellStaysOnTheScreenWhenTheListIsLaidOutAgain)
{
    m_ctrl->AppendTextColumn("", eNumber, wxDATAVIEW_CELL_INERT, 40);
    // Records the codes whose cells are painted.
    auto* codes = new DrawnTextsRenderer;
    m_ctrl->AppendColumn(new wxDataViewColumn("Code", codes, eCode, 80));
    m_ctrl->AppendTextColumn("Amount", eAmount, wxDATAVIEW_CELL_INERT, 100);
    m_panel->Layout();
    // All three codes are drawn once before the cases start.
    ASSERT_TRUE(PumpUntil([&] { return codes->drawn.size() == 3; }));
    const struct
    {
        const char* change;
        std::function<void()> tell;
        // The set each case expects at least; the first case changes no code cell, so it expects
        // none.
        std::set<wxString> drawn; // at least
    } cases[] = {
        {"two cells far apart",
         [&] {
             // Two cells in different rows and columns, neither of them a code.
             m_model->RowValueChanged(0, eNumber);
             m_model->RowValueChanged(2, eAmount);
         },
         {}},
        {"a cell of each end row",
         [&] {
             m_model->RowValueChanged(0, eCode);
             m_model->RowValueChanged(2, eCode);
         },
         {"H0001", "H0003"}},
        {"a cell and a far one of the same column",
         [&] {
             m_model->RowValueChanged(0, eNumber);
             m_model->RowValueChanged(2, eCode);
         },
         {"H0003"}},
        {"a row", [&] { m_model->RowChanged(0); }, {"H0001"}},
        {"every row", [&] { m_ctrl->RefreshRows(); }, {"H0001", "H0003"}},
    };
    for(const auto& c : cases) {
        SCOPED_TRACE(c.change);
        m_ctrl->Update();
        // Cleared after Update, so drawn holds only what this case's paint draws.
        codes->drawn.clear();
        c.tell();
        // The middle row's code, changed too, tells when the paint is done.
        m_model->RowValueChanged(1, eCode);
        ASSERT_TRUE(PumpUntil([&] {
            m_ctrl->Update();
            // Update inside the wait pushes out the paint that the changes queued.
            return codes->drawn.count("H0002") > 0;
        }));
        // std::includes needs both ranges sorted, which std::set gives.
        EXPECT_TRUE(std::includes(codes->drawn.begin(), codes->drawn.end(), c.drawn.begin(), c.drawn.end()));
    }

    // Laid out again after cells changed alone (the frame's status bar took a
    // second line), the list still shows on the screen the cells no paint
    // changed: the toolkit keeps what it rendered of a row beyond the area a
    // paint shows and puts that on the screen then.
    ListOnScreen shown(*m_ctrl);
    // Only rows 0 and 2 change; row 1 stays as painted before.
    m_model->RowValueChanged(0, eCode);
    m_model->RowValueChanged(2, eCode);
    // Paints these changes before the resize, so the resize repaints on top of them.
    shown.PaintPending();
    const int draws = shown.Draws();
    // Shrinking the frame by 17 pixels lays the list out again.
    m_frame->SetSize(m_frame->GetSize() - wxSize(0, 17));
    ASSERT_TRUE(PumpUntil([&] { return shown.Draws() > draws; }));
    m_ctrl->Update();
    // Each cell of the unchanged middle row must stand out on the screen, with a contrast above
    // 3.0 as DrawnContrast measures it.
    for(const int column : {eNumber, eCode, eAmount}) {
        const wxRect cell = m_ctrl->GetItemRect(m_model->GetItem(1), m_ctrl->GetColumnByModelColumn(column));
        EXPECT_GT(DrawnContrast(wxRect(m_ctrl->ClientToScreen(cell.GetPosition()), cell.GetSize())), 3.0)
            << column;
    }
}
