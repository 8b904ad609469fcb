/*
 * Checks that a map with unsaved changes is kept aside on disk while the editor runs, and that a
 * later start offers it back, discards it or reports it damaged. The KeepAside tests start the
 * program first and then watch the keeper's file appear, change and go. The Restore fixtures work
 * the other way round: KeepCrashedMap plants a file without an owner and queues the user's
 * answers, then the base SetUp starts the program, so the question is already answered when a test
 * body begins. EarlierContents does the same for a map file cut short during a save, but leaves
 * the start to each test.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CEarlierCopy.h"
#include "CRecoveryKeeper.h"
#include "CRecoverySlot.h"
#include "CommandTestSupport.h"
#include "DiskFaults.h"
#include "FileError.h"
#include "KeptMap.h"
#include "RecoveryFile.h"
#include "resource.h"

namespace {

using namespace std::chrono_literals;
using CommandTestSupport::CommandTest;
using CommandTestSupport::MakeTileset;
using CommandTestSupport::ReadFile;
using Answer = IUserDialogs::Answer;
using Icon = IUserDialogs::Icon;

// Stands for an empty cell in the cell lists below, so that the few painted tiles stand out.
constexpr int32_t E = kEmptyCell;
// The kept map of the Restore tests as a save writes it.
const QByteArray kSavedKeptMap("5|3\r\n01|00|00|00|00\r\n00|00|05|00|00\r\n00|00|00|00|00");

// Processes events until done() holds or a few seconds have passed.
bool WaitFor(const std::function<bool()>& done) {
    // The keeper works on a timer, so events have to be processed here or its file would never
    // appear. done() is called once more after the loop, even when it has just held, so it must be
    // repeatable and give the same answer again.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return done();
}

bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

// A map of one layer and one tileset cut into tiles of the cell size, as the editor keeps one.
KeptMap OneLayerMap(const std::string& tilesetPath, uint32_t tileWidth, uint32_t tileHeight,
                    CellGrid cells) {
    // The counts are read from the grid before it is moved into the layer; after the move they
    // could no longer be relied on. The image size is left at its default and the tile numbers
    // start at 1.
    KeptMap map;
    map.tileWidth = tileWidth;
    map.tileHeight = tileHeight;
    map.columns = cells.Columns();
    map.rows = cells.Rows();
    map.tilesets.emplace_back(tilesetPath, PixelSize{}, TileCut{tileWidth, tileHeight}, 1);
    map.layers.emplace_back("", std::move(cells));
    return map;
}

// The folder the program keeps unsaved maps in, below the test's state folder.
std::string RecoveryFolder(const ScopedStateFolder& state) {
    // Tests look for kept files here and also plant their own, so this has to be the path the
    // program builds for itself. KeepsTheUnsavedMapWithItsTilesetAndTileSize checks that the
    // keeper's path begins with it.
    return state.Path().toStdString() + "/" + "应用程序向导生成的本地应用程序/" +
           TextOf(AFX_IDS_APP_TITLE);
}

// The running editor with its keeper set to a very short interval, for tests that paint and then
// watch the kept file.
class KeepAside : public CommandTest {
protected:
    // The keeper belongs to the running program, so it can be asked for only after the base SetUp.
    // With 20 ms between keeps the tests wait for moments instead of the program's usual interval.
    void SetUp() override {
        CommandTest::SetUp();
        ASSERT_NE(Keeper(), nullptr);
        Keeper()->SetInterval(20ms);
    }

    CRecoveryKeeper* Keeper() { return App().GetRecoveryKeeper(); }
    std::string KeptPath() { return Keeper()->FilePath(); }

    // A 10 x 6 map with two tiles painted, kept aside.
    void PaintAndKeep() {
        // The file's existence does not mean that the keeper has finished, so the helper also
        // waits until it is idle before a test reads the file. A failed ASSERT leaves this helper
        // alone; the calling test goes on.
        StartMap(10, 6);
        Doc()->SetCell(1, 0, 3);
        Doc()->SetCell(4, 2, 7);
        ASSERT_TRUE(WaitFor([this] { return Exists(KeptPath()); })) << "nothing kept aside";
        Keeper()->WaitUntilIdle();
    }
    // Work still under way is finished first, so that a late write cannot bring the file back
    // after it was seen gone.
    bool KeptFileGoes() {
        Keeper()->WaitUntilIdle();
        return WaitFor([this] { return !Exists(KeptPath()); });
    }
};

// Compares the kept file field by field with the open document, then changes one cell to see that
// the file follows.
TEST_F(KeepAside, KeepsTheUnsavedMapWithItsTilesetAndTileSize) {
    PaintAndKeep();
    const std::optional<KeptMap> kept = RecoveryFile::Read(KeptPath());
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->layers.size(), 1u);
    EXPECT_EQ(kept->layers[0].Cells().ToVector(), Cells());
    EXPECT_EQ(kept->columns, 10u);
    EXPECT_EQ(kept->rows, 6u);
    EXPECT_EQ(kept->tileWidth, 32u);
    ASSERT_EQ(kept->tilesets.size(), 1u);
    EXPECT_EQ(kept->tilesets[0].ImagePath(), m_tileset.toStdString());
    EXPECT_EQ(kept->title, Doc()->GetTitle());
    // The map has never been saved, so there is no path to keep.
    EXPECT_TRUE(kept->pathName.empty());
    // Never beside the user's files.
    EXPECT_EQ(KeptPath().rfind(RecoveryFolder(m_state), 0), 0u) << KeptPath();
    // Hidden files are counted too, so a temporary or lock file left beside the tileset would make
    // this 2.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "only the tileset is in the user's folder";

    // A later change is kept too.
    Doc()->SetCell(0, 5, 9);
    // The file exists already from the first keep, so its presence proves nothing here. Each round
    // reads it again and compares the cells until the new tile at column 0, row 5 is in it.
    EXPECT_TRUE(WaitFor([this] {
        Keeper()->WaitUntilIdle();
        const std::optional<KeptMap> again = RecoveryFile::Read(KeptPath());
        return again && again->layers.at(0).Cells().ToVector() == Cells();
    }));
}

// The flag is cleared right after the change, before any events are processed, so the keeper's
// timer has had no chance to run. The 100 ms that follow are five of its intervals, enough for a
// wrongly started keep to show.
TEST_F(KeepAside, NothingIsKeptWithoutUnsavedChanges) {
    StartMap(10, 6);
    Doc()->SetCell(1, 0, 3);
    Doc()->SetModifiedFlag(false);
    QTest::qWait(100);
    Keeper()->WaitUntilIdle();
    EXPECT_FALSE(Exists(KeptPath()));
}

// Runs three ways for unsaved changes to end through the same steps. Each ending must leave the
// document unmodified, because the next round starts a new map and has no answer queued for a
// question about unsaved changes.
TEST_F(KeepAside, TheKeptMapGoesWhenTheMapIsSavedOrItsChangesAreDiscarded) {
    const QString other = CommandTestSupport::WriteFile(m_folder, "other.map", "2|1\r\n01|02");
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"save",
         [&] {
             m_user.m_saveAsAnswers.push_back(m_folder.filePath("saved.map").toStdString());
             Command(ID_FILE_SAVE);
         }},
        {"new map",
         [&] {
             // Answers the question about the unsaved changes, which are then dropped.
             m_user.m_answers.push_back(Answer::No);
             StartMap(4, 4);
         }},
        {"open map",
         [&] {
             m_user.m_answers.push_back(Answer::No);
             // Choices are used in the order the program asks: the map file first, then its
             // tileset, then the dialog for the tile size.
             m_files.Choose(other);
             m_files.Choose(m_tileset);
             m_dialogs.Confirm();
             Command(ID_FILE_OPEN);
         }},
    };
    for (const auto& [name, ending] : endings) {
        PaintAndKeep();
        ending();
        EXPECT_TRUE(KeptFileGoes()) << name;
        EXPECT_FALSE(Doc()->IsModified()) << name;
        m_user.m_messages.clear();
    }
}

TEST_F(KeepAside, CloseWithoutSavingAndExitRemoveTheKeptMapAndTheSlot) {
    PaintAndKeep();
    // KeptPath() asks the keeper of the running program, so the path is copied before ShutDown()
    // ends it.
    const std::string kept = KeptPath();
    m_user.m_answers.push_back(Answer::No);
    Frame()->close();
    ShutDown();
    EXPECT_FALSE(Exists(kept));
    // The whole folder must be empty, hidden files included, so a lock file left behind fails the
    // test as well as a kept map would.
    EXPECT_TRUE(QDir(QString::fromStdString(RecoveryFolder(m_state)))
                    .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// A second keeper with a slot of its own plays the other editor in the same process, beside the
// one the program started.
TEST_F(KeepAside, TwoEditorsKeepTheirMapsApart) {
    // Claimed while the program holds its own slot in the same folder, so the claim has to yield a
    // different one.
    std::optional<CRecoverySlot> slot = CRecoverySlot::Claim(RecoveryFolder(m_state));
    ASSERT_TRUE(slot);
    KeptMap otherMap =
        OneLayerMap("/elsewhere/tiles.bmp", 16, 16, CellGrid::Of(2, 2, {5, E, E, 6}));
    otherMap.title = "other";
    // The keeper calls this to fetch the map it is to write. The lambda holds otherMap by
    // reference, which is fine because otherMap is declared first and so outlives the keeper.
    CRecoveryKeeper other(std::move(*slot), [&](KeptMap& map) {
        map = otherMap;
        return true;
    });
    other.SetInterval(20ms);
    // No document is attached to this keeper, so the test itself reports the unsaved change that
    // sets it to work.
    other.OnModifiedChanged(true);

    PaintAndKeep();
    ASSERT_TRUE(WaitFor([&] { return Exists(other.FilePath()); }));
    other.WaitUntilIdle();
    EXPECT_NE(other.FilePath(), KeptPath());
    EXPECT_EQ(RecoveryFile::Read(KeptPath())->layers.at(0).Cells().ToVector(), Cells());
    EXPECT_EQ(RecoveryFile::Read(other.FilePath())->layers.at(0).Cells(),
              otherMap.layers[0].Cells());
    // While both run, neither map is anybody's to recover.
    EXPECT_FALSE(CRecoverySlot::ClaimNewestOrphan(RecoveryFolder(m_state)));
    other.Finish();
}

// A start after a crash: a kept map lies in the state folder, its editor gone.
class Restore : public CommandTest {
protected:
    // The base SetUp starts the program, which looks for kept maps at once, so everything it
    // should find has to be on disk before that call. This is also why the tileset is made here.
    void SetUp() override {
        // The tileset and the kept map exist before the program starts.
        ASSERT_TRUE(m_folder.isValid());
        m_tileset = MakeTileset(m_folder, QStringLiteral("tiles.bmp"), 320, 64, 16);
        KeepCrashedMap();
        CommandTest::SetUp();
    }

    // The hook that derived fixtures override to queue answers and alter the kept file. It runs
    // before the program starts, so it must not use App(), Doc() or the views.
    virtual void KeepCrashedMap() {
        // Cells run row by row, so index 7 in a map 5 wide is column 2, row 1. A map file writes a
        // tile as its number plus one and an empty cell as 00: tile 0 becomes 01 and tile 4
        // becomes 05, as in kSavedKeptMap.
        m_kept = OneLayerMap(m_tileset.toStdString(), 16, 32,
                             CellGrid::Of(5, 3, {0, E, E, E, E, E, E, 4, E, E, E, E, E, E, E}));
        m_kept.title = "first";
        // The block saved before the crash is wider than the tiles painted since.
        m_kept.lastUsedColumn = 4;
        // Last column 4 and last row 2 make a block of 5 x 3. The painted tiles alone reach column
        // 2 and row 1, a block of 3 x 2, so a save that lost these two values would differ from
        // kSavedKeptMap.
        m_kept.lastUsedRow = 2;
        WriteOrphan(
            [&](const std::string& path) { ASSERT_EQ(RecoveryFile::Write(path, m_kept), 0); });
    }

    // A slot of an editor that crashed: its lock file is left, nobody holds it.
    void WriteOrphan(const std::function<void(const std::string&)>& write) {
        // The slot is held while the file is written and given up when this function returns. The
        // data file stays, now without an owner, which is what the program looks for at its start.
        std::optional<CRecoverySlot> slot = CRecoverySlot::Claim(RecoveryFolder(m_state));
        ASSERT_TRUE(slot);
        m_orphanPath = slot->DataPath();
        write(m_orphanPath);
    }

    // Both the source of the planted file and what the tests expect back. A derived fixture that
    // changes it after the base hook has to write it to m_orphanPath again, or the file and the
    // expectations drift apart.
    KeptMap m_kept;
    // Set by WriteOrphan, so it is valid only after that call. Tests use it to see whether the
    // start removed the file.
    std::string m_orphanPath;
};

// The user accepts the offer. The answer is queued before the file is written because the question
// comes during SetUp, before any test body runs.
class RestoreYes : public Restore {
protected:
    void KeepCrashedMap() override {
        m_user.m_answers.push_back(Answer::Yes);
        Restore::KeepCrashedMap();
    }
};

TEST_F(RestoreYes, BringsTheMapBackModifiedWithItsTilesetAndTileSize) {
    // Asked during SetUp; one question means that the single orphan was offered once.
    ASSERT_EQ(m_user.m_questions.size(), 1u);
    EXPECT_EQ(m_user.m_questions[0], MessageText::AskRecovery("first"));
    EXPECT_TRUE(m_files.Requests().empty()) << "no dialog when the tileset is there";
    EXPECT_EQ(Cells(), m_kept.layers[0].Cells().ToVector());
    EXPECT_EQ(MapView()->Columns(), 5u);
    EXPECT_EQ(MapView()->Rows(), 3u);
    EXPECT_EQ(MapView()->TileWidth(), 16u);
    EXPECT_EQ(MapView()->TileHeight(), 32u);
    EXPECT_EQ(Palette()->ImageWidth(), 320);
    EXPECT_EQ(Doc()->GetTitle(), "first");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVE));
    // The crashed editor's file is gone; this editor keeps the map in its own.
    EXPECT_FALSE(Exists(m_orphanPath));
    // There is no wait before this read: the map has to be in the new editor's own file by the
    // time the start is over, since the old file is gone by then.
    ASSERT_TRUE(RecoveryFile::Read(App().GetRecoveryKeeper()->FilePath()));

    // Without a file of its own, Save asks for a name; the saved block is the kept one.
    const std::string saved = m_folder.filePath("first.map").toStdString();
    m_user.m_saveAsAnswers.push_back(saved);
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_user.m_saveAsRequests.size(), 1u);
    EXPECT_EQ(m_user.m_saveAsRequests[0].proposedName, "first");
    EXPECT_EQ(ReadFile(QString::fromStdString(saved)), kSavedKeptMap);
    EXPECT_FALSE(Doc()->IsModified());
    // A keep that was under way when the map was saved could still touch the file, so the keeper
    // is idle before the check.
    App().GetRecoveryKeeper()->WaitUntilIdle();
    EXPECT_FALSE(Exists(App().GetRecoveryKeeper()->FilePath()));
}

// A map kept by an editor of the first file version, before an update: one grid and its
// tileset, which come back as they always did.
class RestoreFirstVersion : public Restore {
protected:
    // Does not call the base hook, so m_kept stays empty here and the test compares with literal
    // values instead.
    void KeepCrashedMap() override {
        m_user.m_answers.push_back(Answer::Yes);
        const std::string tileset = m_tileset.toStdString();
        // Texts carry their length in front, so a path with spaces can be read back: title 5 is
        // followed by the five letters of first, and path 0 by nothing. The cells are a whole map
        // text, here 51 bytes: 5 for the size line, 16 for each of the first two rows with their
        // line ends and 14 for the last.
        const std::string file =
            "TESSARY2D KEPT MAP\nversion 1\ntileset " + std::to_string(tileset.size()) + ' ' +
            tileset + "\ntile 16 32\ntitle 5 first\npath 0 \ngrid 5 3 4 2\ncells " +
            std::to_string(kSavedKeptMap.size()) + '\n' + kSavedKeptMap.toStdString();
        // Written as raw bytes and not through RecoveryFile::Write, so that the test depends on
        // the reader alone.
        WriteOrphan([&](const std::string& path) {
            QFile out(QString::fromStdString(path));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file.data(), static_cast<qint64>(file.size()));
        });
    }
};

TEST_F(RestoreFirstVersion, BringsTheMapBackAsBefore) {
    ASSERT_EQ(m_user.m_questions.size(), 1u);
    EXPECT_EQ(m_user.m_questions[0], MessageText::AskRecovery("first"));
    EXPECT_TRUE(m_files.Requests().empty());
    // The same cells as in the text, each one lower: 01 comes back as tile 0, 05 as tile 4 and 00
    // as an empty cell.
    EXPECT_EQ(Cells(), (std::vector<int32_t>{0, E, E, E, E, E, E, 4, E, E, E, E, E, E, E}));
    EXPECT_EQ(MapView()->TileWidth(), 16u);
    EXPECT_EQ(MapView()->TileHeight(), 32u);
    ASSERT_EQ(Doc()->Map().LayerCount(), 1u);
    ASSERT_EQ(Doc()->Map().TilesetCount(), 1u);
    EXPECT_EQ(Doc()->Map().TilesetAt(0).ImagePath(), m_tileset.toStdString());
    EXPECT_EQ(Doc()->Map().TilesetAt(0).ImageWidth(), 320u);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_FALSE(Exists(m_orphanPath));

    const std::string saved = m_folder.filePath("first.map").toStdString();
    m_user.m_saveAsAnswers.push_back(saved);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(QString::fromStdString(saved)), kSavedKeptMap);
}

// A map of two layers and two tilesets with flipped tiles comes back whole, and the next
// keep-aside keeps it whole again.
class RestoreLayered : public Restore {
protected:
    // The base hook claims the slot and writes the plain map first. The richer map then goes over
    // the same path, so one orphan remains.
    void KeepCrashedMap() override {
        m_user.m_answers.push_back(Answer::Yes);
        Restore::KeepCrashedMap();
        CellGrid& ground = m_kept.layers[0].CellsToFill();
        // The base map already has tile 4 in this cell; only the flips are new.
        ground.SetFlipped(2, 1, 4, kFlipHorizontal | kFlipDiagonal);
        m_kept.layers[0].SetName("地面 1");
        m_kept.tilesets[0] =
            Tileset(m_tileset.toStdString(), PixelSize{}, TileCut{16, 32, 1, 2}, 1);
        // 48 x 96 pixels in tiles of 16 x 16 are 3 x 6 = 18 tiles, numbered 300 to 317, so tile
        // 305 on the second layer falls into this tileset. No such image exists, so its size has
        // to come from the kept file.
        m_kept.tilesets.emplace_back("/elsewhere/things.bmp", PixelSize{48, 96}, TileCut{16, 16},
                                     300);
        m_kept.layers.emplace_back("things", CellGrid::Of(5, 3, std::vector<int32_t>(15, E)));
        m_kept.layers[1].CellsToFill().SetFlipped(4, 2, 305, kFlipVertical);
        m_kept.layers[1].SetVisible(false);
        m_kept.layers[1].SetOpacity(0.25);
        ASSERT_EQ(RecoveryFile::Write(m_orphanPath, m_kept), 0);
    }

    // The count is asserted first because the loop indexes both layers.
    void ExpectKeptLayers(const MapModel& map) {
        ASSERT_EQ(map.LayerCount(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(map.Layer(i).Name(), m_kept.layers[i].Name()) << i;
            EXPECT_EQ(map.Layer(i).IsVisible(), m_kept.layers[i].IsVisible()) << i;
            // Exact comparison works because 0.25 has an exact binary form; a value such as 0.3
            // would depend on how the file writes its digits.
            EXPECT_EQ(map.Layer(i).Opacity(), m_kept.layers[i].Opacity()) << i;
            EXPECT_EQ(map.Layer(i).Cells(), m_kept.layers[i].Cells()) << i;
        }
    }
};

TEST_F(RestoreLayered, BringsBackEveryLayerAndTileset) {
    // The second tileset's image is missing on disk, yet nothing is asked: its path and size are
    // taken over from the kept file.
    EXPECT_TRUE(m_files.Requests().empty());
    const MapModel& map = Doc()->Map();
    ExpectKeptLayers(map);
    EXPECT_EQ(map.Layer(0).Cells().Flips(2, 1), kFlipHorizontal | kFlipDiagonal);
    ASSERT_EQ(map.TilesetCount(), 2u);
    // The first tileset is the image the views show, its cut and first gid the kept ones.
    EXPECT_EQ(map.TilesetAt(0).ImagePath(), m_tileset.toStdString());
    // The kept size was left at its default, so 320 shows that the image was really loaded.
    EXPECT_EQ(map.TilesetAt(0).ImageWidth(), 320u);
    EXPECT_EQ(map.TilesetAt(0).Margin(), 1u);
    EXPECT_EQ(map.TilesetAt(0).Spacing(), 2u);
    EXPECT_EQ(map.TilesetAt(1).ImagePath(), "/elsewhere/things.bmp");
    EXPECT_EQ(map.TilesetAt(1).FirstGid(), 300u);
    EXPECT_EQ(map.TilesetAt(1).ImageHeight(), 96u);
    EXPECT_EQ(map.TileWidth(), 16u);
    EXPECT_EQ(map.TileHeight(), 32u);
    EXPECT_EQ(MapView()->Columns(), 5u);
    EXPECT_EQ(Doc()->GetTitle(), "first");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_FALSE(Exists(m_orphanPath));

    // Kept in this editor's own slot as it came back.
    const std::optional<KeptMap> again = RecoveryFile::Read(App().GetRecoveryKeeper()->FilePath());
    ASSERT_TRUE(again);
    ASSERT_EQ(again->layers.size(), 2u);
    EXPECT_EQ(again->layers[1].Cells(), m_kept.layers[1].Cells());
    EXPECT_FALSE(again->layers[1].IsVisible());
    EXPECT_EQ(again->layers[0].Name(), "地面 1");
    ASSERT_EQ(again->tilesets.size(), 2u);
    EXPECT_EQ(again->tilesets[1].FirstGid(), 300u);

    // Painting over the flipped tile and undoing it gives the flipped tile back.
    Doc()->SetCell(2, 1, 9);
    // The map variable is a reference to the document's own model, so it shows the paint and the
    // undo without being fetched again.
    EXPECT_EQ(map.Layer(0).Cells().Flips(2, 1), kNoFlips);
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_EQ(Doc()->Cell(2, 1), 4);
    EXPECT_EQ(map.Layer(0).Cells().Flips(2, 1), kFlipHorizontal | kFlipDiagonal);
}

// Another map afterwards is the program's usual map again: one layer, one tileset.
TEST_F(RestoreLayered, ANewMapAfterwardsHasOneLayerAndOneTileset) {
    // The restored map counts as modified, so starting another one asks about its changes first.
    m_user.m_answers.push_back(Answer::No);
    StartMap(4, 4);
    EXPECT_EQ(Doc()->Map().LayerCount(), 1u);
    EXPECT_EQ(Doc()->Map().TilesetCount(), 1u);
    EXPECT_EQ(Doc()->ActiveLayer(), 0u);
}

// The kept map remembers a file of its own. That file holds a 1 x 1 map, so a save that really
// wrote the 5 x 3 map there can be told from one that did nothing.
class RestoreWithFile : public RestoreYes {
protected:
    void KeepCrashedMap() override {
        RestoreYes::KeepCrashedMap();
        m_mapFile = CommandTestSupport::WriteFile(m_folder, "own.map", "1|1\r\n00");
        m_kept.pathName = m_mapFile.toStdString();
        ASSERT_EQ(RecoveryFile::Write(m_orphanPath, m_kept), 0);
    }
    QString m_mapFile;
};

TEST_F(RestoreWithFile, SaveWritesToTheMapsOwnFile) {
    EXPECT_EQ(Doc()->GetPathName(), m_mapFile.toStdString());
    Command(ID_FILE_SAVE);
    // With a path restored, Save must not ask for a name.
    EXPECT_TRUE(m_user.m_saveAsRequests.empty());
    EXPECT_EQ(ReadFile(m_mapFile), kSavedKeptMap);
}

// The copy holds the cells, not the rest of a Tiled file: the map comes back without that file,
// so Save asks for a name instead of writing map text over the TMX.
class RestoreFromTiledFile : public RestoreYes {
protected:
    void KeepCrashedMap() override {
        RestoreYes::KeepCrashedMap();
        m_tmx = CommandTestSupport::WriteFile(m_folder, "level.tmx", kTmx);
        m_kept.pathName = m_tmx.toStdString();
        ASSERT_EQ(RecoveryFile::Write(m_orphanPath, m_kept), 0);
    }
    // The object group is the part that a kept map has no place for; plain map text written over
    // this file would lose it.
    static constexpr const char* kTmx =
        "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" "
        "tileheight=\"16\"><layer id=\"1\" name=\"g\"><data encoding=\"csv\">0</data>"
        "</layer><objectgroup id=\"2\" name=\"doors\"/></map>";
    QString m_tmx;
};

TEST_F(RestoreFromTiledFile, SaveAsksForANameAndTheTmxStaysAsItWas) {
    EXPECT_TRUE(Doc()->GetPathName().empty());
    EXPECT_EQ(Doc()->GetTitle(), "first");
    m_user.m_saveAsAnswers.push_back(std::nullopt);  // the user cancels the name
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_user.m_saveAsRequests.size(), 1u);
    // Compared with the whole original text, so even a partial write would be noticed.
    EXPECT_EQ(ReadFile(m_tmx), kTmx);
    EXPECT_TRUE(Doc()->IsModified());
}

// The user declines the offer; the answer has to be queued before the start, as in RestoreYes.
class RestoreNo : public Restore {
protected:
    void KeepCrashedMap() override {
        m_user.m_answers.push_back(Answer::No);
        Restore::KeepCrashedMap();
    }
};

// After a No the program is as after a plain start, with neither map nor tileset, and the file is
// gone, so the next start has nothing to offer.
TEST_F(RestoreNo, DiscardsTheKeptMap) {
    EXPECT_EQ(m_user.m_questions.size(), 1u);
    EXPECT_FALSE(Exists(m_orphanPath));
    EXPECT_FALSE(Doc()->HasGrid());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(App().TilesetLoaded());
}

// --open MAP after a crash: the offer comes first; a map put back takes the open's place, and
// after a No the map opens as 打开文件... opens it.
class OpenAfterCrash : public Restore, public testing::WithParamInterface<Answer> {
protected:
    // The command line has to be set before the base SetUp reads it. The open needs a tileset and
    // a tile size from the user, and these are queued for No alone, because after Yes the open is
    // not carried out. No map file is queued, since the command line names it.
    void KeepCrashedMap() override {
        m_map = CommandTestSupport::WriteFile(m_folder, "named.map", "2|1\r\n01|02");
        m_commandLine = {"--open", m_map.toStdString()};
        m_user.m_answers.push_back(GetParam());
        if (GetParam() == Answer::No) {
            m_files.Choose(m_tileset);
            m_dialogs.Confirm();
        }
        Restore::KeepCrashedMap();
    }
    QString m_map;
};

// Runs once for each answer. The title tells which map won: first is the kept one, named comes
// from the file name on the command line.
TEST_P(OpenAfterCrash, TheOfferComesFirstAndAMapPutBackTakesThePlaceOfTheOpen) {
    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{MessageText::AskRecovery("first")});
    EXPECT_TRUE(Messages().empty());
    if (GetParam() == Answer::Yes) {
        EXPECT_TRUE(m_files.Requests().empty()) << "nothing of the open was asked";
        EXPECT_EQ(Doc()->GetTitle(), "first");
        EXPECT_EQ(Cells(), m_kept.layers[0].Cells().ToVector());
        EXPECT_TRUE(Doc()->IsModified());
    } else {
        EXPECT_EQ(Doc()->GetTitle(), "named");
        // The file's 01 and 02 are tiles 0 and 1.
        EXPECT_EQ(Cells(), (std::vector<int32_t>{0, 1}));
        EXPECT_FALSE(Doc()->IsModified());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, OpenAfterCrash, testing::Values(Answer::Yes, Answer::No),
                         [](const testing::TestParamInfo<Answer>& info) {
                             // Gives the two runs readable names in place of an index.
                             return info.param == Answer::Yes ? "Yes" : "No";
                         });

// The kept map names an image that was never created, so the start has to ask for another one.
class RestoreMissingTileset : public RestoreYes {
protected:
    void KeepCrashedMap() override {
        m_other = MakeTileset(m_folder, QStringLiteral("moved.bmp"), 320, 64, 16);
        m_files.Choose(m_other);
        // The width typed here differs from the kept 16, so the test can tell the user's value
        // from the proposed one.
        m_dialogs.Confirm({{IDC_TILE_WIDTH, QStringLiteral("20")}});
        RestoreYes::KeepCrashedMap();
        m_kept.tilesets[0] =
            Tileset(m_folder.filePath("gone.bmp").toStdString(), PixelSize{}, TileCut{16, 32}, 1);
        ASSERT_EQ(RecoveryFile::Write(m_orphanPath, m_kept), 0);
    }
    QString m_other;
};

TEST_F(RestoreMissingTileset, AsksForTheTilesetAndTileSizeAsOpenMapDoes) {
    ASSERT_EQ(m_files.Requests().size(), 1u);
    EXPECT_EQ(m_files.Requests()[0].title, QTextOf(IDS_MAP_TILESET_TITLE));
    ASSERT_EQ(m_dialogs.Seen().size(), 1u);
    EXPECT_EQ(m_dialogs.Seen()[0].templateId, static_cast<unsigned>(IDD_METAMAPSETTING));
    // The kept tile size is proposed.
    EXPECT_EQ(m_dialogs.Seen()[0].fields.at(IDC_TILE_WIDTH), QStringLiteral("16"));
    EXPECT_EQ(MapView()->TileWidth(), 20u);
    // The tile size changes how the cells are cut and drawn, not which tiles they hold.
    EXPECT_EQ(Cells(), m_kept.layers[0].Cells().ToVector());
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_FALSE(Exists(m_orphanPath));
    // The next keep-aside names the tileset the user chose.
    App().GetRecoveryKeeper()->KeepNow();
    EXPECT_EQ(RecoveryFile::Read(App().GetRecoveryKeeper()->FilePath())->tilesets.at(0).ImagePath(),
              m_other.toStdString());
}

// The user wants the map back but cancels when asked for its missing tileset.
class RestoreCancelled : public RestoreYes {
protected:
    void KeepCrashedMap() override {
        m_files.Cancel();
        RestoreYes::KeepCrashedMap();
        m_kept.tilesets[0] = Tileset("/nowhere/gone.bmp", PixelSize{}, TileCut{16, 32}, 1);
        ASSERT_EQ(RecoveryFile::Write(m_orphanPath, m_kept), 0);
    }
};

TEST_F(RestoreCancelled, KeepsTheMapForTheNextStart) {
    EXPECT_TRUE(Said(TextOf(IDS_RECOVERY_KEPT), Icon::Exclamation))
        << testing::PrintToString(Messages());
    // Unlike the other outcomes the file must survive here, because the map was neither put back
    // nor declined.
    EXPECT_TRUE(Exists(m_orphanPath));
    EXPECT_FALSE(Doc()->HasGrid());
}

// The length has twenty digits, more than 64 bits can hold, and the file ends right after it. The
// reader has to refuse it without trying to take that many bytes.
class RestoreDamaged : public Restore {
protected:
    void KeepCrashedMap() override {
        WriteOrphan([](const std::string& path) {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("TESSARY2D KEPT MAP\nversion 1\ntileset 99999999999999999999");
        });
    }
};

TEST_F(RestoreDamaged, TellsTheUserAndRemovesTheFile) {
    // A map that cannot be read is not offered; the user gets an error message instead.
    EXPECT_TRUE(m_user.m_questions.empty());
    EXPECT_TRUE(Said(TextOf(IDS_RECOVERY_DAMAGED), Icon::Error));
    EXPECT_FALSE(Exists(m_orphanPath));
    EXPECT_FALSE(Doc()->HasGrid());
}

// A start after a save in place (into a folder that takes no new file) was killed midway: the
// map file is cut short, its earlier contents lie in the state folder.
class EarlierContents : public AppTest {
protected:
    // Does not start the program, unlike the other fixtures: each test queues its answer first and
    // then calls Start().
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_tileset = MakeTileset(m_folder, QStringLiteral("tiles.bmp"), 320, 64, 16);
        m_map = m_folder.filePath(QStringLiteral("共享.map"));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TESSARY_MAP_FIXTURES "/three-by-two-crlf.map"), m_map));
        m_earlier = ReadFile(m_map);
        ASSERT_TRUE(
            SaveInPlaceKilledAt(Map(), RecoveryFolder(m_state), {"4|1\r\n01", "|02|03|04"}, 1));
        const std::vector<std::string> copies =
            CEarlierCopy::CopiesOf(RecoveryFolder(m_state), Map());
        // The tests need exactly one copy, since its path goes into the expected question.
        ASSERT_EQ(copies.size(), 1u);
        m_copy = copies[0];
        // The temporary folder may be reached through a link, so the resolved path is taken for
        // comparing messages. It is read while the file still exists, because canonicalFilePath()
        // gives an empty path for a missing one.
        m_file = QFileInfo(m_map).canonicalFilePath().toStdString();
    }
    // Runs the base SetUp that the fixture held back. A test may call it again after ShutDown() to
    // play the next start.
    void Start(std::vector<std::string> args = {}) {
        m_commandLine = std::move(args);
        AppTest::SetUp();
    }
    std::string Map() const { return m_map.toStdString(); }
    std::vector<std::string> Messages() const { return m_user.MessageTexts(); }
    std::string Question() const { return MessageText::AskPutBackEarlier(m_file, m_copy); }

    QTemporaryDir m_folder;
    QString m_tileset;
    QString m_map;
    QByteArray m_earlier;
    std::string m_file;  // as the copy names it, every link resolved
    std::string m_copy;
};

TEST_F(EarlierContents, YesPutsThemBackBeforeAMapOfTheCommandLineIsRead) {
    // Makes sure that the map was really damaged; otherwise the comparison after the start would
    // prove nothing.
    ASSERT_NE(ReadFile(m_map), m_earlier);
    m_user.m_answers.push_back(Answer::Yes);
    // The tileset and tile size are given too, so the open has nothing to ask and the one question
    // is about the earlier contents.
    Start({Map(), "--tileset", m_tileset.toStdString(), "--tile-size=16x16"});
    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{Question()});
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadFile(m_map), m_earlier);
    EXPECT_FALSE(Exists(m_copy));
    EXPECT_TRUE(CEarlierCopy::CopiesOf(RecoveryFolder(m_state), Map()).empty());
    // The size line of the interrupted save says 4 columns and the earlier contents have 3, so
    // this shows that the file was put back before it was read.
    EXPECT_EQ(MapView()->Columns(), 3u) << "the map read is the one put back";
    EXPECT_EQ(MapView()->Rows(), 2u);
}

TEST_F(EarlierContents, NoLeavesThemWhereTheyAreAndSaysWhereThenTheNextStartAsksAgain) {
    // Taken before the start, to show that a No leaves even the damaged file as it was.
    const QByteArray cut = ReadFile(m_map);
    m_user.m_answers.push_back(Answer::No);
    Start();
    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{Question()});
    EXPECT_EQ(Messages(), std::vector<std::string>{MessageText::EarlierLeft(m_file, m_copy)});
    ASSERT_FALSE(m_user.m_messages.empty());
    EXPECT_EQ(m_user.m_messages[0].icon, Icon::Information);
    EXPECT_EQ(ReadFile(m_map), cut);
    EXPECT_EQ(ReadFile(QString::fromStdString(m_copy)), m_earlier);

    ShutDown();
    // Cleared so that the comparison below sees the questions of the second start alone.
    m_user.m_questions.clear();
    m_user.m_answers.push_back(Answer::Yes);
    Start();
    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{Question()});
    EXPECT_EQ(ReadFile(m_map), m_earlier);
    EXPECT_FALSE(Exists(m_copy));
}

// The file cannot take them back (here a folder took its place): the copy stays, named.
TEST_F(EarlierContents, APutBackThatFailsKeepsTheCopyAndNamesIt) {
    // The folder made under the same name cannot be opened for writing, which fails with EISDIR.
    // The message expected below is built from that error.
    ASSERT_TRUE(QFile::remove(m_map));
    ASSERT_TRUE(QDir().mkdir(m_map));
    m_user.m_answers.push_back(Answer::Yes);
    Start();
    const std::string why = FileErrorMessage(FileOperation::Write, EISDIR, m_file);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{MessageText::EarlierNotPutBack(why, m_file, m_copy)});
    ASSERT_FALSE(m_user.m_messages.empty());
    EXPECT_EQ(m_user.m_messages[0].icon, Icon::Error);
    // The earlier contents now exist in the copy alone, so it has to stay complete after the
    // failed attempt.
    EXPECT_EQ(ReadFile(QString::fromStdString(m_copy)), m_earlier);
}

}  // namespace
