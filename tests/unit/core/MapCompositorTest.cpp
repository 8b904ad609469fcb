#include "MapCompositor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "EmptyCellOutlines.h"
#include "MapTestSupport.h"
#include "ZoomLevel.h"

namespace {

constexpr int32_t E = kEmptyCell;

// The pixels of the test tileset: two 2 x 2 tiles side by side, tile 0 holding A B over C D and
// tile 1 F G over H I; a third row below them is cut in half by the image's edge: J K L N.
constexpr uint32_t A = 0xff0000ff, B = 0xff00ff00, C = 0xffff0000, D = 0xffffffff;
constexpr uint32_t F = 0xff000000, G = 0xff808080, H = 0xff00ffff, I = 0xffffff00;
constexpr uint32_t J = 0xff111111, K = 0xff222222, L = 0xff333333, N = 0xff444444;
constexpr uint32_t M = MapCompositor::kMissingTile;
constexpr uint32_t O = MapCompositor::kClear;

const std::vector<uint32_t> kTilePixels = {A, B, F, G, C, D, H, I, J, K, L, N};

// The whole tiles only (4 x 2), or with the row cut by the edge (4 x 3).
PixelBuffer TilePixels(bool withCutRow = false) {
    return {kTilePixels.data(), 4, withCutRow ? 3u : 2u, 4};
}

// Maps of 2 x 2 cells on that tileset, at first gid 1.
void BuildTileMap(MapModel& map, uint32_t columns, uint32_t rows,
                  const std::vector<std::vector<int32_t>>& layers, bool withCutRow = false) {
    BuildMap(map, columns, rows, 2, 2, layers);
    ASSERT_TRUE(map.AddTileset(Tileset("tiles.png", {4, withCutRow ? 3u : 2u}, {2, 2, 0, 0})));
}

DeviceScale Scale(int64_t num, int64_t den) { return {AxisScale(num, den), AxisScale(num, den)}; }

const PixelRows kOneLayerAtActualSize = {
    {A, B, F, G, O, O},
    {C, D, H, I, O, O},
    {F, G, M, M, A, B},
    {H, I, M, M, C, D},
};

}  // namespace

TEST(MapCompositor, OneLayerShowsEachTileEmptyCellsClearAndUnknownTilesMissing) {
    MapModel map;
    BuildTileMap(map, 3, 2, {{0, 1, E, 1, 5, 0}});
    const PixelRows full = Compose(map, {TilePixels()}, WholeMap(map));
    EXPECT_EQ(Hex(full), Hex(kOneLayerAtActualSize));
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, WholeMap(map), {}, PixelAlpha::Straight)),
              Hex(kOneLayerAtActualSize))
        << "opaque pixels are the same either way";

    // A rectangle anywhere shows its part of the same picture, the map's outside clear.
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, {1, 1, 5, 3})), Hex({{D, H, I, O}, {G, M, M, A}}));
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, {-2, 3, 8, 6})),
              Hex({{O, O, H, I, M, M, C, D, O, O},
                   PixelRows::value_type(10, O),
                   PixelRows::value_type(10, O)}));
}

TEST(MapCompositor, ZoomingOutKeepsThePixelUnderEachDevicePixelsCentreAndZoomingInRepeatsThem) {
    MapModel map;
    BuildTileMap(map, 3, 2, {{0, 1, E, 1, 5, 0}});
    // At 50 % device pixel d shows map pixel 2d + 1: each tile's bottom-right pixel.
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, {0, 0, 3, 2}, Scale(1, 2))),
              Hex({{D, I, O}, {I, M, D}}));
    for (const std::size_t times : {2, 3, 8}) {
        SCOPED_TRACE(times);
        const DeviceScale scale = Scale(static_cast<int64_t>(times), 1);
        EXPECT_EQ(Hex(Compose(map, {TilePixels()}, WholeMap(map, scale), scale)),
                  Hex(Magnified(kOneLayerAtActualSize, times)));
    }
    // At 150 % the map pixels 0, 1, 1, 2, 3, 3, ... are shown.
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, {0, 0, 6, 1}, Scale(3, 2))),
              Hex({{A, B, B, F, G, G}}));
}

