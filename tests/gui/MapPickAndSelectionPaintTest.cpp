// The map view's marching outline of the selection and its hover outline of the held stamp,
// checked pixel by pixel; and picking from the map with the right button, through the whole
// application: what is held, the palette, the pane, the cursor and the toolbar.

#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <map>
#include <set>
#include <utility>

#include "CPrintInfo.h"
#include "CToolBar.h"
#include "CellSelection.h"
#include "CommandTestSupport.h"
#include "MessageText.h"
#include "TileStamp.h"
#include "ViewTestSupport.h"
#include "resource.h"

namespace {

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kRed = 0xffff0000;

// The outline's dash over a device position along an edge: four black, four white.
QRgb DashAt(int position, int phase) { return (position + phase) % 8 < 4 ? kBlack : kWhite; }

// The parts of a widget painted since the last look.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    QRegion Take() {
        QApplication::processEvents();
        return std::exchange(m_region, QRegion());
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) m_region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion m_region;
};

// Cells of 16 x 8 pixels, every one holding a tile of neither black nor white pixels.
class SelectionPaint : public ViewFixture {
protected:
    static constexpr uint32_t kWidth = 16;
    static constexpr uint32_t kHeight = 8;
    static constexpr uint32_t kColumns = 8;
    static constexpr uint32_t kRows = 6;

    void SetUp() override {
        ViewFixture::SetUp();
        LoadTileset(MakeTilesetImage(128, 64, kWidth, kHeight));
        m_palette.ConfigurePalette(&m_tileset, kWidth, kHeight);
        ASSERT_EQ(m_map.StartMap(m_tileset, kWidth, kHeight, kColumns, kRows), GridResult::Ok);
        for (uint32_t row = 0; row < kRows; ++row) {
            for (uint32_t column = 0; column < kColumns; ++column) m_doc.SetCell(column, row, 9);
        }
    }

    // Not a rectangle: a block with a hole, and a block joined at its corner.
    void SelectShape() {
        CellSelection& selection = m_doc.Selection();
        selection.Add({1, 5, 1, 4});
        selection.Subtract({2, 3, 2, 3});
        selection.Add({5, 7, 3, 5});
    }

    // Every device pixel the outline covers at the zoom, with the dash colours it may take
    // there: the one along a row, the one along a column, or either where two edges meet.
    std::map<std::pair<int, int>, std::set<QRgb>> OutlinePixels(int percent, int phase) const {
        std::map<std::pair<int, int>, std::set<QRgb>> pixels;
        const CellSelection& s = m_doc.Selection();
        const auto selected = [&](int64_t c, int64_t r) {
            return c >= 0 && r >= 0 && s.Contains(uint32_t(c), uint32_t(r));
        };
        const auto at = [&](int64_t cells, uint32_t size) {
            return int(cells * size * percent / 100);
        };
        for (uint32_t r = 0; r < kRows; ++r) {
            for (uint32_t c = 0; c < kColumns; ++c) {
                if (!selected(c, r)) continue;
                const int left = at(c, kWidth), right = at(c + 1, kWidth) - 1;
                const int top = at(r, kHeight), bottom = at(r + 1, kHeight) - 1;
                for (int x = left; x <= right; ++x) {
                    if (!selected(c, int64_t(r) - 1)) pixels[{x, top}].insert(DashAt(x, phase));
                    if (!selected(c, r + 1)) pixels[{x, bottom}].insert(DashAt(x, phase));
                }
                for (int y = top; y <= bottom; ++y) {
                    if (!selected(int64_t(c) - 1, r)) pixels[{left, y}].insert(DashAt(y, phase));
                    if (!selected(c + 1, r)) pixels[{right, y}].insert(DashAt(y, phase));
                }
            }
        }
        return pixels;
    }

    // The painted map against the same map painted without the selection: the outline's
    // pixels hold their dashes, and nothing else differs.
    void ExpectOutlineOnlyOnTheEdges(int percent) {
        SCOPED_TRACE(percent);
        ZoomToPercent(m_map, percent);
        const QImage shown = PaintMap(m_map, 400, 300);
        const CellSelection kept = m_doc.Selection();
        m_doc.Selection().Clear();
        const QImage plain = PaintMap(m_map, 400, 300);
        m_doc.Selection() = kept;
        const auto outline = OutlinePixels(percent, m_map.SelectionDashPhase());
        int blacks = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const auto found = outline.find({x, y});
                if (found == outline.end()) {
                    ASSERT_EQ(shown.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
                    continue;
                }
                ASSERT_EQ(found->second.count(shown.pixel(x, y)), 1u) << x << "," << y;
                blacks += shown.pixel(x, y) == kBlack;
            }
        }
        EXPECT_GT(blacks, int(outline.size()) / 4);
    }
};

