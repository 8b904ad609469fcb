/*
 * Walks a line one cell at a time, moving in column, row or both as a running error term decides.
 */
#include "CellLine.h"

#include <algorithm>
#include <cstdlib>

// Bresenham's walk, in 64 bits so that no difference of two positions overflows.
std::vector<LineCell> CellsOnLine(LineCell from, LineCell to) {
    const int64_t dx = std::llabs(to.column - from.column);
    const int64_t dy = -std::llabs(to.row - from.row);
    const int64_t stepX = from.column < to.column ? 1 : -1;
    const int64_t stepY = from.row < to.row ? 1 : -1;
    std::vector<LineCell> cells;
    cells.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
    LineCell at = from;
    int64_t error = dx + dy;
    for (;;) {
        cells.push_back(at);
        if (at == to) break;
        // Both tests use this one value, so a step can be diagonal: from 0,0 to 3,1 it is 4, 2, 6,
        // giving 1,0 then 2,1 then 3,1.
        const int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.column += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.row += stepY;
        }
    }
    return cells;
}