// Every zoom of the view, and scales like the printer's and the PNG writer's, on a map with
// flips, cut and missing tiles, tiles smaller than the cells and two layers: each device pixel is
// the 1:1 picture's pixel under its centre, wherever the rectangle lies, and clear outside the
// map.
TEST(MapCompositor, AtEveryScaleEachDevicePixelIsTheMapPixelUnderItsCentre) {
    constexpr uint32_t kColumns = 7, kRows = 5;
    // Four whole tiles of 4 x 4 pixels, two cut by the image's edge, each pixel its own colour;
    // and two tiles of 2 x 2 from gid 100.
    std::vector<uint32_t> pixels(8 * 10);
    for (uint32_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | (i * 0x030507u);
    const std::vector<uint32_t> dots = {0xff101010, 0xff202020, 0xff303030, 0xff404040,
                                        0xff505050, 0xff606060, 0xff707070, 0xff808080};
    const std::vector<PixelBuffer> tilesets = {{pixels.data(), 8, 10, 8}, {dots.data(), 4, 2, 4}};
    MapModel map;
    BuildMap(map, kColumns, kRows, 4, 4, {{}, {}});
    ASSERT_TRUE(map.AddTileset(Tileset("tiles.png", {8, 10}, {4, 4, 0, 0})));
    ASSERT_TRUE(map.AddTileset(Tileset("dots.png", {4, 2}, {2, 2, 0, 0}, 100)));
    std::mt19937 random(20);
    const int32_t values[] = {E, 0, 1, 2, 3, 4, 5, 6, 99, 100};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(values) - 1);
    std::uniform_int_distribution<int> flips(0, kAllFlips);
    for (uint32_t row = 0; row < kRows; ++row) {
        for (uint32_t column = 0; column < kColumns; ++column) {
            const auto flipped = static_cast<TileFlips>(flips(random) % 2 == 0 ? 0 : flips(random));
            ASSERT_TRUE(map.SetCell(0, column, row, values[pick(random)], flipped));
            if (random() % 3 == 0) {
                ASSERT_TRUE(map.SetCell(1, column, row, values[pick(random)]));
            }
        }
    }
    map.SetLayerOpacity(1, 0.6);
    const PixelRows actual = Compose(map, tilesets, WholeMap(map));

    std::vector<DeviceScale> scales = {
        Scale(1, 1), Scale(3, 1), Scale(5, 1), Scale(1, 3), {AxisScale(3, 4), AxisScale(5, 2)}};
    for (std::optional<ZoomLevel> zoom = ZoomLevel(); zoom; zoom = zoom->ZoomedOut(4, 4))
        scales.push_back(zoom->ScaleFor(4, 4));
    for (std::optional<ZoomLevel> zoom = ZoomLevel().ZoomedIn(4, 4); zoom;
         zoom = zoom->ZoomedIn(4, 4))
        scales.push_back(zoom->ScaleFor(4, 4));
    ASSERT_GE(scales.size(), 14u);

    MapCompositor compositor;  // one for all, as a view keeps one
    for (const DeviceScale& scale : scales) {
        SCOPED_TRACE(std::to_string(scale.x.Num()) + "/" + std::to_string(scale.x.Den()) + " x " +
                     std::to_string(scale.y.Num()) + "/" + std::to_string(scale.y.Den()));
        const WidePixelSize extent = MapCompositor::DeviceExtent(map, scale);
        const WidePixelRect rect{3, 2, extent.width + 2, extent.height + 1};
        const PixelRows shown = Compose(compositor, map, tilesets, rect, scale);
        int differences = 0;
        for (int64_t y = rect.top; y < rect.bottom; ++y) {
            for (int64_t x = rect.left; x < rect.right; ++x) {
                const int64_t mapX = scale.x.ToLogical(x), mapY = scale.y.ToLogical(y);
                const bool inside = mapX < kColumns * 4 && mapY < kRows * 4;
                const uint32_t expected = inside ? actual[std::size_t(mapY)][std::size_t(mapX)] : O;
                const uint32_t got = shown[std::size_t(y - rect.top)][std::size_t(x - rect.left)];
                if (got != expected && ++differences <= 3) {
                    ADD_FAILURE() << "device pixel " << x << "," << y << std::hex << ": " << got
                                  << ", expected " << expected;
                }
            }
        }
        EXPECT_EQ(differences, 0);
    }
}