TEST_F(SelectionPaint, DashesLieOnTheSelectionsEdgesOnePixelWideAtEveryZoom) {
    SelectShape();
    for (const int percent : {25, 100, 300}) ExpectOutlineOnlyOnTheEdges(percent);
}

TEST_F(SelectionPaint, AClipDrawsTheSameDashesAsTheWholeView) {
    SelectShape();
    ZoomToPercent(m_map, 300);
    const QImage whole = PaintMap(m_map, 400, 300);
    const QRect clip(70, 40, 90, 50);
    const QImage part = PaintMap(m_map, 400, 300, clip);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            ASSERT_EQ(part.pixel(x, y), clip.contains(x, y) ? whole.pixel(x, y) : kSentinel)
                << x << "," << y;
        }
    }
}

TEST_F(SelectionPaint, DashesMarchWhileShownAndStopWithoutASelection) {
    SelectShape();
    Show();
    m_map.viewport()->update();
    ASSERT_TRUE(WaitFor([&] { return m_map.SelectionMarching(); }));
    const int first = m_map.SelectionDashPhase();
    ASSERT_TRUE(WaitFor([&] { return m_map.SelectionDashPhase() != first; }));
    ExpectOutlineOnlyOnTheEdges(100);
    // Each step repaints the outline's own pixels, not the cells inside it.
    PaintedRegion painted(m_map.viewport());
    painted.Take();
    const int before = m_map.SelectionDashPhase();
    ASSERT_TRUE(WaitFor([&] { return m_map.SelectionDashPhase() != before; }));
    const QRegion step = painted.Take();
    EXPECT_TRUE(step.contains(QPoint(16, 8)));    // the top left corner of cell (1, 1)
    EXPECT_TRUE(step.contains(QPoint(111, 39)));  // the bottom right of cell (6, 4)
    EXPECT_FALSE(step.contains(QPoint(56, 28)));  // inside cell (3, 3)
    m_doc.Selection().Clear();
    m_map.Invalidate(false);
    EXPECT_TRUE(WaitFor([&] { return !m_map.SelectionMarching(); }));
    m_map.hide();
    m_doc.Selection().Add({0, 1, 0, 1});
    m_map.Invalidate(false);
    QTest::qWait(400);
    EXPECT_FALSE(m_map.SelectionMarching());
}

// A page at 1:1 goes through the screen's drawing, a smaller one through the composed image.
TEST_F(SelectionPaint, NotPrinted) {
    SelectShape();
    const auto printed = [&](QSize page) {
        QImage image(page, QImage::Format_RGB32);
        image.fill(kSentinel);
        QPainter painter(&image);
        CPrintInfo info;
        m_map.RenderPages(painter, page, info, [] {});
        return image;
    };
    const CellSelection kept = m_doc.Selection();
    for (const QSize page : {QSize(128, 48), QSize(64, 24)}) {
        m_doc.Selection() = kept;
        const QImage withSelection = printed(page);
        m_doc.Selection().Clear();
        EXPECT_EQ(withSelection, printed(page)) << page.width();
    }
}

// A 3 x 2 stamp held at cell (3, 2) covers cells 2 to 4 and 1 to 2: its middle cell is under
// the pointer.
using StampHover = ViewFixture;

