#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "CDialog.h"
#include "ModalDriver.h"
#include "StringTable.h"
#include "resource.h"

// Small steps the dialog tests share: finding controls, running a dialog with a script, and
// noting what a message box showed.
namespace DialogTestSupport {

inline const QString kAppName = [] {
    const std::string_view name = StringTable::LoadString(AFX_IDS_APP_TITLE);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}();

inline QLineEdit* Edit(CDialog* dialog, unsigned id) {
    return qobject_cast<QLineEdit*>(dialog->GetDlgItem(static_cast<int>(id)));
}
inline QPushButton* Button(CDialog* dialog, unsigned id) {
    return qobject_cast<QPushButton*>(dialog->GetDlgItem(static_cast<int>(id)));
}
inline QRadioButton* Radio(CDialog* dialog, unsigned id) {
    return qobject_cast<QRadioButton*>(dialog->GetDlgItem(static_cast<int>(id)));
}

// Opens the dialog modally, runs script on it once it shows, and returns DoModal's answer.
// The script must end the dialog; the watchdog ends it otherwise.
inline unsigned RunDialog(CDialog& dialog, std::function<void(CDialog*)> script) {
    ModalDriver::WhenShown<CDialog>([&dialog, script](CDialog* shown) {
        EXPECT_EQ(shown, &dialog);
        script(shown);
    });
    return dialog.DoModal();
}

struct SeenBox {
    bool shown = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Does action, which should bring up a message box, notes the box and presses its OK button.
inline SeenBox ExpectMessageBox(const std::function<void()>& action) {
    SeenBox seen;
    ModalDriver::WhenShown<QMessageBox>([&seen](QMessageBox* box) {
        seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    });
    action();
    return seen;
}

// Clicks OK and expects the dialog to refuse a field with the framework's message.
inline void ExpectRefusedOk(CDialog* dialog) {
    const SeenBox box =
        ExpectMessageBox([dialog] { QTest::mouseClick(Button(dialog, IDOK), Qt::LeftButton); });
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.text, QStringLiteral("Please enter a positive integer."));
    EXPECT_EQ(box.caption, kAppName);
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(dialog->isVisible()) << "a refused field keeps the dialog open";
}

// Fixture that names the application and keeps a watchdog over modal windows.
class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        m_previousName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(kAppName);
    }
    void TearDown() override { QCoreApplication::setApplicationName(m_previousName); }

private:
    QString m_previousName;
    ModalDriver::Watchdog m_watchdog;
};

}  // namespace DialogTestSupport
