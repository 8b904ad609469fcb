/*
 * Follows a document through creation, opening, renaming and closing, with a scripted user in
 * place of real dialogs. A test queues answers in m_user, calls the application or the document,
 * and then compares the questions, messages, view updates and recent files that were recorded.
 * OnFileNew works on the document that is already there, so a reference taken earlier stays
 * usable. Answers have to be queued before the call that asks for them.
 */
#include <sys/stat.h>

#include <string>
#include <vector>

#include "DocumentTestSupport.h"

namespace {

using Answer = IUserDialogs::Answer;

class LifecycleTest : public DocumentTest {};

TEST_F(LifecycleTest, TheFirstNewDocumentIsMadeWithItsFrameAndUpdated) {
    EXPECT_EQ(m_app.GetDocument(), nullptr);
    TestDocument& doc = StartNew();

    EXPECT_EQ(m_framesMade, 1);
    EXPECT_EQ(doc.GetTitle(), "Untitled");
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_EQ(m_view->m_updates, std::vector<std::string>{"Untitled"});
    EXPECT_TRUE(m_user.m_questions.empty());
}

TEST_F(LifecycleTest, AFrameThatCannotBeMadeIsReported) {
    // Set before the command line is processed, so the failure strikes while the first document is
    // being made. Afterwards the application must hold no document.
    m_frameSucceeds = false;
    CCommandLineInfo info;
    EXPECT_FALSE(m_app.ProcessShellCommand(info));
    EXPECT_EQ(m_app.GetDocument(), nullptr);
    EXPECT_EQ(m_user.MessageTexts(), std::vector<std::string>{"Failed to create empty document."});
}

TEST_F(LifecycleTest, ANewDocumentAsksFirstAndStopsOnCancel) {
    TestDocument& doc = SavedAndChanged("level.map");
    // Updates from the setup are dropped, so an empty list at the end means that OnFileNew caused
    // none.
    m_view->m_updates.clear();
    m_user.m_answers.push_back(Answer::Cancel);

    m_app.OnFileNew();

    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{"Save changes to level.map?"});
    EXPECT_EQ(doc.GetTitle(), "level.map");
    EXPECT_EQ(doc.GetPathName(), m_folder.Path("level.map"));
    EXPECT_TRUE(m_view->m_updates.empty());
    EXPECT_EQ(m_framesMade, 1);
}

TEST_F(LifecycleTest, ANewDocumentForgetsThePathAndLeavesTheRestToTheDocument) {
    TestDocument& doc = SavedAndChanged("level.map");
    doc.m_newForgetsPathOnly = true;
    // The document counts as changed, so OnFileNew asks first, and No lets it go on without
    // saving.
    m_user.m_answers.push_back(Answer::No);

    m_app.OnFileNew();

    EXPECT_EQ(doc.GetTitle(), "Untitled");
    EXPECT_EQ(doc.GetPathName(), "");
    // The map document's own new step keeps its flag; the framework does not touch it.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(m_view->m_updates.back(), "Untitled");

    // The path is forgotten, so Save asks for a name again.
    doc.OnFileSave();
    ASSERT_EQ(m_user.m_saveAsRequests.size(), 1u);
    EXPECT_EQ(m_user.m_saveAsRequests[0].proposedName, "Untitled");
}

TEST_F(LifecycleTest, TheOpenPathTitlesTheDocumentAndReadsNothing) {
    const std::string path = m_folder.Path("level.map");
    WriteTextFile(path, "3|2|\n01|02|03|\n04|05|06|\n");
    CCommandLineInfo info;
    m_app.ParseCommandLine(info, {path});

    ASSERT_TRUE(m_app.ProcessShellCommand(info));

    TestDocument& doc = Doc();
    EXPECT_EQ(doc.m_loads, 1);
    EXPECT_EQ(doc.GetTitle(), "level.map");
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(m_view->m_updates, std::vector<std::string>{"level.map"});
    EXPECT_EQ(RecentFiles(), std::vector<std::string>{path});
    // The file must come through the opening byte for byte, as nothing may be written back.
    EXPECT_EQ(ReadTextFile(path), "3|2|\n01|02|03|\n04|05|06|\n");
}

TEST_F(LifecycleTest, AnEmptyFileOpensWithoutSerializing) {
    WriteTextFile(m_folder.Path("empty.map"), "");
    // A file of no bytes never reaches the loading step, yet it still becomes the current document
    // and gives it its title.
    ASSERT_NE(m_app.OpenDocumentFile(m_folder.Path("empty.map")), nullptr);
    EXPECT_EQ(Doc().m_loads, 0);
    EXPECT_EQ(Doc().GetTitle(), "empty.map");
}

