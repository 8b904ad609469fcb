/*
 * Runs the open-tileset command with scripted answers and checks what becomes of the map, the
 * palette and the document. A test first queues what the user will do in the save prompt, the file
 * dialog and the settings dialog, then issues the command, then reads the recorded dialogs, the
 * messages and the state of the views. The command takes its steps in that same order, so a cancel
 * or a failure in one shows which earlier steps have already taken effect. The last fixture swaps
 * the scripted message boxes for real ones.
 */
#include <unistd.h>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>
#include <climits>
#include <vector>

#include "CBitmap.h"
#include "CommandTestSupport.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;
using CommandTestSupport::MakeTileset;
using CommandTestSupport::WriteFile;
using Icon = IUserDialogs::Icon;

const std::string kUseDefaults = TextOf(IDS_USE_DEFAULTS);
const std::string kTilesetLoadFailed = TextOf(IDS_TILESET_LOAD_FAILED);

// Keeps a copy of the cells, so that a test can start an edited map, let the command fail and
// compare. m_before is empty until StartEditedMap runs, so ExpectMapUnchanged needs that call
// first.
class OpenTileset : public CommandTest {
protected:
    // A 10 x 6 map with a few tiles, whose changes are not saved.
    void StartEditedMap() {
        StartMap(10, 6);
        // The edits touch the first and the last cell of the 10 x 6 grid, and they set the
        // modified flag that brings up the save prompt.
        Doc()->SetCell(0, 0, 4);
        Doc()->SetCell(9, 5, 7);
        m_before = Cells();
    }
    void ExpectMapUnchanged() {
        EXPECT_EQ(MapView()->Columns(), 10u);
        EXPECT_EQ(MapView()->Rows(), 6u);
        EXPECT_EQ(Cells(), m_before);
        EXPECT_TRUE(Doc()->IsModified());
        // Both panes still scroll over what they show.
        EXPECT_EQ(MapView()->GetTotalSize(), CSize(10 * 32, 6 * 32));
        EXPECT_EQ(Palette()->GetTotalSize(), CSize(320, 64));
    }
    // Also true for a map with no cells, because all_of holds for an empty list; the first test
    // therefore checks the count of 12 x 5 = 60 as well.
    bool AllEmpty() const {
        const std::vector<int32_t> cells = Cells();
        return std::all_of(cells.begin(), cells.end(), [](int32_t c) { return c == kEmptyCell; });
    }

    std::vector<int32_t> m_before;
};

TEST_F(OpenTileset, MakesAnEmptyMapOfTheChosenSizeFromTheImage) {
    m_files.Choose(m_tileset);
    m_dialogs.Confirm({{IDC_TILE_WIDTH, "32"},
                       {IDC_TILE_HEIGHT, "16"},
                       {IDC_MAP_COLS, "12"},
                       {IDC_MAP_ROWS, "5"}});
    ASSERT_TRUE(Command(ID_OPEN_TILESET));

    ASSERT_EQ(m_files.Requests().size(), 1u);
    const auto& request = m_files.Requests()[0];
    EXPECT_TRUE(request.filter.startsWith("BMP Files (*.bmp)|*.bmp|"))
        << request.filter.toStdString();
    EXPECT_EQ(request.initialName, "*.bmp");
    EXPECT_EQ(request.defExt, "QKT");
    EXPECT_EQ(request.flags, 0x1004u);

    ASSERT_EQ(m_dialogs.Seen().size(), 1u);
    const auto& shown = m_dialogs.Seen()[0];
    EXPECT_EQ(shown.templateId, IDD_MAPSETTING);
    // The record holds the fields as the dialog opened, before the typing: the height is 32 here
    // although 16 was entered, and the columns are 100 although 12 were.
    EXPECT_EQ(shown.fields.at(IDC_TILE_WIDTH), "32");
    EXPECT_EQ(shown.fields.at(IDC_TILE_HEIGHT), "32");
    EXPECT_EQ(shown.fields.at(IDC_MAP_ROWS), "6");
    EXPECT_EQ(shown.fields.at(IDC_MAP_COLS), "100");

    EXPECT_TRUE(m_user.m_messages.empty());
    ASSERT_TRUE(App().TilesetLoaded());
    EXPECT_EQ(App().GetTileset()->Width(), 320);
    EXPECT_EQ(MapView()->Columns(), 12u);
    EXPECT_EQ(MapView()->Rows(), 5u);
    EXPECT_EQ(MapView()->TileWidth(), 32u);
    EXPECT_EQ(MapView()->TileHeight(), 16u);
    EXPECT_EQ(MapView()->TilesPerRow(), 10u);
    EXPECT_EQ(Palette()->ImageWidth(), 320);
    EXPECT_EQ(Palette()->ImageHeight(), 64);
    EXPECT_EQ(Cells().size(), 60u);
    EXPECT_TRUE(AllEmpty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Doc()->GetTitle(), "Untitled");
    EXPECT_TRUE(Doc()->GetPathName().empty());
}

