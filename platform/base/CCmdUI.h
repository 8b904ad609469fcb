#pragma once

// What an update handler may say about one command: enabled or not, checked or not. The menu
// and the toolbar read the answer; a handler that says nothing leaves the command's default.
class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true) {
        m_bEnabled = on;
        m_bEnableChanged = true;
    }
    // 0 clears the check mark, 1 sets it.
    virtual void SetCheck(int check = 1) { m_nCheck = check; }
    // The mark of one choice among several, which a menu draws as a dot.
    virtual void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }

    unsigned m_nID;
    bool m_bEnableChanged = false;
    bool m_bEnabled = false;
    int m_nCheck = 0;
};
