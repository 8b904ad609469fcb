/*
 * Exercises a grid that holds cell values in two bytes each until one does not fit, with tile
 * flips kept beside the values. Expected results come from plain vectors or from a copy taken
 * before the change, so each check compares the grid with something built independently. Scopes
 * with a FailingAllocation make storage requests fail, to show that a refused change leaves size,
 * values and flips as they were. The tests go from resizing and width to copies and moves, and
 * then to flips and their place in map file gids.
 */
#include "CellGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "FailingAllocation.h"

namespace {

constexpr int32_t E = kEmptyCell;

// Cells numbered 0, 1, 2, ... row by row, with one wide value in the last cell when asked.
CellGrid NumberedGrid(uint32_t columns, uint32_t rows, bool wide) {
    // The product is taken in size_t, as two 32-bit factors could overflow before the vector sees
    // it.
    std::vector<int32_t> values(std::size_t{columns} * rows);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int32_t>(i);
    // 1 << 20 is 1048576, far beyond the 32767 that two bytes hold, so this one cell makes the
    // whole grid wide. It needs at least one cell, since back() on an empty vector is undefined.
    if (wide) values.back() = 1 << 20;
    return CellGrid::Of(columns, rows, values);
}

// The enlarged grid built the plain way: a fresh empty grid with every old cell copied over.
std::vector<int32_t> EnlargedByCopy(const CellGrid& old, uint32_t columns, uint32_t rows,
                                    RowAnchor anchor) {
    std::vector<int32_t> cells(std::size_t{columns} * rows, E);
    // With the bottom anchor the old rows end up last: 2 rows enlarged to 5 start at row 3. The
    // new height must not be below the old one, or the unsigned difference wraps.
    const uint32_t offset = anchor == RowAnchor::Top ? 0 : rows - old.Rows();
    for (uint32_t y = 0; y < old.Rows(); ++y)
        for (uint32_t x = 0; x < old.Columns(); ++x)
            cells[x + std::size_t{y + offset} * columns] = old.Get(x, y);
    return cells;
}

// One enlargement, from columns x rows to newColumns x newRows. The anchor names the side the old
// rows stay at, so Top adds the new rows below them and Bottom above them.
struct EnlargeCase {
    const char* name;
    uint32_t columns, rows, newColumns, newRows;
    RowAnchor anchor;
    bool wide;
};

}  // namespace

// Enlarging moves rows within storage that also holds their old places, so a wrong order of moves
// would overwrite cells not yet moved. The cases vary which way and how far the rows go.
TEST(CellGrid, EnlargingInPlaceMatchesACopyIntoAFreshGridAndShrinkingGivesTheOldOneBack) {
    const EnlargeCase cases[] = {
        {"from 1 x 1, rows below", 1, 1, 1, 3, RowAnchor::Top, false},
        {"from 1 x 1, rows above", 1, 1, 1, 3, RowAnchor::Bottom, false},
        {"from 1 x 1, columns and rows above", 1, 1, 4, 2, RowAnchor::Bottom, false},
        {"rows below, no new columns", 3, 2, 3, 5, RowAnchor::Top, false},
        {"rows above, no new columns", 3, 2, 3, 5, RowAnchor::Bottom, false},
        {"columns only", 3, 2, 7, 2, RowAnchor::Top, false},
        {"columns only, anchored below", 3, 2, 7, 2, RowAnchor::Bottom, false},
        {"columns and rows below", 3, 2, 5, 4, RowAnchor::Top, false},
        {"columns and rows above", 3, 2, 5, 4, RowAnchor::Bottom, false},
        {"a wide grid, rows below", 4, 3, 6, 5, RowAnchor::Top, true},
        {"a wide grid, rows above", 4, 3, 6, 5, RowAnchor::Bottom, true},
        {"nothing new", 3, 2, 3, 2, RowAnchor::Bottom, false},
        // More new cells than old ones: every old row lands beyond its old place.
        {"a tall grid twice as wide and high", 2, 9, 4, 18, RowAnchor::Bottom, false},
    };
    for (const EnlargeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CellGrid old = NumberedGrid(c.columns, c.rows, c.wide);
        CellGrid grid = old;
        ASSERT_TRUE(grid.Enlarge(c.newColumns, c.newRows, c.anchor));
        EXPECT_EQ(grid.Columns(), c.newColumns);
        EXPECT_EQ(grid.Rows(), c.newRows);
        EXPECT_EQ(grid.IsWide(), c.wide);
        EXPECT_EQ(grid.ToVector(), EnlargedByCopy(old, c.newColumns, c.newRows, c.anchor));

        // The same anchor must be given as for enlarging, so that the rows taken away are the ones
        // that were added.
        grid.Shrink(c.columns, c.rows, c.anchor);
        EXPECT_EQ(grid, old);
        // Enlarging a second time shows that the new cells are empty again and hold nothing left
        // over from before the shrink.
        ASSERT_TRUE(grid.Enlarge(c.newColumns, c.newRows, c.anchor));
        EXPECT_EQ(grid.ToVector(), EnlargedByCopy(old, c.newColumns, c.newRows, c.anchor));
    }
}

