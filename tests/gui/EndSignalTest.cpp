// SIGTERM and SIGINT end the editor as closing its window does, but nobody is asked: an unsaved
// map is kept for the next start, which offers it as it offers a crashed editor's map, and a map
// with nothing unsaved leaves nothing behind. The signals are sent to this process, as kill
// sends them, while the real boxes and dialogs run their own loops.

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <atomic>
#include <chrono>
#include <csignal>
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

using namespace std::chrono_literals;
using CommandTestSupport::CommandTest;
using Answer = IUserDialogs::Answer;

// What the editor is doing when the signal comes.
enum class Activity { Idle, CtrlC, ModalDialog, MessageBox, Stroke };

class EndSignal : public CommandTest {
protected:
    // A run started as a background job has SIGINT ignored, which the editor keeps; here it
    // stands for the terminal's Ctrl+C.
    EndSignal() : m_interruptHandling(std::signal(SIGINT, SIG_DFL)) { m_useRealDialogs = true; }
    ~EndSignal() override { std::signal(SIGINT, m_interruptHandling); }

    void SetUp() override {
        CommandTest::SetUp();
        ASSERT_NE(App().GetRecoveryKeeper(), nullptr);
        m_keptFolder =
            QFileInfo(QString::fromStdString(App().GetRecoveryKeeper()->FilePath())).absolutePath();
    }

    // A 6 x 4 map with two tiles painted, not saved.
    void PaintMap() {
        StartMap(6, 4);
        Doc()->SetCell(1, 0, 3);
        Doc()->SetCell(4, 2, 7);
    }

    // Sends the signal as the editor stands, noting the cells it holds then.
    void Send(int signal) {
        m_cellsAtSignal = Cells();
        std::raise(signal);
    }

    void SignalDuring(Activity activity) {
        switch (activity) {
            case Activity::Idle:
                Send(SIGTERM);
                break;
            case Activity::CtrlC:
                Send(SIGINT);
                break;
            case Activity::ModalDialog:
                m_dialogs.Then([this](CDialog*) { Send(SIGTERM); });
                Command(ID_APP_ABOUT);
                break;
            case Activity::MessageBox:
                // The save prompt of a close.
                ModalDriver::WhenShown<QMessageBox>([this](QMessageBox*) { Send(SIGTERM); });
                Frame()->close();
                break;
            case Activity::Stroke:
                SignalDuringStroke();
                break;
        }
    }

