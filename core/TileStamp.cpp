#include "TileStamp.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>
#include <utility>

#include "MapGridView.h"

namespace {

enum class Motion { MirrorHorizontally, MirrorVertically, TurnClockwise, TurnCounterclockwise };

// Turns go through squares of this many cells a side, so that both the rows read and the rows
// written stay in the cache.
constexpr uint32_t kTurnBlock = 64;

// Each of the columns x rows cells of from to its place in to after the motion. For a turn, to
// has rows columns.
template <class Cell>
void MoveCells(const Cell* from, Cell* to, uint32_t columns, uint32_t rows, Motion motion) {
    const auto rowOf = [columns](auto* cells, uint32_t row) {
        return cells + std::size_t{row} * columns;
    };
    if (motion == Motion::MirrorHorizontally || motion == Motion::MirrorVertically) {
        for (uint32_t row = 0; row < rows; ++row) {
            const Cell* source = rowOf(from, row);
            if (motion == Motion::MirrorHorizontally) {
                std::reverse_copy(source, source + columns, rowOf(to, row));
            } else {
                std::copy_n(source, columns, rowOf(to, rows - 1 - row));
            }
        }
        return;
    }
    // Clockwise, a cell's column becomes its row, counted from the top, and its row its column,
    // counted from the right; counterclockwise the other way round.
    const bool clockwise = motion == Motion::TurnClockwise;
    const std::ptrdiff_t down = clockwise ? std::ptrdiff_t{rows} : -std::ptrdiff_t{rows};
    for (uint32_t firstRow = 0; firstRow < rows; firstRow += kTurnBlock) {
        const uint32_t endRow = std::min(rows, firstRow + kTurnBlock);
        for (uint32_t firstColumn = 0; firstColumn < columns; firstColumn += kTurnBlock) {
            const uint32_t endColumn = std::min(columns, firstColumn + kTurnBlock);
            for (uint32_t row = firstRow; row < endRow; ++row) {
                const Cell* source = rowOf(from, row);
                const uint32_t toColumn = clockwise ? rows - 1 - row : row;
                const uint32_t toRow = clockwise ? firstColumn : columns - 1 - firstColumn;
                Cell* target = to + toColumn + std::size_t{toRow} * rows;
                for (uint32_t column = firstColumn; column < endColumn; ++column, target += down)
                    *target = source[column];
            }
        }
    }
}

// The moved flips of each tile changed as its picture is, through a table of the eight; an
// empty cell carries none.
template <class Cell>
void ChangeFlips(const Cell* values, TileFlips* flips, std::size_t count,
                 TileFlips (*flipsOf)(TileFlips)) {
    TileFlips changed[kAllFlips + 1];
    for (TileFlips f = 0; f <= kAllFlips; ++f) changed[f] = flipsOf(f);
    for (std::size_t at = 0; at < count; ++at)
        flips[at] = HoldsTile(values[at]) ? changed[flips[at] & kAllFlips] : kNoFlips;
}

TileFlips (*FlipsFunctionOf(Motion motion))(TileFlips) {
    switch (motion) {
        case Motion::MirrorHorizontally:
            return FlipsMirroredHorizontally;
        case Motion::MirrorVertically:
            return FlipsMirroredVertically;
        case Motion::TurnClockwise:
            return FlipsTurnedClockwise;
        case Motion::TurnCounterclockwise:
            return FlipsTurnedCounterclockwise;
    }
    return FlipsMirroredHorizontally;
}

// The cells after the motion, in the width of the source. Throws std::bad_alloc when they
// could not be obtained.
CellGrid Moved(const CellGrid& cells, Motion motion) {
    const bool turned = motion == Motion::TurnClockwise || motion == Motion::TurnCounterclockwise;
    const uint32_t columns = cells.Columns();
    const uint32_t rows = cells.Rows();
    CellGrid moved;
    if (!moved.Reset(turned ? rows : columns, turned ? columns : rows) ||
        (cells.IsWide() && !moved.Widen()) || !moved.AddFlips()) {
        throw std::bad_alloc();
    }
    if (cells.HasFlips()) MoveCells(cells.FlipsRow(0), moved.FlipsRow(0), columns, rows, motion);
    const auto move = [&](const auto* from, auto* to) {
        MoveCells(from, to, columns, rows, motion);
        ChangeFlips(to, moved.FlipsRow(0), cells.CellCount(), FlipsFunctionOf(motion));
    };
    if (cells.IsWide()) {
        move(cells.WideRow(0), moved.WideRow(0));
    } else {
        move(cells.NarrowRow(0), moved.NarrowRow(0));
    }
    return moved;
}

}  // namespace

uint64_t TileStamp::NextRevision() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

TileStamp::TileStamp(const TileStamp& other) : m_cells(other.m_cells), m_revision(NextRevision()) {}

TileStamp& TileStamp::operator=(const TileStamp& other) {
    if (this == &other) return *this;
    m_cells = other.m_cells;
    m_revision = NextRevision();
    return *this;
}

TileStamp::TileStamp(TileStamp&& other) noexcept
    : m_cells(std::move(other.m_cells)), m_revision(std::exchange(other.m_revision, 0)) {}

TileStamp& TileStamp::operator=(TileStamp&& other) noexcept {
    m_cells = std::move(other.m_cells);
    m_revision = std::exchange(other.m_revision, 0);
    return *this;
}

TileStamp TileStamp::Single(int32_t value, TileFlips flips) {
    CellGrid cells;
    if (!cells.Reset(1, 1) || !cells.SetFlipped(0, 0, value, flips)) throw std::bad_alloc();
    return TileStamp(std::move(cells));
}

bool TileStamp::HasTile() const {
    for (uint32_t row = 0; row < Rows(); ++row) {
        for (uint32_t column = 0; column < Columns(); ++column) {
            if (HoldsTile(Value(column, row))) return true;
        }
    }
    return false;
}

TileStamp TileStamp::MirroredHorizontally() const {
    return IsEmpty() ? TileStamp() : TileStamp(Moved(m_cells, Motion::MirrorHorizontally));
}

TileStamp TileStamp::MirroredVertically() const {
    return IsEmpty() ? TileStamp() : TileStamp(Moved(m_cells, Motion::MirrorVertically));
}

TileStamp TileStamp::TurnedClockwise() const {
    return IsEmpty() ? TileStamp() : TileStamp(Moved(m_cells, Motion::TurnClockwise));
}

TileStamp TileStamp::TurnedCounterclockwise() const {
    return IsEmpty() ? TileStamp() : TileStamp(Moved(m_cells, Motion::TurnCounterclockwise));
}
