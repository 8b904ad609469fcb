#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CellGrid.h"
#include "LayerBlockReader.h"
#include "TiledElement.h"

// Where one block of a tile layer's cells lies in a file read: a finite layer's one block or
// one chunk of an infinite layer, already checked to fit and to be able to fill its cells.
struct TiledBlockSource {
    int64_t x = 0;
    int64_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    // Fills the block's cells into the layer's grid, told as it lies in the grid.
    std::function<bool(const LayerBlock& block, CellGrid& grid)> fill;
};

// A tile layer as a file read found it, before its cells are read.
struct TiledLayerSource {
    uint64_t width = 0;  // of a finite layer
    uint64_t height = 0;
    bool chunked = false;
    std::vector<TiledBlockSource> blocks;
    const char* at = nullptr;
};

// What reading a TMX or TMJ file gives before the cells: the whole map as elements (each tile
// layer with an empty <data> that keeps its encoding and compression), and each tile layer's
// cells where they lie in the file, in the order of the layer elements.
struct TiledFileRead {
    TiledElement map{"map"};
    std::vector<TiledLayerSource> layers;
};

// Each group is one more call below, and two more levels of JSON, of which the parser follows
// at most 1024; the levels left over hold the map, the layer and its chunks.
constexpr int kMaxTiledDepth = 400;
