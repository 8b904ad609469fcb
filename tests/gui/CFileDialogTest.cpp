/*
 * Drives the file dialogs as a user would, against real files in a temporary folder, and checks
 * the path, title and filter that come back. DoModal and AskSaveAsFileName block until their
 * dialog closes, so a test first hands ModalDriver::WhenShown a script, then makes the blocking
 * call, and checks the outcome after it returns. Inside a script, Listed reads the file list and
 * Type enters a name; a message box that the name will raise needs its own script set beforehand.
 * The last test shows no dialog: a responder supplies the typed name, which leaves just the rules
 * for paths, extensions and titles to check.
 */
#include "CFileDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <vector>

#include "CQtUserDialogs.h"
#include "DialogTestSupport.h"
#include "ModalDriver.h"
#include "ScopedSettingsFolder.h"
#include "resource.h"

namespace {

using namespace DialogTestSupport;

// The one filter the framework's own Save As offers.
const std::vector<IUserDialogs::FileFilter> kAllFiles = {{"All Files (*.*)", "*.*"}};

// A folder holding a few files, and the open dialog the tileset command shows.
class FileDialogs : public DialogTest {
protected:
    // The files are empty, since just their names matter. OLD.BMP tests that a filter ignores
    // case, README that "*.*" takes a name without a dot, and tiles.QKT is what "tiles" becomes
    // once the default extension is added. The folder sub shows that filters do not hide
    // directories. The exact lists expected below depend on this set, so a file added here must be
    // added there too.
    void SetUp() override {
        DialogTest::SetUp();
        for (const char* name : {"tiles.bmp", "OLD.BMP", "level1.txt", "README", "tiles.QKT"}) {
            QFile file(m_folder.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(m_folder.path()).mkdir("sub"));
    }

    QString InFolder(const QString& name) const { return m_folder.filePath(name); }

    // The default extension differs from the filter's on purpose: a result ending in QKT can only
    // have come from the default extension. An initial name may carry a folder, as in
    // InFolder("*.bmp"), which makes the dialog start there.
    static CFileDialog TilesetDialog(const QString& initialName = QStringLiteral("*.bmp")) {
        return CFileDialog(true, "QKT", initialName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                           "BMP Files (*.bmp)|*.bmp||");
    }

    // The names the dialog lists in its current folder, once it has read them.
    static QStringList Listed(QFileDialog* dialog) {
        // listView, like fileNameEdit and fileTypeCombo below, is an object name inside Qt's own
        // file dialog. The lookups work on that widget dialog and would find nothing in a native
        // one.
        auto* view = dialog->findChild<QListView*>("listView");
        auto* model = dialog->findChild<QFileSystemModel*>();
        QStringList names;
        if (!view || !model) return names;
        const QModelIndex root = view->rootIndex();
        // QFileSystemModel reads a folder on another thread, so right after the dialog appears the
        // list may be empty. Waiting for at least one row as well keeps an unread folder from
        // passing as a finished one; rows may still arrive later in further batches.
        ModalDriver::WaitUntil([&] { return !model->canFetchMore(root) && model->rowCount(root); });
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            names << view->model()->index(row, 0, root).data().toString();
        }
        // The sort is case-sensitive, so upper-case names come first: OLD.BMP, sub, tiles.bmp.
        // Expected lists must be written in that order.
        names.sort();
        return names;
    }

