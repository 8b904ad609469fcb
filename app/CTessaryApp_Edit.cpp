#include "CCmdUI.h"
#include "CExtMapSettingDlg.h"
#include "CMainFrame.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "CommandChecks.h"
#include "resource.h"

namespace {

// The dialog's radio index: 0 is 上扩 (new rows above); 1 (下扩), or no choice at all, keeps
// the old rows at the top.
RowAnchor AnchorOfDirection(int expandDirection) {
    return expandDirection == 0 ? RowAnchor::Bottom : RowAnchor::Top;
}

}  // namespace

// Expand map: new columns on the right, new rows below or above. The map view refuses a shrink
// itself; the document counts as changed whenever the dialog was confirmed.
void CTessaryApp::OnExpandMap() {
    CTessaryView* mapView = GetMainFrame()->GetMapView();
    CExtMapSettingDlg dialog;
    dialog.m_newWidth = mapView->Columns();
    dialog.m_newHeight = mapView->Rows();
    if (dialog.DoModal() != IDOK) return;

    const GridResult result = mapView->EnlargeMap(dialog.m_newWidth, dialog.m_newHeight,
                                                  AnchorOfDirection(dialog.m_expandDirection));
    const std::string refusal = GridRefusalMessage(result, dialog.m_newWidth, dialog.m_newHeight);
    if (!refusal.empty()) Tell(refusal, IUserDialogs::Icon::Error);
    MapDocument()->SetModifiedFlag(true);
}

// The map view follows what the map reports, an undone expansion's size included.
// A tileset taken out or put back takes its image with it.
void CTessaryApp::OnEditUndo() {
    const std::optional<StepKind> kind = MapDocument()->UndoKind();
    if (MapDocument()->Undo() && kind == StepKind::AddTileset) FollowTilesetImages(m_tilesetFolder);
}

void CTessaryApp::OnEditRedo() {
    const std::optional<StepKind> kind = MapDocument()->RedoKind();
    if (MapDocument()->Redo() && kind == StepKind::AddTileset) FollowTilesetImages(m_tilesetFolder);
}

void CTessaryApp::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded() && MapDocument()->CanUndo());
}

void CTessaryApp::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded() && MapDocument()->CanRedo());
}
