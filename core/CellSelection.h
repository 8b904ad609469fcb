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
    // visit(first, end) for each run of selected cells of the row, left to right, end not
    // included; a word at a time, so that a row of whole words costs a test a word.
    template <class Visitor>
    void ForEachSpan(uint32_t row, Visitor&& visit) const;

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

template <class Visitor>
void CellSelection::ForEachSpan(uint32_t row, Visitor&& visit) const {
    if (row < m_bounds.firstRow || row >= m_bounds.endRow) return;
    const uint64_t* words = m_bits.data() + std::size_t{row} * m_wordsPerRow;
    const std::size_t endWord = (std::size_t{m_bounds.endColumn} + 63) / 64;
    std::size_t w = m_bounds.firstColumn / 64;
    // The bits still to look at in word w: a run found takes its bits out of it.
    uint64_t word = words[w];
    for (;;) {
        while (word == 0) {
            if (++w == endWord) return;
            word = words[w];
        }
        const auto first = static_cast<uint32_t>(w * 64 + __builtin_ctzll(word));
        // The run ends at the first clear bit after its start, perhaps words further on.
        uint64_t rest = ~word & ~((uint64_t{1} << (first % 64)) - 1);
        while (rest == 0 && ++w < endWord) rest = ~words[w];
        if (w == endWord) {
            visit(first, m_bounds.endColumn);
            return;
        }
        const auto end = static_cast<uint32_t>(w * 64 + __builtin_ctzll(rest));
        visit(first, end);
        word = words[w] & ~((uint64_t{1} << (end % 64)) - 1);
    }
}
