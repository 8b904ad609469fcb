// The select tool, and the painting tools with a stamp held: where each gesture puts the
// stamp's cells, that its empty cells leave the map's alone, that it is clipped at the grid's
// edges, the one step each gesture leaves, and random mode's choice of tiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "BrushTool.h"
#include "ClickTool.h"
#include "EditToolTestSupport.h"
#include "RectangleFillTool.h"
#include "RegionFillTool.h"
#include "SelectTool.h"
#include "TileStamp.h"

namespace {

// A stamp drawn as a map is: a letter a tile, '.' an empty cell.
TileStamp StampOf(const std::vector<std::string>& lines) {
    const auto columns = static_cast<uint32_t>(lines.at(0).size());
    const auto rows = static_cast<uint32_t>(lines.size());
    std::vector<int32_t> values;
    for (const std::string& line : lines) {
        for (const char letter : line) values.push_back(ValueOf(letter));
    }
    return TileStamp(CellGrid::Of(columns, rows, values));
}

// 3 x 2 with an empty cell, its 'e' mirrored left to right.
TileStamp ThreeByTwo() {
    TileStamp stamp = StampOf({"abc", "d.e"});
    EXPECT_TRUE(stamp.CellsToFill().SetFlipped(2, 1, ValueOf('e'), kFlipHorizontal));
    return stamp;
}

class StampTools : public EditTools {
protected:
    ToolInput WithStamp(ToolInput input) const {
        input.stamp = &m_stamp;
        input.random = m_random;
        return input;
    }
    ToolRepaint Press(EditTool& tool, int64_t column, int64_t row, unsigned modifiers = 0) {
        return tool.Press(m_doc, WithStamp(At(m_doc, column, row, ToolButton::Left, modifiers)));
    }
    ToolRepaint Move(EditTool& tool, int64_t column, int64_t row) {
        return tool.Move(m_doc, WithStamp(At(m_doc, column, row, ToolButton::None)));
    }
    ToolRepaint Release(EditTool& tool, int64_t column, int64_t row, unsigned modifiers = 0) {
        return tool.Release(m_doc, WithStamp(At(m_doc, column, row, ToolButton::Left, modifiers)));
    }
    TileFlips FlipsAt(uint32_t column, uint32_t row) const {
        return m_doc.Grid().Flips(column, row);
    }

    TileStamp m_stamp = ThreeByTwo();
    bool m_random = false;
};

// The middle of an even count is the cell right of and below it: (2, 2) puts the top left
// cell at (1, 1). Near the edges only the cells inside are written.
TEST_F(StampTools, AClickPlacesTheWholeStampAroundItsCellClippedAtTheEdges) {
    Draw(m_doc, {"#####", "#####", "#####", "#####"});
    ClickTool click;
    Release(click, 2, 2);
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"#####", "#abc#", "#d#e#", "#####"}));
    EXPECT_EQ(FlipsAt(3, 2), kFlipHorizontal) << "the stamp's flips go with its tiles";
    EXPECT_EQ(FlipsAt(1, 1), kNoFlips);
    EXPECT_EQ(TakeReported(), std::vector<std::string>{"1-3 x 1-2"}) << "in one block";
    EXPECT_EQ(m_doc.UndoKind(), StepKind::Paint);

    Release(click, 0, 0);  // top left cell at (-1, -1): only "d.e"'s right part is inside
    Release(click, 5, 4);  // beside the grid: nothing
    Release(click, 4, 3);  // top left cell at (3, 2)
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"#e###", "#abc#", "#d#ab", "###d#"}));
    EXPECT_EQ(UndoAll(), 3);
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"#####", "#####", "#####", "#####"}));
}

// A stroke lays whole stamps in the grid of them that starts at its first one, each block it
// passes once; a block only partly inside the map is clipped.
TEST_F(StampTools, AStrokeLaysWholeStampsInAGridFromItsFirstOneAsOneStep) {
    Draw(m_doc, {".........", ".........", ".........", "........."});
    BrushTool brush;
    Press(brush, 1, 0);  // the first stamp's top left cell at (0, -1)
    const ToolRepaint along = Move(brush, 7, 0);
    EXPECT_FALSE(along.IsEmpty()) << "the stamps placed are drawn before the stroke ends";
    Move(brush, 8, 0);  // the same block again
    Move(brush, 7, 1);  // the block below: its top left cell at (6, 1)
    Release(brush, 7, 1);
    EXPECT_EQ(Drawn(m_doc),
              (std::vector<std::string>{"d.ed.ed.e", "......abc", "......d.e", "........."}));
    EXPECT_EQ(FlipsAt(5, 0), kFlipHorizontal);
    EXPECT_EQ(UndoAll(), 1);
    EXPECT_EQ(Drawn(m_doc)[0], ".........");

    Press(brush, 4, 2);
    Release(brush, 4, 2);  // a click: one stamp around the cell
    EXPECT_EQ(Drawn(m_doc),
              (std::vector<std::string>{".........", "...abc...", "...d.e...", "........."}));
}

