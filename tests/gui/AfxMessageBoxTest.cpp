/*
 * Checks how AfxMessageBox, AfxTellUser and CQtUserDialogs turn their arguments into a Qt message
 * box, and the pressed button back into an answer. These calls block while their box is open, so a
 * test that expects one first arms AnswerNextBox, which copies what the box shows into a Shown and
 * presses a button; the assertions run once the call has returned. Other tests cover messages that
 * must not open a box, because the application's dialogs or a responder take them, and the nesting
 * of the wait cursor.
 */
#include "AfxMessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <vector>

#include "CQtUserDialogs.h"
#include "CWinApp.h"
#include "DialogTestSupport.h"
#include "FakeUserDialogs.h"
#include "ModalDriver.h"
#include "resource.h"

namespace {

using namespace DialogTestSupport;

class MessageBoxes : public DialogTest {};

// What a box looked like while it was open, kept so that the assertions need not touch the box
// after it has closed. A box without a default button leaves defaultButton empty.
struct Shown {
    QString caption;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;
    QString defaultButton;
    QWidget* parent = nullptr;
};

// Notes the next box and presses the button with that standard role.
void AnswerNextBox(Shown& shown, QMessageBox::StandardButton press) {
    // The handler runs later, inside the call that opens the box, and writes through the
    // reference, so shown must outlive that call.
    ModalDriver::WhenShown<QMessageBox>([&shown, press](QMessageBox* box) {
        shown.caption = box->windowTitle();
        shown.text = box->text();
        shown.format = box->textFormat();
        shown.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) shown.buttonTexts << button->text();
        // Sorting frees the comparison from the order of the buttons in the box. The ampersand
        // sorts before letters, so "&No" and "&Yes" come ahead of "Cancel" in the expected lists.
        shown.buttonTexts.sort();
        if (box->defaultButton()) shown.defaultButton = box->defaultButton()->text();
        shown.parent = box->parentWidget();
        // button() gives null for a standard button the box does not have, so press must be one
        // that the type under test offers.
        box->button(press)->click();
    });
}

TEST_F(MessageBoxes, IconButtonsAndAnswerFollowTheType) {
    struct Case {
        unsigned type;
        QMessageBox::Icon icon;
        QStringList buttons;  // sorted
        QMessageBox::StandardButton press;
        unsigned answer;
    };
    // Without an icon flag the buttons decide the icon: MB_OK and MB_OKCANCEL expect Warning,
    // MB_YESNO and MB_YESNOCANCEL expect Question. An explicit flag wins over that, so
    // MB_YESNOCANCEL with MB_ICONEXCLAMATION expects Warning.
    const std::vector<Case> cases = {
        {MB_OK, QMessageBox::Warning, {"OK"}, QMessageBox::Ok, IDOK},
        {MB_OK | MB_ICONERROR, QMessageBox::Critical, {"OK"}, QMessageBox::Ok, IDOK},
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Information, {"OK"}, QMessageBox::Ok, IDOK},
        {MB_OKCANCEL, QMessageBox::Warning, {"Cancel", "OK"}, QMessageBox::Cancel, IDCANCEL},
        {MB_YESNO, QMessageBox::Question, {"&No", "&Yes"}, QMessageBox::No, IDNO},
        {MB_YESNOCANCEL, QMessageBox::Question, {"&No", "&Yes", "Cancel"}, QMessageBox::Yes, IDYES},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION,
         QMessageBox::Warning,
         {"&No", "&Yes", "Cancel"},
         QMessageBox::Cancel,
         IDCANCEL},
    };
    const QString text = QStringLiteral("The tileset could not be loaded.");
    for (const Case& c : cases) {
        Shown shown;
        AnswerNextBox(shown, c.press);
        EXPECT_EQ(AfxMessageBox(text, c.type), c.answer) << c.type;
        EXPECT_EQ(shown.caption, kAppName);
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.icon, c.icon) << c.type;
        EXPECT_EQ(shown.buttonTexts, c.buttons) << c.type;
        // The default does not depend on the button pressed: the MB_OKCANCEL case has no "&Yes" in
        // its list and so expects "OK", although the test answers with Cancel.
        EXPECT_EQ(shown.defaultButton, c.buttons.contains("&Yes") ? "&Yes" : "OK") << c.type;
    }
}

TEST_F(MessageBoxes, TextIsShownAsItIsAndTheMainWindowOwnsTheBox) {
    QMainWindow window;
    // The window is never handed to the call below, so the box has to find its owner by itself.
    window.show();
    Shown shown;
    AnswerNextBox(shown, QMessageBox::Ok);
    // The text is valid HTML and holds an ampersand, so a box that guessed the format could take
    // it for rich text and drop the tags from view.
    AfxMessageBox(QStringLiteral("<b>/tmp/a&b.txt</b>"));
    EXPECT_EQ(shown.text, QStringLiteral("<b>/tmp/a&b.txt</b>"));
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.parent, &window);
}

