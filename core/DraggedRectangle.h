#pragma once

#include <optional>

#include "CTessaryDoc.h"
#include "CellLine.h"
#include "TileGeometry.h"
#include "ToolRepaint.h"

// The rectangle of cells a drag pulls out: anchored at the press's cell, its opposite corner
// following the pointer and kept inside the grid. The tools that drag one take it from here.
class DraggedRectangle {
public:
    // Anchors it at the cell, where its outline now is.
    ToolRepaint Anchor(TileCoord cell);
    // Beyond the map the corner stays at its last column and row. Where the outline was and is.
    ToolRepaint MoveCorner(const CTessaryDoc& doc, LineCell pointer);
    // Where the outline was; none is left.
    ToolRepaint Drop();

    bool IsAnchored() const { return m_anchor.has_value(); }
    // Whether it covers more than the anchor's cell.
    bool Spans() const { return m_anchor && !(m_corner == *m_anchor); }
    std::optional<CellRange> Outline() const;

private:
    std::optional<TileCoord> m_anchor;
    TileCoord m_corner;
};
