/*
 * Converts between pixel positions and grid cells or tileset tiles: plain 32-bit arithmetic,
 * 64-bit variants for drawing, and versions that add a zoom. Device points are first turned into
 * map pixels and then pass through the unzoomed tests, while rectangles to draw are computed in
 * map pixels and scaled last. Nothing is kept between calls. Cells come from truncating division,
 * so each divisor is tested for 0 before use.
 */
#include "TileGeometry.h"

#include <algorithm>

namespace {

// The two's-complement reading of 32 bits, spelled out because the plain conversion of values
// above INT32_MAX is implementation-defined before C++20.
int32_t AsSigned(uint32_t bits) {
    if (bits <= INT32_MAX) return static_cast<int32_t>(bits);
    // The complement of a value above INT32_MAX always fits an int32_t, so neither step overflows:
    // 0xFFFFFFFF gives -0 - 1 = -1, and 0x80000000 gives -2147483647 - 1.
    return -static_cast<int32_t>(~bits) - 1;
}

// The first and one-past-last index of the cells of size `size` that meet [low, high).
void SpanOfCells(int64_t low, int64_t high, uint32_t size, uint32_t count, uint32_t& first,
                 uint32_t& end) {
    first = end = 0;
    // Without these exits, a high far below 0 would give a negative end that turns huge as
    // unsigned, and an empty stretch inside a cell, such as [5, 5), would still count that cell.
    if (size == 0 || high <= 0 || low >= high) return;
    const int64_t from = std::max<int64_t>(low, 0) / size;
    // Rounded up, so a cell touched by a single pixel counts: with size 16, [-5, 33) gives cells 0
    // up to 3. A stretch wholly past the grid gets count for both ends, which is empty.
    const int64_t to = (high + size - 1) / size;
    first = static_cast<uint32_t>(std::min<int64_t>(from, count));
    end = static_cast<uint32_t>(std::min<int64_t>(to, count));
}

// How much of a tile-long stretch from `from` lies before `limit`.
uint32_t LengthInside(int64_t from, uint32_t limit, uint32_t tileLength) {
    // For a 100-pixel image and 16-pixel tiles, a tile from 96 has 4 pixels inside; one from 112
    // gives -12, held at 0.
    return static_cast<uint32_t>(std::clamp<int64_t>(int64_t{limit} - from, 0, tileLength));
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
    // Takes back the bits that TileNumber stored as signed, so a negative cell value stands for a
    // number from 2^31 up. With 5 tiles per row of 16 x 16, number 13 is column 3, row 2, thus
    // (48, 32).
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
    if (!PointInImage(point, imageWidth, imageHeight)) return std::nullopt;
    // A tile cut off by the image's edge is still found: at x 98 of a 100-pixel image with
    // 16-pixel tiles the column is 6, although TilesPerRow counts only columns 0 to 5.
    return TileCoord{point.x / tileWidth, point.y / tileHeight};
}

PixelSize MapExtent(uint32_t columns, uint32_t rows, uint32_t tileWidth, uint32_t tileHeight) {
    return {columns * tileWidth, rows * tileHeight};
}

bool PointInImage(PixelPoint point, uint32_t imageWidth, uint32_t imageHeight) {
    return point.x < imageWidth && point.y < imageHeight;
}

WidePixelRect WideCellRect(uint32_t column, uint32_t row, uint32_t tileWidth, uint32_t tileHeight) {
    // Widened before multiplying; afterwards would be too late, since column 65536 of 65536-pixel
    // tiles would already have wrapped to 0.
    const int64_t left = int64_t{column} * tileWidth;
    const int64_t top = int64_t{row} * tileHeight;
    return {left, top, left + tileWidth, top + tileHeight};
}

std::optional<WidePixelRect> TileRectAround(PixelPoint point, uint32_t tileWidth,
                                            uint32_t tileHeight) {
    if (tileWidth == 0 || tileHeight == 0) return std::nullopt;
    return WideCellRect(point.x / tileWidth, point.y / tileHeight, tileWidth, tileHeight);
}

CellRange JoinedCells(const CellRange& a, const CellRange& b) {
    // An empty range still has numbers in it, often zeros, which the minimum below would take in:
    // joined with columns 5 to 8 it would give 0 to 8.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.firstColumn, b.firstColumn), std::max(a.endColumn, b.endColumn),
            std::min(a.firstRow, b.firstRow), std::max(a.endRow, b.endRow)};
}

CellRange CellsTouchingRect(WidePixelRect rect, uint32_t tileWidth, uint32_t tileHeight,
                            uint32_t columns, uint32_t rows) {
    CellRange range;
    // The axes are independent: one may come out empty while the other does not, and IsEmpty then
    // reports the whole range as empty.
    SpanOfCells(rect.left, rect.right, tileWidth, columns, range.firstColumn, range.endColumn);
    SpanOfCells(rect.top, rect.bottom, tileHeight, rows, range.firstRow, range.endRow);
    return range;
}