    // Types the name into the dialog and presses Return, as a user would. The name field must
    // hold the focus: only then does typing drop the list's selection of an earlier name, which
    // would otherwise be what the dialog returns.
    static void Type(QFileDialog* dialog, const QString& name) {
        // A failed ASSERT here leaves this helper but not the script that called it, which carries
        // on with its next line.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        dialog->activateWindow();
        edit->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(ModalDriver::WaitUntil([edit] { return edit->hasFocus(); }));
        edit->setText(name);
        // The key is handled within this call. A message box raised by the name therefore opens
        // and closes before Type returns, and a script for it set afterwards would come too late.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    ScopedSettingsFolder m_settings;
    QTemporaryDir m_folder;
};

TEST_F(FileDialogs, TilesetDialogListsBmpFilesAndAddsTheDefaultExtension) {
    CFileDialog dialog = TilesetDialog(InFolder("*.bmp"));
    ModalDriver::WhenShown<QFileDialog>([this](QFileDialog* shown) {
        EXPECT_EQ(shown->windowTitle(), "Open");
        EXPECT_EQ(shown->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(shown->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(shown->findChild<QComboBox*>("fileTypeCombo")->currentText(),
                  "BMP Files (*.bmp)");
        // The wildcard in the initial name is not offered as a file name; it leaves the field
        // empty while its folder part is still used.
        EXPECT_EQ(shown->findChild<QLineEdit*>("fileNameEdit")->text(), "");
        EXPECT_EQ(QDir(shown->directory()), QDir(m_folder.path()));
        // Extensions match in any case, as on the system the tilesets come from.
        EXPECT_EQ(Listed(shown), (QStringList{"OLD.BMP", "sub", "tiles.bmp"}));
        // No file is called plain "tiles", so QKT is appended and tiles.QKT satisfies the
        // must-exist flag, although the filter hides it from the list. The existing tiles.bmp is
        // not picked in its place.
        Type(shown, "tiles");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), InFolder("tiles.QKT"));
    EXPECT_EQ(dialog.GetFileName(), "tiles.QKT");
    EXPECT_EQ(dialog.GetFileTitle(), "tiles");
}

TEST_F(FileDialogs, OpenDialogRefusesAMissingFileAndStaysOpen) {
    CFileDialog dialog = TilesetDialog(InFolder("*.bmp"));
    dialog.SetTitle(QStringLiteral("Pick a tileset"));
    bool refused = false;
    ModalDriver::WhenShown<QFileDialog>([&refused](QFileDialog* shown) {
        EXPECT_EQ(shown->windowTitle(), QStringLiteral("Pick a tileset"));
        // Set before the name is typed, because the warning blocks the Return key press until it
        // is accepted.
        ModalDriver::WhenShown<QMessageBox>([&refused](QMessageBox* box) {
            refused = true;
            box->accept();
        });
        Type(shown, "missing.bmp");
        EXPECT_TRUE(shown->isVisible());
        // The refusal leaves the dialog open, so it has to be dismissed here or DoModal would not
        // return.
        shown->reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(dialog.GetPathName().isEmpty());
}

TEST_F(FileDialogs, MapDialogWithoutFilterListsEveryFile) {
    CFileDialog dialog(true, {}, {}, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
    ModalDriver::WhenShown<QFileDialog>([this](QFileDialog* shown) {
        // This dialog gets no initial name and so no folder; without this line the list would
        // depend on where the dialog happens to start.
        shown->setDirectory(m_folder.path());
        EXPECT_EQ(Listed(shown), (QStringList{"OLD.BMP", "README", "level1.txt", "sub", "tiles.QKT",
                                              "tiles.bmp"}));
        Type(shown, "level1.txt");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), InFolder("level1.txt"));
    EXPECT_EQ(dialog.GetFileTitle(), "level1");
}

TEST_F(FileDialogs, SaveAsShowsAllFilesAndProposesTheNameUnchanged) {
    CQtUserDialogs dialogs;
    ModalDriver::WhenShown<QFileDialog>([](QFileDialog* shown) {
        EXPECT_EQ(shown->windowTitle(), "Save As");
        EXPECT_EQ(shown->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(shown->findChild<QComboBox*>("fileTypeCombo")->currentText(), "All Files (*.*)");
        // "*.*" lists names without a dot too.
        EXPECT_TRUE(Listed(shown).contains("README"));
        auto* edit = shown->findChild<QLineEdit*>("fileNameEdit");
        EXPECT_EQ(edit->text(), "Untitled");
        // Return is pressed without retyping, so the proposed name itself is what gets accepted.
        // Untitled does not exist yet, hence no question about replacing, and "*.*" adds no
        // extension to it.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const auto chosen =
        dialogs.AskSaveAsFileName({"Save As", kAllFiles, 0, InFolder("Untitled").toStdString()});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QString::fromStdString(chosen->pathName), InFolder("Untitled"));
}

// A map saved as "a?b.map" is proposed under that name, with the normal filter, and saving
// again goes to the same file.
TEST_F(FileDialogs, SaveAsProposesANameWithWildcardsAsItIs) {
    // A question mark is an ordinary character in a Linux file name but a wildcard in a filter.
    // Were the name read as a pattern, the list would shrink to its matches and the name field
    // would lose the proposal.
    const QString saved = InFolder("a?b.map");
    {
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CQtUserDialogs dialogs;
    bool askedToReplace = false;
    ModalDriver::WhenShown<QFileDialog>([&](QFileDialog* shown) {
        auto* types = shown->findChild<QComboBox*>("fileTypeCombo");
        EXPECT_EQ(types->count(), 1);
        EXPECT_EQ(types->currentText(), "All Files (*.*)");
        EXPECT_EQ(QDir(shown->directory()), QDir(m_folder.path()));
        // The folder is read in batches; every file must come, not only those matching the name.
        EXPECT_TRUE(ModalDriver::WaitUntil([shown] { return Listed(shown).contains("README"); }))
            << Listed(shown).join(", ").toStdString();
        auto* edit = shown->findChild<QLineEdit*>("fileNameEdit");
        EXPECT_EQ(edit->text(), "a?b.map");
        // The file was created above, so accepting the unchanged name raises the replace question;
        // Yes lets the dialog finish.
        ModalDriver::WhenShown<QMessageBox>([&askedToReplace](QMessageBox* box) {
            askedToReplace = true;
            box->button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const auto chosen = dialogs.AskSaveAsFileName({"Save As", kAllFiles, 0, saved.toStdString()});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QString::fromStdString(chosen->pathName), saved);
    EXPECT_TRUE(askedToReplace);
}

TEST_F(FileDialogs, SaveAsAsksBeforeReplacingAndRefusesMissingFolders) {
    CQtUserDialogs dialogs;
    QStringList messages;
    ModalDriver::WhenShown<QFileDialog>([&](QFileDialog* shown) {
        for (const QString& name : {InFolder("level1.txt"), InFolder("gone/new.txt")}) {
            ModalDriver::WhenShown<QMessageBox>([&messages](QMessageBox* box) {
                messages << box->text();
                // The replace question has a No button, while the missing-folder warning has none
                // and is closed with Ok. Either answer returns to the dialog, which lets the loop
                // type the second name into the same one.
                box->button(box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok)
                    ->click();
            });
            Type(shown, name);
            EXPECT_TRUE(shown->isVisible()) << name.toStdString();
        }
        shown->reject();
    });
    EXPECT_FALSE(
        dialogs.AskSaveAsFileName({"Save As", kAllFiles, 0, InFolder("map").toStdString()}));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("already exists")) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains("does not exist")) << messages[1].toStdString();
}

// The dialog starts on the filter asked for and answers the one chosen; a name typed without an
// extension gets the chosen filter's before the dialog asks about replacing a file, so the
// question names the file written.
TEST_F(FileDialogs, SaveAsStartsOnTheFilterAskedAndGivesTheChosenOnesExtension) {
    const std::vector<IUserDialogs::FileFilter> filters = {{"All Files (*.*)", "*.*"},
                                                           {"Text (*.txt)", "*.txt"},
                                                           {"Maps (*.tmj *.json)", "*.tmj;*.json"}};
    // With the third filter, "new" takes the first of its patterns and becomes new.tmj. "level1"
    // under *.txt becomes level1.txt, which exists, so the question must appear; had the dialog
    // checked the bare name, it would have found nothing to replace. "plain" stays bare under *.*,
    // and "named.map" keeps its own extension although the filter lists others.
    const struct {
        int chosen;  // -1: the one the dialog starts on
        const char* typed;
        const char* saved;
        std::size_t filter;
        bool asksToReplace;
    } cases[] = {{-1, "new", "new.tmj", 2, false},
                 {1, "level1", "level1.txt", 1, true},
                 {0, "plain", "plain", 0, false},
                 {2, "named.map", "named.map", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CQtUserDialogs dialogs;
        bool askedToReplace = false;
        ModalDriver::WhenShown<QFileDialog>([&](QFileDialog* shown) {
            auto* types = shown->findChild<QComboBox*>("fileTypeCombo");
            EXPECT_EQ(types->count(), 3);
            EXPECT_EQ(types->currentText(), "Maps (*.tmj *.json)");
            if (c.chosen >= 0) {
                // What the box does when the user picks a filter in it.
                types->setCurrentIndex(c.chosen);
                // Qt sends the activated signals for a user's choice and not for setCurrentIndex,
                // so they are emitted by hand; otherwise whatever listens to them would miss the
                // new filter.
                emit types->activated(c.chosen);
                emit types->textActivated(types->itemText(c.chosen));
            }
            ModalDriver::WhenShown<QMessageBox>([&askedToReplace](QMessageBox* box) {
                askedToReplace = true;
                box->button(QMessageBox::Yes)->click();
            });
            Type(shown, InFolder(c.typed));
        });
        const auto chosen =
            dialogs.AskSaveAsFileName({"Save As", filters, 2, InFolder("Untitled").toStdString()});
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(QString::fromStdString(chosen->pathName), InFolder(c.saved));
        // The answer is the zero-based position in the list passed in, the same numbering as the
        // starting filter, 2, given in the request.
        EXPECT_EQ(chosen->filter, c.filter);
        EXPECT_EQ(askedToReplace, c.asksToReplace);
    }
}

TEST_F(FileDialogs, ResponderAnswersAsATypedNameWould) {
    struct Case {
        QString typed;
        QString defExt;
        QString path;
        QString title;
    };
    const QString cwd = QDir::currentPath();
    // The title drops just the last extension, so a.b.txt gives a.b, and the leading dot of .tiles
    // does not count as one. QKT is added to "tiles" but not to "tiles.bmp". A relative name is
    // completed from the current directory. Nothing under /maps is created; the paths are compared
    // as text.
    const std::vector<Case> cases = {
        {"/maps/level1.txt", "", "/maps/level1.txt", "level1"},
        {"/maps/a.b.txt", "", "/maps/a.b.txt", "a.b"},
        {"/maps/地图 一.txt", "", "/maps/地图 一.txt", "地图 一"},
        {"/maps/noext", "", "/maps/noext", "noext"},
        {"/maps/.tiles", "", "/maps/.tiles", ".tiles"},
        {"/maps/tiles", "QKT", "/maps/tiles.QKT", "tiles"},
        {"/maps/tiles.bmp", "QKT", "/maps/tiles.bmp", "tiles"},
        {"relative.txt", "", cwd + "/relative.txt", "relative"},
    };
    for (const Case& c : cases) {
        const auto previous = CFileDialog::SetResponder([&c](const CFileDialog& asked) {
            EXPECT_TRUE(asked.IsOpenFileDialog());
            EXPECT_EQ(asked.GetTitle(), "Open");
            return std::optional<QString>(c.typed);
        });
        CFileDialog dialog(true, c.defExt);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetPathName(), c.path);
        EXPECT_EQ(dialog.GetFileTitle(), c.title) << c.typed.toStdString();
        // The responder is shared by all CFileDialog objects and this one refers to the loop's c,
        // so it must be put back before c goes. The checks above are EXPECTs, which do not return
        // early past this line.
        CFileDialog::SetResponder(previous);
    }

    // An empty optional stands for the user cancelling, as opposed to an empty name.
    const auto previous =
        CFileDialog::SetResponder([](const CFileDialog&) { return std::optional<QString>(); });
    CFileDialog cancelled(false);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetTitle(), "Save As");
    CFileDialog::SetResponder(previous);
}

}  // namespace
