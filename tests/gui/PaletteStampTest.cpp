// Stamps from the palette: with any tool but the click tool a left drag over several tiles holds
// them as one stamp; the map pane's keys (also in the palette) mirror and turn it, D toggles the
// random mode, Esc lets go of one thing after another; the held-tile pane shows the stamp.

#include <QAction>
#include <QFile>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <vector>

#include "CommandTestSupport.h"
#include "TileStamp.h"
#include "resource.h"

namespace {

using namespace CommandTestSupport;

constexpr QRgb kHeldFrame = 0xff0078d7;  // the palette's frame around what is held
constexpr QRgb kHoverOutline = 0xffff0000;
constexpr TileFlips H = kFlipHorizontal;
constexpr TileFlips V = kFlipVertical;
constexpr TileFlips D = kFlipDiagonal;

// Row by row; every cell with the same flips.
TileStamp StampOf(uint32_t columns, uint32_t rows, const std::vector<int32_t>& values,
                  TileFlips flips = kNoFlips) {
    CellGrid cells = CellGrid::Of(columns, rows, values);
    for (uint32_t row = 0; row < rows; ++row) {
        for (uint32_t column = 0; column < columns; ++column)
            cells.SetFlipped(column, row, values[row * columns + column], flips);
    }
    return TileStamp(std::move(cells));
}

class PaletteStamp : public CommandTest {
protected:
    // Inside tile (column, row) of the 32 x 32 tiles, at the palette's 1:1 zoom.
    static QPoint TileAt(int column, int row) { return {column * 32 + 5, row * 32 + 7}; }

    void Press(QPoint at) { QTest::mousePress(Palette()->viewport(), Qt::LeftButton, {}, at); }
    void MoveHeld(QPoint to) {
        QWidget* viewport = Palette()->viewport();
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &move);
    }
    void DragPalette(QPoint from, QPoint to) {
        Press(from);
        MoveHeld(to);
        QTest::mouseRelease(Palette()->viewport(), Qt::LeftButton, {}, to);
    }
    void FocusPane(CView* pane) {
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        Frame()->SetActiveView(pane);
    }
    QImage ShownPalette() const { return Palette()->viewport()->grab().toImage(); }
    // The x of each pixel of the colour along a row of the shown palette.
    static std::vector<int> XsOf(const QImage& image, int y, QRgb colour) {
        std::vector<int> found;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) found.push_back(x);
        }
        return found;
    }
};

TEST_F(PaletteStamp, ADragWithTheBrushHoldsTheBlockBetweenItsEndsInAnyDirection) {
    StartMap(8, 4);
    ASSERT_TRUE(Command(ID_TOOL_BRUSH));
    const struct {
        const char* what;
        QPoint from, to;
        bool heldBefore;
        TileStamp held;  // 10 tiles a row
        int column, row;
    } cases[] = {
        {"down right, 2 x 2", TileAt(1, 0), TileAt(2, 1), false, StampOf(2, 2, {1, 2, 11, 12}), 1,
         0},
        {"up left, 3 x 2, a tile held before", TileAt(4, 1), TileAt(2, 0), true,
         StampOf(3, 2, {2, 3, 4, 12, 13, 14}), 2, 0},
        {"one row", TileAt(9, 1), TileAt(7, 1), false, StampOf(3, 1, {17, 18, 19}), 7, 1},
    };
    for (const auto& c : cases) {
        g_tileHeld = c.heldBefore ? 1 : 0;
        DragPalette(c.from, c.to);
        EXPECT_EQ(g_heldStamp, c.held) << c.what;
        EXPECT_EQ(g_tileHeld, 1) << c.what << ": held, not toggled";
        EXPECT_EQ(g_selTileCol, c.column) << c.what;
        EXPECT_EQ(g_selTileRow, c.row) << c.what;
        EXPECT_EQ(g_selTileset, 0) << c.what;
    }
}

