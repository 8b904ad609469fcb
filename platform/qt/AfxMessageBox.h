#pragma once

#include <QString>
#include <functional>
#include <string>

#include "IUserDialogs.h"

class QWidget;

// Message box types: the buttons in the low bits, the icon above them.
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_OKCANCEL = 0x01;
inline constexpr unsigned MB_YESNOCANCEL = 0x03;
inline constexpr unsigned MB_YESNO = 0x04;
inline constexpr unsigned MB_YESCANCEL = 0x06;
inline constexpr unsigned MB_TYPEMASK = 0x0F;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONHAND = MB_ICONERROR;
inline constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr unsigned MB_ICONMASK = 0xF0;

// Answers beside IDOK and IDCANCEL (FrameworkIds.h).
inline constexpr unsigned IDYES = 6;
inline constexpr unsigned IDNO = 7;

// The application's name, the caption of every message box.
QString AfxGetAppName();

// The window a dialog or message box without a parent belongs to: the running modal dialog,
// else the main window, else the active window; null when there is none.
QWidget* GetSafeOwner(QWidget* parent = nullptr);

// A modal message box captioned with the application's name. Without an icon of its own, an OK
// box shows the exclamation mark and a Yes/No box the question mark. Returns the button chosen:
// IDOK, IDCANCEL, IDYES or IDNO.
unsigned AfxMessageBox(const QString& text, unsigned type = MB_OK);

// The icon flag of a message box that shows icon: the one mapping from the user-dialog
// interface to box types.
unsigned MessageBoxIconType(IUserDialogs::Icon icon);

// The one way to tell the user something: through the application's user dialogs when it has
// them (a test's fake among them), else in an OK box with that icon.
void AfxTellUser(const std::string& text,
                 IUserDialogs::Icon icon = IUserDialogs::Icon::Exclamation);

// Lets tests answer message boxes without showing them: while set, AfxMessageBox hands the
// text and type to it and returns its answer. Returns the responder it replaces.
using MessageBoxResponder = std::function<unsigned(const QString& text, unsigned type)>;
MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);
