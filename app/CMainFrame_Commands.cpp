#include <QAction>
#include <QMenu>
#include <new>
#include <string>

#include "AfxMessageBox.h"

#include "CActionCmdUI.h"
#include "CCmdUI.h"
#include "CCommandRoute.h"
#include "CDocument.h"
#include "CLockKeyState.h"
#include "CMainFrame.h"
#include "CView.h"
#include "CWinApp.h"
#include "MessageText.h"
#include "resource.h"

namespace {

// The commands that stay enabled while background work holds the document: they touch
// neither the map nor the views' cells.
bool RunsBesideMapWork(unsigned id) {
    switch (id) {
        case ID_APP_ABOUT:
        case ID_HELP_KEYS:
        case ID_APP_EXIT:
        case ID_VIEW_TOOLBAR:
        case ID_VIEW_STATUS_BAR:
        case ID_VIEW_LAYERS:
        case ID_WINDOW_SPLIT:
        case ID_NEXT_PANE:
        case ID_PREV_PANE:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The frame's commands, each beside its handler and its enable rule; the keys that send them
// stand in the accelerator table under the same ids.
void CMainFrame::RegisterMessageMap() {
    AddMessageMap<CMainFrame>({
        // command, handler, enable rule
        {ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolbar, &CMainFrame::OnUpdateViewToolbar},
        {ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar, &CMainFrame::OnUpdateViewStatusBar},
        {ID_WINDOW_SPLIT, &CMainFrame::OnWindowSplit, &CMainFrame::OnUpdateWindowSplit},
        {ID_NEXT_PANE, &CMainFrame::OnNextPane, &CMainFrame::OnUpdateNeighbourPane},
        {ID_PREV_PANE, &CMainFrame::OnPrevPane, &CMainFrame::OnUpdateNeighbourPane},
    });
    RegisterLayerCommands();
}

bool CMainFrame::HandlesCommand(unsigned id) const { return Route().Handles(id); }

CCommandRoute CMainFrame::Route() const {
    CDocument* document = m_pActiveView != nullptr ? m_pActiveView->GetDocument() : nullptr;
    return CCommandRoute({m_pActiveView, document, const_cast<CMainFrame*>(this), AfxGetApp()});
}

// Every menu item, button and key comes through here, so here an exhausted memory ends the
// command and not the program: commands build what they change aside and swap it in, so the
// document is as it was.
bool CMainFrame::OnCmdMsg(unsigned id) {
    if (m_work.IsRunning() && !RunsBesideMapWork(id)) return false;
    try {
        return Route().Execute(id);
    } catch (const std::bad_alloc&) {
        TellOutOfMemory();
        return true;
    }
}

void CMainFrame::TellOutOfMemory() {
    try {
        AfxTellUser(MessageText::Shown(IDS_OUT_OF_MEMORY), IUserDialogs::Icon::Error);
    } catch (const std::bad_alloc&) {
        // Not even the message fits: the program still goes on.
    }
}

// While work runs, the rules of the other commands are not even asked: they may read the map.
void CMainFrame::UpdateCmdUI(CCmdUI& ui) const {
    if (m_work.IsRunning() && !RunsBesideMapWork(ui.m_nID)) {
        ui.Enable(false);
        return;
    }
    Route().Update(ui);
}

void CMainFrame::UpdateMenu(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu() != nullptr) continue;
        CActionCmdUI ui(action->data().toUInt(), action);
        UpdateCmdUI(ui);
    }
}

void CMainFrame::OnIdleUpdateCmdUI() {
    for (const CToolBar* bar : {&m_wndToolBar, &m_wndEditToolBar}) {
        for (unsigned id : bar->ButtonIds()) {
            CActionCmdUI ui(id, bar->ButtonAction(id));
            UpdateCmdUI(ui);
        }
    }
    m_wndStatusBar.UpdateLockKeys(CLockKeyState::Read());
    UpdateZoomPane();
    UpdateHeldTilePane();
}

void CMainFrame::OnViewToolbar() { m_wndToolBar.setVisible(m_wndToolBar.isHidden()); }

void CMainFrame::OnUpdateViewToolbar(CCmdUI* pCmdUI) {
    pCmdUI->Enable(true);
    pCmdUI->SetCheck(m_wndToolBar.isHidden() ? 0 : 1);
}

void CMainFrame::OnViewStatusBar() { m_wndStatusBar.setVisible(m_wndStatusBar.isHidden()); }

void CMainFrame::OnUpdateViewStatusBar(CCmdUI* pCmdUI) {
    pCmdUI->Enable(true);
    pCmdUI->SetCheck(m_wndStatusBar.isHidden() ? 0 : 1);
}

void CMainFrame::OnWindowSplit() { m_wndSplitter.DoKeyboardSplit(); }

void CMainFrame::OnUpdateWindowSplit(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_wndSplitter.count() > 1 && !m_wndSplitter.IsTracking());
}

void CMainFrame::OnNextPane() { ActivateNeighbourPane(CSplitterWnd::Direction::Next); }

void CMainFrame::OnPrevPane() { ActivateNeighbourPane(CSplitterWnd::Direction::Previous); }

void CMainFrame::OnUpdateNeighbourPane(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_wndSplitter.count() > 1);
}

void CMainFrame::ActivateNeighbourPane(CSplitterWnd::Direction direction) {
    SetActiveView(qobject_cast<CView*>(m_wndSplitter.NextPane(m_pActiveView, direction)));
}
