#pragma once

#include <vector>

#include "TileGeometry.h"

// What a tool's answer to an event changed of its own drawing: where its outline was and now
// is. The view draws those cells again; the cells a tool writes reach the view as the map's
// reports, like every other change of the map.
struct ToolRepaint {
    std::vector<CellRange> blocks;

    void Add(const CellRange& block) {
        if (!block.IsEmpty()) blocks.push_back(block);
    }
    void Add(TileCoord cell) {
        Add(CellRange{cell.column, cell.column + 1, cell.row, cell.row + 1});
    }
    void Add(const ToolRepaint& other) {
        blocks.insert(blocks.end(), other.blocks.begin(), other.blocks.end());
    }
    bool IsEmpty() const { return blocks.empty(); }
};
