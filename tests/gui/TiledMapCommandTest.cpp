// 打开文件... takes a Tiled map (TMX or TMJ, told by its content) whole: its layers and
// tilesets, no tileset or tile size asked; Save writes it back in its format keeping what the
// editor does not show; a damaged or hostile file is refused and the map on screen stays.

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "CommandTestSupport.h"
#include "MessageText.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;
using CommandTestSupport::MakeTileset;
using CommandTestSupport::ReadFile;
using CommandTestSupport::WriteFile;
using Icon = IUserDialogs::Icon;

constexpr int32_t E = kEmptyCell;
constexpr int kTile = 32;

// Two tile layers over two tilesets (the second with a margin of 1), and an object layer the
// editor keeps without showing it. The file names its image "wrong.name": told by content.
constexpr char kTwoLayers[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="32" tileheight="32" infinite="0" nextlayerid="4" nextobjectid="2">
 <tileset firstgid="1" name="plain" tilewidth="32" tileheight="32" tilecount="20" columns="10">
  <image source="tiles.bmp" width="320" height="64"/>
 </tileset>
 <tileset firstgid="21" name="framed" tilewidth="32" tileheight="32" margin="1" tilecount="2" columns="2">
  <image source="framed.png" width="66" height="34"/>
 </tileset>
 <layer id="1" name="ground" width="3" height="2">
  <data encoding="csv">1,2,3,0,0,0</data>
 </layer>
 <layer id="2" name="top" width="3" height="2">
  <data encoding="csv">0,0,22,21,0,0</data>
 </layer>
 <objectgroup id="3" name="spawns">
  <object id="1" name="start" x="8" y="8"/>
 </objectgroup>
</map>
)";

class TiledMap : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        QImage framed(66, 34, QImage::Format_RGB32);
        for (int y = 0; y < framed.height(); ++y)
            for (int x = 0; x < framed.width(); ++x) framed.setPixel(x, y, qRgb(x * 3, y * 7, 90));
        m_framed = framed;
        ASSERT_TRUE(framed.save(m_folder.filePath(QStringLiteral("framed.png")), "PNG"));
        m_map = WriteFile(m_folder, QStringLiteral("level.wrong-name"), kTwoLayers);
    }

    bool Open(const QString& path) {
        m_files.Choose(path);
        return Command(ID_FILE_OPEN);
    }
    std::vector<int32_t> LayerCells(std::size_t layer) const {
        return Doc()->Map().Layer(layer).Cells().ToVector();
    }
    // The map view's pixels at 1:1, as it paints them.
    QImage PaintedMap() const { return CommandTest::PaintedMap(3 * kTile, 2 * kTile); }
    void ExpectTheFixtureOnScreen() {
        const MapModel& map = Doc()->Map();
        ASSERT_EQ(map.LayerCount(), 2u);
        ASSERT_EQ(map.TilesetCount(), 2u);
        EXPECT_EQ(map.Layer(0).Name(), "ground");
        EXPECT_EQ(map.Layer(1).Name(), "top");
        EXPECT_EQ(LayerCells(0), (std::vector<int32_t>{0, 1, 2, E, E, E}));
        EXPECT_EQ(LayerCells(1), (std::vector<int32_t>{E, E, 21, 20, E, E}));
        EXPECT_EQ(map.TilesetAt(1).FirstGid(), 21u);
        EXPECT_EQ(map.TilesetAt(1).Margin(), 1u);
    }

    QImage m_framed;
    QString m_map;
};

