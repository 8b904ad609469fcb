// The palette shows one tab for each of the map's tilesets when it has more than one: each
// tab shows its tileset cut with its margin and spacing, and a pick holds the tile's global id,
// which painting writes. 添加地图元集... adds a tileset after the others as one step of the
// history. With one tileset the palette is as it always was, without tabs.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTabBar>
#include <QTest>

#include "CBitmap.h"
#include "CommandTestSupport.h"
#include "MessageText.h"
#include "resource.h"

namespace {

using namespace CommandTestSupport;
using Icon = IUserDialogs::Icon;
using Answer = IUserDialogs::Answer;

constexpr int32_t E = kEmptyCell;
// The fixture's cells and tiles are 4 x 4; its framed tileset has a margin and spacing of 1.
constexpr int kSide = 4;
constexpr int kStep = kSide + 1;
constexpr uint32_t kFramedFirstGid = 3;
constexpr QRgb kHeldFrame = 0xff0078d7;  // the palette's frame around the held tile

QString FixtureFile(const char* name) {
    return QStringLiteral(TESSARY_SOURCE_DIR "/tests/fixtures/tiled/tabs/") + name;
}

// The image pixel of (x, y) inside tile (column, row) of the framed tileset.
QPoint FramedPixel(int column, int row, int x, int y) {
    return {1 + column * kStep + x, 1 + row * kStep + y};
}

class PaletteTabs : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        for (const char* name : {"two-tilesets.tmx", "plain.png", "framed.png"}) {
            ASSERT_TRUE(QFile::copy(FixtureFile(name), m_folder.filePath(name))) << name;
        }
        m_framed = QImage(FixtureFile("framed.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(m_framed.isNull());
    }

    void OpenTwoTilesets() {
        m_files.Choose(m_folder.filePath(QStringLiteral("two-tilesets.tmx")));
        ASSERT_TRUE(Command(ID_FILE_OPEN));
        ASSERT_TRUE(Messages().empty()) << Messages()[0];
        ASSERT_EQ(Doc()->Map().TilesetCount(), 2u);
    }
    QTabBar* Tabs() const { return Palette()->TilesetTabs(); }
    void ClickTab(int index) {
        QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(index).center());
    }
    // A release on the palette's image pixel, at the palette's 1:1 zoom.
    void ClickPalette(QPoint at) {
        QTest::mouseClick(Palette()->viewport(), Qt::LeftButton, {}, at);
    }
    void ClickMapCell(int column, int row) {
        QTest::mouseClick(MapView()->viewport(), Qt::LeftButton, {},
                          QPoint(column * kSide + 1, row * kSide + 2));
    }
    QImage ShownPalette() const { return Palette()->viewport()->grab().toImage(); }

    QImage m_framed;
};

