/*
 * Checks that the editor remembers a tileset and tile size for a map file and uses them when that
 * map is opened again, through the open dialogs, the recent file list, a drop on the main window
 * or the command line. The tests queue the answers to file dialogs, settings dialogs and prompts
 * first and then run a command, drop or start, because the dialogs come up while that runs;
 * afterwards they compare the recorded requests, fields and messages. Reopen starts the editor in
 * SetUp and is the base for the recent list and drop tests. StartupOptions puts the start off
 * until a test gives its arguments, and OpenOption builds on it. What is remembered outlasts a
 * shutdown, so several tests end the editor and start it again to read the settings back.
 */
#include <sys/stat.h>

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <functional>
#include <vector>

#include "CRecentFileList.h"
#include "CommandChecks.h"
#include "CommandTestSupport.h"
#include "RememberedTilesets.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;
using CommandTestSupport::MakeTileset;
using CommandTestSupport::ReadFile;
using Icon = IUserDialogs::Icon;

constexpr int32_t E = kEmptyCell;
// The command ids run on from the first entry in list order, newest first. A file added just
// before one other is therefore reached by kRecent2, and one added before two others by kRecent3.
constexpr unsigned kRecent2 = ID_FILE_MRU_FILE1 + 1;
constexpr unsigned kRecent3 = ID_FILE_MRU_FILE1 + 2;
// The cells of the three-by-two-crlf.map fixture, row by row: tiles 0 and 1 and an empty cell,
// then two empty cells and tile 4 at column 2 of row 1.
const std::vector<int32_t> kThreeByTwo = {0, 1, E, E, E, 4};

class Reopen : public CommandTest {
protected:
    // Some tests call this again after ShutDown to start the editor a second time, so it has to
    // work when the copy of the map is already there.
    void SetUp() override {
        CommandTest::SetUp();
        m_map = Fixture();
    }

    QString Fixture(const QString& name = QStringLiteral("level.map")) {
        const QString copy = m_folder.filePath(name);
        // QFile::copy does not overwrite, so a copy left by an earlier SetUp must go first or the
        // copy would fail.
        QFile::remove(copy);
        EXPECT_TRUE(
            QFile::copy(QStringLiteral(TESSARY_MAP_FIXTURES "/three-by-two-crlf.map"), copy));
        return copy;
    }

    // 打开文件... with that tileset, the tile size typed (or confirmed as shown when empty).
    void Open(const QString& map, const QString& tileset, std::map<unsigned, QString> size = {}) {
        // The answers are queued in the order the command asks: the map, its tileset, then the
        // settings. Each must be in place before the command runs.
        m_files.Choose(map);
        m_files.Choose(tileset);
        m_dialogs.Confirm(std::move(size));
        ASSERT_TRUE(Command(ID_FILE_OPEN));
    }

    // Looked up by the map's path. The result is empty when nothing is remembered for that path,
    // so callers assert it before they read the entry.
    std::optional<RememberedTilesets::Entry> Remembered(const QString& map) {
        return App().GetRememberedTilesets()->Find(map.toStdString());
    }

    // The last settings dialog's tile size fields.
    std::pair<QString, QString> ShownTileSize() const {
        // At least one settings dialog must have run. The fields hold what the dialog came up
        // with, not what was typed over it: a later test types a width of 32 and still finds the
        // remembered 48 here.
        const auto& fields = m_dialogs.Seen().back().fields;
        return {fields.at(IDC_TILE_WIDTH), fields.at(IDC_TILE_HEIGHT)};
    }

    QString m_map;
};

}  // namespace

