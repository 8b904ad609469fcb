#pragma once

#include <cstdint>
#include <vector>

// A cell position that may lie outside the grid, so that a line can be walked through cells
// beyond its edges and only the ones inside be used.
struct LineCell {
    int64_t column = 0;
    int64_t row = 0;

    friend bool operator==(LineCell a, LineCell b) {
        return a.column == b.column && a.row == b.row;
    }
    friend bool operator!=(LineCell a, LineCell b) { return !(a == b); }
};

// The cells of a straight line from one cell to another, both included, in order; each cell
// touches the one before at a side or a corner, so a stroke drawn through them has no gaps.
std::vector<LineCell> CellsOnLine(LineCell from, LineCell to);