TEST_F(OpenTileset, CancelledFileDialogEndsTheCommandAfterTheNewDocumentStep) {
    StartEditedMap();
    // Delete mode is switched on so that its reset can be seen. The map itself stays, which leaves
    // the mode and the title as signs that the new-document step ran.
    Command(ID_DELETE_MODE);
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    m_files.Cancel();
    Command(ID_OPEN_TILESET);
    EXPECT_TRUE(m_dialogs.Seen().size() == 1) << "only the first map's dialog";
    EXPECT_EQ(g_deleteMode, 0);
    EXPECT_EQ(Doc()->GetTitle(), "Untitled");
    ExpectMapUnchanged();
}

TEST_F(OpenTileset, UnloadableFileIsReportedAndChangesNoImage) {
    const QString notBmp = WriteFile(m_folder, "notes.bmp", "not a picture at all");
    // Sixty bytes keep the file's opening but not its pixels: 320 x 64 pixels need 2560 bytes even
    // at one bit each. The text file, by contrast, lacks even the BM signature.
    const QString truncated =
        WriteFile(m_folder, "cut.bmp", CommandTestSupport::ReadFile(m_tileset).left(60));

    // The first tileset: nothing is loaded afterwards.
    for (const QString& path : {notBmp, truncated}) {
        m_files.Choose(path);
        Command(ID_OPEN_TILESET);
        EXPECT_TRUE(Said(kTilesetLoadFailed, Icon::Error)) << path.toStdString();
        EXPECT_FALSE(App().TilesetLoaded());
        EXPECT_FALSE(IsEnabled(ID_EXPAND_MAP));
        m_user.m_messages.clear();
    }
    EXPECT_TRUE(m_dialogs.AllRun());

    // A later one: the views keep the image they show.
    StartEditedMap();
    const CBitmap* tileset = App().GetTileset();
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    m_files.Choose(notBmp);
    Command(ID_OPEN_TILESET);
    EXPECT_TRUE(Said(kTilesetLoadFailed, Icon::Error));
    EXPECT_EQ(App().GetTileset(), tileset);
    // The address alone proves little, since a successful load reuses the same object, as a later
    // test shows. The width of 320 tells that the old image is still inside.
    EXPECT_EQ(tileset->Width(), 320);
    EXPECT_EQ(Palette()->ImageWidth(), 320);
    ExpectMapUnchanged();
}

// A 15 TB sparse file once ended the program while the map had unsaved changes.
TEST_F(OpenTileset, HugeFileIsRefusedWithItsOwnMessageAndChangesNothing) {
    const QString huge = WriteFile(m_folder, "huge.bmp", "BM");
    // truncate lengthens the file to 15 x 2^40 bytes without writing them, so it takes hardly any
    // disk space. The cast comes before the shift because 15 << 40 does not fit an int.
    if (::truncate(QFile::encodeName(huge).constData(), off_t(15) << 40) != 0) {
        GTEST_SKIP() << "this file system makes no 15 TB sparse file";
    }
    StartEditedMap();
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    m_files.Choose(huge);
    Command(ID_OPEN_TILESET);
    EXPECT_EQ(Messages(), std::vector<std::string>{MessageText::TilesetTooLarge(1)});
    EXPECT_TRUE(Said(MessageText::TilesetTooLarge(1), Icon::Error));
    EXPECT_EQ(Palette()->ImageWidth(), 320);
    ExpectMapUnchanged();
}