TEST_F(MessageBoxes, UserDialogsAskThroughAYesNoCancelQuestionBox) {
    CQtUserDialogs dialogs;
    const std::vector<std::pair<QMessageBox::StandardButton, IUserDialogs::Answer>> answers = {
        {QMessageBox::Yes, IUserDialogs::Answer::Yes},
        {QMessageBox::No, IUserDialogs::Answer::No},
        {QMessageBox::Cancel, IUserDialogs::Answer::Cancel},
    };
    for (const auto& [press, answer] : answers) {
        Shown shown;
        AnswerNextBox(shown, press);
        EXPECT_EQ(dialogs.AskYesNoCancel("Save changes to Untitled?"), answer);
        EXPECT_EQ(shown.icon, QMessageBox::Question);
        EXPECT_EQ(shown.caption, kAppName);
        EXPECT_EQ(shown.buttonTexts, (QStringList{"&No", "&Yes", "Cancel"}));
        EXPECT_EQ(shown.text, QStringLiteral("Save changes to Untitled?"));
    }
}

// Every message of the program goes this way; each icon must reach the box as it was asked,
// also without an application whose dialogs would show it.
TEST_F(MessageBoxes, TellingTheUserShowsAnOkBoxWithTheIconAskedFor) {
    // With an application present the message could go to its dialogs instead, and no box would
    // come for AnswerNextBox to answer.
    ASSERT_EQ(AfxGetApp(), nullptr);
    const std::vector<std::pair<IUserDialogs::Icon, QMessageBox::Icon>> icons = {
        {IUserDialogs::Icon::Exclamation, QMessageBox::Warning},
        {IUserDialogs::Icon::Error, QMessageBox::Critical},
        {IUserDialogs::Icon::Question, QMessageBox::Question},
        {IUserDialogs::Icon::Information, QMessageBox::Information},
    };
    for (const auto& [icon, shownIcon] : icons) {
        // Both routes have to give the same box. The icon and the route go into the failure
        // message, as the loops run through eight combinations.
        for (bool throughDialogs : {false, true}) {
            Shown shown;
            AnswerNextBox(shown, QMessageBox::Ok);
            if (throughDialogs) {
                CQtUserDialogs().ShowMessage("Access to /tmp/x was denied.", icon);
            } else {
                AfxTellUser("Access to /tmp/x was denied.", icon);
            }
            EXPECT_EQ(shown.icon, shownIcon) << static_cast<int>(icon) << throughDialogs;
            EXPECT_EQ(shown.caption, kAppName);
            EXPECT_EQ(shown.text, QStringLiteral("Access to /tmp/x was denied."));
            EXPECT_EQ(shown.buttonTexts, QStringList{"OK"});
        }
    }
}

TEST_F(MessageBoxes, TellingTheUserGoesToTheApplicationsDialogsWhenItHasThem) {
    CWinApp app;
    FakeUserDialogs user;
    app.SetUserDialogs(&user);
    AfxTellUser("one", IUserDialogs::Icon::Information);
    // No icon is passed here, so the second message shows which one is the default.
    AfxTellUser("two");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(user.m_messages.size(), 2u);
    EXPECT_EQ(user.m_messages[0].text, "one");
    EXPECT_EQ(user.m_messages[0].icon, IUserDialogs::Icon::Information);
    EXPECT_EQ(user.m_messages[1].icon, IUserDialogs::Icon::Exclamation);
}

TEST_F(MessageBoxes, ResponderAnswersWithoutShowingABox) {
    QString seenText;
    unsigned seenType = 0;
    // The responder stays set beyond this scope while the lambda refers to local variables, so the
    // previous one is put back before the test ends.
    const MessageBoxResponder previous =
        SetMessageBoxResponder([&](const QString& text, unsigned type) {
            seenText = text;
            seenType = type;
            return IDNO;
        });
    // A narrow string is read as UTF-8 on its way to the responder.
    EXPECT_EQ(AfxMessageBox("Use 32 × 32 pixels?", MB_YESNO), IDNO);
    // The multiplication sign takes two bytes in UTF-8, so reading the string in a one-byte
    // encoding would give a different text.
    EXPECT_EQ(seenText, QStringLiteral("Use 32 × 32 pixels?"));
    EXPECT_EQ(seenType, MB_YESNO);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    SetMessageBoxResponder(previous);
}

TEST_F(MessageBoxes, WaitCursorNests) {
    CQtUserDialogs dialogs;
    // Override cursors form one stack for the whole application, so one left behind by an earlier
    // test would spoil the null checks below.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    dialogs.BeginWaitCursor();
    dialogs.BeginWaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    dialogs.EndWaitCursor();
    // Two begins need two ends: after the first end the cursor must still be there.
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    dialogs.EndWaitCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    dialogs.EndWaitCursor();  // one too many does no harm
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
