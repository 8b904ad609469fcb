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
    explicit TileStamp(CellGrid cells) : m_cells(std::move(cells)), m_revision(NextRevision()) {}
    // A copy is a content of its own, with a revision of its own; a move takes the revision
    // along. Copying throws std::bad_alloc when the cells could not be obtained.
    TileStamp(const TileStamp& other);
    TileStamp& operator=(const TileStamp& other);
    TileStamp(TileStamp&& other) noexcept;
    TileStamp& operator=(TileStamp&& other) noexcept;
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
    // The cells to change in place; the stamp takes a new revision.
    CellGrid& CellsToFill() {
        m_revision = NextRevision();
        return m_cells;
    }
    // A number that no other content of any stamp had, taken anew whenever the cells may
    // change: what shows a stamp can keep it and know it still shows that content without
    // comparing the cells. 0 for a stamp of no cells made empty.
    uint64_t Revision() const { return m_revision; }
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
    static uint64_t NextRevision();

    CellGrid m_cells;
    uint64_t m_revision = 0;
};