TEST_F(TiledMap, OpensWholeWithoutDialogsDrawsEveryTilesetAndSavesBackKeepingTheRest) {
    ASSERT_TRUE(Open(m_map));
    EXPECT_TRUE(m_dialogs.Seen().empty()) << "no tileset or tile size dialog";
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    ExpectTheFixtureOnScreen();
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Doc()->GetPathName(), QFileInfo(m_map).absoluteFilePath().toStdString());

    // Cell (0, 1) shows tile 0 of the framed tileset, which starts inside its margin; cell
    // (0, 0) tile 0 of the plain one.
    const QImage shown = PaintedMap();
    const QImage plain(m_tileset);
    for (const QPoint at : {QPoint(0, 0), QPoint(7, 20), QPoint(31, 31)}) {
        EXPECT_EQ(shown.pixel(at.x(), kTile + at.y()), m_framed.pixel(1 + at.x(), 1 + at.y()));
        EXPECT_EQ(shown.pixel(at), plain.pixel(at));
    }

    // An edit of the active (bottom) layer, Save, and the file read again: the cells, layers and
    // tilesets, and the object layer the editor never showed.
    ASSERT_TRUE(Doc()->SetCell(1, 1, 4));
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_TRUE(m_user.m_questions.empty());
    const QByteArray saved = ReadFile(m_map);
    EXPECT_TRUE(saved.startsWith("<?xml")) << "written back as TMX";
    EXPECT_TRUE(saved.contains("<objectgroup")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("name=\"start\""));
    EXPECT_FALSE(Doc()->IsModified());

    ASSERT_TRUE(Open(m_map));
    const MapModel& map = Doc()->Map();
    ASSERT_EQ(map.LayerCount(), 2u);
    ASSERT_EQ(map.TilesetCount(), 2u);
    EXPECT_EQ(LayerCells(0), (std::vector<int32_t>{0, 1, 2, E, 4, E}));
    EXPECT_EQ(LayerCells(1), (std::vector<int32_t>{E, E, 21, 20, E, E}));
}

// Map text holds one layer and no flips: each loss asks, and any answer but Yes writes nothing.
TEST_F(TiledMap, SavingAsMapTextAsksForEachLossFirst) {
    ASSERT_TRUE(Open(m_map));
    ASSERT_TRUE(Doc()->SetCell(0, 1, 3, kFlipHorizontal));
    const std::string text = m_folder.filePath(QStringLiteral("flat.map")).toStdString();
    using Answer = IUserDialogs::Answer;
    const struct {
        std::vector<Answer> answers;
        bool written;
    } cases[] = {{{Answer::Cancel}, false},
                 {{Answer::Yes, Answer::Cancel}, false},
                 {{Answer::Yes, Answer::Yes}, true}};
    for (const auto& c : cases) {
        m_user.m_questions.clear();
        m_user.m_saveAsAnswers.push_back(text);
        for (const Answer answer : c.answers) m_user.m_answers.push_back(answer);
        Command(ID_FILE_SAVE_AS);
        ASSERT_EQ(m_user.m_questions.size(), c.answers.size());
        EXPECT_EQ(m_user.m_questions[0], MessageText::AskSaveOneLayer(2, "ground"));
        if (c.answers.size() > 1) {
            EXPECT_EQ(m_user.m_questions[1], MessageText::Shown(IDS_SAVE_LOSES_FLIPS));
        }
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(text)), c.written);
    }
    EXPECT_FALSE(ReadFile(QString::fromStdString(text)).startsWith("<")) << "map text";
}

TEST_F(TiledMap, AMissingTilesetImageIsToldOnceAndItsTilesDrawAsMissing) {
    ASSERT_TRUE(QFile::remove(m_folder.filePath(QStringLiteral("framed.png"))));
    ASSERT_TRUE(Open(m_map));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("framed.png"), std::string::npos) << Messages()[0];
    ExpectTheFixtureOnScreen();
    EXPECT_EQ(PaintedMap().pixel(5, kTile + 5), 0xffff00ffu);
}

