// The map view's editing tools driven with Qt Test as a user's pointer would: the plain click
// that a first start uses, and the brush's strokes, rectangles and region fills.

#include <QFocusEvent>
#include <QMouseEvent>

#include <functional>
#include <string>
#include <vector>

#include "ViewTestSupport.h"

namespace {

// A 10 x 6 map of 16-pixel cells with tile 1 held, and the gestures of a pointer over it.
class MapGestures : public ViewFixture {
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
    // The red pixels on the top edge of a row from one column up to another: where a rectangle
    // pulled from that row is outlined, and the hover outline is not while the pointer is lower.
    static int RedOnTopEdge(const QImage& image, int row, int firstColumn, int endColumn) {
        int red = 0;
        for (int x = firstColumn * kTile; x < endColumn * kTile; ++x)
            red += image.pixel(x, row * kTile) == kRed;
        return red;
    }
    // Undoes every step the gestures left, counting them.
    int UndoAll() {
        int steps = 0;
        while (m_doc.Undo()) ++steps;
        return steps;
    }
};

// Drags with the brush, which keeps the gestures that were once the map's only ones.
class ViewDrag : public MapGestures {
protected:
    void SetUp() override {
        MapGestures::SetUp();
        m_map.SelectTool(ToolKind::Brush);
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

// The plain click, which a view uses until another tool is chosen.
using DefaultClick = MapGestures;

TEST_F(DefaultClick, AReleaseWritesOnlyItsCellAndTheDragBeforeItNothing) {
    EXPECT_EQ(m_map.CurrentTool(), ToolKind::Click);
    Press(CellCentre(1, 1));
    DragTo(CellCentre(3, 1));
    DragTo(CellCentre(4, 3));
    EXPECT_EQ(m_doc.modifiedMarks, 0) << "written before the release";
    EXPECT_EQ(RedOnTopEdge(Paint(m_map, 400, 300), 1, 2, 4), 0) << "an outline while dragging";
    Release(CellCentre(4, 3));
    EXPECT_EQ(Cells(), (std::vector<std::string>{
                           "..........",
                           "..........",
                           "..........",
                           "....#.....",
                           "..........",
                           "..........",
                       }));
    EXPECT_EQ(m_doc.modifiedMarks, 1);
    EXPECT_EQ(m_map.HoverPoint(), CPoint(CellCentre(4, 3).x(), CellCentre(4, 3).y()));
    EXPECT_EQ(UndoAll(), 1);
}

// Whatever keys are held, a click and a drag each write the one cell of their release: no
// rectangle, no region fill, no stroke.
TEST_F(DefaultClick, ShiftCtrlAndAltChangeNothing) {
    const struct {
        const char* keys;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"none", {}},
        {"Shift", Qt::ShiftModifier},
        {"Ctrl", Qt::ControlModifier},
        {"Alt", Qt::AltModifier},
        {"all three", Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        SetCells(std::vector<std::string>(6, ".........."));
        QTest::mouseClick(m_map.viewport(), Qt::LeftButton, c.modifiers, CellCentre(8, 0));
        Press(CellCentre(1, 1), c.modifiers);
        DragTo(CellCentre(6, 4), c.modifiers);
        Release(CellCentre(6, 4), c.modifiers);
        EXPECT_EQ(Cells(), (std::vector<std::string>{
                               "........#.",
                               "..........",
                               "..........",
                               "..........",
                               "......#...",
                               "..........",
                           }));
        EXPECT_EQ(m_doc.modifiedMarks, 2);
    }
}

// An erase marks the map modified as painting does, also where the cell was empty already.
TEST_F(DefaultClick, DeleteModeErasesTheReleaseCellAndMarksTheMapModified) {
    SetCells({"##########", "##########"});
    g_deleteMode = 1;
    Press(CellCentre(2, 0));
    DragTo(CellCentre(5, 1));
    Release(CellCentre(5, 1));
    EXPECT_EQ(Cells()[0], "##########");
    EXPECT_EQ(Cells()[1], "#####.####");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.UndoKind(), StepKind::Erase);
    m_doc.SetModifiedFlag(false);
    QTest::mouseClick(m_map.viewport(), Qt::LeftButton, {}, CellCentre(5, 4));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.modifiedMarks, 2);
}

TEST_F(DefaultClick, AReleaseWithNoPressInTheViewIsAClick) {
    Release(CellCentre(7, 2));
    EXPECT_EQ(Cells()[2], ".......#..");
    Release({300, 200});  // beside the map
    EXPECT_EQ(m_doc.modifiedMarks, 1);
}

// Every tool through the view: what one gesture leaves, and that one undo takes all of it back.
TEST_F(MapGestures, EachToolsGestureIsOneStepOfTheHistory) {
    const auto drag = [this](QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) {
        Press(from, keys);
        DragTo((from + to) / 2, keys);
        DragTo(to, keys);
        Release(to, keys);
    };
    const struct {
        const char* gesture;
        ToolKind tool;
        std::function<void()> act;
        std::vector<std::string> after;
    } cases[] = {
        {"click",
         ToolKind::Click,
         [&] { drag(CellCentre(1, 1), CellCentre(3, 2)); },
         {"..........", "..........", "...#......", "..........", "..........", ".........."}},
        {"brush stroke",
         ToolKind::Brush,
         [&] { drag(CellCentre(1, 1), CellCentre(5, 1)); },
         {"..........", ".#####....", "..........", "..........", "..........", ".........."}},
        {"brush Shift+drag",
         ToolKind::Brush,
         [&] { drag(CellCentre(1, 1), CellCentre(2, 2), Qt::ShiftModifier); },
         {"..........", ".##.......", ".##.......", "..........", "..........", ".........."}},
        {"brush Ctrl+click", ToolKind::Brush,
         [&] {
             QTest::mouseClick(m_map.viewport(), Qt::LeftButton, Qt::ControlModifier,
                               CellCentre(4, 4));
         },
         std::vector<std::string>(6, "##########")},
        {"rectangle fill",
         ToolKind::RectangleFill,
         [&] { drag(CellCentre(8, 5), CellCentre(6, 3)); },
         {"..........", "..........", "..........", "......###.", "......###.", "......###."}},
        {"region fill", ToolKind::RegionFill,
         [&] { QTest::mouseClick(m_map.viewport(), Qt::LeftButton, {}, CellCentre(0, 5)); },
         std::vector<std::string>(6, "##########")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        SetCells(std::vector<std::string>(6, ".........."));
        m_map.SelectTool(c.tool);
        c.act();
        EXPECT_EQ(Cells(), c.after);
        EXPECT_EQ(UndoAll(), 1);
        EXPECT_EQ(Cells(), std::vector<std::string>(6, ".........."));
    }
}

// A rectangle whose gesture ends away from its release is filled as its outline last stood: a
// release outside the view, a move that shows the release was lost, the keyboard taken by a
// dialog, another tool. The moves and the release after it write nothing more.
TEST_F(MapGestures, ARectangleEndedAwayFromItsReleaseIsFilledAsItsOutlineStood) {
    const struct {
        const char* end;
        std::function<void()> act;
    } ends[] = {
        {"release outside the view",
         [this] {
             Release({-30, 500});
         }},
        {"move with the button up",
         [this] {
             const QPoint at = CellCentre(8, 5);
             QMouseEvent move(QEvent::MouseMove, at, m_map.viewport()->mapToGlobal(at),
                              Qt::NoButton, Qt::NoButton, {});
             QCoreApplication::sendEvent(m_map.viewport(), &move);
         }},
        {"keyboard taken",
         [this] {
             QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QCoreApplication::sendEvent(&m_map, &out);
         }},
        {"another tool", [this] { m_map.SelectTool(ToolKind::Brush); }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.end);
        m_map.SelectTool(ToolKind::RectangleFill);
        Press(CellCentre(5, 3));
        DragTo(CellCentre(6, 4));
        ASSERT_GT(RedOnTopEdge(Paint(m_map, 400, 300), 3, 5, 6), 0) << "outlined while dragging";
        e.act();
        EXPECT_EQ(RedOnTopEdge(Paint(m_map, 400, 300), 3, 5, 6), 0);
        DragTo(CellCentre(9, 5));
        Release(CellCentre(6, 4));
        EXPECT_EQ(Cells(), (std::vector<std::string>{
                               "..........",
                               "..........",
                               "..........",
                               ".....##...",
                               ".....##...",
                               "..........",
                           }));
        EXPECT_EQ(UndoAll(), 1) << "a release on a filled cell changes nothing";
    }
}

// A new map, or one resized by an undo, gives the rectangle up: nothing is filled into it.
TEST_F(MapGestures, ANewOrResizedMapGivesTheRectangleUp) {
    m_map.SelectTool(ToolKind::RectangleFill);
    Press(CellCentre(7, 4));
    DragTo(CellCentre(9, 5));
    ASSERT_EQ(m_map.StartMap(m_tileset, kTile, kTile, 10, 6), GridResult::Ok);
    Release({-30, 500});
    EXPECT_EQ(m_doc.modifiedMarks, 0);

    ASSERT_EQ(m_map.EnlargeMap(12, 8, RowAnchor::Top), GridResult::Ok);
    Press(CellCentre(10, 6));
    DragTo(CellCentre(11, 7));
    ASSERT_TRUE(m_doc.Undo());  // back to 10 x 6, the rectangle beyond it; the map reports it
    Release({-30, 500});
    EXPECT_EQ(m_doc.Columns(), 10u);
    EXPECT_EQ(Cells(), std::vector<std::string>(6, ".........."));
}

}  // namespace
