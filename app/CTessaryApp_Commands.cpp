#include "app/CTessaryApp.h"
#include "app/EditorState.h"
#include "platform/base/CCmdUI.h"
#include "platform/base/CDocument.h"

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
