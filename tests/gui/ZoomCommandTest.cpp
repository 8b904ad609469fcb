// The zoom commands through the whole window: their keys and menu items act on the active pane,
// are enabled while it shows a tileset and can still zoom, and the status bar shows the zoom
// and the cell or tile under the pointer.

#include <QAction>
#include <QTest>

#include <string>

#include "AppTestSupport.h"
#include "CBitmap.h"
#include "CStatusBar.h"
#include "MessageText.h"
#include "ViewTestSupport.h"
#include "resource.h"

namespace {

class ZoomCommandTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
    // A 128 x 96 tileset of 16 x 24 tiles in both panes and a map of 30 x 20 cells.
    void ShowTileset() {
        const QString path = m_dir.filePath(QStringLiteral("tiles.bmp"));
        ASSERT_TRUE(MakeTilesetImage(128, 96, 16, 24).save(path, "BMP"));
        ASSERT_TRUE(m_tileset.LoadFromFile(path));
        Palette()->ConfigurePalette(&m_tileset, 16, 24);
        ASSERT_EQ(MapView()->StartMap(m_tileset, 16, 24, 30, 20), GridResult::Ok);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(Frame(), Qt::Key(key), modifiers);
    }
    QString ZoomPane() {
        Frame()->OnIdleUpdateCmdUI();
        return Frame()->StatusBar().IndicatorText(ID_INDICATOR_ZOOM);
    }

    QTemporaryDir m_dir;
    CBitmap m_tileset;
};

TEST_F(ZoomCommandTest, NothingToZoomBeforeATileset) {
    for (unsigned id : {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_RESET})
        EXPECT_FALSE(IsEnabled(id)) << id;
    Key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_FALSE(Command(ID_VIEW_ZOOM_IN));
    EXPECT_EQ(Palette()->Zoom().Percent(), 100);
    EXPECT_EQ(MapView()->Zoom().Percent(), 100);
}

// Every key of the table zooms the active pane only, one step at a time.
TEST_F(ZoomCommandTest, KeysZoomTheActivePane) {
    ShowTileset();
    ASSERT_EQ(Frame()->GetActiveView(), Palette());
    struct Press {
        int key;
        Qt::KeyboardModifiers modifiers;
        int percent;
    };
    const Press presses[] = {
        {Qt::Key_Equal, Qt::ControlModifier, 150},
        {Qt::Key_Plus, Qt::ControlModifier, 200},
        {Qt::Key_Equal, Qt::ControlModifier | Qt::ShiftModifier, 300},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 400},
        {Qt::Key_Minus, Qt::ControlModifier, 300},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 200},
        {Qt::Key_0, Qt::ControlModifier, 100},
    };
    for (const Press& press : presses) {
        Key(press.key, press.modifiers);
        EXPECT_EQ(Palette()->Zoom().Percent(), press.percent)
            << QKeySequence(press.key | press.modifiers).toString().toStdString();
    }
    EXPECT_EQ(MapView()->Zoom().Percent(), 100);

    Key(Qt::Key_F6, Qt::NoModifier);
    ASSERT_EQ(Frame()->GetActiveView(), MapView());
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(MapView()->Zoom().Percent(), 67);
    EXPECT_EQ(Palette()->Zoom().Percent(), 100);
}

// Enabled while the active pane can still go that way; at a limit the key does nothing.
TEST_F(ZoomCommandTest, MenuItemsAreEnabledUntilTheLimits) {
    ShowTileset();
    Frame()->SetActiveView(MapView());
    EXPECT_TRUE(IsEnabled(ID_VIEW_ZOOM_IN));
    EXPECT_TRUE(IsEnabled(ID_VIEW_ZOOM_OUT));
    EXPECT_FALSE(IsEnabled(ID_VIEW_ZOOM_RESET)) << "at 100 % already";
    while (IsEnabled(ID_VIEW_ZOOM_IN)) Frame()->MenuAction(ID_VIEW_ZOOM_IN)->trigger();
    EXPECT_EQ(MapView()->Zoom().Percent(), 800);
    EXPECT_TRUE(IsEnabled(ID_VIEW_ZOOM_RESET));
    const CPoint scroll = MapView()->GetScrollPosition();
    Key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(MapView()->Zoom().Percent(), 800);
    EXPECT_EQ(MapView()->GetScrollPosition(), scroll);
    while (IsEnabled(ID_VIEW_ZOOM_OUT)) Frame()->MenuAction(ID_VIEW_ZOOM_OUT)->trigger();
    EXPECT_EQ(MapView()->Zoom().Percent(), 25);
    Frame()->MenuAction(ID_VIEW_ZOOM_RESET)->trigger();
    EXPECT_EQ(MapView()->Zoom().Percent(), 100);
    EXPECT_EQ(Palette()->Zoom().Percent(), 100);
}

// The pane under the pointer, else the active one: its zoom, and what lies under the pointer.
TEST_F(ZoomCommandTest, StatusPaneShowsTheZoomAndTheCellUnderThePointer) {
    ShowTileset();
    Frame()->SetActiveView(MapView());
    Key(Qt::Key_Equal, Qt::ControlModifier);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    MapView()->ScrollToPosition(CPoint(0, 0));
    EXPECT_EQ(ZoomPane(), QStringLiteral("200%"));
    // Cells are 32 x 48 device pixels at 200 %.
    QTest::mouseMove(MapView()->viewport(), QPoint(12 * 32 + 5, 3 * 48 + 40));
    EXPECT_EQ(ZoomPane(), QString::fromStdString(MessageText::ZoomMapCell(200, 12, 3)));
    EXPECT_EQ(ZoomPane(), QStringLiteral("200%  列 12, 行 3"));
    // Tile (2, 1) of the palette, 8 to a row, at 100 %.
    QTest::mouseMove(Palette()->viewport(), QPoint(2 * 16 + 3, 24 + 5));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(MapView()->viewport(), &leave);
    EXPECT_EQ(ZoomPane(), QStringLiteral("100%  地图元 10"));
    QCoreApplication::sendEvent(Palette()->viewport(), &leave);
    EXPECT_EQ(ZoomPane(), QStringLiteral("200%"));
}

}  // namespace
