/*
 * Checks the main window through simulated mouse and key events, commands and direct reads of its
 * widgets: pane layout, caption, activation, split bar, cursor and the question on closing. User
 * dialogs go through m_user, which takes its answers from queues filled before the action and
 * records the messages and questions for the checks after it. The cursor fixtures prepare their
 * folders in the constructor, which GoogleTest runs before SetUp(), so that start-up already meets
 * them. Cursor tests set the global g_deleteMode directly and then move the mouse, since the
 * cursor changes only at that move.
 */
#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>

#include "AppTestSupport.h"
#include "CursorFileHeader.h"
#include "GdiDefs.h"
#include "InstalledDataFolder.h"
#include "resource.h"

namespace {

// Two steps, so that a move happens even when the pointer was at the centre already.
void MoveOver(QWidget* widget) {
    QTest::mouseMove(widget, widget->rect().center() + QPoint(1, 1));
    QTest::mouseMove(widget, widget->rect().center());
    QApplication::processEvents();
}

// Compares pixmap cache keys, which copies of one pixmap share, so an equal-looking image from
// another source would not pass. The loaded check comes first, so EraserCursor() is followed only
// when a cursor was loaded.
bool ShowsEraser(const CMainFrame* frame) {
    return frame->EraserCursorLoaded() && frame->cursor().shape() == Qt::BitmapCursor &&
           frame->cursor().pixmap().cacheKey() == frame->EraserCursor()->pixmap().cacheKey();
}

class FrameTest : public AppTest {
protected:
    // Focus and key handling depend on the window being active, so each test waits for that. A
    // failed assertion here makes GoogleTest skip the test body.
    void SetUp() override {
        AppTest::SetUp();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
};

}  // namespace

TEST_F(FrameTest, WindowHoldsPaletteAboveMapBetweenToolbarAndStatusBar) {
    CMainFrame* frame = Frame();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Untitled - ") + QTextOf(AFX_IDS_APP_TITLE));
    EXPECT_FALSE(frame->windowIcon().isNull());
    EXPECT_EQ(frame->centralWidget(), &frame->m_wndSplitter);
    EXPECT_EQ(frame->m_wndSplitter.orientation(), Qt::Vertical);
    EXPECT_EQ(frame->m_wndSplitter.GetPane(0, 0), Palette());
    EXPECT_EQ(frame->m_wndSplitter.GetPane(1, 0), MapView());
    EXPECT_EQ(Palette()->height(), CMainFrame::kPaletteHeight);
    EXPECT_GT(MapView()->height(), 0);

    const QRect splitter = frame->m_wndSplitter.geometry();
    // QRect::bottom() is the last row inside the rectangle, so a toolbar with top 0 and height 30
    // ends at 29 and the splitter may start at 30. The checks forbid overlap beyond a shared row
    // but do not demand that the parts touch.
    EXPECT_LE(frame->ToolBar().geometry().bottom(), splitter.top());
    EXPECT_GE(frame->StatusBar().geometry().top(), splitter.bottom());
    EXPECT_EQ(frame->toolBarArea(&frame->ToolBar()), Qt::TopToolBarArea);
    EXPECT_EQ(Palette()->GetDocument(), Doc());
    EXPECT_EQ(MapView()->GetDocument(), Doc());
}

TEST_F(FrameTest, CaptionFollowsTheDocumentTitleLiterally) {
    // The second title holds "[*]", which Qt treats as the place of the modified mark in a window
    // title and would drop or replace unless it is escaped. The third one checks that text beyond
    // ASCII survives as UTF-8.
    for (const char* title : {"level1.map", "a[*]b.map", "关卡 2.map"}) {
        Doc()->SetTitle(title);
        // Reads the title of the native window handle, where Qt has already resolved the
        // placeholder; windowTitle() would return the text still unresolved.
        EXPECT_EQ(Frame()->windowHandle()->title(),
                  QString::fromUtf8(title) + QStringLiteral(" - ") + QTextOf(AFX_IDS_APP_TITLE));
    }
}

TEST_F(FrameTest, PaletteIsActiveAfterStartUpAndClicksOrF6MoveTheActivation) {
    EXPECT_EQ(Frame()->GetActiveView(), Palette());

    QTest::mouseClick(MapView()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Frame()->GetActiveView(), MapView());
    QTest::mouseClick(Palette()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(Frame()->GetActiveView(), Palette());

    // A press on a pane's scroll bar activates it too.
    MapView()->SetScrollSizes(MM_TEXT, CSize(5000, 5000));
    // The scroll bar appears only once the larger scroll size has been laid out, so pending events
    // must run before it is looked up and pressed.
    QApplication::processEvents();
    QWidget* scrollBar = MapView()->verticalScrollBar();
    ASSERT_TRUE(scrollBar->isVisible());
    QTest::mousePress(scrollBar, Qt::LeftButton, {}, scrollBar->rect().center());
    QTest::mouseRelease(scrollBar, Qt::LeftButton, {}, scrollBar->rect().center());
    EXPECT_EQ(Frame()->GetActiveView(), MapView());
    // Puts the activation back on the palette, so that the F6 sequence below starts from a known
    // pane.
    Frame()->SetActiveView(Palette());

    QTest::keyClick(Frame(), Qt::Key_F6);
    EXPECT_EQ(Frame()->GetActiveView(), MapView());
    QTest::keyClick(Frame(), Qt::Key_F6);
    EXPECT_EQ(Frame()->GetActiveView(), Palette());
    // With two panes, forward and backward both lead to the other one, so Shift+F6 from the
    // palette reaches the map just as F6 does.
    QTest::keyClick(Frame(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(Frame()->GetActiveView(), MapView());
    EXPECT_TRUE(MapView()->hasFocus());
}

// Whether the ring just outside the pane, in the splitter's margin and bar, is all highlight.
bool IsFramed(QWidget* pane, const QImage& splitter, QColor highlight) {
    const QRect outside = pane->geometry().adjusted(-1, -1, 1, 1);
    for (int x = outside.left(); x <= outside.right(); ++x) {
        for (int y : {outside.top(), outside.bottom()}) {
            if (splitter.pixelColor(x, y) != highlight) return false;
        }
    }
    for (int y = outside.top(); y <= outside.bottom(); ++y) {
        for (int x : {outside.left(), outside.right()}) {
            if (splitter.pixelColor(x, y) != highlight) return false;
        }
    }
    return true;
}

TEST_F(FrameTest, TheActivePaneAloneIsFramedAndItsOwnPixelsStayAsTheyAre) {
    CSplitterWnd& splitter = Frame()->m_wndSplitter;
    const QColor highlight = splitter.palette().color(QPalette::Highlight);
    // The image and both viewport sizes are taken before the first step, so that a frame drawn
    // inside a pane, or one that takes room from it, shows up as a difference later.
    const QImage paletteBefore = Palette()->grab().toImage();
    const QSize paletteClient = Palette()->viewport()->size();
    const QSize mapClient = MapView()->viewport()->size();
    // The steps run in order on the same window and each starts from the activation the one before
    // left, so inserting or moving one changes what the F6 entries lead to.
    const struct {
        const char* step;
        std::function<void()> act;
        bool paletteActive;
    } steps[] = {
        {"start-up", [] {}, true},
        {"a click into the map",
         [&] { QTest::mouseClick(MapView()->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); },
         false},
        {"F6", [&] { QTest::keyClick(Frame(), Qt::Key_F6); }, true},
        {"Shift+F6", [&] { QTest::keyClick(Frame(), Qt::Key_F6, Qt::ShiftModifier); }, false},
        {"a click into the palette",
         [&] { QTest::mouseClick(Palette()->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }, true},
    };
    for (const auto& s : steps) {
        s.act();
        const QImage shot = splitter.grab().toImage();
        EXPECT_EQ(IsFramed(Palette(), shot, highlight), s.paletteActive) << s.step;
        // The opposite expectation for the map makes sure that exactly one pane is framed after
        // each step.
        EXPECT_EQ(IsFramed(MapView(), shot, highlight), !s.paletteActive) << s.step;
        EXPECT_EQ(Palette()->viewport()->size(), paletteClient) << s.step;
        EXPECT_EQ(MapView()->viewport()->size(), mapClient) << s.step;
        EXPECT_EQ(Palette()->grab().toImage(), paletteBefore) << s.step;
    }
}

TEST_F(FrameTest, PrintCommandsAnswerOnlyWhileTheMapIsActive) {
    for (unsigned id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        EXPECT_FALSE(IsEnabled(id)) << id;
    }
    // Ctrl+P reaches nothing while the palette is active: no print dialog opens.
    QTest::keyClick(Frame(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    Frame()->SetActiveView(MapView());
    for (unsigned id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        EXPECT_TRUE(IsEnabled(id)) << id;
    }
    EXPECT_TRUE(IsEnabled(ID_FILE_PRINT_SETUP)) << "print setup is the application's";
}

TEST_F(FrameTest, SplitCommandMovesTheBarByKeyboard) {
    CSplitterWnd& splitter = Frame()->m_wndSplitter;
    // Positions are compared with the starting one, so the test does not depend on where the
    // layout puts the bar.
    const int start = splitter.BarPosition();

    ASSERT_TRUE(Command(ID_WINDOW_SPLIT));
    EXPECT_TRUE(splitter.IsTracking());
    EXPECT_FALSE(IsEnabled(ID_WINDOW_SPLIT)) << "no second split while tracking";
    QTest::keyClick(Frame(), Qt::Key_Down);
    EXPECT_EQ(splitter.BarPosition(), start + 16);
    QTest::keyClick(Frame(), Qt::Key_Up, Qt::ControlModifier);
    // Down moved the bar by 16 and Ctrl+Up takes back a single pixel: start + 16 - 1 = start + 15.
    EXPECT_EQ(splitter.BarPosition(), start + 15);
    QTest::keyClick(Frame(), Qt::Key_Escape);
    EXPECT_FALSE(splitter.IsTracking());
    EXPECT_EQ(splitter.BarPosition(), start) << "Esc puts the bar back";

    ASSERT_TRUE(Command(ID_WINDOW_SPLIT));
    QTest::keyClick(Frame(), Qt::Key_Down);
    QTest::keyClick(Frame(), Qt::Key_Return);
    EXPECT_FALSE(splitter.IsTracking());
    EXPECT_EQ(splitter.BarPosition(), start + 16) << "Enter keeps the new place";
}

TEST_F(FrameTest, CursorFollowsDeleteModeAtTheNextMouseMove) {
    ASSERT_TRUE(Frame()->EraserCursorLoaded()) << "res/eraser.cur below " << TESSARY_SOURCE_DIR;
    EXPECT_TRUE(m_user.m_messages.empty());
    // The expected hot spot is parsed from the cursor file itself, so replacing the image does not
    // call for new numbers here.
    QFile file(QStringLiteral(TESSARY_SOURCE_DIR "/res/eraser.cur"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const CursorFileHeader header = CursorFileHeader::Parse(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size());
    EXPECT_EQ(Frame()->EraserCursor()->hotSpot(), QPoint(header.HotSpotX(), header.HotSpotY()));

    MoveOver(MapView()->viewport());
    EXPECT_EQ(Frame()->cursor().shape(), Qt::ArrowCursor);

    g_deleteMode = 1;
    EXPECT_EQ(Frame()->cursor().shape(), Qt::ArrowCursor) << "no change before the mouse moves";
    MoveOver(MapView()->viewport());
    EXPECT_TRUE(ShowsEraser(Frame()));
    // The children show the frame's cursor; the bar between the panes keeps its own.
    for (QWidget* child :
         {static_cast<QWidget*>(Palette()->viewport()), static_cast<QWidget*>(&Frame()->ToolBar()),
          static_cast<QWidget*>(&Frame()->StatusBar())}) {
        // A widget without WA_SetCursor takes its cursor from its parent. Once a child sets its
        // own, the frame's eraser would no longer show over it.
        EXPECT_FALSE(child->testAttribute(Qt::WA_SetCursor)) << child->metaObject()->className();
    }
    // Qt numbers the handle before a widget by that widget's index, so handle 1 is the bar between
    // the two panes; handle 0 stays hidden.
    EXPECT_EQ(Frame()->m_wndSplitter.handle(1)->cursor().shape(), Qt::SplitVCursor);

    g_deleteMode = 0;
    // The way back is tried over the toolbar, which shows that a move over the map is not needed
    // to refresh the cursor.
    MoveOver(&Frame()->ToolBar());
    EXPECT_EQ(Frame()->cursor().shape(), Qt::ArrowCursor);
}

namespace {

// Looks through Qt's list of top-level widgets instead of asking for the frame, so it can be
// called from a message that comes up during start-up and simply gives false when there is no
// window yet.
bool MainWindowShown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible()) return true;
    }
    return false;
}

class MissingCursorTest : public AppTest {
protected:
    MissingCursorTest() {
        m_workingDir = m_emptyDir.path();
        // Runs at each message. The flag is only ever raised, so a later message without a window
        // cannot hide an earlier one that came too late.
        m_user.m_onMessage = [this](const FakeUserDialogs::Message&) {
            m_windowShownAtMessage = m_windowShownAtMessage || MainWindowShown();
        };
    }

    QTemporaryDir m_emptyDir;
    bool m_windowShownAtMessage = false;
};

}  // namespace

TEST_F(MissingCursorTest, WithoutTheCursorFileTheUserIsToldBeforeTheWindowAndSeesTheArrow) {
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(m_user.m_messages[0].text, TextOf(IDS_CURSOR_LOAD_FAILED));
    EXPECT_EQ(m_user.m_messages[0].icon, IUserDialogs::Icon::Exclamation);
    EXPECT_FALSE(m_windowShownAtMessage);
    EXPECT_TRUE(Frame()->isVisible()) << "start-up goes on";

    EXPECT_FALSE(Frame()->EraserCursorLoaded());
    g_deleteMode = 1;
    MoveOver(MapView()->viewport());
    EXPECT_EQ(Frame()->cursor().shape(), Qt::ArrowCursor);
}

namespace {

// Where the eraser cursor is: below the starting folder's res/, in the installed data folder,
// each as the real cursor, one with its hot spot moved (to tell them apart), or a damaged one.
enum class CursorFile { None, Real, MovedHotSpot, Damaged };

// The name is also used as the GoogleTest parameter name, so it must be unique and consist of
// letters, digits and underscores.
struct CursorSearchCase {
    const char* name;
    CursorFile inStartFolder;
    CursorFile inDataFolder;
    QPoint hotSpot;  // of the cursor expected; none expected when null
};

// Gives an empty array when the real cursor cannot be read; PutCursor() then writes nothing and
// reports failure, which ends the test at its first assertion.
QByteArray CursorBytes(CursorFile kind) {
    QFile real(QStringLiteral(TESSARY_SOURCE_DIR "/res/eraser.cur"));
    if (!real.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = real.readAll();
    if (kind == CursorFile::MovedHotSpot) {
        // The first directory entry's hot spot, two little-endian words at bytes 10 and 12.
        bytes[10] = 5;
        bytes[11] = 0;
        bytes[12] = 6;
        bytes[13] = 0;
    } else if (kind == CursorFile::Damaged) {
        // The 6-byte header and the first 16-byte directory entry survive, 22 bytes together, but
        // the data breaks off 18 bytes later, so the file starts like a cursor without holding a
        // whole image.
        bytes.truncate(40);
    }
    return bytes;
}

// For None nothing is created, not even the folder, and that counts as success. Otherwise mkpath()
// has to come before open(), which does not create missing folders.
bool PutCursor(const QString& folder, CursorFile kind) {
    if (kind == CursorFile::None) return true;
    QFile file(folder + QStringLiteral("/eraser.cur"));
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) &&
           file.write(CursorBytes(kind)) > 0;
}

class CursorSearchTest : public AppTest, public testing::WithParamInterface<CursorSearchCase> {
protected:
    CursorSearchTest() {
        m_workingDir = m_startDir.path();
        m_dataFolder = m_installDir.path() + QStringLiteral("/share/tessary2d");
        // ASSERT macros cannot be used in a constructor, so the outcome is kept here and asserted
        // at the start of the test body.
        m_prepared = PutCursor(m_workingDir + QStringLiteral("/res"), GetParam().inStartFolder) &&
                     PutCursor(m_dataFolder, GetParam().inDataFolder);
    }

    QTemporaryDir m_startDir;
    QTemporaryDir m_installDir;
    bool m_prepared = false;
};

}  // namespace

TEST_P(CursorSearchTest, TheStartingFolderComesFirstThenTheInstalledDataFolder) {
    const CursorSearchCase& c = GetParam();
    ASSERT_TRUE(m_prepared);
    // QPoint() is (0, 0) and isNull() is true for it, so a cursor whose hot spot really is (0, 0)
    // could not be expected by a case.
    if (c.hotSpot.isNull()) {
        EXPECT_FALSE(Frame()->EraserCursorLoaded());
        ASSERT_EQ(m_user.m_messages.size(), 1u);
        EXPECT_EQ(m_user.m_messages[0].text, TextOf(IDS_CURSOR_LOAD_FAILED));
        return;
    }
    EXPECT_TRUE(m_user.m_messages.empty()) << "no cursor message when either folder has it";
    ASSERT_TRUE(Frame()->EraserCursorLoaded());
    EXPECT_EQ(Frame()->EraserCursor()->hotSpot(), c.hotSpot);
    g_deleteMode = 1;
    MoveOver(MapView()->viewport());
    EXPECT_TRUE(ShowsEraser(Frame()));
}

// The hot spot tells which file was loaded: (5, 6) is what CursorBytes() writes for MovedHotSpot,
// while (1, 30) is expected of the real eraser.cur and has to follow if that file changes. In the
// first case both folders hold a cursor, and (1, 30) shows that the starting folder won.
INSTANTIATE_TEST_SUITE_P(
    Folders, CursorSearchTest,
    testing::Values(CursorSearchCase{"StartingFolderWins", CursorFile::Real,
                                     CursorFile::MovedHotSpot, QPoint(1, 30)},
                    CursorSearchCase{"InstalledWhenTheStartingFolderHasNone", CursorFile::None,
                                     CursorFile::MovedHotSpot, QPoint(5, 6)},
                    CursorSearchCase{"InstalledWhenTheStartingFolderIsDamaged", CursorFile::Damaged,
                                     CursorFile::Real, QPoint(1, 30)},
                    CursorSearchCase{"StartingFolderAloneStillWorks", CursorFile::MovedHotSpot,
                                     CursorFile::None, QPoint(5, 6)},
                    CursorSearchCase{"MessageWhenBothAreDamaged", CursorFile::Damaged,
                                     CursorFile::Damaged, QPoint()}),
    [](const testing::TestParamInfo<CursorSearchCase>& info) { return info.param.name; });

// Needs no application or fixture. The last folder of the given path gives way to share/tessary2d,
// so /usr/bin leads to /usr/share/tessary2d and a relocated tree keeps its own prefix.
TEST(InstalledDataFolder, IsFoundBesideTheProgramsFolderAtAnyPrefix) {
    EXPECT_EQ(InstalledDataFolder::Below(QStringLiteral("/usr/bin")),
              QStringLiteral("/usr/share/tessary2d"));
    EXPECT_EQ(InstalledDataFolder::Below(QStringLiteral("/tmp/unpacked/opt/x/bin")),
              QStringLiteral("/tmp/unpacked/opt/x/share/tessary2d"));
}

namespace {

struct CloseCase {
    const char* name;
    IUserDialogs::Answer answer;
    bool viaExitCommand;
    bool closes;
};

class ClosePromptTest : public AppTest, public testing::WithParamInterface<CloseCase> {};

}  // namespace

TEST_P(ClosePromptTest, ClosingAsksAboutUnsavedChanges) {
    const CloseCase& c = GetParam();
    QTemporaryDir folder;
    const std::string path = (folder.path() + QStringLiteral("/saved.map")).toStdString();
    Doc()->SetModifiedFlag(true);
    m_user.m_answers.push_back(c.answer);
    // Queued for each case, though only Yes should use it: the untitled document has no path, so
    // saving must ask for one. Were it used after No or Cancel, the file check at the end would
    // notice.
    m_user.m_saveAsAnswers.push_back(path);

    if (c.viaExitCommand) {
        EXPECT_TRUE(Command(ID_APP_EXIT));
    } else {
        Frame()->close();
    }
    QApplication::processEvents();

    // Exactly one question, so a close that passes through both the exit command and the window
    // must not ask twice.
    ASSERT_EQ(m_user.m_questions.size(), 1u);
    EXPECT_EQ(m_user.m_questions[0], "Save changes to Untitled?");
    EXPECT_EQ(Frame()->isVisible(), !c.closes);
    EXPECT_EQ(QFileInfo::exists(QString::fromStdString(path)),
              c.answer == IUserDialogs::Answer::Yes);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosePromptTest,
    testing::Values(CloseCase{"CancelKeepsTheWindow", IUserDialogs::Answer::Cancel, false, false},
                    CloseCase{"NoClosesWithoutSaving", IUserDialogs::Answer::No, false, true},
                    CloseCase{"YesSavesThenCloses", IUserDialogs::Answer::Yes, false, true},
                    CloseCase{"ExitCancelled", IUserDialogs::Answer::Cancel, true, false},
                    CloseCase{"ExitWithoutSaving", IUserDialogs::Answer::No, true, true}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// The counterpart of the prompt tests: with the document untouched since start-up, the exit
// command closes at once.
TEST_F(FrameTest, UnchangedDocumentClosesWithoutAQuestion) {
    EXPECT_TRUE(Command(ID_APP_EXIT));
    QApplication::processEvents();
    EXPECT_TRUE(m_user.m_questions.empty());
    EXPECT_FALSE(Frame()->isVisible());
}
