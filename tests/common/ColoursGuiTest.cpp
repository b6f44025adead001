// Every colour the plug-in and the host draw a text in, against each
// background it is drawn on, in both themes: 4.5:1 or better.
#include "DrawnContrast.h"
#include "charts/ChartStyle.h"
#include "common/Colours.h"

#include <gtest/gtest.h>
#include <pelmora/ColoursAndFontsManager.h>
#include <pelmora/DrawingUtils.h>
#include <pelmora/pmDataViewCtrl.h>
#include <string>
#include <tuple>
#include <vector>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/settings.h>

// Each text colour is paired with every background it is drawn on, all pairs gathered first and
// checked in one loop, so each failing pair is reported with its name and both colours in HTML
// form without stopping the others.
TEST(TextColours, ReadAtFourAndAHalfToOneOnEveryBackgroundTheyAreDrawnOn)
{
    // The backgrounds as the toolkit's own windows have them.
    wxFrame frame(nullptr, wxID_ANY, "colours");
    // The list and the property grid are children of the frame, which destroys them with itself,
    // so only their colours are kept.
    const wxColour list = (new pmDataViewCtrl(&frame))->GetBackgroundColour();
    const wxColour category = (new wxPropertyGrid(&frame))->GetCaptionBackgroundColour();
    // The dialog is a temporary, read for its background colour and gone at the end of the
    // statement.
    const wxColour window = wxDialog(&frame, wxID_ANY, "dialog").GetBackgroundColour();
    const wxColour line = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT); // message and note lines
    const wxColour total = Colours::kTotalRowBackground;

    std::vector<std::tuple<std::string, wxColour, wxColour>> pairs;
    // Takes the backgrounds by value so braced lists can be passed in directly, adding one pair
    // for each background.
    const auto on = [&](const std::string& text, const wxColour& colour, std::vector<wxColour> backgrounds) {
        for(const wxColour& background : backgrounds) {
            pairs.emplace_back(text, colour, background);
        }
    };
    on("up", DrawingUtils::GetGlobalUpColour(), {list, total});
    on("down", DrawingUtils::GetGlobalDownColour(), {list, total});
    on("equal", DrawingUtils::GetGlobalEqualColour(), {list});
    on("figure", Colours::kFigureText, {list, total});
    // The three message colours are each checked on the window, the message line and the list.
    for(const Colours::Rgb& text : {Colours::kDoneText, Colours::kFailedText, Colours::kAlertText}) {
        on("message", text, {window, line, list});
    }
    on("link", Colours::kLinkText, {window});
    on("visited link", Colours::kVisitedLinkText, {window});
    on("note", Colours::kNoteText, {window, line});
    on("category", Colours::kHeadingText, {category});
    on("time left", Colours::kExpiryLabel,
       {Colours::kExpiryTrack, Colours::kExpiryAhead, Colours::kExpiryBehind});
    for(const Colours::Rgb& text : Colours::kStatusLineColours) {
        on("status line", text, {DrawingUtils::GetPanelBgColour()});
    }
    // The quote boards and the charts take the theme.
    for(const bool dark : {false, true}) {
        // The theme is switched first because the output pane background and the foreground colour
        // below are read from the manager and change with it.
        ColoursAndFontsManager::Get().SetDark(dark);
        const std::vector<wxColour> board = {DrawingUtils::GetOutputPaneBgColour(),
                                             Colours::HighlightedSymbolBackground(dark)};
        on("rise", Colours::BoardPriceText(true, dark), board);
        on("fall", Colours::BoardPriceText(false, dark), board);
        on("stale quote", Colours::StaleQuoteText(dark), board);
        // In light mode the chart keeps these stored colours; in dark mode the background and
        // foreground are set to the output pane's and the manager's.
        ChartStyle chart; // the stored colours before the user sets any
        if(dark) {
            chart.SetThemeColours(DrawingUtils::GetOutputPaneBgColour(),
                                  ColoursAndFontsManager::Get().GetFgColour(), Colours::kChartForeground);
        }
        const wxColour plot = ChartStyle::ToColour(chart.backgroundColour);
        for(const int colour :
            {chart.barUpColour, chart.barDownColour, ChartStyle::ChartColour(Colours::kChartChangeUp),
             ChartStyle::ChartColour(Colours::kChartChangeDown)}) {
            // The bar colours and the two change colours are each turned into legend text and
            // checked against the plot background.
            on("legend", ChartStyle::ToColour(chart.LegendText(colour)), {plot});
        }
        on("axes", ChartStyle::ToColour(chart.foregroundColour), {plot});
    }
    // The manager is left in the dark theme after the checks, as the last pass of the loop also
    // had it.
    ColoursAndFontsManager::Get().SetDark(true);

    for(const auto& [text, colour, background] : pairs) {
        // Each pair must reach a ratio of 4.5 or more; exactly 4.5 passes.
        EXPECT_GE(Contrast(colour, background), 4.5) << text << " " << colour.GetAsString(wxC2S_HTML_SYNTAX)
                                                     << " on " << background.GetAsString(wxC2S_HTML_SYNTAX);
    }
}
