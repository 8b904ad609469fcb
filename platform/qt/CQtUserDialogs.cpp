/*
 * Puts questions, messages and the save-name request to the user through message boxes and the
 * file dialog, turning result codes into answers. The methods store nothing in the object; the
 * wait cursor sits on Qt's application-wide stack, so each BeginWaitCursor needs its own
 * EndWaitCursor.
 */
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
        // Any other result counts as Cancel, so an unexpected code never passes for a Yes.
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

std::optional<IUserDialogs::SaveAsAnswer> CQtUserDialogs::AskSaveAsFileName(
    const SaveAsRequest& request) {
    std::string filter;
    // Maps|*.tmx and All|*.* give "Maps|*.tmx|All|*.*|"; the bar added after the loop makes the
    // closing "||". A bar inside a name or pattern would shift the pairs.
    for (const FileFilter& offered : request.filters)
        filter += offered.name + '|' + offered.pattern + '|';
    filter += '|';
    // With the default extension empty, a name typed without one takes the chosen filter's.
    CFileDialog dialog(false, {}, QString::fromStdString(request.proposedName),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                       QString::fromStdString(filter));
    dialog.SetTitle(QString::fromStdString(request.caption));
    // The proposal is the document's path or title, never a pattern.
    dialog.SetInitialNameIsFileName();
    // Counted from 0 in the order of request.filters, as is the index returned.
    dialog.SetFilterIndex(request.selectedFilter);
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return SaveAsAnswer{dialog.GetPathName().toStdString(), dialog.GetFilterIndex()};
}

void CQtUserDialogs::BeginWaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void CQtUserDialogs::EndWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
