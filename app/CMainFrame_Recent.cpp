#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "CMainFrame.h"
#include "CRecentFileList.h"
#include "CWinApp.h"
#include "resource.h"

namespace {

const CRecentFileList* RecentFiles() {
    const CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetRecentFileList() : nullptr;
}

// The first local file among the dragged URLs; a drop takes one file at a time.
QString FirstLocalFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return {};
}

}  // namespace

// The recent maps stand between the separator above 退出 and one of their own, hidden with it
// while the list is empty.
void CMainFrame::AddRecentFileItems(QMenu* fileMenu) {
    QAction* exit = MenuAction(ID_APP_EXIT);
    if (fileMenu == nullptr || exit == nullptr) return;
    for (unsigned i = 0; i < kRecentFileItems; ++i) {
        const unsigned id = ID_FILE_MRU_FILE1 + i;
        auto* action = new QAction(fileMenu);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id); });
        fileMenu->insertAction(exit, action);
        m_recentActions.push_back(action);
        m_menuActions[id] = action;
    }
    m_recentSeparator = new QAction(fileMenu);
    m_recentSeparator->setSeparator(true);
    fileMenu->insertAction(exit, m_recentSeparator);
    connect(fileMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateRecentFileItems);
    UpdateRecentFileItems();
}

void CMainFrame::UpdateRecentFileItems() {
    const CRecentFileList* list = RecentFiles();
    const std::size_t count = list != nullptr ? list->GetCount() : 0;
    for (std::size_t i = 0; i < m_recentActions.size(); ++i) {
        QAction* action = m_recentActions[i];
        action->setVisible(i < count);
        if (i < count) action->setText(QString::fromStdString(list->GetMenuText(i)));
    }
    if (m_recentSeparator != nullptr) m_recentSeparator->setVisible(count > 0);
}

// The full path, which the menu may show shortened.
std::optional<QString> CMainFrame::RecentFilePrompt(unsigned id) const {
    const CRecentFileList* list = RecentFiles();
    if (id < ID_FILE_MRU_FILE1 || list == nullptr) return std::nullopt;
    const std::size_t index = id - ID_FILE_MRU_FILE1;
    if (index >= list->GetCount() || index >= m_recentActions.size()) return std::nullopt;
    return QString::fromStdString((*list)[index]);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!IsPreviewing() && !m_work.IsRunning() && m_fileDropHandler &&
        !FirstLocalFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) {
    if (!IsPreviewing() && !m_work.IsRunning() && m_fileDropHandler &&
        !FirstLocalFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

// Opened once the drop is over, so that its dialogs do not run inside the drag's own handling.
void CMainFrame::dropEvent(QDropEvent* event) {
    const QString file = FirstLocalFile(event->mimeData());
    if (IsPreviewing() || m_work.IsRunning() || !m_fileDropHandler || file.isEmpty()) return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path = file.toStdString()] {
        if (m_fileDropHandler && !IsPreviewing() && !m_work.IsRunning()) m_fileDropHandler(path);
    });
}