TEST_F(LifecycleTest, ARelativePathIsStoredInFull) {
    WriteTextFile(m_folder.Path("level.map"), "1|1|\n01|\n");
    ::mkdir(m_folder.Path("sub").c_str(), 0755);
    // The current folder belongs to the whole process. It is put back before the checks, because
    // an ASSERT that leaves early would move the later tests too.
    const std::string here = std::filesystem::current_path().string();
    std::filesystem::current_path(m_folder.Path());
    CDocument* doc = m_app.OpenDocumentFile("./sub/../level.map");
    std::filesystem::current_path(here);

    ASSERT_NE(doc, nullptr);
    // The expected path is made canonical since the temporary folder may itself be reached through
    // a link.
    EXPECT_EQ(doc->GetPathName(), std::filesystem::canonical(m_folder.Path("level.map")).string());
    EXPECT_EQ(doc->GetTitle(), "level.map");
}

TEST_F(LifecycleTest, AFileThatCannotBeOpenedIsReportedAndTheProgramDoesNotStart) {
    ::mkdir(m_folder.Path("folder").c_str(), 0755);
    // A missing file and a folder fail for different reasons, and the user gets a different text
    // for each.
    const std::pair<std::string, std::string> cases[] = {
        {m_folder.Path("missing.map"), m_folder.Path("missing.map") + " was not found."},
        {m_folder.Path("folder"), "Access to " + m_folder.Path("folder") + " was denied."},
    };
    for (const auto& [path, message] : cases) {
        m_user.m_messages.clear();
        CCommandLineInfo info;
        m_app.ParseCommandLine(info, {path});
        EXPECT_FALSE(m_app.ProcessShellCommand(info));
        EXPECT_EQ(m_user.MessageTexts(), std::vector<std::string>{message});
        EXPECT_TRUE(RecentFiles().empty());
        // Nothing is left that would ask about saving on the way out.
        EXPECT_TRUE(m_app.SaveAllModified());
    }
}

TEST_F(LifecycleTest, AFailedOpenIntoAnExistingDocumentKeepsItsChanges) {
    TestDocument& doc = SavedAndChanged("level.map");
    // No gives up the changes, but only in favour of a document that opens. As the open fails, the
    // changed one has to stay as it was.
    m_user.m_answers.push_back(Answer::No);
    EXPECT_EQ(m_app.OpenDocumentFile(m_folder.Path("missing.map")), nullptr);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), m_folder.Path("level.map"));
}

TEST_F(LifecycleTest, ClosingAsksThroughTheSavePrompt) {
    TestDocument& doc = SavedAndChanged("level.map");
    // The answers are used from the front: the first call gets Cancel and returns false, the
    // second gets No and returns true. No does not clear the changes, so closing asks again and
    // needs one more answer below.
    m_user.m_answers = {Answer::Cancel, Answer::No};
    EXPECT_FALSE(m_app.SaveAllModified());
    EXPECT_TRUE(m_app.SaveAllModified());
    EXPECT_EQ(m_user.m_questions.size(), 2u);

    m_user.m_answers = {Answer::No};
    EXPECT_TRUE(doc.DispatchCommand(ID_FILE_CLOSE));
    EXPECT_EQ(m_view->m_closed, 1);
}

TEST_F(LifecycleTest, ObserversHearTitlesUntilTheyLeave) {
    TestDocument& doc = StartNew();
    RecordingView second(doc);
    doc.AddObserver(&second);
    // Adding the same observer twice must not make it hear each title twice, and one removal must
    // be enough to silence it.
    doc.AddObserver(&second);
    doc.SetTitle("one");
    doc.RemoveObserver(&second);
    doc.SetTitle("two");

    EXPECT_EQ(second.m_titles, std::vector<std::string>{"one"});
    EXPECT_EQ(m_view->m_titles.back(), "two");
}

TEST_F(LifecycleTest, WithNobodyToAskChangesAreKept) {
    TestDocument& doc = SavedAndChanged("level.map");
    // Without dialogs nobody can agree to lose the changes, so SaveModified returns false and its
    // caller has to stop.
    m_app.SetUserDialogs(nullptr);
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_FALSE(doc.DoSave({}));
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
