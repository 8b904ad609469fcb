// The views' answers to the mouse, driven with Qt Test as a user's pointer would.

#include <QMouseEvent>
#include <QScrollBar>

#include <vector>

#include "CScrollView.h"
#include "StringTable.h"
#include "ViewTestSupport.h"
#include "resource.h"

namespace {

class ViewMouse : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        Configure(10, 6);
        Show();
        m_doc.SetModifiedFlag(false);
        m_doc.modifiedMarks = 0;
    }
    void ClickMap(int x, int y) { QTest::mouseClick(m_map.viewport(), Qt::LeftButton, {}, {x, y}); }
    void ClickPalette(int x, int y) {
        QTest::mouseClick(m_palette.viewport(), Qt::LeftButton, {}, {x, y});
    }
    // As the window system reports one: press, release, press (a double click), release.
    static void DoubleClick(QWidget* widget, QPoint at) {
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    }
    // The tooltip hears of the pointer only through moves relayed after its tool exists,
    // so a hint needs two moves, as a real pointer always makes.
    void HoverMap(QPoint at) {
        QTest::mouseMove(m_map.viewport(), at - QPoint(1, 0));
        QTest::mouseMove(m_map.viewport(), at);
    }
    void HoldTile(int column, int row) {
        g_selTileCol = column;
        g_selTileRow = row;
        g_tileHeld = 1;
    }
};

TEST_F(ViewMouse, ReleaseWritesTheSelectedTileNumberIntoTheCellUnderThePointer) {
    HoldTile(3, 2);
    ClickMap(5 * kTile + 3, 4 * kTile + 15);
    EXPECT_EQ(m_doc.Cell(5, 4), 19);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_map.HoverPoint(), CPoint(5 * kTile + 3, 4 * kTile + 15));
}

TEST_F(ViewMouse, DeleteModeWritesEmptyEvenWhileATileIsHeld) {
    m_doc.SetCell(2, 2, 5);
    m_doc.SetModifiedFlag(false);
    HoldTile(1, 0);
    g_deleteMode = 1;
    ClickMap(2 * kTile, 2 * kTile);
    EXPECT_EQ(m_doc.Cell(2, 2), kEmptyCell);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ViewMouse, NoHeldTileAndNoDeleteModeWritesNothing) {
    g_selTileCol = 1;
    g_selTileRow = 1;
    ClickMap(20, 20);
    QTest::mouseMove(m_map.viewport(), {30, 30});
    EXPECT_EQ(m_doc.Cell(1, 1), kEmptyCell);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.modifiedMarks, 0);
    EXPECT_FALSE(m_map.HasHover());
}

TEST_F(ViewMouse, DoubleClickIsTwoReleasesOnTheSameCell) {
    HoldTile(0, 1);
    DoubleClick(m_map.viewport(), {20, 20});
    EXPECT_EQ(m_doc.Cell(1, 1), 8);
    EXPECT_EQ(m_doc.modifiedMarks, 2);
}

TEST_F(ViewMouse, ReleasesAndMovesBeyondTheGridChangeNothing) {
    HoldTile(0, 0);
    g_showCoords = 1;
    MoveTo(m_map, 20, 20);  // a hint at (20, 20) first
    ASSERT_TRUE(m_map.ToolTip().IsActive());
    const CPoint hover = m_map.HoverPoint();
    for (const QPoint p : {QPoint(10 * kTile, 5), QPoint(5, 6 * kTile), QPoint(390, 290)}) {
        ClickMap(p.x(), p.y());
        QTest::mouseMove(m_map.viewport(), p);
        EXPECT_EQ(m_map.HoverPoint(), hover) << p.x() << "," << p.y();
    }
    EXPECT_EQ(m_doc.modifiedMarks, 0);
    EXPECT_FALSE(m_map.ToolTip().IsActive());
}

TEST_F(ViewMouse, HintShowsTheMapPointWithTheScrollOffset) {
    ASSERT_EQ(m_map.StartMap(m_tileset, kTile, kTile, 100, 6), GridResult::Ok);
    m_map.ScrollToPosition(CPoint(40, 0));
    g_showCoords = 1;
    HoverMap({10, 5});
    EXPECT_EQ(m_map.ToolTip().ToolText(m_map.viewport(), CTessaryView::kCoordsToolId),
              QStringLiteral("x=50,y=5"));
    EXPECT_TRUE(m_map.ToolTip().IsActive());
    EXPECT_TRUE(WaitFor([&] { return m_map.ToolTip().CurrentText() == "x=50,y=5"; }));
}

