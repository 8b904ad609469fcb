#include <QFile>
#include <QFileInfo>
#include <functional>
#include <vector>

#include "CommandTestSupport.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;
using CommandTestSupport::MakeTileset;
using CommandTestSupport::ReadFile;
using Icon = IUserDialogs::Icon;

constexpr int32_t E = kEmptyCell;

class OpenMap : public CommandTest {
protected:
    // A copy of a map fixture in the test's folder, so that its bytes can be watched.
    QString Fixture(const QString& name) {
        const QString copy = m_folder.filePath(name);
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TESSARY_MAP_FIXTURES "/") + name, copy))
            << name.toStdString();
        return copy;
    }

    // Opens the map with the test's tileset and the tile size dialog confirmed as it opens.
    void Open(const QString& path) {
        m_files.Choose(path);
        m_files.Choose(m_tileset);
        m_dialogs.Confirm();
        Command(ID_FILE_OPEN);
    }

    // A 10 x 6 map with unsaved tiles, to see what a failed open leaves.
    void StartEditedMap() {
        StartMap(10, 6);
        Doc()->SetCell(0, 0, 4);
        Doc()->SetCell(9, 5, 7);
        m_before = Cells();
        m_user.m_answers.push_back(
            IUserDialogs::Answer::No);  // the save prompt of the next command
    }
    // The edited map saved as mine.map and edited again, so that it has a title, a path and
    // unsaved changes that a failed open must all leave as they are.
    void StartSavedEditedMap() {
        StartMap(10, 6);
        m_mine = m_folder.filePath("mine.map").toStdString();
        m_user.m_saveAsAnswers.push_back(m_mine);
        ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
        ASSERT_EQ(Doc()->GetPathName(), m_mine);
        Doc()->SetCell(0, 0, 4);
        Doc()->SetCell(9, 5, 7);
        m_before = Cells();
        m_user.m_answers.push_back(IUserDialogs::Answer::No);  // the next save prompt
    }
    // Title, caption, path and flag as before the command, and so Save As proposes the map's
    // own file and Save writes it without asking.
    void ExpectNameAsBefore() {
        EXPECT_EQ(Doc()->GetTitle(), "mine.map");
        EXPECT_EQ(Frame()->windowTitle(),
                  QStringLiteral("mine.map - ") + QTextOf(AFX_IDS_APP_TITLE));
        EXPECT_EQ(Doc()->GetPathName(), m_mine);
        EXPECT_TRUE(Doc()->IsModified());
        m_user.m_saveAsAnswers.push_back(std::nullopt);
        Command(ID_FILE_SAVE_AS);
        ASSERT_FALSE(m_user.m_saveAsRequests.empty());
        EXPECT_EQ(m_user.m_saveAsRequests.back().proposedName, m_mine);
        const size_t asked = m_user.m_saveAsRequests.size();
        ASSERT_TRUE(Command(ID_FILE_SAVE));
        EXPECT_EQ(m_user.m_saveAsRequests.size(), asked) << "Save writes the map's own file";
        EXPECT_EQ(ReadFile(QString::fromStdString(m_mine)).left(6), "10|6\r\n");
        EXPECT_FALSE(Doc()->IsModified());
    }

    void ExpectMapUnchanged() {
        EXPECT_EQ(MapView()->Columns(), 10u);
        EXPECT_EQ(MapView()->Rows(), 6u);
        EXPECT_EQ(Cells(), m_before);
        EXPECT_EQ(Palette()->ImageWidth(), 320);
        // Both panes still scroll over what they show.
        EXPECT_EQ(MapView()->GetTotalSize(), CSize(10 * 32, 6 * 32));
        EXPECT_EQ(Palette()->GetTotalSize(), CSize(320, 64));
    }

    std::vector<int32_t> m_before;
    std::string m_mine;
};

