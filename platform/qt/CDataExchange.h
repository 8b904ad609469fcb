#pragma once

#include <cstdint>

class CDialog;
class QLineEdit;
class QWidget;

// One run of a dialog's data exchange, towards the controls or towards the members. The first
// field that cannot be read ends the run: later exchanges of the same run do nothing.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate);

    // Remembers the control so that a failure can send the user back to it.
    QWidget* PrepareCtrl(int id);
    QLineEdit* PrepareEditCtrl(int id);
    // Gives the last prepared control the focus (an edit field with all its text selected) and
    // ends the run.
    void Fail();
    bool HasFailed() const { return m_failed; }

    const bool m_bSaveAndValidate;
    CDialog* const m_pDlgWnd;

private:
    QWidget* m_lastControl = nullptr;
    QLineEdit* m_lastEdit = nullptr;
    bool m_failed = false;
};

// An edit field and an unsigned member: decimal digits towards the field; towards the member the
// text is read as "%u" reads it, and a field without a number is refused with a message.
void DDX_Text(CDataExchange* pDX, int id, std::uint32_t& value);

// A group of radio buttons, from firstId to the next control that starts a group, and the index
// of the checked one: towards the controls that button is checked and the others cleared; towards
// the member the checked one's index, or -1 when none is.
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);