TEST_F(StampHover, HoverOutlineCoversTheHeldStampPlacedAtThePointer) {
    Configure(6, 4);
    CellGrid cells;
    ASSERT_TRUE(cells.Reset(3, 2));
    g_heldStamp = TileStamp(std::move(cells));
    g_tileHeld = 1;
    Show();
    const auto outlineAt = [&](QPoint pointer) {
        QTest::mouseMove(m_map.viewport(), pointer);
        return PaintMap(m_map, 96, 64);
    };
    const QImage image = outlineAt({3 * kTile + 5, 2 * kTile + 5});
    for (const QPoint corner : {QPoint(32, 16), QPoint(79, 17), QPoint(32, 47)})
        EXPECT_EQ(image.pixel(corner), kRed) << corner.x() << "," << corner.y();
    EXPECT_NE(image.pixel(48, 32), kRed);  // the pointer's own cell has no outline of its own
    EXPECT_NE(image.pixel(80, 16), kRed);
    // At the corner the stamp reaches beyond the map, and the outline stops at its edge.
    const QImage corner = outlineAt({2, 2});
    EXPECT_EQ(corner.pixel(0, 0), kRed);
    EXPECT_EQ(corner.pixel(31, 0), kRed);
    EXPECT_EQ(corner.pixel(0, 15), kRed);
    EXPECT_NE(corner.pixel(32, 0), kRed);
    // Moving on repaints the stamp's old place and its new one.
    PaintedRegion painted(m_map.viewport());
    outlineAt({3 * kTile + 5, 2 * kTile + 5});
    painted.Take();
    outlineAt({5, 3 * kTile + 5});
    const QRegion moved = painted.Take();
    for (const QPoint at : {QPoint(32, 16), QPoint(79, 47), QPoint(0, 32), QPoint(31, 63)})
        EXPECT_TRUE(moved.contains(at)) << at.x() << "," << at.y();
    // A stamp taken up under a still pointer (a paste, a flip) is outlined where it is drawn;
    // the next move repaints all of that outline, not only the last pointer cell's.
    g_heldStamp = TileStamp();
    outlineAt({3 * kTile + 5, 2 * kTile + 5});
    CellGrid wide;
    ASSERT_TRUE(wide.Reset(3, 2));
    g_heldStamp = TileStamp(std::move(wide));
    PaintMap(m_map, 96, 64);
    painted.Take();
    outlineAt({5, 3 * kTile + 5});
    const QRegion after = painted.Take();
    for (const QPoint at : {QPoint(32, 16), QPoint(79, 47)})
        EXPECT_TRUE(after.contains(at)) << at.x() << "," << at.y();
    // In random mode each cell takes a tile of its own: the outline is the pointer's cell.
    g_randomMode = 1;
    const QImage random = outlineAt({3 * kTile + 5, 2 * kTile + 6});
    EXPECT_EQ(random.pixel(48, 32), kRed);
    EXPECT_NE(random.pixel(32, 16), kRed);
}

using namespace CommandTestSupport;

// The application's tileset: 32 x 32 tiles, ten to a row, the first tileset's gid 1.
class MapPick : public CommandTest {
protected:
    static constexpr int kTileSide = 32;