TEST(CellGrid, EnlargingTakesTheNewSizeOnceAndARefusalChangesNothing) {
    CellGrid grid = NumberedGrid(64, 64, false);
    // One more row on 4096 cells makes 4160 cells, or 8320 bytes. Doubling would take 8192 cells,
    // or 16384 bytes.
    ASSERT_TRUE(grid.Enlarge(64, 65, RowAnchor::Top));
    // Not the doubled room a growing vector would take.
    EXPECT_EQ(grid.Bytes(), std::size_t{64} * 65 * sizeof(int16_t));

    // Copied before the failing scope begins, since a copy needs memory of its own.
    const CellGrid before = grid;
    {
        const FailingAllocation outOfMemory(1);
        EXPECT_FALSE(grid.Enlarge(128, 128, RowAnchor::Bottom));
        EXPECT_FALSE(grid.Widen());
        // A value this large needs the wide storage, which cannot be had here. A narrow value
        // would be written in place and prove nothing.
        EXPECT_FALSE(grid.Set(0, 0, 1 << 20));
    }
    EXPECT_EQ(grid, before);
    EXPECT_FALSE(grid.IsWide());
}

TEST(CellGrid, AValueBeyondTwoBytesWidensTheWholeGridAndKeepsEveryCell) {
    struct WidthCase {
        const char* name;
        int32_t value;
        bool wide;
    };
    // Two bytes hold -32768 to 32767, so the cases sit on both limits, one step past each, and at
    // the ends of the 32-bit range.
    const WidthCase cases[] = {
        {"empty", E, false},
        {"below -1, as a map file may hold", -3, false},
        {"a thousand", 1000, false},
        {"the greatest narrow value", INT16_MAX, false},
        {"the smallest narrow value", INT16_MIN, false},
        {"one above", INT16_MAX + 1, true},
        {"one below", INT16_MIN - 1, true},
        {"the greatest cell", INT32_MAX, true},
        {"the smallest cell", INT32_MIN, true},
    };
    for (const WidthCase& c : cases) {
        // In a 4 x 3 grid index 11 is column 3, row 2. Writing at either end shows that widening
        // carries over the cells after the written one as well as those before it.
        for (const uint32_t at : {0u, 11u}) {
            SCOPED_TRACE(std::string(c.name) + (at == 0 ? ", first cell" : ", last cell"));
            CellGrid grid = NumberedGrid(4, 3, false);
            std::vector<int32_t> expected = grid.ToVector();
            ASSERT_TRUE(grid.Set(at % 4, at / 4, c.value));
            expected[at] = c.value;
            EXPECT_EQ(grid.IsWide(), c.wide);
            EXPECT_EQ(grid.ToVector(), expected);
            EXPECT_EQ(grid.Get(at % 4, at / 4), c.value);
        }
    }
}

TEST(CellGrid, AGridStaysWideAndCompareByValueWhateverItsWidth) {
    CellGrid grid = NumberedGrid(3, 2, false);
    const CellGrid narrow = grid;
    ASSERT_TRUE(grid.Set(0, 0, 70000));
    // Puts back the 0 the first cell started with, so the grid equals its narrow copy in every
    // value and differs from it only in width.
    ASSERT_TRUE(grid.Set(0, 0, 0));
    EXPECT_TRUE(grid.IsWide()) << "never narrowed back";
    EXPECT_EQ(grid, narrow);
    EXPECT_NE(grid, NumberedGrid(3, 2, true));
    // Both grids hold 0 to 5 in the same order, so only the shape tells them apart: equality has
    // to look at the size too.
    EXPECT_NE(grid, NumberedGrid(2, 3, false));

    // A fresh grid starts narrow again.
    ASSERT_TRUE(grid.Reset(2, 2));
    EXPECT_FALSE(grid.IsWide());
    EXPECT_EQ(grid.ToVector(), (std::vector<int32_t>{E, E, E, E}));
}

