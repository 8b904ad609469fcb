/*
 * Checks the edits that work on a whole block of cells in a document: pasting a stamp, erasing a
 * selection and copying one out. The helpers turn literal rows and rectangles into stamps and
 * selections, and read the flips back as rows, so that a test can compare the whole layer with a
 * table. Beyond the cells, the tests look at the undo history, the flips and the modified flag.
 * The last two cover the selection when the map's size changes and a paste that runs out of
 * memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CTessaryDoc.h"
#include "FailingAllocation.h"
#include "GridTestSupport.h"
#include "TileStamp.h"

namespace {

constexpr int32_t E = kEmptyCell;

// The width comes from the first row alone, so the rows must be equally long, and at(0) throws
// when there are none.
TileStamp StampOf(const CellRows& rows) {
    std::vector<int32_t> values;
    for (const auto& row : rows) values.insert(values.end(), row.begin(), row.end());
    return TileStamp(CellGrid::Of(static_cast<uint32_t>(rows.at(0).size()),
                                  static_cast<uint32_t>(rows.size()), values));
}

// The active layer's flips, row by row.
CellRows FlipsOf(const CTessaryDoc& doc) {
    CellRows rows;
    for (uint32_t y = 0; y < doc.Rows(); ++y) {
        rows.emplace_back();
        for (uint32_t x = 0; x < doc.Columns(); ++x) rows.back().push_back(doc.Grid().Flips(x, y));
    }
    return rows;
}

// The selection has to be started at the document's size before rectangles are added. A rectangle
// gives first and end column, then first and end row, the ends excluded: {1, 3, 1, 2} is the cells
// (1, 1) and (2, 1).
CellSelection SelectionOf(const CTessaryDoc& doc, const std::vector<CellRange>& rectangles) {
    CellSelection selection;
    selection.Start(doc.Columns(), doc.Rows());
    for (const CellRange& cells : rectangles) selection.Add(cells);
    return selection;
}

// Each value is 10 + 4 * row + column, so no two cells are alike and a write to the wrong place
// shows.
const CellRows kMap = {
    {10, 11, 12, 13},
    {14, 15, 16, 17},
    {18, 19, 20, 21},
};

}  // namespace

// The stamp's empty cell leaves the map's; its cells beyond any edge are dropped.
TEST(CTessaryDocStamp, APasteBeyondAnEdgeWritesOnlyTheCellsInsideTheMap) {
    struct Case {
        const char* name;
        LineCell origin;
        CellRows expected;
    };
    // The origin is where the stamp's top left cell lands, and it may be negative. From {3, -1}
    // the 1 and 2 fall above the map and the 3, one row down, lands on (3, 0). In the last case
    // INT32_MAX plus the stamp's column 1 does not fit in 32 bits, yet no cell may wrap round into
    // the map.
    const Case cases[] = {
        {"inside", {1, 1}, {{10, 11, 12, 13}, {14, 1, 2, 17}, {18, 3, 20, 21}}},
        {"beyond the top left: only the empty cell lands", {-1, -1}, kMap},
        {"beyond the top right", {3, -1}, {{10, 11, 12, 3}, {14, 15, 16, 17}, {18, 19, 20, 21}}},
        {"beyond the right", {3, 0}, {{10, 11, 12, 1}, {14, 15, 16, 3}, {18, 19, 20, 21}}},
        {"beyond the bottom left", {-1, 2}, {{10, 11, 12, 13}, {14, 15, 16, 17}, {2, 19, 20, 21}}},
        {"beyond the bottom right", {3, 2}, {{10, 11, 12, 13}, {14, 15, 16, 17}, {18, 19, 20, 1}}},
        {"wholly outside", {-2, 0}, kMap},
        {"far outside", {INT32_MAX, INT32_MIN}, kMap},
    };
    const TileStamp stamp = StampOf({{1, 2}, {3, E}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTessaryDoc doc;
        FillGrid(doc, kMap);
        const std::size_t steps = doc.History().StepCount();
        // True even when no cell lands: the result tells that the paste was not refused, not that
        // it changed something.
        EXPECT_TRUE(doc.PasteStamp(c.origin, stamp));
        EXPECT_EQ(CellsOf(doc), c.expected);
        // The comparison counts as 0 or 1, the number of steps expected.
        EXPECT_EQ(doc.History().StepCount(), steps + (c.expected != kMap))
            << "a step only for cells changed";
        EXPECT_EQ(doc.IsModified(), c.expected != kMap);
    }
}

TEST(CTessaryDocStamp, PasteCutAndClearAreOneStepEachUndoneAndRedoneWithTheirFlips) {
    CTessaryDoc doc;
    FillGrid(doc, kMap);
    CellGrid cells;
    ASSERT_TRUE(cells.Reset(2, 2));
    // The other two cells stay empty after Reset, so the paste at (2, 1) writes just (2, 1) and
    // (3, 2).
    cells.SetFlipped(0, 0, 1, kFlipHorizontal);
    cells.SetFlipped(1, 1, 70000, kFlipDiagonal);  // a wide value
    ASSERT_TRUE(doc.PasteStamp({2, 1}, TileStamp(std::move(cells))));
    const CellRows pasted = {{10, 11, 12, 13}, {14, 15, 1, 17}, {18, 19, 20, 70000}};
    const CellRows pastedFlips = {
        {0, 0, 0, 0}, {0, 0, kFlipHorizontal, 0}, {0, 0, 0, kFlipDiagonal}};
    EXPECT_EQ(CellsOf(doc), pasted);
    EXPECT_EQ(FlipsOf(doc), pastedFlips);
    EXPECT_EQ(doc.UndoKind(), StepKind::Paste);

    // An L of three cells, one of them flipped.
    const CellSelection selection = SelectionOf(doc, {{1, 3, 1, 2}, {1, 2, 2, 3}});
    ASSERT_TRUE(doc.EraseCells(selection, EditKind::Cut));
    const CellRows cut = {{10, 11, 12, 13}, {14, E, E, 17}, {18, E, 20, 70000}};
    EXPECT_EQ(CellsOf(doc), cut);
    // The cut takes the flip away with the tile; left behind, it would turn whatever is put there
    // next.
    EXPECT_EQ(doc.Grid().Flips(2, 1), kNoFlips);
    EXPECT_EQ(doc.UndoKind(), StepKind::Cut);
    ASSERT_TRUE(doc.EraseCells(SelectionOf(doc, {{0, 4, 0, 1}}), EditKind::Clear));
    EXPECT_EQ(doc.UndoKind(), StepKind::Clear);
    const std::size_t steps = doc.History().StepCount();
    EXPECT_TRUE(doc.EraseCells(SelectionOf(doc, {{0, 4, 0, 1}}), EditKind::Clear));
    EXPECT_EQ(doc.History().StepCount(), steps) << "erasing empty cells is no step";

    // This takes back the first clear, which it could not do if the second one had left a step.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CellsOf(doc), cut);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CellsOf(doc), pasted);
    EXPECT_EQ(FlipsOf(doc), pastedFlips);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CellsOf(doc), kMap);
    EXPECT_EQ(FlipsOf(doc), (CellRows(3, std::vector<int32_t>(4, 0))));
    EXPECT_FALSE(doc.IsModified());
    // Two of the three steps are redone, the paste and the cut; the clear still waits.
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(CellsOf(doc), cut);
}

TEST(CTessaryDocStamp, AStepHoldsOnlyTheCellsItChanged) {
    CTessaryDoc doc;
    FillGrid(doc, kMap);
    // Two cells already as the stamp has them, one empty: only the fourth changes.
    ASSERT_TRUE(doc.PasteStamp({0, 0}, StampOf({{10, 11}, {E, 99}})));
    ASSERT_NE(doc.History().NextUndo(), nullptr);
    EXPECT_EQ(doc.History().NextUndo()->cells.size(), 1u);
    EXPECT_EQ(doc.History().NextUndo()->cells.capacity(), 1u) << "no room kept beyond them";

    // Erasing a selection that holds empty cells keeps only the ones that held tiles.
    doc.SetCell(3, 2, E);
    // Of (2, 2) and (3, 2) only the first still holds a tile, the 20.
    ASSERT_TRUE(doc.EraseCells(SelectionOf(doc, {{2, 4, 2, 3}}), EditKind::Clear));
    EXPECT_EQ(doc.History().NextUndo()->cells.size(), 1u);
}

TEST(CTessaryDocStamp, ALockedLayerRefusesEveryBlockEdit) {
    CTessaryDoc doc;
    FillGrid(doc, kMap);
    ASSERT_TRUE(doc.SetLayerLocked(0, true));
    const CellSelection all = SelectionOf(doc, {{0, 4, 0, 3}});
    EXPECT_FALSE(doc.PasteStamp({0, 0}, StampOf({{1}})));
    EXPECT_FALSE(doc.EraseCells(all, EditKind::Cut));
    EXPECT_FALSE(doc.EraseCells(all, EditKind::Clear));
    // An edit can be opened on a locked layer; the write inside it is refused, and closing it
    // empty adds no step.
    doc.BeginEdit(EditKind::Paste);
    EXPECT_FALSE(doc.WriteStampAt({0, 0}, StampOf({{1}})));
    doc.EndEdit();
    EXPECT_EQ(CellsOf(doc), kMap);
    // The lock was itself a step, and it is still the newest one, so none of the refused edits got
    // into the history.
    EXPECT_EQ(doc.UndoKind(), StepKind::LayerLock);
}

TEST(CTessaryDocStamp, CopyingASelectionKeepsItsCellsAndFlipsAndEmptiesTheRest) {
    CTessaryDoc doc;
    FillGrid(doc, kMap);
    doc.SetCell(2, 1, 100000, kFlipVertical);
    // A Z of cells: the copy spans their bounds, the cells around them empty.
    const CellSelection selection = SelectionOf(doc, {{0, 2, 0, 1}, {1, 3, 1, 2}, {2, 4, 2, 3}});
    const TileStamp stamp = doc.CopyCells(selection);
    ASSERT_EQ(stamp.Columns(), 4u);
    ASSERT_EQ(stamp.Rows(), 3u);
    EXPECT_EQ(stamp.Cells().ToVector(),
              (std::vector<int32_t>{10, 11, E, E, E, 15, 100000, E, E, E, 20, 21}));
    EXPECT_EQ(stamp.Flips(2, 1), kFlipVertical);
    EXPECT_EQ(stamp.Flips(1, 1), kNoFlips);
    EXPECT_TRUE(stamp.Cells().IsWide());

    // Stamp positions count from the corner of the selection's bounds: here the stamp's (0, 0) is
    // the map's (1, 1), the 15.
    const TileStamp inner = doc.CopyCells(SelectionOf(doc, {{1, 3, 1, 3}}));
    EXPECT_EQ(inner.Cells().ToVector(), (std::vector<int32_t>{15, 100000, 19, 20}));
    EXPECT_TRUE(doc.CopyCells(SelectionOf(doc, {})).IsEmpty());
}

TEST(CTessaryDocStamp, TheSelectionEmptiesWhenTheMapGrowsShrinksBackOrIsReplaced) {
    CTessaryDoc doc;
    FillGrid(doc, kMap);
    doc.Selection().Add({0, 2, 0, 2});
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Enlarge, 6, 5, RowAnchor::Top), GridResult::Ok);
    // Emptied even though an enlargement anchored at the top leaves the old cells at their
    // positions.
    EXPECT_TRUE(doc.Selection().IsEmpty());
    EXPECT_EQ(doc.Selection().Columns(), 6u);
    doc.Selection().SelectAll();
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.Selection().IsEmpty());
    EXPECT_EQ(doc.Selection().Rows(), 3u);

    // Selected again so that the check after TakeMap does not pass on a selection that was empty
    // already.
    doc.Selection().SelectAll();
    MapModel map;
    ASSERT_TRUE(map.Reset(2, 2));
    ASSERT_TRUE(map.InsertLayer(0, MapLayer("taken", CellGrid::Of(2, 2, {1, 2, 3, 4}))));
    ASSERT_EQ(doc.TakeMap(map), GridResult::Ok);
    EXPECT_TRUE(doc.Selection().IsEmpty());
    EXPECT_EQ(doc.Selection().Columns(), 2u);
}

// Nothing is half done: either the layer could not widen and nothing changed, or the step
// could not be held and the cells are written without a history.
TEST(CTessaryDocStamp, WithoutMemoryAPasteChangesNothingOrDropsOnlyTheHistory) {
    CTessaryDoc doc;
    FillGrid(doc, EmptyCells(100, 100));
    // Built before the allocation limit is set, so that only the paste can run into it.
    const TileStamp wide = StampOf({{1, 70000}});
    {
        const FailingAllocation failing(30000);  // the widened grid needs 40000 bytes
        EXPECT_FALSE(doc.PasteStamp({0, 0}, wide));
    }
    EXPECT_EQ(doc.Cell(0, 0), E);
    EXPECT_FALSE(doc.Grid().IsWide());
    EXPECT_FALSE(doc.CanUndo());

    CellGrid cells;
    ASSERT_TRUE(cells.Reset(100, 100));
    // The value 5 needs no widening, which leaves the step as the allocation that fails.
    for (uint32_t at = 0; at < 100; ++at) cells.Set(at, at, 5);
    const TileStamp diagonal(std::move(cells));
    // Gives the history a step to lose; without it CanUndo would be false from the start and the
    // last check would prove nothing.
    ASSERT_TRUE(doc.PasteStamp({0, 0}, StampOf({{7}})));
    {
        const FailingAllocation failing(1000);  // the step of 100 cells needs 1600 bytes
        EXPECT_TRUE(doc.PasteStamp({0, 0}, diagonal));
    }
    EXPECT_EQ(doc.Cell(99, 99), 5);
    EXPECT_EQ(doc.Cell(0, 0), 5);
    EXPECT_FALSE(doc.CanUndo()) << "the history could not hold the step and was given up";
}
