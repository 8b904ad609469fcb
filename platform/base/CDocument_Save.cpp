#include <exception>

#include "CArchive.h"
#include "CAtomicFile.h"
#include "CDocument.h"
#include "CWaitCursor.h"
#include "CWinApp.h"
#include "FileError.h"
#include "FilePath.h"
#include "FrameworkStrings.h"
#include "IUserDialogs.h"
#include "IWorkRunner.h"

namespace {

// Not an errno: a failure whose cause nobody told us, such as an exception from Serialize.
constexpr int kUnknownCause = -1;

// A rewrite in place whose earlier contents could not be put back has left the file cut
// short; the user must know where those contents are.
std::string WriteFailureMessage(int error, const std::string& pathName, const CAtomicFile& file) {
    std::string message = FileErrorMessage(FileOperation::Write, error, pathName);
    if (file.TargetDamaged()) {
        message += '\n';
        message +=
            FormatString2(FrameworkStrings::kFileLeftIncomplete, pathName, file.KeptCopyPath());
    }
    return message;
}

// Where the folder takes no new file and the earlier contents could not be kept aside, the
// cause is the copy folder's, and the file was not touched.
std::string CreateFailureMessage(int error, const std::string& pathName, const CAtomicFile& file) {
    if (!file.CopyNotKept()) return FileErrorMessage(FileOperation::Create, error, pathName);
    const std::string cause =
        file.CopyFolder().empty()
            ? std::string(FrameworkStrings::kNoStateFolder)
            : FileErrorMessage(FileOperation::Create, error, file.CopyFolder());
    return cause + '\n' + FormatString1(FrameworkStrings::kFileNotRewritten, pathName);
}

std::string StateFolderOfTheApp() {
    const CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetStateFolder() : std::string();
}

}  // namespace

bool CDocument::SaveModified() {
    if (!IsModified()) return true;
    IUserDialogs* dialogs = GetUserDialogs();
    // Nobody to ask: keep the changes rather than guess.
    if (dialogs == nullptr) return false;
    const std::string question =
        FormatString1(FrameworkStrings::kAskToSaveChanges, NameInSavePrompt());
    switch (dialogs->AskYesNoCancel(question)) {
        case IUserDialogs::Answer::Yes:
            return DoFileSave();
        case IUserDialogs::Answer::No:
            return true;
        case IUserDialogs::Answer::Cancel:
            return false;
    }
    return false;
}

std::string CDocument::NameInSavePrompt() const {
    std::string name = m_strPathName.empty() ? m_strTitle : FileTitle(m_strPathName);
    if (name.empty()) name = FrameworkStrings::kUntitled;
    return name;
}

bool CDocument::DoFileSave() {
    const bool mustAsk =
        m_strPathName.empty() || !FileExists(m_strPathName) || IsReadOnlyFile(m_strPathName);
    return DoSave(mustAsk ? std::string() : m_strPathName);
}

bool CDocument::DoSave(const std::string& pathName) {
    std::string target = pathName;
    if (target.empty()) {
        const std::optional<std::string> chosen = AskSaveAsFileName();
        if (!chosen || chosen->empty()) return false;
        target = *chosen;
    }
    if (!MayWriteOver(target)) return false;
    if (!OnSaveDocument(target)) return false;
    SetPathName(target);
    return true;
}

std::optional<std::string> CDocument::AskSaveAsFileName() const {
    IUserDialogs* dialogs = GetUserDialogs();
    if (dialogs == nullptr) return std::nullopt;
    IUserDialogs::SaveAsRequest request;
    request.caption = FrameworkStrings::kSaveAsCaption;
    request.filterName = FrameworkStrings::kAllFilesFilter;
    request.filterPattern = FrameworkStrings::kAllFilesPattern;
    request.proposedName = ProposedSaveAsName();
    return dialogs->AskSaveAsFileName(request);
}

// A title such as "map: copy" or "a/b" would not make a file name; only what comes before
// the first such character is proposed.
std::string CDocument::ProposedSaveAsName() const {
    if (!m_strPathName.empty()) return m_strPathName;
    return m_strTitle.substr(0, m_strTitle.find_first_of(":/\\"));
}

bool CDocument::OnSaveDocument(const std::string& pathName) {
    const bool fileIsOurs = IsRememberedUnchanged(pathName);
    std::string failure;
    {
        CWaitCursor wait(GetUserDialogs());
        failure = WriteFileThroughRunner(pathName);
    }
    // Reported once the wait cursor is gone, so the message box gets the normal pointer.
    if (!failure.empty()) {
        // A rewrite in place that failed has put the earlier contents back (or left part of
        // ours): a new time stamp, but no other program's work to ask about at the next save.
        if (fileIsOurs) RememberSavedFile(pathName);
        ReportError(failure);
        return false;
    }
    RememberSavedFile(pathName);
    SetModifiedFlag(false);
    return true;
}

// Not stoppable: the atomic file keeps the earlier one until the new text is complete, and a
// save ends only when it is.
std::string CDocument::WriteFileThroughRunner(const std::string& pathName) {
    const CWinApp* app = AfxGetApp();
    IWorkRunner* runner = app != nullptr ? app->GetWorkRunner() : nullptr;
    if (runner == nullptr) return WriteFile(pathName);
    std::string failure;
    runner->Run(IWorkRunner::Work::Save, SaveWorkSize(), [&](WorkProgress& progress) {
        m_pSaveProgress = &progress;
        try {
            failure = WriteFile(pathName);
        } catch (...) {
            m_pSaveProgress = nullptr;
            throw;
        }
        m_pSaveProgress = nullptr;
    });
    return failure;
}

std::string CDocument::WriteFile(const std::string& pathName) {
    std::unique_ptr<CAtomicFile> file = CreateSaveFile();
    file->SetCopyFolder(StateFolderOfTheApp());
    if (const int error = file->Open(pathName)) return CreateFailureMessage(error, pathName, *file);
    int error = 0;
    {
        CArchive ar(*file, CArchive::store);
        try {
            Serialize(ar);
            ar.Flush();
            error = ar.Error();
        } catch (const std::exception&) {
            ar.Abort();
            error = kUnknownCause;
        }
    }
    if (error == 0) error = file->Commit();
    if (error != 0) {
        file->Abandon();
        return WriteFailureMessage(error, pathName, *file);
    }
    return {};
}