// Narrow and wide cells have separate room, so whether a copy must allocate depends on the width
// the target holds as well as on the number of cells.
TEST(CellGrid, ACopyReusesTheRoomItHoldsAndARefusedOneLeavesTheTargetAsItWas) {
    const CellGrid small = NumberedGrid(3, 2, false);
    const CellGrid large = NumberedGrid(8, 8, false);
    CellGrid kept = NumberedGrid(6, 6, true);
    const CellGrid keptBefore = kept;
    {
        const FailingAllocation outOfMemory(1);
        EXPECT_THROW(kept = large, std::bad_alloc);
        EXPECT_EQ(kept, keptBefore);
        // Six narrow cells need just 12 bytes and the 36 wide ones take 144, yet that wide room is
        // no help to a narrow copy.
        EXPECT_THROW(kept = small, std::bad_alloc) << "the narrow cells have no room yet";
        EXPECT_EQ(kept, keptBefore);
    }
    kept = large;
    EXPECT_EQ(kept, large);
    EXPECT_FALSE(kept.IsWide());
    EXPECT_EQ(kept.Bytes(), large.Bytes()) << "the wide storage given back";
    {
        const FailingAllocation outOfMemory(1);
        // The assignment that threw above now succeeds without memory: the room for 64 narrow
        // cells is already there and 6 fit in it.
        kept = small;
    }
    EXPECT_EQ(kept, small);
    EXPECT_EQ(kept.ToVector(), small.ToVector());
}

TEST(CellGrid, AMovedFromGridHasNoGrid) {
    CellGrid grid = NumberedGrid(3, 2, true);
    const CellGrid copy = grid;
    CellGrid moved(std::move(grid));
    EXPECT_EQ(moved, copy);
    EXPECT_FALSE(grid.HasGrid());
    EXPECT_EQ(grid.Bytes(), 0u);
    // A grid that was moved from can be assigned to again and takes over the whole content.
    grid = std::move(moved);
    EXPECT_EQ(grid, copy);
    EXPECT_FALSE(moved.HasGrid());
    EXPECT_EQ(moved.CellCount(), 0u);
}

TEST(CellGrid, FlipsLieBesideTheValuesWhichKeepTheirMeaningAndWidth) {
    CellGrid grid = NumberedGrid(3, 2, false);
    EXPECT_FALSE(grid.HasFlips());
    // Callers of FlipsRow must expect null for as long as no flip has been stored.
    EXPECT_EQ(grid.FlipsRow(0), nullptr);

    ASSERT_TRUE(grid.SetFlipped(1, 0, 7, kFlipHorizontal | kFlipDiagonal));
    EXPECT_TRUE(grid.HasFlips());
    EXPECT_FALSE(grid.IsWide()) << "a flipped small tile still takes 2 bytes for its value";
    EXPECT_EQ(grid.Get(1, 0), 7);
    EXPECT_EQ(grid.Flips(1, 0), kFlipHorizontal | kFlipDiagonal);
    EXPECT_EQ(grid.Flips(0, 0), kNoFlips);
    EXPECT_EQ(grid.FlipsRow(0)[1], kFlipHorizontal | kFlipDiagonal);

    // Every value keeps its meaning, the greatest and the negative ones included.
    ASSERT_TRUE(grid.SetFlipped(2, 1, INT32_MAX, kAllFlips));
    // This value has widened the grid, while the flips set earlier stay beside the values.
    EXPECT_EQ(grid.Get(2, 1), INT32_MAX);
    EXPECT_EQ(grid.Flips(2, 1), kAllFlips);
    ASSERT_TRUE(grid.SetFlipped(0, 1, -5, kFlipVertical));
    // The negative value is stored as given, although the flip passed with it is dropped.
    EXPECT_EQ(grid.Get(0, 1), -5);
    EXPECT_EQ(grid.Flips(0, 1), kNoFlips) << "an empty cell carries no flips";
    ASSERT_TRUE(grid.SetFlipped(1, 1, 4, 0xf8 | kFlipVertical));
    EXPECT_EQ(grid.Flips(1, 1), kFlipVertical) << "only the three flip bits are kept";

    // A plain Set paints the tile unflipped.
    ASSERT_TRUE(grid.Set(1, 0, 7));
    EXPECT_EQ(grid.Flips(1, 0), kNoFlips);
    EXPECT_EQ(grid.ToVector(), (std::vector<int32_t>{0, 7, 2, -5, 4, INT32_MAX}));
}

