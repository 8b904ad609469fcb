#pragma once

#include <cstdint>
#include <string_view>

#include "CellGrid.h"
#include "TiledTextWriter.h"

// A block of a layer's grid, as a layer's data or one chunk of it holds its cells.
struct CellBlock {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Writes a grid's cells as the Tiled formats hold them, each cell a gid (its tile plus one, 0
// for none) with its flips in the top bits: as CSV text, as base64 of the little-endian gids,
// plain or deflated (zlib or gzip) row by row, or one element for each.
class TiledCellsWriter {
public:
    // The gid a cell is written as; the value must be below TiledGids::kLargestGid.
    static uint32_t GidOf(const CellGrid& grid, uint32_t column, uint32_t row);
    // Whether any cell of the block holds a tile.
    static bool HasTiles(const CellGrid& grid, const CellBlock& block);

    static void Csv(TiledTextWriter& out, const CellGrid& grid, const CellBlock& block,
                    std::string_view separator, std::string_view rowEnd);
    // level: zlib's, -1 for its default. False when the compression failed.
    static bool Base64(TiledTextWriter& out, const CellGrid& grid, const CellBlock& block,
                       std::string_view compression, int level);
    // Each cell as <tile gid="n"/> (<tile/> when empty), a line each after indent.
    static void XmlTiles(TiledTextWriter& out, const CellGrid& grid, const CellBlock& block,
                         std::string_view indent);
};
