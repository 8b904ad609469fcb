#include "app/CMainFrame.h"
#include "app/CTessaryApp.h"
#include "app/EditorState.h"
#include "app/views/CTessaryView.h"
#include "core/CTessaryDoc.h"
#include "platform/base/CCmdUI.h"
#include "platform/base/IUserDialogs.h"
#include "platform/qt/AfxMessageBox.h"
#include "platform/qt/CSplitterWnd.h"

void CTessaryApp::OnDeleteMode() { g_deleteMode = g_deleteMode == 0 ? 1 : 0; }

void CTessaryApp::OnShowCoords() { g_showCoords = g_showCoords == 0 ? 1 : 0; }

void CTessaryApp::OnUpdateDeleteMode(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded());
    pCmdUI->SetCheck(g_deleteMode);
}

void CTessaryApp::OnUpdateShowCoords(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded());
    pCmdUI->SetCheck(g_showCoords);
}

// The document is asked only once there is a tileset: before that nothing can have changed it.
void CTessaryApp::OnUpdateFileSave(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded() && DocumentIsModified());
}

void CTessaryApp::OnUpdateNeedsTileset(CCmdUI* pCmdUI) { pCmdUI->Enable(TilesetLoaded()); }

bool CTessaryApp::DocumentIsModified() const {
    CDocument* document = GetDocument();
    return document != nullptr && document->IsModified();
}

CTessaryDoc* CTessaryApp::MapDocument() const {
    return GetMainFrame()->GetMapView()->GetDocument();
}

// Both panes draw again; the splitter's own area between them too.
void CTessaryApp::RepaintPanes() const {
    CMainFrame* frame = GetMainFrame();
    frame->m_wndSplitter.update();
    frame->GetPaletteView()->Invalidate();
    frame->GetMapView()->Invalidate();
}

void CTessaryApp::Tell(const std::string& text, IUserDialogs::Icon icon) const {
    AfxTellUser(text, icon);
}
