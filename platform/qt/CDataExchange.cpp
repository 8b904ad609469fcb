/*
 * Carries values between a dialog's controls and its members, one field per DDX call, in the
 * direction m_bSaveAndValidate sets. Each DDX function returns at once if the run has failed, then
 * prepares its control and copies the value. Preparing stores the control in the exchange, which
 * is how Fail knows where to send the focus.
 */
#include "CDataExchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QtGlobal>

#include "AfxMessageBox.h"
#include "CDialog.h"
#include "DataExchangeText.h"
#include "FrameworkStrings.h"

CDataExchange::CDataExchange(CDialog* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

QWidget* CDataExchange::PrepareCtrl(int id) {
    m_lastControl = m_pDlgWnd->GetDlgItem(id);
    m_lastEdit = nullptr;
    if (!m_lastControl) qWarning("Dialog data exchange: no control %d", id);
    return m_lastControl;
}

QLineEdit* CDataExchange::PrepareEditCtrl(int id) {
    m_lastEdit = qobject_cast<QLineEdit*>(PrepareCtrl(id));
    // PrepareCtrl has cleared m_lastEdit, so a missing control and one of another type both give
    // null; this warning is for the wrong type alone.
    if (m_lastControl && !m_lastEdit) qWarning("Dialog data exchange: control %d is no edit", id);
    return m_lastEdit;
}

void CDataExchange::Fail() {
    // Set before the control is checked, so the run ends even when there is nothing to focus.
    m_failed = true;
    if (!m_lastControl) return;
    m_lastControl->setFocus(Qt::OtherFocusReason);
    if (m_lastEdit) m_lastEdit->selectAll();
}

void DDX_Text(CDataExchange* pDX, int id, std::uint32_t& value) {
    if (pDX->HasFailed()) return;
    QLineEdit* edit = pDX->PrepareEditCtrl(id);
    if (!edit) return;
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(QString::fromStdString(DataExchangeText::FormatUnsigned(value)));
        return;
    }
    const auto parsed = DataExchangeText::ParseUnsigned(edit->text().toStdString());
    if (!parsed) {
        // The message comes before Fail, so the field gets the focus once the box is closed; value
        // keeps its old content.
        AfxMessageBox(QString::fromUtf8(FrameworkStrings::kParseUnsigned.data(),
                                        static_cast<int>(FrameworkStrings::kParseUnsigned.size())),
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
        return;
    }
    value = *parsed;
}

void DDX_Radio(CDataExchange* pDX, int firstId, int& value) {
    if (pDX->HasFailed()) return;
    pDX->PrepareCtrl(firstId);
    const std::vector<QAbstractButton*> buttons = pDX->m_pDlgWnd->RadioGroup(firstId);
    if (buttons.empty()) return;
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked()) {
                value = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    // An exclusive group keeps one button checked; lift that while clearing them all.
    QButtonGroup* group = buttons.front()->group();
    const bool exclusive = group && group->exclusive();
    if (group) group->setExclusive(false);
    // Value 1 checks the second button; -1 matches no index and leaves them all clear.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setChecked(static_cast<int>(i) == value);
    }
    if (group) group->setExclusive(exclusive);
}