TEST(MapCompositor, EachFlipTurnsOrMirrorsTheTileAsTiledDoes) {
    const struct {
        const char* name;
        TileFlips flips;
        PixelRows expected;
    } cases[] = {
        {"none", kNoFlips, {{A, B}, {C, D}}},
        {"horizontal", kFlipHorizontal, {{B, A}, {D, C}}},
        {"vertical", kFlipVertical, {{C, D}, {A, B}}},
        {"both: half a turn", kFlipHorizontal | kFlipVertical, {{D, C}, {B, A}}},
        {"diagonal: axes swapped", kFlipDiagonal, {{A, C}, {B, D}}},
        {"diagonal and horizontal: a quarter clockwise",
         kFlipDiagonal | kFlipHorizontal,
         {{C, A}, {D, B}}},
        {"diagonal and vertical: a quarter anticlockwise",
         kFlipDiagonal | kFlipVertical,
         {{B, D}, {A, C}}},
        {"all three", kAllFlips, {{D, B}, {C, A}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapModel map;
        BuildTileMap(map, 1, 1, {{}});
        ASSERT_TRUE(map.SetCell(0, 0, 0, 0, c.flips));
        EXPECT_EQ(Hex(Compose(map, {TilePixels()}, WholeMap(map))), Hex(c.expected));
    }
}

TEST(MapCompositor, ALayerAtHalfOpacityBlendsOverTheOneBelow) {
    MapModel map;
    BuildTileMap(map, 2, 1, {{0, 0}, {1, E}});
    map.SetLayerOpacity(1, 0.5);
    // Half of F, G, H and I over A, B, C and D; the empty cell leaves the layer below as it is.
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, WholeMap(map))),
              Hex({{0xff00007f, 0xff40bf40, A, B}, {0xff7f8080, 0xffffff7f, C, D}}));

    // Both at half: what shows is itself half transparent, premultiplied for a view and straight
    // for a PNG file.
    map.SetLayerOpacity(0, 0.5);
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, {0, 0, 3, 1})),
              Hex({{0xc0000040, 0xc0408040, 0x80000080}}));
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, {0, 0, 3, 1}, {}, PixelAlpha::Straight)),
              Hex({{0xc0000055, 0xc055aa55, 0x800000ff}}));
}

TEST(MapCompositor, HiddenLayersAndLayersOfNoOpacityAreLeftOut) {
    MapModel map;
    BuildTileMap(map, 2, 1, {{0, 0}, {1, E}});
    const PixelRows bottomOnly = {{A, B, A, B}, {C, D, C, D}};
    const PixelRows topOnly = {{F, G, O, O}, {H, I, O, O}};

    map.SetLayerVisible(1, false);
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, WholeMap(map))), Hex(bottomOnly));
    map.SetLayerVisible(1, true);
    map.SetLayerOpacity(1, 0.0);
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, WholeMap(map))), Hex(bottomOnly));
    map.SetLayerOpacity(1, 1.0);
    map.SetLayerVisible(0, false);
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, WholeMap(map))), Hex(topOnly));
    map.SetLayerVisible(1, false);
    EXPECT_EQ(Hex(Compose(map, {TilePixels()}, WholeMap(map))),
              Hex(PixelRows(2, PixelRows::value_type(4, O))));
}

