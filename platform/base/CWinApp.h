#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CCmdTarget.h"

class CCommandLineInfo;
class CDocument;
class CRecentFileList;
class CSingleDocTemplate;
class IProfile;
class IUserDialogs;
class IWorkRunner;

// The application object's display-free part: the one document template and its document, the
// new-document and open paths, the command line, the recent-file list and the settings, and
// the commands every application answers. The Qt side derives from it to add the windows.
class CWinApp : public CCmdTarget {
public:
    // Becomes the process's application object; only one may exist at a time.
    CWinApp();
    ~CWinApp() override;

    virtual bool InitInstance() { return true; }
    // Writes the settings back (unless the command line said not to); the exit code.
    virtual int ExitInstance();

    // Where the user is asked things, and where settings live. Set by the shell or by tests;
    // not owned.
    void SetUserDialogs(IUserDialogs* dialogs) { m_pUserDialogs = dialogs; }
    IUserDialogs* GetUserDialogs() const { return m_pUserDialogs; }
    void SetProfile(IProfile* profile) { m_pProfile = profile; }
    IProfile* GetProfile() const { return m_pProfile; }
    // Where the long steps of large maps run; none runs them in place. Not owned.
    void SetWorkRunner(IWorkRunner* runner) { m_pWorkRunner = runner; }
    IWorkRunner* GetWorkRunner() const { return m_pWorkRunner; }
    // The program's folder in the user's state folder, where a save keeps a file's earlier
    // contents while it rewrites the file in place; empty when none is known.
    void SetStateFolder(std::string folder) { m_strStateFolder = std::move(folder); }
    const std::string& GetStateFolder() const { return m_strStateFolder; }

    // The single-document template; there is one, and a second is refused.
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
    // The one document, or null before the template made it.
    CDocument* GetDocument() const;

    // The new-document path: save prompt, title "Untitled", OnNewDocument, views updated; at
    // the first call the document and its frame are made. Whether it went through is not told.
    void OnFileNew();
    // The framework's open path for a named file (it reads no contents); null when it failed.
    CDocument* OpenDocumentFile(const std::string& pathName);
    // The answer to closing the main window or ending the session: true lets it happen.
    bool SaveAllModified();

    // Recent files and the print-preview page count, read from and written to the profile.
    // The recent-file list exists once LoadStdProfileSettings has made it.
    void LoadStdProfileSettings(unsigned maxMruCount = 4);
    void SaveStdProfileSettings();
    void AddToRecentFileList(const std::string& path);
    void RemoveFromRecentFileList(std::size_t index);
    const CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    bool SavesSettingsAtExit() const { return m_bSaveSettings; }
    int m_nNumPreviewPages = 0;

    // argv as main() gets it, program name first.
    void ParseCommandLine(CCommandLineInfo& info, int argc, const char* const* argv);
    // The arguments alone, without the program name.
    void ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& args);
    // Carries out the start-up the command line asks for; false ends the program.
    bool ProcessShellCommand(CCommandLineInfo& info);

    // ID_APP_EXIT: asks the main window to close, which asks about unsaved changes.
    virtual void OnAppExit();
    // The print-setup command; the shell with a printer dialog answers it.
    virtual void OnFilePrintSetup() {}

protected:
    // The window side's part of ending: close the main window as its close box does.
    virtual void CloseMainWindow() {}
    // Sends the direct-print command for a document opened to be printed from the shell.
    virtual void PrintFromShell(const CCommandLineInfo&) {}

    IUserDialogs* m_pUserDialogs = nullptr;
    IProfile* m_pProfile = nullptr;
    IWorkRunner* m_pWorkRunner = nullptr;

private:
    CDocument* NewDocument();

    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    bool m_bSaveSettings = true;
    std::string m_strStateFolder;
};

// The one application object of the process, or null.
CWinApp* AfxGetApp();
