// The editing tools on a document alone, without a view: what each gesture writes, the step it
// leaves in the history, the cells its writes report to the map's listeners and where it asks
// its outline to be drawn again.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BrushTool.h"
#include "CTessaryDoc.h"
#include "ClickTool.h"
#include "EditToolTestSupport.h"
#include "RectangleFillTool.h"
#include "RegionFillTool.h"
#include "ToolKind.h"

namespace {

// "3-3 x 1-1" back into its cell.
TileCoord FirstCellOf(const std::string& block) {
    unsigned column = 0, row = 0, endColumn = 0, endRow = 0;
    EXPECT_EQ(std::sscanf(block.c_str(), "%u-%u x %u-%u", &column, &endColumn, &row, &endRow), 4);
    return {column, row};
}

// Cells one after another on a stroke touch at a side or a corner.
bool Touch(TileCoord a, TileCoord b) {
    return std::abs(int64_t{a.column} - b.column) <= 1 && std::abs(int64_t{a.row} - b.row) <= 1;
}

TEST_F(EditTools, AStrokeWritesEveryCellOnItsLinesWithNoGapAndIsOneStep) {
    Draw(m_doc, {"........", "........", "........", "........", "........"});
    BrushTool brush;
    EXPECT_TRUE(Press(brush, 0, 0).IsEmpty());
    EXPECT_TRUE(Move(brush, 7, 3).IsEmpty()) << "a stroke has no outline";  // far and slanted
    const std::vector<std::string> first = TakeReported();
    Move(brush, 7, 3);  // the same cell again: nothing
    EXPECT_TRUE(TakeReported().empty());
    Move(brush, 2, 4);
    EXPECT_FALSE(m_doc.CanUndo()) << "the stroke's step is open";
    Release(brush, 2, 4);
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{
                                "##......",
                                "..##....",
                                "....##..",
                                ".....###",
                                "..###...",
                            }));
    ASSERT_EQ(first.size(), 8u) << "each cell of the line, the first one too";
    EXPECT_EQ(first.front(), "0-0 x 0-0");
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_TRUE(Touch(FirstCellOf(first[i - 1]), FirstCellOf(first[i]))) << first[i];
    EXPECT_EQ(UndoAll(), 1);
}

// The line may leave the grid and come back: only the cells inside are written and reported.
TEST_F(EditTools, AStrokeBeyondTheGridWritesOnlyTheCellsInside) {
    Draw(m_doc, {"....", "...."});
    BrushTool brush;
    Press(brush, 2, 0);
    Move(brush, 9, 0);
    EXPECT_EQ(TakeReported(), (std::vector<std::string>{"2-2 x 0-0", "3-3 x 0-0"}));
    Move(brush, 9, 1);
    Release(brush, -3, 1);
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"..##", "####"}));
    EXPECT_EQ(m_doc.Columns(), 4u);
}

TEST_F(EditTools, ARectangleIsKeptInsideTheGridWhereverThePointerGoes) {
    Draw(m_doc, {".....", ".....", ".....", "....."});
    RectangleFillTool rectangle;
    Press(rectangle, 1, 2);
    Move(rectangle, 40, -7);
    ASSERT_TRUE(rectangle.Outline());
    EXPECT_EQ(Block(*rectangle.Outline()), "1-4 x 0-2");
    EXPECT_EQ(m_doc.History().StepCount(), 0u) << "filled before the release";
    Release(rectangle, 40, -7);
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{".####", ".####", ".####", "....."}));
    EXPECT_FALSE(rectangle.Outline());
    EXPECT_EQ(m_doc.UndoKind(), StepKind::RectangleFill);
    EXPECT_EQ(UndoAll(), 1);
}

// The rectangle asks for the outline's old and new place, and for it again when it is filled.
TEST_F(EditTools, ARectangleRepaintsWhereItsOutlineWasAndIs) {
    Draw(m_doc, {"....", "....", "...."});
    RectangleFillTool rectangle;
    Press(rectangle, 0, 0);
    const ToolRepaint moved = Move(rectangle, 2, 1);
    ASSERT_EQ(moved.blocks.size(), 2u);
    EXPECT_EQ(Block(moved.blocks[0]), "0-0 x 0-0");
    EXPECT_EQ(Block(moved.blocks[1]), "0-2 x 0-1");
    EXPECT_TRUE(Move(rectangle, 2, 1).IsEmpty()) << "the corner did not move";
    const ToolRepaint released = Release(rectangle, 2, 1);
    ASSERT_EQ(released.blocks.size(), 1u);
    EXPECT_EQ(Block(released.blocks[0]), "0-2 x 0-1");
}

// A release on the anchor's cell, or one with no press on the grid before it, is a click.
TEST_F(EditTools, ARectangleOfOneCellIsAClick) {
    Draw(m_doc, {"....", "...."});
    RectangleFillTool rectangle;
    Press(rectangle, 1, 1);
    Move(rectangle, 2, 1);
    Move(rectangle, 1, 1);
    Release(rectangle, 1, 1);
    Press(rectangle, 9, 9);  // beside the grid: anchors nothing
    Release(rectangle, 3, 0);
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"...#", ".#.."}));
    EXPECT_EQ(m_doc.UndoKind(), StepKind::Paint);
    EXPECT_EQ(UndoAll(), 2);
}