TEST(CellGrid, FlipsFollowTheirCellsThroughEnlargingShrinkingAndCopies) {
    for (const RowAnchor anchor : {RowAnchor::Top, RowAnchor::Bottom}) {
        SCOPED_TRACE(anchor == RowAnchor::Top ? "rows below" : "rows above");
        CellGrid grid = NumberedGrid(3, 2, false);
        // Cells (2, 0) and (0, 1) already hold 2 and 3, so these two calls change the flips alone.
        ASSERT_TRUE(grid.SetFlipped(2, 0, 2, kFlipVertical));
        ASSERT_TRUE(grid.SetFlipped(0, 1, 3, kFlipDiagonal));
        const CellGrid before = grid;
        EXPECT_EQ(before.Flips(2, 0), kFlipVertical) << "a copy keeps the flips";

        ASSERT_TRUE(grid.Enlarge(5, 4, anchor));
        // Anchored at the bottom, 2 rows in 4 start at row 2, so the flip of (2, 0) is expected at
        // (2, 2) and that of (0, 1) at (0, 3).
        const uint32_t offset = anchor == RowAnchor::Top ? 0 : 2;
        for (uint32_t y = 0; y < 4; ++y) {
            for (uint32_t x = 0; x < 5; ++x) {
                TileFlips expected = kNoFlips;
                if (x == 2 && y == offset) expected = kFlipVertical;
                if (x == 0 && y == offset + 1) expected = kFlipDiagonal;
                EXPECT_EQ(grid.Flips(x, y), expected) << x << "," << y;
            }
        }
        grid.Shrink(3, 2, anchor);
        EXPECT_EQ(grid, before);
    }
}

TEST(CellGrid, GridsDifferingOnlyInFlipsDifferAndNoFlipsEqualsFlipsOfNone) {
    const CellGrid plain = NumberedGrid(3, 2, false);
    CellGrid flipped = plain;
    ASSERT_TRUE(flipped.SetFlipped(1, 1, 4, kFlipHorizontal));
    EXPECT_NE(flipped, plain);
    EXPECT_NE(plain, flipped);
    // Clearing the last flip keeps the flip storage, so a grid with storage full of kNoFlips has
    // to equal one with none, whichever side of the comparison it is on.
    ASSERT_TRUE(flipped.SetFlipped(1, 1, 4, kNoFlips));
    EXPECT_TRUE(flipped.HasFlips());
    EXPECT_EQ(flipped, plain);
    EXPECT_EQ(plain, flipped);
}

TEST(CellGrid, ARefusedFlipOrEnlargementOfAFlippedGridChangesNothing) {
    CellGrid grid = NumberedGrid(16, 16, false);
    CellGrid before = grid;
    {
        const FailingAllocation outOfMemory(1);
        // The value must not slip in when its flip cannot be stored: the cell still has to read 0,
        // not 9.
        EXPECT_FALSE(grid.SetFlipped(0, 0, 9, kFlipHorizontal));
    }
    EXPECT_EQ(grid, before);
    EXPECT_FALSE(grid.HasFlips());

    ASSERT_TRUE(grid.SetFlipped(0, 0, 9, kFlipHorizontal));
    before = grid;
    {
        // The flips' byte a cell grows (1024 bytes), the values' two bytes (2048) cannot.
        const FailingAllocation outOfMemory(2000);
        // A refusal halfway is the risky one: even if the flips got their larger room, rows,
        // values and flips must still agree on 16 x 16.
        EXPECT_FALSE(grid.Enlarge(32, 32, RowAnchor::Bottom));
    }
    EXPECT_EQ(grid, before);
    EXPECT_EQ(grid.Flips(0, 0), kFlipHorizontal);
}

TEST(TileFlips, GidBitsAreTiledsTopBits) {
    EXPECT_EQ(FlipsOfGid(0x80000005u), kFlipHorizontal);
    EXPECT_EQ(FlipsOfGid(0x40000005u), kFlipVertical);
    EXPECT_EQ(FlipsOfGid(0x20000005u), kFlipDiagonal);
    EXPECT_EQ(FlipsOfGid(0x10000005u), kNoFlips) << "the hexagonal turn is not kept";
    // Goes through all eight combinations, with 12345 in the low bits to show that the tile number
    // does not leak into the flips.
    for (TileFlips flips = 0; flips <= kAllFlips; ++flips)
        EXPECT_EQ(FlipsOfGid(GidBitsOfFlips(flips) | 12345u), flips);
}
