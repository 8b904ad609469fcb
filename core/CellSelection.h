#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TileGeometry.h"

// The cells selected in a map of columns x rows: any set of them, made of rectangles added and
// taken away, a bit a cell. The bits are obtained with the first cell selected.
class CellSelection {
public:
    // Empty, of a map of this size.
    void Start(uint32_t columns, uint32_t rows);
    uint32_t Columns() const { return m_columns; }
    uint32_t Rows() const { return m_rows; }

    // The rectangle's cells inside the map join the selection, or leave it. Adding throws
    // std::bad_alloc when the bits could not be obtained; the selection is unchanged then.
    void Add(const CellRange& cells);
    void Subtract(const CellRange& cells);
    // Only the rectangle's cells.
    void Replace(const CellRange& cells);
    void SelectAll() { Replace({0, m_columns, 0, m_rows}); }
    void Clear();

    bool IsEmpty() const { return m_bounds.IsEmpty(); }
    // False for a cell outside the map.
    bool Contains(uint32_t column, uint32_t row) const {
        if (column >= m_columns || row >= m_rows || m_bits.empty()) return false;
        const uint64_t word = m_bits[std::size_t{row} * m_wordsPerRow + column / 64];
        return (word >> (column % 64)) & 1u;
    }
    // The smallest rectangle around every selected cell; empty while none is.
    const CellRange& Bounds() const { return m_bounds; }
    // Whether the selected cells are exactly their bounds.
    bool IsRectangle() const;

    friend bool operator==(const CellSelection& a, const CellSelection& b);
    friend bool operator!=(const CellSelection& a, const CellSelection& b) { return !(a == b); }

private:
    CellRange Clipped(const CellRange& cells) const;
    template <class Change>
    void ChangeRows(const CellRange& cells, Change change);
    void FindBounds();

    uint32_t m_columns = 0;
    uint32_t m_rows = 0;
    std::size_t m_wordsPerRow = 0;
    std::vector<uint64_t> m_bits;
    CellRange m_bounds;
};
