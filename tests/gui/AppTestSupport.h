#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AfxMessageBox.h"
#include "CCmdUI.h"
#include "CMainFrame.h"
#include "CMapMetaView.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "EditorState.h"
#include "FakeUserDialogs.h"
#include "MessageText.h"
#include "ModalDriver.h"
#include "ScopedSettingsFolder.h"
#include "ScopedStateFolder.h"
#include "StringTable.h"
#include "resource.h"

// A text of the program's string table, as the program shows it.
inline std::string TextOf(unsigned id) { return std::string(StringTable::LoadString(id)); }
inline QString QTextOf(unsigned id) { return QString::fromStdString(TextOf(id)); }
// A command's status-bar prompt and toolbar tooltip, the two fields of its string.
inline QString QPromptOf(unsigned commandId) {
    return QString::fromStdString(std::string(StringTable::Prompt(commandId)));
}
inline QString QTooltipOf(unsigned commandId) {
    return QString::fromStdString(std::string(StringTable::Tooltip(commandId)));
}
// Whether text ends with the ending; a refusal's last line tells what happens next.
inline bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// A whole application for one test, offscreen: a fresh settings folder, a scripted user (or
// the real Qt dialogs), the start-up of the real program with its window shown, and
// everything torn down again afterwards.
//
// Derived fixtures may set, in their constructor:
//   m_useRealDialogs  - ask through real Qt boxes and dialogs instead of m_user;
//   m_workingDir      - the current directory during start-up (the eraser cursor is read from
//                       res/eraser.cur below it); by default the source tree, where it exists;
//   m_dataFolder      - the installed data folder, searched for the cursor next; by default
//                       none, so that no installed tree on the machine decides a test;
//   m_commandLine     - the arguments after the program name.
class AppTest : public testing::Test {
protected:
    void SetUp() override {
        ResetEditorState();
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_workingDir);
        Start();
    }

    void TearDown() override {
        ShutDown();
        QDir::setCurrent(m_previousDir);
        ResetEditorState();
    }

    // Ends the program as it ends after its message loop: the window goes, settings are
    // written. Safe to call twice.
    void ShutDown() {
        if (!m_app) return;
        m_app->ExitInstance();
        m_app.reset();
    }

    // The program's next start in the same folders, after this one ended as ShutDown ends it.
    void StartAgain() {
        ShutDown();
        ResetEditorState();
        Start();
    }

    // Runs the message loop as main() does, first running inside it; the code it ended with, or
    // kLoopDidNotEnd when nothing ended it within ten seconds.
    static constexpr int kLoopDidNotEnd = -99;
    static int RunMessageLoop(const std::function<void()>& first) {
        QTimer::singleShot(0, qApp, first);
        QTimer patience;
        patience.setSingleShot(true);
        QObject::connect(&patience, &QTimer::timeout,
                         [] { QCoreApplication::exit(kLoopDidNotEnd); });
        patience.start(10000);
        return QApplication::exec();
    }

    // The application object to start; a test may give a subclass that reaches protected parts.
    virtual std::unique_ptr<CTessaryApp> MakeApp() { return std::make_unique<CTessaryApp>(); }

    CTessaryApp& App() { return *m_app; }
    CMainFrame* Frame() const { return m_app ? m_app->GetMainFrame() : nullptr; }
    CMapMetaView* Palette() const { return Frame()->GetPaletteView(); }
    CTessaryView* MapView() const { return Frame()->GetMapView(); }
    CTessaryDoc* Doc() const { return dynamic_cast<CTessaryDoc*>(m_app->GetDocument()); }

    // The item's action once the pop-up holding it was opened, as a click on the menu bar
    // opens it, and closed again: updated as the user would see it.
    QAction* ShownMenuItem(unsigned id) {
        QAction* action = Frame()->MenuAction(id);
        auto* menu = qobject_cast<QMenu*>(action->parent());
        menu->popup(QPoint(0, 0));
        menu->hide();
        return action;
    }

    // Runs the command as the menu or toolbar would; false when it was disabled.
    bool Command(unsigned id) { return Frame()->OnCmdMsg(id); }
    bool IsEnabled(unsigned id) {
        CCmdUI probe(id);
        Frame()->UpdateCmdUI(probe);
        return probe.m_bEnabled;
    }

    FakeUserDialogs m_user;
    ScopedSettingsFolder m_settings;
    ScopedStateFolder m_state;
    bool m_useRealDialogs = false;
    bool m_expectStart = true;
    QString m_workingDir = QStringLiteral(TESSARY_SOURCE_DIR);
    QString m_dataFolder;
    std::vector<std::string> m_commandLine;
    bool m_started = false;

private:
    void Start() {
        m_app = MakeApp();
        if (!m_useRealDialogs) m_app->SetUserDialogs(&m_user);
        m_app->SetCommandLine(m_commandLine);
        m_app->SetDataFolder(m_dataFolder.toStdString());
        m_started = m_app->InitInstance();
        ASSERT_TRUE(m_started || !m_expectStart) << "start-up failed";
        if (m_started) {
            ASSERT_NE(Frame(), nullptr);
            QApplication::processEvents();
        }
    }

    QString m_previousDir;
    ModalDriver::Watchdog m_watchdog;
    std::unique_ptr<CTessaryApp> m_app;
};
