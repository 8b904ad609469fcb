// Opening, saving and enlarging a large map run off the window's thread: the progress dialog
// comes after its delay, the map's commands wait, an open can be stopped and leaves the map as
// it was, and a close waits for the work. The threshold is lowered and the work held at its
// reports of progress, so that each test acts while the work runs.

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CRecoveryKeeper.h"
#include "CommandTestSupport.h"
#include "KeptMap.h"
#include "RecoveryFile.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;
using CommandTestSupport::MakeTileset;
using CommandTestSupport::ReadFile;

constexpr int32_t E = kEmptyCell;

// Holds the work at each report of progress until let go; never longer than a few seconds,
// so that a failing test cannot hang.
class WorkGate {
public:
    void Wait() {
        m_reached = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_released && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool Reached() const { return m_reached; }
    void Release() { m_released = true; }

private:
    std::atomic<bool> m_reached{false};
    std::atomic<bool> m_released{false};
};

// The value of the cell at (x, y) in the maps written here, and the map text of such a map.
int32_t CellAt(uint32_t x, uint32_t y) { return static_cast<int32_t>((x * 7 + y * 3) % 40); }

QByteArray MapText(uint32_t columns, uint32_t rows) {
    QByteArray text = QByteArray::number(columns) + '|' + QByteArray::number(rows) + "\r\n";
    for (uint32_t y = 0; y < rows; ++y) {
        for (uint32_t x = 0; x < columns; ++x) {
            if (x != 0) text += '|';
            text += QByteArray::number(CellAt(x, y) + 1).rightJustified(2, '0');
        }
        if (y + 1 != rows) text += "\r\n";
    }
    return text;
}

class BackgroundWorkTest : public CommandTest {
protected:
    static constexpr uint32_t kColumns = 64;
    static constexpr uint32_t kRows = 64;

    void SetUp() override {
        CommandTest::SetUp();
        Work().SetMinCells(1000);
        Work().SetReportHook([this] { m_gate.Wait(); });
    }
    void TearDown() override {
        m_gate.Release();
        CommandTest::TearDown();
    }

    BackgroundWork& Work() { return Frame()->Work(); }

    QString WriteMap(const QString& name, uint32_t columns, uint32_t rows) {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MapText(columns, rows));
        return path;
    }
    std::vector<int32_t> CellsOfWrittenMap(uint32_t columns, uint32_t rows) {
        std::vector<int32_t> cells;
        for (uint32_t y = 0; y < rows; ++y) {
            for (uint32_t x = 0; x < columns; ++x) cells.push_back(CellAt(x, y));
        }
        return cells;
    }

    // Runs act msAfter milliseconds after the work first reached the gate; the work stays held
    // until a step lets it go.
    void WhileHeld(int msAfter, std::function<void()> act) {
        QTimer::singleShot(5, Frame(), [this, msAfter, act = std::move(act)]() mutable {
            if (!m_gate.Reached()) {
                WhileHeld(msAfter, std::move(act));
                return;
            }
            QTimer::singleShot(msAfter, Frame(), std::move(act));
        });
    }

    void Open(const QString& path, const QString& tileset) {
        m_files.Choose(path);
        m_files.Choose(tileset);
        m_dialogs.Confirm();
        Command(ID_FILE_OPEN);
    }

    // Lets events run until the window has closed, for at most two seconds.
    bool WaitForWindowToClose() {
        for (int i = 0; i < 200 && Frame()->isVisible(); ++i) QTest::qWait(10);
        return !Frame()->isVisible();
    }

    void ExpectMapCommandsDisabled() {
        for (unsigned id :
             {ID_FILE_OPEN, ID_OPEN_TILESET, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_EXPAND_MAP,
              ID_EDIT_UNDO, ID_FILE_PRINT, ID_DELETE_MODE, ID_FILE_MRU_FILE1}) {
            EXPECT_FALSE(IsEnabled(id)) << id;
        }
        EXPECT_TRUE(IsEnabled(ID_VIEW_TOOLBAR));
        EXPECT_TRUE(IsEnabled(ID_APP_ABOUT));
        // Keys come through the same door as the menu.
        EXPECT_FALSE(Command(ID_EDIT_UNDO));
    }

