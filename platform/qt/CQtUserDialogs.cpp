#include "CQtUserDialogs.h"

#include <QCursor>
#include <QGuiApplication>
#include <QString>

#include "AfxMessageBox.h"
#include "CFileDialog.h"
#include "FrameworkIds.h"

IUserDialogs::Answer CQtUserDialogs::AskYesNoCancel(const std::string& text) {
    switch (AfxMessageBox(QString::fromStdString(text), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return Answer::Yes;
        case IDNO:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

IUserDialogs::Answer CQtUserDialogs::AskYesNo(const std::string& text) {
    const int answer = AfxMessageBox(QString::fromStdString(text), MB_YESNO | MB_ICONQUESTION);
    return answer == IDYES ? Answer::Yes : Answer::No;
}

IUserDialogs::Answer CQtUserDialogs::AskYesCancel(const std::string& text) {
    const int answer = AfxMessageBox(QString::fromStdString(text), MB_YESCANCEL | MB_ICONQUESTION);
    return answer == IDYES ? Answer::Yes : Answer::Cancel;
}

void CQtUserDialogs::ShowMessage(const std::string& text, Icon icon) {
    AfxMessageBox(QString::fromStdString(text), MB_OK | MessageBoxIconType(icon));
}

std::optional<std::string> CQtUserDialogs::AskSaveAsFileName(const SaveAsRequest& request) {
    const std::string filter = request.filterName + '|' + request.filterPattern + "||";
    CFileDialog dialog(false, {}, QString::fromStdString(request.proposedName),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       QString::fromStdString(filter));
    dialog.SetTitle(QString::fromStdString(request.caption));
    // The proposal is the document's path or title, never a pattern.
    dialog.SetInitialNameIsFileName();
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return dialog.GetPathName().toStdString();
}

void CQtUserDialogs::BeginWaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void CQtUserDialogs::EndWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