TEST_F(ViewMouse, HintShowsTheTextOfTheLatestMoveAndPopsDownOnItsOwn) {
    g_showCoords = 1;
    HoverMap({10, 5});
    ASSERT_TRUE(WaitFor([&] { return m_map.ToolTip().IsShowing(); }));
    QTest::mouseMove(m_map.viewport(), {33, 44});
    EXPECT_EQ(m_map.ToolTip().CurrentText(), QStringLiteral("x=33,y=44"));
    // It pops down on its own after a second, and a click puts it away at once.
    EXPECT_TRUE(WaitFor([&] { return !m_map.ToolTip().IsShowing(); }));
    HoverMap({50, 40});
    ASSERT_TRUE(WaitFor([&] { return m_map.ToolTip().IsShowing(); }));
    QTest::mousePress(m_map.viewport(), Qt::RightButton, {}, {50, 40});
    EXPECT_FALSE(m_map.ToolTip().IsShowing());
}

// Once the pointer has left the view no hint may come up at its last position over the map,
// and one that is up goes away.
TEST_F(ViewMouse, HintIsPutAwayWhenThePointerLeavesTheView) {
    g_showCoords = 1;
    const auto leave = [this] {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(m_map.viewport(), &event);
    };
    HoverMap({10, 5});
    leave();  // before the hint's delay has run out
    QTest::qWait(m_map.ToolTip().GetDelayTime(TTDT_INITIAL) + 200);
    EXPECT_FALSE(m_map.ToolTip().IsShowing());

    HoverMap({30, 20});
    ASSERT_TRUE(WaitFor([&] { return m_map.ToolTip().IsShowing(); }));
    leave();
    EXPECT_FALSE(m_map.ToolTip().IsShowing());
    // Back over the map, the hint returns.
    HoverMap({40, 20});
    EXPECT_TRUE(WaitFor([&] { return m_map.ToolTip().CurrentText() == "x=40,y=20"; }));
}

// With the hints switched off no hint comes up any more, neither the one showing nor, after a
// rest of the pointer, one with the last position.
TEST_F(ViewMouse, HintOffShowsNoHint) {
    g_showCoords = 1;
    HoverMap({10, 5});
    ASSERT_TRUE(WaitFor([&] { return m_map.ToolTip().IsShowing(); }));
    g_showCoords = 0;
    HoverMap({60, 40});
    EXPECT_FALSE(m_map.ToolTip().IsShowing());
    QTest::qWait(m_map.ToolTip().GetDelayTime(TTDT_INITIAL) + 200);
    EXPECT_FALSE(m_map.ToolTip().IsShowing());
    // Switched on again, the hint tells the new position.
    g_showCoords = 1;
    HoverMap({70, 40});
    EXPECT_TRUE(WaitFor([&] { return m_map.ToolTip().CurrentText() == "x=70,y=40"; }));
}

TEST_F(ViewMouse, InitialUpdateSetsTheHintDelays) {
    EXPECT_TRUE(m_map.ToolTip().IsCreated());
    EXPECT_EQ(m_map.ToolTip().GetDelayTime(TTDT_RESHOW), 100);
    EXPECT_EQ(m_map.ToolTip().GetDelayTime(TTDT_AUTOPOP), 1000);
}

using PaletteMouse = ViewMouse;

TEST_F(PaletteMouse, FirstClickHoldsTheNextLetsGoAndATwoClickSwitch) {
    ClickPalette(70, 40);  // tile (4, 2) of 16-pixel tiles
    EXPECT_EQ(g_selTileCol, 4);
    EXPECT_EQ(g_selTileRow, 2);
    EXPECT_TRUE(g_tileHeld);
    QTest::mouseMove(m_palette.viewport(), {5, 5});
    EXPECT_EQ(m_palette.HoverPoint(), CPoint(70, 40));  // the outline stays while held
    ClickPalette(20, 5);
    EXPECT_EQ(g_selTileCol, 1);
    EXPECT_EQ(g_selTileRow, 0);
    EXPECT_FALSE(g_tileHeld);
    ClickPalette(20, 5);
    EXPECT_TRUE(g_tileHeld);
    // And the map then paints the tile picked last.
    ClickMap(5, 5);
    EXPECT_EQ(m_doc.Cell(0, 0), 1);
}

