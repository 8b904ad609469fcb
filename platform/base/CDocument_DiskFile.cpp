#include "CDocument.h"
#include "FilePath.h"
#include "FrameworkStrings.h"
#include "IUserDialogs.h"

void CDocument::RememberDiskFile(const std::string& pathName, const FileIdentity& identity) {
    m_diskFile = DiskFile{FullPath(pathName), identity};
    TellDiskFileListener();
}

void CDocument::ForgetDiskFile() {
    m_diskFile.reset();
    TellDiskFileListener();
}

void CDocument::TellDiskFileListener() const {
    if (m_diskFileListener) m_diskFileListener(m_diskFile ? m_diskFile->pathName : std::string());
}

std::optional<FileIdentity> CDocument::ChangedDiskFile() const {
    if (!m_diskFile) return std::nullopt;
    const std::optional<FileIdentity> now = FileIdentity::Of(m_diskFile->pathName);
    if (!now || *now == m_diskFile->identity) return std::nullopt;
    return now;
}

bool CDocument::IsRememberedUnchanged(const std::string& pathName) const {
    return m_diskFile && FullPath(pathName) == m_diskFile->pathName && !ChangedDiskFile();
}

// Another program (another editor of the same map, say) wrote the file since we read or wrote
// it: writing over it silently would throw its work away.
bool CDocument::MayWriteOver(const std::string& pathName) const {
    if (!m_diskFile || FullPath(pathName) != m_diskFile->pathName) return true;
    if (IsRememberedUnchanged(pathName)) return true;
    IUserDialogs* dialogs = GetUserDialogs();
    // Nobody to ask: keep the other program's file rather than guess.
    if (dialogs == nullptr) return false;
    const std::string& path = m_diskFile->pathName;
    const std::string question =
        m_changedFileQuestion ? m_changedFileQuestion(path)
                              : FormatString1(FrameworkStrings::kAskToOverwriteChangedFile, path);
    return dialogs->AskYesNo(question) == IUserDialogs::Answer::Yes;
}

// The file as this save left it; a later change on the disk is someone else's.
void CDocument::RememberSavedFile(const std::string& pathName) {
    if (const std::optional<FileIdentity> saved = FileIdentity::Of(pathName)) {
        RememberDiskFile(pathName, *saved);
    } else {
        ForgetDiskFile();
    }
}
