#pragma once

#include <cstdint>
#include <vector>

#include "TileGeometry.h"

// Fills the region of cells that are joined to start through their sides (not their corners)
// and hold start's value, with value; the grid is columns x rows and start lies inside it.
// cellAt(column, row) reads a cell and setCell(column, row, value) writes one; every cell of
// the region is written once and no other. When start already holds value nothing is written.
// Rows are filled in runs and the runs still to do are kept on the heap, so a region as big as
// the largest map needs no deep recursion.
template <class CellAt, class SetCell>
void FloodFill(uint32_t columns, uint32_t rows, TileCoord start, int32_t value, CellAt cellAt,
               SetCell setCell) {
    const int32_t target = cellAt(start.column, start.row);
    if (target == value) return;
    std::vector<TileCoord> seeds{start};
    // Queues a seed at the start of each run of target cells in [first, end) of the row.
    const auto seedRuns = [&](uint32_t row, uint32_t first, uint32_t end) {
        bool inRun = false;
        for (uint32_t column = first; column < end; ++column) {
            const bool matches = cellAt(column, row) == target;
            if (matches && !inRun) seeds.push_back({column, row});
            inRun = matches;
        }
    };
    while (!seeds.empty()) {
        const TileCoord seed = seeds.back();
        seeds.pop_back();
        if (cellAt(seed.column, seed.row) != target) continue;
        uint32_t first = seed.column;
        while (first > 0 && cellAt(first - 1, seed.row) == target) --first;
        uint32_t end = seed.column + 1;
        while (end < columns && cellAt(end, seed.row) == target) ++end;
        for (uint32_t column = first; column < end; ++column) setCell(column, seed.row, value);
        if (seed.row > 0) seedRuns(seed.row - 1, first, end);
        if (seed.row + 1 < rows) seedRuns(seed.row + 1, first, end);
    }
}
