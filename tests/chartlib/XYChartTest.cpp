// Layout without a display: scales, coordinates, labels, layers, image maps,
// legends, multi-charts and the dynamic layer, drawn on the recording
// back-end.
#include "CountingCanvas.h"

#include <chartlib/CandleStickLayer.h>
#include <chartlib/ChartTime.h>
#include <chartlib/HLOCLayer.h>
#include <chartlib/ImageMap.h>
#include <chartlib/LayerMarks.h>
#include <chartlib/LegendBox.h>
#include <chartlib/LineLayer.h>
#include <chartlib/MultiChart.h>
#include <chartlib/RecordingCanvas.h>
#include <chartlib/XYChart.h>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace chartlib;
using Kind = RecordingCanvas::Kind;

namespace {

// A 600 x 400 chart whose plot area is 500 x 300 at (50, 20).
struct Pane
{
    XYChart chart{600, 400};
    // Every test starts from this geometry, so the pixel numbers below count from x 50 and y 20.
    Pane() { chart.setPlotArea(50, 20, 500, 300, 0xFFFFFF, -1, 0x888888); }
};

std::vector<double> Hours(double start, int count, double step)
{
    // count values from start in equal steps; Hours(1, 12, 1) is 1..12.
    std::vector<double> out;
    for(int i = 0; i < count; ++i) {
        out.push_back(start + i * step);
    }
    return out;
}

} // namespace

TEST(XYChartScale, YCoordinatesAndValuesAreInversesWithinTheMargins)
{
    // Both linear and log scales must pass the same checks.
    for(bool log : {false, true}) {
        Pane pane;
        const std::vector<double> values = {10, 15, 20};
        pane.chart.addLineLayer(values, 0xFF0000);
        // No extension or zero pull, so the scale is exactly 10..20, and the margins are 10 pixels
        // at the top and 5 at the bottom.
        pane.chart.yAxis()->setAutoScale(0, 0, 0);
        pane.chart.yAxis()->setMargin(10, 5);
        if(log) {
            pane.chart.yAxis()->setLogScale();
        }
        SCOPED_TRACE(log ? "log" : "linear");
        EXPECT_EQ(20 + 10, pane.chart.getYCoor(20));          // top margin
        EXPECT_EQ(20 + 300 - 1 - 5, pane.chart.getYCoor(10)); // bottom margin
        // Rows 30 to 314 are every pixel between the two margins.
        for(int y = 30; y <= 314; ++y) {
            EXPECT_EQ(y, pane.chart.getYCoor(pane.chart.getYValue(y)));
        }
        for(double v : {10.0, 12.34, 17.5, 20.0}) {
            // 10 / 284 is one pixel's worth of value: a range of 10 over 284 pixel steps.
            EXPECT_NEAR(v, pane.chart.getYValue(pane.chart.getYCoor(v)), 10.0 / 284);
        }
        // Pixel rows grow downwards.
        EXPECT_GT(pane.chart.getYValue(100), pane.chart.getYValue(200));
    }
}

TEST(XYChartScale, AutoScaleAppliesExtensionsAndZeroAffinity)
{
    struct Case
    {
        std::vector<double> data;
        double top, bottom, zero;
        double expectMin, expectMax;
    };
    // 10..20 with a 5% bottom extension loses 0.5, giving 9.5. 70..100 and 90..100, both widened
    // by a tenth to 67..103 and 89..101, differ only in that the first is pulled to zero. 1..100
    // would extend below zero and stops at 0. Equal values 5..5 open to 4.5..5.5. All-missing data
    // falls back to 0..1.
    const Case cases[] = {
        {{10, 20}, 0, 0.05, 0, 9.5, 20},
        {{70, 100}, 0.1, 0.1, 0.8, 0, 103}, // low enough to start at zero
        {{90, 100}, 0.1, 0.1, 0.8, 89, 101},
        {{1, 100}, 0, 0.05, 0, 0, 100}, // the extension stops at zero
        {{-5, -1}, 0, 0, 0, -5, -1},
        {{5, 5}, 0, 0, 0, 4.5, 5.5},
        {{NoValue, NoValue}, 0, 0, 0, 0, 1},
    };
    for(const Case& c : cases) {
        Pane pane;
        pane.chart.addLineLayer(c.data);
        pane.chart.yAxis()->setAutoScale(c.top, c.bottom, c.zero);
        EXPECT_DOUBLE_EQ(c.expectMin, pane.chart.yAxis()->getMinValue()) << c.data[0] << ".." << c.data[1];
        EXPECT_DOUBLE_EQ(c.expectMax, pane.chart.yAxis()->getMaxValue()) << c.data[0] << ".." << c.data[1];
    }
}

