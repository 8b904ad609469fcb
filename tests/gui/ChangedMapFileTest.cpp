// Another editor of the same map saves it while this one has it open: coming back to the window
// offers to read the file again, once for each change, and a save asks before it writes over
// the other editor's work.

#include <stdio.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "CBitmap.h"
#include "CommandChecks.h"
#include "CommandTestSupport.h"
#include "ReadMapText.h"
#include "resource.h"

namespace {

using CommandTestSupport::ComeBackTo;
using CommandTestSupport::CommandTest;
using CommandTestSupport::ReadFile;
using CommandTestSupport::WriteFile;
using Answer = IUserDialogs::Answer;

constexpr int32_t E = kEmptyCell;
const QByteArray kOurs = "3|2\r\n01|02|00\r\n00|00|05";
const std::vector<int32_t> kOurCells = {0, 1, E, E, E, 4};
const QByteArray kTheirs = "4|1\r\n03|00|00|07";
const std::vector<int32_t> kTheirCells = {2, E, E, 6};

class ChangedMapFile : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        m_map = WriteFile(m_folder, QStringLiteral("level.map"), kOurs);
    }

    // 打开文件... with the test's tileset and tiles of 16 x 16.
    void Open() {
        m_files.Choose(m_map);
        m_files.Choose(m_tileset);
        m_dialogs.Confirm({{IDC_TILE_WIDTH, "16"}, {IDC_TILE_HEIGHT, "16"}});
        ASSERT_TRUE(Command(ID_FILE_OPEN));
        ASSERT_EQ(Cells(), kOurCells);
    }

    // The other editor saves: its new file takes the old one's place.
    void SavedElsewhere(const QByteArray& text) {
        const QString written = WriteFile(m_folder, QStringLiteral("elsewhere.tmp"), text);
        ASSERT_EQ(::rename(QFile::encodeName(written), QFile::encodeName(m_map)), 0);
    }

    void ComeBack() { ComeBackTo(Frame()); }

    std::string Path() const { return m_map.toStdString(); }
    std::string ReloadQuestion(bool losesChanges) const {
        return MessageText::AskReloadChangedMap(Path(), losesChanges);
    }
    std::string OverwriteQuestion() const { return MessageText::AskOverwriteChangedMap(Path()); }

    QString m_map;
};

}  // namespace

TEST_F(ChangedMapFile, YesReadsTheFileAgainWithTheSameTilesetAndTileSize) {
    Open();
    const CBitmap* tileset = App().GetTileset();
    ComeBack();
    EXPECT_TRUE(m_user.m_questions.empty()) << "an unchanged file is not offered";

    SavedElsewhere(kTheirs);
    m_user.m_answers.push_back(Answer::Yes);
    ComeBack();

    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{ReloadQuestion(false)});
    EXPECT_EQ(Cells(), kTheirCells);
    EXPECT_EQ(MapView()->Columns(), 4u);
    EXPECT_EQ(MapView()->Rows(), 1u);
    EXPECT_EQ(MapView()->TileWidth(), 16u);
    EXPECT_EQ(MapView()->TileHeight(), 16u);
    EXPECT_EQ(App().GetTileset(), tileset);
    EXPECT_EQ(App().GetTileset()->Width(), 320);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Doc()->CanUndo()) << "a new history, as at an open";
    EXPECT_EQ(Doc()->GetTitle(), "level");
    EXPECT_TRUE(Messages().empty());

    // What was read is the version a later save writes over without asking.
    ComeBack();
    EXPECT_EQ(m_user.m_questions.size(), 1u);
    Doc()->SetCell(1, 0, 8);
    m_user.m_saveAsAnswers.push_back(Path());
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_EQ(m_user.m_questions.size(), 1u);
    EXPECT_EQ(ReadFile(m_map), "4|1\r\n03|09|00|07");
}

