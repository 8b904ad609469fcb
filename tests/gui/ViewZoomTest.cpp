// Both views zoomed: the pointer hits the cell or tile that is drawn under it, the picture stays
// crisp, the outlines stay one pixel wide on the cells' edges, and printing is never zoomed.

#include <QPainter>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "CPrintInfo.h"
#include "ViewTestSupport.h"
#include "ZoomLevel.h"

namespace {

// 16 x 24 tiles, so that a mix-up of the axes shows.
constexpr int kTileWidth = 16;
constexpr int kTileHeight = 24;

class ViewZoom : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // 8 tiles to a row, 4 rows; a map of 12 x 8 cells.
        LoadTileset(MakeTilesetImage(128, 96, kTileWidth, kTileHeight));
        m_palette.ConfigurePalette(&m_tileset, kTileWidth, kTileHeight);
        ASSERT_EQ(m_map.StartMap(m_tileset, kTileWidth, kTileHeight, 12, 8), GridResult::Ok);
        Show();
    }
    static bool IsRed(QRgb pixel) { return pixel == kRed; }

    // Every red pixel lies on the border of rect, one pixel wide, and each side has some.
    static void ExpectRedOutlineOn(const QImage& image, const QRect& rect) {
        int top = 0, bottom = 0, left = 0, right = 0, elsewhere = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!IsRed(image.pixel(x, y))) continue;
                const bool inX = x >= rect.left() && x <= rect.right();
                const bool inY = y >= rect.top() && y <= rect.bottom();
                if (inX && y == rect.top()) {
                    ++top;
                } else if (inX && y == rect.bottom()) {
                    ++bottom;
                } else if (inY && x == rect.left()) {
                    ++left;
                } else if (inY && x == rect.right()) {
                    ++right;
                } else {
                    ++elsewhere;
                }
            }
        }
        EXPECT_GT(top, 0);
        EXPECT_GT(bottom, 0);
        EXPECT_GT(left, 0);
        EXPECT_GT(right, 0);
        EXPECT_EQ(elsewhere, 0);
    }
};

// Zooms 25, 100 and 300 % (scrolled at 300 %): a cell is 4 x 6, 16 x 24 or 48 x 72 device
// pixels. Each path that turns the pointer into a cell is taken at the middle of cell (5, 2)
// of the map and of tile (2, 1) of the palette.
struct ZoomCase {
    int percent;
    int cellWidth, cellHeight;
    QPoint scroll;
    std::string hint;  // the map pixel under the middle of cell (5, 2)
};

const ZoomCase kZoomCases[] = {
    {25, 4, 6, {0, 0}, "x=90,y=62"},
    {100, 16, 24, {0, 0}, "x=88,y=60"},
    {300, 48, 72, {96, 72}, "x=88,y=60"},
};

QPoint MiddleOf(const ZoomCase& c, int column, int row) {
    return QPoint(column * c.cellWidth + c.cellWidth / 2, row * c.cellHeight + c.cellHeight / 2) -
           c.scroll;
}