TEST_F(EditTools, ARegionAlreadyHoldingTheValueChangesNothingAndKeepsNoStep) {
    Draw(m_doc, {"##..", "#...", "...."});
    RegionFillTool fill;
    EXPECT_TRUE(Release(fill, 1, 0).IsEmpty());
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_FALSE(m_doc.CanUndo());

    EXPECT_TRUE(TakeReported().empty());

    EXPECT_TRUE(Release(fill, 3, 2).IsEmpty()) << "a fill has no outline";
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"####", "####", "####"}));
    EXPECT_EQ(TakeReported(), std::vector<std::string>{"0-3 x 0-2"})
        << "one block around the filled cells";
    EXPECT_EQ(m_doc.UndoKind(), StepKind::FloodFill);
    EXPECT_EQ(UndoAll(), 1);
}

// Released elsewhere: the rectangle is filled as its outline stood, the stroke's step closes.
// Given up before a new map: nothing more is written, what was written stays.
TEST_F(EditTools, AGestureEndedWithoutItsReleaseFinishesOrIsGivenUp) {
    Draw(m_doc, {"....", "....", "...."});
    RectangleFillTool rectangle;
    Press(rectangle, 0, 0);
    Move(rectangle, 1, 1);
    rectangle.Finish(m_doc);
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"##..", "##..", "...."}));
    Press(rectangle, 2, 1);
    Move(rectangle, 3, 2);
    rectangle.Abandon(m_doc);
    EXPECT_FALSE(rectangle.Outline());
    TakeReported();
    Release(rectangle, 3, 2);
    EXPECT_EQ(TakeReported(), std::vector<std::string>{"3-3 x 2-2"}) << "a click of its own";
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"##..", "##..", "...#"}));

    BrushTool brush;
    Press(brush, 0, 2);
    Move(brush, 2, 2);
    brush.Finish(m_doc);
    EXPECT_TRUE(m_doc.CanUndo()) << "the stroke's step is closed";
    Move(brush, 2, 0);  // the gesture is over: nothing more
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"##..", "##..", "####"}));
    ASSERT_TRUE(m_doc.Undo());
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"##..", "##..", "...#"}));
}

// Inside the brush, Shift and Ctrl keep their meaning, and only as the press gives them.
TEST_F(EditTools, TheBrushTakesItsGestureFromThePressKeys) {
    Draw(m_doc, {".....", ".....", "....."});
    BrushTool brush;
    Press(brush, 0, 0, kToolShift);
    Move(brush, 1, 1);
    EXPECT_TRUE(brush.Outline());
    Release(brush, 1, 1);  // Shift let go before the release: still the rectangle
    Press(brush, 4, 2, kToolCtrl);
    Release(brush, 4, 2);
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"#####", "#####", "#####"}));
    EXPECT_EQ(UndoAll(), 2);

    Press(brush, 9, 9, kToolShift);  // beside the grid: no rectangle, its release a click
    Release(brush, 3, 0, kToolShift);
    EXPECT_EQ(Drawn(m_doc)[0], "...#.");
}

TEST_F(EditTools, TheClickWritesOnItsReleaseAloneWhateverTheKeys) {
    Draw(m_doc, {"...", "..."});
    ClickTool click;
    for (const unsigned keys : std::vector<unsigned>{kToolNoModifier, kToolShift, kToolCtrl,
                                                     kToolAlt, kToolShift | kToolCtrl | kToolAlt}) {
        EXPECT_TRUE(Press(click, 0, 0, keys).IsEmpty());
        EXPECT_TRUE(Move(click, 2, 1).IsEmpty());
        EXPECT_FALSE(m_doc.IsModified());
        click.Finish(m_doc);
        EXPECT_FALSE(click.Outline());
    }
    EXPECT_TRUE(Release(click, 5, 0).IsEmpty()) << "beside the grid";
    EXPECT_TRUE(TakeReported().empty());
    EXPECT_TRUE(Release(click, 2, 1, kToolCtrl).IsEmpty()) << "a click has no outline";
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"...", "..#"}));
    EXPECT_EQ(TakeReported(), std::vector<std::string>{"2-2 x 1-1"});
    // Writing the value a cell holds still marks the map modified, and keeps no step.
    m_doc.SetModifiedFlag(false);
    Release(click, 2, 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(UndoAll(), 1);
}

TEST_F(EditTools, NoToolTakesTheRightButton) {
    for (const ToolKind kind :
         {ToolKind::Click, ToolKind::Brush, ToolKind::RectangleFill, ToolKind::RegionFill}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Draw(m_doc, {"...", "..."});
        const std::unique_ptr<EditTool> tool = MakeEditTool(kind);
        for (const unsigned keys : std::vector<unsigned>{kToolNoModifier, kToolShift, kToolCtrl}) {
            tool->Press(m_doc, At(m_doc, 0, 0, ToolButton::Right, keys));
            tool->Move(m_doc, At(m_doc, 2, 1, ToolButton::None, keys));
            tool->Release(m_doc, At(m_doc, 2, 1, ToolButton::Right, keys));
        }
        tool->Finish(m_doc);
        EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"...", "..."}));
        EXPECT_FALSE(m_doc.IsModified());
    }
}

}  // namespace