TEST_F(Reopen, TheSecondOpenStartsAtTheRememberedTilesetAndTileSize) {
    const QString other = MakeTileset(m_folder, QStringLiteral("other.bmp"), 64, 64, 16);
    // Width and height differ, so that swapping the two on the way into or out of the settings
    // would show in the checks below.
    Open(m_map, other, {{IDC_TILE_WIDTH, "16"}, {IDC_TILE_HEIGHT, "8"}});
    ASSERT_EQ(MapView()->TileWidth(), 16u);
    const auto entry = Remembered(m_map);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->tilesetPath, QFileInfo(other).absoluteFilePath().toStdString());

    // The remembered file is where the dialog starts, and OK takes the remembered size.
    m_files.Choose(m_map);
    // The same file is chosen again, but nothing is typed for the tile size: 16 by 8 can then come
    // only from what the dialog was filled in with.
    m_files.Choose(other);
    m_dialogs.Confirm();
    ASSERT_TRUE(Command(ID_FILE_OPEN));
    // The map is asked for first and the tileset second, so the last request is the tileset
    // dialog.
    const auto& request = m_files.Requests().back();
    EXPECT_EQ(request.initialName, QFileInfo(other).absoluteFilePath());
    EXPECT_TRUE(request.filter.startsWith("BMP Files (*.bmp)|*.bmp|")) << "BMP first, as ever";
    EXPECT_EQ(ShownTileSize(), std::make_pair(QString("16"), QString("8")));
    EXPECT_EQ(MapView()->TileWidth(), 16u);
    EXPECT_EQ(MapView()->TileHeight(), 8u);
    EXPECT_EQ(Cells(), kThreeByTwo);
    EXPECT_EQ(Doc()->GetTitle(), "level") << "opened as ever, without a path";
    EXPECT_TRUE(Doc()->GetPathName().empty());

    // A tileset that is gone leaves its folder; an unknown map opens as it always did.
    QFile::remove(other);
    m_files.Choose(m_map);
    // Cancelling the tileset dialog is enough here, since only the place where it started is
    // looked at.
    m_files.Cancel();
    Command(ID_FILE_OPEN);
    EXPECT_EQ(m_files.Requests().back().initialName, m_folder.path() + "/*.bmp");
    m_files.Choose(Fixture("unknown.map"));
    m_files.Cancel();
    Command(ID_FILE_OPEN);
    // With no entry for the map there is no folder to start in either, so the bare pattern is
    // left.
    EXPECT_EQ(m_files.Requests().back().initialName, "*.bmp");
}

TEST_F(Reopen, SavingRemembersTheTilesetAndTileSizeForTheSavedFile) {
    StartMap(4, 3);
    Doc()->SetCell(1, 1, 3);
    const QString saved = m_folder.filePath(QStringLiteral("saved & sound.map"));
    m_user.m_saveAsAnswers.push_back(saved.toStdString());
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    const auto entry = Remembered(saved);
    ASSERT_TRUE(entry);
    // StartMap used no entry remembered for this path, so the tileset and the 32 by 32 tile size
    // must have been taken from the open map when it was saved.
    EXPECT_EQ(entry->tilesetPath, m_tileset.toStdString());
    EXPECT_EQ(entry->tileWidth, 32u);
    EXPECT_EQ(entry->tileHeight, 32u);

    // A failed save remembers nothing.
    const QString refused = m_folder.filePath(QStringLiteral("no folder/x.map"));
    // The folder in this path does not exist, so the write fails. It must give one message and
    // leave no entry for a file that was never written.
    m_user.m_saveAsAnswers.push_back(refused.toStdString());
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_FALSE(Remembered(refused));
    m_user.m_messages.clear();

    // Kept in the settings: the next start knows it.
    ShutDown();
    // This is a new run of the editor, so the entry can come only from the stored settings, not
    // from the memory of the first run.
    SetUp();
    ASSERT_TRUE(Remembered(saved));
}

namespace {

class RecentMaps : public Reopen {
protected:
    QMenu* FileMenu() const { return Frame()->Menus().front(); }

