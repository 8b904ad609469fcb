/*
 * Passes each answer to the CCmdUI base first, then mirrors it on the QAction, which it doesn't
 * own.
 */
#include "CActionCmdUI.h"

#include <QAction>

CActionCmdUI::CActionCmdUI(unsigned id, QAction* action) : CCmdUI(id), m_pAction(action) {}

void CActionCmdUI::Enable(bool on) {
    CCmdUI::Enable(on);
    m_pAction->setEnabled(on);
}

void CActionCmdUI::SetCheck(int check) {
    CCmdUI::SetCheck(check);
    m_pAction->setCheckable(true);
    m_pAction->setChecked(check != 0);
}
