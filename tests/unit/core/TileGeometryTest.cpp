/*
 * Checks the arithmetic that links pixels, cells, tile numbers and rectangles, with results worked
 * out by hand. One group of functions counts in 32 bits and wraps on overflow; the drawing group
 * answers in 64 bits and must keep huge positions intact. Division by a tile size or a row length
 * runs through nearly all of them, so zero divisors, partial tiles at the image edge and the first
 * pixel past a border return in many cases. Tiles that are not square show up any exchange of
 * width and height.
 */
#include "TileGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

// Found by googletest through argument-dependent lookup, which is why it stands outside the
// unnamed namespace. Without it a failed comparison would show the raw bytes of a coordinate.
void PrintTo(const TileCoord& coord, std::ostream* out) {
    *out << "(" << coord.column << ", " << coord.row << ")";
}

namespace {

// The tileset of the examples: 100 x 70 pixels cut into 32 x 32 tiles.
constexpr uint32_t kImageWidth = 100;
// Neither side is a multiple of 32: 4 pixels remain at the right and 6 at the bottom, which gives
// the partial tiles.
constexpr uint32_t kImageHeight = 70;
constexpr uint32_t kTile = 32;

// Fixes the image and tile size, so a case gives just the point.
std::optional<TileCoord> PaletteTile(uint32_t x, uint32_t y) {
    return PaletteTileAtPoint({x, y}, kImageWidth, kImageHeight, kTile, kTile);
}

TEST(TileGeometry, PartialTilesAtTheImageEdgeBelongToNoTileOfTheirOwn) {
    // Only whole tiles count: 100 / 32 is 3, and the last 4 pixels add none.
    const uint32_t perRow = TilesPerRow(kImageWidth, kTile);
    EXPECT_EQ(perRow, 3u);

    // Right of the last whole tile: column 3, numbered like the first tile of row 1.
    ASSERT_EQ(PaletteTile(97, 10), (TileCoord{3, 0}));
    // A number is row * perRow + column, so (3, 0) and (0, 1) both give 3: the number alone cannot
    // tell the partial column from the next row.
    EXPECT_EQ(TileNumber(3, 0, perRow), 3);
    EXPECT_EQ(TileNumber(0, 1, perRow), 3);

    // Below the last whole tile row: tile 6, whose source lies partly below the image.
    ASSERT_EQ(PaletteTile(10, 66), (TileCoord{0, 2}));
    EXPECT_EQ(TileNumber(0, 2, perRow), 6);
    // The way back from a number: 6 / 3 is row 2, so y is 64, and only 6 of the tile's 32 pixel
    // rows lie above the image's end at 70.
    const PixelPoint origin = TileSourceOrigin(6, perRow, kTile, kTile);
    EXPECT_EQ(origin.x, 0u);
    EXPECT_EQ(origin.y, 64u);
}

TEST(TileGeometry, PaletteHitTestIsAgainstTheImageSize) {
    EXPECT_EQ(PaletteTile(0, 0), (TileCoord{0, 0}));
    // The last pixel of the image hits the partial tile in both directions; one pixel further, at
    // 100 or 70, there is no tile.
    EXPECT_EQ(PaletteTile(99, 69), (TileCoord{3, 2}));
    EXPECT_EQ(PaletteTile(100, 10), std::nullopt);
    EXPECT_EQ(PaletteTile(10, 70), std::nullopt);
    // Exchanged tile sides would give (2, 0) here instead of (1, 1).
    EXPECT_EQ(PaletteTileAtPoint({40, 20}, kImageWidth, kImageHeight, 32, 16), (TileCoord{1, 1}));
    EXPECT_EQ(PaletteTileAtPoint({20, 60}, kImageWidth, kImageHeight, 16, 48), (TileCoord{1, 1}));
}

TEST(TileGeometry, SourceOriginOfANumberedTile) {
    // 7 is 2 * 3 + 1, so it is column 1 of row 2.
    const PixelPoint origin = TileSourceOrigin(7, 3, 32, 32);
    EXPECT_EQ(origin.x, 32u);
    EXPECT_EQ(origin.y, 64u);
    const PixelPoint wide = TileSourceOrigin(5, 4, 16, 8);
    EXPECT_EQ(wide.x, 16u);
    EXPECT_EQ(wide.y, 8u);
}

TEST(TileGeometry, CellAtPointStopsAtTheGridEdge) {
    struct Case {
        uint32_t x, y;
        std::optional<TileCoord> expected;
    };
    // 10 columns and 4 rows of 32 x 16 tiles.
    const Case cases[] = {
        {0, 0, TileCoord{0, 0}}, {319, 63, TileCoord{9, 3}}, {320, 0, std::nullopt},
        {0, 64, std::nullopt},   {40, 17, TileCoord{1, 1}},  {UINT32_MAX, 0, std::nullopt},
    };
    // The grid ends at x = 320 and y = 64, so 319 / 32 = 9 and 63 / 16 = 3 are the last cells.
    // UINT32_MAX gives a huge column that must be refused too.
    for (const Case& c : cases) {
        EXPECT_EQ(CellAtPoint({c.x, c.y}, 32, 16, 10, 4), c.expected) << c.x << "," << c.y;
    }
}

TEST(TileGeometry, RectanglesAndExtent) {
    // Right and bottom are exclusive: they equal the left and top of the next cell.
    const PixelRect rect = CellRect(2, 1, 32, 16);
    EXPECT_EQ(rect.left, 64u);
    EXPECT_EQ(rect.top, 16u);
    EXPECT_EQ(rect.right, 96u);
    EXPECT_EQ(rect.bottom, 32u);

    const PixelSize extent = MapExtent(100, 6, 32, 32);
    EXPECT_EQ(extent.width, 3200u);
    EXPECT_EQ(extent.height, 192u);
    const PixelSize tall = MapExtent(100, 6, 16, 48);
    EXPECT_EQ(tall.width, 1600u);
    EXPECT_EQ(tall.height, 288u);
}

// The 32-bit results are taken modulo 2^32 and tile numbers are then read as signed: 0x10000 *
// 0x10000 becomes 0, and UINT32_MAX becomes -1. The right edge of the last possible column wraps
// to 0, so it lies below its left edge.
TEST(TileGeometry, ProductsWrapModulo32Bits) {
    EXPECT_EQ(TileNumber(0, 0x10000, 0x10000), 0);
    EXPECT_EQ(TileNumber(UINT32_MAX, 0, 7), -1);
    EXPECT_EQ(TileNumber(0x80000000u, 0, 1), INT32_MIN);
    EXPECT_EQ(MapExtent(0x10000, 1, 0x10000, 1).width, 0u);
    EXPECT_EQ(CellRect(UINT32_MAX, 0, 1, 1).right, 0u);
}

TEST(TileGeometry, ZeroDivisorsGiveNothingRatherThanFault) {
    EXPECT_EQ(TilesPerRow(100, 0), 0u);
    // An image narrower than one tile gives 0 per row, the very value that TileSourceOrigin must
    // survive as a divisor just below.
    EXPECT_EQ(TilesPerRow(31, 32), 0u);

    const PixelPoint origin = TileSourceOrigin(7, 0, 32, 32);
    EXPECT_EQ(origin.x, 0u);
    EXPECT_EQ(origin.y, 0u);

    EXPECT_EQ(CellAtPoint({5, 5}, 0, 32, 10, 10), std::nullopt);
    EXPECT_EQ(CellAtPoint({5, 5}, 32, 0, 10, 10), std::nullopt);
    EXPECT_EQ(PaletteTileAtPoint({5, 5}, 100, 70, 0, 32), std::nullopt);
    EXPECT_EQ(PaletteTileAtPoint({5, 5}, 100, 70, 32, 0), std::nullopt);
}

// A tile size of -1 arrives as 4294967295. Any small point divided by it gives 0, so it falls into
// cell (0, 0).
TEST(TileGeometry, TileSizesNegativeAsSignedAreHugeDivisors) {
    const auto minusOne = static_cast<uint32_t>(-1);
    EXPECT_EQ(TilesPerRow(100, minusOne), 0u);
    EXPECT_EQ(CellAtPoint({5, 5}, minusOne, minusOne, 1, 1), (TileCoord{0, 0}));
}

// The expected edges are in the order left, top, right, bottom. Failures are reported at the lines
// in here, not at the call.
void ExpectRect(const WidePixelRect& rect, int64_t left, int64_t top, int64_t right,
                int64_t bottom) {
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right, right);
    EXPECT_EQ(rect.bottom, bottom);
}

