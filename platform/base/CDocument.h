#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CCmdTarget.h"
#include "FileIdentity.h"
#include "IUserDialogs.h"

class CArchive;
class CAtomicFile;
class IDocumentObserver;
class WorkProgress;

// Base of the one document: its title, path name and modified flag, and the save machinery
// around the overridable steps (Serialize above all). Knows nothing of windows: it asks and
// tells the user through the application's IUserDialogs and talks to its views as observers.
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    const std::string& GetTitle() const { return m_strTitle; }
    // Also refreshes every observer's caption.
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_strPathName; }
    // The file the contents were last read from or written to, as it was on the disk then. A
    // save over that file asks first when it has changed since; the new-document step forgets it.
    struct DiskFile {
        std::string pathName;  // absolute
        FileIdentity identity;
    };
    const std::optional<DiskFile>& GetDiskFile() const { return m_diskFile; }
    void RememberDiskFile(const std::string& pathName, const FileIdentity& identity);
    void ForgetDiskFile();
    // Told the remembered file's absolute path each time the document remembers a file, and an
    // empty one when it forgets it, so that a window can watch the file for other programs.
    void SetDiskFileListener(std::function<void(const std::string& pathName)> listener) {
        m_diskFileListener = std::move(listener);
    }
    // What the remembered file is on the disk now, when it is there and no longer the version
    // the document read or wrote; nothing otherwise.
    std::optional<FileIdentity> ChangedDiskFile() const;
    // The question a save asks before it writes over the remembered file changed on the disk,
    // made from the file's path. Without one the framework asks in its own English text.
    void SetChangedFileQuestion(std::function<std::string(const std::string& pathName)> question) {
        m_changedFileQuestion = std::move(question);
    }

    // What the document is called, so that a command that ends before replacing the contents
    // can give back the title, path and file it found.
    struct Name {
        std::string title;
        std::string pathName;
        std::optional<DiskFile> diskFile;
    };
    Name GetName() const { return {m_strTitle, m_strPathName, m_diskFile}; }
    // Puts back a name taken by GetName, without touching the recent-file list.
    void RestoreName(const Name& name);
    // Stores the path made absolute, titles the document with the file's name and, with
    // addToMru, puts the path at the top of the application's recent-file list.
    virtual void SetPathName(const std::string& path, bool addToMru = true);

    // Every reader and writer of the modified flag goes through these two.
    virtual bool IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // The new-document step: empties the contents, forgets the path and file, clears the flag.
    virtual bool OnNewDocument() {
        DeleteContents();
        m_strPathName.clear();
        ForgetDiskFile();
        SetModifiedFlag(false);
        return true;
    }
    virtual void DeleteContents() {}
    // Writes the document when the archive is storing, reads it when loading.
    virtual void Serialize(CArchive& ar) = 0;

    // "May I go on?" before anything replaces the document or the program ends: asks about
    // unsaved changes and saves on Yes. False means stop.
    virtual bool SaveModified();
    // Save: writes to the path name, or asks for a name when there is none or the file is
    // missing or read-only.
    bool DoFileSave();
    // Writes to pathName, or asks for a name first when it is empty; on success the document
    // takes the name. The file it last read or wrote, changed on the disk since, is written over
    // only if the user says so. A save turned into another by SaveAsInstead asks for its name.
    bool DoSave(const std::string& pathName);

    // The filters the Save As dialog offers after "All Files (*.*)", asked for each time it
    // opens, so that their names may follow the program's language. A name typed without an
    // extension while one of them is chosen gets the extension of its first pattern.
    using SaveAsFilters = std::function<std::vector<IUserDialogs::FileFilter>()>;
    void SetSaveAsFilters(SaveAsFilters filters) { m_saveAsFilters = std::move(filters); }
    // During a save: which of those filters the user chose in the Save As dialog, counted from
    // 0; nothing for "All Files (*.*)" and for a save that asked no name.
    std::optional<std::size_t> ChosenSaveAsFilter() const;
    // During a save, from the steps before the writing: the save ends with nothing written and
    // the Save As dialog opens at once, on that filter (counted as above), proposing that name.
    void SaveAsInstead(std::size_t filter, std::string proposedName);
    // Writes the document to the file, replacing it only once the whole text is on the disk;
    // reports a failure to the user. Clears the modified flag on success.
    virtual bool OnSaveDocument(const std::string& pathName);
    // Opens the file and hands an archive in loading mode to Serialize; reports a failure.
    virtual bool OnOpenDocument(const std::string& pathName);
    virtual void OnCloseDocument();

    // Command handlers: ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE.
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    // Views and frames showing this document; not owned.
    void AddObserver(IDocumentObserver* observer);
    void RemoveObserver(IDocumentObserver* observer);
    void SendInitialUpdate();

protected:
    // The file a save goes through.
    virtual std::unique_ptr<CAtomicFile> CreateSaveFile();
    // The application's dialogs, or null when there is no application.
    IUserDialogs* GetUserDialogs() const;
    // The size of a save's work, which decides whether it runs off the window's thread.
    virtual uint64_t SaveWorkSize() const { return 0; }
    // Where Serialize reports how far a save is; null outside a save.
    WorkProgress* SaveProgress() const { return m_pSaveProgress; }
    void ReportError(const std::string& text) const;

    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;

private:
    // Where the Save As dialog starts: a filter counted with "All Files (*.*)" as 0, and a name.
    struct SaveAsOffer {
        std::size_t filter = 0;
        std::string proposedName;
    };

    std::string NameInSavePrompt() const;
    std::string ProposedSaveAsName() const;
    std::optional<IUserDialogs::SaveAsAnswer> AskSaveAsFileName(
        const SaveAsOffer& offer, const std::vector<IUserDialogs::FileFilter>& filters) const;
    std::vector<IUserDialogs::FileFilter> SaveAsFilterList() const;
    // Writes to target and takes its name; false when it did not.
    bool SaveUnder(const std::string& target, std::size_t filter);
    // The message for a failed write, empty on success.
    std::string WriteFile(const std::string& pathName);
    template <class Notify>
    void NotifyObservers(Notify notify);

    std::string WriteFileThroughRunner(const std::string& pathName);
    bool MayWriteOver(const std::string& pathName) const;
    // The remembered file is at pathName and as the document last read or wrote it (or gone).
    bool IsRememberedUnchanged(const std::string& pathName) const;
    void TellDiskFileListener() const;
    void RememberSavedFile(const std::string& pathName);

    std::vector<IDocumentObserver*> m_observers;
    WorkProgress* m_pSaveProgress = nullptr;
    std::optional<DiskFile> m_diskFile;
    std::function<void(const std::string&)> m_diskFileListener;
    std::function<std::string(const std::string&)> m_changedFileQuestion;
    SaveAsFilters m_saveAsFilters;
    // The dialog's filter of the save under way, "All Files (*.*)" being 0.
    std::size_t m_saveFilter = 0;
    std::optional<SaveAsOffer> m_saveAsInstead;
};
