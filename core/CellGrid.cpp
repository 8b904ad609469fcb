/*
 * Keeps a map's cells in one of two buffers, narrow or wide, chosen by m_isWide, with the flips in
 * a third buffer laid out the same way. The buffer of the width not in use stays empty, and the
 * flips are either empty or as many as the cells. A call that can fail obtains its storage before
 * it touches a cell, so a refusal leaves size, width and values as they were. Enlarge and Shrink
 * undo each other inside the same block by moving rows in opposite orders, and they update the
 * size last because the moves need the old one.
 */
#include "CellGrid.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// How many rows the smaller grid lies below the top of the larger one. Going from 6 rows to 10,
// Bottom gives 4, so old row 0 becomes row 4, while Top leaves it at row 0.
uint32_t RowOffset(RowAnchor anchor, uint32_t largerRows, uint32_t smallerRows) {
    return anchor == RowAnchor::Top ? 0 : largerRows - smallerRows;
}

// From the last row to the first, as each row's new place lies at or after its old one and
// after the rows before it.
template <class Cell>
bool EnlargeCells(CellBuffer<Cell>& cells, uint32_t oldColumns, uint32_t oldRows, uint32_t columns,
                  uint32_t rows, RowAnchor anchor, Cell empty) {
    // Enlarging 3 x 2 to 5 x 3 with Bottom gives offset 1: old row 1 moves from cell 3 to cell 10,
    // then old row 0 from cell 0 to cell 5, and cells 0 to 4 become the new empty row.
    const std::size_t count = std::size_t{columns} * rows;
    if (!cells.Resize(count, empty)) return false;
    const uint32_t offset = RowOffset(anchor, rows, oldRows);
    Cell* const data = cells.Data();
    for (uint32_t y = oldRows; y-- > 0;) {
        Cell* const to = data + std::size_t{y + offset} * columns;
        // A row's old and new places may overlap, which memmove allows and memcpy does not.
        std::memmove(to, data + std::size_t{y} * oldColumns,
                     std::size_t{oldColumns} * sizeof(Cell));
        std::fill(to + oldColumns, to + columns, empty);
    }
    const std::size_t keptEnd = std::size_t{offset + oldRows} * columns;
    // The rows above the kept ones may still hold old values, since the moves copy cells and do
    // not clear where they came from.
    std::fill(data, data + std::size_t{offset} * columns, empty);
    std::fill(data + keptEnd, data + count, empty);
    return true;
}

// From the first row to the last, the reverse of EnlargeCells. The room stays.
template <class Cell>
void ShrinkCells(CellBuffer<Cell>& cells, uint32_t oldColumns, uint32_t oldRows, uint32_t columns,
                 uint32_t rows, RowAnchor anchor) {
    // Flips that were never added have no cells to move, so callers need not ask first.
    if (cells.Size() == 0) return;
    const uint32_t offset = RowOffset(anchor, oldRows, rows);
    Cell* const data = cells.Data();
    for (uint32_t y = 0; y < rows; ++y) {
        // Each row moves to its old place or nearer the start, so going forward never overwrites a
        // row still to be read. From 5 x 3 back to 3 x 2 with Bottom, row 0 comes from cell 5 and
        // row 1 from cell 10.
        std::memmove(data + std::size_t{y} * columns, data + std::size_t{y + offset} * oldColumns,
                     std::size_t{columns} * sizeof(Cell));
    }
    // The count does not exceed the room held, so this cannot fail and its result needs no check.
    cells.Resize(std::size_t{columns} * rows, Cell{});
}

// True for an empty buffer too, which lets a grid without flips pass as one whose flips are all
// none.
bool NoFlipsIn(const CellBuffer<TileFlips>& flips) {
    return std::all_of(flips.begin(), flips.end(), [](TileFlips f) { return f == kNoFlips; });
}

}  // namespace

CellGrid::CellGrid(const CellGrid& other)
    : m_columns(other.m_columns), m_rows(other.m_rows), m_isWide(other.m_isWide) {
    // Each buffer gets room for its cells only, so spare capacity the source kept after a shrink
    // is not copied.
    if (!m_narrow.Assign(other.m_narrow.Data(), other.m_narrow.Size()) ||
        !m_wide.Assign(other.m_wide.Data(), other.m_wide.Size()) ||
        !m_flips.Assign(other.m_flips.Data(), other.m_flips.Size())) {
        throw std::bad_alloc();
    }
}

