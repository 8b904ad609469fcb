#include "CellGrid.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

template <class Cell>
bool FreshCells(std::vector<Cell>& cells, std::size_t count) {
    try {
        std::vector<Cell> fresh(count, Cell{kEmptyCell});
        cells.swap(fresh);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

template <class Cell>
void Release(std::vector<Cell>& cells) {
    std::vector<Cell>().swap(cells);
}

uint32_t RowOffset(RowAnchor anchor, uint32_t largerRows, uint32_t smallerRows) {
    return anchor == RowAnchor::Top ? 0 : largerRows - smallerRows;
}

// From the last row to the first, as each row's new place lies at or after its old one and
// after the rows before it.
template <class Cell>
bool EnlargeCells(std::vector<Cell>& cells, uint32_t oldColumns, uint32_t oldRows, uint32_t columns,
                  uint32_t rows, RowAnchor anchor) {
    const std::size_t count = std::size_t{columns} * rows;
    try {
        // Exactly the new size: resize alone would take up to twice what is held.
        cells.reserve(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    cells.resize(count, Cell{kEmptyCell});
    const uint32_t offset = RowOffset(anchor, rows, oldRows);
    Cell* const data = cells.data();
    for (uint32_t y = oldRows; y-- > 0;) {
        Cell* const to = data + std::size_t{y + offset} * columns;
        std::memmove(to, data + std::size_t{y} * oldColumns,
                     std::size_t{oldColumns} * sizeof(Cell));
        std::fill(to + oldColumns, to + columns, Cell{kEmptyCell});
    }
    const std::size_t keptEnd = std::size_t{offset + oldRows} * columns;
    std::fill(data, data + std::size_t{offset} * columns, Cell{kEmptyCell});
    std::fill(data + keptEnd, data + count, Cell{kEmptyCell});
    return true;
}

// From the first row to the last, the reverse of EnlargeCells.
template <class Cell>
void ShrinkCells(std::vector<Cell>& cells, uint32_t oldColumns, uint32_t oldRows, uint32_t columns,
                 uint32_t rows, RowAnchor anchor) {
    const uint32_t offset = RowOffset(anchor, oldRows, rows);
    Cell* const data = cells.data();
    for (uint32_t y = 0; y < rows; ++y) {
        std::memmove(data + std::size_t{y} * columns, data + std::size_t{y + offset} * oldColumns,
                     std::size_t{columns} * sizeof(Cell));
    }
    cells.resize(std::size_t{columns} * rows);
}

}  // namespace

bool CellGrid::Reset(uint32_t columns, uint32_t rows) {
    if (!FreshCells(m_narrow, std::size_t{columns} * rows)) return false;
    Release(m_wide);
    m_columns = columns;
    m_rows = rows;
    m_isWide = false;
    return true;
}

CellGrid CellGrid::Of(uint32_t columns, uint32_t rows, const std::vector<int32_t>& values) {
    CellGrid grid;
    grid.m_columns = columns;
    grid.m_rows = rows;
    grid.m_isWide = !std::all_of(values.begin(), values.end(), FitsNarrow);
    if (grid.m_isWide) {
        grid.m_wide = values;
    } else {
        grid.m_narrow.assign(values.begin(), values.end());
    }
    return grid;
}

std::size_t CellGrid::Bytes() const {
    return m_narrow.capacity() * sizeof(int16_t) + m_wide.capacity() * sizeof(int32_t);
}

bool CellGrid::Set(uint32_t column, uint32_t row, int32_t value) {
    const std::size_t at = column + std::size_t{row} * m_columns;
    if (!m_isWide && !FitsNarrow(value) && !Widen()) return false;
    if (m_isWide) {
        m_wide[at] = value;
    } else {
        m_narrow[at] = static_cast<int16_t>(value);
    }
    return true;
}

bool CellGrid::Widen() {
    if (m_isWide) return true;
    try {
        std::vector<int32_t> wide;
        // The narrow grid's room too, so that enlarging it again after a shrink needs none.
        wide.reserve(m_narrow.capacity());
        wide.assign(m_narrow.begin(), m_narrow.end());
        m_wide.swap(wide);
    } catch (const std::bad_alloc&) {
        return false;
    }
    Release(m_narrow);
    m_isWide = true;
    return true;
}

bool CellGrid::Enlarge(uint32_t columns, uint32_t rows, RowAnchor anchor) {
    const bool enlarged = m_isWide
                              ? EnlargeCells(m_wide, m_columns, m_rows, columns, rows, anchor)
                              : EnlargeCells(m_narrow, m_columns, m_rows, columns, rows, anchor);
    if (!enlarged) return false;
    m_columns = columns;
    m_rows = rows;
    return true;
}

void CellGrid::Shrink(uint32_t columns, uint32_t rows, RowAnchor anchor) {
    if (m_isWide) {
        ShrinkCells(m_wide, m_columns, m_rows, columns, rows, anchor);
    } else {
        ShrinkCells(m_narrow, m_columns, m_rows, columns, rows, anchor);
    }
    m_columns = columns;
    m_rows = rows;
}

std::vector<int32_t> CellGrid::ToVector() const {
    if (m_isWide) return m_wide;
    return {m_narrow.begin(), m_narrow.end()};
}

bool operator==(const CellGrid& a, const CellGrid& b) {
    if (a.m_columns != b.m_columns || a.m_rows != b.m_rows) return false;
    if (a.m_isWide == b.m_isWide)
        return a.m_isWide ? a.m_wide == b.m_wide : a.m_narrow == b.m_narrow;
    const std::vector<int16_t>& narrow = a.m_isWide ? b.m_narrow : a.m_narrow;
    const std::vector<int32_t>& wide = a.m_isWide ? a.m_wide : b.m_wide;
    return std::equal(narrow.begin(), narrow.end(), wide.begin(), wide.end());
}