// The pattern starts at the rectangle's top left cell wherever the press was; only the
// rectangle's cells are written, the empty stamp cells not even those.
TEST_F(StampTools, ARectangleRepeatsTheStampFromItsTopLeftCell) {
    Draw(m_doc, {"#######", "#######", "#######", "#######"});
    RectangleFillTool rectangle;
    Press(rectangle, 5, 2);
    Move(rectangle, 1, 1);
    Release(rectangle, 1, 1);
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"#######", "#abcab#", "#d#ed##", "#######"}));
    EXPECT_EQ(m_doc.UndoKind(), StepKind::RectangleFill);
    EXPECT_EQ(UndoAll(), 1);

    // Ended without its release, it fills with the stamp held at the press.
    Press(rectangle, 0, 3);
    Move(rectangle, 1, 3);
    m_stamp = StampOf({"z"});
    rectangle.Finish(m_doc);
    EXPECT_EQ(Drawn(m_doc)[3], "ab#####");

    Press(rectangle, 6, 0);
    Release(rectangle, 6, 0);  // one cell: a click, the whole stamp, clipped
    EXPECT_EQ(Drawn(m_doc)[0], "######z");
    EXPECT_EQ(UndoAll(), 2);
}

// The region is found before it is painted: a stamp that leaves cells empty, or puts the
// region's own tile back, still fills it once and ends.
TEST_F(StampTools, ARegionTakesThePatternPlacedAroundTheClickedCell) {
    const struct {
        const char* name;
        std::vector<std::string> stamp;
        std::vector<std::string> before;
        int64_t column, row;
        std::vector<std::string> after;
    } cases[] = {
        {"empty stamp cells",
         {"abc", "d.e"},
         {"....#", "....#", "#####"},
         1,
         0,
         {"d.ed#", "abca#", "#####"}},
        {"the region's own tile", {"#a", "a#"}, {"##.", "##.", "..."}, 0, 0, {"#a.", "a#.", "..."}},
        {"cells left of the clicked one", {"ab"}, {"....", "#..#"}, 2, 0, {"baba", "#ab#"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Draw(m_doc, c.before);
        m_stamp = StampOf(c.stamp);
        RegionFillTool fill;
        Release(fill, c.column, c.row);
        EXPECT_EQ(Drawn(m_doc), c.after);
        EXPECT_EQ(m_doc.UndoKind(), StepKind::FloodFill);
        EXPECT_EQ(UndoAll(), 1);
        EXPECT_EQ(Drawn(m_doc), c.before);
    }
}

// Random mode paints only the stamp's tiles, each with its own flips, and over a large
// rectangle every one of them.
TEST_F(StampTools, RandomModeChoosesAmongTheStampsTilesOnly) {
    Draw(m_doc, std::vector<std::string>(40, std::string(40, '.')));
    m_random = true;
    RectangleFillTool rectangle;
    rectangle.SeedRandom(7);
    Press(rectangle, 0, 0);
    Move(rectangle, 39, 39);
    Release(rectangle, 39, 39);
    std::set<char> seen;
    for (uint32_t row = 0; row < 40; ++row) {
        for (uint32_t column = 0; column < 40; ++column) {
            const char tile = Drawn(m_doc)[row][column];
            seen.insert(tile);
            EXPECT_EQ(FlipsAt(column, row), tile == 'e' ? kFlipHorizontal : kNoFlips);
        }
    }
    EXPECT_EQ(seen, (std::set<char>{'a', 'b', 'c', 'd', 'e'}));
    EXPECT_EQ(UndoAll(), 1);
}

// A click writes one cell; a stroke each cell it passes; a region every cell of it.
TEST_F(StampTools, RandomModePaintsOneTileACell) {
    m_random = true;
    Draw(m_doc, {"......", "......", "##...."});
    ClickTool click;
    click.SeedRandom(1);
    Release(click, 0, 0);
    BrushTool brush;
    brush.SeedRandom(2);
    Press(brush, 0, 1);
    Move(brush, 5, 1);
    Release(brush, 5, 1);
    RegionFillTool fill;
    fill.SeedRandom(3);
    Release(fill, 0, 2);
    const std::vector<std::string> drawn = Drawn(m_doc);
    EXPECT_NE(drawn[0][0], '.');
    EXPECT_EQ(drawn[0].substr(1), ".....");
    for (const std::string& row : {drawn[1], drawn[2].substr(0, 2)}) {
        for (const char tile : row)
            EXPECT_NE(std::string("abcde").find(tile), std::string::npos) << row;
    }
    EXPECT_EQ(drawn[2].substr(2), "....");
    EXPECT_EQ(UndoAll(), 3);
}

// The same seed, the same tiles.
TEST_F(StampTools, ASeedRepeatsRandomModesChoice) {
    m_random = true;
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        Draw(m_doc, std::vector<std::string>(8, std::string(8, '.')));
        BrushTool brush;
        brush.SeedRandom(11);
        Press(brush, 0, 0, kToolShift);
        Move(brush, 7, 7);
        Release(brush, 7, 7);
        runs.push_back(Drawn(m_doc));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

class SelectToolTest : public EditTools {
protected:
    void Drag(EditTool& tool, int64_t fromColumn, int64_t fromRow, int64_t toColumn, int64_t toRow,
              unsigned modifiers = 0) {
        tool.Press(m_doc, At(m_doc, fromColumn, fromRow, ToolButton::Left, modifiers));
        tool.Move(m_doc, At(m_doc, toColumn, toRow, ToolButton::None, modifiers));
        tool.Release(m_doc, At(m_doc, toColumn, toRow, ToolButton::Left, modifiers));
    }
    // The selection as a map drawn as text, '#' for a selected cell.
    std::vector<std::string> Selected() const {
        std::vector<std::string> lines(m_doc.Rows(), std::string(m_doc.Columns(), '.'));
        for (uint32_t row = 0; row < m_doc.Rows(); ++row) {
            for (uint32_t column = 0; column < m_doc.Columns(); ++column)
                if (m_doc.Selection().Contains(column, row)) lines[row][column] = '#';
        }
        return lines;
    }
};

TEST_F(SelectToolTest, DragsReplaceShiftAddsCtrlTakesAwayAndNoCellIsWritten) {
    Draw(m_doc, {"#.#.#.", "......", "......", "......"});
    SelectTool select;
    Drag(select, 3, 2, 1, 0);
    EXPECT_EQ(Selected(), (std::vector<std::string>{".###..", ".###..", ".###..", "......"}));
    Drag(select, 4, 3, 40, 30, kToolShift);  // the corner kept inside the grid
    EXPECT_EQ(Selected(), (std::vector<std::string>{".###..", ".###..", ".###..", "....##"}));
    Drag(select, 2, 1, 2, 3, kToolCtrl);
    EXPECT_EQ(Selected(), (std::vector<std::string>{".###..", ".#.#..", ".#.#..", "....##"}));
    Drag(select, 0, 3, 1, 3);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"......", "......", "......", "##...."}));
    EXPECT_EQ(Drawn(m_doc), (std::vector<std::string>{"#.#.#.", "......", "......", "......"}));
    EXPECT_FALSE(m_doc.CanUndo());
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(TakeReported().empty());
}

