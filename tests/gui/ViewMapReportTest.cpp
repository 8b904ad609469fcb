#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

#include "ViewTestSupport.h"

namespace {

// Gathers the areas the viewport is asked to paint.
class PaintedAreas : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
    QRegion region;
};

}  // namespace

// The map view hears of every change of the document's map, whoever made it.
class ViewMapReport : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        Configure(10, 8);
        Show();
        m_map.viewport()->installEventFilter(&m_painted);
    }
    void TearDown() override {
        m_map.viewport()->removeEventFilter(&m_painted);
        ViewFixture::TearDown();
    }
    // The area painted after the change, once the first paint has come.
    QRegion PaintedAfter(const std::function<void()>& change) {
        QTest::qWait(20);
        m_painted.region = QRegion();
        change();
        EXPECT_TRUE(WaitFor([this] { return !m_painted.region.isEmpty(); }));
        QTest::qWait(20);
        return m_painted.region;
    }

    PaintedAreas m_painted;
};

// A cell changed in the document is painted again where it lies at the zoom, with a pixel to
// spare for the outlines, and no more; the same for an undone stroke's block.
TEST_F(ViewMapReport, ChangedCellsAreRepaintedWhereTheyLieAtTheZoom) {
    struct Case {
        int percent;
        QRect cell;  // cell (3, 2) on the screen
    };
    for (const Case c : {Case{100, QRect(48, 32, 16, 16)}, Case{200, QRect(96, 64, 32, 32)}}) {
        SCOPED_TRACE(c.percent);
        ZoomToPercent(m_map, c.percent);
        const int32_t value = c.percent;
        const QRect painted = PaintedAfter([&] { m_doc.SetCell(3, 2, value % 40); }).boundingRect();
        EXPECT_TRUE(painted.contains(c.cell));
        EXPECT_TRUE(c.cell.adjusted(-2, -2, 2, 2).contains(painted));
    }

    ZoomToPercent(m_map, 100);
    m_doc.BeginEdit(EditKind::Paint);
    m_doc.SetCell(1, 1, 2);
    m_doc.SetCell(2, 3, 2);
    m_doc.EndEdit();
    const QRect block(16, 16, 32, 48);
    const QRect painted = PaintedAfter([this] { ASSERT_TRUE(m_doc.Undo()); }).boundingRect();
    EXPECT_TRUE(painted.contains(block));
    EXPECT_TRUE(block.adjusted(-2, -2, 2, 2).contains(painted));
}

// A new size, from an enlargement or its undo, is taken by the view and painted whole.
TEST_F(ViewMapReport, ANewSizeIsTakenAndEverythingRepainted) {
    QRegion painted = PaintedAfter([this] {
        ASSERT_EQ(m_doc.ResizeGrid(GridKeep::Enlarge, 30, 25, RowAnchor::Top), GridResult::Ok);
    });
    EXPECT_EQ(m_map.Columns(), 30u);
    EXPECT_EQ(m_map.Rows(), 25u);
    EXPECT_EQ(m_map.GetTotalSize(), CSize(30 * kTile, 25 * kTile));
    // Scroll bars may have come: the viewport as it is now.
    EXPECT_EQ(painted.boundingRect(), m_map.viewport()->rect());

    painted = PaintedAfter([this] { ASSERT_TRUE(m_doc.Undo()); });
    EXPECT_EQ(m_map.Columns(), 10u);
    EXPECT_EQ(m_map.Rows(), 8u);
    EXPECT_EQ(m_map.GetTotalSize(), CSize(10 * kTile, 8 * kTile));
    EXPECT_TRUE(painted.boundingRect().contains(m_map.viewport()->rect()));
}

// The palette is painted again when the map's tileset changes, and not for its cells.
TEST_F(ViewMapReport, ThePaletteRepaintsForANewTilesetOnly) {
    PaintedAreas palettePainted;
    m_palette.viewport()->installEventFilter(&palettePainted);
    QTest::qWait(20);
    palettePainted.region = QRegion();
    PaintedAfter([this] { m_doc.SetCell(0, 0, 1); });
    EXPECT_TRUE(palettePainted.region.isEmpty());

    m_doc.UseTileset("tiles.bmp", {128, 64});
    EXPECT_TRUE(WaitFor([&] { return !palettePainted.region.isEmpty(); }));
    EXPECT_EQ(palettePainted.region.boundingRect(), m_palette.viewport()->rect());
    m_palette.viewport()->removeEventFilter(&palettePainted);
}
