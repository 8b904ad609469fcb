#include "CCmdUI.h"
#include "CMainFrame.h"
#include "CTessaryApp.h"
#include "CTessaryView.h"
#include "ToolChoice.h"

void CTessaryApp::StartTool() {
    const ToolKind chosen =
        GetProfile() != nullptr ? ToolChoice::Read(*GetProfile()) : ToolKind::Click;
    GetMainFrame()->GetMapView()->SelectTool(chosen);
}

// Written at once, so that the next start takes it up whatever ends this one.
void CTessaryApp::OnChooseTool(unsigned id) {
    const std::optional<ToolKind> tool = ToolChoice::ToolOf(id);
    if (!tool) return;
    GetMainFrame()->GetMapView()->SelectTool(*tool);
    if (IProfile* profile = GetProfile()) ToolChoice::Write(*profile, *tool);
}

// As the delete mode, from the first tileset on; the check shows the tool chosen all along.
void CTessaryApp::OnUpdateTool(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded());
    pCmdUI->SetRadio(ToolChoice::ToolOf(pCmdUI->m_nID) ==
                     GetMainFrame()->GetMapView()->CurrentTool());
}