// While the button is down the block shows as the hover outline; once held, the held frame goes
// around the whole block.
TEST_F(PaletteStamp, TheDraggedBlockIsOutlinedAndTheHeldFrameGoesAroundIt) {
    StartMap(8, 4);
    ASSERT_TRUE(Command(ID_TOOL_BRUSH));
    Press(TileAt(1, 0));
    MoveHeld(TileAt(2, 1));
    QImage shown = ShownPalette();
    // The block's left edge runs down the second row too; the tile under the pointer's own
    // outline would start at x = 64.
    bool leftEdge = false;
    for (int y = 33; y < 64; ++y) leftEdge = leftEdge || shown.pixel(32, y) == kHoverOutline;
    EXPECT_TRUE(leftEdge);
    QTest::mouseRelease(Palette()->viewport(), Qt::LeftButton, {}, TileAt(2, 1));

    shown = ShownPalette();
    const std::vector<int> frame = XsOf(shown, 48, kHeldFrame);  // across the second row
    ASSERT_FALSE(frame.empty());
    EXPECT_GE(frame.front(), 32);
    EXPECT_LE(frame.front(), 35) << "the block's left edge";
    EXPECT_GE(frame.back(), 92);
    EXPECT_LE(frame.back(), 95) << "the block's right edge";
    for (int x : frame) EXPECT_TRUE(x <= 35 || x >= 92) << x << ": no frame inside the block";
}

// With the click tool, and for a press and release on one tile with any tool, the release picks
// its tile and toggles the hold as it always did, and no stamp is held.
TEST_F(PaletteStamp, TheClickToolAndAReleaseOnThePressedTilePickOneTile) {
    StartMap(8, 4);
    const struct {
        const char* what;
        unsigned tool;
        QPoint from, to;
        bool heldBefore;
        int column, row;
        bool heldAfter;
    } cases[] = {
        {"click tool, a drag", ID_TOOL_CLICK, TileAt(1, 0), TileAt(2, 1), false, 2, 1, true},
        {"click tool, a drag, held before", ID_TOOL_CLICK, TileAt(1, 0), TileAt(3, 1), true, 3, 1,
         false},
        {"brush, one tile", ID_TOOL_BRUSH, TileAt(4, 0), QPoint(4 * 32 + 30, 20), false, 4, 0,
         true},
        {"brush, one tile, held before", ID_TOOL_BRUSH, TileAt(4, 0), TileAt(4, 0), true, 4, 0,
         false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Command(c.tool));
        g_tileHeld = c.heldBefore ? 1 : 0;
        g_heldStamp = StampOf(2, 1, {5, 6});
        DragPalette(c.from, c.to);
        EXPECT_TRUE(g_heldStamp.IsEmpty()) << c.what;
        EXPECT_EQ(g_tileHeld != 0, c.heldAfter) << c.what;
        EXPECT_EQ(g_selTileCol, c.column) << c.what;
        EXPECT_EQ(g_selTileRow, c.row) << c.what;
    }
    // The palette picks nothing in delete mode, a drag neither.
    ASSERT_TRUE(Command(ID_DELETE_MODE));
    g_tileHeld = 0;
    DragPalette(TileAt(6, 0), TileAt(7, 1));
    EXPECT_EQ(g_tileHeld, 0);
    EXPECT_TRUE(g_heldStamp.IsEmpty());
    EXPECT_EQ(g_selTileCol, 4);
}

// Tiles of a second tileset and of one cut with a margin and spacing hold their global ids.
TEST_F(PaletteStamp, ADragOnASecondTabWithMarginAndSpacingHoldsItsGlobalIds) {
    for (const char* name : {"two-tilesets.tmx", "plain.png", "framed.png"}) {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TESSARY_SOURCE_DIR "/tests/fixtures/tiled/tabs/") + name,
                        m_folder.filePath(name)))
            << name;
    }
    m_files.Choose(m_folder.filePath(QStringLiteral("two-tilesets.tmx")));
    ASSERT_TRUE(Command(ID_FILE_OPEN));
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    ASSERT_TRUE(Command(ID_TOOL_RECTANGLE_FILL));
    QTabBar* tabs = Palette()->TilesetTabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(Palette()->ShownTileset(), 1u);
    // 2 x 2 tiles of 4 x 4 pixels, a pixel of margin and of spacing; its first gid is 3.
    DragPalette(QPoint(7, 2), QPoint(2, 8));
    EXPECT_EQ(g_heldStamp, StampOf(2, 2, {2, 3, 4, 5}));
    EXPECT_EQ(g_selTileset, 1);
    EXPECT_EQ(g_selTileCol, 0);
    EXPECT_EQ(g_selTileRow, 0);
    // On the first tab, whose tiles lie side by side.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    DragPalette(QPoint(1, 1), QPoint(6, 2));
    EXPECT_EQ(g_heldStamp, StampOf(2, 1, {0, 1}));
    EXPECT_EQ(g_selTileset, 0);
}