    // SIGTERM while the work is held; the work goes on a little later, once the signal has been
    // taken. Then checks, and lets the work go.
    void SignalWhileHeld(std::function<void()> checks = [] {}) {
        WhileHeld(BackgroundWork::kDialogDelayMs + 100, [this, checks = std::move(checks)] {
            std::raise(SIGTERM);
            QTimer::singleShot(100, Frame(), [this, checks] {
                checks();
                m_gate.Release();
            });
        });
    }
    std::string KeptPath() { return App().GetRecoveryKeeper()->FilePath(); }

    WorkGate m_gate;
};

TEST_F(BackgroundWorkTest, OpenShowsItsProgressAfterTheDelayWhileTheWindowAnswers) {
    StartMap(10, 6);
    Doc()->SetCell(2, 1, 5);
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    const QString path = WriteMap(QStringLiteral("big.map"), kColumns, kRows);

    bool early = false;
    WhileHeld(100, [&] {
        EXPECT_TRUE(Work().IsRunning());
        EXPECT_EQ(Work().Dialog(), nullptr) << "no dialog before its delay";
        early = true;
    });
    WhileHeld(BackgroundWork::kDialogDelayMs + 200, [&] {
        QProgressDialog* dialog = Work().Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isModal());
        EXPECT_EQ(dialog->labelText(), QTextOf(IDS_OPENING_MAP));
        QPushButton* stop = dialog->findChild<QPushButton*>();
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->text(), QTextOf(IDS_STOP_OPENING));
        ExpectMapCommandsDisabled();
        // The menu opens with its map commands greyed.
        emit Frame()->Menus().front()->aboutToShow();
        EXPECT_FALSE(Frame()->MenuAction(ID_FILE_SAVE_AS)->isEnabled());
        // The window is resized and repaints the map it still shows.
        Frame()->resize(Frame()->size() + QSize(20, 10));
        EXPECT_FALSE(MapView()->viewport()->grab().isNull());
        EXPECT_EQ(Doc()->Cell(2, 1), 5);
        m_gate.Release();
    });
    Open(path, m_tileset);

    EXPECT_TRUE(early);
    EXPECT_FALSE(Work().IsRunning());
    EXPECT_EQ(Work().Dialog(), nullptr);
    EXPECT_EQ(MapView()->Columns(), kColumns);
    EXPECT_EQ(MapView()->Rows(), kRows);
    EXPECT_EQ(Cells(), CellsOfWrittenMap(kColumns, kRows));
    EXPECT_EQ(Doc()->GetTitle(), "big");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Doc()->CanUndo());
    EXPECT_TRUE(m_user.m_messages.empty());
    EXPECT_TRUE(IsEnabled(ID_EXPAND_MAP));
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVE_AS));
    EXPECT_TRUE(Frame()->ToolBar().ButtonAction(ID_EXPAND_MAP)->isEnabled());
}

TEST_F(BackgroundWorkTest, StoppedOpenLeavesTheMapItsNameFlagAndHistoryAsTheyWere) {
    StartMap(10, 6);
    const std::string mine = m_folder.filePath("mine.map").toStdString();
    m_user.m_saveAsAnswers.push_back(mine);
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    const QByteArray saved = ReadFile(QString::fromStdString(mine));
    Doc()->SetCell(0, 0, 4);
    Doc()->SetCell(9, 5, 7);
    const std::vector<int32_t> before = Cells();
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    const QString other = MakeTileset(m_folder, QStringLiteral("other.bmp"), 160, 32);
    g_tileHeld = 1;

    WhileHeld(BackgroundWork::kDialogDelayMs + 100, [&] {
        ASSERT_NE(Work().Dialog(), nullptr);
        // A click on the map while it is read paints nothing.
        QTest::mouseClick(MapView()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        Work().Dialog()->findChild<QPushButton*>()->click();
        m_gate.Release();
    });
    Open(WriteMap(QStringLiteral("big.map"), kColumns, kRows), other);

    EXPECT_FALSE(Work().IsRunning());
    EXPECT_EQ(Work().Dialog(), nullptr);
    EXPECT_EQ(MapView()->Columns(), 10u);
    EXPECT_EQ(MapView()->Rows(), 6u);
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(Palette()->ImageWidth(), 320);
    EXPECT_EQ(Doc()->GetTitle(), "mine.map");
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("mine.map - ") + QTextOf(AFX_IDS_APP_TITLE));
    EXPECT_EQ(Doc()->GetPathName(), mine);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(m_user.m_messages.empty());
    EXPECT_EQ(ReadFile(QString::fromStdString(mine)), saved);
    // The history goes on where it was: the last paint is undone first.
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Doc()->Cell(9, 5), E);
    EXPECT_EQ(Doc()->Cell(0, 0), 4);
}