    // The File menu's visible rows from 退出's separator up, as the menu shows them now.
    std::vector<QString> RecentRows() {
        // The test never opens the menu, so the rows are brought in line with the list by hand
        // before they are read.
        Frame()->UpdateRecentFileItems();
        std::vector<QString> rows;
        const QList<QAction*> actions = FileMenu()->actions();
        // An action carries its command id as its data. Rows are gathered once the print setup
        // item has gone by, which leaves the recent entries, the separators around them and the
        // exit item; hidden actions are skipped, as a user would not see them.
        bool afterPrintSetup = false;
        for (QAction* action : actions) {
            if (action->data().toUInt() == ID_FILE_PRINT_SETUP) {
                afterPrintSetup = true;
                continue;
            }
            if (!afterPrintSetup || !action->isVisible()) continue;
            rows.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return rows;
    }
};

}  // namespace

TEST_F(RecentMaps, ShownNumberedAboveExitNewestFirstAndHiddenWhenEmpty) {
    // With an empty list one separator is left above the exit item. The second one, which sets the
    // entries apart, has to be hidden along with them or two would stand in a row.
    EXPECT_EQ(RecentRows(), (std::vector<QString>{"-", "退出(&X)"}));
    App().AddToRecentFileList("/maps/a.map");
    App().AddToRecentFileList("/maps/R&D/b.map");
    App().AddToRecentFileList("/home/someone/projects/a-game-with-a-long-name/maps/c.map");
    // The last file added comes first. A single & in a menu text marks the shortcut letter, so the
    // one in R&D is doubled to be shown. The long path of 57 characters is shortened to 48 by
    // cutting its middle, and the file name stays whole.
    EXPECT_EQ(RecentRows(), (std::vector<QString>{
                                "-",
                                "&1 /home/someone/projects/a-game-with-a-lo.../c.map",
                                "&2 /maps/R&&D/b.map",
                                "&3 /maps/a.map",
                                "-",
                                "退出(&X)",
                            }));
    // The status bar shows the whole path.
    const QAction* first = Frame()->MenuAction(ID_FILE_MRU_FILE1);
    ASSERT_NE(first, nullptr);
    // No mouse moves in the test, so the signal is sent by hand. MenuAction gives a const pointer
    // while the signal takes a plain one, hence the cast.
    emit FileMenu()->hovered(const_cast<QAction*>(first));
    EXPECT_EQ(Frame()->StatusBar().MessageText(),
              "/home/someone/projects/a-game-with-a-long-name/maps/c.map");
}

TEST_F(RecentMaps, AnEntryOpensAsOpenFileDoesAfterTheSavePrompt) {
    Open(m_map, m_tileset, {{IDC_TILE_WIDTH, "16"}, {IDC_TILE_HEIGHT, "16"}});
    App().AddToRecentFileList(m_map.toStdString());
    // Adding another file moves the map to second place, which is the entry kRecent2 opens.
    App().AddToRecentFileList("/maps/other.map");
    Doc()->SetCell(0, 0, 9);
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    // No map is queued, as the entry already names it. The tileset dialog is still shown, starting
    // at the remembered file, and so are the settings.
    m_files.Choose(m_tileset);
    m_dialogs.Confirm();
    ASSERT_TRUE(Command(kRecent2));

    ASSERT_EQ(m_user.m_questions.size(), 1u) << "the save prompt first";
    EXPECT_EQ(m_files.Requests().back().initialName, m_tileset);
    EXPECT_EQ(ShownTileSize(), std::make_pair(QString("16"), QString("16")));
    EXPECT_EQ(Cells(), kThreeByTwo);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Doc()->GetTitle(), "level");

    // Cancelling the save prompt stops there: the map and its changes stay.
    Doc()->SetCell(0, 0, 9);
    m_user.m_answers.push_back(IUserDialogs::Answer::Cancel);
    Command(kRecent2);
    EXPECT_EQ(Doc()->Cell(0, 0), 9);
    EXPECT_EQ(Doc()->GetTitle(), "level");
}

TEST_F(RecentMaps, AMissingOrUnreadableFileIsTakenOutWithAMessage) {
    StartMap(4, 3);
    Doc()->SetCell(0, 0, 2);
    const std::string gone = m_folder.filePath("gone.map").toStdString();
    const QString locked = Fixture("locked.map");
    // Taking away the right to read makes the file exist and yet fail to open, which is a
    // different case from the missing one.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    App().AddToRecentFileList(gone);
    App().AddToRecentFileList(locked.toStdString());
    App().AddToRecentFileList(m_map.toStdString());

    // The list now reads map, locked, gone. The third entry is tried first because taking it out
    // leaves the locked one in second place; the other way round, the missing file would move up
    // and kRecent3 would point past the end.
    ASSERT_TRUE(Command(kRecent3));
    // Root can read a file whatever its permissions say, so for root the locked entry would open
    // normally. That step is then left out, and two of the three entries remain instead of one.
    const bool root = QFileInfo(locked).isReadable();
    if (!root) {
        ASSERT_TRUE(Command(kRecent2));
    }
    std::vector<std::string> expected = {
        MessageText::Format(TextOf(IDS_RECENT_MAP_MISSING), {gone})};
    if (!root) {
        expected.push_back(
            MessageText::Format(TextOf(IDS_RECENT_MAP_MISSING), {locked.toStdString()}));
    }
    EXPECT_EQ(Messages(), expected);
    EXPECT_TRUE(m_user.m_questions.empty()) << "no save prompt for a map that cannot open";
    // The refused entries must leave the open map alone: the changed cell is still there and still
    // counts as unsaved.
    EXPECT_EQ(Doc()->Cell(0, 0), 2);
    EXPECT_TRUE(Doc()->IsModified());
    const CRecentFileList& list = *App().GetRecentFileList();
    ASSERT_EQ(list.GetCount(), root ? 2u : 1u);
    EXPECT_EQ(list[0], m_map.toStdString());
    m_user.m_messages.clear();

    // Written back so at the end.
    ShutDown();
    SetUp();
    EXPECT_EQ(App().GetRecentFileList()->GetCount(), root ? 2u : 1u);
}

