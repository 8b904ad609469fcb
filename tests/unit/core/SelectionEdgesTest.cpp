#include "SelectionEdges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "CellSelection.h"

namespace {

using Side = SelectionEdges::Side;
using EdgeRun = SelectionEdges::Run;

// A selection drawn as rows of text, '#' for a selected cell.
CellSelection SelectionOf(const std::vector<std::string>& rows) {
    CellSelection selection;
    selection.Start(static_cast<uint32_t>(rows[0].size()), static_cast<uint32_t>(rows.size()));
    for (uint32_t row = 0; row < rows.size(); ++row) {
        for (uint32_t column = 0; column < rows[row].size(); ++column) {
            if (rows[row][column] == '#') selection.Add({column, column + 1, row, row + 1});
        }
    }
    return selection;
}

std::vector<EdgeRun> Sorted(std::vector<EdgeRun> runs) {
    std::sort(runs.begin(), runs.end(), [](const EdgeRun& a, const EdgeRun& b) {
        return std::tie(a.side, a.line, a.first) < std::tie(b.side, b.line, b.first);
    });
    return runs;
}

CellRange WholeMap(const CellSelection& selection) {
    return {0, selection.Columns(), 0, selection.Rows()};
}

// Every cell side the runs cover, as (side, column, row).
using CellSide = std::tuple<Side, uint32_t, uint32_t>;
std::multiset<CellSide> SidesOf(const std::vector<EdgeRun>& runs) {
    std::multiset<CellSide> sides;
    for (const EdgeRun& run : runs) {
        for (uint32_t i = run.first; i < run.end; ++i) {
            const bool alongRow = run.side == Side::Top || run.side == Side::Bottom;
            sides.insert(alongRow ? CellSide{run.side, i, run.line}
                                  : CellSide{run.side, run.line, i});
        }
    }
    return sides;
}

// The sides of selected cells inside the block whose neighbour is unselected or off the map,
// found cell by cell.
std::multiset<CellSide> SidesByCell(const CellSelection& s, const CellRange& block) {
    const auto selected = [&](int64_t column, int64_t row) {
        return column >= 0 && row >= 0 &&
               s.Contains(static_cast<uint32_t>(column), static_cast<uint32_t>(row));
    };
    std::multiset<CellSide> sides;
    for (uint32_t row = block.firstRow; row < block.endRow; ++row) {
        for (uint32_t column = block.firstColumn; column < block.endColumn; ++column) {
            if (!selected(column, row)) continue;
            const int64_t c = column, r = row;
            if (!selected(c, r - 1)) sides.insert({Side::Top, column, row});
            if (!selected(c, r + 1)) sides.insert({Side::Bottom, column, row});
            if (!selected(c - 1, r)) sides.insert({Side::Left, column, row});
            if (!selected(c + 1, r)) sides.insert({Side::Right, column, row});
        }
    }
    return sides;
}

TEST(SelectionEdges, OutlinesAnLShapeInMaximalRunsOnTheSelectedSide) {
    const CellSelection selection = SelectionOf({
        "......",
        ".##...",
        ".####.",
        "......",
    });
    const SelectionEdges edges(selection, WholeMap(selection));
    std::vector<EdgeRun> wanted{
        {Side::Top, 1, 1, 3},  {Side::Top, 2, 3, 5},   {Side::Bottom, 2, 1, 5},
        {Side::Left, 1, 1, 3}, {Side::Right, 2, 1, 2}, {Side::Right, 4, 2, 3},
    };
    EXPECT_EQ(Sorted(edges.Runs()), Sorted(wanted));
}

TEST(SelectionEdges, CoversEverySideBetweenSelectedAndUnselectedCellsOnce) {
    const std::vector<std::vector<std::string>> shapes{
        {"####", "####", "####"},                  // the whole map: its border only
        {"#.#.", ".#.#", "#.#."},                  // a checkerboard: every side
        {"......", ".####.", ".#..#.", ".####."},  // a ring with a hole
        {"#", "#", "."},                           // one column
        {"##.##", "#####"},                        // a notch from the top
    };
    for (const auto& shape : shapes) {
        const CellSelection selection = SelectionOf(shape);
        const SelectionEdges edges(selection, WholeMap(selection));
        EXPECT_EQ(SidesOf(edges.Runs()), SidesByCell(selection, WholeMap(selection))) << shape[0];
    }
}

TEST(SelectionEdges, LooksOnlyAtTheBlockAndStillSeesNeighboursBeyondIt) {
    CellSelection selection;
    selection.Start(100, 80);
    selection.Add({10, 90, 10, 70});
    selection.Subtract({40, 41, 30, 31});
    // Inside the selection and away from the hole: no edge at all, though the block's own
    // border cuts through selected cells.
    EXPECT_TRUE(SelectionEdges(selection, {20, 30, 20, 30}).Runs().empty());
    // Around the hole: its four neighbours' sides only.
    const CellRange aroundHole{38, 43, 28, 33};
    EXPECT_EQ(SidesOf(SelectionEdges(selection, aroundHole).Runs()),
              (std::multiset<CellSide>{{Side::Bottom, 40, 29},
                                       {Side::Top, 40, 31},
                                       {Side::Right, 39, 30},
                                       {Side::Left, 41, 30}}));
    // A block across the selection's corner gets the part of its border inside the block.
    const CellRange corner{5, 15, 5, 12};
    EXPECT_EQ(SidesOf(SelectionEdges(selection, corner).Runs()), SidesByCell(selection, corner));
    EXPECT_EQ(SidesOf(SelectionEdges(selection, corner).Runs()).size(), 5u + 2u);
    // A block beyond the selection, or an empty one, has none.
    EXPECT_TRUE(SelectionEdges(selection, {92, 100, 0, 80}).Runs().empty());
    EXPECT_TRUE(SelectionEdges(selection, {}).Runs().empty());
}

TEST(SelectionEdges, SelectionAtTheMapsBorderHasItsEdgesThere) {
    CellSelection selection;
    selection.Start(5, 4);
    selection.SelectAll();
    const SelectionEdges edges(selection, {0, 5, 0, 4});
    EXPECT_EQ(Sorted(edges.Runs()), (std::vector<EdgeRun>{{Side::Top, 0, 0, 5},
                                                          {Side::Bottom, 3, 0, 5},
                                                          {Side::Left, 0, 0, 4},
                                                          {Side::Right, 4, 0, 4}}));
    EXPECT_TRUE(SelectionEdges(CellSelection(), {0, 5, 0, 4}).Runs().empty());
}

}  // namespace