    // The button is still held over the third cell of the brush's stroke.
    void SignalDuringStroke() {
        MapView()->SelectTool(ToolKind::Brush);
        g_tileHeld = 1;
        g_selTileCol = 2;
        g_selTileRow = 0;
        const std::vector<int32_t> before = Cells();
        QWidget* viewport = MapView()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(16, 112));
        for (const QPoint at : {QPoint(48, 112), QPoint(80, 112)}) {
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &move);
        }
        EXPECT_NE(Cells(), before) << "the stroke painted nothing";
        Send(SIGTERM);
    }

    QStringList KeptMaps() const {
        return QDir(m_keptFolder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
    }
    QStringList FilesLeft() const {
        return QDir(m_keptFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The next start, whose offer the scripted user answers.
    void StartAgainAnswering(Answer answer) {
        m_useRealDialogs = false;
        m_user.m_answers.push_back(answer);
        StartAgain();
    }

    // The map came back at this start as it was when the signal came.
    void ExpectRestored(const std::string& title) {
        ASSERT_EQ(m_user.m_questions.size(), 1u);
        EXPECT_EQ(m_user.m_questions[0], MessageText::AskRecovery(title));
        EXPECT_EQ(Cells(), m_cellsAtSignal);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(KeptMaps().size(), 1) << "kept again, in this editor's own slot";
    }

    void (*m_interruptHandling)(int);
    QString m_keptFolder;
    std::vector<int32_t> m_cellsAtSignal;
};

class EndSignalWhile : public EndSignal, public testing::WithParamInterface<Activity> {};

TEST_P(EndSignalWhile, KeepsTheUnsavedMapForTheNextStartToOffer) {
    PaintMap();
    EXPECT_EQ(RunMessageLoop([this] { SignalDuring(GetParam()); }), 0);
    const std::string title = Doc()->GetTitle();
    EXPECT_FALSE(m_cellsAtSignal.empty());
    ShutDown();
    ASSERT_EQ(KeptMaps().size(), 1) << FilesLeft().join(' ').toStdString();
    const std::optional<KeptMap> kept =
        RecoveryFile::Read(QDir(m_keptFolder).filePath(KeptMaps()[0]).toStdString());
    ASSERT_TRUE(kept) << "the kept map is whole";

    StartAgainAnswering(Answer::Yes);
    ExpectRestored(title);
}

INSTANTIATE_TEST_SUITE_P(Activities, EndSignalWhile,
                         testing::Values(Activity::Idle, Activity::CtrlC, Activity::ModalDialog,
                                         Activity::MessageBox, Activity::Stroke),
                         [](const testing::TestParamInfo<Activity>& info) {
                             switch (info.param) {
                                 case Activity::Idle:
                                     return "Idle";
                                 case Activity::CtrlC:
                                     return "CtrlC";
                                 case Activity::ModalDialog:
                                     return "ModalDialog";
                                 case Activity::MessageBox:
                                     return "MessageBox";
                                 case Activity::Stroke:
                                     return "Stroke";
                             }
                             return "";
                         });

TEST_F(EndSignal, AMapWithNothingUnsavedLeavesNothingBehind) {
    App().GetRecoveryKeeper()->SetInterval(20ms);
    PaintMap();
    ASSERT_TRUE(ModalDriver::WaitUntil([this] { return KeptMaps().size() == 1; }));
    m_files.Choose(m_folder.filePath(QStringLiteral("saved.map")));
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    ASSERT_FALSE(Doc()->IsModified());

    EXPECT_EQ(RunMessageLoop([] { std::raise(SIGTERM); }), 0);
    ShutDown();
    EXPECT_TRUE(FilesLeft().isEmpty()) << FilesLeft().join(' ').toStdString();
    // The next start offers nothing: no answer is scripted for it.
    m_useRealDialogs = false;
    StartAgain();
    EXPECT_TRUE(m_user.m_questions.empty());
}

TEST_F(EndSignal, SignalsThatGoOnComingDoNotCutTheKeptMapShort) {
    StartMap(300, 200);
    for (uint32_t cell = 0; cell < 300 * 200; cell += 7) Doc()->SetCell(cell % 300, cell / 300, 5);
    std::atomic<bool> ended{false};
    std::thread sender([&ended] {
        while (!ended) {
            ::kill(::getpid(), SIGTERM);
            std::this_thread::sleep_for(100us);
        }
    });
    const int code = RunMessageLoop([this] { Send(SIGTERM); });
    ended = true;
    sender.join();
    EXPECT_EQ(code, 0);
    const std::string title = Doc()->GetTitle();
    ShutDown();

    StartAgainAnswering(Answer::Yes);
    ExpectRestored(title);
}

// The offer of the map kept at the end before is open when the next signal comes: nobody
// answered it, so the map waits for the start after.
TEST_F(EndSignal, ASignalDuringTheOfferLeavesTheMapForTheStartAfter) {
    PaintMap();
    ASSERT_EQ(RunMessageLoop([this] { Send(SIGTERM); }), 0);
    const std::string title = Doc()->GetTitle();

    m_expectStart = false;
    ModalDriver::WhenShown<QMessageBox>([&title](QMessageBox* box) {
        EXPECT_EQ(box->text().toStdString(), MessageText::AskRecovery(title));
        std::raise(SIGTERM);
    });
    StartAgain();
    EXPECT_FALSE(m_started) << "the message loop is not to start";
    // Qt's loops end at once after such an end until a message loop has run, which the
    // program never runs then; the tests after this one do.
    RunMessageLoop([] { QCoreApplication::exit(0); });
    ShutDown();
    EXPECT_EQ(KeptMaps().size(), 1) << FilesLeft().join(' ').toStdString();

    StartAgainAnswering(Answer::Yes);
    ExpectRestored(title);
}

}  // namespace