TEST(MapCompositor, WhatATileLacksInItsImageShowsTheMissingTileColour) {
    MapModel map;
    // Tiles 2 and 3 lie on the row the image's edge cuts: one row of each is inside.
    BuildTileMap(map, 5, 1, {{2, 3, 100, 0, E}}, true);
    ASSERT_TRUE(map.SetCell(0, 4, 0, 2, kFlipVertical));
    EXPECT_EQ(Hex(Compose(map, {TilePixels(true)}, WholeMap(map))),
              Hex({{J, K, L, N, M, M, A, B, M, M}, {M, M, M, M, M, M, C, D, J, K}}));

    // No pixels for the tileset at all, or none given.
    const PixelRows allMissing = {{M, M, M, M, M, M, M, M, M, M}, {M, M, M, M, M, M, M, M, M, M}};
    EXPECT_EQ(Hex(Compose(map, {PixelBuffer{}}, WholeMap(map))), Hex(allMissing));
    EXPECT_EQ(Hex(Compose(map, {}, WholeMap(map))), Hex(allMissing));

    // Values below the first tileset's tiles belong to no tileset.
    MapModel late;
    BuildMap(late, 2, 1, 2, 2, {{3, 4}});
    ASSERT_TRUE(late.AddTileset(Tileset("tiles.png", {4, 2}, {2, 2, 0, 0}, 5)));
    EXPECT_EQ(Hex(Compose(late, {TilePixels()}, WholeMap(late))),
              Hex({{M, M, A, B}, {M, M, C, D}}));
}

TEST(MapCompositor, TilesOfTheirOwnSizeSitAtTheCellsBottomLeftCornerAsTiledPlacesThem) {
    // After the 2 x 2 tiles (gids 1 and 2): 1 x 1 dots from gid 3, and a 3 x 2 tile at gid 5.
    constexpr uint32_t P = 0xff505050, Q = 0xff606060;
    constexpr uint32_t p0 = 0xff700000, p1 = 0xff710000, p2 = 0xff720000;
    constexpr uint32_t q0 = 0xff800000, q1 = 0xff810000, q2 = 0xff820000;
    const std::vector<uint32_t> dots = {P, Q};
    const std::vector<uint32_t> wide = {p0, p1, p2, q0, q1, q2};
    MapModel map;
    BuildTileMap(map, 4, 1, {{2, 3, 4, E}});
    ASSERT_TRUE(map.AddTileset(Tileset("dots.png", {2, 1}, {1, 1, 0, 0})));
    ASSERT_TRUE(map.AddTileset(Tileset("wide.png", {3, 2}, {3, 2, 0, 0})));
    ASSERT_EQ(map.TilesetAt(1).FirstGid(), 3u);
    ASSERT_EQ(map.TilesetAt(2).FirstGid(), 5u);
    // Turned by the diagonal flip, the wide tile stands 2 wide and 3 high: its top row is cut off.
    ASSERT_TRUE(map.SetCell(0, 3, 0, 4, kFlipDiagonal));
    const std::vector<PixelBuffer> tilesets = {
        TilePixels(), {dots.data(), 2, 1, 2}, {wide.data(), 3, 2, 3}};
    EXPECT_EQ(Hex(Compose(map, tilesets, WholeMap(map))),
              Hex({{O, O, O, O, p0, p1, p1, q1}, {P, O, Q, O, q0, q1, p2, q2}}));
}

TEST(MapCompositor, NothingShowsOfAMapWithoutCellsOrCellSize) {
    const PixelRows clear(2, PixelRows::value_type(3, O));
    MapModel noCells;
    noCells.SetCellSize(2, 2);
    EXPECT_EQ(Hex(Compose(noCells, {}, {0, 0, 3, 2})), Hex(clear));
    MapModel noSize;
    BuildMap(noSize, 2, 2, 0, 0, {{0, 0, 0, 0}});
    EXPECT_EQ(Hex(Compose(noSize, {TilePixels()}, {0, 0, 3, 2})), Hex(clear));
    MapModel noLayers;
    BuildTileMap(noLayers, 2, 2, {});
    EXPECT_EQ(Hex(Compose(noLayers, {TilePixels()}, {0, 0, 3, 2})), Hex(clear));
}

