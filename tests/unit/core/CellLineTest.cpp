/*
 * Tests the list of cells that CellsOnLine gives for a walk between two cells, both ends included.
 * Flat, steep, diagonal and zero-length lines are checked for their ends, length and unbroken
 * steps.
 */
#include "CellLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

void PrintTo(const LineCell& cell, std::ostream* out) {
    *out << "(" << cell.column << ", " << cell.row << ")";
}

namespace {

// True for neighbours by side or corner. A cell does not touch itself, so a repeated cell fails as
// well as a gap.
bool Touch(LineCell a, LineCell b) {
    const int64_t dx = std::llabs(a.column - b.column), dy = std::llabs(a.row - b.row);
    return dx <= 1 && dy <= 1 && (dx + dy) > 0;
}

TEST(CellLine, WalksFromOneEndToTheOtherWithoutGapsInEveryDirection) {
    const LineCell from{5, 5};
    const std::vector<LineCell> ends{{5, 5},  {12, 5}, {-3, 5}, {5, 14},  {5, -4},
                                     {12, 8}, {8, 12}, {0, 0},  {-20, 9}, {6, -30}};
    for (const LineCell to : ends) {
        const std::vector<LineCell> cells = CellsOnLine(from, to);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front(), from);
        EXPECT_EQ(cells.back(), to);
        // From (5, 5) to (12, 8) the distances are 7 and 3, which makes 8 cells.
        const int64_t longest =
            std::max(std::llabs(to.column - from.column), std::llabs(to.row - from.row));
        // One cell per step along the longer axis: no cell twice, none skipped.
        EXPECT_EQ(int64_t(cells.size()), longest + 1);
        for (std::size_t i = 1; i < cells.size(); ++i)
            EXPECT_TRUE(Touch(cells[i - 1], cells[i])) << "step " << i;
    }
}

TEST(CellLine, StraightAndDiagonalLinesKeepToTheirCells) {
    EXPECT_EQ(CellsOnLine({1, 2}, {4, 2}), (std::vector<LineCell>{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(CellsOnLine({3, 3}, {0, 0}), (std::vector<LineCell>{{3, 3}, {2, 2}, {1, 1}, {0, 0}}));
}

TEST(CellLine, FarApartPositionsDoNotOverflow) {
    // Short, but it starts at INT32_MIN, whose negation does not fit in 32 bits.
    const std::vector<LineCell> cells = CellsOnLine({INT32_MIN, 0}, {INT32_MIN + 3, 2});
    EXPECT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells.back(), (LineCell{INT32_MIN + 3, 2}));
}

}  // namespace
