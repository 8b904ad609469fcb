// Painting with the button held: strokes, rectangles and region fills in the map view, driven
// with Qt Test as a user's pointer would.

#include <QMouseEvent>

#include <functional>
#include <string>
#include <vector>

#include "ViewTestSupport.h"

namespace {

class ViewDrag : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        Configure(10, 6);
        Show();
        m_doc.SetModifiedFlag(false);
        m_doc.modifiedMarks = 0;
        HoldTile(1, 0);  // tile number 1
    }
    void HoldTile(int column, int row) {
        g_selTileCol = column;
        g_selTileRow = row;
        g_tileHeld = 1;
    }
    static QPoint CellCentre(int column, int row) {
        return {column * kTile + kTile / 2, row * kTile + kTile / 2};
    }
    void Press(QPoint at, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(m_map.viewport(), Qt::LeftButton, keys, at);
    }
    // A move with the left button held, as the window system reports one.
    void DragTo(QPoint at, Qt::KeyboardModifiers keys = {}) {
        QMouseEvent move(QEvent::MouseMove, at, m_map.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, keys);
        QCoreApplication::sendEvent(m_map.viewport(), &move);
    }
    void Release(QPoint at, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseRelease(m_map.viewport(), Qt::LeftButton, keys, at);
    }
    // The map drawn as text: one line per row, '#' for tile 1, '.' for empty, '?' otherwise.
    std::vector<std::string> Cells() const {
        std::vector<std::string> lines(m_doc.Rows());
        for (uint32_t row = 0; row < m_doc.Rows(); ++row) {
            for (uint32_t column = 0; column < m_doc.Columns(); ++column) {
                const int32_t cell = m_doc.Cell(column, row);
                lines[row] += cell == 1 ? '#' : cell == kEmptyCell ? '.' : '?';
            }
        }
        return lines;
    }
    void SetCells(const std::vector<std::string>& lines) {
        for (uint32_t row = 0; row < lines.size(); ++row) {
            for (uint32_t column = 0; column < lines[row].size(); ++column)
                m_doc.SetCell(column, row, lines[row][column] == '#' ? 1 : kEmptyCell);
        }
        m_doc.SetModifiedFlag(false);
        m_doc.modifiedMarks = 0;
    }
};

