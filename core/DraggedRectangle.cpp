/*
 * Keeps a drag as two corner cells and reports which cells to repaint. Anchor starts it,
 * MoveCorner shifts the free corner and Drop ends it; a set m_anchor marks it as under way.
 */
#include "DraggedRectangle.h"

#include <algorithm>
#include <cstdint>

namespace {

uint32_t ClampedToCount(int64_t position, uint32_t count) {
    // With a count of 10, -3 becomes 0 and 12 becomes 9; the count must be at least 1.
    return static_cast<uint32_t>(std::clamp<int64_t>(position, 0, int64_t{count} - 1));
}

}  // namespace

ToolRepaint DraggedRectangle::Anchor(TileCoord cell) {
    m_anchor = m_corner = cell;
    ToolRepaint repaint;
    repaint.Add(cell);
    return repaint;
}

ToolRepaint DraggedRectangle::MoveCorner(const CTessaryDoc& doc, LineCell pointer) {
    if (!m_anchor) return {};
    const TileCoord corner{ClampedToCount(pointer.column, doc.Columns()),
                           ClampedToCount(pointer.row, doc.Rows())};
    if (corner == m_corner) return {};
    ToolRepaint repaint;
    // Added before m_corner changes, as the old outline cannot be had afterwards.
    repaint.Add(*Outline());
    m_corner = corner;
    repaint.Add(*Outline());
    return repaint;
}

ToolRepaint DraggedRectangle::Drop() {
    ToolRepaint repaint;
    if (const std::optional<CellRange> outline = Outline()) repaint.Add(*outline);
    m_anchor.reset();
    return repaint;
}

std::optional<CellRange> DraggedRectangle::Outline() const {
    if (!m_anchor) return std::nullopt;
    // Columns 5 and 2 give first 2 and end 6, whichever was the anchor.
    return CellRange{std::min(m_anchor->column, m_corner.column),
                     std::max(m_anchor->column, m_corner.column) + 1,
                     std::min(m_anchor->row, m_corner.row),
                     std::max(m_anchor->row, m_corner.row) + 1};
}