WidePixelSize WideMapExtent(uint32_t columns, uint32_t rows, uint32_t tileWidth,
                            uint32_t tileHeight) {
    return {int64_t{columns} * tileWidth, int64_t{rows} * tileHeight};
}

PixelSize PaletteExtent(int32_t imageWidth, int32_t imageHeight) {
    // Raised to 0 before the conversion, because -1 as unsigned would be a width of 4294967295.
    return {static_cast<uint32_t>(std::max(imageWidth, 0)),
            static_cast<uint32_t>(std::max(imageHeight, 0))};
}

TileSourceBlock TileSourceInImage(int32_t tileNumber, uint32_t tilesPerRow, uint32_t tileWidth,
                                  uint32_t tileHeight, uint32_t imageWidth, uint32_t imageHeight) {
    if (tilesPerRow == 0) return {};
    const auto number = static_cast<uint32_t>(tileNumber);
    // The same column and row as in TileSourceOrigin, but the products are 64-bit, so a number far
    // past the image stays outside it instead of wrapping back in.
    return TileBlockInImage(int64_t{number % tilesPerRow} * tileWidth,
                            int64_t{number / tilesPerRow} * tileHeight, tileWidth, tileHeight,
                            imageWidth, imageHeight);
}

TileSourceBlock TileBlockInImage(int64_t x, int64_t y, uint32_t tileWidth, uint32_t tileHeight,
                                 uint32_t imageWidth, uint32_t imageHeight) {
    return {x, y, LengthInside(x, imageWidth, tileWidth), LengthInside(y, imageHeight, tileHeight)};
}

namespace {

uint32_t ClampToPixel(int64_t value) {
    // A plain conversion would wrap a position past the range, making 2^32 + 5 into pixel 5; held
    // at the limit, it stays far away.
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, UINT32_MAX));
}

}  // namespace

PixelPoint MapPixelAtDevicePoint(PixelPoint devicePoint, const DeviceScale& scale) {
    return {ClampToPixel(scale.x.ToLogical(devicePoint.x)),
            ClampToPixel(scale.y.ToLogical(devicePoint.y))};
}

std::optional<TileCoord> CellAtDevicePoint(PixelPoint devicePoint, const DeviceScale& scale,
                                           uint32_t tileWidth, uint32_t tileHeight,
                                           uint32_t columns, uint32_t rows) {
    return CellAtPoint(MapPixelAtDevicePoint(devicePoint, scale), tileWidth, tileHeight, columns,
                       rows);
}

std::optional<TileCoord> PaletteTileAtDevicePoint(PixelPoint devicePoint, const DeviceScale& scale,
                                                  uint32_t imageWidth, uint32_t imageHeight,
                                                  uint32_t tileWidth, uint32_t tileHeight) {
    return PaletteTileAtPoint(MapPixelAtDevicePoint(devicePoint, scale), imageWidth, imageHeight,
                              tileWidth, tileHeight);
}

WidePixelRect DeviceRectOf(const WidePixelRect& mapRect, const DeviceScale& scale) {
    // Edges are scaled, not sizes: two neighbouring cells pass the same map position for their
    // shared edge and get the same device position, so no gap or overlap appears between them.
    return {scale.x.ToDevice(mapRect.left), scale.y.ToDevice(mapRect.top),
            scale.x.ToDevice(mapRect.right), scale.y.ToDevice(mapRect.bottom)};
}

WidePixelRect CellDeviceRect(uint32_t column, uint32_t row, uint32_t tileWidth, uint32_t tileHeight,
                             const DeviceScale& scale) {
    return DeviceRectOf(WideCellRect(column, row, tileWidth, tileHeight), scale);
}

// The map pixels under the first and the last device pixel, and every one between.
CellRange CellsTouchingDeviceRect(const WidePixelRect& deviceRect, const DeviceScale& scale,
                                  uint32_t tileWidth, uint32_t tileHeight, uint32_t columns,
                                  uint32_t rows) {
    // Tested before scaling, since the steps below can make an empty rectangle look filled: at
    // double size, device pixels 4 and 5 both show map pixel 2, so [5, 5) would become [2, 3).
    if (deviceRect.left >= deviceRect.right || deviceRect.top >= deviceRect.bottom) return {};
    // The right and bottom edges are converted through the last pixel inside. At double size, a
    // right edge of 5 converted directly gives 2 and loses map pixel 2, which device pixel 4
    // shows.
    const WidePixelRect mapRect{
        scale.x.ToLogical(deviceRect.left), scale.y.ToLogical(deviceRect.top),
        scale.x.ToLogical(deviceRect.right - 1) + 1, scale.y.ToLogical(deviceRect.bottom - 1) + 1};
    return CellsTouchingRect(mapRect, tileWidth, tileHeight, columns, rows);
}
