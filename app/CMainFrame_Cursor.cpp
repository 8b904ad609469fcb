#include <QEvent>
#include <QWidget>

#include "AfxMessageBox.h"
#include "CCursorLoader.h"
#include "CMainFrame.h"
#include "EditorState.h"
#include "StringTable.h"
#include "resource.h"

namespace {

const char* const kEraserCursorPath = "res/eraser.cur";

}  // namespace

// The file is looked for in the current directory, where the program was started from.
void CMainFrame::LoadCursors() {
    m_hEraserCursor = CCursorLoader::LoadCursorFromFile(QString::fromUtf8(kEraserCursorPath));
    if (!m_hEraserCursor) AfxTellUser(std::string(StringTable::LoadString(IDS_CURSOR_LOAD_FAILED)));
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
