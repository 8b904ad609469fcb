#include "core/TileGeometry.h"

namespace {

// The two's-complement reading of 32 bits, spelled out because the plain conversion of values
// above INT32_MAX is implementation-defined before C++20.
int32_t AsSigned(uint32_t bits) {
    if (bits <= INT32_MAX) return static_cast<int32_t>(bits);
    return -static_cast<int32_t>(~bits) - 1;
}

}  // namespace

uint32_t TilesPerRow(uint32_t imageWidth, uint32_t tileWidth) {
    return tileWidth == 0 ? 0 : imageWidth / tileWidth;
}

int32_t TileNumber(uint32_t column, uint32_t row, uint32_t tilesPerRow) {
    return AsSigned(tilesPerRow * row + column);
}

PixelPoint TileSourceOrigin(int32_t tileNumber, uint32_t tilesPerRow, uint32_t tileWidth,
                            uint32_t tileHeight) {
    if (tilesPerRow == 0) return {};
    const auto number = static_cast<uint32_t>(tileNumber);
    return {number % tilesPerRow * tileWidth, number / tilesPerRow * tileHeight};
}

std::optional<TileCoord> CellAtPoint(PixelPoint point, uint32_t tileWidth, uint32_t tileHeight,
                                     uint32_t columns, uint32_t rows) {
    if (tileWidth == 0 || tileHeight == 0) return std::nullopt;
    const TileCoord cell{point.x / tileWidth, point.y / tileHeight};
    if (cell.column >= columns || cell.row >= rows) return std::nullopt;
    return cell;
}

PixelRect CellRect(uint32_t column, uint32_t row, uint32_t tileWidth, uint32_t tileHeight) {
    return {column * tileWidth, row * tileHeight, (column + 1) * tileWidth, (row + 1) * tileHeight};
}

std::optional<TileCoord> PaletteTileAtPoint(PixelPoint point, uint32_t imageWidth,
                                            uint32_t imageHeight, uint32_t tileWidth,
                                            uint32_t tileHeight) {
    if (tileWidth == 0 || tileHeight == 0) return std::nullopt;
    if (point.x >= imageWidth || point.y >= imageHeight) return std::nullopt;
    return TileCoord{point.x / tileWidth, point.y / tileHeight};
}

PixelSize MapExtent(uint32_t columns, uint32_t rows, uint32_t tileWidth, uint32_t tileHeight) {
    return {columns * tileWidth, rows * tileHeight};
}
