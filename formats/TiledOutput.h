#pragma once

#include <cstdint>
#include <vector>

#include "CellGrid.h"
#include "TiledCellsWriter.h"
#include "TiledElement.h"

// A map ready to be written as TMX or TMJ: the elements, their attributes brought up to date
// with the model, and each tile layer's cells in the order of the layer elements.
struct TiledOutput {
    TiledElement map{"map"};
    std::vector<const CellGrid*> layers;
    bool infinite = false;
    int64_t originX = 0;
    int64_t originY = 0;
    uint32_t chunkWidth = 16;
    uint32_t chunkHeight = 16;
    int compressionLevel = -1;

    // An infinite layer's chunks: blocks of the chunk size from the origin, those with tiles.
    std::vector<CellBlock> ChunksOf(const CellGrid& grid) const;
};
