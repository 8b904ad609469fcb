// Two editors of one file: each document remembers the version of the file it read or wrote,
// and a save over a file that another program changed since asks before it writes over it.

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"

namespace {

using Answer = IUserDialogs::Answer;

class DiskFileTest : public DocumentTest {
protected:
    // The program's document and a second one, as another editor holds it, open one file.
    void SetUp() override {
        DocumentTest::SetUp();
        m_path = m_folder.Path("shared.map");
        WriteTextFile(m_path, "1|1|\n01|\n");
        ASSERT_NE(m_app.OpenDocumentFile(m_path), nullptr);
        ASSERT_TRUE(m_other.OnOpenDocument(m_path));
        m_other.SetPathName(m_path, false);
    }

    // The document's contents changed to text, then Save.
    static bool SaveText(TestDocument& doc, const std::string& text) {
        doc.m_text = text;
        doc.SetModifiedFlag(true);
        return doc.DoFileSave();
    }

    static std::string QuestionAbout(const std::string& path) {
        return path +
               " has been changed by another program since it was opened or saved.\n"
               "Do you want to overwrite it?";
    }
    std::string Question() const { return QuestionAbout(m_path); }

    TestDocument m_other;
    std::string m_path;
};

TEST_F(DiskFileTest, TheSecondSaveAsksAndNoLeavesTheFirstOnesFile) {
    ASSERT_TRUE(SaveText(Doc(), "first"));
    EXPECT_TRUE(m_user.m_questions.empty()) << "the file was as the document read it";

    m_user.m_answers.push_back(Answer::No);
    EXPECT_FALSE(SaveText(m_other, "second"));
    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{Question()});
    EXPECT_EQ(ReadTextFile(m_path), "first");
    EXPECT_TRUE(m_other.IsModified());
    EXPECT_EQ(m_other.GetPathName(), m_path);
    EXPECT_TRUE(m_user.m_messages.empty());
    EXPECT_TRUE(m_user.m_saveAsRequests.empty());
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"shared.map"});

    m_user.m_answers.push_back(Answer::Yes);
    EXPECT_TRUE(SaveText(m_other, "second"));
    EXPECT_EQ(ReadTextFile(m_path), "second");
    EXPECT_FALSE(m_other.IsModified());

    // The second wrote last: its next save goes without a question, the first one's asks.
    EXPECT_TRUE(SaveText(m_other, "second again"));
    EXPECT_EQ(m_user.m_questions.size(), 2u);
    m_user.m_answers.push_back(Answer::No);
    EXPECT_FALSE(SaveText(Doc(), "first again"));
    EXPECT_EQ(m_user.m_questions.size(), 3u);
    EXPECT_EQ(ReadTextFile(m_path), "second again");
    EXPECT_EQ(m_user.m_unscripted, 0);
}

