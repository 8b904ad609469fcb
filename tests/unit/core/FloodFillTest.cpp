/*
 * Tests a fill that reads and writes cells only through the two callbacks it is given. Small maps
 * are drawn as text, filled and drawn again to compare them, with the writes to each cell counted.
 * A large winding map then checks a region whose corridors join only at their ends.
 */
#include "FloodFill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A grid drawn as text: one line per row, one digit per cell, '.' for empty.
struct TextGrid {
    // Needs at least one line, since front() gives the width. All lines must be as long as the
    // first, because cells are found at column + row * columns.
    explicit TextGrid(const std::vector<std::string>& lines)
        : columns(uint32_t(lines.front().size())), rows(uint32_t(lines.size())) {
        for (const std::string& line : lines) {
            for (const char c : line) cells.push_back(c == '.' ? -1 : c - '0');
        }
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines(rows);
        for (uint32_t row = 0; row < rows; ++row) {
            for (uint32_t column = 0; column < columns; ++column) {
                const int32_t cell = cells[column + row * columns];
                // Only 0 to 9 come out as digits, so the cases keep to these values and to -1 for
                // empty.
                lines[row] += cell < 0 ? '.' : char('0' + cell);
            }
        }
        return lines;
    }
    uint32_t columns, rows;
    std::vector<int32_t> cells;
};

struct FillCase {
    const char* name;
    std::vector<std::string> before;
    // The column comes first: {1, 0} in the snake case is the second cell of the top row.
    TileCoord start;
    int32_t value;
    std::vector<std::string> after;
};

TEST(FloodFill, FillsTheSideConnectedRegionOfTheStartValueOnly) {
    const std::vector<FillCase> cases{
        {"empty map filled whole", {"...", "...", "..."}, {1, 1}, 4, {"444", "444", "444"}},
        {"single cell", {"5"}, {0, 0}, 2, {"2"}},
        {"island inside a ring stays",
         {"11111", "1...1", "1.2.1", "1...1", "11111"},
         {1, 1},
         3,
         {"11111", "13331", "13231", "13331", "11111"}},
        {"corners do not connect", {"1.", ".1"}, {0, 0}, 7, {"7.", ".1"}},
        {"a snake through walls",
         {"1...1", "1.1.1", "..1.."},
         {1, 0},
         9,
         {"19991", "19191", "99199"}},
        {"erasing a region of tiles", {"22.", "2.2", "222"}, {0, 0}, -1, {"...", "...", "..."}},
        {"only the region hit, not its twin",
         {"3.3", "...", "3.3"},
         {2, 2},
         0,
         {"3.3", "...", "3.0"}},
    };
    for (const FillCase& c : cases) {
        TextGrid grid(c.before);
        std::vector<int> writes(grid.cells.size());
        FloodFill(
            grid.columns, grid.rows, c.start, c.value,
            [&](uint32_t x, uint32_t y) { return grid.cells[x + y * grid.columns]; },
            [&](uint32_t x, uint32_t y, int32_t v) {
                grid.cells[x + y * grid.columns] = v;
                ++writes[x + y * grid.columns];
            });
        EXPECT_EQ(grid.Lines(), c.after) << c.name;
        // At most one write, not exactly one, because cells outside the region must get none.
        for (const int count : writes) EXPECT_LE(count, 1) << c.name << ": a cell written twice";
    }
}

// If the fill value equals the start value, a filled cell looks just like one still to be filled,
// so this case has to end before any write.
TEST(FloodFill, TheSameValueAsTheFillWritesNothing) {
    TextGrid grid({"11", "11"});
    int writes = 0;
    FloodFill(
        grid.columns, grid.rows, {0, 1}, 1,
        [&](uint32_t x, uint32_t y) { return grid.cells[x + y * grid.columns]; },
        [&](uint32_t, uint32_t, int32_t) { ++writes; });
    EXPECT_EQ(writes, 0);
}

// A one-cell-wide path that doubles back on every other row, so that each run is reached
// from the row before it only at one end.
TEST(FloodFill, ALongWindingRegionIsFilledWhole) {
    // The path has 201 corridors of 401 cells and 200 openings, 80801 cells in all, so a fill that
    // called itself once per cell would nest very deeply.
    constexpr uint32_t kSide = 401;
    std::vector<int32_t> cells(kSide * kSide, 1);
    for (uint32_t row = 0; row < kSide; row += 2) {
        for (uint32_t column = 0; column < kSide; ++column) cells[column + row * kSide] = 0;
        // Openings alternate: right end below row 0, left end below row 2. Row 400 is the last and
        // has no row below it to open.
        if (row + 1 < kSide) cells[(row / 2 % 2 ? 0 : kSide - 1) + (row + 1) * kSide] = 0;
    }
    FloodFill(
        kSide, kSide, {0, 0}, 5, [&](uint32_t x, uint32_t y) { return cells[x + y * kSide]; },
        [&](uint32_t x, uint32_t y, int32_t v) { cells[x + y * kSide] = v; });
    for (uint32_t row = 0; row < kSide; row += 2) {
        EXPECT_EQ(cells[row * kSide], 5) << row;
        EXPECT_EQ(cells[kSide - 1 + row * kSide], 5) << row;
    }
    // Cell (1, 1) is wall, as the opening in row 1 is at column 400, so it must keep its 1.
    EXPECT_EQ(cells[1 + kSide], 1);
}

}  // namespace
