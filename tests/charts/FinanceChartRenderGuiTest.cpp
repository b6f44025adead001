// The wx renderer on the (Xvfb) screen: a 1,000 x 600 candle chart with
// three moving averages, grid and date labels, saved as finance_chart.png in
// the test folder.
#include "ScreenshotSaver.h"
#include "charts/ChartFrame.h"
#include "charts/FinanceChart.h"
#include "charts/KLineChart.h"

#include <chartlib/ChartTime.h>
#include <chartlib/RanTable.h>
#include <chartlib/WxCanvas.h>
#include <chartlib/WxChartRenderer.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

using namespace chartlib;

namespace {

// 130 trading days: 30 leading ones feed the averages, 100 are shown.
struct Bars
{
    // Six columns of 130 rows: the date in column 0, then high, low, open and close in columns 1
    // to 4 (the order loadSeries reads them and the K-line test edits them), and volume in column
    // 5.
    RanTable table{7, 6, 130};
    Bars()
    {
        // One row per 86400 seconds, that is one day.
        table.setDateCol(0, chartTime(2024, 1, 2), 86400, true);
        table.setHLOCCols(1, 100, -3, 3, 10, 1e308);
        table.setCol(5, 1000, 5000);
    }
};

std::unique_ptr<FinanceChart> BuildChart(const Bars& bars)
{
    // The chart is 1000 wide, and its height comes from the panes added below.
    auto chart = std::make_unique<FinanceChart>(1000);
    const RanTable& t = bars.table;
    // The 30 leading rows match the longest average added below (30), so every average has values
    // from the first shown candle on.
    chart->loadSeries(30, t.getCol(0), t.getCol(1), t.getCol(2), t.getCol(3), t.getCol(4), t.getCol(5));
    // The pane takes 600 - 30 - 35 - 1 = 534; with the chart's own bands this gives the 600 the
    // test asserts.
    chart->addPriceChart(600 - 30 - 35 - 1);
    chart->addSmaLine(10, 0xCC33CC);
    chart->addSmaLine(20, 0x33CCCC);
    chart->addSmaLine(30, 0xCCCC33);
    // The first colour is counted as rising and the second as falling in the pixel checks.
    chart->addCandles(0xCC0000, 0x009900);
    return chart;
}

// Compares each channel by absolute difference, so a tolerance of 0 is an exact match. For
// example, 0xCC33CC splits into red 0xCC, green 0x33 and blue 0xCC.
bool Near(const wxImage& image, int x, int y, int rgb, int tolerance)
{
    return std::abs(image.GetRed(x, y) - ((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(image.GetGreen(x, y) - ((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(image.GetBlue(x, y) - (rgb & 0xFF)) <= tolerance;
}

// What `paint` draws over white on a bitmap of the size.
wxImage Drawn(int width, int height, const std::function<void(wxGraphicsContext&)>& paint)
{
    // A 24-bit bitmap converts to an image of three bytes per pixel with no alpha, which is the
    // layout SamePixels compares.
    wxBitmap bitmap(width, height, 24);
    {
        // The inner scope destroys the context and the DC before the conversion, so all drawing is
        // flushed into the bitmap and the bitmap is no longer selected.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        paint(*gc);
    }
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // The sizes are checked first, so 3 * width * height bytes is a valid length for both buffers;
    // alpha is not compared.
    return a.GetSize() == b.GetSize() &&
           memcmp(a.GetData(), b.GetData(), 3 * a.GetWidth() * a.GetHeight()) == 0;
}

// Shows the rendered bitmap in a borderless frame of its size.
class ChartWindow : public wxFrame
{
public:
    // A borderless frame at the origin with the bitmap's size makes a screenshot of the window the
    // rendered chart itself.
    explicit ChartWindow(const wxBitmap& bitmap)
        : wxFrame(nullptr, wxID_ANY, "chart", wxPoint(0, 0), bitmap.GetSize(), wxBORDER_NONE),
          m_bitmap(bitmap)
    {
        // wxAutoBufferedPaintDC needs the paint background style, and it also stops the background
        // being erased under the bitmap.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.DrawBitmap(m_bitmap, 0, 0);
            // Set only after the bitmap is drawn; the test's wait loop polls this flag.
            painted = true;
        });
    }
    bool painted = false;

private:
    wxBitmap m_bitmap;
};

} // namespace

TEST(FinanceChartRender, CandlesAveragesGridAndDatesReachTheScreenAndThePng)
{
    const Bars bars;
    std::unique_ptr<FinanceChart> chart = BuildChart(bars);
    // The layout must total 1000 x 600 before rendering means anything.
    ASSERT_EQ(1000, chart->getWidth());
    ASSERT_EQ(600, chart->getHeight());
    const wxBitmap bitmap = WxChartRenderer::render(*chart);
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(wxSize(1000, 600), bitmap.GetSize());

    // The frame is owned by wx, so it is closed with Destroy rather than deleted.
    ChartWindow* frame = new ChartWindow(bitmap);
    frame->Show();
    frame->Refresh();
    const wxStopWatch clock;
    // Yields to the event loop for up to 5000 ms until the frame has painted and is shown; the 5
    // ms sleep keeps the loop from spinning.
    while(!(frame->painted && frame->IsShownOnScreen()) && clock.Time() < 5000) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    // Only the paint is required; the frame may still not report itself shown after the time-out.
    ASSERT_TRUE(frame->painted) << "the frame was never painted";
    ASSERT_TRUE(SaveWindowScreenshot(frame, "finance_chart.png"));
    frame->Destroy();
    // Lets wx process the pending destroy before the test continues.
    wxTheApp->Yield(true);

    wxImage png;
    // The checks below read the saved PNG, so they cover both the screen and the file.
    ASSERT_TRUE(png.LoadFile(TestOutputPath("finance_chart.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(1000, png.GetWidth());
    EXPECT_EQ(600, png.GetHeight());

    // Inside the plot area: the candles in both colours, every average, and
    // far more than the white background.
    XYChart* main = chart->mainPane();
    const PlotArea* plot = main->getPlotArea();
    int drawn = 0, rising = 0, falling = 0, averages[3] = {0, 0, 0};
    const int averageColours[3] = {0xCC33CC, 0x33CCCC, 0xCCCC33};
    // Both ends are inclusive, so the plot's border rows and columns are scanned too.
    for(int y = plot->getTopY(); y <= plot->getBottomY(); ++y) {
        for(int x = plot->getLeftX(); x <= plot->getRightX(); ++x) {
            // Tolerance 0: any pixel that is not pure white, including anti-aliased edges, counts
            // as drawn.
            drawn += Near(png, x, y, 0xFFFFFF, 0) ? 0 : 1;
            rising += Near(png, x, y, 0xCC0000, 8) ? 1 : 0;
            falling += Near(png, x, y, 0x009900, 8) ? 1 : 0;
            for(int k = 0; k < 3; ++k) {
                // The thin average lines blend with the background, so they get a wider tolerance
                // (24) than the filled candles (8).
                averages[k] += Near(png, x, y, averageColours[k], 24) ? 1 : 0;
            }
        }
    }
    // More than a twentieth of the plot's pixels must carry ink.
    EXPECT_GT(drawn, plot->getWidth() * plot->getHeight() / 20);
    EXPECT_GT(rising, 100);
    EXPECT_GT(falling, 100);
    for(int k = 0; k < 3; ++k) {
        EXPECT_GT(averages[k], 50) << "average " << k;
    }
    // Date labels stand in the band under the plot.
    int labelInk = 0;
    // Scans the band from 3 to 19 pixels under the plot; a red channel below 128 counts as dark
    // label ink.
    for(int y = plot->getBottomY() + 3; y < plot->getBottomY() + 20; ++y) {
        for(int x = plot->getLeftX(); x <= plot->getRightX(); ++x) {
            labelInk += png.GetRed(x, y) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(labelInk, 100);
}

TEST(FinanceChartRender, TheDynamicLayerDrawsOverTheChart)
{
    const Bars bars;
    std::unique_ptr<FinanceChart> chart = BuildChart(bars);
    // What is drawn on this layer appears in render(chart, true) and not in render(chart, false),
    // as the checks below show.
    DrawArea* cursor = chart->initDynamicLayer();
    // A 3-pixel blue rule at x = 500, so (500, 300) lies on it.
    cursor->line(500, 40, 500, 560, 0x0000FF, 3);
    // dashLineColor folds the fine-dot pattern into the colour passed to line.
    cursor->line(300, 100, 300, 200, chart->dashLineColor(0x0000FF, FineDotLine), 1);
    // Left-aligned at x = 960, so x = 962 falls inside the label's background colour.
    cursor->text("<*font,bgColor=C080C0,color=000000*> 101.25 <*/font*>", "msyhbd.ttc", 9, 960, 300, 0xFFFFFF,
                 Left);
    const wxImage with = WxChartRenderer::render(*chart, true).ConvertToImage();
    const wxImage without = WxChartRenderer::render(*chart, false).ConvertToImage();
    EXPECT_TRUE(Near(with, 500, 300, 0x0000FF, 8));
    EXPECT_FALSE(Near(without, 500, 300, 0x0000FF, 8));
    EXPECT_TRUE(Near(with, 962, 300, 0xC080C0, 8)); // the label's background
    // A dotted line is one pixel wide, every other pixel inked in full.
    for(int y = 120; y < 124; ++y) {
        // The rule starts at y = 100, so one pixel on and one off puts the dots on even rows: 120
        // and 122 are inked, 121 and 123 are not.
        EXPECT_EQ(Near(with, 300, y, 0x0000FF, 8), y % 2 == 0) << y;
        // Tolerance 128 on the neighbouring columns: even faint anti-aliased blue there means the
        // rule is wider than one pixel.
        EXPECT_FALSE(Near(with, 299, y, 0x0000FF, 128) || Near(with, 301, y, 0x0000FF, 128)) << y;
    }
    // The CJK face is used when it is installed.
    if(!WxCanvas::faceName().empty()) {
        // Checked only when a face was found.
        EXPECT_TRUE(WxCanvas::faceName().StartsWith("Noto Sans CJK"));
    }
}

// Texts drawn from the layouts a window keeps are, pixel for pixel, what
// the context's own text drawing gives, one after the other through one
// cache: a figure that changes at the same width shows its new digits.
TEST(FinanceChartRender, KeptTextLayoutsDrawWhatTheContextDrawsForEveryNewText)
{
    // One cache shared by every entry in turn, so a layout kept from an earlier text must never
    // show up for a later one.
    WxDrawingCache kept;
    const struct
    {
        const char* text;
        FontSpec font;
        Argb colour;
        // Entries with 0.7 draw through a scaled context, which must not reuse layouts made at
        // scale 1.
        double scale = 1; // a context of another look
    } texts[] = {
        {"Open: [", {true, 8}, 0x000000},   {"4999", {true, 8}, 0xCC0000},
        {"5001", {true, 8}, 0xCC0000},      {"4999", {true, 8}, 0x009900},
        {"4999", {false, 9}, 0x009900},     {"\u767d\u94f6 (stale)", {false, 8}, 0x303030},
        {"4999", {true, 8}, 0x009900, 0.7}, {"4999", {true, 8}, 0x009900},
    };
    for(const auto& t : texts) {
        SCOPED_TRACE(testing::Message() << t.text << " at " << t.scale);
        // The reference: the context's own DrawText with a font from a cache made for this drawing
        // alone.
        const wxImage own = Drawn(160, 40, [&](wxGraphicsContext& gc) {
            WxDrawingCache fresh;
            gc.Scale(t.scale, t.scale);
            gc.SetFont(fresh.Font(gc, t.font, t.colour));
            gc.DrawText(wxString::FromUTF8(t.text), 3.5, 4);
        });
        // The same text through WxCanvas with the shared cache. "4999" after "5001" has the same
        // width but other digits, and after it come another colour, another font and another
        // scale.
        EXPECT_TRUE(SamePixels(own, Drawn(160, 40, [&](wxGraphicsContext& gc) {
                                   gc.Scale(t.scale, t.scale);
                                   WxCanvas(gc, &kept).text(3.5, 4, t.text, t.font, t.colour, 0);
                               })));
    }
}

// A dotted or dashed rule inks each dash's pixels in full and nothing
// between, from its first point on, the last dash cut at its end, in either
// direction, clipped or not.
TEST(FinanceChartRender, DashedRulesInkTheirDashesBoxByBox)
{
    const struct
    {
        double x1, y1, x2, y2, width;
        // For example, 0x0302 means 3 on and 2 off.
        int dash; // on << 8 | off
        bool clipped;
    } rules[] = {
        {20, 5, 20, 95, 1, 0x0101, false},      {5, 30, 155, 30, 1, 0x0101, false},
        {150, 40, 7, 40, 1, 0x0302, false},     {40, 90, 40, 8, 2, 0x0402, false},
        {5, 61, 150, 61, 1, 0x0503, true},      {60, 3, 60, 97, 3, 0x0606, true},
        {5, 70.5, 150, 70.5, 1, 0x0101, false},
    };
    const Argb colour = 0x2060A0;
    for(const auto& r : rules) {
        SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " to " << r.x2 << "," << r.y2);
        const wxImage drawn = Drawn(160, 100, [&](wxGraphicsContext& gc) {
            WxCanvas canvas(gc);
            if(r.clipped) {
                canvas.clipTo(30, 20, 50, 50);
            }
            canvas.line(r.x1, r.y1, r.x2, r.y2, colour, r.width, r.dash);
        });
        const wxImage boxes = Drawn(160, 100, [&](wxGraphicsContext& gc) {
            if(r.clipped) {
                gc.Clip(30, 20, 50, 50);
            }
            // No pen, so each box is filled without an outline that would widen it.
            gc.SetPen(wxNullGraphicsPen);
            gc.SetBrush(gc.CreateBrush(wxBrush(WxCanvas::colour(colour))));
            const bool vertical = r.x1 == r.x2;
            // Dash lengths are rounded to whole multiples of the width, at least one. For example,
            // width 2 with 0x0402 gives on = 2 * round(4 / 2) = 4 and off = 2 * round(2 / 2) = 2.
            const double on = r.width * std::max(1.0, std::round((r.dash >> 8) / r.width));
            const double off = r.width * std::max(1.0, std::round((r.dash & 0xFF) / r.width));
            const double from = vertical ? r.y1 : r.x1, to = vertical ? r.y2 : r.x2;
            const double centre = vertical ? r.x1 : r.y1;
            // Odd widths are centred on a pixel centre: width 1 at y = 70.5 gives 70 + 0.5 - 0.5 =
            // 70, the single row 70. Even widths straddle a pixel edge: width 2 at x = 40 gives
            // 39, covering columns 39 and 40.
            const double across = static_cast<int>(r.width) % 2 ? std::floor(centre) + 0.5 - r.width / 2
                                                                : std::round(centre) - r.width / 2;
            // Steps along the rule's length by on + off; the min below cuts the last dash at the
            // end.
            for(double done = 0; done < std::fabs(to - from); done += on + off) {
                const double length = std::min(on, std::fabs(to - from) - done);
                // Reversed rules lay dashes back from their first point. For 150 to 7 with on = 3,
                // the first box spans 147 to 150.
                const double start = from < to ? from + done : from - done - length;
                vertical ? gc.DrawRectangle(across, start, r.width, length)
                         : gc.DrawRectangle(start, across, length, r.width);
            }
        });
        EXPECT_TRUE(SamePixels(drawn, boxes));
    }
}

// A price inside the newest K-line: the image drawn again only where the
// chart's frame says it changed is, pixel for pixel, the new chart drawn whole.
TEST(FinanceChartRender, TheNewestCandleDrawnOverTheImageIsTheWholeDrawing)
{
    const Bars bars;
    // Plain copies of the columns, so each build can change the newest bar alone.
    std::vector<std::vector<double>> series;
    for(int col = 0; col < 6; ++col) {
        series.push_back(bars.table.getCol(col).toVector());
    }
    ChartStyle style;
    auto build = [&](double close, double high, double low, bool legend = false) {
        std::vector<std::vector<double>> moved = series;
        // Only the newest K-line's close, high and low move.
        moved[4].back() = close;
        moved[1].back() = high;
        moved[2].back() = low;
        auto chart = std::make_unique<KLineChart>(1000);
        chart->rightMargin = 50;
        if(!legend) {
            // With the legend hidden, a new figure does not change the legend area.
            chart->legendFontColor = Transparent; // as the chart pages draw
        }
        chart->loadOwnedSeries(30, moved[0], moved[1], moved[2], moved[3], moved[4], moved[5]);
        // 600 - 30 - 1 = 569 for the pane; the 950-wide plot plus the 50 right margin fills the
        // 1000 width.
        XYChart* main = chart->addPriceChart(600 - 30 - 1);
        const int grid = chart->dashLineColor(0xC0C0C0, DotLine);
        main->setPlotArea(0, 0, 950, 570, 0xFFFFFF, 0xF8F8F8, Transparent, grid, grid);
        chart->addSmaLine(10, 0xCC33CC);
        chart->addCandles(0xCC0000, 0x009900);
        return chart;
    };
    const double close = series[4].back(), high = series[1].back(), low = series[2].back();
    std::unique_ptr<KLineChart> shown = build(close, high, low, false);
    // The frame of the chart already on screen, which every tick is compared against.
    const ChartFrame shownFrame(*shown, style, 100);
    const struct
    {
        const char* name;
        double close, high, low;
        bool partly; // drawn over a part of the image
        bool legend = false;
    } ticks[] = {
        {"the same price", close, high, low, true},
        {"a close inside the candle", (high + low) / 2, high, low, true},
        {"a close at the low", low, high, low, true},
        {"a close just above the open", series[3].back() + 0.01, high, low, true},
        {"a close that stretches the candle a little", high + 0.01, high + 0.01, low, true},
        {"a high beyond the scale", close, high * 3, low, false},
        {"a legend box, which tells the newest figures", close, high, low, false, true},
    };
    for(const auto& tick : ticks) {
        SCOPED_TRACE(tick.name);
        // A fresh base image each time, so a tick's partial redraw never builds on the previous
        // tick's.
        wxBitmap image = WxChartRenderer::render(*shown, false);
        std::unique_ptr<KLineChart> next = build(tick.close, tick.high, tick.low, tick.legend);
        // An empty rectangle means the change cannot be confined to a part: the high beyond the
        // scale and the legend cases.
        const wxRect changed = ChartFrame(*next, style, 100).ChangedSince(shownFrame);
        ASSERT_EQ(!changed.IsEmpty(), tick.partly);
        if(changed.IsEmpty()) {
            continue;
        }
        // The changed part must stay near the newest K-lines, not span the whole plot.
        EXPECT_LT(changed.width, 150); // the newest K-lines, not the plot
        // Redraws only the changed rectangle of the next chart over the old image.
        WxChartRenderer::renderArea(image, *next, changed.x, changed.y, changed.width, changed.height);
        const wxImage over = image.ConvertToImage();
        const wxImage whole = WxChartRenderer::render(*next, false).ConvertToImage();
        ASSERT_EQ(over.GetSize(), whole.GetSize());
        // The partly redrawn image must equal a full render of the next chart byte for byte.
        EXPECT_EQ(0, memcmp(over.GetData(), whole.GetData(), 3 * whole.GetWidth() * whole.GetHeight()));
    }
}
