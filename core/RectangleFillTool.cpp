#include "RectangleFillTool.h"

#include <algorithm>

namespace {

uint32_t ClampedToCount(int64_t position, uint32_t count) {
    return static_cast<uint32_t>(std::clamp<int64_t>(position, 0, int64_t{count} - 1));
}

}  // namespace

ToolRepaint RectangleFillTool::Press(CTessaryDoc& /*doc*/, const ToolInput& input) {
    if (!IsLeft(input) || !input.cell) return {};
    m_anchor = m_corner = *input.cell;
    m_value = input.value;
    ToolRepaint repaint;
    repaint.Add(*input.cell);
    return repaint;
}

ToolRepaint RectangleFillTool::Move(CTessaryDoc& doc, const ToolInput& input) {
    return MoveCorner(doc, input.pointer);
}

ToolRepaint RectangleFillTool::Release(CTessaryDoc& doc, const ToolInput& input) {
    if (!IsLeft(input)) return {};
    ToolRepaint repaint = MoveCorner(doc, input.pointer);
    const bool spans = Spans();
    repaint.Add(End(doc, spans, input.value));
    if (!spans && input.cell) WriteCell(doc, *input.cell, input.value);
    return repaint;
}

ToolRepaint RectangleFillTool::Finish(CTessaryDoc& doc) { return End(doc, Spans(), m_value); }

ToolRepaint RectangleFillTool::Abandon(CTessaryDoc& doc) { return End(doc, false, m_value); }

std::optional<CellRange> RectangleFillTool::Outline() const {
    if (!m_anchor) return std::nullopt;
    return CellRange{std::min(m_anchor->column, m_corner.column),
                     std::max(m_anchor->column, m_corner.column) + 1,
                     std::min(m_anchor->row, m_corner.row),
                     std::max(m_anchor->row, m_corner.row) + 1};
}

// Beyond the map the corner stays at its last column and row.
ToolRepaint RectangleFillTool::MoveCorner(const CTessaryDoc& doc, LineCell pointer) {
    if (!m_anchor) return {};
    const TileCoord corner{ClampedToCount(pointer.column, doc.Columns()),
                           ClampedToCount(pointer.row, doc.Rows())};
    if (corner == m_corner) return {};
    ToolRepaint repaint;
    repaint.Add(*Outline());
    m_corner = corner;
    repaint.Add(*Outline());
    return repaint;
}

ToolRepaint RectangleFillTool::End(CTessaryDoc& doc, bool fill, int32_t value) {
    const std::optional<CellRange> outline = Outline();
    if (!outline) return {};
    m_anchor.reset();
    if (fill) {
        doc.BeginEdit(EditKind::RectangleFill);
        for (uint32_t row = outline->firstRow; row < outline->endRow; ++row) {
            for (uint32_t column = outline->firstColumn; column < outline->endColumn; ++column)
                doc.SetCell(column, row, value);
        }
        doc.EndEdit();
    }
    ToolRepaint repaint;  // where the outline was
    repaint.Add(*outline);
    return repaint;
}
