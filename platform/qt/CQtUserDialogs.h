#pragma once

#include "IUserDialogs.h"

// Asks the user through Qt: message boxes captioned with the application's name, Qt's own save
// dialog, the wait cursor.
class CQtUserDialogs : public IUserDialogs {
public:
    Answer AskYesNoCancel(const std::string& text) override;
    Answer AskYesNo(const std::string& text) override;
    Answer AskYesCancel(const std::string& text) override;
    void ShowMessage(const std::string& text, Icon icon = Icon::Exclamation) override;
    std::optional<SaveAsAnswer> AskSaveAsFileName(const SaveAsRequest& request) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
};