TEST(TileGeometryDrawing, CellRectsAndOutlinesOfNonSquareTiles) {
    ExpectRect(WideCellRect(2, 1, 32, 16), 64, 16, 96, 32);
    ExpectRect(WideCellRect(1, 2, 16, 48), 16, 96, 32, 144);
    // The outline around a point is the cell that holds it, not limited to any grid.
    ExpectRect(*TileRectAround({40, 17}, 32, 16), 32, 16, 64, 32);
    // 17 / 16 is column 1 and 40 / 48 is row 0, so the outline runs from 16 to 32 across and from
    // 0 to 48 down.
    ExpectRect(*TileRectAround({17, 40}, 16, 48), 16, 0, 32, 48);
    ExpectRect(*TileRectAround({31, 15}, 32, 16), 0, 0, 32, 16);
    EXPECT_FALSE(TileRectAround({5, 5}, 0, 16).has_value());
    EXPECT_FALSE(TileRectAround({5, 5}, 16, 0).has_value());
}

TEST(TileGeometryDrawing, PositionsOfAHugeMapDoNotWrap) {
    // Both products are exactly 2^32: 0x10000 * 0x10000 and 0x20000 * 0x8000. In 32 bits the cell
    // would land at the origin.
    ExpectRect(WideCellRect(0x10000, 0x20000, 0x10000, 0x8000), int64_t{1} << 32, int64_t{1} << 32,
               (int64_t{1} << 32) + 0x10000, (int64_t{1} << 32) + 0x8000);
    const WidePixelSize extent = WideMapExtent(1u << 28, 3, 32, 16);
    EXPECT_EQ(extent.width, int64_t{1} << 33);
    EXPECT_EQ(extent.height, 48);
    const WidePixelSize tall = WideMapExtent(3, 100, 16, 48);
    EXPECT_EQ(tall.width, 48);
    EXPECT_EQ(tall.height, 4800);
    // The right edge is 2^32, where the 32-bit CellRect gives 0.
    ExpectRect(*TileRectAround({UINT32_MAX, 0}, 1, 1), UINT32_MAX, 0, int64_t{1} << 32, 1);
}

