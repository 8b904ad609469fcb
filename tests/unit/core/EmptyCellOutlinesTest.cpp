#include "EmptyCellOutlines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MapTestSupport.h"

namespace {

constexpr int32_t E = kEmptyCell;

// The colours written, and what the rows held before.
constexpr uint32_t D = 0xff0000ff;  // a dot
constexpr uint32_t G = 0xfffffffe;  // a gap between dots
constexpr uint32_t I = 0xffeeeeee;  // the inside
constexpr uint32_t U = 0x12345678;  // untouched

constexpr EmptyCellOutlines::Colors kColors{D, G, I, true};

DeviceScale Scale(int64_t num, int64_t den) { return {AxisScale(num, den), AxisScale(num, den)}; }

// The rectangle's outlines, drawn into rows that held U.
PixelRows Draw(EmptyCellOutlines& outlines, const MapModel& map, const WidePixelRect& rect,
               const DeviceScale& scale = {}, const EmptyCellOutlines::Colors& colors = kColors,
               uint32_t magnification = 1) {
    const auto width = static_cast<std::size_t>(rect.right - rect.left);
    const auto height = static_cast<std::size_t>(rect.bottom - rect.top);
    std::vector<uint32_t> pixels(width * height, U);
    outlines.Draw(map, rect, scale, {pixels.data(), width, PixelAlpha::Premultiplied}, colors,
                  magnification);
    PixelRows rows(height);
    for (std::size_t y = 0; y < height; ++y)
        rows[y].assign(pixels.begin() + std::ptrdiff_t(y * width),
                       pixels.begin() + std::ptrdiff_t((y + 1) * width));
    return rows;
}

PixelRows Draw(const MapModel& map, const WidePixelRect& rect, const DeviceScale& scale = {},
               const EmptyCellOutlines::Colors& colors = kColors, uint32_t magnification = 1) {
    EmptyCellOutlines outlines;
    return Draw(outlines, map, rect, scale, colors, magnification);
}

// The box of w x h as the editor's pen draws it, walked pixel by pixel: clockwise from the
// top-left pixel, each pixel once, three on and three off all the way round.
PixelRows WalkedBox(uint32_t w, uint32_t h) {
    PixelRows rows(h, std::vector<uint32_t>(w, I));
    uint32_t step = 0;
    const auto plot = [&](uint32_t x, uint32_t y) { rows[y][x] = step++ % 6 < 3 ? D : G; };
    for (uint32_t x = 0; x < w; ++x) plot(x, 0);
    for (uint32_t y = 1; y < h; ++y) plot(w - 1, y);
    for (uint32_t x = w - 1; h > 1 && x-- > 0;) plot(x, h - 1);
    for (uint32_t y = h - 1; w > 1 && y-- > 1;) plot(0, y);
    return rows;
}

// One empty cell of the given size.
PixelRows OneCell(uint32_t w, uint32_t h) {
    MapModel map;
    BuildMap(map, 1, 1, w, h, {{E}});
    return Draw(map, WholeMap(map));
}

TEST(EmptyCellOutlines, TheDotsRunClockwiseAndCarryOnAroundTheCorners) {
    // Steps 0-2 on, 3-5 off (the top row's last pixel and the right side), 6-8 on along the
    // bottom right to left, 9 off on the left side.
    EXPECT_EQ(OneCell(4, 3), (PixelRows{{D, D, D, G}, {G, I, I, G}, {D, D, D, G}}));
    for (const auto& [w, h] : std::vector<std::pair<uint32_t, uint32_t>>{
             {1, 1}, {1, 5}, {6, 1}, {2, 2}, {2, 7}, {7, 5}, {16, 16}, {13, 9}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const PixelRows drawn = OneCell(w, h);
        EXPECT_EQ(drawn, WalkedBox(w, h)) << Hex(drawn);
    }
}

// Cells that hold a tile in a layer that shows are left as they were; hidden layers and those
// of opacity 0 do not count.
TEST(EmptyCellOutlines, OnlyCellsEmptyInEveryShownLayerAreOutlined) {
    MapModel map;
    BuildMap(map, 4, 1, 2, 2, {{0, E, E, E}, {E, 1, E, E}, {E, E, 2, E}, {E, E, E, 3}});
    map.SetLayerVisible(2, false);
    map.SetLayerOpacity(3, 0.0);
    const PixelRows box = WalkedBox(2, 2);
    const PixelRows drawn = Draw(map, WholeMap(map));
    for (std::size_t y = 0; y < 2; ++y) {
        EXPECT_EQ(drawn[y],
                  (std::vector<uint32_t>{U, U, U, U, box[y][0], box[y][1], box[y][0], box[y][1]}));
    }
}

// Every device pixel of a rectangle gets what the whole map's drawing has there, however the
// rectangle cuts the cells and wherever it reaches off the map, where nothing is written.
TEST(EmptyCellOutlines, ARectangleGetsItsPartOfTheWholeDrawing) {
    MapModel map;
    BuildMap(map, 3, 2, 5, 4, {{E, 0, E, E, E, 1}});
    for (const DeviceScale& scale : {Scale(1, 1), Scale(3, 2), Scale(1, 2), Scale(3, 1)}) {
        SCOPED_TRACE(testing::Message() << scale.x.Num() << "/" << scale.x.Den());
        EmptyCellOutlines outlines;
        const WidePixelRect whole = WholeMap(map, scale);
        const PixelRows full = Draw(outlines, map, whole, scale);
        for (const WidePixelRect& rect :
             {WidePixelRect{1, 1, 4, 3}, WidePixelRect{2, 0, whole.right, 1},
              WidePixelRect{-3, -2, 6, 5}, WidePixelRect{whole.right - 2, 1, whole.right + 4, 4}}) {
            const PixelRows part = Draw(outlines, map, rect, scale);
            for (int64_t y = rect.top; y < rect.bottom; ++y) {
                for (int64_t x = rect.left; x < rect.right; ++x) {
                    const bool onMap = x >= 0 && y >= 0 && x < whole.right && y < whole.bottom;
                    const uint32_t expected = onMap ? full[std::size_t(y)][std::size_t(x)] : U;
                    ASSERT_EQ(part[std::size_t(y - rect.top)][std::size_t(x - rect.left)], expected)
                        << x << "," << y;
                }
            }
        }
    }
}

// At a zoom each cell's box is its own device box, outlined one device pixel wide.
TEST(EmptyCellOutlines, AtAZoomEachBoxIsTheCellsDeviceBox) {
    MapModel map;
    BuildMap(map, 3, 2, 3, 2, {{E, E, E, E, E, E}});
    for (const DeviceScale& scale : {Scale(5, 3), Scale(2, 3), Scale(4, 1)}) {
        SCOPED_TRACE(testing::Message() << scale.x.Num() << "/" << scale.x.Den());
        const PixelRows drawn = Draw(map, WholeMap(map, scale), scale);
        for (uint32_t row = 0; row < 2; ++row) {
            for (uint32_t column = 0; column < 3; ++column) {
                const WidePixelRect box = CellDeviceRect(column, row, 3, 2, scale);
                const PixelRows expected =
                    WalkedBox(uint32_t(box.right - box.left), uint32_t(box.bottom - box.top));
                for (int64_t y = box.top; y < box.bottom; ++y) {
                    for (int64_t x = box.left; x < box.right; ++x) {
                        ASSERT_EQ(drawn[std::size_t(y)][std::size_t(x)],
                                  expected[std::size_t(y - box.top)][std::size_t(x - box.left)])
                            << "cell " << column << "," << row << " pixel " << x << "," << y;
                    }
                }
            }
        }
    }
}

// A picture drawn at 1:1 and then enlarged by a whole factor: every pattern pixel becomes a
// block of that many device pixels each way. Without the inside, the rows keep what they held.
TEST(EmptyCellOutlines, MagnifiedTheLineIsThePatternEnlarged) {
    MapModel map;
    BuildMap(map, 2, 2, 4, 3, {{E, 0, E, E}});
    const EmptyCellOutlines::Colors noInside{D, 0, 0, false};
    for (const uint32_t times : {2u, 3u}) {
        SCOPED_TRACE(times);
        const DeviceScale scale = Scale(times, 1);
        const PixelRows actual = Draw(map, WholeMap(map), {}, noInside);
        EXPECT_EQ(Draw(map, WholeMap(map, scale), scale, noInside, times),
                  Magnified(actual, times));
        // A part cut off anywhere, too.
        const PixelRows part = Draw(map, {1, 2, 13, 7}, scale, noInside, times);
        const PixelRows whole = Magnified(actual, times);
        for (std::size_t y = 0; y < part.size(); ++y) {
            EXPECT_EQ(part[y],
                      std::vector<uint32_t>(whole[y + 2].begin() + 1, whole[y + 2].begin() + 13));
        }
    }
}

TEST(EmptyCellOutlines, NothingIsWrittenForAMapWithoutCells) {
    MapModel map;
    map.SetCellSize(4, 4);
    EXPECT_EQ(Draw(map, {0, 0, 3, 2}), (PixelRows{{U, U, U}, {U, U, U}}));
    BuildMap(map, 2, 2, 0, 4, {{}});
    EXPECT_EQ(Draw(map, {0, 0, 3, 2}), (PixelRows{{U, U, U}, {U, U, U}}));
}

}  // namespace

// One drawer kept for every paint: the rows it keeps between calls follow the colours, the
// columns and the boxes' height of each call.
TEST(EmptyCellOutlines, ADrawerKeptBetweenCallsDrawsEachAsAFreshOneWould) {
    MapModel map;
    BuildMap(map, 6, 4, 8, 8,
             {{E, 0, E, E, 0, E, E, E, 0, E, E, E, 0, E, E, 0, E, E, E, E, 0, E, 0, E}});
    const EmptyCellOutlines::Colors other{G, D, U, true};
    const EmptyCellOutlines::Colors noInside{D, G, I, false};
    struct Call {
        DeviceScale scale;
        EmptyCellOutlines::Colors colors;
    };
    const DeviceScale tall{AxisScale(1, 2), AxisScale(3, 4)};
    EmptyCellOutlines kept;
    for (const Call& call :
         {Call{Scale(1, 2), kColors}, Call{Scale(1, 2), other}, Call{tall, other},
          Call{Scale(1, 2), noInside}, Call{Scale(2, 1), kColors}, Call{Scale(1, 2), kColors}}) {
        SCOPED_TRACE(testing::Message() << call.scale.y.Num() << "/" << call.scale.y.Den());
        const WidePixelRect rect = WholeMap(map, call.scale);
        EXPECT_EQ(Hex(Draw(kept, map, rect, call.scale, call.colors)),
                  Hex(Draw(map, rect, call.scale, call.colors)));
    }
}
