#pragma once

#include <cstdint>
#include <optional>

#include "AxisScale.h"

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

// Drawing positions. These are computed in 64 bits: on a huge map a 32-bit product would wrap
// and put a far-away cell on screen.
struct WidePixelRect {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
};

struct WidePixelSize {
    int64_t width = 0;
    int64_t height = 0;
};

// The cells from (firstColumn, firstRow) up to, not including, (endColumn, endRow).
struct CellRange {
    uint32_t firstColumn = 0;
    uint32_t endColumn = 0;
    uint32_t firstRow = 0;
    uint32_t endRow = 0;

    bool IsEmpty() const { return firstColumn >= endColumn || firstRow >= endRow; }
};

// The smallest range that holds both; an empty one adds nothing.
CellRange JoinedCells(const CellRange& a, const CellRange& b);

// The part of a numbered tile that lies inside the image: it starts at (x, y) and is
// insideWidth x insideHeight pixels; the rest of the tile has no pixels.
struct TileSourceBlock {
    int64_t x = 0;
    int64_t y = 0;
    uint32_t insideWidth = 0;
    uint32_t insideHeight = 0;
};

bool PointInImage(PixelPoint point, uint32_t imageWidth, uint32_t imageHeight);
WidePixelRect WideCellRect(uint32_t column, uint32_t row, uint32_t tileWidth, uint32_t tileHeight);
// The tile-sized rectangle of the cell (or palette tile) that contains point; none for a tile
// size of 0. Not limited to the grid.
std::optional<WidePixelRect> TileRectAround(PixelPoint point, uint32_t tileWidth,
                                            uint32_t tileHeight);
// The cells of the grid that a pixel rectangle (which may reach into negative positions)
// touches, for painting only what is visible.
CellRange CellsTouchingRect(WidePixelRect rect, uint32_t tileWidth, uint32_t tileHeight,
                            uint32_t columns, uint32_t rows);
WidePixelSize WideMapExtent(uint32_t columns, uint32_t rows, uint32_t tileWidth,
                            uint32_t tileHeight);
// The palette shows the image at its own size; a size below 0 (no image) counts as 0.
PixelSize PaletteExtent(int32_t imageWidth, int32_t imageHeight);
// The part of the tile-sized block from (x, y) that lies inside the image.
TileSourceBlock TileBlockInImage(int64_t x, int64_t y, uint32_t tileWidth, uint32_t tileHeight,
                                 uint32_t imageWidth, uint32_t imageHeight);
// Nothing inside for 0 tiles per row: the tile has no source position.
TileSourceBlock TileSourceInImage(int32_t tileNumber, uint32_t tilesPerRow, uint32_t tileWidth,
                                  uint32_t tileHeight, uint32_t imageWidth, uint32_t imageHeight);

// The same at a zoom. A device point is a position in a view's zoomed document: client
// position plus scroll position, both in device pixels. A device pixel shows the map pixel
// under its centre (AxisScale), so every conversion below agrees with what the view draws.
PixelPoint MapPixelAtDevicePoint(PixelPoint devicePoint, const DeviceScale& scale);
std::optional<TileCoord> CellAtDevicePoint(PixelPoint devicePoint, const DeviceScale& scale,
                                           uint32_t tileWidth, uint32_t tileHeight,
                                           uint32_t columns, uint32_t rows);
std::optional<TileCoord> PaletteTileAtDevicePoint(PixelPoint devicePoint, const DeviceScale& scale,
                                                  uint32_t imageWidth, uint32_t imageHeight,
                                                  uint32_t tileWidth, uint32_t tileHeight);
// The device pixels that show a rectangle of map pixels, right and bottom just outside.
WidePixelRect DeviceRectOf(const WidePixelRect& mapRect, const DeviceScale& scale);
WidePixelRect CellDeviceRect(uint32_t column, uint32_t row, uint32_t tileWidth, uint32_t tileHeight,
                             const DeviceScale& scale);
// The cells of the grid that a rectangle of device pixels shows.
CellRange CellsTouchingDeviceRect(const WidePixelRect& deviceRect, const DeviceScale& scale,
                                  uint32_t tileWidth, uint32_t tileHeight, uint32_t columns,
                                  uint32_t rows);
