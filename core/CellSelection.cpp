/*
 * Keeps a selection as one bit a cell, each row starting on a new 64-bit word, with m_bounds as
 * the rectangle around the selected cells. Start fixes the size that later ranges are clipped to.
 * Changes go through ChangeRows, and m_bounds is brought up to date with them, since clearing and
 * comparing rely on it.
 */
#include "CellSelection.h"

#include <algorithm>

namespace {

// The bits of a word from `first` up to, not including, `end` (both 0 to 64).
uint64_t BitsBetween(uint32_t first, uint32_t end) {
    // Shifting a 64-bit value by 64 is undefined, hence the separate case. For 2 and 5 this is 31
    // without 3, that is 28: bits 2, 3 and 4.
    const uint64_t upToEnd = end >= 64 ? ~uint64_t{0} : (uint64_t{1} << end) - 1;
    const uint64_t belowFirst = first >= 64 ? ~uint64_t{0} : (uint64_t{1} << first) - 1;
    return upToEnd & ~belowFirst;
}

}  // namespace

void CellSelection::Start(uint32_t columns, uint32_t rows) {
    m_columns = columns;
    m_rows = rows;
    // Rounded up: 64 columns take one word, 65 take two.
    m_wordsPerRow = (std::size_t{columns} + 63) / 64;
    // The words are allocated by the first Add; until then no bits means nothing selected.
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_bounds = {};
}

CellRange CellSelection::Clipped(const CellRange& cells) const {
    CellRange clipped{std::min(cells.firstColumn, m_columns), std::min(cells.endColumn, m_columns),
                      std::min(cells.firstRow, m_rows), std::min(cells.endRow, m_rows)};
    return clipped.IsEmpty() ? CellRange{} : clipped;
}

// change(word, mask) for every word of every row the cells touch, the mask holding their bits.
template <class Change>
void CellSelection::ChangeRows(const CellRange& cells, Change change) {
    // The range must not be empty, as endColumn - 1 would wrap at 0, and the words must be
    // allocated.
    const uint32_t firstWord = cells.firstColumn / 64;
    const uint32_t lastWord = (cells.endColumn - 1) / 64;
    for (uint32_t row = cells.firstRow; row < cells.endRow; ++row) {
        uint64_t* words = m_bits.data() + std::size_t{row} * m_wordsPerRow;
        for (uint32_t w = firstWord; w <= lastWord; ++w) {
            const uint32_t from = w == firstWord ? cells.firstColumn % 64 : 0;
            // An end on a word's edge gives 64 here, not 0. Columns 60 to 130 take bits 60 to 63
            // of word 0, all of word 1 and bits 0 and 1 of word 2.
            const uint32_t to = w == lastWord ? (cells.endColumn - 1) % 64 + 1 : 64;
            change(words[w], BitsBetween(from, to));
        }
    }
}

void CellSelection::Add(const CellRange& cells) {
    const CellRange clipped = Clipped(cells);
    if (clipped.IsEmpty()) return;
    if (m_bits.empty()) m_bits.assign(m_wordsPerRow * m_rows, 0);
    ChangeRows(clipped, [](uint64_t& word, uint64_t mask) { word |= mask; });
    m_bounds = JoinedCells(m_bounds, clipped);
}

void CellSelection::Subtract(const CellRange& cells) {
    const CellRange clipped = Clipped(cells);
    if (clipped.IsEmpty() || m_bits.empty()) return;
    ChangeRows(clipped, [](uint64_t& word, uint64_t mask) { word &= ~mask; });
    // Taking cells away can pull the bounds in on any side, so they are searched for anew.
    FindBounds();
}

void CellSelection::Replace(const CellRange& cells) {
    // Clipped into a copy before m_bounds is emptied, so cells may refer to m_bounds itself.
    const CellRange clipped = Clipped(cells);
    if (!m_bounds.IsEmpty()) {
        ChangeRows(m_bounds, [](uint64_t& word, uint64_t mask) { word &= ~mask; });
        m_bounds = {};
    }
    Add(clipped);
}

void CellSelection::Clear() { Replace({}); }

// Only inside the old bounds: nothing beyond them was ever selected since.
void CellSelection::FindBounds() {
    const CellRange old = m_bounds;
    m_bounds = {};
    if (old.IsEmpty()) return;
    for (uint32_t row = old.firstRow; row < old.endRow; ++row) {
        const uint64_t* words = m_bits.data() + std::size_t{row} * m_wordsPerRow;
        for (std::size_t w = old.firstColumn / 64; w <= (old.endColumn - 1) / 64; ++w) {
            // The bit counts below are undefined for zero.
            if (words[w] == 0) continue;
            // With bits 2 to 5 set in word 1, first is 66 and last is 69.
            const auto first = static_cast<uint32_t>(w * 64 + __builtin_ctzll(words[w]));
            const auto last = static_cast<uint32_t>(w * 64 + 63 - __builtin_clzll(words[w]));
            m_bounds = JoinedCells(m_bounds, CellRange{first, last + 1, row, row + 1});
        }
    }
}

bool CellSelection::IsRectangle() const {
    if (IsEmpty()) return false;
    for (uint32_t row = m_bounds.firstRow; row < m_bounds.endRow; ++row) {
        bool whole = false;
        // A row with a gap fails, as its last span does not reach both edges.
        ForEachSpan(row, [&](uint32_t first, uint32_t end) {
            whole = first == m_bounds.firstColumn && end == m_bounds.endColumn;
        });
        if (!whole) return false;
    }
    return true;
}

bool operator==(const CellSelection& a, const CellSelection& b) {
    if (a.m_columns != b.m_columns || a.m_rows != b.m_rows) return false;
    // Before the words are compared, as an empty selection may have none or all zeros.
    if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() == b.IsEmpty();
    if (a.m_bounds.firstColumn != b.m_bounds.firstColumn ||
        a.m_bounds.endColumn != b.m_bounds.endColumn ||
        a.m_bounds.firstRow != b.m_bounds.firstRow || a.m_bounds.endRow != b.m_bounds.endRow) {
        return false;
    }
    return a.m_bits == b.m_bits;
}
