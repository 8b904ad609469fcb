#include <QDir>
#include <QEvent>
#include <QWidget>

#include "AfxMessageBox.h"
#include "CCursorLoader.h"
#include "CMainFrame.h"
#include "EditorState.h"
#include "MessageText.h"
#include "resource.h"

namespace {

const char* const kEraserCursorPath = "res/eraser.cur";
const char* const kEraserCursorName = "eraser.cur";

}  // namespace

// The current directory first, where the program was started from, so that a source tree's
// cursor wins over an installed one; then the installed data folder. The message comes only
// when neither gives a cursor.
void CMainFrame::LoadCursors() {
    m_hEraserCursor = CCursorLoader::LoadCursorFromFile(QString::fromUtf8(kEraserCursorPath));
    if (!m_hEraserCursor && !m_dataFolder.isEmpty()) {
        m_hEraserCursor = CCursorLoader::LoadCursorFromFile(
            QDir(m_dataFolder).filePath(QString::fromUtf8(kEraserCursorName)));
    }
    if (!m_hEraserCursor) AfxTellUser(MessageText::Shown(IDS_CURSOR_LOAD_FAILED));
    m_hArrowCursor = QCursor(Qt::ArrowCursor);
    setCursor(m_hArrowCursor);
}

void CMainFrame::OnSetCursor() {
    const bool eraser = g_deleteMode != 0 && m_hEraserCursor.has_value();
    const QCursor& wanted = eraser ? *m_hEraserCursor : m_hArrowCursor;
    const QCursor current = cursor();
    if (current.shape() == wanted.shape() &&
        (wanted.shape() != Qt::BitmapCursor ||
         current.pixmap().cacheKey() == wanted.pixmap().cacheKey())) {
        return;
    }
    setCursor(wanted);
}