// The keys act in the map pane and in the palette, where a drag leaves the focus.
TEST_F(PaletteStamp, TheKeysMirrorAndTurnTheHeldStampInBothPanes) {
    StartMap(8, 4);
    for (unsigned id : {ID_STAMP_FLIP_HORIZONTAL, ID_STAMP_TURN_CLOCKWISE})
        EXPECT_FALSE(IsEnabled(id)) << "nothing held";
    ASSERT_TRUE(Command(ID_TOOL_BRUSH));
    FocusPane(Palette());
    DragPalette(TileAt(1, 0), TileAt(2, 0));
    ASSERT_EQ(g_heldStamp, StampOf(2, 1, {1, 2}));
    const struct {
        CView* pane;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TileStamp held;
    } steps[] = {
        {Palette(), Qt::Key_X, {}, StampOf(2, 1, {2, 1}, H)},
        {MapView(), Qt::Key_Y, {}, StampOf(2, 1, {2, 1}, H | V)},
        // A quarter turn clockwise: the left cell goes on top, each cell's flips turned.
        {MapView(), Qt::Key_Z, {}, StampOf(1, 2, {2, 1}, V | D)},
        {Palette(), Qt::Key_Z, Qt::ShiftModifier, StampOf(2, 1, {2, 1}, H | V)},
    };
    for (const auto& s : steps) {
        FocusPane(s.pane);
        QTest::keyClick(s.pane, s.key, s.modifiers);
        EXPECT_EQ(g_heldStamp, s.held)
            << QKeySequence(s.key | s.modifiers).toString().toStdString();
    }

    // A single palette tile turns into a stamp of one cell with its flips.
    QTest::mouseClick(Palette()->viewport(), Qt::LeftButton, {}, TileAt(3, 1));
    QTest::mouseClick(Palette()->viewport(), Qt::LeftButton, {}, TileAt(3, 1));
    ASSERT_TRUE(g_heldStamp.IsEmpty());
    ASSERT_NE(g_tileHeld, 0);
    FocusPane(MapView());
    QTest::keyClick(MapView(), Qt::Key_X);
    EXPECT_EQ(g_heldStamp, StampOf(1, 1, {13}, H));
    ASSERT_TRUE(Command(ID_DELETE_MODE));
    EXPECT_FALSE(IsEnabled(ID_STAMP_FLIP_VERTICAL)) << "the eraser has nothing to mirror";
}

TEST_F(PaletteStamp, DTogglesTheRandomModeAndItsCheck) {
    EXPECT_FALSE(IsEnabled(ID_STAMP_RANDOM)) << "no tileset yet";
    StartMap(8, 4);
    FocusPane(MapView());
    for (int on : {1, 0, 1}) {
        QTest::keyClick(MapView(), Qt::Key_D);
        EXPECT_EQ(g_randomMode, on);
        Frame()->OnIdleUpdateCmdUI();
        EXPECT_EQ(ShownMenuItem(ID_STAMP_RANDOM)->isChecked(), on != 0);
    }
}

