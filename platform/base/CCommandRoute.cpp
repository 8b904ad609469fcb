/*
 * Asks a list of command targets in order and stops at the first that answers; running a command
 * repeats the update pass a menu uses, so both agree on whether it is enabled.
 */
#include "CCommandRoute.h"

#include <utility>

#include "CCmdTarget.h"
#include "CCmdUI.h"

CCommandRoute::CCommandRoute(std::vector<CCmdTarget*> targets) {
    for (CCmdTarget* target : targets) {
        if (target != nullptr) m_targets.push_back(target);
    }
}

void CCommandRoute::Update(CCmdUI& ui) const {
    // A menu or toolbar may keep one CCmdUI per item: only this update's answer counts.
    ui.m_bEnableChanged = false;
    for (CCmdTarget* target : m_targets) {
        if (target->DispatchUpdate(ui)) break;
    }
    if (ui.m_bEnableChanged) return;
    // A handler that only set the check mark ends the loop yet still lands here, so the default
    // decides the enabling.
    ui.Enable(Handles(ui.m_nID));
}

bool CCommandRoute::Handles(unsigned id) const {
    for (const CCmdTarget* target : m_targets) {
        if (target->HasCommandHandler(id)) return true;
    }
    return false;
}

bool CCommandRoute::IsEnabled(unsigned id) const {
    CCmdUI probe(id);
    Update(probe);
    return probe.m_bEnabled;
}

bool CCommandRoute::Execute(unsigned id) const {
    if (!IsEnabled(id)) return false;
    for (CCmdTarget* target : m_targets) {
        if (target->DispatchCommand(id)) return true;
    }
    return false;
}
