/*
 * Looks a command id up in this object's own maps and runs its handler; false means another target
 * may answer.
 */
#include "CCmdTarget.h"

#include "CCmdUI.h"

bool CCmdTarget::DispatchCommand(unsigned id) {
    auto it = m_commands.find(id);
    if (it == m_commands.end()) return false;
    it->second();
    return true;
}

bool CCmdTarget::DispatchUpdate(CCmdUI& ui) {
    auto it = m_updates.find(ui.m_nID);
    if (it == m_updates.end()) return false;
    it->second(&ui);
    return true;
}