TEST_F(OpenMap, ReadsTheCellsOfTheFileAndLeavesItAsItWas) {
    StartMap(10, 6);
    Command(ID_DELETE_MODE);
    const QString path = Fixture("three-by-two-crlf.map");
    const QByteArray bytes = ReadFile(path);
    const QDateTime written = QFileInfo(path).lastModified();
    Open(path);

    EXPECT_TRUE(m_user.m_messages.empty());
    EXPECT_EQ(MapView()->Columns(), 3u);
    EXPECT_EQ(MapView()->Rows(), 2u);
    EXPECT_EQ(MapView()->TileWidth(), 32u);
    EXPECT_EQ(MapView()->TileHeight(), 32u);
    EXPECT_EQ(Cells(), (std::vector<int32_t>{0, 1, E, E, E, 4}));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(IsEnabled(ID_FILE_SAVE));
    EXPECT_EQ(Doc()->GetTitle(), "three-by-two-crlf");
    EXPECT_TRUE(Doc()->GetPathName().empty());
    EXPECT_EQ(g_deleteMode, 0);
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(QFileInfo(path).lastModified(), written);

    // What each dialog was asked to show.
    const auto& requests = m_files.Requests();
    ASSERT_EQ(requests.size(), 3u);  // the first map's tileset, the map file, its tileset
    EXPECT_EQ(requests[1].title, "Open");
    EXPECT_TRUE(requests[1].filter.isEmpty());
    EXPECT_TRUE(requests[1].initialName.isEmpty());
    EXPECT_TRUE(requests[1].defExt.isEmpty());
    EXPECT_EQ(requests[1].flags, 0x1004u);
    EXPECT_EQ(requests[2].title, QTextOf(IDS_MAP_TILESET_TITLE));
    EXPECT_EQ(requests[2].filter, requests[0].filter);
    EXPECT_EQ(requests[2].initialName, "*.bmp");
    ASSERT_EQ(m_dialogs.Seen().size(), 2u);
    EXPECT_EQ(m_dialogs.Seen()[1].templateId, IDD_METAMAPSETTING);
    EXPECT_EQ(m_dialogs.Seen()[1].fields.at(IDC_TILE_WIDTH), "32");
    EXPECT_EQ(m_dialogs.Seen()[1].fields.at(IDC_TILE_HEIGHT), "32");
}

TEST_F(OpenMap, FirstSaveAfterAnOpenProposesTheMapsFileTitle) {
    StartMap(10, 6);
    const QString path = Fixture("three-by-two-crlf.map");
    const QByteArray bytes = ReadFile(path);
    Open(path);
    Doc()->SetCell(1, 1, 9);
    ASSERT_TRUE(IsEnabled(ID_FILE_SAVE));
    m_user.m_saveAsAnswers.push_back(std::nullopt);
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_user.m_saveAsRequests.size(), 1u);
    EXPECT_EQ(m_user.m_saveAsRequests[0].proposedName, "three-by-two-crlf");
    EXPECT_EQ(ReadFile(path), bytes) << "an opened map never writes into its file by itself";
}

// Fewer cells than the header announces leave the rest empty, silently; a cell that holds
// no number is where the reading stops, with a warning.
TEST_F(OpenMap, ReadsWhatTheFileHolds) {
    struct Case {
        const char* file;
        std::vector<int32_t> cells;
        bool warned;
    };
    const std::vector<Case> cases = {
        {"ends-after-digits.map", {0, E, 5, E, E, E}, false},
        {"final-line-end.map", {0, E, 5, E, 12, E}, false},
        {"damaged-text.map", {0, E, E, E, E, E}, true},
    };
    StartMap(10, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_user.m_messages.clear();
        Open(Fixture(c.file));
        EXPECT_EQ(Cells(), c.cells);
        EXPECT_FALSE(Doc()->IsModified());
        ASSERT_EQ(m_user.m_messages.size(), c.warned ? 1u : 0u);
    }
    // damaged-text.map holds "xx" from line 2, column 4.
    EXPECT_EQ(Messages()[0], MessageText::MapDamaged(2, 4));
}

// A file without a usable size opens nothing: the user is told, no tileset is asked for, and
// the map on screen stays.
TEST_F(OpenMap, HeaderWithoutUsableCountsLeavesTheMap) {
    struct Case {
        const char* file;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"empty.map", TextOf(IDS_HEADER_UNREADABLE)},
        {"header-text.map", TextOf(IDS_HEADER_UNREADABLE)},
        {"header-zero.map", TextOf(IDS_HEADER_NOT_POSITIVE)},
        {"header-too-many-cells.map", MessageText::HeaderTooLarge(CTessaryDoc::kMaxGridCells)},
    };
    StartEditedMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_user.m_messages.clear();
        if (m_user.m_answers.empty()) m_user.m_answers.push_back(IUserDialogs::Answer::No);
        const size_t asked = m_files.Requests().size();
        m_files.Choose(Fixture(c.file));
        Command(ID_FILE_OPEN);
        EXPECT_EQ(m_files.Requests().size(), asked + 1) << "no tileset is asked for";
        ASSERT_EQ(m_user.m_messages.size(), 1u);
        EXPECT_EQ(m_user.m_messages[0].icon, Icon::Error);
        EXPECT_EQ(m_user.m_messages[0].text, c.says);
        ExpectMapUnchanged();
    }
}

