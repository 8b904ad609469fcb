#include <utility>

#include "CCmdUI.h"
#include "CMainFrame.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "EditorState.h"
#include "TileStamp.h"
#include "resource.h"

// What the held stamp does: mirrored and turned by the map pane's keys, painted at random, let
// go with Esc.
void CTessaryApp::RegisterStampCommands() {
    const std::pair<unsigned, StampMove> moves[] = {
        {ID_STAMP_FLIP_HORIZONTAL, &TileStamp::MirroredHorizontally},
        {ID_STAMP_FLIP_VERTICAL, &TileStamp::MirroredVertically},
        {ID_STAMP_TURN_CLOCKWISE, &TileStamp::TurnedClockwise},
        {ID_STAMP_TURN_COUNTERCLOCKWISE, &TileStamp::TurnedCounterclockwise},
    };
    for (const auto& [id, move] : moves) {
        OnCommand(id, [this, move = move] { MoveHeldStamp(move); });
        OnUpdateCommandUI(id, [this](CCmdUI* pCmdUI) { OnUpdateHoldsSomething(pCmdUI); });
    }
    AddMessageMap<CTessaryApp>({
        {ID_STAMP_RANDOM, &CTessaryApp::OnStampRandom, &CTessaryApp::OnUpdateStampRandom},
        {ID_DROP_HELD, &CTessaryApp::OnDropHeld, &CTessaryApp::OnUpdateNeedsTileset},
    });
}

// A single palette tile becomes a stamp of one cell, which can carry the flips. The new stamp
// is built aside, so that an exhausted memory leaves the held one as it was.
void CTessaryApp::MoveHeldStamp(StampMove move) {
    CTessaryView* map = GetMainFrame()->GetMapView();
    if (g_heldStamp.IsEmpty()) g_heldStamp = TileStamp::Single(map->HeldValue());
    g_heldStamp = (g_heldStamp.*move)();
    map->Invalidate(false);
}

void CTessaryApp::OnUpdateHoldsSomething(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded() && g_tileHeld && !g_deleteMode);
}

void CTessaryApp::OnStampRandom() { g_randomMode = g_randomMode == 0 ? 1 : 0; }

void CTessaryApp::OnUpdateStampRandom(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded());
    pCmdUI->SetCheck(g_randomMode);
}

// Esc lets go of one thing at a time: the held stamp, else the selection, else the tool, as it
// always chose the click tool.
void CTessaryApp::OnDropHeld() {
    CMainFrame* frame = GetMainFrame();
    if (!g_heldStamp.IsEmpty()) {
        g_heldStamp = TileStamp();
        g_tileHeld = 0;
        frame->GetMapView()->Invalidate(false);
        frame->GetPaletteView()->Invalidate(false);
        return;
    }
    CTessaryDoc* doc = MapDocument();
    if (doc != nullptr && !doc->Selection().IsEmpty()) {
        doc->Selection().Clear();
        frame->GetMapView()->Invalidate(false);
        return;
    }
    OnChooseTool(ID_TOOL_CLICK);
}
