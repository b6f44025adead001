/*
 * Builds the marks of a chart's dynamic layer, each with its resolved paint and font and the box
 * it may ink. A text's box comes from measuring it, unless the mark at the same index in a known
 * layer looks alike. changedSince compares two layers index by index and returns the boxes to
 * repaint. draw resolves each op again and puts it on a canvas.
 */
#include "chartlib/LayerMarks.h"

#include "chartlib/MarkupText.h"

#include <algorithm>

namespace chartlib {
namespace {

// What anti-aliasing, caps and glyphs may ink beyond a mark's own box.
constexpr double kInkMargin = 4;

LayerMarks::Area TextArea(const DrawArea::Op& op, const FontSpec& font, Argb colour, Canvas& metrics)
{
    MarkupText text(op.text, font, colour);
    const Size size = text.size(metrics);
    // Placed as MarkupText::draw places it.
    const int alignment = op.alignment < 1 || op.alignment > 9 ? TopLeft : op.alignment;
    const int column = (alignment - 1) % 3; // 0 left, 1 centre, 2 right
    const int row = (alignment - 1) / 3;    // 0 bottom, 1 middle, 2 top
    const double left = op.x1 - (column == 1 ? size.width / 2 : column == 2 ? size.width : 0);
    // For example, alignment 5 gives column 1 and row 1. A 40x10 text at (100,50) then has left 80
    // and top 45, so its area is 76,41 to 124,59.
    const double top = op.y1 - (row == 0 ? size.height : row == 1 ? size.height / 2 : 0);
    return {left - kInkMargin, top - kInkMargin, left + size.width + kInkMargin,
            top + size.height + kInkMargin};
}

LayerMarks::Area LineArea(const DrawArea::Op& op)
{
    // Pads by the full line width plus the margin on every side, covering the caps and wide
    // strokes.
    const double reach = op.width + kInkMargin;
    return {std::min(op.x1, op.x2) - reach, std::min(op.y1, op.y2) - reach, std::max(op.x1, op.x2) + reach,
            std::max(op.y1, op.y2) + reach};
}

} // namespace

bool LayerMarks::Mark::looksLike(const Mark& other) const
{
    const DrawArea::Op& a = op;
    const DrawArea::Op& b = other.op;
    // The font is compared only by bold and size, and the colour and dash only after they are
    // resolved, not by the op's raw colour.
    return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
           a.width == b.width && a.text == b.text && a.alignment == b.alignment &&
           paint.colour == other.paint.colour && paint.dash == other.paint.dash &&
           font.bold == other.font.bold && font.size == other.font.size;
}

LayerMarks::LayerMarks(const BaseChart& chart, Canvas& metrics, const LayerMarks& known)
{
    const DrawArea* layer = chart.getDynamicLayer();
    if(!layer) {
        return;
    }
    m_marks.reserve(layer->ops().size());
    for(const DrawArea::Op& op : layer->ops()) {
        Mark mark;
        mark.op = op;
        mark.paint = chart.resolveColour(op.colour);
        const size_t index = m_marks.size();
        if(op.kind == DrawArea::Op::Kind::Line) {
            mark.area = LineArea(op);
        } else {
            mark.font = chart.resolveFont(op.font, op.fontSize);
            // A text laid out again only when it changed.
            if(index < known.m_marks.size() && known.m_marks[index].looksLike(mark)) {
                mark.area = known.m_marks[index].area;
            } else {
                mark.area = TextArea(op, mark.font, mark.paint.colour, metrics);
            }
        }
        m_marks.push_back(std::move(mark));
    }
}

std::vector<LayerMarks::Area> LayerMarks::changedSince(const LayerMarks& shown) const
{
    std::vector<Area> changed;
    // A mark past the end of either list has nothing to match at its index, so its area always
    // counts as changed.
    const size_t count = std::max(m_marks.size(), shown.m_marks.size());
    for(size_t i = 0; i < count; ++i) {
        const Mark* now = i < m_marks.size() ? &m_marks[i] : nullptr;
        const Mark* before = i < shown.m_marks.size() ? &shown.m_marks[i] : nullptr;
        if(now && before && now->looksLike(*before)) {
            continue;
        }
        // Both areas are pushed, so the old ink is erased and the new ink is drawn; a mark that
        // only moved yields two areas.
        if(before) {
            changed.push_back(before->area);
        }
        if(now) {
            changed.push_back(now->area);
        }
    }
    return changed;
}

void LayerMarks::draw(Canvas& canvas, const BaseChart& chart, const DrawArea::Op& op)
{
    const BaseChart::Paint paint = chart.resolveColour(op.colour);
    if(op.kind == DrawArea::Op::Kind::Line) {
        canvas.line(op.x1, op.y1, op.x2, op.y2, paint.colour, op.width, paint.dash);
    } else {
        MarkupText text(op.text, chart.resolveFont(op.font, op.fontSize), paint.colour);
        text.draw(canvas, op.x1, op.y1, op.alignment);
    }
}

} // namespace chartlib