    static QPoint CellPoint(int column, int row) {
        return {column * kTileSide + 5, row * kTileSide + 7};
    }
    void RightClickCell(int column, int row, int side = kTileSide) {
        QTest::mouseClick(MapView()->viewport(), Qt::RightButton, {},
                          {column * side + 1, row * side + 2});
    }
    void RightDrag(QPoint from, QPoint to) {
        QTest::mousePress(MapView()->viewport(), Qt::RightButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, MapView()->viewport()->mapToGlobal(to),
                         Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(MapView()->viewport(), &move);
        m_duringDrag = PaintedMap(8 * kTileSide, 4 * kTileSide);
        QTest::mouseRelease(MapView()->viewport(), Qt::RightButton, {}, to);
    }
    bool DeleteModeChecked() {
        Frame()->OnIdleUpdateCmdUI();
        return Frame()->ToolBar().ButtonAction(ID_DELETE_MODE)->isChecked();
    }
    // The map as a pick is to leave it: its cells, its last step and its modified flag.
    struct Untouched {
        std::vector<int32_t> cells;
        const EditStep* lastStep;
        bool modified;
    };
    Untouched Now() const { return {Cells(), Doc()->History().NextUndo(), Doc()->IsModified()}; }
    void ExpectNothingWritten(const Untouched& before) {
        EXPECT_EQ(Cells(), before.cells);
        EXPECT_EQ(Doc()->History().NextUndo(), before.lastStep);
        EXPECT_EQ(Doc()->IsModified(), before.modified);
    }
    // Cell (column, row) holds (row * 8 + column) % 20.
    void StartFilledMap() {
        StartMap(8, 4);
        for (uint32_t row = 0; row < 4; ++row) {
            for (uint32_t column = 0; column < 8; ++column)
                Doc()->SetCell(column, row, int32_t(row * 8 + column) % 20);
        }
    }

    QImage m_duringDrag;
};

TEST_F(MapPick, RightClickOnATileHoldsItWithItsFlipsAndLeavesDeleteMode) {
    StartFilledMap();
    Doc()->SetCell(4, 1, 13, kFlipHorizontal | kFlipDiagonal);
    const Untouched before = Now();
    const struct {
        int column, row;
        int tileColumn, tileRow;
        TileStamp stamp;
    } cases[] = {
        {3, 1, 1, 1, TileStamp()},  // value 11: tile (1, 1) of ten to a row, no flips
        {4, 1, 3, 1, TileStamp::Single(13, kFlipHorizontal | kFlipDiagonal)},
        {2, 0, 2, 0, TileStamp()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(Command(ID_DELETE_MODE));
        ASSERT_TRUE(DeleteModeChecked());
        RightClickCell(c.column, c.row);
        EXPECT_EQ(g_tileHeld, 1);
        EXPECT_EQ(g_deleteMode, 0);
        EXPECT_FALSE(DeleteModeChecked());
        EXPECT_EQ(Frame()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(g_selTileset, 0);
        EXPECT_EQ(g_selTileCol, c.tileColumn);
        EXPECT_EQ(g_selTileRow, c.tileRow);
        EXPECT_EQ(g_heldStamp, c.stamp);
        EXPECT_EQ(HeldPaneText().toStdString(),
                  MessageText::HeldTile(c.tileRow * 10 + c.tileColumn));
        ExpectNothingWritten(before);
    }
}

TEST_F(MapPick, PaletteScrollsToThePickedTile) {
    StartFilledMap();
    ZoomToPercent(*Palette(), 800);
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    Palette()->ScrollToPosition(CPoint(0, 0));
    RightClickCell(7, 1);  // value 15: tile (5, 1), 2560 device pixels to the right at 800 %
    const CPoint scroll = Palette()->GetScrollPosition();
    const QRect tile(5 * kTileSide * 8, kTileSide * 8, kTileSide * 8, kTileSide * 8);
    const QRect shown(QPoint(scroll.x, scroll.y), Palette()->viewport()->size());
    // Taller than the pane: its top left corner comes in; as wide as the pane holds: all of it.
    ASSERT_LT(tile.width(), shown.width());
    ASSERT_GT(tile.height(), shown.height());
    EXPECT_GT(scroll.x, 0);
    EXPECT_TRUE(shown.contains(tile.topLeft()));
    EXPECT_TRUE(shown.contains(QPoint(tile.right(), tile.top())));
}

TEST_F(MapPick, ATileOfTheSecondTilesetShowsItsTab) {
    for (const char* name : {"two-tilesets.tmx", "plain.png", "framed.png"}) {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TESSARY_SOURCE_DIR "/tests/fixtures/tiled/tabs/") + name,
                        m_folder.filePath(name)));
    }
    m_files.Choose(m_folder.filePath(QStringLiteral("two-tilesets.tmx")));
    ASSERT_TRUE(Command(ID_FILE_OPEN));
    ASSERT_EQ(Doc()->Map().TilesetCount(), 2u);
    ASSERT_EQ(Palette()->ShownTileset(), 0u);
    // Value 5 is gid 6: the framed tileset's fourth tile, (1, 1) of two to a row.
    Doc()->SetCell(2, 0, 5);
    RightClickCell(2, 0, 4);
    EXPECT_EQ(g_selTileset, 1);
    EXPECT_EQ(g_selTileCol, 1);
    EXPECT_EQ(g_selTileRow, 1);
    EXPECT_EQ(Palette()->ShownTileset(), 1u);
    EXPECT_EQ(Palette()->TilesetTabs()->currentIndex(), 1);
    EXPECT_EQ(HeldPaneText().toStdString(), MessageText::HeldTile(5));
    // Back to the first tileset's tile: its tab follows too.
    RightClickCell(1, 0, 4);
    EXPECT_EQ(g_selTileset, 0);
    EXPECT_EQ(g_selTileCol, 1);
    EXPECT_EQ(Palette()->ShownTileset(), 0u);
    EXPECT_EQ(Doc()->Map().Layer(0).Cells().ToVector(), (std::vector<int32_t>{0, 1, 5}));
}

