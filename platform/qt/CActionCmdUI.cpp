#include "CActionCmdUI.h"

#include <QAction>
#include <QActionGroup>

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

// Qt draws the dot for an action of an exclusive group, and a click on the checked one leaves
// it checked. Each action has a group of its own, so that the update handlers stay the ones
// that say which choice is checked.
void CActionCmdUI::SetRadio(bool on) {
    if (m_pAction->actionGroup() == nullptr) (new QActionGroup(m_pAction))->addAction(m_pAction);
    SetCheck(on ? 1 : 0);
}