TEST_F(ViewDrag, AClickPaintsOnItsReleaseOnlyEvenWhenThePointerTrembles) {
    for (const Qt::KeyboardModifiers keys :
         {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
        m_doc.SetCell(2, 1, kEmptyCell);
        m_doc.modifiedMarks = 0;
        Press({2 * kTile + 2, kTile + 2}, keys);
        DragTo({2 * kTile + 9, kTile + 12}, keys);  // still the same cell
        EXPECT_EQ(m_doc.Cell(2, 1), kEmptyCell);
        EXPECT_EQ(m_doc.modifiedMarks, 0);
        Release({2 * kTile + 9, kTile + 12}, keys);
        EXPECT_EQ(m_doc.Cell(2, 1), 1);
        EXPECT_EQ(m_doc.modifiedMarks, 1);
        EXPECT_EQ(m_map.HoverPoint(), CPoint(2 * kTile + 9, kTile + 12));
    }
}

// The pointer jumps several cells between two moves; every cell in between is painted, each
// once, and none beside the line.
TEST_F(ViewDrag, AFastDragPaintsEveryCellItPassesWithNoGaps) {
    Press(CellCentre(0, 0));
    EXPECT_EQ(m_doc.modifiedMarks, 0);
    DragTo(CellCentre(4, 0));
    DragTo(CellCentre(9, 0));
    DragTo(CellCentre(9, 4));  // straight down
    DragTo(CellCentre(5, 5));  // a slant
    Release(CellCentre(2, 5));
    EXPECT_EQ(Cells(), (std::vector<std::string>{
                           "##########",
                           ".........#",
                           ".........#",
                           ".........#",
                           "........##",
                           "..######..",
                       }));
    EXPECT_EQ(m_doc.modifiedMarks, 21);
    EXPECT_EQ(m_map.HoverPoint(), CPoint(CellCentre(2, 5).x(), CellCentre(2, 5).y()));
}

TEST_F(ViewDrag, TheHoverOutlineFollowsTheDrag) {
    Press(CellCentre(1, 1));
    DragTo(CellCentre(3, 2));
    EXPECT_EQ(m_map.HoverPoint(), CPoint(CellCentre(3, 2).x(), CellCentre(3, 2).y()));
    const QImage image = Paint(m_map, 400, 300);
    EXPECT_EQ(image.pixel(3 * kTile, 2 * kTile), kRed);
    Release(CellCentre(3, 2));
}

TEST_F(ViewDrag, DeleteModeErasesEveryCellItPasses) {
    SetCells({"##########", "##########"});
    g_deleteMode = 1;
    Press(CellCentre(1, 0));
    DragTo(CellCentre(6, 0));
    DragTo(CellCentre(8, 1));
    Release(CellCentre(8, 1));
    EXPECT_EQ(Cells()[0], "#......###");
    EXPECT_EQ(Cells()[1], "#######..#");
}

// The view is wider and taller than the 10 x 6 map: moves beside it paint nothing there, and
// the stroke goes on where the pointer comes back.
TEST_F(ViewDrag, BeyondTheMapNothingIsPaintedAndTheGridNeverGrows) {
    Press(CellCentre(8, 0));
    DragTo(CellCentre(14, 0));
    DragTo(CellCentre(14, 3));
    DragTo(CellCentre(9, 3));
    Release({390, 290});
    EXPECT_EQ(Cells()[0], "........##");
    EXPECT_EQ(Cells()[3], ".........#");
    EXPECT_EQ(m_doc.Columns(), 10u);
    EXPECT_EQ(m_doc.Rows(), 6u);
    EXPECT_EQ(m_doc.modifiedMarks, 3);
}

// The release comes outside the view, where no handler hears of it: the next click is a
// click again, not part of the old stroke.
TEST_F(ViewDrag, AStrokeReleasedOutsideTheViewEndsThere) {
    Press(CellCentre(0, 2));
    DragTo(CellCentre(2, 2));
    Release({-30, 500});
    QTest::mouseMove(m_map.viewport(), CellCentre(7, 4));
    EXPECT_EQ(Cells()[4], "..........");
    QTest::mouseClick(m_map.viewport(), Qt::LeftButton, {}, CellCentre(7, 4));
    EXPECT_EQ(Cells()[2], "###.......");
    EXPECT_EQ(Cells()[4], ".......#..");
}

// A map started or enlarged (from the keyboard) while the button is held ends the stroke:
// further moves paint nothing, and the release is a click of its own.
TEST_F(ViewDrag, ANewOrEnlargedMapEndsTheStrokeHeldAcrossIt) {
    Press(CellCentre(0, 0));
    DragTo(CellCentre(2, 0));
    ASSERT_EQ(m_map.EnlargeMap(12, 6, RowAnchor::Bottom), GridResult::Ok);
    DragTo(CellCentre(2, 3));
    EXPECT_EQ(Cells()[3], "............");
    Press(CellCentre(0, 1));
    DragTo(CellCentre(3, 1));
    ASSERT_EQ(m_map.StartMap(m_tileset, kTile, kTile, 10, 6), GridResult::Ok);
    DragTo(CellCentre(6, 1));
    Release(CellCentre(6, 2));
    EXPECT_EQ(Cells(), (std::vector<std::string>{
                           "..........",
                           "..........",
                           "......#...",
                           "..........",
                           "..........",
                           "..........",
                       }));
}

TEST_F(ViewDrag, NoHeldTileAndNoDeleteModeDragsPaintNothing) {
    g_tileHeld = 0;
    for (const Qt::KeyboardModifiers keys :
         {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier},
          Qt::KeyboardModifiers{Qt::ControlModifier}}) {
        Press(CellCentre(1, 1), keys);
        DragTo(CellCentre(5, 4), keys);
        Release(CellCentre(5, 4), keys);
    }
    EXPECT_EQ(m_doc.modifiedMarks, 0);
}

struct RectangleCase {
    QPoint press, release;
};

TEST_F(ViewDrag, ShiftDragFillsTheRectangleInEachDirection) {
    const std::vector<std::string> filled{
        "..........", ".####.....", ".####.....", ".####.....", "..........", "..........",
    };
    const std::vector<RectangleCase> cases{
        {CellCentre(1, 1), CellCentre(4, 3)},
        {CellCentre(4, 3), CellCentre(1, 1)},
        {CellCentre(4, 1), CellCentre(1, 3)},
        {CellCentre(1, 3), CellCentre(4, 1)},
    };
    for (const RectangleCase& c : cases) {
        SetCells(std::vector<std::string>(6, ".........."));
        Press(c.press, Qt::ShiftModifier);
        DragTo((c.press + c.release) / 2, Qt::ShiftModifier);
        DragTo(c.release, Qt::ShiftModifier);
        EXPECT_EQ(m_doc.modifiedMarks, 0) << "filled before the release";
        Release(c.release, Qt::ShiftModifier);
        EXPECT_EQ(Cells(), filled) << c.press.x() << "," << c.press.y();
        EXPECT_EQ(m_doc.modifiedMarks, 12);
    }
}