namespace {

class Drops : public Reopen {
protected:
    // Drops the files on the main window as a file manager would, and lets it handle them.
    bool Drop(const QList<QUrl>& urls) {
        // The events keep only a pointer to this data, so it has to live until both have been
        // handled.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(100, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Frame(), &enter);
        // A window that turns down the drag is never sent the drop, so the helper stops here too
        // and reports that nothing was taken.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Frame(), &drop);
        // Work that the window put off until after the drop event runs here, so that callers see
        // the finished result.
        QApplication::processEvents();
        return drop.isAccepted();
    }
};

}  // namespace

TEST_F(Drops, AMapOpensAsOpenFileDoesWithItsRememberedTileset) {
    Open(m_map, m_tileset, {{IDC_TILE_WIDTH, "16"}, {IDC_TILE_HEIGHT, "32"}});
    Doc()->SetCell(0, 0, 9);
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    m_files.Choose(m_tileset);
    m_dialogs.Confirm();
    // A second local file that must be passed over. If it were taken, a new map of this image
    // would be started and the check for the three by two cells would fail.
    const QString image = MakeTileset(m_folder, QStringLiteral("second.bmp"), 64, 64);
    // The first local file of several is the one taken.
    ASSERT_TRUE(Drop({QUrl(QStringLiteral("https://example.org/a.map")), QUrl::fromLocalFile(m_map),
                      QUrl::fromLocalFile(image)}));
    EXPECT_EQ(m_user.m_questions.size(), 1u);
    EXPECT_EQ(m_files.Requests().back().initialName, m_tileset);
    EXPECT_EQ(ShownTileSize(), std::make_pair(QString("16"), QString("32")));
    EXPECT_EQ(Cells(), kThreeByTwo);
    EXPECT_EQ(Doc()->GetTitle(), "level");
}

TEST_F(Drops, AnImageStartsANewMapOfItAsOpenTilesetDoes) {
    // The name ends in .map but the content is an image. It is treated as a tileset, which shows
    // that the content decides and not the ending.
    const QString image = MakeTileset(m_folder, QStringLiteral("named like a map.map"), 64, 96);
    m_dialogs.Confirm({{IDC_MAP_COLS, "5"}, {IDC_MAP_ROWS, "4"}});
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(image)}));
    EXPECT_EQ(m_dialogs.Seen().back().templateId, IDD_MAPSETTING);
    EXPECT_EQ(MapView()->Columns(), 5u);
    EXPECT_EQ(MapView()->Rows(), 4u);
    EXPECT_EQ(Palette()->ImageWidth(), 64);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Drops, OnlyLocalFilesAreTakenAndABadOneIsRefusedWithTheMapKept) {
    StartMap(4, 3);
    Doc()->SetCell(1, 1, 5);
    EXPECT_FALSE(Drop({QUrl(QStringLiteral("https://example.org/a.map"))}));
    const QString text = CommandTestSupport::WriteFile(m_folder, "notes.txt", "hello\r\n");
    // The map has unsaved changes, so a No is ready for the save prompt. Even with that answer the
    // old map must not be dropped before the new file has been read: cell 1,1 is still 5 after the
    // refusal.
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(text)}));
    EXPECT_EQ(Messages(), std::vector<std::string>{HeaderRefusalMessage(HeaderStatus::Unreadable)});
    EXPECT_EQ(Doc()->Cell(1, 1), 5);
    EXPECT_EQ(MapView()->Columns(), 4u);
    // Cleared so that the next comparison sees the pipe's message alone.
    m_user.m_messages.clear();

    // A named pipe is never waited on: it is refused as a map file that cannot be opened.
    const QString pipe = m_folder.filePath("pipe.map");
    // Nothing opens the other end of the pipe, so an ordinary open for reading would block and the
    // test would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(pipe)}));
    EXPECT_EQ(Messages(), std::vector<std::string>{TextOf(IDS_FILE_OPEN_FAILED)});
    EXPECT_EQ(Doc()->Cell(1, 1), 5);
    m_user.m_messages.clear();
}