// The caption names the chosen file while the failure is told, then the map's own name is back.
TEST_F(OpenMap, FileThatCannotBeOpenedIsReportedUnderItsTitle) {
    StartSavedEditedMap();
    std::string titleWhileTold;
    m_user.m_onMessage = [&](const FakeUserDialogs::Message&) {
        titleWhileTold = Doc()->GetTitle();
    };
    m_files.Choose(m_folder.filePath("gone.map"));  // removed after it was picked
    Command(ID_FILE_OPEN);
    m_user.m_onMessage = nullptr;
    EXPECT_EQ(Messages(), std::vector<std::string>{TextOf(IDS_FILE_OPEN_FAILED)});
    EXPECT_EQ(m_user.m_messages[0].icon, Icon::Exclamation);
    EXPECT_EQ(titleWhileTold, "gone");
    ExpectMapUnchanged();
    ExpectNameAsBefore();
}

// Every way the command can end before the map is replaced leaves the map on screen, and with
// it the title, the path and the modified flag, whatever the file dialog's name was.
TEST_F(OpenMap, EachEarlyEndKeepsTheNameThePathAndTheFlag) {
    const QString narrowTileset = MakeTileset(m_folder, QStringLiteral("narrow.bmp"), 16, 16);
    struct Case {
        const char* name;
        std::function<void()> script;
    };
    const std::vector<Case> cases = {
        {"map file dialog cancelled", [&] { m_files.Cancel(); }},
        {"file gone", [&] { m_files.Choose(m_folder.filePath("gone.map")); }},
        {"not a map", [&] { m_files.Choose(Fixture("header-text.map")); }},
        {"empty file", [&] { m_files.Choose(Fixture("empty.map")); }},
        {"no cells", [&] { m_files.Choose(Fixture("header-zero.map")); }},
        {"too many cells", [&] { m_files.Choose(Fixture("header-too-many-cells.map")); }},
        {"tileset dialog cancelled",
         [&] {
             m_files.Choose(Fixture("three-by-two-crlf.map"));
             m_files.Cancel();
         }},
        {"tileset refused",
         [&] {
             m_files.Choose(Fixture("three-by-two-crlf.map"));
             m_files.Choose(Fixture("three-by-two-crlf.map"));
         }},
        {"tile size refused",
         [&] {
             m_files.Choose(Fixture("three-by-two-crlf.map"));
             m_files.Choose(narrowTileset);
             m_dialogs.Cancel();  // 32 x 32 does not fit a 16 pixel tileset
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartSavedEditedMap();
        c.script();
        Command(ID_FILE_OPEN);
        ASSERT_TRUE(m_files.AllAnswered() && m_dialogs.AllRun());
        ExpectMapUnchanged();
        ExpectNameAsBefore();
    }
}

// A Yes to the save prompt may give the map its file only then: that file is what stays.
TEST_F(OpenMap, AnEarlyEndAfterTheSavePromptSavedKeepsTheSavedName) {
    StartMap(10, 6);
    Doc()->SetCell(0, 0, 4);
    const std::string saved = m_folder.filePath("saved-first.map").toStdString();
    m_user.m_answers.push_back(IUserDialogs::Answer::Yes);
    m_user.m_saveAsAnswers.push_back(saved);
    m_files.Choose(Fixture("header-text.map"));
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Doc()->GetTitle(), "saved-first.map");
    EXPECT_EQ(Doc()->GetPathName(), saved);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(ReadFile(QString::fromStdString(saved)).left(6), "1|1\r\n0");
}

// Cancelling the save prompt lets the command go on; an early end then still keeps everything.
TEST_F(OpenMap, AnEarlyEndAfterACancelledSavePromptKeepsTheName) {
    StartSavedEditedMap();
    m_user.m_answers = {IUserDialogs::Answer::Cancel};
    m_files.Choose(Fixture("three-by-two-crlf.map"));
    m_files.Cancel();  // the tileset
    Command(ID_FILE_OPEN);
    EXPECT_EQ(m_user.m_questions.size(), 1u);
    ExpectMapUnchanged();
    ExpectNameAsBefore();
}

TEST_F(OpenMap, CancellingEachDialogInTurn) {
    StartEditedMap();
    const QString path = Fixture("three-by-two-crlf.map");

    m_files.Cancel();  // the map file
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Doc()->GetTitle(), "Untitled");
    EXPECT_TRUE(Doc()->IsModified());
    ExpectMapUnchanged();

    Command(ID_DELETE_MODE);
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    m_files.Choose(path);
    m_files.Cancel();  // the tileset
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Doc()->GetTitle(), "Untitled") << "the map on screen keeps its name";
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(g_deleteMode, 0);
    ExpectMapUnchanged();
    EXPECT_TRUE(m_user.m_messages.empty());

    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    m_files.Choose(path);
    m_files.Choose(m_tileset);
    m_dialogs.Cancel();  // the tile size: goes on with 32 x 32
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Messages(), std::vector<std::string>{TextOf(IDS_USE_DEFAULTS)});
    EXPECT_EQ(MapView()->TileWidth(), 32u);
    EXPECT_EQ(MapView()->TileHeight(), 32u);
    EXPECT_EQ(Cells(), (std::vector<int32_t>{0, 1, E, E, E, 4}));
}