TEST_F(MapPick, RightClickOnAnEmptyCellHoldsTheEraser) {
    StartMap(8, 4);
    ASSERT_TRUE(Frame()->EraserCursorLoaded());
    const Untouched before = Now();
    RightClickCell(2, 2);
    EXPECT_EQ(g_deleteMode, 1);
    EXPECT_TRUE(DeleteModeChecked());
    EXPECT_EQ(Frame()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(HeldPaneText().toStdString(), MessageText::Shown(IDS_HELD_DELETE_MODE));
    ExpectNothingWritten(before);
    // Once more: still the eraser, not a toggle.
    RightClickCell(3, 2);
    EXPECT_EQ(g_deleteMode, 1);
}

// Whatever the tool: the rectangle tool would fill what the right button drags over.
TEST_F(MapPick, RightDragHoldsTheRegionAsTheStampAndShowsItsRectangle) {
    StartFilledMap();
    Doc()->SetCell(2, 1, 7, kFlipVertical);
    Doc()->SetCell(3, 2, kEmptyCell);
    ASSERT_TRUE(Command(ID_TOOL_RECTANGLE_FILL));
    ASSERT_TRUE(Command(ID_DELETE_MODE));
    const Untouched before = Now();
    // From the bottom right to the top left: cells 1 to 3 by 1 to 2.
    RightDrag(CellPoint(3, 2), CellPoint(1, 1));
    EXPECT_EQ(m_duringDrag.pixel(1 * kTileSide, 1 * kTileSide), kRed);
    EXPECT_EQ(m_duringDrag.pixel(4 * kTileSide - 1, 3 * kTileSide - 1), kRed);
    CellGrid expected;
    ASSERT_TRUE(expected.Reset(3, 2));
    for (uint32_t row = 0; row < 2; ++row) {
        for (uint32_t column = 0; column < 3; ++column) {
            const CellGrid& layer = Doc()->Grid();
            ASSERT_TRUE(expected.SetFlipped(column, row, layer.Get(column + 1, row + 1),
                                            layer.Flips(column + 1, row + 1)));
        }
    }
    EXPECT_EQ(g_heldStamp, TileStamp(std::move(expected)));
    EXPECT_EQ(g_heldStamp.Flips(1, 0), kFlipVertical);
    EXPECT_EQ(g_heldStamp.Value(2, 1), kEmptyCell);
    EXPECT_EQ(g_tileHeld, 1);
    EXPECT_EQ(g_deleteMode, 0);
    EXPECT_FALSE(DeleteModeChecked());
    ExpectNothingWritten(before);
    // The rectangle goes with the release.
    const QImage after = PaintedMap(8 * kTileSide, 4 * kTileSide);
    EXPECT_NE(after.pixel(1 * kTileSide, 1 * kTileSide), kRed);
}

TEST_F(MapPick, RightDragOverEmptyCellsHoldsTheEraser) {
    StartFilledMap();
    for (uint32_t column = 4; column < 7; ++column) Doc()->SetCell(column, 3, kEmptyCell);
    const Untouched before = Now();
    RightDrag(CellPoint(4, 3), CellPoint(6, 3));
    EXPECT_EQ(g_deleteMode, 1);
    EXPECT_TRUE(DeleteModeChecked());
    ExpectNothingWritten(before);
}

TEST_F(MapPick, LeftButtonClicksAsBeforeAfterAPick) {
    StartFilledMap();
    RightClickCell(3, 1);  // holds value 11
    ASSERT_EQ(g_tileHeld, 1);
    QTest::mouseClick(MapView()->viewport(), Qt::LeftButton, {}, CellPoint(6, 3));
    EXPECT_EQ(Doc()->Grid().Get(6, 3), 11);
    EXPECT_TRUE(IsEnabled(ID_EDIT_UNDO));
    // The palette's release still toggles the hold and picks the tile under it.
    QTest::mouseClick(Palette()->viewport(), Qt::LeftButton, {}, CellPoint(4, 0));
    EXPECT_EQ(g_tileHeld, 0);
    EXPECT_EQ(g_selTileCol, 4);
    QTest::mouseClick(Palette()->viewport(), Qt::LeftButton, {}, CellPoint(4, 0));
    EXPECT_EQ(g_tileHeld, 1);
}

}  // namespace