TEST_F(BackgroundWorkTest, CloseDuringASaveWaitsForTheCompleteFile) {
    StartMap(kColumns, kRows);
    for (uint32_t y = 0; y < kRows; ++y) {
        for (uint32_t x = 0; x < kColumns; ++x) Doc()->SetCell(x, y, CellAt(x, y));
    }
    const QString path = m_folder.filePath(QStringLiteral("saved.map"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("2|1\r\n01|02");
    }
    m_user.m_saveAsAnswers.push_back(path.toStdString());

    WhileHeld(BackgroundWork::kDialogDelayMs + 100, [&] {
        QProgressDialog* dialog = Work().Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), QTextOf(IDS_SAVING_MAP));
        EXPECT_EQ(dialog->findChild<QPushButton*>(), nullptr) << "a save cannot be stopped";
        // Esc does not take the dialog away for good.
        QTest::keyClick(dialog, Qt::Key_Escape);
        Frame()->close();
        EXPECT_TRUE(Frame()->isVisible());
        EXPECT_EQ(ReadFile(path), QByteArray("2|1\r\n01|02")) << "the earlier file stays";
        QTimer::singleShot(100, Frame(), [&] {
            ASSERT_NE(Work().Dialog(), nullptr);
            EXPECT_TRUE(Work().Dialog()->isVisible());
            m_gate.Release();
        });
    });
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));

    EXPECT_EQ(ReadFile(path), MapText(kColumns, kRows));
    EXPECT_FALSE(Doc()->IsModified());
    // Nothing is left unsaved, so the window closes without asking.
    EXPECT_TRUE(WaitForWindowToClose());
}

TEST_F(BackgroundWorkTest, CloseDuringAnExpansionAsksAboutTheChangesOnceItEnds) {
    StartMap(40, 30);
    Doc()->SetCell(0, 0, 3);
    Doc()->SetCell(39, 29, 8);
    Doc()->SetModifiedFlag(false);

    WhileHeld(BackgroundWork::kDialogDelayMs + 100, [&] {
        QProgressDialog* dialog = Work().Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), QTextOf(IDS_EXPANDING_MAP));
        EXPECT_EQ(dialog->findChild<QPushButton*>(), nullptr);
        ExpectMapCommandsDisabled();
        EXPECT_FALSE(MapView()->viewport()->grab().isNull());
        Frame()->close();
        EXPECT_TRUE(Frame()->isVisible());
        EXPECT_TRUE(m_user.m_answers.size() == 1) << "no prompt while the map is enlarged";
        m_gate.Release();
    });
    m_user.m_answers.push_back(IUserDialogs::Answer::No);  // the prompt after the expansion
    m_dialogs.Confirm({{IDC_NEW_WIDTH, "64"}, {IDC_NEW_HEIGHT, "50"}}, IDC_EXPAND_UP);
    ASSERT_TRUE(Command(ID_EXPAND_MAP));

    EXPECT_EQ(MapView()->Columns(), 64u);
    EXPECT_EQ(MapView()->Rows(), 50u);
    EXPECT_EQ(Doc()->Cell(0, 20), 3);
    EXPECT_EQ(Doc()->Cell(39, 49), 8);
    EXPECT_EQ(Doc()->Cell(0, 0), E);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(WaitForWindowToClose());
    EXPECT_TRUE(m_user.m_answers.empty()) << "the save prompt was asked";
}

