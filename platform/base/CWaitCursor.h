#pragma once

#include "IUserDialogs.h"

// Shows the wait cursor for as long as it lives; does nothing without dialogs.
class CWaitCursor {
public:
    explicit CWaitCursor(IUserDialogs* dialogs) : m_pDialogs(dialogs) {
        if (m_pDialogs != nullptr) m_pDialogs->BeginWaitCursor();
    }
    ~CWaitCursor() {
        if (m_pDialogs != nullptr) m_pDialogs->EndWaitCursor();
    }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    IUserDialogs* m_pDialogs;
};
