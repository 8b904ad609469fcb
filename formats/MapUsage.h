#pragma once

#include <cstdint>

#include "MapFormat.h"

// What a map's cells hold: the block a save keeps and the tiles that are painted.
struct MapUsage {
    // The block from (0, 0) to the last column and row that hold a tile, as the editor's save
    // keeps it; 1 x 1 for a map without tiles.
    uint32_t usedColumns = 1;
    uint32_t usedRows = 1;
    uint64_t paintedCells = 0;
    uint64_t distinctTiles = 0;
    int32_t largestTile = kEmptyCell;  // kEmptyCell when nothing is painted

    static MapUsage Of(const TileMap& map);
};
