#pragma once

#include <string>

class CArchive;

// Base of the one document: its title, path name and modified flag, and the overridable steps
// that the save machinery calls. Knows nothing of windows; it reports to the user through an
// interface that the shell provides.
class CDocument {
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const std::string& title) { m_strTitle = title; }
    const std::string& GetPathName() const { return m_strPathName; }

    // Every reader and writer of the modified flag goes through these two.
    virtual bool IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // The new-document step: empties the contents, forgets the path, clears the flag.
    virtual bool OnNewDocument() {
        DeleteContents();
        m_strPathName.clear();
        SetModifiedFlag(false);
        return true;
    }
    virtual void DeleteContents() {}
    // Writes the document when the archive is storing, reads it when loading.
    virtual void Serialize(CArchive& ar) = 0;

protected:
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
};
