/*
 * Asks for a file to open or save and keeps the chosen absolute path, from which the file name and
 * title are cut. DoModal parses the filter text and the initial name, settles which filter entry
 * is current, and then either takes the answer of an installed responder or runs Qt's dialog.
 * Filter entries and Qt's name filters stay in the same order, so one index serves both. That
 * index also picks the extension added to a name typed without one, and it is kept for the next
 * run.
 */
#include "CFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "AfxMessageBox.h"
#include "FileDialogFilter.h"
#include "FrameworkIds.h"
#include "FrameworkStrings.h"

namespace {

// Shared by all file dialogs of the program; while it is empty, DoModal shows a real dialog.
CFileDialog::Responder& TheResponder() {
    static CFileDialog::Responder responder;
    return responder;
}

// Qt's own file dialog, refusing names in folders that do not exist when asked to.
class PathCheckingFileDialog : public QFileDialog {
public:
    PathCheckingFileDialog(QWidget* parent, bool pathMustExist)
        : QFileDialog(parent), m_pathMustExist(pathMustExist) {}

    void accept() override {
        const QStringList files = selectedFiles();
        if (m_pathMustExist && !files.isEmpty()) {
            const QFileInfo chosen(files.first());
            // A chosen folder passes, since Qt handles it itself. Otherwise the folder around the
            // name must exist: for "/data/none/a.tmx" without a folder "/data/none", the warning
            // appears and the dialog stays open for another try.
            if (!chosen.isDir() && !QFileInfo(chosen.absolutePath()).isDir()) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("%1\nThe path does not exist.\n"
                                                    "Check the path and try again.")
                                         .arg(QDir::toNativeSeparators(chosen.absolutePath())));
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool m_pathMustExist;
};

// "Name (patterns)" with the details hidden shows the name exactly as given, while Qt takes
// the patterns from the last parentheses.
QStringList QtNameFilters(const FileDialogFilter& filter) {
    QStringList result;
    for (const FileDialogFilter::Entry& entry : filter.Entries()) {
        QStringList patterns;
        for (const std::string& pattern : entry.patterns)
            patterns << QString::fromStdString(pattern);
        // The patterns are appended even when the name already shows some: "Maps (*.tmx)" becomes
        // "Maps (*.tmx) (*.tmx)", and hiding the details removes only the last part.
        result << QStringLiteral("%1 (%2)").arg(QString::fromStdString(entry.name),
                                                patterns.join(QLatin1Char(' ')));
    }
    return result;
}

// "*.tmx" names the extension "tmx"; "*" and "*.t?x" name none.
QString FilterExtension(const FileDialogFilter::Entry& entry) {
    // Only the first pattern counts, so "*.jpg" followed by "*.png" gives "jpg". The entry must
    // have at least one pattern.
    const QString first = QString::fromStdString(entry.patterns.front());
    if (!first.startsWith(QLatin1String("*.")) || first.size() < 3) return {};
    const QString extension = first.mid(2);
    // A second dot also rules an extension out: "*.tar.gz" gives none.
    const bool plain = !extension.contains(QLatin1Char('*')) &&
                       !extension.contains(QLatin1Char('?')) &&
                       !extension.contains(QLatin1Char('.'));
    return plain ? extension : QString();
}

// The selected index must be below the number of entries whenever there are any; DoModal sees to
// that beforehand. The folder is set before the name, so that the name is selected with that
// folder as the current one.
void ApplyFilter(QFileDialog& dialog, const FileDialogFilter& filter, std::size_t selected) {
    const QStringList nameFilters = QtNameFilters(filter);
    if (!nameFilters.isEmpty()) {
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(nameFilters);
        dialog.selectNameFilter(nameFilters.at(static_cast<int>(selected)));
    }
    if (!filter.InitialFolder().empty()) {
        dialog.setDirectory(QString::fromStdString(filter.InitialFolder()));
    }
    if (!filter.InitialName().empty())
        dialog.selectFile(QString::fromStdString(filter.InitialName()));
}

}  // namespace

CFileDialog::CFileDialog(bool openFileDialog, const QString& defExt, const QString& fileName,
                         unsigned flags, const QString& filter, QWidget* parent)
    : m_open(openFileDialog),
      m_defExt(defExt),
      m_fileName(fileName),
      m_flags(flags),
      m_filter(filter),
      m_parent(parent) {}

QString CFileDialog::GetTitle() const {
    if (!m_title.isEmpty()) return m_title;
    const std::string_view title =
        m_open ? FrameworkStrings::kOpenCaption : FrameworkStrings::kSaveAsCaption;
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(title.data(), static_cast<int>(title.size()));
}

QString CFileDialog::GetFileName() const { return QFileInfo(m_pathName).fileName(); }

QString CFileDialog::GetFileTitle() const {
    const QString name = GetFileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension: ".profile" stays whole, while "a.b.txt"
    // becomes "a.b".
    return dot > 0 ? name.left(dot) : name;
}

CFileDialog::Responder CFileDialog::SetResponder(Responder responder) {
    // The old responder is moved out before the new one takes its place, so a caller can install
    // one for a while and then put the returned one back.
    Responder previous = std::move(TheResponder());
    TheResponder() = std::move(responder);
    return previous;
}

unsigned CFileDialog::DoModal() {
    // Cleared first, so a cancelled run leaves no path from an earlier one.
    m_pathName.clear();
    const auto nameKind = m_initialNameIsFileName ? FileDialogFilter::NameKind::FileName
                                                  : FileDialogFilter::NameKind::PatternOrName;
    const FileDialogFilter filter(m_filter.toStdString(), m_fileName.toStdString(), nameKind);
    const std::size_t entries = filter.Entries().size();
    const bool pickedByName = nameKind == FileDialogFilter::NameKind::PatternOrName &&
                              FileDialogFilter::HasWildcards(m_fileName.toStdString());
    // Wildcards in the initial name choose the entry anew on each run. Otherwise the index set or
    // chosen before is kept, unless it is out of range, such as 5 with three entries.
    if (pickedByName || m_filterIndex >= entries) m_filterIndex = filter.SelectedEntry();
    // The extension a name typed without one gets.
    const auto extensionFor = [&](std::size_t index) {
        // An explicit default extension applies whatever the filter. Without one, only saving
        // takes the extension from the current filter; opening adds nothing.
        if (!m_defExt.isEmpty() || m_open || index >= entries) return m_defExt;
        return FilterExtension(filter.Entries()[index]);
    };
    if (TheResponder()) {
        // The responder receives this object and can read its settings. Its answer skips the
        // folder check and the question about replacing a file; no answer or an empty one counts
        // as cancel, and a relative path is resolved against the current directory.
        const std::optional<QString> typed = TheResponder()(*this);
        if (!typed || typed->isEmpty()) return IDCANCEL;
        m_pathName =
            WithDefaultExtension(QFileInfo(*typed).absoluteFilePath(), extensionFor(m_filterIndex));
        return IDOK;
    }

    // Requiring an existing file implies requiring its folder, so either flag turns the folder
    // check on.
    PathCheckingFileDialog dialog(GetSafeOwner(m_parent),
                                  (m_flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0);
    // Qt's own dialog everywhere, so that the filters and checks above behave the same.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(GetTitle());
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(m_open && (m_flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                               : QFileDialog::AnyFile);
    // Qt asks before replacing a file by default, so a missing flag has to switch the question
    // off.
    if (!m_open && !(m_flags & OFN_OVERWRITEPROMPT)) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    ApplyFilter(dialog, filter, m_filterIndex);
    // Qt adds the suffix before it asks about replacing a file, so the question names the file
    // that is written. Qt tells a filter by its full text or, its details hidden, by its name.
    const QStringList nameFilters = dialog.nameFilters();
    const auto indexOf = [&](const QString& chosen) {
        // The full text is tried first, then the bare names. Of equal names the first wins, and -1
        // means that nothing matched.
        int index = nameFilters.indexOf(chosen);
        for (std::size_t i = 0; index < 0 && i < entries; ++i) {
            if (chosen == QString::fromStdString(filter.Entries()[i].name))
                index = static_cast<int>(i);
        }
        return index;
    };
    // Set once by hand because the signal below reports only later choices by the user. When
    // saving with "*.tmx" and no default extension, "town" then becomes "town.tmx".
    dialog.setDefaultSuffix(extensionFor(m_filterIndex));
    // The lambda refers to local variables, which works because exec returns before they go out of
    // scope.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        const int index = indexOf(chosen);
        if (index >= 0) dialog.setDefaultSuffix(extensionFor(static_cast<std::size_t>(index)));
    });

    if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return IDCANCEL;
    m_pathName = QFileInfo(files.first()).absoluteFilePath();
    const int chosen = indexOf(dialog.selectedNameFilter());
    // Remembered only after a confirmed choice; a cancelled dialog returns before this point.
    if (chosen >= 0) m_filterIndex = static_cast<std::size_t>(chosen);
    return IDOK;
}

QString CFileDialog::WithDefaultExtension(const QString& path, const QString& extension) const {
    // Only the file name is searched for a dot, so "/maps.v2/town" still gets the extension, while
    // "town.bak" keeps its own. Only the responder's answer comes through here; in the dialog,
    // Qt's default suffix does this work.
    if (extension.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + extension;
}