// Cancel in the settings dialog does not cancel the command: after a message, the map is made from
// the values the dialog opened with, 100 x 6 cells of 32 x 32 pixels.
TEST_F(OpenTileset, CancelledSettingsGoOnWithTheDefaults) {
    m_files.Choose(m_tileset);
    m_dialogs.Cancel();
    Command(ID_OPEN_TILESET);
    EXPECT_EQ(Messages(), std::vector<std::string>{kUseDefaults});
    EXPECT_TRUE(Said(kUseDefaults, Icon::Exclamation));
    EXPECT_EQ(MapView()->Columns(), 100u);
    EXPECT_EQ(MapView()->Rows(), 6u);
    EXPECT_EQ(MapView()->TileWidth(), 32u);
    EXPECT_EQ(MapView()->TileHeight(), 32u);
    EXPECT_FALSE(Doc()->IsModified());
}

// Sizes the views cannot divide by, or that the grid cannot hold, are asked for again.
TEST_F(OpenTileset, RefusedSizesAreAskedForAgainAndNeverReachTheViews) {
    // One field goes wrong per case while the others keep their defaults. typed is entered first,
    // shownAgain is what the reopened dialog must display, and fix is the second entry, which is
    // accepted.
    struct Case {
        const char* what;
        unsigned id;
        const char* typed;
        const char* shownAgain;
        const char* fix;
    };
    // 321 is one more than the image's width of 320, and 100000000 columns with the default 6 rows
    // would make 600000000 cells. -1 is taken as an unsigned 32-bit number, so it comes back as
    // 2^32 - 1 = 4294967295.
    const std::vector<Case> cases = {
        {"tile width 0", IDC_TILE_WIDTH, "0", "0", "16"},
        {"tile height 0", IDC_TILE_HEIGHT, "0", "0", "16"},
        {"tile wider than the image", IDC_TILE_WIDTH, "321", "321", "16"},
        {"minus one", IDC_TILE_WIDTH, "-1", "4294967295", "16"},
        {"no columns", IDC_MAP_COLS, "0", "0", "7"},
        {"no rows", IDC_MAP_ROWS, "0", "0", "3"},
        {"more cells than the grid holds", IDC_MAP_COLS, "100000000", "100000000", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_user.m_messages.clear();
        const size_t shownBefore = m_dialogs.Seen().size();
        m_files.Choose(m_tileset);
        // Two answers are queued because the command opens the dialog again by itself after the
        // refusal.
        m_dialogs.Confirm({{c.id, c.typed}});
        m_dialogs.Confirm({{c.id, c.fix}});
        Command(ID_OPEN_TILESET);
        ASSERT_TRUE(m_dialogs.AllRun());

        ASSERT_EQ(m_dialogs.Seen().size(), shownBefore + 2);
        EXPECT_EQ(m_dialogs.Seen().back().fields.at(c.id), c.shownAgain);
        ASSERT_EQ(m_user.m_messages.size(), 1u);
        EXPECT_EQ(m_user.m_messages[0].icon, Icon::Error);
        EXPECT_TRUE(EndsWith(m_user.m_messages[0].text, MessageText::RefusedEnterAgain("")))
            << m_user.m_messages[0].text;

        const uint32_t fix = QString(c.fix).toUInt();
        const bool tileField = c.id == IDC_TILE_WIDTH || c.id == IDC_TILE_HEIGHT;
        EXPECT_EQ(MapView()->TileWidth(), c.id == IDC_TILE_WIDTH ? fix : 32u);
        EXPECT_EQ(MapView()->TileHeight(), c.id == IDC_TILE_HEIGHT ? fix : 32u);
        EXPECT_EQ(MapView()->Columns(), c.id == IDC_MAP_COLS ? fix : 100u);
        EXPECT_EQ(MapView()->Rows(), c.id == IDC_MAP_ROWS ? fix : 6u);
        EXPECT_EQ(MapView()->TilesPerRow(), c.id == IDC_TILE_WIDTH ? 20u : 10u);
        EXPECT_TRUE(tileField ||
                    Cells().size() == size_t{MapView()->Columns()} * MapView()->Rows());
    }
}

// Only the width is limited by the image: a taller tile is partly missing, like a partial one.
TEST_F(OpenTileset, TileTallerThanTheImageIsTakenAndConfiguresTheMap) {
    for (const char* height : {"65", "4294967295"}) {
        SCOPED_TRACE(height);
        m_user.m_messages.clear();
        m_files.Choose(m_tileset);
        m_dialogs.Confirm({{IDC_TILE_WIDTH, "32"},
                           {IDC_TILE_HEIGHT, height},
                           {IDC_MAP_COLS, "4"},
                           {IDC_MAP_ROWS, "3"}});
        ASSERT_TRUE(Command(ID_OPEN_TILESET));
        ASSERT_TRUE(m_dialogs.AllRun());
        EXPECT_TRUE(m_user.m_messages.empty());
        // Unsigned, since the larger height does not fit an int. Three rows of 65 make 195 pixels,
        // but three of 4294967295 make 12884901885, which is why the expected size below is worked
        // out in 64 bits and cut to 2147483647.
        const uint32_t tileHeight = QString(height).toUInt();
        EXPECT_EQ(MapView()->TileWidth(), 32u);
        EXPECT_EQ(MapView()->TileHeight(), tileHeight);
        EXPECT_EQ(MapView()->TilesPerRow(), 10u);
        EXPECT_EQ(MapView()->Columns(), 4u);
        EXPECT_EQ(Cells(), std::vector<int32_t>(12, kEmptyCell));
        // The scroll size is clamped where the map's height passes the range of int.
        EXPECT_EQ(MapView()->GetTotalSize(),
                  CSize(4 * 32, int(std::min<int64_t>(int64_t{3} * tileHeight, INT_MAX))));
        EXPECT_EQ(Palette()->GetTotalSize(), CSize(320, 64));
        EXPECT_FALSE(Doc()->IsModified());
    }
}

// A cancel after a refused OK keeps what that OK stored; if that cannot be used either, the
// command ends rather than holding the user in the dialog.
TEST_F(OpenTileset, CancelWithSizesThatCannotBeUsedEndsTheCommand) {
    StartEditedMap();
    const QString small = MakeTileset(m_folder, "small.bmp", 16, 16, 16);
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    m_files.Choose(small);
    m_dialogs.Cancel();  // the defaults of 32 x 32 do not fit a 16 x 16 image
    Command(ID_OPEN_TILESET);

    const auto texts = Messages();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], kUseDefaults);
    EXPECT_EQ(texts[1],
              MessageText::RefusedMapUnchanged(MessageText::TileSizeRefused(16, 16, 32, 32)));
    EXPECT_EQ(m_user.m_messages[1].icon, Icon::Error);
    // The small image is a valid file, refused for its size alone. Taking it over before the tile
    // size is accepted would leave a width of 16 here.
    EXPECT_EQ(Palette()->ImageWidth(), 320) << "the old tileset stays";
    EXPECT_EQ(App().GetTileset()->Width(), 320);
    ExpectMapUnchanged();
}

