#include <exception>
#include <utility>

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

// "*.tmj;*.json" gives "tmj"; a pattern that names no one extension, such as "*.*", nothing.
std::string FirstExtension(const std::string& patterns) {
    const std::string first = patterns.substr(0, patterns.find(';'));
    if (first.size() < 3 || first.compare(0, 2, "*.") != 0) return {};
    const std::string extension = first.substr(2);
    if (extension.find_first_of("*?. ") != std::string::npos) return {};
    return extension;
}

// A name typed without an extension gets the chosen filter's, as a user expects.
std::string WithFilterExtension(const std::string& pathName,
                                const IUserDialogs::FileFilter& filter) {
    const std::string extension = FirstExtension(filter.pattern);
    if (extension.empty() || FileTitle(pathName).find('.') != std::string::npos) return pathName;
    return pathName + '.' + extension;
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

// A save's check may turn it into a Save As on another filter: the dialog opens again, until a
// save is done or the user cancels.
bool CDocument::DoSave(const std::string& pathName) {
    std::optional<SaveAsOffer> offer;
    if (pathName.empty()) {
        offer = SaveAsOffer{0, ProposedSaveAsName()};
    } else if (SaveUnder(pathName, 0)) {
        return true;
    } else {
        offer = std::exchange(m_saveAsInstead, std::nullopt);
    }
    while (offer) {
        const std::vector<IUserDialogs::FileFilter> filters = SaveAsFilterList();
        const std::optional<IUserDialogs::SaveAsAnswer> chosen = AskSaveAsFileName(*offer, filters);
        if (!chosen || chosen->pathName.empty()) return false;
        const std::size_t filter = chosen->filter < filters.size() ? chosen->filter : 0;
        if (SaveUnder(WithFilterExtension(chosen->pathName, filters[filter]), filter)) return true;
        offer = std::exchange(m_saveAsInstead, std::nullopt);
    }
    return false;
}

bool CDocument::SaveUnder(const std::string& target, std::size_t filter) {
    m_saveAsInstead.reset();
    if (!MayWriteOver(target)) return false;
    m_saveFilter = filter;
    const bool saved = OnSaveDocument(target);
    if (saved) SetPathName(target);
    m_saveFilter = 0;
    return saved;
}

std::optional<std::size_t> CDocument::ChosenSaveAsFilter() const {
    if (m_saveFilter == 0) return std::nullopt;
    return m_saveFilter - 1;
}

void CDocument::SaveAsInstead(std::size_t filter, std::string proposedName) {
    m_saveAsInstead = SaveAsOffer{filter + 1, std::move(proposedName)};
}

std::vector<IUserDialogs::FileFilter> CDocument::SaveAsFilterList() const {
    std::vector<IUserDialogs::FileFilter> filters{
        {std::string(FrameworkStrings::kAllFilesFilter),
         std::string(FrameworkStrings::kAllFilesPattern)}};
    if (m_saveAsFilters) {
        for (IUserDialogs::FileFilter& filter : m_saveAsFilters())
            filters.push_back(std::move(filter));
    }
    return filters;
}

std::optional<IUserDialogs::SaveAsAnswer> CDocument::AskSaveAsFileName(
    const SaveAsOffer& offer, const std::vector<IUserDialogs::FileFilter>& filters) const {
    IUserDialogs* dialogs = GetUserDialogs();
    if (dialogs == nullptr) return std::nullopt;
    IUserDialogs::SaveAsRequest request;
    request.caption = FrameworkStrings::kSaveAsCaption;
    request.filters = filters;
    request.selectedFilter = offer.filter < request.filters.size() ? offer.filter : 0;
    request.proposedName = offer.proposedName;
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
