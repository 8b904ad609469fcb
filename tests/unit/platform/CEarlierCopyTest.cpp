#include "CEarlierCopy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

class EarlierCopyTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.IsValid() && m_state.IsValid()); }

    // Keeps the file's contents as a save in place does, then lets go of the copy as a writer
    // that dies does: its files stay, nobody holds them.
    std::string KeepAndDie(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::optional<CEarlierCopy> copy;
        EXPECT_EQ(CEarlierCopy::Keep(m_copies, path, fd, copy), 0);
        ::close(fd);
        return copy ? copy->Path() : std::string();
    }

    TempFolder m_folder;
    TempFolder m_state;
    std::string m_copies = m_state.Path("org/app");
};

// Each copy is named after its file and records its absolute path, so that two files of one
// name stay apart and a file reached through a link or a relative path finds its copy.
TEST_F(EarlierCopyTest, ACopyIsNamedAfterItsFileAndFoundByAnyPathToIt) {
    ::mkdir(m_folder.Path("a").c_str(), 0755);
    ::mkdir(m_folder.Path("b").c_str(), 0755);
    WriteTextFile(m_folder.Path("a/地图.map"), "first");
    WriteTextFile(m_folder.Path("b/地图.map"), "second");
    ASSERT_EQ(::symlink("a", m_folder.Path("link").c_str()), 0);
    const std::string first = KeepAndDie(m_folder.Path("a/地图.map"));
    const std::string second = KeepAndDie(m_folder.Path("link/../b/地图.map"));

    EXPECT_EQ(first.rfind(m_copies + "/地图.map.", 0), 0u) << first;
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadTextFile(first), "first");
    EXPECT_EQ(ReadTextFile(second), "second");
    EXPECT_EQ(CEarlierCopy::CopiesOf(m_copies, m_folder.Path("link/地图.map")),
              std::vector<std::string>{first});
    EXPECT_EQ(CEarlierCopy::CopiesOf(m_copies, m_folder.Path("b/地图.map")),
              std::vector<std::string>{second});
    EXPECT_TRUE(CEarlierCopy::CopiesOf(m_copies, m_folder.Path("a/other.map")).empty());
    EXPECT_TRUE(
        CEarlierCopy::CopiesOf(m_state.Path("nowhere"), m_folder.Path("a/地图.map")).empty());
    EXPECT_EQ(FileMode(first), 0600u);
    EXPECT_EQ(FileMode(m_copies), 0700u);
}

// A writer that died while copying, or while removing its copy, leaves a record without a
// whole copy: nothing to offer, and removed by the next search.
TEST_F(EarlierCopyTest, WhatADyingWriterLeftBeforeItsCopyWasWholeIsRemoved) {
    WriteTextFile(m_folder.Path("map.txt"), "earlier");
    const std::string whole = KeepAndDie(m_folder.Path("map.txt"));
    const std::string copying = KeepAndDie(m_folder.Path("map.txt"));
    const std::string removing = KeepAndDie(m_folder.Path("map.txt"));
    const std::string stem = copying.substr(0, copying.size() - std::string(".earlier").size());
    ASSERT_EQ(::rename(copying.c_str(), (stem + ".part").c_str()), 0);
    ASSERT_EQ(::unlink(removing.c_str()), 0);

    std::vector<CEarlierCopy> left = CEarlierCopy::ClaimAbandoned(m_copies);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Path(), whole);
    const std::string name = whole.substr(m_copies.size() + 1);
    const std::string record =
        name.substr(0, name.size() - std::string(".earlier").size()) + ".target";
    EXPECT_EQ(NamesIn(m_copies), (std::set<std::string>{name, record}));
    EXPECT_EQ(ReadTextFile(m_copies + "/" + record), m_folder.Path("map.txt"));
}

// Put back over the file, even when it was removed since; the copy stays until discarded.
TEST_F(EarlierCopyTest, PutBackWritesTheEarlierContentsOverTheFileOrMakesItAgain) {
    const std::string path = m_folder.Path("map.txt");
    WriteTextFile(path, "earlier contents");
    KeepAndDie(path);
    const char* const nows[] = {"new text that is longer than the earlier one", "cut", nullptr};
    for (const char* now : nows) {
        SCOPED_TRACE(now ? now : "removed");
        if (now) WriteTextFile(path, now);
        if (!now) ::unlink(path.c_str());
        std::vector<CEarlierCopy> left = CEarlierCopy::ClaimAbandoned(m_copies);
        ASSERT_EQ(left.size(), 1u);
        ASSERT_EQ(left[0].PutBack(), 0);
        EXPECT_EQ(ReadTextFile(path), "earlier contents");
        EXPECT_EQ(ReadTextFile(left[0].Path()), "earlier contents");
    }
    // A held copy is claimed by nobody else; one put aside by a dead writer, once.
    std::vector<CEarlierCopy> held = CEarlierCopy::ClaimAbandoned(m_copies);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(CEarlierCopy::ClaimAbandoned(m_copies).empty());
    held[0].Discard();
    EXPECT_EQ(NamesIn(m_copies), std::set<std::string>{});
}

}  // namespace