namespace {

// The editor started with its own options; each test starts it with its arguments.
class StartupOptions : public AppTest {
protected:
    // Prepares the files but does not call AppTest::SetUp. Start does that, because the command
    // line has to be set before the program starts.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_tileset = MakeTileset(m_folder, QStringLiteral("tiles.bmp"), 320, 64, 16);
        // The name goes beyond ASCII, so the command line, the settings and the window title are
        // all tried with such a path.
        m_map = m_folder.filePath(QStringLiteral("第一关.map"));
        QFile::copy(QStringLiteral(TESSARY_MAP_FIXTURES "/three-by-two-crlf.map"), m_map);
    }
    // May be called several times in a test, with ShutDown in between. Pass false for starts when
    // the arguments are meant to keep the editor from starting.
    void Start(std::vector<std::string> args, bool starts = true) {
        m_commandLine = std::move(args);
        m_expectStart = starts;
        AppTest::SetUp();
    }
    void TearDown() override {
        EXPECT_TRUE(m_files.AllAnswered());
        EXPECT_TRUE(m_dialogs.AllRun());
        AppTest::TearDown();
    }
    std::string Map() const { return m_map.toStdString(); }
    std::string Tileset() const { return m_tileset.toStdString(); }
    std::vector<std::string> Messages() const { return m_user.MessageTexts(); }

    // Lives as long as the fixture and removes its files at the end, so one test can start the
    // editor repeatedly on the same files.
    QTemporaryDir m_folder;
    QString m_tileset;
    QString m_map;
    CommandTestSupport::ScriptedFileDialogs m_files;
    CommandTestSupport::ScriptedSettings m_dialogs;
};

}  // namespace

TEST_F(StartupOptions, AMapWithTilesetAndTileSizeOpensWithoutADialog) {
    // One option has its value as the next argument and the other after an equals sign; both forms
    // must work. The size is width by height, so 16x8 means 16 wide and 8 high.
    Start({Map(), "--tileset", Tileset(), "--tile-size=16x8"});
    EXPECT_TRUE(m_files.Requests().empty());
    EXPECT_TRUE(m_dialogs.Seen().empty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(MapView()->TileWidth(), 16u);
    EXPECT_EQ(MapView()->TileHeight(), 8u);
    EXPECT_EQ(Doc()->Grid().ToVector(), kThreeByTwo);
    EXPECT_FALSE(Doc()->IsModified());
    // Named as the framework names a file of the command line, so that Save writes it back.
    EXPECT_EQ(Doc()->GetPathName(), Map());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("第一关.map - ") + QTextOf(AFX_IDS_APP_TITLE));
    EXPECT_EQ((*App().GetRecentFileList())[0], Map());
    const auto remembered = App().GetRememberedTilesets()->Find(Map());
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered->tilesetPath, Tileset());
    Doc()->SetCell(2, 1, 0);
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    // The file gives columns and rows first, then each cell as its tile number plus one in two
    // digits, with 00 for empty. Tile 0, just set at column 2 of row 1, is the final 01, and tile
    // 1 in the first row is 02.
    EXPECT_EQ(ReadFile(m_map), "3|2\r\n01|02|00\r\n00|00|01");
}

