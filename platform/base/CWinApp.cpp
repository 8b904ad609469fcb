/*
 * Registers the process's application object, passes document requests on to the single template,
 * and moves the recent files and preview page count between memory and the profile. Without a
 * template the document calls return null, and without a profile nothing is loaded or saved. The
 * profile has to be set before LoadStdProfileSettings, which makes the recent-file list;
 * ExitInstance writes the settings back.
 */
#include "CWinApp.h"

#include <stdexcept>
#include <utility>

#include "CDocument.h"
#include "CRecentFileList.h"
#include "CSingleDocTemplate.h"
#include "FrameworkIds.h"
#include "IProfile.h"

namespace {

CWinApp* g_pApp = nullptr;

const char* const kRecentFileSection = "Recent File List";
const char* const kSettingsSection = "Settings";
const char* const kPreviewPagesEntry = "PreviewPages";

}  // namespace

CWinApp* AfxGetApp() { return g_pApp; }

CWinApp::CWinApp() {
    // Throwing before the assignment leaves the first object registered; the destructor does not
    // run for the object that failed.
    if (g_pApp != nullptr) throw std::logic_error("an application object exists already");
    g_pApp = this;
    OnCommand(ID_APP_EXIT, &CWinApp::OnAppExit);
}

CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

// An override that does not call this version has to save the settings itself.
int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    return 0;
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
    if (m_pDocTemplate) throw std::logic_error("a single-document program has one template");
    m_pDocTemplate = std::move(docTemplate);
}

CDocument* CWinApp::GetDocument() const {
    return m_pDocTemplate ? m_pDocTemplate->GetDocument() : nullptr;
}

void CWinApp::OnFileNew() { NewDocument(); }

CDocument* CWinApp::NewDocument() {
    return m_pDocTemplate ? m_pDocTemplate->OpenNewDocument() : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(const std::string& pathName) {
    return m_pDocTemplate ? m_pDocTemplate->OpenDocumentFile(pathName) : nullptr;
}

bool CWinApp::SaveAllModified() {
    CDocument* document = GetDocument();
    // With no document there is nothing to ask about, so closing may go ahead.
    return document == nullptr || document->SaveModified();
}

void CWinApp::LoadStdProfileSettings(unsigned maxMruCount) {
    // A count of 0 leaves no list, and adding or removing entries then does nothing.
    m_pRecentFileList.reset();
    if (maxMruCount > 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(kRecentFileSection, maxMruCount);
        if (m_pProfile != nullptr) m_pRecentFileList->ReadList(*m_pProfile);
    }
    if (m_pProfile != nullptr) {
        m_nNumPreviewPages = m_pProfile->GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
    }
}

void CWinApp::SaveStdProfileSettings() {
    // The flag is cleared by the register and unregister start-ups; without this test, saving at
    // exit would write entries back into a profile just emptied.
    if (!m_bSaveSettings || m_pProfile == nullptr) return;
    if (m_pRecentFileList) m_pRecentFileList->WriteList(*m_pProfile);
    m_pProfile->WriteProfileInt(kSettingsSection, kPreviewPagesEntry, m_nNumPreviewPages);
}

void CWinApp::AddToRecentFileList(const std::string& path) {
    if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

void CWinApp::RemoveFromRecentFileList(std::size_t index) {
    if (m_pRecentFileList) m_pRecentFileList->Remove(index);
}

void CWinApp::OnAppExit() { CloseMainWindow(); }