// Esc lets go of the held stamp, then clears the selection, then chooses the click tool.
TEST_F(PaletteStamp, EscLetsGoOfTheStampThenTheSelectionThenTheTool) {
    StartMap(8, 4);
    ASSERT_TRUE(Command(ID_TOOL_BRUSH));
    DragPalette(TileAt(1, 0), TileAt(2, 1));
    Doc()->Selection().Replace({1, 3, 0, 2});
    FocusPane(MapView());
    QTest::keyClick(MapView(), Qt::Key_Escape);
    EXPECT_TRUE(g_heldStamp.IsEmpty());
    EXPECT_EQ(g_tileHeld, 0);
    EXPECT_FALSE(Doc()->Selection().IsEmpty());
    EXPECT_EQ(MapView()->CurrentTool(), ToolKind::Brush);
    EXPECT_EQ(XsOf(ShownPalette(), 48, kHeldFrame), std::vector<int>{}) << "no frame left";

    QTest::keyClick(MapView(), Qt::Key_Escape);
    EXPECT_TRUE(Doc()->Selection().IsEmpty());
    EXPECT_EQ(MapView()->CurrentTool(), ToolKind::Brush);

    QTest::keyClick(MapView(), Qt::Key_Escape);
    EXPECT_EQ(MapView()->CurrentTool(), ToolKind::Click);
}

// The pane shows the stamp as the map would draw it: its cells in place, each tile flipped.
TEST_F(PaletteStamp, TheHeldPaneShowsTheFlippedStampsPicture) {
    // Two tiles, each of two halves: red | green, then blue | yellow.
    QImage image(64, 32, QImage::Format_RGB32);
    const QRgb halves[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) image.setPixel(x, y, halves[x / 16]);
    }
    m_tileset = m_folder.filePath(QStringLiteral("halves.bmp"));
    ASSERT_TRUE(image.save(m_tileset, "BMP"));
    StartMap(4, 2);
    ASSERT_TRUE(Command(ID_TOOL_BRUSH));
    DragPalette(TileAt(0, 0), TileAt(1, 0));
    ASSERT_TRUE(Command(ID_STAMP_FLIP_HORIZONTAL));

    EXPECT_TRUE(HeldPaneText().startsWith(QStringLiteral("2 × 1 图块")))
        << HeldPaneText().toStdString();
    const QImage shown = HeldPanePicture();
    ASSERT_FALSE(shown.isNull());
    const int height = Frame()->StatusBar().fontMetrics().height();
    EXPECT_EQ(shown.height(), height);
    EXPECT_EQ(shown.width(), 2 * height);
    // Mirrored: the second tile first, each tile's halves swapped.
    const QRgb expected[] = {halves[3], halves[2], halves[1], halves[0]};
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int x = (2 * quarter + 1) * shown.width() / 8;
        EXPECT_EQ(shown.pixel(x, height / 2), expected[quarter]) << quarter;
    }
}

}  // namespace

// The right button takes up tiles whatever the tool: a click the tile under it (held, never let
// go), a drag the block; delete mode ends, and the eraser pointer with it.
TEST_F(PaletteStamp, TheRightButtonTakesUpATileOrABlockWithAnyTool) {
    StartMap(8, 4);
    const auto rightDrag = [this](QPoint from, QPoint to) {
        QWidget* viewport = Palette()->viewport();
        QTest::mousePress(viewport, Qt::RightButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                         Qt::RightButton, {});
        QCoreApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, to);
    };
    for (unsigned tool : {ID_TOOL_CLICK, ID_TOOL_SELECT}) {
        ASSERT_TRUE(Command(tool));
        g_tileHeld = 1;
        g_heldStamp = StampOf(2, 1, {5, 6});
        rightDrag(TileAt(3, 1), TileAt(3, 1));
        EXPECT_TRUE(g_heldStamp.IsEmpty()) << tool;
        EXPECT_EQ(g_tileHeld, 1) << tool << ": held again, not let go";
        EXPECT_EQ(g_selTileCol, 3);
        EXPECT_EQ(g_selTileRow, 1);

        rightDrag(TileAt(2, 1), TileAt(1, 0));
        EXPECT_EQ(g_heldStamp, StampOf(2, 2, {1, 2, 11, 12})) << tool;
        EXPECT_EQ(g_tileHeld, 1);
    }
    ASSERT_TRUE(Command(ID_DELETE_MODE));
    rightDrag(TileAt(5, 0), TileAt(5, 0));
    EXPECT_EQ(g_deleteMode, 0);
    EXPECT_EQ(g_tileHeld, 1);
    EXPECT_EQ(g_selTileCol, 5);
    EXPECT_FALSE(Frame()->MenuAction(ID_DELETE_MODE)->isChecked());
}
