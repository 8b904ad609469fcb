#include "TileStamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "MapTestSupport.h"

namespace {

constexpr int32_t E = kEmptyCell;
constexpr TileFlips Dg = kFlipDiagonal, V = kFlipVertical, Hz = kFlipHorizontal;

struct StampCell {
    int32_t value;
    TileFlips flips;
};
using StampRows = std::vector<std::vector<StampCell>>;

TileStamp StampOf(const StampRows& rows, bool wide = false) {
    CellGrid cells;
    EXPECT_TRUE(
        cells.Reset(static_cast<uint32_t>(rows.at(0).size()), static_cast<uint32_t>(rows.size())));
    if (wide) {
        EXPECT_TRUE(cells.Widen());
    }
    for (uint32_t r = 0; r < rows.size(); ++r) {
        for (uint32_t c = 0; c < rows[r].size(); ++c)
            EXPECT_TRUE(cells.SetFlipped(c, r, rows[r][c].value, rows[r][c].flips));
    }
    return TileStamp(std::move(cells));
}

// Each cell as value/flips, a row a line, so that a failure shows the place that differs.
std::string Spelled(const TileStamp& stamp) {
    std::string text;
    for (uint32_t r = 0; r < stamp.Rows(); ++r) {
        for (uint32_t c = 0; c < stamp.Columns(); ++c) {
            text +=
                std::to_string(stamp.Value(c, r)) + "/" + std::to_string(stamp.Flips(c, r)) + " ";
        }
        text += '\n';
    }
    return text;
}

// Three distinct tiles, some flipped, and an empty cell, 3 wide and 2 high so that a turn
// that swapped the wrong counts or a mirror about the wrong axis shows.
const StampRows kStart = {
    {{0, Hz}, {1, 0}, {E, 0}},
    {{2, 0}, {0, Dg}, {1, V}},
};

using Motion = TileStamp (TileStamp::*)() const;

const Motion kMotions[] = {&TileStamp::MirroredHorizontally, &TileStamp::MirroredVertically,
                           &TileStamp::TurnedClockwise, &TileStamp::TurnedCounterclockwise};

}  // namespace

TEST(TileStamp, EachMotionPutsEveryCellInItsPlaceWithItsFlipsChanged) {
    struct Case {
        const char* name;
        Motion motion;
        StampRows expected;
    };
    const Case cases[] = {
        {"mirrored left to right",
         &TileStamp::MirroredHorizontally,
         {{{E, 0}, {1, Hz}, {0, 0}}, {{1, Hz | V}, {0, Dg | Hz}, {2, Hz}}}},
        {"mirrored top to bottom",
         &TileStamp::MirroredVertically,
         {{{2, V}, {0, Dg | V}, {1, 0}}, {{0, Hz | V}, {1, V}, {E, 0}}}},
        // The left column, read from the bottom up, becomes the top row.
        {"turned clockwise",
         &TileStamp::TurnedClockwise,
         {{{2, Dg | Hz}, {0, Dg | Hz | V}}, {{0, Hz}, {1, Dg | Hz}}, {{1, Dg}, {E, 0}}}},
        // The right column, read from the top down, becomes the top row.
        {"turned counterclockwise",
         &TileStamp::TurnedCounterclockwise,
         {{{E, 0}, {1, Dg | Hz | V}}, {{1, Dg | V}, {0, V}}, {{0, Dg}, {2, Dg | V}}}},
    };
    const TileStamp start = StampOf(kStart);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TileStamp moved = (start.*c.motion)();
        EXPECT_EQ(Spelled(moved), Spelled(StampOf(c.expected)));
        EXPECT_FALSE(moved.Cells().IsWide()) << "a narrow stamp stays narrow";
        const TileStamp movedWide = (StampOf(kStart, true).*c.motion)();
        EXPECT_TRUE(movedWide.Cells().IsWide()) << "a wide stamp stays wide";
        EXPECT_EQ(Spelled(movedWide), Spelled(moved));
    }
}

TEST(TileStamp, MotionsUndoneByTheirOppositesGiveTheStartBack) {
    const TileStamp start = StampOf(kStart);
    const TileStamp fourTurns =
        start.TurnedClockwise().TurnedClockwise().TurnedClockwise().TurnedClockwise();
    EXPECT_EQ(Spelled(fourTurns), Spelled(start));
    EXPECT_EQ(Spelled(start.TurnedClockwise().TurnedCounterclockwise()), Spelled(start));
    EXPECT_EQ(Spelled(start.TurnedCounterclockwise().TurnedClockwise()), Spelled(start));
    EXPECT_EQ(Spelled(start.MirroredHorizontally().MirroredHorizontally()), Spelled(start));
    EXPECT_EQ(Spelled(start.MirroredVertically().MirroredVertically()), Spelled(start));
    // Half a turn either way is both mirrors.
    EXPECT_EQ(Spelled(start.TurnedClockwise().TurnedClockwise()),
              Spelled(start.MirroredHorizontally().MirroredVertically()));
    EXPECT_TRUE(TileStamp().TurnedClockwise().IsEmpty());
}

