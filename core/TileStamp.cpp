#include "TileStamp.h"

#include <new>

#include "MapGridView.h"
#include "TileGeometry.h"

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

// Every cell to its new place, its flips changed as the picture is.
template <class Place>
TileStamp TileStamp::Moved(uint32_t columns, uint32_t rows, TileFlips (*flipsOf)(TileFlips),
                           Place place) const {
    if (IsEmpty()) return {};
    CellGrid moved;
    if (!moved.Reset(columns, rows)) throw std::bad_alloc();
    if (m_cells.IsWide() && !moved.Widen()) throw std::bad_alloc();
    for (uint32_t row = 0; row < Rows(); ++row) {
        for (uint32_t column = 0; column < Columns(); ++column) {
            const int32_t value = Value(column, row);
            if (!HoldsTile(value)) continue;
            const TileCoord to = place(column, row);
            if (!moved.SetFlipped(to.column, to.row, value, flipsOf(Flips(column, row))))
                throw std::bad_alloc();
        }
    }
    return TileStamp(std::move(moved));
}

TileStamp TileStamp::MirroredHorizontally() const {
    return Moved(Columns(), Rows(), FlipsMirroredHorizontally, [this](uint32_t c, uint32_t r) {
        return TileCoord{Columns() - 1 - c, r};
    });
}

TileStamp TileStamp::MirroredVertically() const {
    return Moved(Columns(), Rows(), FlipsMirroredVertically, [this](uint32_t c, uint32_t r) {
        return TileCoord{c, Rows() - 1 - r};
    });
}

TileStamp TileStamp::TurnedClockwise() const {
    return Moved(Rows(), Columns(), FlipsTurnedClockwise, [this](uint32_t c, uint32_t r) {
        return TileCoord{Rows() - 1 - r, c};
    });
}

TileStamp TileStamp::TurnedCounterclockwise() const {
    return Moved(Rows(), Columns(), FlipsTurnedCounterclockwise, [this](uint32_t c, uint32_t r) {
        return TileCoord{r, Columns() - 1 - c};
    });
}