// Only the width in use is copied, so that a refusal leaves this grid as it was; the other
// width's storage is given back afterwards. The flips, rare, go into storage of their own first.
CellGrid& CellGrid::operator=(const CellGrid& other) {
    if (this == &other) return *this;
    CellBuffer<TileFlips> flips;
    if (!flips.Assign(other.m_flips.Data(), other.m_flips.Size())) throw std::bad_alloc();
    const bool copied = other.m_isWide
                            ? m_wide.Assign(other.m_wide.Data(), other.m_wide.Size())
                            : m_narrow.Assign(other.m_narrow.Data(), other.m_narrow.Size());
    if (!copied) throw std::bad_alloc();
    // Nothing from here on can fail, so the grid changes as a whole or not at all.
    m_flips.Swap(flips);
    if (other.m_isWide) {
        m_narrow.Release();
    } else {
        m_wide.Release();
    }
    m_columns = other.m_columns;
    m_rows = other.m_rows;
    m_isWide = other.m_isWide;
    return *this;
}

CellGrid::CellGrid(CellGrid&& other) noexcept { Swap(other); }

CellGrid& CellGrid::operator=(CellGrid&& other) noexcept {
    // Going through a temporary frees this grid's old storage at the end of the call, and a grid
    // moved onto itself keeps its cells.
    CellGrid taken(std::move(other));
    Swap(taken);
    return *this;
}

void CellGrid::Swap(CellGrid& other) noexcept {
    m_narrow.Swap(other.m_narrow);
    m_wide.Swap(other.m_wide);
    m_flips.Swap(other.m_flips);
    std::swap(m_columns, other.m_columns);
    std::swap(m_rows, other.m_rows);
    std::swap(m_isWide, other.m_isWide);
}

bool CellGrid::Reset(uint32_t columns, uint32_t rows) {
    CellBuffer<int16_t> fresh;
    // The fresh block is complete before the old one is let go, so both are held for a moment and
    // a failure costs nothing.
    if (!fresh.Resize(std::size_t{columns} * rows, int16_t{kEmptyCell})) return false;
    m_narrow.Swap(fresh);
    m_wide.Release();
    m_flips.Release();
    m_columns = columns;
    m_rows = rows;
    m_isWide = false;
    return true;
}

CellGrid CellGrid::Of(uint32_t columns, uint32_t rows, const std::vector<int32_t>& values) {
    CellGrid grid;
    grid.m_columns = columns;
    grid.m_rows = rows;
    // One value outside the 16-bit range makes the whole grid wide: 32767 still fits, 32768 does
    // not. No values at all give a narrow grid.
    grid.m_isWide = !std::all_of(values.begin(), values.end(), FitsNarrow);
    const bool made = grid.m_isWide ? grid.m_wide.Assign(values.data(), values.size())
                                    : grid.m_narrow.Assign(values.data(), values.size());
    if (!made) throw std::bad_alloc();
    return grid;
}

std::size_t CellGrid::Bytes() const {
    return m_narrow.Capacity() * sizeof(int16_t) + m_wide.Capacity() * sizeof(int32_t) +
           m_flips.Capacity() * sizeof(TileFlips);
}

bool CellGrid::Set(uint32_t column, uint32_t row, int32_t value) {
    const std::size_t at = column + std::size_t{row} * m_columns;
    // Widening comes before the write, as the buffer to write to depends on m_isWide, which Widen
    // changes.
    if (!m_isWide && !FitsNarrow(value) && !Widen()) return false;
    if (m_isWide) {
        m_wide[at] = value;
    } else {
        m_narrow[at] = static_cast<int16_t>(value);
    }
    // A cell painted over must not inherit the flips of the tile that was there.
    if (HasFlips()) m_flips[at] = kNoFlips;
    return true;
}

// The flips' storage comes first: once the value is set, nothing can fail.
bool CellGrid::SetFlipped(uint32_t column, uint32_t row, int32_t value, TileFlips flips) {
    flips = HoldsTile(value) ? static_cast<TileFlips>(flips & kAllFlips) : kNoFlips;
    // Should Set fail after this, the grid is left with flips that are all none, which compares
    // equal to having no flips.
    if (flips != kNoFlips && !HasFlips() && !m_flips.Resize(CellCount(), kNoFlips)) return false;
    if (!Set(column, row, value)) return false;
    // After Set, which clears the cell's flips.
    if (HasFlips()) m_flips[column + std::size_t{row} * m_columns] = flips;
    return true;
}