TEST_F(OpenTileset, SecondTilesetReplacesTheImageInTheSameObject) {
    StartMap(10, 6);
    const CBitmap* first = App().GetTileset();
    const QString wide = MakeTileset(m_folder, "wide.bmp", 330, 96);
    m_files.Choose(wide);
    m_dialogs.Confirm();
    Command(ID_OPEN_TILESET);
    EXPECT_EQ(App().GetTileset(), first);
    EXPECT_EQ(first->Width(), 330);
    EXPECT_EQ(first->Height(), 96);
    EXPECT_EQ(Palette()->ImageWidth(), 330);
    EXPECT_EQ(Palette()->ImageHeight(), 96);
    EXPECT_EQ(MapView()->TilesPerRow(), 10u) << "the rest of a row is no tile";
}

// The save prompt's Cancel stops only the new-document step: the new map replaces the unsaved
// one under the old title, and the old file's path is forgotten.
TEST_F(OpenTileset, CancelledSavePromptDoesNotEndTheCommand) {
    StartEditedMap();
    const QString saved = m_folder.filePath("level1.map");
    m_user.m_saveAsAnswers.push_back(saved.toStdString());
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    const QByteArray savedBytes = CommandTestSupport::ReadFile(saved);
    // The save left nothing unsaved. This edit sets the modified flag again; without it the
    // command would ask nothing and the queued Cancel would go unused.
    Doc()->SetCell(1, 1, 2);

    m_user.m_answers.push_back(IUserDialogs::Answer::Cancel);
    m_files.Choose(m_tileset);
    m_dialogs.Confirm({{IDC_MAP_COLS, "4"}, {IDC_MAP_ROWS, "2"}});
    Command(ID_OPEN_TILESET);
    const std::string oldTitle = Doc()->GetTitle();
    EXPECT_EQ(m_user.m_questions.size(), 1u);
    EXPECT_EQ(MapView()->Columns(), 4u);
    EXPECT_TRUE(AllEmpty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_NE(oldTitle.find("level1"), std::string::npos) << oldTitle;
    EXPECT_TRUE(Doc()->GetPathName().empty());

    // The first Save of the new map asks for a name instead of writing over level1.map.
    Doc()->SetCell(0, 0, 1);
    m_user.m_saveAsAnswers.push_back(std::nullopt);
    Command(ID_FILE_SAVE);
    // The first request came from the Save As above. The second shows that Save, finding no path,
    // turned into a Save As.
    ASSERT_EQ(m_user.m_saveAsRequests.size(), 2u);
    EXPECT_EQ(m_user.m_saveAsRequests[1].proposedName, oldTitle);
    EXPECT_EQ(CommandTestSupport::ReadFile(saved), savedBytes);
}

// The program's own message boxes, as the user sees them.
class OpenTilesetWithRealBoxes : public CommandTest {
protected:
    // GoogleTest builds the fixture before it calls SetUp, so the flag is in place by then. The
    // file and settings dialogs are still answered by script; the message boxes are real.
    OpenTilesetWithRealBoxes() { m_useRealDialogs = true; }

    struct Seen {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    // Notes the next message box and presses its OK button.
    void ExpectBox(Seen& seen) {
        // Must be set up before the command, which does not return until the modal box is closed
        // by the click. seen is held by reference and has to outlive the box; the values are
        // copied out because the box may be gone afterwards.
        ModalDriver::WhenShown<QMessageBox>([&seen](QMessageBox* box) {
            seen = {box->windowTitle(), box->text(), box->icon()};
            box->button(QMessageBox::Ok)->click();
        });
    }
};

TEST_F(OpenTilesetWithRealBoxes, ShowTheirTextWithTheRightIcon) {
    Seen failed;
    ExpectBox(failed);
    m_files.Choose(WriteFile(m_folder, "notes.bmp", "not a picture"));
    Command(ID_OPEN_TILESET);
    EXPECT_EQ(failed.caption, QTextOf(AFX_IDS_APP_TITLE));
    EXPECT_EQ(failed.text, QTextOf(IDS_TILESET_LOAD_FAILED));
    EXPECT_EQ(failed.icon, QMessageBox::Critical);

    Seen defaults;
    ExpectBox(defaults);
    m_files.Choose(m_tileset);
    m_dialogs.Cancel();
    Command(ID_OPEN_TILESET);
    EXPECT_EQ(defaults.text, QTextOf(IDS_USE_DEFAULTS));
    EXPECT_EQ(defaults.icon, QMessageBox::Warning);
    EXPECT_EQ(MapView()->Columns(), 100u);
}

}  // namespace
