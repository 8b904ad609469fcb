/*
 * Turns numeric box types into Qt message boxes and the pressed button back into an ID.
 * AfxMessageBox hands the call to the responder when one is set and builds a box only otherwise.
 * AfxTellUser goes through the application's user dialogs, or through a temporary CQtUserDialogs
 * when there are none. The responder is one static object shared by all callers and has no lock.
 */
#include "AfxMessageBox.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "CQtUserDialogs.h"
#include "CWinApp.h"
#include "FrameworkIds.h"

namespace {

// Built on first use and returned by reference, so that SetMessageBoxResponder can replace it in
// place.
MessageBoxResponder& Responder() {
    static MessageBoxResponder responder;
    return responder;
}

bool AsksYes(unsigned type) {
    // The low four bits hold a number, not separate flags, so they are compared whole:
    // MB_YESNOCANCEL (0x03) contains the bit of MB_OKCANCEL (0x01).
    const unsigned buttons = type & MB_TYPEMASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL || buttons == MB_YESCANCEL;
}

QMessageBox::StandardButtons ButtonsOf(unsigned type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MB_YESNOCANCEL:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MB_YESNO:
            return QMessageBox::Yes | QMessageBox::No;
        case MB_YESCANCEL:
            return QMessageBox::Yes | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(unsigned type) {
    // For 0x24 this mask leaves 0x20, the question icon, while MB_TYPEMASK leaves 0x04, the Yes
    // and No buttons.
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            break;
    }
    // MB_OKCANCEL without an icon also gets the warning icon, since AsksYes is false for it.
    return AsksYes(type) ? QMessageBox::Question : QMessageBox::Warning;
}

// The first button is the default one, as on the system the program came from.
QMessageBox::StandardButton DefaultButtonOf(unsigned type) {
    return AsksYes(type) ? QMessageBox::Yes : QMessageBox::Ok;
}

unsigned AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return IDOK;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        // Any result other than Ok, Yes or No counts as a cancel, so an unexpected one is never
        // taken for consent.
        default:
            return IDCANCEL;
    }
}

}  // namespace

QString AfxGetAppName() { return QCoreApplication::applicationName(); }

QWidget* GetSafeOwner(QWidget* parent) {
    if (parent) return parent->window();
    // A modal dialog blocks input to the main window, so a box opened meanwhile has to belong to
    // the dialog.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible()) return widget;
    }
    return QApplication::activeWindow();
}

unsigned AfxMessageBox(const QString& text, unsigned type) {
    // Returns before any widget is built or an owner looked up, so nothing appears on the screen.
    if (Responder()) return Responder()(text, type);
    QMessageBox box(IconOf(type), AfxGetAppName(), text, ButtonsOf(type), GetSafeOwner());
    // File names and user input reach these texts; never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(DefaultButtonOf(type));
    return AnswerOf(box.exec());
}

unsigned MessageBoxIconType(IUserDialogs::Icon icon) {
    switch (icon) {
        case IUserDialogs::Icon::Error:
            return MB_ICONERROR;
        case IUserDialogs::Icon::Question:
            return MB_ICONQUESTION;
        case IUserDialogs::Icon::Information:
            return MB_ICONINFORMATION;
        case IUserDialogs::Icon::Exclamation:
            break;
    }
    return MB_ICONEXCLAMATION;
}

void AfxTellUser(const std::string& text, IUserDialogs::Icon icon) {
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->GetUserDialogs() != nullptr) {
        app->GetUserDialogs()->ShowMessage(text, icon);
        return;
    }
    CQtUserDialogs().ShowMessage(text, icon);
}

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder) {
    // Moving from a std::function leaves its state unspecified, so the assignment below must
    // follow; an empty responder brings the real boxes back.
    MessageBoxResponder previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}
