#pragma once

#include <QDialog>
#include <QIcon>
#include <vector>

#include "DialogTemplate.h"

class CDataExchange;
class QAbstractButton;

// A modal dialog laid out from its template in dialog units, with data exchange between its
// controls and the members of a derived class.
class CDialog : public QDialog {
    Q_OBJECT

public:
    explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);

    // Runs the dialog: IDOK when the user confirmed and every exchange succeeded, else IDCANCEL.
    unsigned DoModal();
    // The first control with that id, or null.
    QWidget* GetDlgItem(int id) const;
    // The object name a control with that id carries ("dlgItem1000"), so that scripts that hold
    // only a QWidget can find it with findChild. Static texts share one id and get no name.
    static QString ControlName(int id);
    // The exchange towards the members (true) or towards the controls (false); false when a
    // field was refused.
    bool UpdateData(bool saveAndValidate = true);
    // The radio buttons of the group that begins at firstId, in template order.
    std::vector<QAbstractButton*> RadioGroup(int firstId) const;
    const DialogTemplate& GetTemplate() const { return m_template; }

    // The picture an icon control with that resource id shows; without one, the icon of the
    // window that owns the dialog (a null icon takes a given one back).
    static void SetResourceIcon(unsigned id, const QIcon& icon);

    void accept() override;
    void reject() override;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Fills the controls from the members; true lets the first tab stop take the focus.
    virtual bool OnInitDialog();
    // Reads the controls into the members and closes with IDOK; stays open when a field fails.
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(unsigned result);

private:
    struct Item {
        std::size_t index;  // into the template's controls
        QWidget* widget;
        int group;  // controls between two group starts share a number
    };

    void CreateControls();
    QWidget* CreateControl(const DialogTemplate::Control& control);
    QWidget* CreateIcon(const DialogTemplate::Control& control);
    QWidget* CreateListView(const QString& headings);
    QIcon OwnerIcon() const;
    void JoinRadioGroups();
    void SetUpTabOrder();
    void FocusFirstTabStop();
    QRect MapDialogRect(int x, int y, int cx, int cy) const;

    DialogTemplate m_template;
    std::vector<Item> m_items;  // in template order
    int m_baseUnitX = 1;
    int m_baseUnitY = 1;
    unsigned m_nResult;
};