// The palette of one tileset has no tabs and takes the whole pane, as it always did.
TEST_F(PaletteTabs, OneTilesetShowsNoTabsAndTheImageFromThePanesCorner) {
    StartMap(3, 2);
    EXPECT_FALSE(Tabs()->isVisible());
    EXPECT_EQ(Palette()->viewport()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(Palette()->height(), CMainFrame::kPaletteHeight);
    const QImage shown = ShownPalette();
    const QImage tileset(m_tileset);
    for (const QPoint at : {QPoint(0, 0), QPoint(37, 5), QPoint(319, 63)})
        EXPECT_EQ(shown.pixel(at), tileset.pixel(at)) << at.x() << "," << at.y();
}

TEST_F(PaletteTabs, ASecondTabShowsItsTilesetAndPicksAndPaintsItsGlobalIds) {
    OpenTwoTilesets();
    ASSERT_TRUE(Tabs()->isVisible());
    ASSERT_EQ(Tabs()->count(), 2);
    EXPECT_EQ(Tabs()->tabText(0), QStringLiteral("plain.png"));
    EXPECT_EQ(Tabs()->tabText(1), QStringLiteral("framed.png"));
    EXPECT_GE(Palette()->viewport()->geometry().top(), Tabs()->geometry().bottom());
    EXPECT_EQ(Palette()->height(), CMainFrame::kPaletteHeight);

    ClickTab(1);
    ASSERT_EQ(Palette()->ShownTileset(), 1u);
    EXPECT_EQ(Palette()->ImageWidth(), 11);
    const QImage shown = ShownPalette();
    for (const QPoint at : {QPoint(0, 0), FramedPixel(0, 0, 0, 0), FramedPixel(1, 1, 3, 3)})
        EXPECT_EQ(shown.pixel(at), m_framed.pixel(at)) << at.x() << "," << at.y();

    // Tile (0, 0) of the second tileset is its first gid; the pane and the palette's frame
    // show it, and a click into the map paints it.
    ClickPalette(FramedPixel(0, 0, 1, 1));
    ASSERT_NE(g_tileHeld, 0);
    EXPECT_EQ(g_selTileset, 1);
    const int32_t value = kFramedFirstGid - 1;
    EXPECT_EQ(HeldPaneText().toStdString(), MessageText::HeldTile(value));
    const QImage picture = HeldPanePicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2),
              m_framed.pixel(FramedPixel(0, 0, 2, 2)));
    EXPECT_EQ(ShownPalette().pixel(FramedPixel(0, 0, 1, 1)), kHeldFrame);

    ClickMapCell(2, 0);
    EXPECT_EQ(Doc()->Map().Layer(0).Cells().ToVector(), (std::vector<int32_t>{0, 1, value}));
    // Inside the pointer's outline around the cell.
    const QImage map = PaintedMap(3 * kSide, kSide);
    for (const QPoint at : {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(2, 2)})
        EXPECT_EQ(map.pixel(2 * kSide + at.x(), at.y()),
                  m_framed.pixel(FramedPixel(0, 0, at.x(), at.y())))
            << at.x() << "," << at.y();

    // The first tab shows the first tileset again, without the other tileset's held frame.
    ClickTab(0);
    EXPECT_EQ(Palette()->ShownTileset(), 0u);
    EXPECT_EQ(Palette()->ImageWidth(), 8);
    EXPECT_NE(ShownPalette().pixel(1, 1), kHeldFrame);
}

// The framed tileset's margin and spacing pick nothing; its tiles pick their own global ids.
TEST_F(PaletteTabs, TheMarginAndSpacingOfATabPickNothing) {
    OpenTwoTilesets();
    ClickTab(1);
    const struct {
        QPoint at;
        int32_t value;  // E: nothing picked
    } cases[] = {
        {{0, 0}, E},                                              // the margin
        {{5, 2}, E},                                              // the spacing between columns
        {{2, 5}, E},                                              // the spacing between rows
        {{10, 10}, E},                                            // the far margin
        {FramedPixel(1, 0, 0, 0), int32_t(kFramedFirstGid)},      // tile 1
        {FramedPixel(0, 1, 3, 3), int32_t(kFramedFirstGid) + 1},  // tile 2's far corner
        {FramedPixel(1, 1, 2, 1), int32_t(kFramedFirstGid) + 2},  // tile 3
    };
    for (const auto& c : cases) {
        g_tileHeld = 0;
        ClickPalette(c.at);
        EXPECT_EQ(g_tileHeld != 0, c.value != E) << c.at.x() << "," << c.at.y();
        if (c.value == E) continue;
        ClickMapCell(2, 0);
        EXPECT_EQ(Doc()->Cell(2, 0), c.value) << c.at.x() << "," << c.at.y();
    }
}

// A map of several tilesets saved as map text asks before it writes cells of the others,
// whose numbers would name tiles of the first when read again.
TEST_F(PaletteTabs, SavingCellsOfAnotherTilesetAsMapTextAsksFirst) {
    OpenTwoTilesets();
    const std::string text = m_folder.filePath(QStringLiteral("flat.map")).toStdString();
    m_user.m_saveAsAnswers.push_back(text);
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    EXPECT_TRUE(m_user.m_questions.empty()) << "only tiles of the first tileset";
    ASSERT_TRUE(QFile::remove(QString::fromStdString(text)));

    ASSERT_TRUE(Doc()->SetCell(2, 0, kFramedFirstGid - 1));
    for (const Answer answer : {Answer::Cancel, Answer::Yes}) {
        m_user.m_questions.clear();
        m_user.m_saveAsAnswers.push_back(text);
        m_user.m_answers.push_back(answer);
        Command(ID_FILE_SAVE_AS);
        ASSERT_EQ(m_user.m_questions.size(), 1u);
        EXPECT_EQ(m_user.m_questions[0], MessageText::Shown(IDS_SAVE_LOSES_TILESETS));
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(text)), answer == Answer::Yes);
    }
}