TEST_F(ChangedMapFile, NoKeepsTheMapAsksOncePerChangeAndTheSaveStillAsks) {
    Open();
    Doc()->SetCell(2, 0, 6);
    const std::vector<int32_t> edited = Cells();
    SavedElsewhere(kTheirs);
    m_user.m_answers.push_back(Answer::No);
    ComeBack();
    ComeBack();

    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{ReloadQuestion(true)})
        << "the unsaved changes would be lost; asked once";
    EXPECT_EQ(Cells(), edited);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Doc()->CanUndo());

    // The map was opened without a path, so Save asks for a name; the same file is chosen.
    m_user.m_saveAsAnswers.push_back(Path());
    m_user.m_answers.push_back(Answer::No);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_user.m_questions.back(), OverwriteQuestion());
    EXPECT_EQ(ReadFile(m_map), kTheirs);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Cells(), edited);

    // A later change is offered again; then a Yes to the save's question writes over it, and
    // the map named by the save is written by the next Save without a question.
    SavedElsewhere("1|1\r\n02");
    m_user.m_answers.push_back(Answer::No);
    ComeBack();
    EXPECT_EQ(m_user.m_questions.size(), 3u);
    m_user.m_saveAsAnswers.push_back(Path());
    m_user.m_answers.push_back(Answer::Yes);
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_EQ(m_user.m_questions.back(), OverwriteQuestion());
    EXPECT_EQ(ReadFile(m_map), "3|2\r\n01|02|07\r\n00|00|05");
    EXPECT_FALSE(Doc()->IsModified());
    ComeBack();
    EXPECT_EQ(m_user.m_questions.size(), 4u);

    // Named now: Save writes the file itself, and asks when it changed again.
    SavedElsewhere(kTheirs);
    m_user.m_answers.push_back(Answer::No);  // the offer to read it again
    ComeBack();
    Doc()->SetCell(0, 0, 3);
    m_user.m_answers.push_back(Answer::No);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_user.m_questions.back(), OverwriteQuestion());
    EXPECT_EQ(m_user.m_saveAsRequests.size(), 2u);
    EXPECT_EQ(ReadFile(m_map), kTheirs);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(ChangedMapFile, AReloadThatFailsIsToldAsAnOpenAndKeepsTheMap) {
    struct Case {
        const char* name;
        void (*spoil)(const QString& path);
        std::string message;
        IUserDialogs::Icon icon;
    };
    const Case cases[] = {
        {"no map size at its start",
         [](const QString& path) {
             QFile::remove(path);
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("not a map");
         },
         HeaderRefusalMessage(HeaderStatus::Unreadable), IUserDialogs::Icon::Error},
        {"a folder in its place",
         [](const QString& path) {
             QFile::remove(path);
             ASSERT_TRUE(QDir().mkdir(path));
         },
         TextOf(IDS_FILE_OPEN_FAILED), IUserDialogs::Icon::Exclamation},
    };
    Open();
    Doc()->SetCell(2, 0, 6);
    const std::vector<int32_t> edited = Cells();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_map).removeRecursively();
        c.spoil(m_map);
        m_user.m_messages.clear();
        m_user.m_answers.push_back(Answer::Yes);
        ComeBack();
        ComeBack();

        EXPECT_EQ(m_user.m_questions.back(), ReloadQuestion(true));
        ASSERT_EQ(m_user.m_messages.size(), 1u) << "told once, and not offered again";
        EXPECT_EQ(m_user.m_messages[0].text, c.message);
        EXPECT_EQ(m_user.m_messages[0].icon, c.icon);
        EXPECT_EQ(Cells(), edited);
        EXPECT_EQ(MapView()->TileWidth(), 16u);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_TRUE(Doc()->CanUndo());
    }
    EXPECT_EQ(m_user.m_questions.size(), 2u);
}

// A file that changed while a dialog of ours is open, or the print preview shows, is offered
// when the user comes back after it has closed, not over it.
TEST_F(ChangedMapFile, NotOfferedWhileADialogOrThePreviewIsOpen) {
    Open();
    size_t askedInDialog = 1;
    m_dialogs.Then([&](CDialog* dialog) {
        SavedElsewhere(kTheirs);
        ComeBack();
        askedInDialog = m_user.m_questions.size();
        dialog->accept();
    });
    m_user.m_answers.push_back(Answer::No);
    ASSERT_TRUE(Command(ID_APP_ABOUT));
    EXPECT_EQ(askedInDialog, 0u);
    ComeBack();
    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{ReloadQuestion(false)});

    Frame()->SetActiveView(MapView());
    ASSERT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
    ASSERT_TRUE(Frame()->IsPreviewing());
    SavedElsewhere(kOurs);
    ComeBack();
    EXPECT_EQ(m_user.m_questions.size(), 1u);
    Frame()->EndPreview();
    m_user.m_answers.push_back(Answer::No);
    ComeBack();
    EXPECT_EQ(m_user.m_questions.size(), 2u);
}

// The framework's open names the document with the file but reads no cells: there is no map of
// the file to read again, and no question.
TEST_F(ChangedMapFile, AFileOpenedWithoutAMapIsNotOffered) {
    ASSERT_NE(App().OpenDocumentFile(Path()), nullptr);
    SavedElsewhere(kTheirs);
    ComeBack();
    EXPECT_TRUE(m_user.m_questions.empty());
}

// The other editor saves while the user is at this window: the offer comes without leaving it.
TEST_F(ChangedMapFile, AChangeWhileTheWindowIsActiveIsOfferedAtOnce) {
    Open();
    ComeBack();
    m_user.m_answers.push_back(Answer::Yes);
    SavedElsewhere(kTheirs);

    QTRY_COMPARE_WITH_TIMEOUT(m_user.m_questions.size(), std::size_t{1}, 10000);
    EXPECT_EQ(m_user.m_questions[0], ReloadQuestion(false));
    EXPECT_EQ(Cells(), kTheirCells);

    // Once more after the reload: the watch follows the file that took the old one's place.
    m_user.m_answers.push_back(Answer::No);
    SavedElsewhere("1|1\r\n02");
    QTRY_COMPARE_WITH_TIMEOUT(m_user.m_questions.size(), std::size_t{2}, 10000);
    EXPECT_EQ(Cells(), kTheirCells);
}

// Elsewhere, the change waits for the user to come back.
TEST_F(ChangedMapFile, AChangeWhileTheUserIsElsewhereWaitsForTheirReturn) {
    Open();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QApplication::processEvents();
    ASSERT_FALSE(Frame()->isActiveWindow());
    SavedElsewhere(kTheirs);
    QTest::qWait(600);
    EXPECT_TRUE(m_user.m_questions.empty());

    m_user.m_answers.push_back(Answer::No);
    ComeBack();
    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{ReloadQuestion(false)});
}