// TMJ keeps no XML comments: saving as .tmj asks, a Cancel writes nothing, a Yes writes TMJ;
// Save then writes that file in its format again without asking.
TEST_F(TiledMap, SavingInAFormatThatLosesSomethingAsksFirst) {
    QByteArray commented(kTwoLayers);
    commented.replace("<objectgroup", "<!-- spawn points -->\n <objectgroup");
    ASSERT_TRUE(Open(WriteFile(m_folder, QStringLiteral("noted.tmx"), commented)));
    const std::string json = m_folder.filePath(QStringLiteral("noted.tmj")).toStdString();
    for (const IUserDialogs::Answer answer :
         {IUserDialogs::Answer::Cancel, IUserDialogs::Answer::Yes}) {
        m_user.m_questions.clear();
        m_user.m_saveAsAnswers.push_back(json);
        m_user.m_answers.push_back(answer);
        Command(ID_FILE_SAVE_AS);
        ASSERT_EQ(m_user.m_questions.size(), 1u);
        EXPECT_NE(m_user.m_questions[0].find("TMJ"), std::string::npos) << m_user.m_questions[0];
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(json)),
                  answer == IUserDialogs::Answer::Yes);
    }
    EXPECT_TRUE(ReadFile(QString::fromStdString(json)).startsWith("{"));
    EXPECT_EQ(Doc()->GetPathName(), json);
}

// Where TMJ would lose something the question offers TMX instead: Yes writes the TMJ, Cancel
// nothing, No opens Save As again on the TMX filter with the name made .tmx, and the TMX that
// dialog saves keeps all, asking nothing more.
TEST_F(TiledMap, TheLossesQuestionOffersTmxInstead) {
    QByteArray commented(kTwoLayers);
    commented.replace("<objectgroup", "<!-- spawn points -->\n <objectgroup");
    const QString opened = WriteFile(m_folder, QStringLiteral("noted.tmx"), commented);
    const std::string json = m_folder.filePath(QStringLiteral("noted.tmj")).toStdString();
    const std::string copy = m_folder.filePath(QStringLiteral("copy")).toStdString();
    using Answer = IUserDialogs::Answer;
    const struct {
        Answer answer;
        std::string written;  // empty: nothing
    } cases[] = {{Answer::Cancel, ""}, {Answer::No, copy + ".tmx"}, {Answer::Yes, json}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        ASSERT_TRUE(Open(opened));
        m_user.m_questions.clear();
        m_user.m_saveAsRequests.clear();
        m_user.m_saveAsAnswers.push_back(json);
        m_user.m_answers.push_back(c.answer);
        if (c.answer == Answer::No) m_user.m_saveAsAnswers.push_back(copy);
        Command(ID_FILE_SAVE_AS);
        ASSERT_EQ(m_user.m_questions.size(), 1u);
        EXPECT_EQ(m_user.m_questions[0], MessageText::TiledAskLossesOrTmx(
                                             "TMJ", MessageText::TiledLosesComments(1, "TMJ")));
        ASSERT_EQ(m_user.m_saveAsRequests.size(), c.answer == Answer::No ? 2u : 1u);
        if (c.answer == Answer::No) {
            EXPECT_EQ(m_user.m_saveAsRequests[1].selectedFilter, 2u) << "the TMX filter";
            EXPECT_EQ(m_user.m_saveAsRequests[1].proposedName,
                      m_folder.filePath(QStringLiteral("noted.tmx")).toStdString());
            EXPECT_TRUE(ReadFile(QString::fromStdString(copy + ".tmx")).contains("spawn points"));
        }
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(json)), c.answer == Answer::Yes);
        EXPECT_EQ(Doc()->GetPathName(), c.written.empty()
                                            ? QFileInfo(opened).absoluteFilePath().toStdString()
                                            : c.written);
        EXPECT_FALSE(Doc()->IsModified());
    }
}

// CSV holds one layer and no flips, as map text does: it asks the same, in its own name, and
// writes the active layer's cells. Save then writes that CSV again, asking again.
TEST_F(TiledMap, SavingAsCsvAsksForEachLossAndWritesTheActiveLayer) {
    ASSERT_TRUE(Open(m_map));
    ASSERT_TRUE(Doc()->SetCell(0, 1, 3, kFlipHorizontal));
    const QString csv = m_folder.filePath(QStringLiteral("flat.csv"));
    m_user.m_saveAsAnswers.push_back(csv.toStdString());
    for (int i = 0; i < 4; ++i) m_user.m_answers.push_back(IUserDialogs::Answer::Yes);
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    ASSERT_TRUE(Doc()->SetCell(2, 1, 6));
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_EQ(m_user.m_questions,
              (std::vector<std::string>{MessageText::AskSaveOneLayerAsCsv(2, "ground"),
                                        MessageText::Shown(IDS_CSV_LOSES_FLIPS),
                                        MessageText::AskSaveOneLayerAsCsv(2, "ground"),
                                        MessageText::Shown(IDS_CSV_LOSES_FLIPS)}));
    EXPECT_EQ(ReadFile(csv), "0,1,2\n3,-1,6\n");
    EXPECT_EQ(Doc()->GetPathName(), QFileInfo(csv).absoluteFilePath().toStdString());
}