// A stamp larger than a block of the turn, of sizes that leave parts of blocks over.
TEST(TileStamp, TurningAStampOfSeveralBlocksMovesEveryCell) {
    const uint32_t columns = 131, rows = 70;
    CellGrid cells;
    ASSERT_TRUE(cells.Reset(columns, rows));
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c)
            cells.Set(c, r, static_cast<int32_t>(r * columns + c));
    const TileStamp start(std::move(cells));
    const TileStamp turned = start.TurnedClockwise();
    ASSERT_EQ(turned.Columns(), rows);
    ASSERT_EQ(turned.Rows(), columns);
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t c = 0; c < columns; ++c)
            ASSERT_EQ(turned.Value(rows - 1 - r, c), start.Value(c, r)) << c << ", " << r;
    }
    EXPECT_EQ(start.TurnedCounterclockwise().TurnedClockwise(), start);
}

namespace {

// The tileset of the compositor's tests: two 2 x 2 tiles, A B over C D and F G over H I.
constexpr uint32_t A = 0xff0000ff, B = 0xff00ff00, C = 0xffff0000, D = 0xffffffff;
constexpr uint32_t F = 0xff000000, G = 0xff808080, H = 0xff00ffff, I = 0xffffff00;
const std::vector<uint32_t> kTilePixels = {A, B, F, G, C, D, H, I};

PixelRows PictureOf(const TileStamp& stamp) {
    MapModel map;
    BuildMap(map, stamp.Columns(), stamp.Rows(), 2, 2, {{}});
    map.CellsToFill(0) = stamp.Cells();
    EXPECT_TRUE(map.AddTileset(Tileset("tiles.png", {4, 2}, {2, 2, 0, 0})));
    return Compose(map, {PixelBuffer{kTilePixels.data(), 4, 2, 4}}, WholeMap(map));
}

PixelRows Transposed(const PixelRows& rows) {
    PixelRows out(rows.at(0).size(), std::vector<uint32_t>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) out[x][y] = rows[y][x];
    return out;
}

PixelRows MirroredLeftToRight(PixelRows rows) {
    for (auto& row : rows) std::reverse(row.begin(), row.end());
    return rows;
}

PixelRows MirroredTopToBottom(PixelRows rows) {
    std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace

// The decisive check of the flips: the moved stamp, drawn, is the start's picture moved.
TEST(TileStamp, AMovedStampDrawsAsThePictureOfTheStartMoved) {
    const TileStamp start = StampOf(kStart);
    const PixelRows picture = PictureOf(start);
    struct Case {
        const char* name;
        Motion motion;
        PixelRows expected;
    };
    const Case cases[] = {
        {"mirrored left to right", kMotions[0], MirroredLeftToRight(picture)},
        {"mirrored top to bottom", kMotions[1], MirroredTopToBottom(picture)},
        {"turned clockwise", kMotions[2], MirroredLeftToRight(Transposed(picture))},
        {"turned counterclockwise", kMotions[3], MirroredTopToBottom(Transposed(picture))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(PictureOf((start.*c.motion)())), Hex(c.expected));
    }
}

// What shows a stamp keeps only its revision: every new content has one never seen before, and
// only a move takes it along.
TEST(TileStamp, EachNewContentHasARevisionOfItsOwn) {
    TileStamp first = TileStamp::Single(3);
    const uint64_t taken = first.Revision();
    EXPECT_NE(taken, 0u);

    TileStamp copy = first;
    EXPECT_EQ(copy, first);
    EXPECT_NE(copy.Revision(), taken) << "a copy may be changed apart";
    TileStamp assigned;
    assigned = first;
    EXPECT_NE(assigned.Revision(), taken);
    EXPECT_NE(assigned.Revision(), copy.Revision());

    const TileStamp mirrored = first.MirroredHorizontally();
    EXPECT_NE(mirrored.Revision(), taken);

    const uint64_t beforeFill = copy.Revision();
    ASSERT_TRUE(copy.CellsToFill().Set(0, 0, 4));
    EXPECT_NE(copy.Revision(), beforeFill) << "filled in place";

    const TileStamp moved = std::move(first);
    EXPECT_EQ(moved.Revision(), taken) << "the same content, moved";
}