class AddTileset : public PaletteTabs {
protected:
    // 2 x 1 tiles of the map's 32 pixels inside a margin of 1.
    QString MakeFramedTileset() {
        QImage image(66, 34, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 3, y * 7, 90));
        const QString path = m_folder.filePath(QStringLiteral("extra.png"));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

TEST_F(AddTileset, FollowsOpenTilesetInTheFileMenuAndNeedsAMap) {
    const QList<QAction*> items = Frame()->Menus()[0]->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[0], Frame()->MenuAction(ID_OPEN_TILESET));
    EXPECT_EQ(items[1], Frame()->MenuAction(ID_ADD_TILESET));
    EXPECT_EQ(items[2], Frame()->MenuAction(ID_FILE_OPEN));
    EXPECT_FALSE(IsEnabled(ID_ADD_TILESET));
    StartMap(3, 2);
    EXPECT_TRUE(IsEnabled(ID_ADD_TILESET));
}

// The dialogs start from the map's cell size and no margin or spacing; the new tileset comes
// after the first one's 20 tiles and shows its own tab, until undone.
TEST_F(AddTileset, AddsATabAsOneStepOfTheHistory) {
    StartMap(3, 2);
    m_files.Choose(MakeFramedTileset());
    m_dialogs.Confirm({{IDC_TILE_MARGIN, QStringLiteral("1")}});
    ASSERT_TRUE(Command(ID_ADD_TILESET));
    const auto& fields = m_dialogs.Seen().back().fields;
    EXPECT_EQ(m_dialogs.Seen().back().templateId, IDD_ADDTILESET);
    EXPECT_EQ(fields.at(IDC_TILE_WIDTH), QStringLiteral("32"));
    EXPECT_EQ(fields.at(IDC_TILE_HEIGHT), QStringLiteral("32"));
    EXPECT_EQ(fields.at(IDC_TILE_MARGIN), QStringLiteral("0"));
    EXPECT_EQ(fields.at(IDC_TILE_SPACING), QStringLiteral("0"));
    EXPECT_TRUE(Messages().empty());

    const MapModel& map = Doc()->Map();
    const auto expectAdded = [&] {
        ASSERT_EQ(map.TilesetCount(), 2u);
        EXPECT_EQ(map.TilesetAt(1).FirstGid(), 21u);
        EXPECT_EQ(map.TilesetAt(1).Margin(), 1u);
        EXPECT_EQ(map.TilesetAt(1).Columns(), 2u);
        ASSERT_TRUE(Tabs()->isVisible());
        EXPECT_EQ(Tabs()->count(), 2);
        EXPECT_EQ(Tabs()->tabText(1), QStringLiteral("extra.png"));
        ASSERT_NE(Palette()->ImageOf(1), nullptr);
        EXPECT_EQ(Palette()->ImageOf(1)->Width(), 66);
    };
    expectAdded();
    EXPECT_EQ(Palette()->ShownTileset(), 1u) << "the new tab is shown";
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->UndoKind(), StepKind::AddTileset);

    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(map.TilesetCount(), 1u);
    EXPECT_FALSE(Tabs()->isVisible());
    EXPECT_EQ(Palette()->ShownTileset(), 0u);
    EXPECT_EQ(Palette()->viewport()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(Palette()->ImageOf(1), nullptr);
    EXPECT_FALSE(Doc()->IsModified());

    ASSERT_TRUE(Command(ID_EDIT_REDO));
    expectAdded();
    EXPECT_TRUE(Messages().empty());
}

