#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>

class QWidget;

// Flags of the file dialog that this program uses.
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x0004;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x0800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;

// The modal dialog that asks for a file to open or a name to save under. The filter is written
// "Name|pattern;pattern|...||"; an initial name holding wildcards filters the list instead,
// unless it is marked as a file's name.
class CFileDialog {
public:
    explicit CFileDialog(bool openFileDialog, const QString& defExt = {},
                         const QString& fileName = {},
                         unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const QString& filter = {}, QWidget* parent = nullptr);

    // An empty title gives the usual "Open" or "Save As".
    void SetTitle(const QString& title) { m_title = title; }
    // The initial name is a file's own name, shown as it is even where it holds "*" or "?".
    void SetInitialNameIsFileName() { m_initialNameIsFileName = true; }
    // The filter the dialog starts with, counted from 0 in the filter text (unless a wildcard
    // initial name picks one); after DoModal, the one the user chose. Without a default
    // extension, a name typed into a save dialog without one gets the chosen filter's, when its
    // first pattern names one ("*.tmx").
    void SetFilterIndex(std::size_t index) { m_filterIndex = index; }
    std::size_t GetFilterIndex() const { return m_filterIndex; }

    // IDOK with a chosen file, IDCANCEL when the user cancelled.
    unsigned DoModal();
    QString GetPathName() const { return m_pathName; }
    QString GetFileName() const;
    // The file name without its last extension; a name that is nothing but an extension, such
    // as ".tiles", is kept whole.
    QString GetFileTitle() const;

    // What the dialog is asked to show.
    bool IsOpenFileDialog() const { return m_open; }
    QString GetTitle() const;
    QString GetDefExt() const { return m_defExt; }
    QString GetInitialFileName() const { return m_fileName; }
    unsigned GetFlags() const { return m_flags; }
    QString GetFilter() const { return m_filter; }

    // Lets tests answer file dialogs without showing them: while set, DoModal passes the dialog
    // to it and takes its answer as the name the user typed (nothing: cancelled). The answer is
    // made absolute and gets the default extension as a typed name would. Returns the responder
    // it replaces.
    using Responder = std::function<std::optional<QString>(const CFileDialog&)>;
    static Responder SetResponder(Responder responder);

private:
    QString WithDefaultExtension(const QString& path, const QString& extension) const;

    bool m_open;
    QString m_defExt;
    QString m_fileName;
    unsigned m_flags;
    QString m_filter;
    QWidget* m_parent;
    QString m_title;
    bool m_initialNameIsFileName = false;
    std::size_t m_filterIndex = 0;
    QString m_pathName;
};
