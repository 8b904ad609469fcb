#include <QFileInfo>

#include "CMainFrame.h"

namespace {

// Long enough for a writer's burst of events (create, write, rename) to end in one look.
constexpr int kSettleMilliseconds = 200;

}  // namespace

void CMainFrame::SetUpMapFileWatch() {
    m_mapFileSettle.setSingleShot(true);
    m_mapFileSettle.setInterval(kSettleMilliseconds);
    connect(&m_mapFileSettle, &QTimer::timeout, this, [this] { OnMapFileEvent(); });
    // The folder too: a program that saves by renaming a new file over the old one replaces
    // the file being watched, and the watch on it ends with it.
    connect(&m_mapFileWatcher, &QFileSystemWatcher::fileChanged, this,
            [this] { m_mapFileSettle.start(); });
    connect(&m_mapFileWatcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { m_mapFileSettle.start(); });
}

void CMainFrame::WatchMapFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (file == m_watchedMapFile) return;
    if (!m_mapFileWatcher.files().isEmpty()) m_mapFileWatcher.removePaths(m_mapFileWatcher.files());
    if (!m_mapFileWatcher.directories().isEmpty()) {
        m_mapFileWatcher.removePaths(m_mapFileWatcher.directories());
    }
    m_mapFileSettle.stop();
    m_watchedMapFile = file;
    if (file.isEmpty()) return;
    m_mapFileWatcher.addPath(QFileInfo(file).absolutePath());
    WatchMapFileAgain();
}

// The file's own watch is lost when it is removed or replaced; it is taken up again whenever
// a file stands under the name.
void CMainFrame::WatchMapFileAgain() {
    if (m_watchedMapFile.isEmpty() || m_mapFileWatcher.files().contains(m_watchedMapFile)) return;
    if (QFileInfo::exists(m_watchedMapFile)) m_mapFileWatcher.addPath(m_watchedMapFile);
}

// Only while the user is at this window: elsewhere the change is offered when they come back.
void CMainFrame::OnMapFileEvent() {
    WatchMapFileAgain();
    if (isActiveWindow()) OnActivated();
}