// Start cells round down, end cells round up and are exclusive: x from 31 to 65 gives columns 0 to
// 3, since 65 / 32 is a little over 2. Both ends are then held within the grid. Each direction is
// worked out alone, so a rectangle without width gives columns 0 to 0 but still rows 1 to 2.
TEST(TileGeometryDrawing, CellsTouchingARectangle) {
    struct Case {
        const char* name;
        WidePixelRect rect;
        CellRange expected;  // first column, end column, first row, end row
    };
    // 10 columns and 4 rows of 32 x 16 tiles: 320 x 64 pixels.
    const Case cases[] = {
        {"whole map", {0, 0, 320, 64}, {0, 10, 0, 4}},
        {"one pixel", {33, 17, 34, 18}, {1, 2, 1, 2}},
        {"cut across cells", {31, 15, 65, 33}, {0, 3, 0, 3}},
        {"edges on cell borders", {32, 16, 64, 32}, {1, 2, 1, 2}},
        {"reaching into negative positions", {-50, -20, 10, 10}, {0, 1, 0, 1}},
        {"beyond the grid", {400, 100, 500, 200}, {10, 10, 4, 4}},
        {"wholly left and above", {-40, -40, 0, 0}, {0, 0, 0, 0}},
        {"empty", {40, 20, 40, 30}, {0, 0, 1, 2}},
        {"huge", {0, 0, INT64_MAX / 2, INT64_MAX / 2}, {0, 10, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CellRange range = CellsTouchingRect(c.rect, 32, 16, 10, 4);
        EXPECT_EQ(range.firstColumn, c.expected.firstColumn);
        EXPECT_EQ(range.endColumn, c.expected.endColumn);
        EXPECT_EQ(range.firstRow, c.expected.firstRow);
        EXPECT_EQ(range.endRow, c.expected.endRow);
    }
    EXPECT_TRUE(CellsTouchingRect({0, 0, 100, 100}, 0, 16, 10, 4).IsEmpty());
    EXPECT_TRUE(CellsTouchingRect({0, 0, 100, 100}, 32, 0, 10, 4).IsEmpty());
    // Guards against an IsEmpty that is true for everything.
    EXPECT_FALSE(CellsTouchingRect({0, 0, 1, 1}, 32, 16, 10, 4).IsEmpty());
}

// The origin follows from the number as above; the inside size is what the image covers from
// there. Tile 12 begins at y = 4 * 16 = 64, which leaves 70 - 64 = 6 pixel rows. The width stays
// whole because a row counts only whole tiles. Tile -1 is taken as 4294967295, which is 3 *
// 1431655765, so it has x = 0 and a y that needs 64 bits.
TEST(TileGeometryDrawing, PartOfATileInsideTheImage) {
    struct Case {
        const char* name;
        int32_t tile;
        uint32_t tileWidth, tileHeight;
        int64_t x, y;
        uint32_t insideWidth, insideHeight;
    };
    // A 100 x 70 image: 3 tiles of 32 x 16 to a row, 6 of 16 x 48.
    const Case cases[] = {
        {"whole tile", 4, 32, 16, 32, 16, 32, 16},
        {"cut by the bottom edge", 12, 32, 16, 0, 64, 32, 6},
        {"wholly below", 30, 32, 16, 0, 160, 32, 0},
        {"tall tile cut by the bottom edge", 7, 16, 48, 16, 48, 16, 22},
        {"tile taller than the image", 2, 16, 80, 32, 0, 16, 70},
        {"number negative as signed", -1, 32, 16, 0, int64_t{UINT32_MAX / 3} * 16, 32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t perRow = TilesPerRow(kImageWidth, c.tileWidth);
        const TileSourceBlock block =
            TileSourceInImage(c.tile, perRow, c.tileWidth, c.tileHeight, kImageWidth, kImageHeight);
        EXPECT_EQ(block.x, c.x);
        EXPECT_EQ(block.y, c.y);
        EXPECT_EQ(block.insideWidth, c.insideWidth);
        EXPECT_EQ(block.insideHeight, c.insideHeight);
    }
    // With no tile to a row there is no source position, so nothing is inside.
    const TileSourceBlock none = TileSourceInImage(3, 0, 32, 16, kImageWidth, kImageHeight);
    EXPECT_EQ(none.insideWidth, 0u);
    EXPECT_EQ(none.insideHeight, 0u);
}

TEST(TileGeometryDrawing, PaletteExtentIsTheImageSize) {
    const PixelSize extent = PaletteExtent(100, 70);
    EXPECT_EQ(extent.width, 100u);
    EXPECT_EQ(extent.height, 70u);
    // Negative sizes count as 0 instead of turning into huge unsigned ones.
    const PixelSize none = PaletteExtent(-1, -5);
    EXPECT_EQ(none.width, 0u);
    EXPECT_EQ(none.height, 0u);
    EXPECT_TRUE(PointInImage({99, 69}, 100, 70));
    EXPECT_FALSE(PointInImage({100, 0}, 100, 70));
    EXPECT_FALSE(PointInImage({0, 70}, 100, 70));
    // With the sides exchanged, 69 and 99 would pass as inside.
    EXPECT_FALSE(PointInImage({69, 99}, 100, 70));
}

}  // namespace
