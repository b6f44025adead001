#pragma once

#include "chartlib/BaseChart.h"
#include "chartlib/Canvas.h"
#include "chartlib/DrawArea.h"

#include <vector>

namespace chartlib {

// A chart's dynamic layer as the marks it puts on the image, each with its
// colour and font made concrete and the area it inks. A window that keeps
// the layer it showed draws again only where a mark came, went or changed:
// a new price moves a label and a line, not the whole cursor.
class LayerMarks
{
public:
    struct Area
    {
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    struct Mark
    {
        DrawArea::Op op;
        BaseChart::Paint paint{0, 0};
        FontSpec font;
        Area area; // with what anti-aliasing and glyphs may ink beyond it
        // Whether both put the same ink on the same pixels.
        bool looksLike(const Mark& other) const;
    };

    LayerMarks() = default;
    // The marks of the chart's dynamic layer; texts measured on `metrics`,
    // but a mark that looks like the one at its place in `known` takes its
    // area from there.
    LayerMarks(const BaseChart& chart, Canvas& metrics, const LayerMarks& known = LayerMarks());

    const std::vector<Mark>& marks() const { return m_marks; }
    // Where this layer and `shown` differ: the areas of the marks of either
    // that the other has not at the same place in its order.
    std::vector<Area> changedSince(const LayerMarks& shown) const;

    // Draws one op of the chart's dynamic layer.
    static void draw(Canvas& canvas, const BaseChart& chart, const DrawArea::Op& op);

private:
    std::vector<Mark> m_marks;
};

} // namespace chartlib