TEST_F(PaletteMouse, DoubleClickTogglesTheHoldTwice) {
    DoubleClick(m_palette.viewport(), {40, 20});
    EXPECT_EQ(g_selTileCol, 2);
    EXPECT_EQ(g_selTileRow, 1);
    EXPECT_FALSE(g_tileHeld);
}

TEST_F(PaletteMouse, DeleteModeAndPointsBeyondTheImageChangeNothing) {
    ClickPalette(200, 10);  // right of the 128 x 64 image
    ClickPalette(10, 64);   // just below it
    QTest::mouseMove(m_palette.viewport(), {130, 10});
    EXPECT_FALSE(g_tileHeld);
    EXPECT_EQ(g_selTileCol, -1);
    EXPECT_FALSE(m_palette.HasHover());
    g_deleteMode = 1;
    ClickPalette(10, 10);
    QTest::mouseMove(m_palette.viewport(), {12, 12});
    EXPECT_FALSE(g_tileHeld);
    EXPECT_EQ(g_selTileCol, -1);
    EXPECT_FALSE(m_palette.HasHover());
}

TEST_F(PaletteMouse, APartialTileSelectsTheColumnPastTheLastWholeOne) {
    // 120 pixels wide: seven whole 16-pixel tiles; x = 115 lies in the partial eighth.
    Configure(10, 6, 120, 56);
    ClickPalette(115, 3);
    EXPECT_EQ(g_selTileCol, 7);
    ClickMap(5, 5);  // the hold ended; click again to hold
    ClickPalette(115, 3);
    ClickMap(5, 5);
    EXPECT_EQ(m_doc.Cell(0, 0), 7);  // the first tile of the next row
}

TEST_F(PaletteMouse, ScrolledPaletteAddsTheScrollPosition) {
    LoadTileset(MakeTilesetImage(256, 600, kTile, kTile));
    m_palette.ConfigurePalette(&m_tileset, kTile, kTile);
    EXPECT_EQ(m_palette.GetTotalSize(), CSize(256, 600));
    EXPECT_EQ(m_palette.GetPageSize(), CSize(25, 60));
    EXPECT_EQ(m_palette.GetLineSize(), CSize(2, 6));
    m_palette.ScrollToPosition(CPoint(0, 300));
    ASSERT_EQ(m_palette.GetScrollPosition(), CPoint(0, 300));
    ClickPalette(3, 10);
    EXPECT_EQ(g_selTileRow, 310 / kTile);
}

using MapConfigure = ViewFixture;

