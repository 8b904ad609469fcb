#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// How the display-free framework asks the user something. The Qt side shows real boxes and
// dialogs; tests script the answers.
class IUserDialogs {
public:
    enum class Answer { Yes, No, Cancel };
    // The icon of a message box. Exclamation is what a plain OK box gets.
    enum class Icon { Exclamation, Error, Question, Information };

    struct FileFilter {
        std::string name;     // "All Files (*.*)"
        std::string pattern;  // "*.*"; several are joined with ';'
    };
    struct SaveAsRequest {
        std::string caption;              // "Save As"
        std::vector<FileFilter> filters;  // "All Files (*.*)" first
        std::size_t selectedFilter = 0;   // the one the dialog starts with
        std::string proposedName;         // a file name or a full path
    };
    struct SaveAsAnswer {
        std::string pathName;
        std::size_t filter = 0;  // the one chosen when the name was accepted
    };

    virtual ~IUserDialogs() = default;

    // A question with Yes, No and Cancel buttons and the question icon.
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    // A question with Yes and No buttons and the question icon; never answers Cancel.
    virtual Answer AskYesNo(const std::string& text) = 0;
    // A question with Yes and Cancel buttons and the question icon; never answers No.
    virtual Answer AskYesCancel(const std::string& text) = 0;
    // A message with an OK button.
    virtual void ShowMessage(const std::string& text, Icon icon = Icon::Exclamation) = 0;
    // The save dialog; it asks before replacing a file and accepts only an existing folder.
    // Returns the chosen full path and filter, or nothing when the user cancelled.
    virtual std::optional<SaveAsAnswer> AskSaveAsFileName(const SaveAsRequest& request) = 0;
    // Show a wait cursor between these two calls (they nest).
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
};