TEST_F(StartupOptions, ARefusalIsToldAndTheProgramStartsWithAnEmptyMap) {
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    const std::string missing = m_folder.filePath("none.map").toStdString();
    // Four refusals: a tile one pixel wider than the 320 pixel image, a map given as the tileset,
    // a map that does not exist, and an image given as the map.
    const Case cases[] = {
        {{Map(), "--tileset", Tileset(), "--tile-size", "321x16"},
         MessageText::TileSizeRefused(320, 64, 321, 16)},
        {{Map(), "--tileset", Map(), "--tile-size", "16x16"}, TextOf(IDS_TILESET_LOAD_FAILED)},
        {{missing, "--tileset", Tileset(), "--tile-size", "16x16"}, TextOf(IDS_FILE_OPEN_FAILED)},
        {{Tileset(), "--tileset", Tileset(), "--tile-size", "16x16"},
         HeaderRefusalMessage(HeaderStatus::Unreadable)},
    };
    for (const Case& c : cases) {
        // This reads arguments 0, 2 and 4, so a new case must keep the same five-part layout.
        SCOPED_TRACE(c.args[0] + " " + c.args[2] + " " + c.args[4]);
        Start(c.args);
        EXPECT_EQ(Messages(), std::vector<std::string>{MessageText::Format(
                                  TextOf(IDS_STARTUP_MAP_REFUSED), {c.args[0], c.why})});
        EXPECT_FALSE(App().TilesetLoaded());
        EXPECT_FALSE(Doc()->HasGrid());
        EXPECT_EQ(Doc()->GetTitle(), "Untitled");
        EXPECT_TRUE(Doc()->GetPathName().empty());
        ShutDown();
        m_user.m_messages.clear();
    }
}

TEST_F(StartupOptions, ATilesetAloneAsksOnlyForWhatIsMissing) {
    // With a map: the tile size, filled in with what the map was last opened with.
    Start({Map(), "--tile-size", "16x32", "--tileset", Tileset()});
    // The first start was there just to have 16 by 32 remembered for the map; the next one gives
    // no size and has to find it.
    ShutDown();
    m_dialogs.Confirm();
    Start({Map(), "--tileset=" + Tileset()});
    ASSERT_EQ(m_dialogs.Seen().size(), 1u);
    EXPECT_EQ(m_dialogs.Seen()[0].templateId, IDD_METAMAPSETTING);
    EXPECT_EQ(m_dialogs.Seen()[0].fields.at(IDC_TILE_WIDTH), "16");
    EXPECT_EQ(m_dialogs.Seen()[0].fields.at(IDC_TILE_HEIGHT), "32");
    EXPECT_EQ(Doc()->Grid().ToVector(), kThreeByTwo);
    ShutDown();

    // Without a map: a new map of the tileset, its tile size filled in when given.
    m_dialogs.Confirm({{IDC_MAP_COLS, "7"}, {IDC_MAP_ROWS, "2"}});
    Start({"--tileset", Tileset(), "--tile-size", "8x4"});
    // The record of dialogs runs on across starts, so this start's dialog is the second one, at
    // index 1.
    ASSERT_EQ(m_dialogs.Seen().size(), 2u);
    EXPECT_EQ(m_dialogs.Seen()[1].templateId, IDD_MAPSETTING);
    EXPECT_EQ(m_dialogs.Seen()[1].fields.at(IDC_TILE_WIDTH), "8");
    EXPECT_EQ(MapView()->Columns(), 7u);
    EXPECT_EQ(MapView()->TileHeight(), 4u);
    EXPECT_TRUE(m_files.Requests().empty());
}

TEST_F(StartupOptions, ABadValueEndsTheStartWithoutAWindow) {
    // The height after the x is missing, so the value is not a size and the start must fail.
    Start({Map(), "--tileset", Tileset(), "--tile-size", "16x"}, false);
    EXPECT_FALSE(m_started);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{MessageText::Format(
                              TextOf(IDS_EDITOR_OPTION_ERROR), {TextOf(IDS_CLI_BAD_TILE_SIZE)})});
}

namespace {

// --open MAP: the open flow of 打开文件... with MAP chosen, run at start.
class OpenOption : public StartupOptions {
protected:
    // A start that opens the map with that tileset and tile size, so that they are remembered.
    void RememberFor(const QString& map, const QString& tileset, const std::string& size) {
        // Starts and ends an editor of its own, so call it while none is running. Map, tileset and
        // size are all given, so no dialog answers need to be queued.
        Start({map.toStdString(), "--tileset", tileset.toStdString(), "--tile-size", size});
        ASSERT_TRUE(App().GetRememberedTilesets()->Find(map.toStdString()));
        ShutDown();
    }
    // The editor as it starts with no map: nothing asked, nothing told.
    void ExpectEmptyEditor() {
        EXPECT_FALSE(App().TilesetLoaded());
        EXPECT_FALSE(Doc()->HasGrid());
        EXPECT_EQ(Doc()->GetTitle(), "Untitled");
        EXPECT_TRUE(Doc()->GetPathName().empty());
        // A visible window tells this state apart from a usage error, after which there is no main
        // window at all.
        EXPECT_TRUE(Frame()->isVisible());
    }
};

}  // namespace

