/*
 * Describes the plug-in's tool bar and maps between its tools, their XRC ids, chart periods and
 * bar types. ToolBarTools lists the tools in display order, with separators as entries whose name
 * is null. CreatePluginToolBar builds a wxAuiToolBar from that list. The name lists feed
 * EnableTools, which switches tools by name. Each tool is known by the XRC id of its name, so the
 * lookups here compare ids from wxXmlResource::GetXRCID, never fixed numbers.
 */
#include "common/ToolBarTools.h"

#include <cstring>
#include <pelmora/BitmapLoader.h>
#include <wx/aui/auibar.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/xrc/xmlres.h>

namespace {
// Returned by PeriodFromToolId when an id matches no period tool.
constexpr int kDefaultPeriod = 2; // five minutes
// Space in pixels that SetToolBorderPadding leaves around each tool.
constexpr int kToolBorderPadding = 6;

// Period -> tool name, indexed by period.
const char* const kPeriodTools[] = {"chart_m1", "chart_m3", "chart_m5", "chart_m15", "chart_m30", "chart_h1",
                                    "chart_h1", "chart_h4", "chart_d1", "chart_w1",  "chart_mn"};
// Counted from the array: 11 entries, so periods 0 to 10 are valid indices.
constexpr int kPeriodCount = sizeof(kPeriodTools) / sizeof(kPeriodTools[0]);

// wx draws a drop-down tool around its picture even when it has none (and
// asserts): a text-only drop-down tool gets an invisible one.
wxBitmap InvisiblePixel()
{
    // One pixel with alpha 0, so nothing shows where the picture would go.
    wxImage pixel(1, 1);
    pixel.InitAlpha();
    pixel.SetAlpha(0, 0, 0);
    return wxBitmap(pixel);
}
} // namespace

const std::vector<ToolEntry>& ToolBarTools()
{
    // Built once, on the first call. Each entry holds a name, label, bitmap path, short help, item
    // kind and drop-down flag. The wxTRANSLATE texts are only marked here and are translated when
    // the bar is built. Only toolsMgr and moneyMgr are drop-downs, and neither has a picture.
    static const std::vector<ToolEntry> tools = {
        {"toolsMgr", wxTRANSLATE("ToolsMgr"), nullptr, wxTRANSLATE("Tools menu"), wxITEM_NORMAL, true},
        {"moneyMgr", wxTRANSLATE("MoneyMgr"), nullptr, wxTRANSLATE("Show money manager menu"), wxITEM_NORMAL,
         true},
        {nullptr, "", nullptr, "", wxITEM_SEPARATOR, false},
        {"Sales_report", wxTRANSLATE("Sales_report"), nullptr, wxTRANSLATE("Sales_report"), wxITEM_NORMAL,
         false},
        {nullptr, "", nullptr, "", wxITEM_SEPARATOR, false},
        {"new_buy_order", wxTRANSLATE("New Order(Buy)"), nullptr, wxTRANSLATE("New Order buy"), wxITEM_NORMAL,
         false},
        {"new_sell_order", wxTRANSLATE("New Order(Sell)"), nullptr, wxTRANSLATE("New Order sell"),
         wxITEM_NORMAL, false},
        {nullptr, "", nullptr, "", wxITEM_SEPARATOR, false},
        {"chart_holc", "", "toolbars/24/tessrin/holc", "holc", wxITEM_RADIO, false},
        {"chart_candlestick", "", "toolbars/24/tessrin/candlestick", "candlestick", wxITEM_RADIO, false},
        {"chart_timeShared", "", "toolbars/24/tessrin/timeShared", "timeShared", wxITEM_RADIO, false},
        {nullptr, "", nullptr, "", wxITEM_SEPARATOR, false},
        {"chart_zoom_in", "", "toolbars/24/tessrin/zoom_in", "Zoom In", wxITEM_NORMAL, false},
        {"chart_zoom_out", "", "toolbars/24/tessrin/zoom_out", "Zoom Out", wxITEM_NORMAL, false},
        {nullptr, "", nullptr, "", wxITEM_SEPARATOR, false},
        {"chart_m1", wxTRANSLATE("M1"), nullptr, wxTRANSLATE("1 Minute"), wxITEM_RADIO, false},
        {"chart_m3", wxTRANSLATE("M3"), nullptr, wxTRANSLATE("3 Minute"), wxITEM_RADIO, false},
        {"chart_m5", wxTRANSLATE("M5"), nullptr, wxTRANSLATE("5 Minute"), wxITEM_RADIO, false},
        {"chart_m15", wxTRANSLATE("M15"), nullptr, wxTRANSLATE("15 Minute"), wxITEM_RADIO, false},
        {"chart_m30", wxTRANSLATE("M30"), nullptr, wxTRANSLATE("30 Minute"), wxITEM_RADIO, false},
        {"chart_h1", wxTRANSLATE("H1"), nullptr, wxTRANSLATE("1 Hour"), wxITEM_RADIO, false},
        {"chart_h4", wxTRANSLATE("H4"), nullptr, wxTRANSLATE("4 Hour"), wxITEM_RADIO, false},
        {"chart_d1", wxTRANSLATE("D1"), nullptr, wxTRANSLATE("Daily"), wxITEM_RADIO, false},
        {"chart_mn", wxTRANSLATE("MN"), nullptr, wxTRANSLATE("Monthly"), wxITEM_RADIO, false},
    };
    return tools;
}

