#pragma once

// What a view or frame hears from the document it shows.
class IDocumentObserver {
public:
    virtual ~IDocumentObserver() = default;
    // The document was started afresh or opened: reset to it.
    virtual void OnInitialUpdate() = 0;
    // The title changed: the caption follows.
    virtual void OnTitleChanged() = 0;
    // The document is being closed.
    virtual void OnDocumentClosed() {}
};
