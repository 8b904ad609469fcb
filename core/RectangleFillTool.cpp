/*
 * Fills a dragged rectangle in one go when the gesture ends. Press keeps the value, a copy of the
 * stamp and the random flag, and Move only pulls the corner. Release, Finish and Abandon meet in
 * End, which fills if told to and drops the outline. A Release whose rectangle does not span
 * writes its one cell from its own input instead.
 */
#include "RectangleFillTool.h"

#include "EditBracket.h"

ToolRepaint RectangleFillTool::Press(CTessaryDoc& /*doc*/, const ToolInput& input) {
    if (!IsLeft(input) || !input.cell) return {};
    m_value = input.value;
    m_stamp.reset();
    if (input.stamp != nullptr) m_stamp = *input.stamp;
    m_random = input.random;
    return m_rectangle.Anchor(*input.cell);
}

ToolRepaint RectangleFillTool::Move(CTessaryDoc& doc, const ToolInput& input) {
    return m_rectangle.MoveCorner(doc, input.pointer);
}

ToolRepaint RectangleFillTool::Release(CTessaryDoc& doc, const ToolInput& input) {
    if (!IsLeft(input)) return {};
    ToolRepaint repaint = m_rectangle.MoveCorner(doc, input.pointer);
    // Asked before End, which drops the rectangle.
    const bool spans = m_rectangle.Spans();
    repaint.Add(End(doc, spans, input.value));
    if (spans || !input.cell) return repaint;
    if (input.stamp != nullptr) {
        m_painter.Click(doc, *input.stamp, input.random, *input.cell);
    } else {
        WriteCell(doc, *input.cell, input.value);
    }
    return repaint;
}

ToolRepaint RectangleFillTool::Finish(CTessaryDoc& doc) {
    return End(doc, m_rectangle.Spans(), m_value);
}

ToolRepaint RectangleFillTool::Abandon(CTessaryDoc& doc) { return End(doc, false, m_value); }

ToolRepaint RectangleFillTool::End(CTessaryDoc& doc, bool fill, int32_t value) {
    const std::optional<CellRange> outline = m_rectangle.Outline();
    // Without an outline nothing is filled or dropped, so Release can come here with no press
    // before it and still write its cell.
    if (!outline) return {};
    if (fill) Fill(doc, *outline, value);
    m_stamp.reset();
    return m_rectangle.Drop();
}

void RectangleFillTool::Fill(CTessaryDoc& doc, const CellRange& cells, int32_t value) {
    if (m_stamp) m_painter.Begin(*m_stamp, m_random);
    const EditBracket edit(doc, EditKind::RectangleFill);
    // The pattern starts at the top left cell, whichever corner was pressed, so the direction of
    // the drag does not shift it.
    const LineCell anchor{cells.firstColumn, cells.firstRow};
    for (uint32_t row = cells.firstRow; row < cells.endRow; ++row) {
        for (uint32_t column = cells.firstColumn; column < cells.endColumn; ++column) {
            if (m_stamp) {
                m_painter.PaintCell(doc, *m_stamp, anchor, {column, row});
            } else {
                doc.SetCell(column, row, value);
            }
        }
    }
}