TEST_F(ViewDrag, TheRectangleIsOutlinedWhileDraggingAndReachesOnlyToTheMapsEdge) {
    Press(CellCentre(1, 1), Qt::ShiftModifier);
    DragTo(CellCentre(4, 3), Qt::ShiftModifier);
    // The top edge over columns 2 and 3, where the hover outline (on row 3) is not.
    const auto redOnTopEdge = [this] {
        const QImage image = Paint(m_map, 400, 300);
        int red = 0;
        for (int x = 2 * kTile; x < 4 * kTile; ++x) red += image.pixel(x, kTile) == kRed;
        return red;
    };
    EXPECT_GT(redOnTopEdge(), kTile);
    // Beyond the map the rectangle stops at its last column and row.
    DragTo({380, 280}, Qt::ShiftModifier);
    Release({380, 280}, Qt::ShiftModifier);
    EXPECT_EQ(redOnTopEdge(), 0);
    EXPECT_EQ(Cells()[0], "..........");
    EXPECT_EQ(Cells()[1], ".#########");
    EXPECT_EQ(Cells()[5], ".#########");
    EXPECT_EQ(m_doc.Columns(), 10u);
}

TEST_F(ViewDrag, DeleteModeShiftDragErasesTheRectangle) {
    SetCells(std::vector<std::string>(6, "##########"));
    g_deleteMode = 1;
    Press(CellCentre(8, 4), Qt::ShiftModifier);
    DragTo(CellCentre(7, 5), Qt::ShiftModifier);
    Release(CellCentre(7, 5), Qt::ShiftModifier);
    EXPECT_EQ(Cells()[3], "##########");
    EXPECT_EQ(Cells()[4], "#######..#");
    EXPECT_EQ(Cells()[5], "#######..#");
}

TEST_F(ViewDrag, CtrlClickFillsTheClickedRegionBoundedByTheMap) {
    SetCells({
        "....#.....",
        "....#.....",
        "#####.....",
        "..........",
        "...##.....",
        "...#.#....",
    });
    HoldTile(2, 0);  // tile number 2, shown as '?'
    QTest::mouseClick(m_map.viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(1, 0));
    EXPECT_EQ(Cells()[0], "????#.....");
    EXPECT_EQ(Cells()[1], "????#.....");
    EXPECT_EQ(m_doc.modifiedMarks, 8);
    // The rest of the empty cells, around the walls but not through a corner.
    QTest::mouseClick(m_map.viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(9, 0));
    EXPECT_EQ(Cells(), (std::vector<std::string>{
                           "????#?????",
                           "????#?????",
                           "#####?????",
                           "??????????",
                           "???##?????",
                           "???#.#????",
                       }));
}

TEST_F(ViewDrag, CtrlClickOnTheHeldValueOrBesideTheMapChangesNothing) {
    SetCells({"##........"});
    QTest::mouseClick(m_map.viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(0, 0));
    QTest::mouseClick(m_map.viewport(), Qt::LeftButton, Qt::ControlModifier, {300, 50});
    EXPECT_EQ(m_doc.modifiedMarks, 0);
    EXPECT_FALSE(m_doc.IsModified());
    // In delete mode the same click empties the region.
    g_deleteMode = 1;
    QTest::mouseClick(m_map.viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(1, 0));
    EXPECT_EQ(Cells()[0], "..........");
}

// A stroke, a rectangle and a region fill each go back whole with one undo, and come again
// with one redo.
TEST_F(ViewDrag, EachGestureIsOneStepOfTheHistory) {
    const struct {
        const char* gesture;
        std::function<void()> act;
    } gestures[] = {
        {"stroke",
         [this] {
             Press(CellCentre(0, 0));
             DragTo(CellCentre(5, 0));
             DragTo(CellCentre(5, 3));
             Release(CellCentre(5, 3));
         }},
        {"rectangle",
         [this] {
             Press(CellCentre(7, 1), Qt::ShiftModifier);
             DragTo(CellCentre(9, 4), Qt::ShiftModifier);
             Release(CellCentre(9, 4), Qt::ShiftModifier);
         }},
        {"region fill",
         [this] {
             QTest::mouseClick(m_map.viewport(), Qt::LeftButton, Qt::ControlModifier,
                               CellCentre(2, 5));
         }},
    };
    for (const auto& g : gestures) {
        SCOPED_TRACE(g.gesture);
        const std::vector<std::string> before = Cells();
        g.act();
        const std::vector<std::string> after = Cells();
        ASSERT_NE(after, before);
        ASSERT_TRUE(m_doc.CanUndo());
        m_doc.Undo();
        EXPECT_EQ(Cells(), before);
        m_doc.Redo();
        EXPECT_EQ(Cells(), after);
    }
}

}  // namespace
