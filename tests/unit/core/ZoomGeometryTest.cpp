// The zoom steps and the pointer-to-cell geometry at a zoom: what the views paint and what a
// pointer hits must agree at every step and for tiles that are not square.

#include <gtest/gtest.h>

#include <vector>

#include "TileGeometry.h"
#include "ZoomLevel.h"

namespace {

// The level showing percent, reached by the steps as the keys take them.
ZoomLevel LevelAt(int percent) {
    ZoomLevel level;
    while (level.Percent() < percent) level = *level.ZoomedIn(0, 0);
    while (level.Percent() > percent) level = *level.ZoomedOut(0, 0);
    return level;
}

TEST(ZoomLevel, StepsRunFrom25To800PercentAndStartAt100) {
    EXPECT_EQ(ZoomLevel().Percent(), 100);
    EXPECT_TRUE(ZoomLevel().IsActualSize());
    std::vector<int> percents;
    ZoomLevel level = LevelAt(25);
    percents.push_back(level.Percent());
    while (const auto next = level.ZoomedIn(16, 16)) {
        level = *next;
        percents.push_back(level.Percent());
    }
    EXPECT_EQ(percents, (std::vector<int>{25, 33, 50, 67, 100, 150, 200, 300, 400, 600, 800}));
    EXPECT_FALSE(LevelAt(25).ZoomedOut(16, 16).has_value());
    EXPECT_FALSE(LevelAt(800).ZoomedIn(16, 16).has_value());
}

// Each tile becomes a whole number of device pixels, so that all cells are alike on screen.
TEST(ZoomLevel, ScalesRoundEachTileToWholeDevicePixels) {
    struct Case {
        int percent;
        uint32_t tileWidth, tileHeight;
        int64_t deviceWidth, deviceHeight;
    };
    const Case cases[] = {
        {25, 16, 24, 4, 6},      {33, 16, 24, 5, 8},    {67, 16, 24, 11, 16},
        {100, 16, 24, 16, 24},   {150, 16, 24, 24, 36}, {300, 16, 24, 48, 72},
        {800, 16, 24, 128, 192}, {25, 1, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        const DeviceScale scale = LevelAt(c.percent).ScaleFor(c.tileWidth, c.tileHeight);
        EXPECT_EQ(scale.x.ToDevice(c.tileWidth), c.deviceWidth);
        EXPECT_EQ(scale.y.ToDevice(c.tileHeight), c.deviceHeight);
        EXPECT_EQ(scale.x.ToDevice(3 * c.tileWidth), 3 * c.deviceWidth);
    }
}

// A step that would show the same scale is passed over; with none left, the zoom is at its
// limit and a key does nothing.
TEST(ZoomLevel, StepsThatChangeNothingArePassedOver) {
    EXPECT_FALSE(ZoomLevel().ZoomedOut(1, 1).has_value());  // a pixel cannot shrink
    const auto out = ZoomLevel().ZoomedOut(2, 2);           // 67 % rounds 2 pixels to 1
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->Percent(), 67);
    EXPECT_FALSE(out->ZoomedOut(2, 2).has_value());
    EXPECT_TRUE(ZoomLevel().ZoomedIn(1, 1).has_value());
}

// Zooms 25, 100 and 300 % of 16 x 24 tiles on a 10 x 10 grid: the map pixel and the cell
// under a device point, the cell's rectangle on screen, and the device point inside it.
TEST(ZoomGeometry, PointerToCellAndBackAtEachZoom) {
    constexpr uint32_t kWidth = 16, kHeight = 24, kCells = 10;
    struct Case {
        int percent;
        PixelPoint device;
        PixelPoint mapPixel;
        TileCoord cell;
        WidePixelRect cellOnScreen;
    };
    const Case cases[] = {
        {25, {9, 13}, {38, 54}, {2, 2}, {8, 12, 12, 18}},
        {25, {0, 0}, {2, 2}, {0, 0}, {0, 0, 4, 6}},
        {100, {40, 30}, {40, 30}, {2, 1}, {32, 24, 48, 48}},
        {100, {159, 239}, {159, 239}, {9, 9}, {144, 216, 160, 240}},
        {300, {100, 80}, {33, 26}, {2, 1}, {96, 72, 144, 144}},
        {300, {47, 71}, {15, 23}, {0, 0}, {0, 0, 48, 72}},
        {300, {48, 72}, {16, 24}, {1, 1}, {48, 72, 96, 144}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% at " << c.device.x << "," << c.device.y);
        const DeviceScale scale = LevelAt(c.percent).ScaleFor(kWidth, kHeight);
        const PixelPoint pixel = MapPixelAtDevicePoint(c.device, scale);
        EXPECT_EQ(pixel.x, c.mapPixel.x);
        EXPECT_EQ(pixel.y, c.mapPixel.y);
        const auto cell = CellAtDevicePoint(c.device, scale, kWidth, kHeight, kCells, kCells);
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(*cell, c.cell);
        const WidePixelRect rect = CellDeviceRect(cell->column, cell->row, kWidth, kHeight, scale);
        EXPECT_EQ(rect.left, c.cellOnScreen.left);
        EXPECT_EQ(rect.top, c.cellOnScreen.top);
        EXPECT_EQ(rect.right, c.cellOnScreen.right);
        EXPECT_EQ(rect.bottom, c.cellOnScreen.bottom);
        EXPECT_TRUE(c.device.x >= rect.left && c.device.x < rect.right);
        EXPECT_TRUE(c.device.y >= rect.top && c.device.y < rect.bottom);
    }
}

// The device pixels just past the grid, and palette points past the image, hit nothing.
TEST(ZoomGeometry, BeyondTheGridOrTheImageIsNoCellAndNoTile) {
    const DeviceScale quarter = LevelAt(25).ScaleFor(16, 24);
    EXPECT_TRUE(CellAtDevicePoint({39, 59}, quarter, 16, 24, 10, 10).has_value());
    EXPECT_FALSE(CellAtDevicePoint({40, 0}, quarter, 16, 24, 10, 10).has_value());
    EXPECT_FALSE(CellAtDevicePoint({0, 60}, quarter, 16, 24, 10, 10).has_value());
    const DeviceScale triple = LevelAt(300).ScaleFor(16, 24);
    // A 100 x 70 image of 16 x 24 tiles: 300 x 210 device pixels.
    const auto tile = PaletteTileAtDevicePoint({299, 209}, triple, 100, 70, 16, 24);
    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(*tile, (TileCoord{6, 2}));  // the partial tile past the last whole one
    EXPECT_FALSE(PaletteTileAtDevicePoint({300, 0}, triple, 100, 70, 16, 24).has_value());
    EXPECT_FALSE(PaletteTileAtDevicePoint({0, 210}, triple, 100, 70, 16, 24).has_value());
}

// Painting only what is visible: the cells a device clip shows, at any zoom, on a huge map.
TEST(ZoomGeometry, CellsTouchingADeviceClip) {
    struct Case {
        int percent;
        WidePixelRect clip;
        CellRange cells;
    };
    const Case cases[] = {
        {25, {0, 0, 1920, 1080}, {0, 480, 0, 180}}, {25, {6, 6, 10, 10}, {1, 3, 1, 2}},
        {100, {20, 30, 40, 50}, {1, 3, 1, 3}},      {300, {47, 71, 49, 73}, {0, 2, 0, 2}},
        {300, {48, 72, 96, 144}, {1, 2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        const DeviceScale scale = LevelAt(c.percent).ScaleFor(16, 24);
        const CellRange cells = CellsTouchingDeviceRect(c.clip, scale, 16, 24, 4096, 4096);
        EXPECT_EQ(cells.firstColumn, c.cells.firstColumn);
        EXPECT_EQ(cells.endColumn, c.cells.endColumn);
        EXPECT_EQ(cells.firstRow, c.cells.firstRow);
        EXPECT_EQ(cells.endRow, c.cells.endRow);
    }
    const DeviceScale scale = LevelAt(25).ScaleFor(16, 24);
    EXPECT_TRUE(CellsTouchingDeviceRect({5, 5, 5, 9}, scale, 16, 24, 10, 10).IsEmpty());
    EXPECT_TRUE(CellsTouchingDeviceRect({0, 0, 100, 100}, scale, 0, 24, 10, 10).IsEmpty());
}

}  // namespace