TEST_F(OpenMap, TileSizeThatDoesNotFitTheTilesetIsAskedForAgain) {
    StartMap(10, 6);
    m_files.Choose(Fixture("three-by-two-crlf.map"));
    m_files.Choose(m_tileset);
    m_dialogs.Confirm({{IDC_TILE_WIDTH, "321"}});
    m_dialogs.Confirm({{IDC_TILE_WIDTH, "16"}, {IDC_TILE_HEIGHT, "48"}});
    Command(ID_FILE_OPEN);
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(m_user.m_messages[0].icon, Icon::Error);
    EXPECT_EQ(MapView()->TileWidth(), 16u);
    EXPECT_EQ(MapView()->TileHeight(), 48u);
    EXPECT_EQ(MapView()->GetTotalSize(), CSize(3 * 16, 2 * 48));
    EXPECT_EQ(Cells(), (std::vector<int32_t>{0, 1, E, E, E, 4}));
}

// Only the width is limited by the image: a taller tile is partly missing, like a partial one.
TEST_F(OpenMap, TileTallerThanTheTilesetIsTaken) {
    StartMap(10, 6);
    m_files.Choose(Fixture("three-by-two-crlf.map"));
    m_files.Choose(m_tileset);
    m_dialogs.Confirm({{IDC_TILE_WIDTH, "32"}, {IDC_TILE_HEIGHT, "100"}});
    Command(ID_FILE_OPEN);
    EXPECT_TRUE(m_user.m_messages.empty());
    ASSERT_TRUE(m_dialogs.AllRun());
    EXPECT_EQ(MapView()->TileHeight(), 100u);
    EXPECT_EQ(MapView()->TilesPerRow(), 10u);
    EXPECT_EQ(MapView()->GetTotalSize(), CSize(3 * 32, 2 * 100));
    EXPECT_EQ(Palette()->GetTotalSize(), CSize(320, 64));
    EXPECT_EQ(Cells(), (std::vector<int32_t>{0, 1, E, E, E, 4}));
}

// Cancelling the save prompt stops only the new-document step; the opened map still forgets
// the path of the map saved before, so its first Save asks for a name.
TEST_F(OpenMap, CancelledSavePromptDoesNotEndTheCommand) {
    StartEditedMap();
    m_user.m_answers.clear();
    const QString earlier = m_folder.filePath("earlier.map");
    m_user.m_saveAsAnswers.push_back(earlier.toStdString());
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    const QByteArray earlierBytes = ReadFile(earlier);
    Doc()->SetCell(3, 3, 3);

    m_user.m_answers.push_back(IUserDialogs::Answer::Cancel);
    Open(Fixture("three-by-two-crlf.map"));
    EXPECT_EQ(m_user.m_questions.size(), 1u);
    EXPECT_EQ(Cells(), (std::vector<int32_t>{0, 1, E, E, E, 4}));
    EXPECT_EQ(Doc()->GetTitle(), "three-by-two-crlf");
    EXPECT_TRUE(Doc()->GetPathName().empty());
    EXPECT_FALSE(Doc()->IsModified());

    Doc()->SetCell(0, 1, 2);
    m_user.m_saveAsAnswers.push_back(std::nullopt);
    Command(ID_FILE_SAVE);
    ASSERT_EQ(m_user.m_saveAsRequests.size(), 2u);
    EXPECT_EQ(m_user.m_saveAsRequests[1].proposedName, "three-by-two-crlf");
    EXPECT_EQ(ReadFile(earlier), earlierBytes);
}

}  // namespace