TEST(XYChartScale, TicksAreRoundStepsAtTheDensityAndOnlyTrimmedDataScales)
{
    Pane pane;
    const std::vector<double> values = {1000, 0, 100};
    pane.chart.addLineLayer(values);
    pane.chart.yAxis()->setAutoScale(0, 0, 0);
    // Hides the first value, 1000, so the scale follows only 0 and 100.
    pane.chart.setTrimData(1);
    // 0..100 over 299 pixels at 30 pixels a tick or more: every 10 would
    // be 29.9 pixels, so every 20.
    const auto& ticks = pane.chart.yAxis()->getTicks();
    ASSERT_EQ(6u, ticks.size());
    EXPECT_EQ("0", ticks.front().text);
    EXPECT_EQ("20", ticks[1].text);
    EXPECT_EQ("100", ticks.back().text);

    pane.chart.yAxis()->setTickDensity(100);
    // At 100 pixels a tick the step becomes 50: 0, 50 and 100.
    ASSERT_EQ(3u, pane.chart.yAxis()->getTicks().size()); // every 50
    EXPECT_EQ("50", pane.chart.yAxis()->getTicks()[1].text);

    Pane small;
    // A fractional range gives ticks in steps of 0.1 with one-decimal labels.
    small.chart.addLineLayer(std::vector<double>{0.1, 0.6});
    small.chart.yAxis()->setAutoScale(0, 0, 0);
    std::vector<std::string> texts;
    for(const AxisTick& tick : small.chart.yAxis()->getTicks()) {
        texts.push_back(tick.text);
    }
    EXPECT_EQ((std::vector<std::string>{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6"}), texts);
}

TEST(XYChartScale, BadNumbersNeitherScaleNorDraw)
{
    Pane pane;
    const std::vector<double> values = {10, std::nan(""), 20, INFINITY, 15};
    pane.chart.addLineLayer(values, 0xFF0000);
    pane.chart.yAxis()->setAutoScale(0, 0, 0);
    // NaN and infinity are left out of the scale, which spans 10..20.
    EXPECT_EQ(10, pane.chart.yAxis()->getMinValue());
    EXPECT_EQ(20, pane.chart.yAxis()->getMaxValue());
    RecordingCanvas canvas;
    pane.chart.render(canvas);
    const auto lines = canvas.ops(Kind::Polyline);
    ASSERT_EQ(0u, lines.size()); // no two neighbours both hold a value
    // Coordinates of values off the scale stay numbers a caller can use.
    EXPECT_LT(pane.chart.getYCoor(NoValue), 0);
    // NaN maps to the same row as the minimum value 10.
    EXPECT_EQ(pane.chart.getYCoor(10), pane.chart.getYCoor(std::nan("")));
}

TEST(XYChartPoints, NearestXValueAndXIndexFollowTheSlots)
{
    Pane pane;
    const std::vector<double> values = Hours(1, 12, 1);
    LineLayer* layer = pane.chart.addLineLayer(values);
    // Starts at the third value and shows ten: 500 / 10 = 50-pixel slots, first centre 50 + 25 =
    // 75, last 50 + 9 * 50 + 25 = 525.
    pane.chart.setTrimData(2, 10);
    // Ten shown points in slots of 50 pixels, centred with the indent.
    EXPECT_EQ(75, pane.chart.getXCoor(0));
    EXPECT_EQ(525, pane.chart.getXCoor(9));
    struct Case
    {
        double x;
        double nearest;
    };
    // Slot 0 covers x 50..99 and slot 1 starts at 100; x values beyond either end clamp to the
    // first or last slot.
    for(const Case& c : {Case{50, 0}, Case{99, 0}, Case{100, 1}, Case{549, 9}, Case{1000, 9}, Case{-5, 0}}) {
        EXPECT_EQ(c.nearest, pane.chart.getNearestXValue(c.x)) << c.x;
    }
    // 3.4 rounds to index 3; 12 and -1 clamp to the last and first shown index.
    EXPECT_EQ(3, layer->getXIndexOf(3.4));
    EXPECT_EQ(9, layer->getXIndexOf(12));
    EXPECT_EQ(0, layer->getXIndexOf(-1));
    // Indexes are those of the shown points: 0 is the third value.
    EXPECT_EQ(3, layer->getDataSet(0)->getValue(0));
    // Index 10 lies past the ten shown points.
    EXPECT_EQ(NoValue, layer->getDataSet(0)->getValue(10));

    Pane empty;
    LineLayer* none = empty.chart.addLineLayer(DoubleArray());
    // An empty layer has no index, and the nearest x falls back to 0.
    EXPECT_EQ(-1, none->getXIndexOf(0));
    EXPECT_EQ(0, empty.chart.getNearestXValue(300));
}

TEST(LabelFilter, PicksTheFirstPointOfEachPeriod)
{
    struct Case
    {
        const char* what;
        LabelFilter filter;
        std::vector<double> times;
        std::vector<int> picked;
    };
    // The first case covers 9:45 to 11:00 every 15 minutes, so 10:00 and 11:00 are picked. The
    // second filter argument also picks a first point lying early enough in its period: 9:45 is
    // 0.75 through its hour, under 0.8. For days with 0.5, 16:00 (0.67 through) is not picked and
    // 8:00 (0.33) is. Four-month periods start in January, May and September, so February and June
    // add nothing.
    const double morning = chartTime(2024, 1, 30, 9, 45);
    const Case cases[] = {
        {"hours", StartOfHourFilter(), Hours(morning, 6, 900), {1, 5}},
        {"first point early in its hour", StartOfHourFilter(1, 0.8), Hours(morning, 6, 900), {0, 1, 5}},
        {"days", StartOfDayFilter(1, 0.5), Hours(chartTime(2024, 1, 30, 16), 4, 8 * 3600), {1}},
        {"first point early in its day",
         StartOfDayFilter(1, 0.5),
         Hours(chartTime(2024, 1, 30, 8), 4, 8 * 3600),
         {0, 2}},
        {"months", StartOfMonthFilter(), Hours(chartTime(2024, 1, 29), 6, 86400), {3}},
        {"years", StartOfYearFilter(), Hours(chartTime(2023, 11, 15), 4, 30 * 86400), {2}},
        {"every fourth month",
         StartOfMonthFilter(4),
         {chartTime(2023, 1, 1), chartTime(2023, 2, 1), chartTime(2023, 5, 1), chartTime(2023, 6, 1),
          chartTime(2023, 9, 3), chartTime(2024, 1, 5)},
         {0, 2, 4, 5}},
    };
    for(const Case& c : cases) {
        std::vector<int> picked;
        for(int i = 0; i < static_cast<int>(c.times.size()); ++i) {
            if(c.filter.selects(c.times.data(), static_cast<int>(c.times.size()), i)) {
                picked.push_back(i);
            }
        }
        EXPECT_EQ(c.picked, picked) << c.what;
    }
}

TEST(XYChartLabels, MultiFormatsGiveTheFirstFilterPriorityAndKeepTheSpan)
{
    // Weekdays from Wednesday 4 September 2002 to the end of November.
    std::vector<double> days;
    // Weekends are skipped, so labels are indices of weekdays only: index 19 is 1 October (Sept
    // 4-6, then three full weeks, then the 30th).
    for(double t = chartTime(2002, 9, 4); t < chartTime(2002, 12, 1); t += 86400) {
        const int weekDay = splitChartTime(t).weekDay;
        if(weekDay != 0 && weekDay != 6) {
            days.push_back(t);
        }
    }
    Pane pane;
    pane.chart.xAxis()->setLabels(days);
    pane.chart.xAxis()->setMultiFormat(StartOfMonthFilter(), "<*font=bold*>{value|mm/d}",
                                       StartOfDayFilter(1, 0.5), "{value|d}", 5);
    const auto& ticks = pane.chart.xAxis()->getTicks();
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ("4", ticks[0].text);
    std::vector<std::string> bold;
    for(size_t i = 0; i < ticks.size(); ++i) {
        if(ticks[i].text.rfind("<*font=bold*>", 0) == 0) {
            bold.push_back(ticks[i].text);
            EXPECT_EQ(1, splitChartTime(days[static_cast<size_t>(ticks[i].value)]).day);
        }
        if(i > 0) {
            // The last setMultiFormat argument, 5, keeps every label at least five points from the
            // previous one.
            EXPECT_GE(ticks[i].value - ticks[i - 1].value, 5);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"<*font=bold*>10/1", "<*font=bold*>11/1"}), bold);

    // Drawn, the bold label is one bold run under its tick.
    pane.chart.xAxis()->setColors(0x000000, 0x000000);
    RecordingCanvas canvas;
    pane.chart.render(canvas);
    bool seen = false;
    for(const auto& op : canvas.ops(Kind::Text)) {
        // The drawn text has its markup stripped, and the font tag turns into a bold font.
        if(op.text == "10/1") {
            seen = true;
            EXPECT_TRUE(op.font.bold);
            EXPECT_GT(op.points[0].y, pane.chart.getPlotArea()->getBottomY());
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ("2002/10/01", pane.chart.xAxis()->getFormattedLabel(19, "yyyy/mm/dd"));
    // An index past the labels formats to an empty string.
    EXPECT_EQ("", pane.chart.xAxis()->getFormattedLabel(500, "yyyy/mm/dd"));
}

TEST(XYChartLayers, CandlesHlocBarsAndLinesDrawInZOrder)
{
    Pane pane;
    // The third candle has no open, so it draws no body.
    const std::vector<double> high = {12, 12, 13}, low = {9, 8, 10}, open = {10, 11, NoValue},
                              close = {11, 9, 12};
    const std::vector<double> line = {10, NoValue, 11};
    LineLayer* sma = pane.chart.addLineLayer(line, 0x0000FF, "SMA");
    CandleStickLayer* candles = pane.chart.addCandleStickLayer(high, low, open, close, 0xCC0000, 0x009900);
    candles->setColors(0xFFFFFF, 0xCC0000, 0x009900, 0x009900);
    candles->setDataWidth(9);
    // The candle layer was added after the line yet sits at z 0.
    EXPECT_EQ(candles, pane.chart.getLayerByZ(0));
    EXPECT_EQ(sma, pane.chart.getLayerByZ(1));
    ASSERT_EQ(4, candles->getDataSetCount());
    // Data set 0 holds the highs.
    EXPECT_EQ(13, candles->getDataSet(0)->getValue(2)); // high, low, open, close

    RecordingCanvas canvas;
    pane.chart.render(canvas);
    const auto rects = canvas.ops(Kind::Rect);
    std::vector<RecordingCanvas::Op> bodies;
    for(const auto& op : rects) {
        // Bodies are found by their width, the data width of 9.
        if(op.points[1].x - op.points[0].x == 9) {
            bodies.push_back(op);
        }
    }
    ASSERT_EQ(2u, bodies.size());         // the third candle has no open
    // The first candle opens 10 and closes 11, so it rises; the second opens 11 and closes 9, so
    // it falls and is filled green.
    EXPECT_EQ(0xFFFFFFu, bodies[0].fill); // rising: hollow
    EXPECT_EQ(0xCC0000u, bodies[0].colour);
    EXPECT_EQ(0x009900u, bodies[1].fill);
    // A 9-wide body centred on its x starts 4 pixels left of it; its top is at the higher of open
    // and close, here 11.
    EXPECT_DOUBLE_EQ(pane.chart.getXCoor(0) - 4, bodies[0].points[0].x);
    EXPECT_DOUBLE_EQ(pane.chart.getYCoor(11), bodies[0].points[0].y);
    // The line breaks at the gap, so it has no segment; it is drawn after
    // the candles, on top.
    EXPECT_TRUE(canvas.ops(Kind::Polyline).empty());

    Pane bars;
    const std::vector<double> closes = {5, 6, 4, 4};
    const std::vector<double> ups = {6, 7, 5, 5}, downs = {4, 5, 3, 3};
    HLOCLayer* hloc = bars.chart.addHLOCLayer(ups, downs, closes, closes);
    // Bars are coloured by comparing each close with the previous one, and the first with the lead
    // value.
    hloc->setColorMethod(HLOCUpDown, 0xFF3333, 0x33CC33, -NoValue);
    EXPECT_EQ(0xFF3333, hloc->barColor(0)); // against the lead value
    // Closes 5, 6, 4, 4: 6 over 5 is up, 4 under 6 is down, 4 equal to 4 is up.
    EXPECT_EQ(0xFF3333, hloc->barColor(1));
    EXPECT_EQ(0x33CC33, hloc->barColor(2));
    EXPECT_EQ(0xFF3333, hloc->barColor(3)); // unchanged counts as up
    bars.chart.setTrimData(2);
    // With two trimmed, bar 0 closes 4 against the hidden 6, so down.
    EXPECT_EQ(0x33CC33, hloc->barColor(0)); // the close before it is trimmed but counts
    hloc->setColorMethod(HLOCUpDown, 0xFF3333, 0x33CC33, 100);
    bars.chart.setTrimData(0);
    // Against a lead value of 100, the first close of 5 is down.
    EXPECT_EQ(0x33CC33, hloc->barColor(0));
}

TEST(XYChartImageMap, OneAreaPerPointWithItsTitleInImageCoordinates)
{
    MultiChart multi(600, 500);
    Pane pane;
    // The pane sits 100 pixels down in the image, so its areas must carry that offset.
    multi.addChart(0, 100, &pane.chart);
    const std::vector<double> times = {chartTime(2024, 1, 2), chartTime(2024, 1, 3), chartTime(2024, 1, 4)};
    const std::vector<double> high = {12, 12, 13}, low = {9, 8, 10}, open = {10, 11, 11},
                              close = {11, 9, 12.5};
    pane.chart.xAxis()->setLabels(times);
    CandleStickLayer* candles = pane.chart.addCandleStickLayer(high, low, open, close);
    // A layer's own template overrides the chart's; the empty template on the second average layer
    // silences it.
    candles->setHTMLImageMap("", "", "title='[{xLabel|yyyy/mm/d}] \nOpen: {open}\nClose: {close}'");
    const std::vector<double> average = {NoValue, 10.5, 11.25};
    pane.chart.addLineLayer(average, 0xCC33CC, "SMA (2)");
    pane.chart.addLineLayer(average)->setHTMLImageMap("", "", "");

    const auto areas = parseImageMap(pane.chart.getHTMLImageMap("clickable", "", "title='{value|2}'"));
    ASSERT_EQ(5u, areas.size()); // three candles, two averages, nothing of the silenced layer
    EXPECT_EQ("[2024/01/2] \nOpen: 10\nClose: 11", areas[0].title);
    EXPECT_EQ("[2024/01/4] \nOpen: 11\nClose: 12.5", areas[2].title);
    // The chart template's {value|2} shows 10.5 as 10.50; the missing first average yields no
    // area.
    EXPECT_EQ("10.50", areas[3].title);
    EXPECT_TRUE(areas[0].href.empty());
    const int x = pane.chart.getXCoor(0);
    EXPECT_TRUE(areas[0].contains(x, 100 + pane.chart.getYCoor(11)));
    EXPECT_FALSE(areas[0].contains(x, pane.chart.getYCoor(11)));

    Pane linked;
    linked.chart.addLineLayer(std::vector<double>{1, 2});
    const auto links = parseImageMap(linked.chart.getHTMLImageMap("detail.html", "x={x}"));
    ASSERT_EQ(2u, links.size());
    // The query is appended after "?", and {x} is the point's index, 1 for the second point.
    EXPECT_EQ("detail.html?x=1", links[1].href);
}

TEST(XYChartLegend, AddedKeysComeFirstThenNamedDataSets)
{
    Pane pane;
    // Named layers and added keys go into the legend.
    LegendBox* legend = pane.chart.addLegend(50, 20, false, "normal", 8);
    legend->setBackground(static_cast<int>(0x80CCCCCC), Transparent);
    legend->setSize(500, 0);
    pane.chart.addLineLayer(std::vector<double>{1, 2}, 0xCC33CC, "SMA (10): 2.00");
    // A layer without a name gets no key.
    pane.chart.addLineLayer(std::vector<double>{1, 2}, 0x33CCCC); // no name, no key
    legend->addKey("Op:10.0, Cl:9.00", 0x009900);
    const auto keys = legend->keys();
    ASSERT_EQ(2u, keys.size());
    EXPECT_EQ("Op:10.0, Cl:9.00", keys[0].text);
    EXPECT_EQ(0x009900, keys[0].colour);
    EXPECT_EQ("SMA (10): 2.00", keys[1].text);

    RecordingCanvas canvas;
    pane.chart.render(canvas);
    bool background = false;
    for(const auto& op : canvas.ops(Kind::Rect)) {
        // The background is found by its fill and the 500-pixel width given to setSize.
        background = background || (op.fill == 0x80CCCCCCu && op.points[1].x - op.points[0].x == 500);
    }
    EXPECT_TRUE(background);
    const auto texts = canvas.texts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "SMA (10): 2.00"));
}

TEST(MultiChartLayers, DashColoursPanesAndTheDynamicLayer)
{
    MultiChart multi(600, 800);
    multi.setDefaultFonts("msyh.ttc");
    Pane top, bottom;
    multi.addChart(0, 0, &top.chart);
    multi.addChart(0, 400, &bottom.chart);
    multi.setMainChart(&top.chart);
    EXPECT_EQ(2, multi.getChartCount());
    EXPECT_EQ(&bottom.chart, multi.getChart(1));
    EXPECT_EQ(nullptr, multi.getChart(2));
    EXPECT_EQ(400, bottom.chart.getAbsOffsetY());

    const int dotted = multi.dashLineColor(0xC0C0C0, 0x0202);
    // A dash colour made by the multi-chart means the same in each pane.
    EXPECT_EQ(dotted, bottom.chart.dashLineColor(0xC0C0C0, 0x0202)); // one palette for all panes
    bottom.chart.addLineLayer(std::vector<double>{1, 2, 3});
    bottom.chart.getPlotArea()->setGridColor(dotted, Transparent);
    bottom.chart.getPlotArea()->setGridWidth(1, 0, 0, 0);

    RecordingCanvas canvas;
    multi.render(canvas);
    int dottedLines = 0;
    for(const auto& op : canvas.ops(Kind::Line)) {
        if(op.dash == 0x0202) {
            ++dottedLines;
            EXPECT_EQ(0xC0C0C0u, op.colour);
            // The grid lines belong to the pane placed at y 400, so none lie above it.
            EXPECT_GE(op.points[0].y, 400); // in the bottom pane
        }
    }
    EXPECT_GT(dottedLines, 0);

    // The dynamic layer is drawn separately from the charts, over them.
    DrawArea* layer = multi.initDynamicLayer();
    layer->line(10, 20, 10, 300, multi.dashLineColor(0x010101, 0x0101));
    layer->text("<*font,bgColor=E0E0B0,color=000000*> 12.50<*/font*> <*/font*>", "msyhbd.ttc", 9, 560, 100,
                0xFFFFFF, Left);
    canvas.clear();
    multi.renderDynamicLayer(canvas);
    ASSERT_EQ(Kind::Line, canvas.ops()[0].kind);
    EXPECT_EQ(0x0101, canvas.ops()[0].dash);
    EXPECT_EQ(0x010101u, canvas.ops()[0].colour);
    const auto texts = canvas.ops(Kind::Text);
    ASSERT_EQ(2u, texts.size());
    // The markup splits into two runs: the tagged " 12.50" with bold and the tag's colour, then
    // the rest in the call's colour 0xFFFFFF.
    EXPECT_EQ(" 12.50", texts[0].text);
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_EQ(0x000000u, texts[0].colour);
    EXPECT_EQ(0xFFFFFFu, texts[1].colour);
    // Left alignment starts the text at the given x, 560.
    EXPECT_DOUBLE_EQ(560, texts[0].points[0].x);

    // A second initDynamicLayer starts an empty layer.
    multi.initDynamicLayer();
    canvas.clear();
    multi.renderDynamicLayer(canvas);
    EXPECT_TRUE(canvas.ops().empty());
}

// A window repaints only where its dynamic layer changed: the areas of the
// marks that came, went or changed, each covering the mark's ink; a text is
// measured again only when it changed. Each layer against the first.
TEST(MultiChartLayers, ChangedMarksTellTheAreasOfTheirOldAndNewInk)
{
    struct Layer
    {
        double x;
        int dash;
        const char* label; // null: none
        int alignment;
        size_t areas;
        bool measured;
    } const layers[] = {
        {10, 0x0101, " 12.50", Left, 0, false},  {40, 0x0101, " 12.50", Left, 2, false},
        {10, 0x0202, " 12.50", Left, 2, false},  {10, 0x0101, " 12.50 (stale)", Left, 2, true},
        {10, 0x0101, " 12.50", Center, 2, true}, {10, 0x0101, nullptr, Left, 1, false}};
    auto make = [](MultiChart& chart, const Layer& layer) {
        DrawArea* area = chart.initDynamicLayer();
        area->line(layer.x, 20, layer.x, 300, chart.dashLineColor(0x010101, layer.dash));
        if(layer.label) {
            area->text(std::string("<*font,bgColor=E0E0B0*>") + layer.label, "bold", 9, 560, 100, 0,
                       layer.alignment);
        }
    };
    RecordingCanvas metrics;
    MultiChart before(600, 400), after(600, 400);
    make(before, layers[0]);
    // The old marks are measured once with the plain canvas; later layers pass them in so
    // unchanged text is not measured again.
    const LayerMarks old(before, metrics);
    for(const Layer& layer : layers) {
        make(after, layer);
        CountingCanvas counting;
        const LayerMarks now(after, counting, old);
        EXPECT_EQ(layer.measured, counting.measured > 0) << &layer - layers;
        EXPECT_EQ(layer.areas, now.changedSince(old).size()) << &layer - layers;
        // Both the old and the new marks must enclose what they draw.
        for(const auto& [marks, chart] : {std::make_pair(&old, &before), std::make_pair(&now, &after)}) {
            for(const LayerMarks::Mark& mark : marks->marks()) {
                RecordingCanvas ink; // what the mark draws lies in its area
                LayerMarks::draw(ink, *chart, mark.op);
                for(const RecordingCanvas::Op& op : ink.ops()) {
                    // A text op reaches its measured size past its anchor; other ops are bounded
                    // by their points alone.
                    const Size size = op.kind == Kind::Text ? metrics.measureText(op.text, op.font) : Size{};
                    const Point &p = op.points.front(), &q = op.points.back();
                    EXPECT_TRUE(p.x >= mark.area.left && p.y >= mark.area.top &&
                                q.x + size.width <= mark.area.right && q.y + size.height <= mark.area.bottom)
                        << &layer - layers;
                }
            }
        }
    }
}
