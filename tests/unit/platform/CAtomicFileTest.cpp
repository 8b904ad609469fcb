#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "TempFolder.h"
#include "platform/base/CAtomicFile.h"

namespace {

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.IsValid()); }
    TempFolder m_folder;
};

int WriteText(CAtomicFile& file, const std::string& text) {
    return file.Write(text.data(), text.size());
}

TEST_F(AtomicFileTest, CommitReplacesTheFileAndKeepsItsPermissions) {
    const std::string path = m_folder.Path("map.txt");
    WriteTextFile(path, "old contents that are longer");
    ::chmod(path.c_str(), 0640);

    CAtomicFile file;
    ASSERT_EQ(file.Open(path), 0);
    ASSERT_EQ(WriteText(file, "new"), 0);
    EXPECT_EQ(ReadTextFile(path), "old contents that are longer");
    ASSERT_EQ(file.Commit(), 0);

    EXPECT_EQ(ReadTextFile(path), "new");
    EXPECT_EQ(FileMode(path), 0640u);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"map.txt"});
}

TEST_F(AtomicFileTest, ANewFileGetsTheUsualPermissions) {
    const mode_t mask = ::umask(022);
    {
        CAtomicFile file;
        ASSERT_EQ(file.Open(m_folder.Path("fresh.txt")), 0);
        ASSERT_EQ(file.Commit(), 0);
    }
    ::umask(mask);
    EXPECT_EQ(FileMode(m_folder.Path("fresh.txt")), 0644u);
    EXPECT_EQ(ReadTextFile(m_folder.Path("fresh.txt")), "");
}

TEST_F(AtomicFileTest, AbandonedOrUncommittedWritesLeaveNoTrace) {
    const std::string path = m_folder.Path("map.txt");
    WriteTextFile(path, "keep me");
    {
        CAtomicFile file;
        ASSERT_EQ(file.Open(path), 0);
        WriteText(file, "half");
        file.Abandon();
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.Commit(), EBADF);
    }
    {
        CAtomicFile file;
        ASSERT_EQ(file.Open(path), 0);
        WriteText(file, "half");
    }
    EXPECT_EQ(ReadTextFile(path), "keep me");
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"map.txt"});
}

TEST_F(AtomicFileTest, RefusesTargetsThatAreNoWritableFile) {
    ::mkdir(m_folder.Path("folder").c_str(), 0755);
    WriteTextFile(m_folder.Path("locked"), "locked");
    ::chmod(m_folder.Path("locked").c_str(), 0444);
    WriteTextFile(m_folder.Path("file"), "");
    const std::pair<std::string, int> cases[] = {
        {m_folder.Path("folder"), EISDIR},
        {m_folder.Path("locked"), EACCES},
        {"/dev/null", EACCES},
        {m_folder.Path("missing/map.txt"), ENOENT},
        {m_folder.Path("file/map.txt"), ENOTDIR},
        {"", EINVAL},
    };
    for (const auto& [path, error] : cases) {
        CAtomicFile file;
        EXPECT_EQ(file.Open(path), error) << path;
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(ReadTextFile(m_folder.Path("locked")), "locked");
    EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"file", "folder", "locked"}));
}

TEST_F(AtomicFileTest, ALinkStaysALinkAndItsFileIsReplaced) {
    ::mkdir(m_folder.Path("real").c_str(), 0755);
    const std::string real = m_folder.Path("real/map.txt");
    WriteTextFile(real, "old");
    ASSERT_EQ(::symlink(real.c_str(), m_folder.Path("link.txt").c_str()), 0);

    CAtomicFile file;
    ASSERT_EQ(file.Open(m_folder.Path("link.txt")), 0);
    WriteText(file, "new");
    ASSERT_EQ(file.Commit(), 0);

    struct stat status {};
    ASSERT_EQ(::lstat(m_folder.Path("link.txt").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(ReadTextFile(real), "new");
}

TEST_F(AtomicFileTest, AWriteTheSystemRefusesIsReportedAndLeavesTheOldFile) {
    const std::string path = m_folder.Path("map.txt");
    WriteTextFile(path, "old");
    // A file size limit makes the kernel refuse the write halfway, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    CAtomicFile file;
    int openError = file.Open(path);
    int writeError = WriteText(file, std::string(10000, 'x'));
    file.Abandon();

    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(openError, 0);
    EXPECT_EQ(writeError, EFBIG);
    EXPECT_EQ(ReadTextFile(path), "old");
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"map.txt"});
}

}  // namespace
