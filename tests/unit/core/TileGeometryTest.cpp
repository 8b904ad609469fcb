#include "core/TileGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

void PrintTo(const TileCoord& coord, std::ostream* out) {
    *out << "(" << coord.column << ", " << coord.row << ")";
}

namespace {

// The tileset of the examples: 100 x 70 pixels cut into 32 x 32 tiles.
constexpr uint32_t kImageWidth = 100;
constexpr uint32_t kImageHeight = 70;
constexpr uint32_t kTile = 32;

std::optional<TileCoord> PaletteTile(uint32_t x, uint32_t y) {
    return PaletteTileAtPoint({x, y}, kImageWidth, kImageHeight, kTile, kTile);
}

TEST(TileGeometry, PartialTilesAtTheImageEdgeBelongToNoTileOfTheirOwn) {
    const uint32_t perRow = TilesPerRow(kImageWidth, kTile);
    EXPECT_EQ(perRow, 3u);

    // Right of the last whole tile: column 3, numbered like the first tile of row 1.
    ASSERT_EQ(PaletteTile(97, 10), (TileCoord{3, 0}));
    EXPECT_EQ(TileNumber(3, 0, perRow), 3);
    EXPECT_EQ(TileNumber(0, 1, perRow), 3);

    // Below the last whole tile row: tile 6, whose source lies partly below the image.
    ASSERT_EQ(PaletteTile(10, 66), (TileCoord{0, 2}));
    EXPECT_EQ(TileNumber(0, 2, perRow), 6);
    const PixelPoint origin = TileSourceOrigin(6, perRow, kTile, kTile);
    EXPECT_EQ(origin.x, 0u);
    EXPECT_EQ(origin.y, 64u);
}

TEST(TileGeometry, PaletteHitTestIsAgainstTheImageSize) {
    EXPECT_EQ(PaletteTile(0, 0), (TileCoord{0, 0}));
    EXPECT_EQ(PaletteTile(99, 69), (TileCoord{3, 2}));
    EXPECT_EQ(PaletteTile(100, 10), std::nullopt);
    EXPECT_EQ(PaletteTile(10, 70), std::nullopt);
}

TEST(TileGeometry, SourceOriginOfANumberedTile) {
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
    for (const Case& c : cases) {
        EXPECT_EQ(CellAtPoint({c.x, c.y}, 32, 16, 10, 4), c.expected) << c.x << "," << c.y;
    }
}

TEST(TileGeometry, RectanglesAndExtent) {
    const PixelRect rect = CellRect(2, 1, 32, 16);
    EXPECT_EQ(rect.left, 64u);
    EXPECT_EQ(rect.top, 16u);
    EXPECT_EQ(rect.right, 96u);
    EXPECT_EQ(rect.bottom, 32u);

    const PixelSize extent = MapExtent(100, 6, 32, 32);
    EXPECT_EQ(extent.width, 3200u);
    EXPECT_EQ(extent.height, 192u);
}

TEST(TileGeometry, ProductsWrapModulo32Bits) {
    EXPECT_EQ(TileNumber(0, 0x10000, 0x10000), 0);
    EXPECT_EQ(TileNumber(UINT32_MAX, 0, 7), -1);
    EXPECT_EQ(TileNumber(0x80000000u, 0, 1), INT32_MIN);
    EXPECT_EQ(MapExtent(0x10000, 1, 0x10000, 1).width, 0u);
    EXPECT_EQ(CellRect(UINT32_MAX, 0, 1, 1).right, 0u);
}

TEST(TileGeometry, ZeroDivisorsGiveNothingRatherThanFault) {
    EXPECT_EQ(TilesPerRow(100, 0), 0u);
    EXPECT_EQ(TilesPerRow(31, 32), 0u);

    const PixelPoint origin = TileSourceOrigin(7, 0, 32, 32);
    EXPECT_EQ(origin.x, 0u);
    EXPECT_EQ(origin.y, 0u);

    EXPECT_EQ(CellAtPoint({5, 5}, 0, 32, 10, 10), std::nullopt);
    EXPECT_EQ(CellAtPoint({5, 5}, 32, 0, 10, 10), std::nullopt);
    EXPECT_EQ(PaletteTileAtPoint({5, 5}, 100, 70, 0, 32), std::nullopt);
    EXPECT_EQ(PaletteTileAtPoint({5, 5}, 100, 70, 32, 0), std::nullopt);
}

TEST(TileGeometry, TileSizesNegativeAsSignedAreHugeDivisors) {
    const auto minusOne = static_cast<uint32_t>(-1);
    EXPECT_EQ(TilesPerRow(100, minusOne), 0u);
    EXPECT_EQ(CellAtPoint({5, 5}, minusOne, minusOne, 1, 1), (TileCoord{0, 0}));
}

}  // namespace
