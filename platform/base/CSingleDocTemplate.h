#pragma once

#include <functional>
#include <memory>
#include <string>

class CDocument;

// Makes and owns the one document of a single-document program, and runs the steps that start
// it afresh or open a file into it. The frame and views come from a callback, so this class
// needs no windows.
class CSingleDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    // Builds the main window and views for the document and registers them as its observers;
    // false when that failed, having undone what it built.
    using FrameFactory = std::function<bool(CDocument&)>;

    CSingleDocTemplate(unsigned resourceId, DocumentFactory makeDocument, FrameFactory makeFrame);
    ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    unsigned GetResourceId() const { return m_nIDResource; }
    // The document, or null until the first new or open step made it.
    CDocument* GetDocument() const { return m_pDocument.get(); }

    // The new-document path: with a document, asks about its unsaved changes first; without
    // one, makes the document and its frame. Then titles it "Untitled", runs its
    // OnNewDocument and gives the views their initial update. Null when it stopped.
    CDocument* OpenNewDocument();
    // The open path for a named file: the same, but the document reads the file (OnOpenDocument)
    // and takes its name instead of OnNewDocument. Null when it stopped or failed.
    CDocument* OpenDocumentFile(const std::string& pathName);

private:
    // Asks about unsaved changes, or makes the document and frame the first time.
    bool PrepareDocument(bool& created);
    bool CreateDocumentAndFrame();
    void RestoreAfterFailedOpen(bool wasModified);

    unsigned m_nIDResource;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    std::unique_ptr<CDocument> m_pDocument;
};
