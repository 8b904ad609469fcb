#pragma once

#include <cstddef>
#include <cstdint>

// A cell holds -1 when empty, a tile number from 0 up, or (only from a map file) a value below
// -1 that counts as empty.
constexpr int32_t kEmptyCell = -1;
constexpr bool HoldsTile(int32_t cell) { return cell >= 0; }

// Keeps a tiny map file from making the program allocate more than 1 GiB of cells.
constexpr uint32_t kMaxMapCells = uint32_t{1} << 28;

// A map's grid of cells held by someone else, so that the map text reader and writer need no
// document: row-major, the cell at (x, y) is cells[x + y * columns]. Cell is int32_t for a grid
// to fill and const int32_t for one to write out. No cells means no grid.
template <class Cell>
struct MapGridView {
    Cell* cells = nullptr;
    uint32_t columns = 0;
    uint32_t rows = 0;
    // The block from (0, 0) to this column and row is what a save writes; it lies inside the
    // grid. Filling the grid leaves it alone.
    uint32_t lastUsedColumn = 0;
    uint32_t lastUsedRow = 0;

    bool HasGrid() const { return cells != nullptr; }
    Cell* Row(uint32_t y) const { return cells + std::size_t{y} * columns; }
};
