/*
 * Keeps a document's title, path and observer list, and turns the save, save-as and close commands
 * into calls on the document itself. Setting a path also sets the title from it, and a title
 * change is announced to the observers. Closing tells the observers and then empties the contents.
 * The application object, which may be absent, supplies the recent-file list and the dialogs.
 */
#include "CDocument.h"

#include <algorithm>

#include "CAtomicFile.h"
#include "CWinApp.h"
#include "FilePath.h"
#include "FrameworkIds.h"
#include "IDocumentObserver.h"
#include "IUserDialogs.h"

CDocument::CDocument() {
    OnCommand(ID_FILE_SAVE, &CDocument::OnFileSave);
    OnCommand(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs);
    OnCommand(ID_FILE_CLOSE, &CDocument::OnFileClose);
}

CDocument::~CDocument() = default;

void CDocument::SetTitle(const std::string& title) {
    m_strTitle = title;
    NotifyObservers([](IDocumentObserver& observer) { observer.OnTitleChanged(); });
}

void CDocument::SetPathName(const std::string& path, bool addToMru) {
    m_strPathName = FullPath(path);
    SetTitle(FileTitle(m_strPathName));
    CWinApp* app = AfxGetApp();
    if (addToMru && app != nullptr) app->AddToRecentFileList(m_strPathName);
}

// Takes the title as stored instead of deriving it from the path, and leaves the recent-file list
// alone.
void CDocument::RestoreName(const Name& name) {
    m_strPathName = name.pathName;
    m_diskFile = name.diskFile;
    TellDiskFileListener();
    SetTitle(name.title);
}

void CDocument::OnCloseDocument() {
    // Observers are told while the contents are still there to read.
    NotifyObservers([](IDocumentObserver& observer) { observer.OnDocumentClosed(); });
    DeleteContents();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave({}); }

void CDocument::OnFileClose() {
    if (SaveModified()) OnCloseDocument();
}

void CDocument::AddObserver(IDocumentObserver* observer) {
    if (observer == nullptr) return;
    if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) return;
    m_observers.push_back(observer);
}

void CDocument::RemoveObserver(IDocumentObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

void CDocument::SendInitialUpdate() {
    NotifyObservers([](IDocumentObserver& observer) { observer.OnInitialUpdate(); });
}

// Works on a copy, so an observer may remove itself while being told.
template <class Notify>
void CDocument::NotifyObservers(Notify notify) {
    const std::vector<IDocumentObserver*> observers = m_observers;
    for (IDocumentObserver* observer : observers) {
        // The copy may still hold an observer that an earlier one has just removed, so the live
        // list is checked before each call. With A, B and C registered, if A removes B, only A and
        // C are told.
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
            notify(*observer);
        }
    }
}

std::unique_ptr<CAtomicFile> CDocument::CreateSaveFile() { return std::make_unique<CAtomicFile>(); }

IUserDialogs* CDocument::GetUserDialogs() const {
    const CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetUserDialogs() : nullptr;
}

void CDocument::ReportError(const std::string& text) const {
    if (IUserDialogs* dialogs = GetUserDialogs())
        dialogs->ShowMessage(text, IUserDialogs::Icon::Error);
}
