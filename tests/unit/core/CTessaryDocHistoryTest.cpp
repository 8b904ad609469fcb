/*
 * Drives a document's undo history from outside: the tests build a grid, change it by SetCell, by
 * edits between BeginEdit and EndEdit or by ResizeGrid, then walk it with Undo and Redo. They
 * compare the cells, the kind of the next step and the modified flag, which depends on where in
 * the history it was last cleared. OpenGrid clears that flag last, so the state it leaves counts
 * as saved and the steps that follow are the test's own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "CTessaryDoc.h"
#include "FailingAllocation.h"
#include "GridTestSupport.h"

namespace {

constexpr int32_t E = kEmptyCell;

// A fresh grid holding the cells as a map just opened does: no history, unmodified.
void OpenGrid(CTessaryDoc& doc, const CellRows& cells) {
    // The first row gives the width, so the rows must be equally long, and there must be at least
    // one: at throws on an empty list.
    const auto columns = static_cast<uint32_t>(cells.at(0).size());
    const auto rows = static_cast<uint32_t>(cells.size());
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, columns, rows, RowAnchor::Top), GridResult::Ok);
    // Written straight into the grid, these cells make no steps; SetCell would record one for each
    // value that changes.
    CellGrid& grid = doc.CellsToFill();
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < columns; ++x) grid.Set(x, y, cells[y][x]);
    doc.SetModifiedFlag(false);
}

}  // namespace

TEST(CTessaryDocHistory, EachSetCellOutsideAnEditIsAStepNamedByWhatItWrote) {
    CTessaryDoc doc;
    OpenGrid(doc, {{E, 4}});
    EXPECT_FALSE(doc.CanUndo());

    doc.SetCell(0, 0, 7);
    doc.SetCell(1, 0, E);
    doc.SetCell(1, 0, E);  // changes nothing: no step, yet modified as before
    EXPECT_EQ(doc.UndoKind(), StepKind::Erase);

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CellsOf(doc), (CellRows{{7, 4}}));
    EXPECT_EQ(doc.UndoKind(), StepKind::Paint);
    EXPECT_EQ(doc.RedoKind(), StepKind::Erase);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CellsOf(doc), (CellRows{{E, 4}}));
    EXPECT_FALSE(doc.Undo());

    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(CellsOf(doc), (CellRows{{7, E}}));
    EXPECT_FALSE(doc.Redo());
}

TEST(CTessaryDocHistory, AnEditIsOneStepEvenWhenItSetsACellTwice) {
    CTessaryDoc doc;
    OpenGrid(doc, {{1, 1, 1}});
    doc.BeginEdit(EditKind::FloodFill);
    doc.SetCell(0, 0, 5);
    doc.BeginEdit(EditKind::Paint);  // nested: part of the fill
    doc.SetCell(1, 0, 5);
    doc.SetCell(0, 0, 6);
    doc.EndEdit();
    EXPECT_FALSE(doc.CanUndo()) << "refused while the edit is open";
    EXPECT_FALSE(doc.Undo());
    doc.EndEdit();
    doc.EndEdit();  // unmatched: ignored

    EXPECT_EQ(doc.UndoKind(), StepKind::FloodFill);
    // Cell 0 went from 1 to 5 to 6 within one step: undo has to give 1 and redo 6, and the 5 in
    // between never comes back.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(CellsOf(doc), (CellRows{{1, 1, 1}}));
    EXPECT_FALSE(doc.CanUndo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(CellsOf(doc), (CellRows{{6, 5, 1}}));

    // An edit that changed nothing leaves no step behind.
    doc.BeginEdit(EditKind::RectangleFill);
    doc.SetCell(2, 0, 1);
    doc.EndEdit();
    EXPECT_EQ(doc.UndoKind(), StepKind::FloodFill);
}

TEST(CTessaryDocHistory, TheModifiedFlagIsClearExactlyAtTheSavedState) {
    CTessaryDoc doc;
    OpenGrid(doc, {{E, E}});
    doc.SetCell(0, 0, 1);
    doc.SetModifiedFlag(false);  // saved
    doc.SetCell(1, 0, 2);
    EXPECT_TRUE(doc.IsModified());

    // The saved state lies after the first of two steps: one undo reaches it, a second passes it,
    // and the redos cross it again.
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());
    doc.Undo();
    EXPECT_TRUE(doc.IsModified()) << "before the saved state";
    doc.Redo();
    EXPECT_FALSE(doc.IsModified());
    doc.Redo();
    EXPECT_TRUE(doc.IsModified());

    // A new step from before the saved state: the file's state cannot come back.
    doc.Undo();
    // Now both steps are undone. Writing 3 drops them from redo, and the saved cells 1, E with
    // them; undoing the 3 leads to E, E, which is not what was saved.
    doc.Undo();
    doc.SetCell(1, 0, 3);
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
}

TEST(CTessaryDocHistory, ASaveInTheMiddleOfAStrokeIsNotTakenForTheStateBeforeIt) {
    CTessaryDoc doc;
    OpenGrid(doc, {{E, E}});
    doc.BeginEdit(EditKind::Paint);
    doc.SetCell(0, 0, 1);
    // The saved cells 1, E lie inside the step, whose ends are E, E and 1, 1. Neither undo nor
    // redo can land on them.
    doc.SetModifiedFlag(false);  // the file holds half the stroke
    doc.SetCell(1, 0, 1);
    doc.EndEdit();
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
    doc.Redo();
    EXPECT_TRUE(doc.IsModified());
}

TEST(CTessaryDocHistory, SettingTheFlagFromOutsideAtTheSavedStateLeavesItSet) {
    CTessaryDoc doc;
    OpenGrid(doc, {{E}});
    doc.SetModifiedFlag(true);  // as a confirmed expansion to the same size does
    doc.SetCell(0, 0, 1);
    // The cells are again those OpenGrid left, so equal cells alone do not clear the flag.
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
}

TEST(CTessaryDocHistory, UndoingAnUpwardExpansionGivesBackTheExactSmallerMap) {
    CTessaryDoc doc;
    OpenGrid(doc, {{1, 2}, {3, E}});
    doc.RestoreUsedBlock(1, 1);
    doc.SetCell(1, 1, 4);
    // Two rows are added above and one column at the right, so old row 0 becomes row 2.
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Enlarge, 3, 4, RowAnchor::Bottom), GridResult::Ok);
    doc.SetCell(2, 0, 9);
    const CellRows enlarged = {{E, E, 9}, {E, E, E}, {1, 2, E}, {3, 4, E}};
    ASSERT_EQ(CellsOf(doc), enlarged);

    doc.Undo();
    EXPECT_EQ(doc.UndoKind(), StepKind::Expand);
    doc.Undo();
    EXPECT_EQ(doc.Columns(), 2u);
    EXPECT_EQ(doc.Rows(), 2u);
    EXPECT_EQ(CellsOf(doc), (CellRows{{1, 2}, {3, 4}}));
    // The last used column and row follow the expansion's step: 1 and 1 come back with the small
    // grid, and redoing the expansion leaves them at 0.
    EXPECT_EQ(doc.LastUsedColumn(), 1u);
    EXPECT_EQ(doc.LastUsedRow(), 1u);
    doc.Undo();
    EXPECT_EQ(CellsOf(doc), (CellRows{{1, 2}, {3, E}}));
    EXPECT_FALSE(doc.IsModified());

    doc.Redo();
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(CellsOf(doc), enlarged);
    EXPECT_EQ(doc.LastUsedColumn(), 0u);
    EXPECT_EQ(doc.LastUsedRow(), 0u);
}

TEST(CTessaryDocHistory, AFreshGridStartsANewHistory) {
    CTessaryDoc doc;
    OpenGrid(doc, {{E}});
    doc.SetCell(0, 0, 1);
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 2, 2, RowAnchor::Top), GridResult::Ok);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    // A refused one keeps the history.
    doc.SetCell(0, 0, 1);
    // Zero columns are refused with BadCount before anything is given up, so the step just made
    // can still be undone.
    EXPECT_EQ(doc.ResizeGrid(GridKeep::Fresh, 0, 2, RowAnchor::Top), GridResult::BadCount);
    EXPECT_TRUE(doc.CanUndo());
}

// A cell's flips are part of what a step changes: painting, erasing or filling over a flipped
// tile, or flipping a tile alone, is undone to the flipped tile.
TEST(CTessaryDocHistory, UndoGivesBackTheFlipsOfTheCellsAStepChanged) {
    const std::vector<std::pair<const char*, std::function<void(CTessaryDoc&)>>> edits = {
        {"paint", [](CTessaryDoc& doc) { doc.SetCell(0, 0, 5); }},
        {"erase", [](CTessaryDoc& doc) { doc.SetCell(0, 0, E); }},
        {"flips alone", [](CTessaryDoc& doc) { doc.SetCell(0, 0, 1, kFlipVertical); }},
        {"fill",
         [](CTessaryDoc& doc) {
             doc.BeginEdit(EditKind::RectangleFill);
             doc.SetCell(0, 0, 8);
             doc.SetCell(1, 0, 8);
             doc.EndEdit();
         }},
    };
    for (const auto& [name, edit] : edits) {
        CTessaryDoc doc;
        OpenGrid(doc, {{1, 2}});
        // Set past the history like the cells, so the edit under test is the only step and one
        // undo must reach the flipped tile, unmodified.
        ASSERT_TRUE(doc.CellsToFill().SetFlipped(0, 0, 1, kFlipHorizontal | kFlipDiagonal));
        edit(doc);
        const CellGrid after = doc.Grid();
        EXPECT_NE(doc.Grid().Flips(0, 0), kFlipHorizontal | kFlipDiagonal) << name;
        ASSERT_TRUE(doc.CanUndo()) << name;
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(CellsOf(doc), (CellRows{{1, 2}})) << name;
        EXPECT_EQ(doc.Grid().Flips(0, 0), kFlipHorizontal | kFlipDiagonal) << name;
        EXPECT_FALSE(doc.IsModified()) << name;
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(doc.Grid(), after) << name;
    }
}

// The history weighs the changed cells, not the map; an expansion weighs only its sizes.
TEST(CTessaryDocHistory, AStrokeOnABigMapKeepsOnlyItsCells) {
    CTessaryDoc doc;
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 4096, 4096, RowAnchor::Top), GridResult::Ok);
    doc.BeginEdit(EditKind::Paint);
    for (uint32_t x = 0; x < 100; ++x) doc.SetCell(x, 4095, 1);
    doc.EndEdit();
    // That is under 41 bytes for each of the 100 changed cells. The grid's 16,777,216 cells would
    // take 32 MiB even at 2 bytes a cell.
    EXPECT_LT(doc.History().Bytes(), 4096u);

    // The expansion's step keeps its sizes, never a copy of either grid.
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Enlarge, 4096, 4097, RowAnchor::Top), GridResult::Ok);
    EXPECT_LT(doc.History().Bytes(), 8192u);
}

TEST(CTessaryDocHistory, NoMemoryForTheHistoryGivesItUpButKeepsTheEdit) {
    CTessaryDoc doc;
    OpenGrid(doc, {{E, E}});
    doc.SetCell(0, 0, 1);
    {
        const FailingAllocation failing(1);
        doc.SetCell(1, 0, 2);
    }
    EXPECT_EQ(CellsOf(doc), (CellRows{{1, 2}}));
    EXPECT_TRUE(doc.IsModified());
    // The earlier step goes too: with the second one unrecorded, undoing the first would not lead
    // back to a state the document had.
    EXPECT_FALSE(doc.CanUndo());
}
