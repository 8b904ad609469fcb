/*
 * Drives a document's save commands against real files in temporary folders and checks what the
 * user was shown, what the disk holds and what the document believes afterwards. Each test queues
 * its dialog answers first, runs a command, then reads the questions, requests and messages that
 * m_user recorded. Failures come either from the file system itself, through missing folders, link
 * loops and permission bits, or from hooks on the test document that refuse an open, cut off
 * writes or throw while storing. Folder listings are compared whole, so that a leftover temporary
 * file fails a test just as wrong contents do.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "CEarlierCopy.h"
#include "DiskFaults.h"
#include "DocumentTestSupport.h"
#include "FolderRefusingNewFiles.h"

namespace {

using Answer = IUserDialogs::Answer;

class SaveTest : public DocumentTest {};

// What a failed save must leave alone.
struct DocumentState {
    std::string path;
    std::string title;
    bool modified;
    std::vector<std::string> recent;
    // Lets one EXPECT_EQ compare all four values, so a failed save that changed any one of them is
    // caught.
    bool operator==(const DocumentState& other) const {
        return path == other.path && title == other.title && modified == other.modified &&
               recent == other.recent;
    }
};

TEST_F(SaveTest, PromptNamesTheFileThenTheTitleThenUntitled) {
    // With a path set, the prompt uses the bare file name, level1.map, and not the full path in
    // the temporary folder.
    SavedAndChanged("level1.map");
    m_user.m_answers.push_back(Answer::Cancel);
    Doc().SaveModified();

    Doc().OnNewDocument();  // forgets the path, keeps the title
    Doc().SetTitle("town");
    // Without the flag SaveModified would return true without asking, and the queued Cancel would
    // wait for a later prompt.
    Doc().SetModifiedFlag(true);
    m_user.m_answers.push_back(Answer::Cancel);
    Doc().SaveModified();

    Doc().SetTitle("");
    Doc().SetModifiedFlag(true);
    m_user.m_answers.push_back(Answer::Cancel);
    Doc().SaveModified();

    // The three questions come in the order of the calls: first the file name, then the title once
    // the path is gone, then Untitled when the title is empty too.
    EXPECT_EQ(m_user.m_questions,
              (std::vector<std::string>{"Save changes to level1.map?", "Save changes to town?",
                                        "Save changes to Untitled?"}));
}

TEST_F(SaveTest, UnmodifiedDocumentGoesOnWithoutAsking) {
    TestDocument& doc = StartNew();
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(m_user.m_questions.empty());
}

TEST_F(SaveTest, EachAnswerOfThePrompt) {
    struct Case {
        const char* name;
        Answer answer;
        std::optional<std::string> dialogAnswer;  // only asked for on Yes
        bool goesOn;
        // Also decides the expected modified flag: only a written file clears it.
        bool fileWritten;
    };
    const Case cases[] = {
        {"yes saves", Answer::Yes, std::string("saved.map"), true, true},
        {"yes, dialog cancelled", Answer::Yes, std::nullopt, false, false},
        {"no discards", Answer::No, std::nullopt, true, false},
        {"cancel stops", Answer::Cancel, std::nullopt, false, false},
    };
    TestDocument& doc = StartNew();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the document clean and bound to saved.map. Setting the flag brings
        // the prompt back, and removing the file below makes the second case's save ask for a name
        // again; otherwise it would write to the known path and never meet the cancelled dialog.
        doc.SetModifiedFlag(true);
        ::unlink(m_folder.Path("saved.map").c_str());
        m_user.m_answers.push_back(c.answer);
        // A file name is queued only where the dialog is expected. One left over from a No or
        // Cancel case would answer a later case's dialog.
        if (c.answer == Answer::Yes) {
            m_user.m_saveAsAnswers.push_back(
                c.dialogAnswer ? std::optional(m_folder.Path(*c.dialogAnswer)) : std::nullopt);
        }

        EXPECT_EQ(doc.SaveModified(), c.goesOn);
        EXPECT_EQ(FileExists(m_folder.Path("saved.map")), c.fileWritten);
        // Answering No goes on but leaves the flag set: goesOn is true and fileWritten is false,
        // so the document still counts as modified.
        EXPECT_EQ(doc.IsModified(), !c.fileWritten);
        EXPECT_TRUE(m_user.m_messages.empty());
    }
    EXPECT_EQ(m_user.m_unscripted, 0);
}

TEST_F(SaveTest, YesWithAFailingSaveStops) {
    TestDocument& doc = StartNew();
    doc.SetModifiedFlag(true);
    m_user.m_answers.push_back(Answer::Yes);
    // The folder "missing" does not exist, so the file cannot be created although the user chose a
    // name.
    m_user.m_saveAsAnswers.push_back(m_folder.Path("missing/level.map"));
    // False tells the caller to stop. Going on here would lose changes that the user asked to
    // keep.
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SaveTest, FirstSaveAsksWithTheFrameworkDialogAndKeepsTheTypedName) {
    TestDocument& doc = StartNew();
    doc.SetModifiedFlag(true);
    // The name has no extension, so the folder listing below shows that none is added to what was
    // typed.
    const std::string typed = m_folder.Path("level");
    m_user.m_saveAsAnswers.push_back(typed);

    doc.OnFileSave();

    ASSERT_EQ(m_user.m_saveAsRequests.size(), 1u);
    const IUserDialogs::SaveAsRequest& request = m_user.m_saveAsRequests[0];
    EXPECT_EQ(request.caption, "Save As");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].name, "All Files (*.*)");
    EXPECT_EQ(request.filters[0].pattern, "*.*");
    EXPECT_EQ(request.selectedFilter, 0u);
    EXPECT_EQ(request.proposedName, "Untitled");
    EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"level"}));
    EXPECT_EQ(ReadTextFile(typed), doc.m_text);
    EXPECT_EQ(doc.GetPathName(), typed);
    EXPECT_EQ(doc.GetTitle(), "level");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(RecentFiles(), std::vector<std::string>{typed});
}

TEST_F(SaveTest, SaveAfterSaveAsWritesTheSameFileWithoutAsking) {
    TestDocument& doc = SavedAndChanged("first.map");
    // Pushes first.map down to second place, so that the order checked at the end can only come
    // from the save adding it again.
    m_app.AddToRecentFileList("/elsewhere/other.map");
    doc.m_text = "1|1|\n05|\n";

    doc.OnFileSave();

    EXPECT_TRUE(m_user.m_saveAsRequests.empty());
    EXPECT_EQ(ReadTextFile(m_folder.Path("first.map")), "1|1|\n05|\n");
    EXPECT_EQ(doc.GetTitle(), "first.map");
    EXPECT_FALSE(doc.IsModified());
    // Saving again puts the file back on top of the recent list.
    EXPECT_EQ(RecentFiles(),
              (std::vector<std::string>{m_folder.Path("first.map"), "/elsewhere/other.map"}));
}

// A dangling link chosen in Save As gets its file created; the document keeps the link's name,
// so the next Save goes through the link again without asking.
TEST_F(SaveTest, SaveAsOntoADanglingLinkCreatesItsFileAndSaveFollowsTheLinkAgain) {
    ::mkdir(m_folder.Path("real").c_str(), 0755);
    const std::string link = m_folder.Path("link.map");
    // The target is relative, so it is resolved from the folder holding the link. The folder
    // "real" exists but level.map does not, which makes the link dangle.
    ASSERT_EQ(::symlink("real/level.map", link.c_str()), 0);
    TestDocument& doc = StartNew();
    doc.SetModifiedFlag(true);
    // One answer serves two saves: the later OnFileSave must find its path without opening the
    // dialog, as the request count of one confirms.
    m_user.m_saveAsAnswers.push_back(link);

    doc.OnFileSaveAs();
    doc.m_text = "1|1|\n05|\n";
    doc.SetModifiedFlag(true);
    doc.OnFileSave();

    EXPECT_EQ(m_user.m_saveAsRequests.size(), 1u);
    EXPECT_TRUE(m_user.m_messages.empty());
    struct stat status {};
    // lstat looks at the link itself. stat would follow it and could not tell whether the save had
    // replaced the link with a plain file.
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(ReadTextFile(m_folder.Path("real/level.map")), "1|1|\n05|\n");
    EXPECT_EQ(doc.GetPathName(), link);
    EXPECT_EQ(doc.GetTitle(), "link.map");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"link.map", "real"}));
}

TEST_F(SaveTest, SaveOfARemovedOrReadOnlyFileAsksProposingTheOldPath) {
    const std::vector<std::pair<const char*, void (*)(const std::string&)>> cases = {
        {"removed", [](const std::string& path) { ::unlink(path.c_str()); }},
        {"read-only", [](const std::string& path) { ::chmod(path.c_str(), 0444); }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        const std::string path = m_folder.Path(std::string(name) + ".map");
        TestDocument& doc = SavedAndChanged(std::string(name) + ".map");
        // Spoiled only after the document has saved it, so the document still holds a path that
        // can no longer be written.
        spoil(path);

        doc.OnFileSave();  // the dialog is cancelled

        // The count is one in both passes, which relies on SavedAndChanged starting each case with
        // an empty request list.
        ASSERT_EQ(m_user.m_saveAsRequests.size(), 1u);
        EXPECT_EQ(m_user.m_saveAsRequests[0].proposedName, path);
        EXPECT_TRUE(m_user.m_messages.empty());
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetPathName(), path);
    }
}

TEST_F(SaveTest, SaveAsProposesThePathOrTheTitleCutAtTheFirstSeparator) {
    // Colon, slash and backslash all cut, and the earliest one wins: "a:b/c" gives "a", not "a:b".
    // A separator in first place leaves an empty proposal.
    const std::pair<const char*, const char*> cases[] = {
        {"Untitled", "Untitled"}, {"plain.map", "plain.map"}, {"a:b/c", "a"},
        {"dir/name", "dir"},      {"left\\right", "left"},    {":lead", ""},
    };
    TestDocument& doc = StartNew();
    for (const auto& [title, proposed] : cases) {
        doc.SetTitle(title);
        // No answer is queued, so the dialog is cancelled and the document never gets a path. That
        // keeps the title in charge of the proposal for the next case.
        doc.OnFileSaveAs();
        EXPECT_EQ(m_user.m_saveAsRequests.back().proposedName, proposed) << title;
    }

    // Once there is a path it is proposed whole, and its slashes do not cut it.
    SavedAndChanged("named.map").OnFileSaveAs();
    EXPECT_EQ(m_user.m_saveAsRequests.back().proposedName, m_folder.Path("named.map"));
}

TEST_F(SaveTest, SaveAsUnderANewNameRetitlesAndLeavesTheOldFile) {
    TestDocument& doc = SavedAndChanged("old.map");
    const std::string oldText = ReadTextFile(m_folder.Path("old.map"));
    doc.m_text = "new text";
    m_user.m_saveAsAnswers.push_back(m_folder.Path("new.map"));

    doc.OnFileSaveAs();

    EXPECT_EQ(ReadTextFile(m_folder.Path("old.map")), oldText);
    EXPECT_EQ(ReadTextFile(m_folder.Path("new.map")), "new text");
    EXPECT_EQ(doc.GetTitle(), "new.map");
    // The view must hear of the new title as well, not just the document.
    EXPECT_EQ(m_view->m_titles.back(), "new.map");
    EXPECT_EQ(RecentFiles(),
              (std::vector<std::string>{m_folder.Path("new.map"), m_folder.Path("old.map")}));
}

TEST_F(SaveTest, AFileThatCannotBeCreatedIsReportedAndChangesNothing) {
    WriteTextFile(m_folder.Path("plain-file"), "x");
    ::mkdir(m_folder.Path("a-folder").c_str(), 0755);
    // The two links point at each other, so following either one never reaches a file.
    ASSERT_EQ(::symlink("loop-b", m_folder.Path("loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", m_folder.Path("loop-b").c_str()), 0);
    struct Case {
        std::string target;
        std::string message;
    };
    // The parent folder is missing, the parent is a plain file, the target is itself a folder, or
    // its links loop. Only the folder counts as denied access; the other three are reported as an
    // invalid path.
    const Case cases[] = {
        {m_folder.Path("missing/level.map"),
         m_folder.Path("missing/level.map") + " contains an invalid path."},
        {m_folder.Path("plain-file/level.map"),
         m_folder.Path("plain-file/level.map") + " contains an invalid path."},
        {m_folder.Path("a-folder"), "Access to " + m_folder.Path("a-folder") + " was denied."},
        {m_folder.Path("loop-a"), m_folder.Path("loop-a") + " contains an invalid path."},
    };
    TestDocument& doc = SavedAndChanged("old.map");
    const std::string oldText = ReadTextFile(m_folder.Path("old.map"));
    // The flag is written as true and not read from the document, so the comparison also fails if
    // the document was not modified to begin with.
    const DocumentState before{doc.GetPathName(), doc.GetTitle(), true, RecentFiles()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        m_user.m_messages.clear();
        m_user.m_saveAsAnswers.push_back(c.target);

        doc.OnFileSaveAs();

        ASSERT_EQ(m_user.m_messages.size(), 1u);
        EXPECT_EQ(m_user.m_messages[0].text, c.message);
        EXPECT_EQ(m_user.m_messages[0].icon, IUserDialogs::Icon::Error);
        EXPECT_EQ(
            (DocumentState{doc.GetPathName(), doc.GetTitle(), doc.IsModified(), RecentFiles()}),
            before);
        EXPECT_EQ(ReadTextFile(m_folder.Path("old.map")), oldText);
    }
    // Neither a "missing" folder nor a temporary file was created by the failed attempts.
    EXPECT_EQ(m_folder.Names(),
              (std::set<std::string>{"a-folder", "loop-a", "loop-b", "old.map", "plain-file"}));
}

TEST_F(SaveTest, AWriteThatFailsMidwayKeepsTheOldFileAndTheDocumentState) {
    struct Case {
        int cause;
        // A function and not a plain string, because the path is known only once the temporary
        // folder exists.
        std::string (*message)(const std::string& path);
    };
    // A full disk and an I/O error have texts of their own that name the path, while EFBIG gets
    // the general one without it.
    const Case cases[] = {
        {ENOSPC, [](const std::string& p) { return "Disk full while accessing " + p + "."; }},
        {EIO,
         [](const std::string& p) {
             return "A hardware I/O error was reported while accessing " + p + ".";
         }},
        {EFBIG, [](const std::string&) { return std::string("Failed to save document."); }},
    };
    TestDocument& doc = SavedAndChanged("old.map");
    const std::string path = m_folder.Path("old.map");
    const std::string oldText = ReadTextFile(path);
    const DocumentState before{doc.GetPathName(), doc.GetTitle(), true, RecentFiles()};
    // Larger than the archive's buffer, so the first part reaches the file before the failure.
    doc.m_text = std::string(300 * 1024, '7');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        m_user.m_messages.clear();
        // Reset for each case, so that bytes counted in an earlier case cannot satisfy the check
        // below.
        doc.m_acceptedBeforeFailure = 0;
        // Writing fails once about 100 KiB of the 300 KiB text has been taken, with the case's
        // errno as the cause.
        doc.m_failWritesAfter = {{100 * 1024, c.cause}};

        doc.OnFileSave();

        // Proves that the failure came midway. Were nothing accepted, the unchanged old file would
        // say little about a partly written one.
        EXPECT_GT(doc.m_acceptedBeforeFailure, 0u);
        EXPECT_EQ(m_user.MessageTexts(), std::vector<std::string>{c.message(path)});
        EXPECT_EQ(ReadTextFile(path), oldText);
        EXPECT_EQ(m_folder.Names(), std::set<std::string>{"old.map"});
        EXPECT_EQ(
            (DocumentState{doc.GetPathName(), doc.GetTitle(), doc.IsModified(), RecentFiles()}),
            before);
    }
}

TEST_F(SaveTest, AnExceptionWhileWritingIsAFailedSave) {
    TestDocument& doc = SavedAndChanged("old.map");
    const std::string oldText = ReadTextFile(m_folder.Path("old.map"));
    doc.m_text = std::string(4096, 'z');
    // The failure comes from the document's own storing code and carries no errno, so the user
    // sees the general text.
    doc.m_throwWhileStoring = true;

    doc.OnFileSave();

    EXPECT_EQ(m_user.MessageTexts(), std::vector<std::string>{"Failed to save document."});
    EXPECT_EQ(ReadTextFile(m_folder.Path("old.map")), oldText);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"old.map"});
    EXPECT_TRUE(doc.IsModified());
}

// A shared folder that takes no new file: the save goes into the file itself.
TEST_F(SaveTest, AFolderThatTakesNoNewFileIsSavedIntoTheFileInPlace) {
    TestDocument& doc = SavedAndChanged("old.map");
    const std::string path = m_folder.Path("old.map");
    ::chmod(path.c_str(), 0640);
    // New files are refused with EACCES while the existing one still opens, which leaves rewriting
    // it in place as the only way to save.
    doc.m_openFile = FolderRefusingNewFiles(EACCES);
    doc.m_text = "3|1\r\n01|02|03";

    doc.OnFileSave();

    EXPECT_TRUE(m_user.m_messages.empty());
    EXPECT_EQ(ReadTextFile(path), "3|1\r\n01|02|03");
    // Writing into the existing file keeps its permission bits.
    EXPECT_EQ(FileMode(path), 0640u);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"old.map"});
    EXPECT_EQ(NamesIn(StateFolder()), std::set<std::string>{}) << "no copy is left";
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.IsModified());
}

// The save in place fails: the old file is whole again and the usual text says why; only when
// its earlier contents could not be put back does the message say where they are kept. Where
// they cannot be kept aside at all, the file is not rewritten.
TEST_F(SaveTest, AFailedSaveInPlaceKeepsTheOldFileOrSaysWhereItsContentsAre) {
    // A plain file where a folder would be needed: "a-file/app" can then never be created as a
    // state folder.
    WriteTextFile(m_state.Path("a-file"), "x");
    struct Case {
        const char* name;
        // An errno for opening the existing file, or 0 to let it open. With EACCES both ways of
        // saving are closed.
        int existingFileCause;
        bool throwWhileStoring;
        std::optional<std::pair<std::size_t, int>> failWritesAfter;
        // Makes putting the old contents back fail as well, the one case that leaves a partial
        // file and a kept copy.
        bool diskStaysFull;
        std::string stateFolder;
        std::string (*message)(const std::string& path, const std::string& state,
                               const std::string& copy);
    };
    // The first four cases have a usable state folder and differ in where the save breaks. The
    // last two cannot keep the earlier contents, so the file must stay untouched and the message
    // must say why.
    const Case cases[] = {
        {"the file cannot be opened either", EACCES, false, std::nullopt, false, StateFolder(),
         [](const std::string& p, const std::string&, const std::string&) {
             return "Access to " + p + " was denied.";
         }},
        {"the document fails before its first bytes", 0, true, std::nullopt, false, StateFolder(),
         [](const std::string&, const std::string&, const std::string&) {
             return std::string("Failed to save document.");
         }},
        {"the disk fills midway", 0, false, std::pair<std::size_t, int>{100 * 1024, ENOSPC}, false,
         StateFolder(),
         [](const std::string& p, const std::string&, const std::string&) {
             return "Disk full while accessing " + p + ".";
         }},
        {"the disk fills and stays full", 0, false, std::nullopt, true, StateFolder(),
         [](const std::string& p, const std::string&, const std::string& copy) {
             return "Disk full while accessing " + p + ".\n" + p +
                    " now holds only part of the document; its earlier contents are kept in " +
                    copy + ".";
         }},
        {"the earlier contents cannot be kept", 0, false, std::nullopt, false,
         m_state.Path("a-file/app"),
         [](const std::string& p, const std::string& state, const std::string&) {
             return state + " contains an invalid path.\n" + p +
                    " was left as it was: its folder takes no new file, and its earlier "
                    "contents could not be kept aside to rewrite it in place.";
         }},
        {"no state folder", 0, false, std::nullopt, false, "",
         [](const std::string& p, const std::string&, const std::string&) {
             return "There is no folder to keep the earlier contents in.\n" + p +
                    " was left as it was: its folder takes no new file, and its earlier "
                    "contents could not be kept aside to rewrite it in place.";
         }},
    };
    TestDocument& doc = SavedAndChanged("old.map");
    const std::string path = m_folder.Path("old.map");
    const DocumentState before{doc.GetPathName(), doc.GetTitle(), true, RecentFiles()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the known contents, since the case where the disk stays full leaves the file
        // partly overwritten.
        WriteTextFile(path, "2|1\r\n01|02");
        doc.RememberDiskFile(path, *FileIdentity::Of(path));  // as if the document wrote it
        m_user.m_messages.clear();
        m_app.SetStateFolder(c.stateFolder);
        doc.m_openFile = FolderRefusingNewFiles(EACCES, c.existingFileCause);
        doc.m_throwWhileStoring = c.throwWhileStoring;
        doc.m_failWritesAfter = c.failWritesAfter;
        doc.m_writeFile = c.diskStaysFull ? WritesFailingAt(2, ENOSPC, true)
                                          : WriteFunction(WriteAllWithTheSystem);
        doc.m_acceptedBeforeFailure = 0;
        // Larger than the archive's buffer, so that a part can reach the file before a failure;
        // the exception comes while the first part is still in the buffer.
        doc.m_text = std::string(c.throwWhileStoring ? 4096 : 300 * 1024, '7');

        doc.OnFileSave();

        const std::vector<std::string> copies = CEarlierCopy::CopiesOf(StateFolder(), path);
        // Just one case may leave a copy. In the others the file was put back or never touched, so
        // a remaining copy would be litter.
        ASSERT_EQ(copies.size(), c.diskStaysFull ? 1u : 0u);
        const std::string copy = copies.empty() ? std::string() : copies[0];
        ASSERT_EQ(m_user.m_messages.size(), 1u);
        EXPECT_EQ(m_user.m_messages[0].text, c.message(path, c.stateFolder, copy));
        EXPECT_EQ(m_user.m_messages[0].icon, IUserDialogs::Icon::Error);
        // Compares two booleans: the old contents must be there in each case but the one where the
        // disk stays full, and there they must not be.
        EXPECT_EQ(ReadTextFile(path) == "2|1\r\n01|02", !c.diskStaysFull);
        if (!copy.empty()) {
            EXPECT_EQ(ReadTextFile(copy), "2|1\r\n01|02");
        }
        EXPECT_EQ(m_folder.Names(), std::set<std::string>{"old.map"});
        EXPECT_EQ(
            (DocumentState{doc.GetPathName(), doc.GetTitle(), doc.IsModified(), RecentFiles()}),
            before);
        // Written over by nobody else: the next save does not ask about another program.
        EXPECT_FALSE(doc.ChangedDiskFile());
        // Clears the copy left by the full disk, so that the next case again starts from none and
        // its count of zero holds.
        for (CEarlierCopy& left : CEarlierCopy::ClaimAbandoned(StateFolder())) left.Discard();
    }
}

// The same through real folder permissions, which do not stop the superuser.
TEST_F(SaveTest, AReadOnlyFolderWithAWritableFileIsSavedInPlace) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser";
    TestDocument& doc = SavedAndChanged("old.map");
    doc.m_text = "1|1\r\n05";
    ::chmod(m_folder.Path().c_str(), 0555);

    // Only this call runs with the folder read-only. The mode is put back before the checks,
    // because the folder's files cannot be deleted while its write bit is off.
    doc.OnFileSave();

    ::chmod(m_folder.Path().c_str(), 0755);
    EXPECT_TRUE(m_user.m_messages.empty());
    EXPECT_EQ(ReadTextFile(m_folder.Path("old.map")), "1|1\r\n05");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SaveTest, TheWaitCursorIsGoneBeforeAFailureIsShown) {
    TestDocument& doc = StartNew();
    // The first save succeeds and the second fails on a missing folder, so the cursor is checked
    // after both outcomes.
    m_user.m_saveAsAnswers = {m_folder.Path("ok.map"), m_folder.Path("missing/x.map")};
    doc.OnFileSaveAs();
    doc.OnFileSaveAs();

    EXPECT_EQ(m_user.m_waitCursorsShown, 2);
    // Zero means that each cursor shown was also taken down, on the failing path too.
    EXPECT_EQ(m_user.m_waitDepth, 0);
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_FALSE(m_user.m_messages[0].underWaitCursor);
}

TEST_F(SaveTest, SaveCommandsReachTheDocumentThroughItsMessageMap) {
    TestDocument& doc = StartNew();
    doc.SetModifiedFlag(true);
    m_user.m_saveAsAnswers = {m_folder.Path("via-save.map"), m_folder.Path("via-save-as.map")};

    // The document has no path yet, so Save asks as well and takes the first answer. Save As then
    // takes the second.
    EXPECT_TRUE(doc.DispatchCommand(ID_FILE_SAVE));
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.DispatchCommand(ID_FILE_SAVE_AS));

    EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"via-save-as.map", "via-save.map"}));
}

}  // namespace
