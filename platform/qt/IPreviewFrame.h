#pragma once

#include <memory>

class CPreviewView;

// A main window that can show a view's print preview in place of its views, as the framework's
// frames do: the window's own bars give way to the preview's toolbar until it closes.
class IPreviewFrame {
public:
    virtual ~IPreviewFrame() = default;

    // Takes the preview in; it asks to leave through its closeRequested signal. False, and the
    // preview is dropped, when the window shows one already.
    virtual bool BeginPreview(std::unique_ptr<CPreviewView> preview) = 0;
    virtual bool IsPreviewing() const = 0;
};
