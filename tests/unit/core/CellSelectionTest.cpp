/*
 * Checks a set of selected map cells, kept in words of 64 cells to a row, where mistakes would
 * show at the word edges. Each selection is first given its map size with Start, then changed by
 * rectangles, and read back as runs per row, as bounds and as a rectangle or not. The runs are
 * also rebuilt one cell at a time through Contains, so the two ways of reading have to agree.
 * Column and row ends are exclusive throughout.
 */
#include "CellSelection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Spans = std::vector<std::pair<uint32_t, uint32_t>>;

// The runs of a row as ForEachSpan gives them.
Spans SpansOf(const CellSelection& selection, uint32_t row) {
    Spans spans;
    selection.ForEachSpan(row,
                          [&](uint32_t first, uint32_t end) { spans.emplace_back(first, end); });
    return spans;
}

// The same runs found a cell at a time through Contains.
Spans SpansCellByCell(const CellSelection& selection, uint32_t row) {
    Spans spans;
    for (uint32_t column = 0; column < selection.Columns(); ++column) {
        if (!selection.Contains(column, row)) continue;
        // The end of a run is exclusive, so a selected cell whose column equals it continues the
        // run: 63 followed by 64 gives 63 to 65, not two runs.
        if (!spans.empty() && spans.back().second == column) {
            ++spans.back().second;
        } else {
            spans.emplace_back(column, column + 1);
        }
    }
    return spans;
}

// Ranges are compared as text, so a failed check prints all four numbers.
std::string Spelled(const CellRange& r) {
    return std::to_string(r.firstColumn) + ".." + std::to_string(r.endColumn) + " x " +
           std::to_string(r.firstRow) + ".." + std::to_string(r.endRow);
}

enum class Op { Add, Subtract, Replace };

}  // namespace

// Rectangles that start, end or break at the edges of the 64-cell words, on maps whose last
// word is full or not.
TEST(CellSelection, RectanglesAcrossWordEdgesSelectExactlyTheirCells) {
    // The operations run in the order listed. A range is written as first column, end column,
    // first row, end row; row1 holds the runs expected in row 1, and rectangle tells whether the
    // selection fills its bounds completely.
    struct Case {
        const char* name;
        uint32_t columns;
        std::vector<std::pair<Op, CellRange>> ops;
        Spans row1;
        CellRange bounds;
        bool rectangle;
    };
    // A row of 130 columns takes three words, the last with only 2 cells in use, while 128 columns
    // fill two words exactly.
    const Case cases[] = {
        {"the last cell of a word",
         130,
         {{Op::Add, {63, 64, 1, 2}}},
         {{63, 64}},
         {63, 64, 1, 2},
         true},
        {"across one word edge",
         130,
         {{Op::Add, {63, 65, 0, 3}}},
         {{63, 65}},
         {63, 65, 0, 3},
         true},
        {"one whole word", 130, {{Op::Add, {64, 128, 1, 2}}}, {{64, 128}}, {64, 128, 1, 2}, true},
        {"up to a full map's edge",
         128,
         {{Op::Add, {60, 128, 1, 3}}},
         {{60, 128}},
         {60, 128, 1, 3},
         true},
        {"to a partial word's edge",
         130,
         {{Op::Add, {0, 130, 1, 2}}},
         {{0, 130}},
         {0, 130, 1, 2},
         true},
        {"a hole at the word edge",
         130,
         {{Op::Add, {1, 129, 0, 3}}, {Op::Subtract, {63, 65, 1, 2}}},
         {{1, 63}, {65, 129}},
         {1, 129, 0, 3},
         false},
        {"two rectangles joined at a word edge",
         130,
         {{Op::Add, {0, 64, 1, 2}}, {Op::Add, {64, 65, 1, 2}}},
         {{0, 65}},
         {0, 65, 1, 2},
         true},
        {"a subtract that takes the left part",
         130,
         {{Op::Add, {10, 100, 0, 3}}, {Op::Subtract, {0, 65, 0, 3}}},
         {{65, 100}},
         {65, 100, 0, 3},
         true},
        {"a subtract of the top and bottom rows",
         130,
         {{Op::Add, {10, 100, 0, 3}},
          {Op::Subtract, {0, 130, 0, 1}},
          {Op::Subtract, {0, 130, 2, 3}}},
         {{10, 100}},
         {10, 100, 1, 2},
         true},
        {"a replace drops what was there",
         130,
         {{Op::Add, {0, 130, 0, 3}}, {Op::Replace, {64, 65, 1, 2}}},
         {{64, 65}},
         {64, 65, 1, 2},
         true},
        {"two rectangles of different heights",
         130,
         {{Op::Add, {0, 10, 0, 3}}, {Op::Add, {20, 30, 1, 2}}},
         {{0, 10}, {20, 30}},
         {0, 30, 0, 3},
         false},
        {"clipped at the right and bottom edges",
         130,
         {{Op::Add, {120, 500, 1, 900}}},
         {{120, 130}},
         {120, 130, 1, 3},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellSelection selection;
        selection.Start(c.columns, 3);
        for (const auto& [op, cells] : c.ops) {
            if (op == Op::Add) selection.Add(cells);
            if (op == Op::Subtract) selection.Subtract(cells);
            if (op == Op::Replace) selection.Replace(cells);
        }
        EXPECT_EQ(SpansOf(selection, 1), c.row1);
        // The table spells out row 1 alone, so the rows above and below are checked against
        // Contains.
        for (uint32_t row = 0; row < 3; ++row)
            EXPECT_EQ(SpansOf(selection, row), SpansCellByCell(selection, row)) << "row " << row;
        EXPECT_EQ(Spelled(selection.Bounds()), Spelled(c.bounds));
        // A hole leaves the bounds as they are but ends the rectangle: without cells 63 and 64 of
        // row 1, the bounds are still 1 to 129 over three rows.
        EXPECT_EQ(selection.IsRectangle(), c.rectangle);
    }
}

TEST(CellSelection, EmptyingEveryCellLeavesNoBoundsAndNoRectangle) {
    CellSelection selection;
    selection.Start(70, 4);
    EXPECT_FALSE(selection.IsRectangle());
    EXPECT_TRUE(SpansOf(selection, 0).empty()) << "nothing selected yet";
    selection.Add({5, 70, 1, 3});
    // Covers more than was selected, so the bounds have to vanish rather than keep their last
    // value.
    selection.Subtract({0, 70, 0, 4});
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_FALSE(selection.IsRectangle());
    EXPECT_TRUE(SpansOf(selection, 1).empty());
    // Column 70 is the first one past the map but still falls within the second word of 64, so the
    // answer has to come from the column count and not from the word.
    EXPECT_FALSE(selection.Contains(70, 1)) << "outside the map";

    selection.Add({200, 300, 0, 4});  // wholly outside: nothing
    EXPECT_TRUE(selection.IsEmpty());
    // With 70 columns the second word is only partly used, and the cells past the edge must not
    // show up in the bounds.
    selection.SelectAll();
    EXPECT_EQ(Spelled(selection.Bounds()), Spelled({0, 70, 0, 4}));
    EXPECT_TRUE(selection.IsRectangle());
    selection.Clear();
    EXPECT_TRUE(selection.IsEmpty());
}
