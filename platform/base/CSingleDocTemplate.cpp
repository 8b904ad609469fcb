#include "CSingleDocTemplate.h"

#include <utility>

#include "CDocument.h"
#include "CWinApp.h"
#include "FrameworkStrings.h"
#include "IUserDialogs.h"

namespace {

void ReportCreateFailure() {
    CWinApp* app = AfxGetApp();
    IUserDialogs* dialogs = app != nullptr ? app->GetUserDialogs() : nullptr;
    if (dialogs == nullptr) return;
    dialogs->ShowMessage(std::string(FrameworkStrings::kFailedToCreateDoc),
                         IUserDialogs::Icon::Error);
}

}  // namespace

CSingleDocTemplate::CSingleDocTemplate(unsigned resourceId, DocumentFactory makeDocument,
                                       FrameFactory makeFrame)
    : m_nIDResource(resourceId),
      m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)) {}

CSingleDocTemplate::~CSingleDocTemplate() = default;

CDocument* CSingleDocTemplate::OpenNewDocument() {
    bool created = false;
    if (!PrepareDocument(created)) return nullptr;
    m_pDocument->SetTitle(std::string(FrameworkStrings::kUntitled));
    if (!m_pDocument->OnNewDocument()) {
        if (created) ReportCreateFailure();
        return nullptr;
    }
    m_pDocument->SendInitialUpdate();
    return m_pDocument.get();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const std::string& pathName) {
    bool created = false;
    if (!PrepareDocument(created)) return nullptr;
    const bool wasModified = m_pDocument->IsModified();
    m_pDocument->SetModifiedFlag(false);
    if (!m_pDocument->OnOpenDocument(pathName)) {
        // A document made for this open is kept (its frame refers to it) but holds nothing
        // worth a save prompt; the program does not start with it.
        RestoreAfterFailedOpen(created ? false : wasModified);
        return nullptr;
    }
    m_pDocument->SetPathName(pathName);
    m_pDocument->SendInitialUpdate();
    return m_pDocument.get();
}

bool CSingleDocTemplate::PrepareDocument(bool& created) {
    created = false;
    if (m_pDocument) return m_pDocument->SaveModified();
    if (!CreateDocumentAndFrame()) {
        ReportCreateFailure();
        return false;
    }
    created = true;
    return true;
}

bool CSingleDocTemplate::CreateDocumentAndFrame() {
    if (!m_makeDocument) return false;
    std::unique_ptr<CDocument> document = m_makeDocument();
    if (!document) return false;
    if (m_makeFrame && !m_makeFrame(*document)) return false;
    m_pDocument = std::move(document);
    return true;
}

// An open that failed before reading left the contents alone: only the flag is put back.
// One that failed while reading spoiled them: the document starts afresh.
void CSingleDocTemplate::RestoreAfterFailedOpen(bool wasModified) {
    if (!m_pDocument->IsModified()) {
        m_pDocument->SetModifiedFlag(wasModified);
        return;
    }
    m_pDocument->SetTitle(std::string(FrameworkStrings::kUntitled));
    m_pDocument->OnNewDocument();
    m_pDocument->SetModifiedFlag(false);
    m_pDocument->SendInitialUpdate();
}