TEST(MapCompositor, ComposingAgainShowsTheTilesetsPixelsAsTheyAreNow) {
    MapModel map;
    BuildTileMap(map, 2, 1, {{0, 1}});
    std::vector<uint32_t> pixels(kTilePixels.begin(), kTilePixels.begin() + 8);
    std::vector<uint32_t> other(8, 0xff123456);
    MapCompositor compositor;
    for (const DeviceScale& scale : {Scale(1, 1), Scale(1, 2)}) {
        SCOPED_TRACE(scale.x.Den());
        pixels.assign(kTilePixels.begin(), kTilePixels.begin() + 8);
        const PixelBuffer buffer{pixels.data(), 4, 2, 4};
        const WidePixelRect rect = WholeMap(map, scale);
        const PixelRows before = Compose(compositor, map, {buffer}, rect, scale);
        std::fill(pixels.begin(), pixels.end(), 0xff00aa00);
        const PixelRows changed = Compose(compositor, map, {buffer}, rect, scale);
        EXPECT_NE(Hex(changed), Hex(before));
        for (const auto& row : changed)
            for (const uint32_t pixel : row) EXPECT_EQ(pixel, 0xff00aa00);
        const PixelRows moved =
            Compose(compositor, map, {PixelBuffer{other.data(), 4, 2, 4}}, rect, scale);
        for (const auto& row : moved)
            for (const uint32_t pixel : row) EXPECT_EQ(pixel, 0xff123456);
    }
}

// What is drawn over each strip as it is finished lands as it would over the whole composed
// rectangle: no strip's rows are copied from the one above after that was drawn over, zoomed in
// where device rows repeat nor out. The outlines without their inside leave what the rows held
// in sight.
TEST(MapCompositor, DrawingOverEachStripAsItIsDoneEqualsDrawingOverTheWhole) {
    MapModel map;
    std::vector<int32_t> cells(300 * 40);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = i % 7 == 0 ? kEmptyCell : int32_t(i % 3);
    BuildTileMap(map, 300, 40, {cells});
    constexpr EmptyCellOutlines::Colors kLook{0xff0000ff, 0xffffffff, 0, false};
    for (const DeviceScale& scale : {Scale(1, 1), Scale(3, 1), Scale(5, 2), Scale(1, 2)}) {
        SCOPED_TRACE(testing::Message() << scale.x.Num() << "/" << scale.x.Den());
        const WidePixelRect rect = WholeMap(map, scale);
        const auto width = static_cast<std::size_t>(rect.right - rect.left);
        const auto height = static_cast<std::size_t>(rect.bottom - rect.top);
        std::vector<uint32_t> whole(width * height), strips(width * height);
        MapCompositor compositor;
        EmptyCellOutlines outlines;
        const PixelTarget wholeTarget{whole.data(), width, PixelAlpha::Premultiplied};
        compositor.Compose(map, {TilePixels()}, rect, scale, wholeTarget);
        outlines.Draw(map, rect, scale, wholeTarget, kLook);
        int stripCount = 0;
        compositor.Compose(map, {TilePixels()}, rect, scale,
                           {strips.data(), width, PixelAlpha::Premultiplied},
                           [&](const WidePixelRect& strip, const PixelTarget& rows) {
                               ++stripCount;
                               outlines.Draw(map, strip, scale, rows, kLook);
                           });
        if (scale.x.Num() > 1) {
            EXPECT_GT(stripCount, 1);
        }
        ASSERT_TRUE(whole == strips);
    }
}
