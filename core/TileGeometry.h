#pragma once

#include <cstdint>
#include <optional>

// The integer arithmetic that ties cells and tiles to pixels. Every length is in pixels, every
// product is kept modulo 2^32 and every division is unsigned and truncates. A divisor of 0 (a
// tile size or tiles per row of 0) never faults: it gives no cell, no tile, 0 tiles per row, or
// the origin (0, 0).

// A pixel position: in a view's document (client position plus scroll position, never
// negative) or inside the tileset image.
struct PixelPoint {
    uint32_t x = 0;
    uint32_t y = 0;
};

// A cell of the grid, or a tile of the tileset counted in tiles from the top-left one.
struct TileCoord {
    uint32_t column = 0;
    uint32_t row = 0;

    friend bool operator==(TileCoord a, TileCoord b) {
        return a.column == b.column && a.row == b.row;
    }
};

// Right and bottom lie just outside.
struct PixelRect {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;
};

struct PixelSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// How many whole tiles fit across the image; pixels beyond the last whole tile belong to none.
uint32_t TilesPerRow(uint32_t imageWidth, uint32_t tileWidth);
// tilesPerRow x row + column, as a cell value. The column is not limited to the row's width.
int32_t TileNumber(uint32_t column, uint32_t row, uint32_t tilesPerRow);
// The top-left pixel of a tile inside the image; it may lie partly outside the image.
PixelPoint TileSourceOrigin(int32_t tileNumber, uint32_t tilesPerRow, uint32_t tileWidth,
                            uint32_t tileHeight);
std::optional<TileCoord> CellAtPoint(PixelPoint point, uint32_t tileWidth, uint32_t tileHeight,
                                     uint32_t columns, uint32_t rows);
PixelRect CellRect(uint32_t column, uint32_t row, uint32_t tileWidth, uint32_t tileHeight);
// Tested against the image size, not against whole tiles.
std::optional<TileCoord> PaletteTileAtPoint(PixelPoint point, uint32_t imageWidth,
                                            uint32_t imageHeight, uint32_t tileWidth,
                                            uint32_t tileHeight);
PixelSize MapExtent(uint32_t columns, uint32_t rows, uint32_t tileWidth, uint32_t tileHeight);