TEST_F(SelectToolTest, AClickOutsideClearsAndInsideKeepsOnlyItsCell) {
    Draw(m_doc, {"....", "....", "...."});
    SelectTool select;
    Drag(select, 0, 0, 2, 1);
    Drag(select, 1, 1, 1, 1);  // inside
    EXPECT_EQ(Selected(), (std::vector<std::string>{"....", ".#..", "...."}));
    Drag(select, 3, 2, 3, 2, kToolShift);  // Shift: the cell joins
    EXPECT_EQ(Selected(), (std::vector<std::string>{"....", ".#..", "...#"}));
    Drag(select, 0, 2, 0, 2);  // outside
    EXPECT_TRUE(m_doc.Selection().IsEmpty());
    Drag(select, 0, 0, 3, 2);
    Drag(select, 9, 9, 9, 9);  // beside the grid: nothing
    EXPECT_EQ(Block(m_doc.Selection().Bounds()), "0-3 x 0-2");
    select.Release(m_doc, At(m_doc, 0, 0, ToolButton::Right));  // the right button: nothing
    EXPECT_EQ(Block(m_doc.Selection().Bounds()), "0-3 x 0-2");
}

// While dragging the rectangle is outlined; at its end the old and the new selection's bounds
// are drawn again, so that the selection's outline moves with it.
TEST_F(SelectToolTest, ItOutlinesTheRectangleAndRepaintsTheOldAndNewSelection) {
    Draw(m_doc, {".....", ".....", "....."});
    SelectTool select;
    Drag(select, 0, 0, 1, 0);
    select.Press(m_doc, At(m_doc, 3, 1, ToolButton::Left));
    select.Move(m_doc, At(m_doc, 4, 2, ToolButton::None));
    ASSERT_TRUE(select.Outline());
    EXPECT_EQ(Block(*select.Outline()), "3-4 x 1-2");
    const ToolRepaint released = select.Release(m_doc, At(m_doc, 4, 2, ToolButton::Left));
    std::vector<std::string> blocks;
    for (const CellRange& block : released.blocks) blocks.push_back(Block(block));
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), "0-1 x 0-0"), blocks.end());
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), "3-4 x 1-2"), blocks.end());
    EXPECT_FALSE(select.Outline());
}

TEST_F(SelectToolTest, FinishAppliesTheRectangleAndAbandonDropsIt) {
    Draw(m_doc, {"....", "...."});
    SelectTool select;
    select.Press(m_doc, At(m_doc, 0, 0, ToolButton::Left));
    select.Move(m_doc, At(m_doc, 1, 1, ToolButton::None));
    select.Finish(m_doc);
    EXPECT_EQ(Block(m_doc.Selection().Bounds()), "0-1 x 0-1");
    select.Press(m_doc, At(m_doc, 3, 0, ToolButton::Left));
    select.Move(m_doc, At(m_doc, 2, 1, ToolButton::None));
    select.Abandon(m_doc);
    EXPECT_FALSE(select.Outline());
    EXPECT_EQ(Block(m_doc.Selection().Bounds()), "0-1 x 0-1");
}

}  // namespace
