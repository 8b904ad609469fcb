#pragma once

#include <memory>
#include <string>

#include "platform/base/CCmdTarget.h"

class CDocument;
class IProfile;
class IUserDialogs;

// The application object's display-free part: the one document, the new-document and open
// paths, the recent-file list and the settings, and the commands every application answers.
// The Qt side derives from it to add the windows.
class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    // Where the user is asked things, and where settings live. Set by the shell or by tests.
    void SetUserDialogs(IUserDialogs* dialogs) { m_pUserDialogs = dialogs; }
    IUserDialogs* GetUserDialogs() const { return m_pUserDialogs; }

    // The one document, or null before the first new-document or open step.
    CDocument* GetDocument() const;

    // The new-document step; see CWinApp.cpp for its rules.
    void OnFileNew();

    void AddToRecentFileList(const std::string& path);

protected:
    IUserDialogs* m_pUserDialogs = nullptr;
};

// The one application object of the process, or null.
CWinApp* AfxGetApp();
