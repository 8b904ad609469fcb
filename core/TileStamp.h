#pragma once

#include <cstdint>
#include <utility>

#include "CellGrid.h"
#include "CellLine.h"
#include "TileFlips.h"

// A block of cells held for painting: several tiles picked together in the palette, a region
// picked from the map or pasted. Each cell is a tile with its flips, or empty; painting leaves
// the map's cell under an empty one as it is. No columns means no stamp.
class TileStamp {
public:
    TileStamp() = default;
    // Takes the cells as they are; a grid of no cells is no stamp.
    explicit TileStamp(CellGrid cells) : m_cells(std::move(cells)) {}
    // One tile. Throws std::bad_alloc when even that could not be obtained.
    static TileStamp Single(int32_t value, TileFlips flips = kNoFlips);

    bool IsEmpty() const { return !m_cells.HasGrid(); }
    uint32_t Columns() const { return m_cells.Columns(); }
    uint32_t Rows() const { return m_cells.Rows(); }
    std::size_t CellCount() const { return m_cells.CellCount(); }
    // The cell must lie inside the stamp.
    int32_t Value(uint32_t column, uint32_t row) const { return m_cells.Get(column, row); }
    TileFlips Flips(uint32_t column, uint32_t row) const { return m_cells.Flips(column, row); }
    const CellGrid& Cells() const { return m_cells; }
    CellGrid& CellsToFill() { return m_cells; }
    // Whether any cell holds a tile; a stamp of only empty cells paints nothing.
    bool HasTile() const;

    // The stamp as it looks mirrored or turned, each cell's flips following, in the stamp's
    // width, holding flips. Each throws std::bad_alloc when the new cells
    // could not be obtained.
    TileStamp MirroredHorizontally() const;
    TileStamp MirroredVertically() const;
    TileStamp TurnedClockwise() const;
    TileStamp TurnedCounterclockwise() const;

    // Where the stamp's top left cell goes when it is placed at the cell under the pointer: the
    // pointer holds its middle cell, the one right and below the middle for an even count.
    LineCell OriginFor(LineCell pointer) const {
        return {pointer.column - Columns() / 2, pointer.row - Rows() / 2};
    }

    friend bool operator==(const TileStamp& a, const TileStamp& b) {
        return a.m_cells == b.m_cells;
    }
    friend bool operator!=(const TileStamp& a, const TileStamp& b) { return !(a == b); }

private:
    CellGrid m_cells;
};