TEST_F(OpenOption, ARememberedTilesetOpensTheMapWithoutADialog) {
    RememberFor(m_map, m_tileset, "16x8");
    // Both spellings of the option run against the same remembered entry, so the first pass must
    // leave it usable for the second.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--open", Map()}, {"--open=" + Map()}}) {
        SCOPED_TRACE(args[0]);
        Start(args);
        EXPECT_TRUE(m_files.Requests().empty());
        EXPECT_TRUE(m_dialogs.Seen().empty());
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(m_user.m_questions.empty());
        EXPECT_EQ(Doc()->Grid().ToVector(), kThreeByTwo);
        EXPECT_EQ(MapView()->TileWidth(), 16u);
        EXPECT_EQ(MapView()->TileHeight(), 8u);
        EXPECT_EQ(Palette()->ImageWidth(), 320);
        EXPECT_FALSE(Doc()->IsModified());
        // As 打开文件... leaves it: the map's name in the title, the first Save asks.
        EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("第一关 - ") + QTextOf(AFX_IDS_APP_TITLE));
        EXPECT_TRUE(Doc()->GetPathName().empty());
        ShutDown();
    }
}

TEST_F(OpenOption, WithoutAUsableRememberedTilesetTheOpenDialogsAskPrefilled) {
    const QString other = m_folder.filePath(QStringLiteral("other.bmp"));
    struct Case {
        const char* name;
        bool remembered;
        std::function<void()> spoil;  // what became of the remembered tileset
        QString dialogStart;          // where the tileset dialog starts
        std::pair<QString, QString> size;
    };
    // The case with nothing remembered has to come first, since the later ones leave an entry for
    // the same map in the settings. When the image is unusable the remembered 48 by 16 is still
    // offered. In the last case the new image is 32 wide, so a tile width of 48 no longer fits.
    const Case cases[] = {
        {"nothing remembered", false, [] {}, QStringLiteral("*.bmp"), {"32", "32"}},
        {"tileset gone",
         true,
         [&] { QFile::remove(other); },
         m_folder.path() + "/*.bmp",
         {"48", "16"}},
        {"tileset no image",
         true,
         [&] { CommandTestSupport::WriteFile(m_folder, "other.bmp", "not an image"); },
         other,
         {"48", "16"}},
        // Only the width is bound by the image.
        {"tile size no longer fits",
         true,
         [&] { MakeTileset(m_folder, QStringLiteral("other.bmp"), 32, 128, 16); },
         other,
         {"48", "16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have deleted or replaced this image, so it is made anew. It is 64
        // wide, which lets RememberFor open the map with tiles 48 wide.
        MakeTileset(m_folder, QStringLiteral("other.bmp"), 64, 128, 16);
        if (c.remembered) RememberFor(m_map, other, "48x16");
        // Done after the entry is stored and while no editor runs, so the next start is the first
        // to meet the changed file.
        c.spoil();
        m_files.Choose(m_tileset);
        // The typed 32 by 16 differs from the remembered 48 by 16, so the checks can tell what was
        // offered from what was used.
        m_dialogs.Confirm({{IDC_TILE_WIDTH, "32"}, {IDC_TILE_HEIGHT, "16"}});
        Start({"--open", Map()});
        ASSERT_FALSE(m_files.Requests().empty());
        EXPECT_EQ(m_files.Requests().back().title, QTextOf(IDS_MAP_TILESET_TITLE));
        EXPECT_EQ(m_files.Requests().back().initialName, c.dialogStart);
        ASSERT_FALSE(m_dialogs.Seen().empty());
        EXPECT_EQ(m_dialogs.Seen().back().templateId, IDD_METAMAPSETTING);
        EXPECT_EQ(m_dialogs.Seen().back().fields.at(IDC_TILE_WIDTH), c.size.first);
        EXPECT_EQ(m_dialogs.Seen().back().fields.at(IDC_TILE_HEIGHT), c.size.second);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Doc()->Grid().ToVector(), kThreeByTwo);
        EXPECT_EQ(MapView()->TileWidth(), 32u);
        EXPECT_EQ(MapView()->TileHeight(), 16u);
        EXPECT_EQ(Doc()->GetTitle(), "第一关");
        ShutDown();
    }
}

TEST_F(OpenOption, AFileThatCannotBeOpenedGetsTheOpenFlowsMessageAndAnEmptyEditor) {
    struct Case {
        std::string path;
        std::string message;
    };
    // A missing file and a folder both count as files that cannot be opened. The image can be
    // opened, but its start is no map header, so it gets the other message.
    const Case cases[] = {
        {m_folder.filePath("none.map").toStdString(), TextOf(IDS_FILE_OPEN_FAILED)},
        {m_folder.path().toStdString(), TextOf(IDS_FILE_OPEN_FAILED)},
        {Tileset(), HeaderRefusalMessage(HeaderStatus::Unreadable)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Start({"--open", c.path});
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        // The map is checked before its tileset is asked for, so a bad path brings up no file
        // dialog.
        EXPECT_TRUE(m_files.Requests().empty());
        ExpectEmptyEditor();
        ShutDown();
        m_user.m_messages.clear();
    }
}

TEST_F(OpenOption, ABareOpenAtTheEndStartsThePlainEditor) {
    // With nothing after it the option names no map, and that is not an error: no message and no
    // dialog follow.
    Start({"--open"});
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(m_files.Requests().empty());
    EXPECT_TRUE(m_dialogs.Seen().empty());
    ExpectEmptyEditor();
    ShutDown();

    // Beside --tileset, a new map of that image, as without --open.
    m_dialogs.Confirm();
    Start({"--tileset", Tileset(), "--open"});
    ASSERT_EQ(m_dialogs.Seen().size(), 1u);
    EXPECT_EQ(m_dialogs.Seen()[0].templateId, IDD_MAPSETTING);
    EXPECT_TRUE(Doc()->HasGrid());
}

TEST_F(OpenOption, TilesetAndTileSizeGivenTooTakePrecedence) {
    RememberFor(m_map, m_tileset, "16x8");
    // The size given here differs from the remembered 16 by 8, so the checks show which of the two
    // was used.
    Start({"--open", Map(), "--tileset", Tileset(), "--tile-size", "32x16"});
    EXPECT_TRUE(m_files.Requests().empty());
    EXPECT_TRUE(m_dialogs.Seen().empty());
    EXPECT_EQ(MapView()->TileWidth(), 32u);
    EXPECT_EQ(MapView()->TileHeight(), 16u);
    EXPECT_EQ(Doc()->Grid().ToVector(), kThreeByTwo);
    // Read as a map named beside --tileset is: Save writes it back.
    EXPECT_EQ(Doc()->GetPathName(), Map());
    ShutDown();

    // --tileset alone: only the tile size is asked, filled in with the remembered one.
    m_dialogs.Confirm();
    Start({"--open=" + Map(), "--tileset=" + Tileset()});
    EXPECT_TRUE(m_files.Requests().empty());
    ASSERT_EQ(m_dialogs.Seen().size(), 1u);
    // The start just above replaced the remembered 16 by 8 with 32 by 16, so that is what the
    // dialog offers now.
    EXPECT_EQ(m_dialogs.Seen()[0].fields.at(IDC_TILE_WIDTH), "32");
    EXPECT_EQ(m_dialogs.Seen()[0].fields.at(IDC_TILE_HEIGHT), "16");
    EXPECT_EQ(Doc()->Grid().ToVector(), kThreeByTwo);
}

TEST_F(OpenOption, TwiceOrBesideAFileIsAUsageErrorWithoutAWindow) {
    struct Case {
        std::vector<std::string> args;
        std::string why;
    };
    // A bare --open counts as a second use even though it has no value. A file named on its own
    // clashes with the option whether it stands before or after it.
    const Case cases[] = {
        {{"--open", Map(), "--open", Map()},
         MessageText::Format(TextOf(IDS_OPTION_GIVEN_TWICE), {"--open"})},
        {{"--open=" + Map(), "--open"},
         MessageText::Format(TextOf(IDS_OPTION_GIVEN_TWICE), {"--open"})},
        {{"--open", Map(), Map()}, TextOf(IDS_OPEN_BESIDE_FILE)},
        {{Map(), "--open"}, TextOf(IDS_OPEN_BESIDE_FILE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        Start(c.args, false);
        EXPECT_FALSE(m_started);
        EXPECT_EQ(Frame(), nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{
                                  MessageText::Format(TextOf(IDS_EDITOR_OPTION_ERROR), {c.why})});
        ShutDown();
        m_user.m_messages.clear();
    }
}