TEST_F(DiskFileTest, AFileLeftAsTheDocumentReadOrWroteItIsSavedWithoutAQuestion) {
    EXPECT_TRUE(SaveText(Doc(), "once"));
    EXPECT_TRUE(SaveText(Doc(), "twice"));
    m_user.m_saveAsAnswers.push_back(m_path);
    Doc().OnFileSaveAs();  // the same file chosen again
    EXPECT_TRUE(m_user.m_questions.empty());
    EXPECT_EQ(ReadTextFile(m_path), Doc().m_text);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(DiskFileTest, EachWayAnotherProgramChangesTheFileIsTold) {
    const std::vector<std::pair<const char*, void (*)(const std::string&)>> changes = {
        {"a new file with the same bytes put in its place",
         [](const std::string& path) {
             const std::string written = path + ".new";
             WriteTextFile(written, ReadTextFile(path));
             ASSERT_EQ(std::rename(written.c_str(), path.c_str()), 0);
         }},
        {"rewritten in place", [](const std::string& path) { WriteTextFile(path, "other"); }},
        {"only its time changed, by a nanosecond",
         [](const std::string& path) {
             struct stat status {};
             ASSERT_EQ(::stat(path.c_str(), &status), 0);
             timespec times[2] = {status.st_atim, status.st_mtim};
             times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const std::string path = m_folder.Path(std::string(name) + ".map");
        m_user.m_saveAsAnswers.push_back(path);
        Doc().OnFileSaveAs();
        change(path);
        const std::string before = ReadTextFile(path);
        m_user.m_questions.clear();
        m_user.m_answers.push_back(Answer::No);

        EXPECT_FALSE(SaveText(Doc(), "mine again"));

        EXPECT_EQ(m_user.m_questions, std::vector<std::string>{QuestionAbout(path)});
        EXPECT_EQ(ReadTextFile(path), before);
        EXPECT_TRUE(Doc().IsModified());
    }
}

// Only the file the document read or wrote is watched: another file chosen in Save As is
// written as ever, and is the one watched from then on.
TEST_F(DiskFileTest, SaveAsToAnotherFileIsNotAskedAndThatFileIsWatchedFromThenOn) {
    ASSERT_TRUE(SaveText(m_other, "theirs"));
    const std::string copy = m_folder.Path("copy.map");
    WriteTextFile(copy, "an older copy");
    Doc().m_text = "mine";
    m_user.m_saveAsAnswers.push_back(copy);
    Doc().OnFileSaveAs();
    EXPECT_TRUE(m_user.m_questions.empty());
    EXPECT_EQ(ReadTextFile(copy), "mine");
    EXPECT_EQ(ReadTextFile(m_path), "theirs");
    EXPECT_TRUE(SaveText(Doc(), "mine again"));
    EXPECT_TRUE(m_user.m_questions.empty());

    // Choosing the watched file in Save As after it changed asks as Save does.
    WriteTextFile(copy, "changed elsewhere");
    m_user.m_saveAsAnswers.push_back(copy);
    m_user.m_answers.push_back(Answer::No);
    Doc().OnFileSaveAs();
    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{QuestionAbout(copy)});
    EXPECT_EQ(ReadTextFile(copy), "changed elsewhere");
}

// A file that is gone is not changed but missing: Save asks for a name as ever, and the same
// name chosen writes it anew without a question.
TEST_F(DiskFileTest, AFileThatIsGoneIsSavedAsEver) {
    ASSERT_EQ(std::remove(m_path.c_str()), 0);
    m_user.m_saveAsAnswers.push_back(m_path);
    EXPECT_TRUE(SaveText(Doc(), "mine"));
    EXPECT_EQ(m_user.m_saveAsRequests.size(), 1u);
    EXPECT_TRUE(m_user.m_questions.empty());
    EXPECT_EQ(ReadTextFile(m_path), "mine");
}

// Closing: Yes to the save prompt, then No to writing over the changed file, stops the close.
TEST_F(DiskFileTest, NoToWritingOverTheChangedFileStopsTheClose) {
    ASSERT_TRUE(SaveText(m_other, "theirs"));
    Doc().SetModifiedFlag(true);
    m_user.m_answers = {Answer::Yes, Answer::No};
    EXPECT_FALSE(Doc().SaveModified());
    EXPECT_EQ(m_user.m_questions.size(), 2u);
    EXPECT_EQ(m_user.m_questions.back(), Question());
    EXPECT_EQ(ReadTextFile(m_path), "theirs");
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DiskFileTest, TheProgramMayAskInItsOwnWords) {
    ASSERT_TRUE(SaveText(m_other, "theirs"));
    Doc().SetChangedFileQuestion([](const std::string& path) { return "changed: " + path; });
    m_user.m_answers.push_back(Answer::No);
    SaveText(Doc(), "mine");
    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{"changed: " + m_path});
}

// The file goes with the document's name: the new-document step forgets both, and a name given
// back brings the file back, so that the next save asks again.
TEST_F(DiskFileTest, TheNewDocumentStepForgetsTheFileAndARestoredNameBringsItBack) {
    const CDocument::Name name = Doc().GetName();
    ASSERT_TRUE(Doc().GetDiskFile());
    Doc().OnNewDocument();
    EXPECT_FALSE(Doc().GetDiskFile());
    Doc().RestoreName(name);
    ASSERT_TRUE(Doc().GetDiskFile());
    EXPECT_EQ(Doc().GetDiskFile()->pathName, m_path);

    ASSERT_TRUE(SaveText(m_other, "theirs"));
    m_user.m_answers.push_back(Answer::No);
    EXPECT_FALSE(SaveText(Doc(), "mine"));
    EXPECT_EQ(m_user.m_questions, std::vector<std::string>{Question()});
}

}  // namespace
