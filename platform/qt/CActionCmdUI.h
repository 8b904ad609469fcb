#pragma once

#include "CCmdUI.h"

class QAction;

// An update handler's answer applied to a menu item or toolbar button: enabled state and check
// mark. A check mark makes the item checkable from then on, a radio mark a choice among
// several.
class CActionCmdUI : public CCmdUI {
public:
    CActionCmdUI(unsigned id, QAction* action);

    void Enable(bool on = true) override;
    void SetCheck(int check = 1) override;
    void SetRadio(bool on = true) override;

private:
    QAction* m_pAction;
};