// The map's change reports reach the views on the window's thread only, once the expansion has
// ended: meanwhile the map view keeps the size it shows.
TEST_F(BackgroundWorkTest, AnExpansionIsReportedOnTheWindowsThreadOnceItEnds) {
    StartMap(40, 30);
    std::vector<std::thread::id> heardOn;
    const MapSubscription listening = Doc()->Map().Subscribe(
        [&heardOn](const MapChange&) { heardOn.push_back(std::this_thread::get_id()); });

    WhileHeld(BackgroundWork::kDialogDelayMs + 100, [&] {
        EXPECT_TRUE(heardOn.empty());
        EXPECT_EQ(MapView()->Columns(), 40u);
        EXPECT_EQ(MapView()->Rows(), 30u);
        m_gate.Release();
    });
    m_dialogs.Confirm({{IDC_NEW_WIDTH, "64"}, {IDC_NEW_HEIGHT, "50"}}, IDC_EXPAND_UP);
    ASSERT_TRUE(Command(ID_EXPAND_MAP));

    EXPECT_EQ(heardOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(MapView()->Columns(), 64u);
    EXPECT_EQ(MapView()->Rows(), 50u);
}

// A signal while work holds the map ends the editor once the work is done with it.
TEST_F(BackgroundWorkTest, SignalStopsAnOpenAndKeepsTheMapThatStays) {
    StartMap(10, 6);
    Doc()->SetCell(2, 1, 5);
    const std::vector<int32_t> mine = Cells();
    const std::string kept = KeptPath();
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    SignalWhileHeld([this] { EXPECT_TRUE(Work().IsRunning()); });
    const QString big = WriteMap(QStringLiteral("big.map"), kColumns, kRows);

    EXPECT_EQ(RunMessageLoop([&] { Open(big, m_tileset); }), 0);
    EXPECT_EQ(Cells(), mine) << "the open was stopped";
    EXPECT_TRUE(m_user.m_messages.empty());
    const std::optional<KeptMap> map = RecoveryFile::Read(kept);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->layers.at(0).Cells().ToVector(), mine);
}

TEST_F(BackgroundWorkTest, SignalLetsASaveFinishAndLeavesNothingBehind) {
    StartMap(kColumns, kRows);
    for (uint32_t y = 0; y < kRows; ++y) {
        for (uint32_t x = 0; x < kColumns; ++x) Doc()->SetCell(x, y, CellAt(x, y));
    }
    const QString path =
        CommandTestSupport::WriteFile(m_folder, QStringLiteral("saved.map"), "2|1\r\n01|02");
    m_user.m_saveAsAnswers.push_back(path.toStdString());
    const QDir keptFolder = QFileInfo(QString::fromStdString(KeptPath())).dir();
    SignalWhileHeld([&] {
        EXPECT_TRUE(Work().IsRunning());
        EXPECT_EQ(ReadFile(path), QByteArray("2|1\r\n01|02")) << "the earlier file stays";
    });

    EXPECT_EQ(RunMessageLoop([this] { Command(ID_FILE_SAVE_AS); }), 0);
    EXPECT_EQ(ReadFile(path), MapText(kColumns, kRows));
    EXPECT_FALSE(Doc()->IsModified());
    ShutDown();
    EXPECT_TRUE(keptFolder.isEmpty()) << keptFolder.entryList().join(' ').toStdString();
}

TEST_F(BackgroundWorkTest, SignalWaitsForAnExpansionAndKeepsTheLargerMap) {
    StartMap(40, 30);
    Doc()->SetCell(39, 29, 8);
    const std::string kept = KeptPath();
    SignalWhileHeld();
    m_dialogs.Confirm({{IDC_NEW_WIDTH, "64"}, {IDC_NEW_HEIGHT, "50"}}, IDC_EXPAND_UP);

    EXPECT_EQ(RunMessageLoop([this] { Command(ID_EXPAND_MAP); }), 0);
    EXPECT_EQ(Doc()->Cell(39, 49), 8);
    const std::optional<KeptMap> map = RecoveryFile::Read(kept);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->columns, 64u);
    EXPECT_EQ(map->rows, 50u);
    EXPECT_EQ(map->layers.at(0).Cells().ToVector(), Cells());
}

// The map's file changed by another program while the map is enlarged is offered to be read
// again only when the user comes back once the work is done.
TEST_F(BackgroundWorkTest, AChangedFileIsNotOfferedWhileTheWorkHoldsTheMap) {
    const QString path = WriteMap(QStringLiteral("level.map"), 3, 2);
    Open(path, m_tileset);
    ASSERT_EQ(MapView()->Columns(), 3u);

    WhileHeld(0, [&] {
        QFile::remove(path);
        WriteMap(QStringLiteral("level.map"), 2, 2);
        CommandTestSupport::ComeBackTo(Frame());
        EXPECT_TRUE(m_user.m_questions.empty());
        m_gate.Release();
    });
    m_dialogs.Confirm({{IDC_NEW_WIDTH, "64"}, {IDC_NEW_HEIGHT, "50"}});
    ASSERT_TRUE(Command(ID_EXPAND_MAP));
    ASSERT_EQ(MapView()->Columns(), 64u);

    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    CommandTestSupport::ComeBackTo(Frame());
    EXPECT_EQ(m_user.m_questions,
              std::vector<std::string>{MessageText::AskReloadChangedMap(path.toStdString(), true)});
}

}  // namespace