TEST_F(MapConfigure, ScrollSizesFollowTheMap) {
    LoadTileset(MakeTilesetImage(128, 64, 32, 32));
    ASSERT_EQ(m_map.StartMap(m_tileset, 32, 32, 100, 6), GridResult::Ok);
    EXPECT_EQ(m_map.GetTotalSize(), CSize(3200, 192));
    EXPECT_EQ(m_map.GetPageSize(), CSize(320, 19));
    EXPECT_EQ(m_map.GetLineSize(), CSize(32, 1));
    EXPECT_EQ(m_doc.Columns(), 100u);
    // A click into the bar moves by a page, an arrow by a line.
    QScrollBar* bar = m_map.horizontalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(m_map.GetScrollPosition(), CPoint(320, 0));
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(m_map.GetScrollPosition(), CPoint(352, 0));
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(m_map.GetScrollPosition().x + m_map.viewport()->width(), 3200);
    // A new start goes back to the corner; the map it still shows keeps its scroll sizes.
    m_map.OnInitialUpdate();
    EXPECT_EQ(m_map.GetScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(m_map.GetTotalSize(), CSize(3200, 192));
    EXPECT_EQ(m_map.GetPageSize(), CSize(320, 19));
}

TEST_F(MapConfigure, EnlargesKeepingCellsAndRefusesToShrink) {
    Configure(3, 2);
    m_doc.SetCell(0, 0, 4);
    // Same size: nothing happens and nothing is said.
    EXPECT_EQ(m_map.EnlargeMap(3, 2, RowAnchor::Top), GridResult::Ok);
    EXPECT_TRUE(m_user.m_messages.empty());
    // Wider but shorter: refused whole, with the error message.
    EXPECT_EQ(m_map.EnlargeMap(5, 1, RowAnchor::Top), GridResult::WouldShrink);
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(m_user.m_messages[0].text, StringTable::LoadString(IDS_SHRINK_REFUSED));
    EXPECT_EQ(m_user.m_messages[0].icon, IUserDialogs::Icon::Error);
    EXPECT_EQ(m_map.Columns(), 3u);
    EXPECT_EQ(m_doc.Columns(), 3u);
    // Anchor 0: new rows above, the old cells at the bottom; the tile size is untouched.
    EXPECT_EQ(m_map.EnlargeMap(4, 5, RowAnchor::Bottom), GridResult::Ok);
    EXPECT_EQ(m_doc.Cell(0, 3), 4);
    EXPECT_EQ(m_map.TileWidth(), uint32_t(kTile));
    EXPECT_EQ(m_map.GetTotalSize(), CSize(4 * kTile, 5 * kTile));
}

TEST_F(MapConfigure, AGridTheDocumentRefusesLeavesThePreviousMapWhole) {
    Configure(3, 2);
    m_doc.SetCell(1, 1, 6);
    CBitmap other;
    EXPECT_EQ(m_map.StartMap(other, 8, 8, 1u << 15, 1u << 15), GridResult::TooLarge);
    EXPECT_EQ(m_map.EnlargeMap(1u << 15, 1u << 15, RowAnchor::Top), GridResult::TooLarge);
    EXPECT_EQ(m_map.Columns(), 3u);
    EXPECT_EQ(m_map.TileWidth(), uint32_t(kTile));
    EXPECT_EQ(m_doc.Cell(1, 1), 6);
    EXPECT_EQ(m_map.GetTotalSize(), CSize(3 * kTile, 2 * kTile));
}

// The commands refuse such sizes; should one get through, nothing divides by it.
TEST_F(MapConfigure, ATileSizeOfZeroDrawsAndClicksNothing) {
    LoadTileset(MakeTilesetImage(64, 64, kTile, kTile));
    ASSERT_EQ(m_map.StartMap(m_tileset, 0, 0, 3, 3), GridResult::Ok);
    m_palette.ConfigurePalette(&m_tileset, 0, 0);
    g_tileHeld = 1;
    for (CView* view : {static_cast<CView*>(&m_map), static_cast<CView*>(&m_palette)}) {
        MoveTo(*view, 5, 5);
        ReleaseAt(*view, 5, 5);
    }
    EXPECT_EQ(m_doc.modifiedMarks, 0);
    EXPECT_EQ(m_map.GetTotalSize(), CSize(0, 0));
    const QImage map = PaintMap(m_map, 32, 32);
    EXPECT_EQ(map.pixel(5, 5), kSentinel);
    const QImage palette = Paint(m_palette, 80, 80);
    EXPECT_EQ(palette.pixel(5, 5), m_tileset.Image().pixel(5, 5));
}

// A view that notes every button message its handlers hear, with its flags.
class ButtonRecordingView : public CView {
public:
    struct Heard {
        const char* handler;
        unsigned flags;
        CPoint point;
    };
    std::vector<Heard> heard;

    void OnDraw(CDC* /*pDC*/) override {}

protected:
    void OnLButtonDown(unsigned flags, CPoint point) override {
        heard.push_back({"LButtonDown", flags, point});
    }
    void OnLButtonUp(unsigned flags, CPoint point) override {
        heard.push_back({"LButtonUp", flags, point});
    }
    void OnRButtonDown(unsigned flags, CPoint point) override {
        heard.push_back({"RButtonDown", flags, point});
    }
    void OnRButtonUp(unsigned flags, CPoint point) override {
        heard.push_back({"RButtonUp", flags, point});
    }
};

// The right button has handlers of its own, and Alt comes with the flags as Shift and Ctrl do.
TEST(ViewButtons, TheRightButtonAndAltReachTheHandlers) {
    ButtonRecordingView view;
    view.resize(100, 80);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::AltModifier, {30, 20});
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier,
                      {40, 25});
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, {50, 30});
    ASSERT_EQ(view.heard.size(), 6u);
    const struct {
        const char* handler;
        unsigned flags;
        CPoint point;
    } expected[] = {
        {"RButtonDown", MK_RBUTTON | MK_ALT, {30, 20}},
        {"RButtonUp", MK_ALT, {30, 20}},
        {"LButtonDown", MK_LBUTTON | MK_ALT | MK_SHIFT, {40, 25}},
        {"LButtonUp", MK_ALT | MK_SHIFT, {40, 25}},
        {"RButtonDown", MK_RBUTTON, {50, 30}},
        {"RButtonUp", 0, {50, 30}},
    };
    for (std::size_t i = 0; i < view.heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(view.heard[i].handler, expected[i].handler);
        EXPECT_EQ(view.heard[i].flags, expected[i].flags);
        EXPECT_EQ(view.heard[i].point, expected[i].point);
    }
}