TEST_F(ViewZoom, PointerPathsHitTheCellDrawnUnderThePointer) {
    for (const ZoomCase& c : kZoomCases) {
        SCOPED_TRACE(c.percent);
        ZoomToPercent(m_map, c.percent);
        ZoomToPercent(m_palette, c.percent);
        m_map.ScrollToPosition(CPoint(c.scroll.x(), c.scroll.y()));
        m_palette.ScrollToPosition(CPoint(0, 0));  // a key zooms around the middle
        m_doc.ResizeGrid(GridKeep::Fresh, 12, 8, RowAnchor::Top);

        // The palette picks the tile under the pointer.
        ResetEditorState();
        QTest::mouseClick(m_palette.viewport(), Qt::LeftButton, {},
                          MiddleOf(c, 2, 1) + c.scroll);  // the palette is not scrolled
        EXPECT_EQ(g_selTileCol, 2);
        EXPECT_EQ(g_selTileRow, 1);
        ASSERT_TRUE(g_tileHeld);

        // A click paints the cell under it with tile 8 x 1 + 2.
        const QPoint middle = MiddleOf(c, 5, 2);
        QTest::mouseClick(m_map.viewport(), Qt::LeftButton, {}, middle);
        EXPECT_EQ(m_doc.Cell(5, 2), 10);
        EXPECT_EQ(m_doc.Cell(4, 2), kEmptyCell);
        EXPECT_EQ(m_doc.Cell(5, 1), kEmptyCell);

        // The hover outline lies on that cell's edges, one device pixel wide.
        QTest::mouseMove(m_map.viewport(), middle + QPoint(1, 0));
        const QRect cell(5 * c.cellWidth - c.scroll.x(), 2 * c.cellHeight - c.scroll.y(),
                         c.cellWidth, c.cellHeight);
        ExpectRedOutlineOn(PaintMap(m_map, 400, 300), cell);

        // With the brush, a stroke from cell (2, 4) to cell (5, 4) paints the four cells between.
        m_map.SelectTool(ToolKind::Brush);
        const QPoint from = MiddleOf(c, 2, 4), to = MiddleOf(c, 5, 4);
        QTest::mousePress(m_map.viewport(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, m_map.viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_map.viewport(), &move);
        QTest::mouseRelease(m_map.viewport(), Qt::LeftButton, {}, to);
        for (uint32_t column = 0; column < 7; ++column)
            EXPECT_EQ(m_doc.Cell(column, 4), column >= 2 && column <= 5 ? 10 : kEmptyCell)
                << column;

        // Shift+drag fills the rectangle from cell (7, 1) to cell (8, 3).
        const QPoint corner = MiddleOf(c, 7, 1), opposite = MiddleOf(c, 8, 3);
        QTest::mousePress(m_map.viewport(), Qt::LeftButton, Qt::ShiftModifier, corner);
        QMouseEvent across(QEvent::MouseMove, opposite, m_map.viewport()->mapToGlobal(opposite),
                           Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(m_map.viewport(), &across);
        QTest::mouseRelease(m_map.viewport(), Qt::LeftButton, Qt::ShiftModifier, opposite);
        for (uint32_t row = 0; row < 5; ++row) {
            for (uint32_t column = 6; column < 10; ++column) {
                const bool inside = column >= 7 && column <= 8 && row >= 1 && row <= 3;
                EXPECT_EQ(m_doc.Cell(column, row), inside ? 10 : kEmptyCell)
                    << column << "," << row;
            }
        }

        // Ctrl+click on cell (9, 1) fills the empty cells joined to it: all that are left.
        QTest::mouseClick(m_map.viewport(), Qt::LeftButton, Qt::ControlModifier, MiddleOf(c, 9, 1));
        EXPECT_EQ(m_doc.Cell(9, 1), 10);
        EXPECT_EQ(m_doc.Cell(11, 7), 10);
        EXPECT_EQ(m_doc.Cell(0, 0), 10);

        // The hint shows map pixels, whatever the zoom.
        g_showCoords = 1;
        QTest::mouseMove(m_map.viewport(), middle - QPoint(1, 0));
        QTest::mouseMove(m_map.viewport(), middle);
        EXPECT_EQ(m_map.ToolTip().ToolText(m_map.viewport(), CTessaryView::kCoordsToolId),
                  QString::fromStdString(c.hint));
        g_showCoords = 0;
    }
}

// Ctrl+wheel zooms the view under the pointer around it: the map pixel under the pointer stays
// there, step by step in and out again. The wheel alone scrolls and leaves the zoom.
TEST_F(ViewZoom, CtrlWheelKeepsTheMapPointUnderThePointer) {
    ASSERT_EQ(m_map.StartMap(m_tileset, kTileWidth, kTileHeight, 60, 40), GridResult::Ok);
    m_map.ScrollToPosition(CPoint(100, 150));
    const QPoint pointer(157, 93);
    const auto wheel = [&](int delta, Qt::KeyboardModifiers keys) {
        QWheelEvent event(pointer, m_map.viewport()->mapToGlobal(pointer), QPoint(),
                          QPoint(0, delta), Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_map.viewport(), &event);
    };
    const CPoint under = m_map.DocumentPointAt(CPoint(pointer.x(), pointer.y()));
    const std::vector<int> expected = {150, 200, 300, 200, 150, 100, 67};
    std::vector<int> seen;
    for (int delta : {120, 120, 120, -120, -120, -120, -120}) {
        wheel(delta, Qt::ControlModifier);
        seen.push_back(m_map.Zoom().Percent());
        if (m_map.Zoom().Percent() >= 100) {
            EXPECT_EQ(m_map.DocumentPointAt(CPoint(pointer.x(), pointer.y())), under)
                << m_map.Zoom().Percent();
        }
    }
    EXPECT_EQ(seen, expected);
    // Zoomed out, the pixel under the pointer is one of those the device pixel covers.
    const CPoint shrunk = m_map.DocumentPointAt(CPoint(pointer.x(), pointer.y()));
    EXPECT_LE(std::abs(shrunk.x - under.x), 1);
    EXPECT_LE(std::abs(shrunk.y - under.y), 1);
    // Half a notch from a touchpad does nothing until the other half comes.
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(m_map.Zoom().Percent(), 67);
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(m_map.Zoom().Percent(), 100);
    const int before = m_map.GetScrollPosition().y;
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(m_map.Zoom().Percent(), 100);
    EXPECT_GT(m_map.GetScrollPosition().y, before);
    // The palette zooms on its own, under the pointer.
    EXPECT_EQ(m_palette.Zoom().Percent(), 100);
    m_palette.resize(100, 60);  // smaller than the zoomed image, so that it can scroll
    const QPoint overPalette(40, 30);
    const CPoint imagePoint = m_palette.DocumentPointAt(CPoint(40, 30));
    QWheelEvent event(overPalette, m_palette.viewport()->mapToGlobal(overPalette), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_palette.viewport(), &event);
    EXPECT_EQ(m_palette.Zoom().Percent(), 150);
    EXPECT_EQ(m_palette.DocumentPointAt(CPoint(40, 30)), imagePoint);
    EXPECT_EQ(m_map.Zoom().Percent(), 100);
}

// The scroll range follows the zoomed size, and a zoom never leaves the view scrolled past it.
TEST_F(ViewZoom, ScrollSizesFollowTheZoomAndThePositionIsClamped) {
    ASSERT_EQ(m_map.StartMap(m_tileset, kTileWidth, kTileHeight, 100, 6), GridResult::Ok);
    ZoomToPercent(m_map, 200);
    EXPECT_EQ(m_map.GetDeviceTotalSize(), CSize(3200, 288));
    EXPECT_EQ(m_map.GetTotalSize(), CSize(1600, 144));  // logical: the map in pixels
    m_map.ScrollToPosition(CPoint(100000, 100000));
    EXPECT_EQ(m_map.GetScrollPosition(), CPoint(3200 - 400, 0));
    ZoomToPercent(m_map, 25);
    EXPECT_EQ(m_map.GetDeviceTotalSize(), CSize(400, 36));
    EXPECT_EQ(m_map.GetScrollPosition(), CPoint(0, 0));
    // A new map keeps the zoom.
    ASSERT_EQ(m_map.StartMap(m_tileset, 32, 32, 10, 10), GridResult::Ok);
    EXPECT_EQ(m_map.Zoom().Percent(), 25);
    EXPECT_EQ(m_map.GetDeviceTotalSize(), CSize(80, 80));
}

// A tileset pixel becomes a 3 x 3 block at 300 %: copied, never smoothed.
TEST_F(ViewZoom, At300PercentEachTilePixelIsACrispBlock) {
    m_doc.SetCell(0, 0, 9);
    m_doc.SetCell(1, 0, 30);
    ZoomToPercent(m_map, 300);
    m_map.ScrollToPosition(CPoint(0, 0));  // a key zooms around the middle
    const QImage shown = PaintMap(m_map, 96, 72);
    const QImage tiles = m_tileset.Image().convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < 72; ++y) {
        for (int x = 0; x < 96; ++x) {
            const int cell = x / 48;
            const int tile = cell == 0 ? 9 : 30;
            const QPoint source((tile % 8) * kTileWidth + (x % 48) / 3,
                                (tile / 8) * kTileHeight + y / 3);
            if (shown.pixel(x, y) != tiles.pixel(source) && ++wrong <= 3)
                ADD_FAILURE() << x << "," << y << std::hex << ": " << shown.pixel(x, y) << " not "
                              << tiles.pixel(source);
        }
    }
    EXPECT_EQ(wrong, 0);
}

class ShrunkPaint : public ViewZoom {
protected:
    // Tiles, tiles partly and wholly outside the 128 x 96 image, and empty cells.
    void SetUp() override {
        ViewZoom::SetUp();
        ASSERT_EQ(m_map.StartMap(m_tileset, kTileWidth, kTileHeight, 40, 30), GridResult::Ok);
        // 100 x 70: the last tile column and row lie partly outside.
        LoadTileset(MakeTilesetImage(100, 70, kTileWidth, kTileHeight));
        ASSERT_EQ(m_map.StartMap(m_tileset, kTileWidth, kTileHeight, 40, 30), GridResult::Ok);
        for (uint32_t row = 0; row < 30; ++row) {
            for (uint32_t column = 0; column < 40; ++column) {
                const uint32_t n = column * 7 + row * 13;
                m_doc.SetCell(column, row, n % 5 == 0 ? kEmptyCell : int32_t(n % 23));
            }
        }
    }
};

// At 25 % each device pixel shows the pixel of the 100 % picture under its centre (nearest
// neighbour); empty cells are drawn at their own size, white within a dotted blue outline.
TEST_F(ShrunkPaint, At25PercentTilesAreThe100PercentPictureScaledDown) {
    const QImage full = PaintMap(m_map, 40 * kTileWidth, 30 * kTileHeight);
    ZoomToPercent(m_map, 25);
    const QImage shrunk = PaintMap(m_map, 160, 180);
    int wrong = 0;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 160; ++x) {
            const int column = x / 4, row = y / 6;
            const QRgb shown = shrunk.pixel(x, y);
            QRgb expected = full.pixel(x * 4 + 2, y * 4 + 2);
            if (!HoldsTile(m_doc.Cell(uint32_t(column), uint32_t(row)))) {
                const bool border = x % 4 == 0 || x % 4 == 3 || y % 6 == 0 || y % 6 == 5;
                if (!border) expected = kWhite;
                if (border && shown == kBlue) expected = kBlue;  // a dot; the gaps are white
                if (border && shown != kBlue) expected = kWhite;
            }
            if (shown != expected && ++wrong <= 3)
                ADD_FAILURE() << x << "," << y << std::hex << ": " << shown << " not " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(shrunk.pixel(0, 0), kBlue) << "cell (0, 0) is empty: its outline starts there";
}

// The composed picture equals drawing every cell on its own, through clips cut anywhere, and
// through a painter, which has no pixels of its own to compose into.
TEST_F(ShrunkPaint, ComposedCellsEqualCellsDrawnOneByOne) {
    for (int percent : {25, 33, 50, 67}) {
        SCOPED_TRACE(percent);
        ZoomToPercent(m_map, percent);
        m_map.ScrollToPosition(CPoint(7, 5));
        const QImage composed = PaintMap(m_map, 400, 300);

        QImage oneByOne(400, 300, QImage::Format_ARGB32);
        oneByOne.fill(kSentinel);
        {
            QPainter painter(&oneByOne);
            CDC dc(&painter, oneByOne.rect());
            m_map.OnPrepareDC(&dc);
            m_map.OnDraw(&dc);
        }
        EXPECT_EQ(composed, oneByOne.convertToFormat(QImage::Format_RGB32));

        QImage pieces(400, 300, QImage::Format_RGB32);
        pieces.fill(kSentinel);
        for (const QRect& clip :
             {QRect(0, 0, 133, 300), QRect(133, 0, 267, 97), QRect(133, 97, 267, 203)}) {
            CDC dc(&pieces, QPoint(0, 0), clip);
            m_map.OnPrepareDC(&dc);
            m_map.OnDraw(&dc);
        }
        EXPECT_EQ(pieces, composed);
    }
}

// Printing and preview draw one unit per map pixel while the screen shows the map zoomed.
TEST_F(ViewZoom, PrintingIsNotZoomed) {
    m_doc.SetCell(0, 0, 3);
    m_doc.SetCell(2, 1, 12);
    const QImage unzoomed = PaintMap(m_map, 400, 300);
    for (int percent : {25, 300}) {
        ZoomToPercent(m_map, percent);
        m_map.ScrollToPosition(CPoint(10, 10));
        QImage page(400, 300, QImage::Format_ARGB32);
        page.fill(kSentinel);
        {
            QPainter painter(&page);
            CDC dc(&painter, page.rect());
            dc.SetPrinting(true);
            CPrintInfo info;
            m_map.OnPrepareDC(&dc, &info);
            m_map.OnDraw(&dc);
        }
        EXPECT_EQ(page.convertToFormat(QImage::Format_RGB32), unzoomed) << percent;
        EXPECT_NE(PaintMap(m_map, 400, 300), unzoomed) << "the screen is zoomed";
    }
}

}  // namespace