bool CellGrid::Widen() {
    if (m_isWide) return true;
    CellBuffer<int32_t> wide;
    // The narrow grid's room too, so that enlarging it again after a shrink needs none.
    if (!wide.Reserve(m_narrow.Capacity()) || !wide.Assign(m_narrow.Data(), m_narrow.Size())) {
        return false;
    }
    // The narrow cells stay untouched until the wide copy is complete, so both are held until
    // here.
    m_wide.Swap(wide);
    m_narrow.Release();
    m_isWide = true;
    return true;
}

// The flips first: should the values then find no room, the flips shrink back, which needs none.
bool CellGrid::Enlarge(uint32_t columns, uint32_t rows, RowAnchor anchor) {
    if (HasFlips() && !EnlargeCells(m_flips, m_columns, m_rows, columns, rows, anchor, kNoFlips)) {
        return false;
    }
    if (!EnlargeValues(columns, rows, anchor)) {
        // The sizes are passed the other way round, as the flips already have the new layout while
        // m_columns and m_rows still give the old one.
        ShrinkCells(m_flips, columns, rows, m_columns, m_rows, anchor);
        return false;
    }
    m_columns = columns;
    m_rows = rows;
    return true;
}

bool CellGrid::EnlargeValues(uint32_t columns, uint32_t rows, RowAnchor anchor) {
    return m_isWide
               ? EnlargeCells(m_wide, m_columns, m_rows, columns, rows, anchor, int32_t{kEmptyCell})
               : EnlargeCells(m_narrow, m_columns, m_rows, columns, rows, anchor,
                              int16_t{kEmptyCell});
}

void CellGrid::Shrink(uint32_t columns, uint32_t rows, RowAnchor anchor) {
    if (m_isWide) {
        ShrinkCells(m_wide, m_columns, m_rows, columns, rows, anchor);
    } else {
        ShrinkCells(m_narrow, m_columns, m_rows, columns, rows, anchor);
    }
    // The flips must follow the values with the same anchor, or they would end up on other cells.
    ShrinkCells(m_flips, m_columns, m_rows, columns, rows, anchor);
    m_columns = columns;
    m_rows = rows;
}

void CellGrid::CopySpan(const CellGrid& from, uint32_t fromColumn, uint32_t fromRow, uint32_t count,
                        uint32_t column, uint32_t row) {
    const std::size_t source = fromColumn + std::size_t{fromRow} * from.m_columns;
    const std::size_t target = column + std::size_t{row} * m_columns;
    if (m_isWide) {
        std::copy_n(from.m_wide.Data() + source, count, m_wide.Data() + target);
    } else {
        std::copy_n(from.m_narrow.Data() + source, count, m_narrow.Data() + target);
    }
    if (from.HasFlips()) {
        std::copy_n(from.m_flips.Data() + source, count, m_flips.Data() + target);
    } else if (HasFlips()) {
        std::fill_n(m_flips.Data() + target, count, kNoFlips);
    }
}

std::vector<int32_t> CellGrid::ToVector() const {
    // Pointers do not convert to int32_t, so the braces choose the vector's range constructor, not
    // a list of two values.
    if (m_isWide) return {m_wide.begin(), m_wide.end()};
    return {m_narrow.begin(), m_narrow.end()};
}

bool operator==(const CellGrid& a, const CellGrid& b) {
    return a.m_columns == b.m_columns && a.m_rows == b.m_rows && a.SameValues(b) && a.SameFlips(b);
}

bool CellGrid::SameValues(const CellGrid& other) const {
    if (m_isWide == other.m_isWide) {
        return m_isWide ? std::equal(m_wide.begin(), m_wide.end(), other.m_wide.begin(),
                                     other.m_wide.end())
                        : std::equal(m_narrow.begin(), m_narrow.end(), other.m_narrow.begin(),
                                     other.m_narrow.end());
    }
    // Widths may differ while the values agree, as a grid stays wide after its large values are
    // gone. The narrow cells are then compared as promoted integers.
    const CellBuffer<int16_t>& narrow = m_isWide ? other.m_narrow : m_narrow;
    const CellBuffer<int32_t>& wide = m_isWide ? m_wide : other.m_wide;
    return std::equal(narrow.begin(), narrow.end(), wide.begin(), wide.end());
}

bool CellGrid::SameFlips(const CellGrid& other) const {
    if (HasFlips() && other.HasFlips()) {
        return std::equal(m_flips.begin(), m_flips.end(), other.m_flips.begin(),
                          other.m_flips.end());
    }
    // At most one of the two holds flips here, and it must have none set.
    return NoFlipsIn(m_flips) && NoFlipsIn(other.m_flips);
}
