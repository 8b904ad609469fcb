#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CellBuffer.h"
#include "MapGridView.h"
#include "TileFlips.h"

// Where an enlarged grid keeps its old rows. New columns always come on the right.
enum class RowAnchor {
    Top,     // new rows below the old ones (下扩)
    Bottom,  // new rows above the old ones (上扩)
};

// The cells of a map, row-major: 2 bytes a cell while every value fits, 4 bytes from the first
// one that does not. Once wide, a grid stays wide, so that a cell never changes width under its
// readers. No columns means no grid.
// A painted cell may also carry flips (TileFlips). Every 32-bit value already means something
// (a tile from 0 up, empty below 0), so the flips are not packed into the values: they lie in a
// byte a cell beside them, which a grid holds only from its first flipped cell on.
class CellGrid {
public:
    static constexpr bool FitsNarrow(int32_t value) {
        return value >= INT16_MIN && value <= INT16_MAX;
    }

    // A fresh narrow grid of empty cells. False when the storage could not be obtained; the
    // grid is unchanged then.
    bool Reset(uint32_t columns, uint32_t rows);
    // A grid of these values, row-major, narrow when they all fit; values holds columns x rows.
    // Throws std::bad_alloc when the storage could not be obtained.
    static CellGrid Of(uint32_t columns, uint32_t rows, const std::vector<int32_t>& values);

    CellGrid() = default;
    // A copy reuses the storage it holds when that is enough; throws std::bad_alloc when more
    // could not be obtained, the grid unchanged then.
    CellGrid(const CellGrid& other);
    CellGrid& operator=(const CellGrid& other);
    // The source is left with no grid.
    CellGrid(CellGrid&& other) noexcept;
    CellGrid& operator=(CellGrid&& other) noexcept;

    bool HasGrid() const { return m_columns != 0; }
    uint32_t Columns() const { return m_columns; }
    uint32_t Rows() const { return m_rows; }
    std::size_t CellCount() const { return std::size_t{m_columns} * m_rows; }
    bool IsWide() const { return m_isWide; }
    // The bytes the storage holds, kept capacity included.
    std::size_t Bytes() const;

    // The cell must lie inside the grid.
    int32_t Get(uint32_t column, uint32_t row) const {
        const std::size_t at = column + std::size_t{row} * m_columns;
        return m_isWide ? m_wide[at] : m_narrow[at];
    }
    // Widens first when the value needs it. The cell carries no flips afterwards. False when it
    // needed that and the storage could not be obtained; the grid is unchanged then.
    bool Set(uint32_t column, uint32_t row, int32_t value);
    // The value with these flips; an empty cell never carries any. The first flipped cell gives
    // the grid its flips, as Set widens it. False when storage was needed and could not be
    // obtained; the grid is unchanged then.
    bool SetFlipped(uint32_t column, uint32_t row, int32_t value, TileFlips flips);
    // None unless SetFlipped gave the cell some. The cell must lie inside the grid.
    TileFlips Flips(uint32_t column, uint32_t row) const {
        return HasFlips() ? m_flips[column + std::size_t{row} * m_columns] : kNoFlips;
    }
    // Whether the grid holds flips: from the first flipped cell on, until Reset.
    bool HasFlips() const { return m_flips.Size() != 0; }
    // A row's flips, a byte a cell; null while the grid holds none.
    const TileFlips* FlipsRow(uint32_t row) const {
        return HasFlips() ? m_flips.Data() + std::size_t{row} * m_columns : nullptr;
    }
    TileFlips* FlipsRow(uint32_t row) {
        return HasFlips() ? m_flips.Data() + std::size_t{row} * m_columns : nullptr;
    }
    // Gives the grid flips, none on every cell, for a writer of whole rows that is about to
    // flip some; true at once when it has them. False when the storage could not be obtained.
    bool AddFlips() { return HasFlips() || m_flips.Resize(CellCount(), kNoFlips); }
    // Every cell to 4 bytes; true at once when wide already. False when the storage could not
    // be obtained; the grid is unchanged then.
    bool Widen();

    // A row's cells in the grid's width: the narrow ones only while it is narrow, the wide ones
    // only while it is wide.
    int16_t* NarrowRow(uint32_t row) { return m_narrow.Data() + std::size_t{row} * m_columns; }
    const int16_t* NarrowRow(uint32_t row) const {
        return m_narrow.Data() + std::size_t{row} * m_columns;
    }
    int32_t* WideRow(uint32_t row) { return m_wide.Data() + std::size_t{row} * m_columns; }
    const int32_t* WideRow(uint32_t row) const {
        return m_wide.Data() + std::size_t{row} * m_columns;
    }
    // Calls visit with the row's first cell, as const int16_t* or const int32_t*.
    template <class Visitor>
    decltype(auto) VisitRow(uint32_t row, Visitor&& visit) const {
        return m_isWide ? visit(WideRow(row)) : visit(NarrowRow(row));
    }

    // Grows to columns x rows in the storage it has, keeping every cell (new columns on the
    // right, new rows on the anchor's other side) and making the new ones empty. The storage
    // is grown in place, once; the old and the new grid are never held side by side. Neither count
    // may be smaller than now. False when the storage could not be obtained; the grid is unchanged
    // then.
    bool Enlarge(uint32_t columns, uint32_t rows, RowAnchor anchor);
    // Takes back an Enlarge to columns x rows with the same anchor, in place: the cells kept
    // are those the enlargement kept. The storage stays, so that enlarging again needs none.
    void Shrink(uint32_t columns, uint32_t rows, RowAnchor anchor);

    // count cells of a row of from, values and flips, from its column fromColumn to this grid's
    // row and column. This grid must be as wide as from and hold flips where from does.
    void CopySpan(const CellGrid& from, uint32_t fromColumn, uint32_t fromRow, uint32_t count,
                  uint32_t column, uint32_t row);

    // Every cell's value, row-major, as 4 bytes; the flips are not among them.
    std::vector<int32_t> ToVector() const;

    // The same size, values and flips; a grid without flips equals one whose flips are all none.
    friend bool operator==(const CellGrid& a, const CellGrid& b);
    friend bool operator!=(const CellGrid& a, const CellGrid& b) { return !(a == b); }

private:
    void Swap(CellGrid& other) noexcept;
    bool EnlargeValues(uint32_t columns, uint32_t rows, RowAnchor anchor);
    bool SameValues(const CellGrid& other) const;
    bool SameFlips(const CellGrid& other) const;

    CellBuffer<int16_t> m_narrow;
    CellBuffer<int32_t> m_wide;
    // Empty while no cell was ever flipped, else one for each cell.
    CellBuffer<TileFlips> m_flips;
    uint32_t m_columns = 0;
    uint32_t m_rows = 0;
    bool m_isWide = false;
};