// A Tiled map saved as map text is map text from then on: Save writes map text again (asking
// as map text asks), and a Save As TMX still writes all the first file held.
TEST_F(TiledMap, AfterASaveAsMapTextSaveWritesMapTextAndTmxStillKeepsAll) {
    ASSERT_TRUE(Open(m_map));
    const QString text = m_folder.filePath(QStringLiteral("flat.map"));
    m_user.m_saveAsAnswers.push_back(text.toStdString());
    m_user.m_answers.push_back(IUserDialogs::Answer::Yes);
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    ASSERT_TRUE(Doc()->SetCell(1, 1, 4));
    m_user.m_answers.push_back(IUserDialogs::Answer::Yes);
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_EQ(m_user.m_questions.size(), 2u);
    EXPECT_TRUE(ReadFile(text).startsWith("3|2")) << ReadFile(text).toStdString();
    EXPECT_TRUE(ReadFile(text).contains("05")) << "the edit, as map text";

    const QString again = m_folder.filePath(QStringLiteral("again.tmx"));
    m_user.m_saveAsAnswers.push_back(again.toStdString());
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    EXPECT_TRUE(ReadFile(again).contains("<objectgroup")) << ReadFile(again).toStdString();
    EXPECT_EQ(m_user.m_questions.size(), 2u) << "TMX keeps all";
}

// Saved into another folder, the map's tilesets, embedded and external, still name their
// images: opened from there, the map is drawn as before and nothing is missing.
TEST_F(TiledMap, SavedIntoAnotherFolderItsImagesStillLoad) {
    const QDir fixtures(QStringLiteral(TESSARY_SOURCE_DIR "/tests/fixtures/tiled/layers"));
    QDir folder(m_folder.path());
    ASSERT_TRUE(folder.mkpath(QStringLiteral("a")) && folder.mkpath(QStringLiteral("b/c")));
    for (const char* name : {"layers.tmx", "ground.bmp", "props.tsx", "props.bmp"}) {
        ASSERT_TRUE(QFile::copy(fixtures.filePath(QString::fromUtf8(name)),
                                folder.filePath(QStringLiteral("a/") + name)));
    }
    ASSERT_TRUE(Open(folder.filePath(QStringLiteral("a/layers.tmx"))));
    m_user.m_messages.clear();
    const QImage before = CommandTest::PaintedMap(3 * 4, 2 * 4);
    for (const char* target : {"b/c/moved.tmx", "b/moved.tmj"}) {
        SCOPED_TRACE(target);
        const QString moved = folder.filePath(QString::fromUtf8(target));
        m_user.m_saveAsAnswers.push_back(moved.toStdString());
        ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
        ASSERT_TRUE(Open(moved));
        EXPECT_TRUE(Messages().empty()) << Messages()[0];
        EXPECT_EQ(Doc()->Map().TilesetCount(), 2u);
        EXPECT_EQ(CommandTest::PaintedMap(3 * 4, 2 * 4), before);
    }
    EXPECT_TRUE(ReadFile(folder.filePath(QStringLiteral("b/c/moved.tmx")))
                    .contains("source=\"../../a/props.tsx\""));
}

