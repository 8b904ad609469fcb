// What is held and where the keys go: the held-tile pane of the status bar follows the editor
// state, and the active pane carries the focus frame.

#include <QLabel>
#include <QTest>
#include <functional>

#include "CommandTestSupport.h"
#include "resource.h"

namespace {

using namespace CommandTestSupport;

// Drives the palette with real mouse clicks and reads the status bar's held-tile pane back as text
// and picture. Both reads run the frame's idle update first, so a click or command shows up
// without waiting for an idle moment. A map has to be started before a tile can be picked, and
// clicking the held tile again puts it down. The last test looks only at where the pane sits among
// its neighbours.
class HeldTile : public CommandTest {
protected:
    void ClickPaletteTile(int column, int row) {
        QTest::mouseClick(Palette()->viewport(), Qt::LeftButton, {},
                          QPoint(column * 32 + 5, row * 32 + 7));
    }
};

TEST_F(HeldTile, PaneShowsTheHeldTilesNumberAndPictureOrWhyThereIsNone) {
    EXPECT_EQ(HeldPaneText(), QStringLiteral("未选图块"));
    EXPECT_TRUE(HeldPanePicture().isNull());
    StartMap(8, 4);
    const QImage tileset(m_tileset);
    const struct {
        const char* step;
        std::function<void()> act;
        const char* text;
        bool picture;
    } steps[] = {
        {"a tileset, nothing picked", [] {}, "未选图块", false},
        {"picked (2, 1) of 10 a row", [&] { ClickPaletteTile(2, 1); }, "图块 12", true},
        {"delete mode on", [&] { ASSERT_TRUE(Command(ID_DELETE_MODE)); }, "删除模式", false},
        {"delete mode off", [&] { ASSERT_TRUE(Command(ID_DELETE_MODE)); }, "图块 12", true},
        {"put down", [&] { ClickPaletteTile(2, 1); }, "未选图块", false},
        {"picked (9, 0)", [&] { ClickPaletteTile(9, 0); }, "图块 9", true},
    };
    // The steps share one editor state, so their order matters: "put down" works only because tile
    // (2, 1) is still held. Its number is row * columns + column, 1 * 10 + 2 = 12.
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(HeldPaneText(), QString::fromUtf8(s.text)) << s.step;
        const QImage shown = HeldPanePicture();
        ASSERT_EQ(!shown.isNull(), s.picture) << s.step;
        if (!s.picture) continue;
        // The tile's own pixels at the pane's text height, square pixels kept.
        const int height = Frame()->StatusBar().fontMetrics().height();
        EXPECT_EQ(shown.height(), height) << s.step;
        EXPECT_EQ(shown.width(), height) << s.step;
        const int column = g_selTileCol, row = g_selTileRow;
        // Every tile is a single colour, so the two centres must match exactly despite the
        // scaling; for (2, 1) the tileset pixel is (80, 48).
        EXPECT_EQ(shown.pixel(height / 2, height / 2),
                  tileset.pixel(column * 32 + 16, row * 32 + 16))
            << s.step;
    }
}

TEST_F(HeldTile, PaneFollowsANewTilesetWithTheTileStillHeld) {
    StartMap(8, 4);
    ClickPaletteTile(2, 1);
    ASSERT_EQ(HeldPaneText(), QStringLiteral("图块 12"));
    // Five tiles a row: the same place in the palette is now tile 7, of other colours.
    m_tileset = MakeTileset(m_folder, QStringLiteral("narrow.bmp"), 160, 64, 32);
    // StartMap opens whatever m_tileset names, now the narrow image, where (2, 1) is 1 * 5 + 2 =
    // 7.
    StartMap(8, 4);
    EXPECT_EQ(HeldPaneText(), QStringLiteral("图块 7"));
    const QImage picture = HeldPanePicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(2, 2), QImage(m_tileset).pixel(2 * 32 + 16, 32 + 16));
}

TEST_F(HeldTile, PaneComesAfterTheLockKeyPanes) {
    const QList<QWidget*> panes =
        Frame()->StatusBar().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QLabel* scroll = nullptr;
    QWidget* held = nullptr;
    for (QWidget* pane : panes) {
        // A plain label with a minimum width counts as a lock-key pane, and the last match wins;
        // the held-tile pane is the one with labels nested inside.
        if (auto* label = qobject_cast<QLabel*>(pane);
            label && label->minimumWidth() > 0 && pane->findChildren<QLabel*>().isEmpty())
            scroll = label;
        if (!pane->findChildren<QLabel*>().isEmpty()) held = pane;
    }
    ASSERT_NE(held, nullptr);
    ASSERT_NE(scroll, nullptr);
    // Positions mean something only once the shown window has been laid out.
    Frame()->show();
    QApplication::processEvents();
    EXPECT_GT(held->geometry().left(), scroll->geometry().left());
}

}  // namespace
