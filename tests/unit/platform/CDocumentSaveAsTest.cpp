// The Save As dialog's filters: the framework's "All Files (*.*)" first and chosen at first,
// then the document's own; the filter chosen reaches the save, gives a bare name its extension,
// and a save's check may send the user back to the dialog on another filter.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"

namespace {

using Filter = IUserDialogs::FileFilter;

const std::vector<Filter> kOwnFilters = {
    {"Text (*.txt)", "*.txt"}, {"Either (*.one *.two)", "*.one;*.two"}, {"Anything (*)", "*"}};

class SaveAsTest : public DocumentTest {
protected:
    TestDocument& StartWithFilters() {
        TestDocument& doc = StartNew();
        doc.SetSaveAsFilters([] { return kOwnFilters; });
        return doc;
    }
};

TEST_F(SaveAsTest, AllFilesComesFirstAndIsChosenThenTheDocumentsOwnInOrder) {
    TestDocument& doc = StartWithFilters();
    m_user.m_saveAsAnswers.push_back(std::nullopt);
    doc.OnFileSaveAs();
    ASSERT_EQ(m_user.m_saveAsRequests.size(), 1u);
    const IUserDialogs::SaveAsRequest& request = m_user.m_saveAsRequests[0];
    ASSERT_EQ(request.filters.size(), 4u);
    EXPECT_EQ(request.filters[0].name, "All Files (*.*)");
    EXPECT_EQ(request.filters[0].pattern, "*.*");
    for (std::size_t i = 0; i < kOwnFilters.size(); ++i) {
        EXPECT_EQ(request.filters[i + 1].name, kOwnFilters[i].name);
        EXPECT_EQ(request.filters[i + 1].pattern, kOwnFilters[i].pattern);
    }
    EXPECT_EQ(request.selectedFilter, 0u);
    EXPECT_EQ(request.proposedName, "Untitled");
}

// A bare name takes the first extension of a filter that names one; a name with a dot of its
// own, All Files and a filter of no extension leave it as typed. The save sees which of the
// document's filters was chosen.
TEST_F(SaveAsTest, TheFilterChosenReachesTheSaveAndGivesABareNameItsExtension) {
    const struct {
        const char* typed;
        std::size_t filter;
        const char* written;
        std::optional<std::size_t> seen;
    } cases[] = {
        {"level", 0, "level", std::nullopt}, {"level", 1, "level.txt", 0},
        {"level", 2, "level.one", 1},        {"level.v2", 1, "level.v2", 0},
        {"level.two", 2, "level.two", 1},    {"level", 3, "level", 2},
        {"地图", 1, "地图.txt", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + std::string(" in filter ") + std::to_string(c.filter));
        TestDocument& doc = StartWithFilters();
        doc.m_filtersWritten.clear();
        m_user.m_saveAsAnswers.push_back(m_folder.Path(c.typed));
        m_user.m_saveAsFilters.push_back(c.filter);
        doc.OnFileSaveAs();
        EXPECT_EQ(doc.GetPathName(), m_folder.Path(c.written));
        EXPECT_TRUE(FileExists(m_folder.Path(c.written)));
        EXPECT_EQ(doc.m_filtersWritten, (std::vector<std::optional<std::size_t>>{c.seen}));
        EXPECT_FALSE(doc.ChosenSaveAsFilter()) << "known only during the save";

        // Save writes the same file again, with no filter chosen.
        doc.m_filtersWritten.clear();
        doc.OnFileSave();
        EXPECT_EQ(doc.m_filtersWritten, (std::vector<std::optional<std::size_t>>{std::nullopt}));
        ::unlink(m_folder.Path(c.written).c_str());
    }
}

// The check turns the first save into a Save As on the second filter with a name of its own;
// the second save goes on, and the document takes the second name. Cancelling that dialog
// ends the save with nothing written.
TEST_F(SaveAsTest, ACheckMaySendTheUserBackToTheDialogOnAnotherFilter) {
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered" : "cancelled");
        TestDocument& doc = StartWithFilters();
        doc.SetModifiedFlag(true);
        int checks = 0;
        doc.m_saveCheck = [&](TestDocument& checked, const std::string& path) {
            if (++checks > 1) return true;
            checked.SaveAsInstead(1, path + ".instead");
            return false;
        };
        ClearRecords();
        m_user.m_saveAsAnswers.push_back(m_folder.Path("first.txt"));
        m_user.m_saveAsAnswers.push_back(answered ? std::optional(m_folder.Path("second"))
                                                  : std::nullopt);
        doc.OnFileSaveAs();

        ASSERT_EQ(m_user.m_saveAsRequests.size(), 2u);
        EXPECT_EQ(m_user.m_saveAsRequests[1].selectedFilter, 2u);
        EXPECT_EQ(m_user.m_saveAsRequests[1].proposedName, m_folder.Path("first.txt.instead"));
        EXPECT_EQ(checks, answered ? 2 : 1);
        if (answered) {
            EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"second.one"}));
            EXPECT_EQ(doc.GetPathName(), m_folder.Path("second.one"));
            EXPECT_EQ(doc.m_filtersWritten.back(), std::optional<std::size_t>(1));
            EXPECT_FALSE(doc.IsModified());
        } else {
            EXPECT_TRUE(m_folder.Names().empty());
            EXPECT_TRUE(doc.GetPathName().empty());
            EXPECT_TRUE(doc.IsModified());
        }
        ::unlink(m_folder.Path("second.one").c_str());
    }
}

// Save of a named file may be sent to the dialog too: the close prompt's Yes then goes on once
// the other file is written.
TEST_F(SaveAsTest, ASaveWithoutTheDialogMayBeSentToItAndTheClosePromptGoesOn) {
    TestDocument& doc = SavedAndChanged("level.txt");
    doc.SetSaveAsFilters([] { return kOwnFilters; });
    doc.m_saveCheck = [](TestDocument& checked, const std::string& path) {
        if (path != checked.GetPathName()) return true;
        checked.SaveAsInstead(0, "other");
        return false;
    };
    m_user.m_answers.push_back(IUserDialogs::Answer::Yes);
    m_user.m_saveAsAnswers.push_back(m_folder.Path("other"));
    EXPECT_TRUE(doc.SaveModified());
    ASSERT_EQ(m_user.m_saveAsRequests.size(), 1u);
    EXPECT_EQ(m_user.m_saveAsRequests[0].selectedFilter, 1u);
    EXPECT_EQ(doc.GetPathName(), m_folder.Path("other.txt"));
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