const std::vector<const char*>& PeriodToolNames()
{
    // The period tools switched together by EnableTools. "chart_w1" is listed though ToolBarTools
    // adds no such tool; EnableTools skips names the bar lacks.
    static const std::vector<const char*> names = {"chart_m1",  "chart_m3", "chart_m5", "chart_m15",
                                                   "chart_m30", "chart_h1", "chart_h4", "chart_d1",
                                                   "chart_w1",  "chart_mn"};
    return names;
}

const std::vector<const char*>& OrderToolNames()
{
    static const std::vector<const char*> names = {"new_buy_order", "new_sell_order"};
    return names;
}

const std::vector<const char*>& ChartTypeToolNames()
{
    // The chart-type and zoom tools, switched together.
    static const std::vector<const char*> names = {"chart_candlestick", "chart_holc", "chart_timeShared",
                                                   "chart_zoom_out", "chart_zoom_in"};
    return names;
}

const char* ChartTypeToolName(int barType)
{
    // Bar type 1 is candlestick and 2 is time-shared; 0 and any other value give holc.
    switch(barType) {
    case 1:
        return "chart_candlestick";
    case 2:
        return "chart_timeShared";
    default:
        return "chart_holc";
    }
}

int BarTypeFromCommandId(int commandId)
{
    // The reverse of ChartTypeToolName: holc gives 0, time-shared gives 2, and any other id,
    // candlestick's included, gives 1.
    if(commandId == wxXmlResource::GetXRCID("chart_holc")) {
        return 0;
    }
    if(commandId == wxXmlResource::GetXRCID("chart_timeShared")) {
        return 2;
    }
    return 1;
}

const char* ToolNameFromPeriod(int period)
{
    // An out-of-range period, -1 or 11 for example, falls back to index 0, "chart_m1".
    return period >= 0 && period < kPeriodCount ? kPeriodTools[period] : kPeriodTools[0];
}

int ToolIdFromPeriod(int period)
{
    return wxXmlResource::GetXRCID(ToolNameFromPeriod(period));
}

int PeriodFromToolId(int toolId)
{
    // The first period of a shared tool wins: "chart_h1" is one hour.
    for(int period = 0; period < kPeriodCount; ++period) {
        if(wxXmlResource::GetXRCID(kPeriodTools[period]) == toolId) {
            return period;
        }
    }
    return kDefaultPeriod;
}

const char* DropDownMenuTitle(int toolId)
{
    // The menu title is returned untranslated, as marked; tools without a drop-down menu give
    // null.
    if(toolId == wxXmlResource::GetXRCID("moneyMgr")) {
        return wxTRANSLATE("MoneyMgr");
    }
    if(toolId == wxXmlResource::GetXRCID("toolsMgr")) {
        return wxTRANSLATE("ToolsMgr");
    }
    return nullptr;
}

wxAuiToolBar* CreatePluginToolBar(wxWindow* parent, BitmapLoader* images)
{
    // Every tool fits a frame of the host's default width (1280); a
    // narrower frame reaches the tools beyond its edge through the overflow,
    // which shows only then (PluginToolBar).
    auto* toolBar = new wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxAUI_TB_PLAIN_BACKGROUND | wxAUI_TB_HORZ_LAYOUT | wxAUI_TB_TEXT |
                                         wxAUI_TB_OVERFLOW);
    // A pixel at the right: the last tool touching the overflow button
    // would not be drawn.
    toolBar->SetMargins(0, 1, 0, 0);
    toolBar->SetToolBorderPadding(kToolBorderPadding);
    for(const ToolEntry& tool : ToolBarTools()) {
        if(!tool.name) {
            toolBar->AddSeparator();
            continue;
        }
        // Tools with a picture have an empty label and skip the catalog; the others show their
        // translated label.
        const wxString label = std::strlen(tool.label) == 0 ? wxString() : wxGetTranslation(tool.label);
        // A picture is loaded only when the entry names one and a loader was given; otherwise the
        // bitmap stays null.
        wxBitmap bitmap = tool.bitmap && images ? images->LoadBitmap(tool.bitmap) : wxNullBitmap;
        if(tool.dropDown && !bitmap.IsOk()) {
            bitmap = InvisiblePixel();
        }
        const int id = wxXmlResource::GetXRCID(tool.name);
        toolBar->AddTool(id, label, bitmap, wxGetTranslation(tool.shortHelp), tool.kind);
        if(tool.dropDown) {
            // Set after AddTool, because the call finds the tool by its id.
            toolBar->SetToolDropDown(id, true);
        }
    }
    // Realize lays out the added tools; until it runs, the bar does not show them.
    toolBar->Realize();
    return toolBar;
}

void EnableTools(wxAuiToolBar* toolBar, const std::vector<const char*>& names, bool enable)
{
    if(!toolBar) {
        return; // the host wanted no tool bar
    }
    for(const char* name : names) {
        const int id = wxXmlResource::GetXRCID(name);
        // Names the bar lacks are skipped, so one list can serve bars without some of its tools.
        if(toolBar->FindTool(id)) {
            toolBar->EnableTool(id, enable);
        }
    }
}