// A tile held from the added tileset is let go when its undo takes the tileset away.
TEST_F(AddTileset, UndoLetsGoOfATileOfTheTilesetItTakesAway) {
    StartMap(3, 2);
    m_files.Choose(MakeFramedTileset());
    m_dialogs.Confirm({{IDC_TILE_MARGIN, QStringLiteral("1")}});
    ASSERT_TRUE(Command(ID_ADD_TILESET));
    ClickPalette(QPoint(40, 5));
    ASSERT_NE(g_tileHeld, 0);
    ASSERT_EQ(g_selTileset, 1);
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(g_tileHeld, 0);
    EXPECT_EQ(g_selTileset, 0);
}

// Each refused cut is told, the dialog comes back, and a cancel there leaves the map as it was.
TEST_F(AddTileset, BadValuesAreRefusedWithTheirReasonAndNothingChanges) {
    const struct {
        const char* what;
        std::map<unsigned, QString> fields;
        std::string why;
    } cases[] = {
        {"not the cell size",
         {{IDC_TILE_WIDTH, QStringLiteral("16")}},
         MessageText::TilesetNotCellSize(32, 32, 16, 32)},
        {"a margin leaving no whole tile",
         {{IDC_TILE_MARGIN, QStringLiteral("3")}},
         MessageText::TilesetNoWholeTile(66, 34, 32, 32, 3, 0)},
        {"a negative margin, read as a huge one",
         {{IDC_TILE_MARGIN, QStringLiteral("-1")}},
         MessageText::TilesetNoWholeTile(66, 34, 32, 32, UINT32_MAX, 0)},
    };
    StartMap(3, 2);
    const QString image = MakeFramedTileset();
    for (const auto& c : cases) {
        m_user.m_messages.clear();
        m_files.Choose(image);
        m_dialogs.Confirm(c.fields);
        m_dialogs.Cancel();
        Command(ID_ADD_TILESET);
        EXPECT_EQ(Messages(), std::vector<std::string>{MessageText::RefusedEnterAgain(c.why)})
            << c.what;
        EXPECT_EQ(Doc()->Map().TilesetCount(), 1u) << c.what;
        EXPECT_FALSE(Tabs()->isVisible()) << c.what;
        EXPECT_FALSE(Doc()->IsModified()) << c.what;
        EXPECT_FALSE(Doc()->CanUndo()) << c.what;
    }
}

// The image is checked as 打开地图元... checks it, with the loader's message.
TEST_F(AddTileset, AFileThatIsNoImageIsRefusedBeforeTheDialog) {
    StartMap(3, 2);
    const std::size_t dialogs = m_dialogs.Seen().size();
    m_files.Choose(WriteFile(m_folder, QStringLiteral("notes.png"), "not an image"));
    Command(ID_ADD_TILESET);
    EXPECT_TRUE(Said(MessageText::Shown(IDS_TILESET_LOAD_FAILED), Icon::Error))
        << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(m_dialogs.Seen().size(), dialogs) << "no cut dialog";
    EXPECT_EQ(Doc()->Map().TilesetCount(), 1u);
    EXPECT_FALSE(Doc()->IsModified());
}

}  // namespace

// A first tileset cut with a margin and a wide spacing has fewer tiles across than its width
// over the tile width: the held-tile pane names the tile that a click then paints.
TEST_F(PaletteTabs, TheHeldPaneNamesTheTileAFirstTilesetWithSpacingPaints) {
    const QString map = m_folder.filePath(QStringLiteral("spaced.tmx"));
    QFile file(map);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="2" height="1" tilewidth="3" tileheight="3">
 <tileset firstgid="1" name="framed" tilewidth="3" tileheight="3" spacing="3" margin="1" tilecount="4" columns="2">
  <image source="framed.png" width="11" height="11"/>
 </tileset>
 <layer id="1" name="ground" width="2" height="1"><data encoding="csv">1,1</data></layer>
</map>
)");
    file.close();
    m_files.Choose(map);
    ASSERT_TRUE(Command(ID_FILE_OPEN));
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    ClickPalette({2, 8});  // tile 2: the first of the second row
    ASSERT_NE(g_tileHeld, 0);
    QTest::mouseClick(MapView()->viewport(), Qt::LeftButton, {}, QPoint(4, 1));
    EXPECT_EQ(Doc()->Cell(1, 0), 2);
    EXPECT_EQ(HeldPaneText(), QStringLiteral("图块 2"));
}