// The tools take no right button yet: a right click or drag over the map writes nothing.
TEST_F(ViewMouse, TheRightButtonWritesNothingWithAnyTool) {
    HoldTile(1, 0);
    for (const ToolKind tool :
         {ToolKind::Click, ToolKind::Brush, ToolKind::RectangleFill, ToolKind::RegionFill}) {
        m_map.SelectTool(tool);
        QTest::mousePress(m_map.viewport(), Qt::RightButton, {}, {20, 20});
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 40),
                         m_map.viewport()->mapToGlobal(QPointF(60, 40)), Qt::NoButton,
                         Qt::RightButton, {});
        QCoreApplication::sendEvent(m_map.viewport(), &move);
        QTest::mouseRelease(m_map.viewport(), Qt::RightButton, {}, {60, 40});
    }
    EXPECT_EQ(m_doc.modifiedMarks, 0);
}

TEST(ViewCommands, OnlyTheMapViewAnswersThePrintCommands) {
    CTessaryView map;
    CMapMetaView palette;
    for (unsigned id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW}) {
        EXPECT_TRUE(map.HasCommandHandler(id)) << id;
        EXPECT_FALSE(palette.HasCommandHandler(id)) << id;
    }
}

// Picking and painting with tiles whose width and height differ, from a tileset whose width
// is no multiple of the tile width.
TEST_F(ViewMouse, NonSquareTilesPickAndPaintTheCellUnderThePointer) {
    const struct {
        const char* name;
        int tileWidth, tileHeight, imageWidth, imageHeight;
        QPoint palettePoint;
        int column, row;  // of the tile picked
        QPoint mapPoint;
        uint32_t cellColumn, cellRow;
    } cases[] = {
        {"32 x 16", 32, 16, 120, 64, {70, 20}, 2, 1, {40, 50}, 1, 3},
        {"16 x 48", 16, 48, 100, 96, {20, 60}, 1, 1, {50, 100}, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEditorState();
        LoadTileset(MakeTilesetImage(c.imageWidth, c.imageHeight, c.tileWidth, c.tileHeight));
        m_palette.ConfigurePalette(&m_tileset, c.tileWidth, c.tileHeight);
        ASSERT_EQ(m_map.StartMap(m_tileset, c.tileWidth, c.tileHeight, 6, 4), GridResult::Ok);
        ClickPalette(c.palettePoint.x(), c.palettePoint.y());
        EXPECT_EQ(g_selTileCol, c.column);
        EXPECT_EQ(g_selTileRow, c.row);
        ClickMap(c.mapPoint.x(), c.mapPoint.y());
        const int perRow = c.imageWidth / c.tileWidth;
        EXPECT_EQ(m_doc.Cell(c.cellColumn, c.cellRow), c.row * perRow + c.column);
        // The grid ends at 6 x 4 cells of this size: one pixel beyond writes nothing.
        const int marks = m_doc.modifiedMarks;
        ClickMap(6 * c.tileWidth, 5);
        ClickMap(5, 4 * c.tileHeight);
        EXPECT_EQ(m_doc.modifiedMarks, marks);
        ClickMap(6 * c.tileWidth - 1, 4 * c.tileHeight - 1);
        EXPECT_EQ(m_doc.Cell(5, 3), c.row * perRow + c.column);
        // Enlarging keeps the tile size in the scroll size.
        ASSERT_EQ(m_map.EnlargeMap(7, 9, RowAnchor::Top), GridResult::Ok);
        EXPECT_EQ(m_map.GetTotalSize(), CSize(7 * c.tileWidth, 9 * c.tileHeight));
    }
}

}  // namespace