// The companion's hostile and damaged files: the reader's message, and the edited map stays
// on screen with its cells.
TEST_F(TiledMap, AHostileOrDamagedFileIsRefusedAndTheMapOnScreenStays) {
    const char* const files[] = {"billion-laughs.tmx", "zlib-bomb.tmx", "truncated-base64.tmx",
                                 "size-overflow.tmx", "huge-layer.tmx"};
    StartMap(10, 6);
    ASSERT_TRUE(Doc()->SetCell(2, 3, 5));
    const std::vector<int32_t> before = Cells();
    for (const char* name : files) {
        SCOPED_TRACE(name);
        m_user.m_messages.clear();
        m_user.m_answers.push_back(IUserDialogs::Answer::No);  // the save prompt
        Open(QStringLiteral(TESSARY_SOURCE_DIR "/tests/fixtures/tmx/") + name);
        ASSERT_EQ(m_user.m_messages.size(), 1u);
        EXPECT_EQ(m_user.m_messages[0].icon, Icon::Error);
        EXPECT_EQ(Cells(), before);
        EXPECT_EQ(Doc()->Map().LayerCount(), 1u);
        EXPECT_EQ(MapView()->Columns(), 10u);
    }
}

// Tiled's other orientations open with their cells in the editor's grid and a note that says
// so; a save writes the orientation back.
TEST_F(TiledMap, AMapOfAnotherOrientationOpensSaysSoAndSavesItBack) {
    const QString map = m_folder.filePath(QStringLiteral("iso.tmj"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TESSARY_SOURCE_DIR "/tests/fixtures/tmx/isometric.tmj"), map));
    ASSERT_TRUE(QFile::setPermissions(map, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(Open(map));
    ASSERT_FALSE(m_user.m_messages.empty());
    EXPECT_EQ(m_user.m_messages[0].icon, Icon::Information);
    EXPECT_NE(m_user.m_messages[0].text.find(MessageText::TiledOrientationShownSquare("isometric")),
              std::string::npos)
        << m_user.m_messages[0].text;
    EXPECT_TRUE(Doc()->Map().HasCells());
    ASSERT_TRUE(Doc()->SetCell(0, 0, 0));
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_TRUE(ReadFile(map).contains("\"orientation\":\"isometric\""));
}

TEST_F(TiledMap, TiledsDesertExampleOpensWithItsExternalTileset) {
    const QString desert = QStringLiteral("/usr/share/doc/tiled/examples/desert.tmx");
    if (!QFileInfo::exists(desert)) GTEST_SKIP() << "Tiled's examples are not installed";
    const QString copy = m_folder.filePath(QStringLiteral("desert.tmx"));
    for (const char* name : {"desert.tmx", "desert.tsx", "tmw_desert_spacing.png"})
        ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/doc/tiled/examples/") + name,
                                m_folder.filePath(name)));
    ASSERT_TRUE(Open(copy));
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    const MapModel& map = Doc()->Map();
    ASSERT_EQ(map.TilesetCount(), 1u);
    EXPECT_EQ(map.TilesetAt(0).Margin(), 1u);
    EXPECT_EQ(map.TilesetAt(0).Spacing(), 1u);
    EXPECT_EQ(MapView()->Columns(), 40u);
    // The top-left cell's tile, taken from the image past the margin and spacing.
    const int32_t value = Doc()->Cell(0, 0);
    ASSERT_GE(value, 0);
    const Tileset& tileset = map.TilesetAt(0);
    const QImage image(m_folder.filePath(QStringLiteral("tmw_desert_spacing.png")));
    const TileSourceBlock source = tileset.Source(static_cast<uint32_t>(value));
    QImage shown(kTile, kTile, QImage::Format_RGB32);
    CDC dc(&shown, QPoint(0, 0), shown.rect());
    MapView()->OnPrepareDC(&dc);
    MapView()->OnDraw(&dc);
    EXPECT_EQ(shown.pixel(9, 13), image.pixel(int(source.x) + 9, int(source.y) + 13));
    // An edit saved back into Tiled's file, and read again whole.
    const int32_t painted = value == 0 ? 1 : 0;
    ASSERT_TRUE(Doc()->SetCell(39, 39, painted));
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_TRUE(ReadFile(copy).contains("source=\"desert.tsx\"")) << "the tileset stays external";
    ASSERT_TRUE(Open(copy));
    EXPECT_EQ(Doc()->Cell(0, 0), value);
    EXPECT_EQ(Doc()->Cell(39, 39), painted);
}

}  // namespace
