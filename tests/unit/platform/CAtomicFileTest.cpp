#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "CAtomicFile.h"
#include "CEarlierCopy.h"
#include "FileSizeLimit.h"
#include "FolderRefusingNewFiles.h"
#include "TempFolder.h"

namespace {

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.IsValid() && m_state.IsValid()); }
    // Where a rewrite in place keeps the earlier contents, made by the first one.
    std::string CopyFolder() const { return m_state.Path("copies"); }
    TempFolder m_folder;
    TempFolder m_state;
};

int WriteText(CAtomicFile& file, const std::string& text) {
    return file.Write(text.data(), text.size());
}

// stat follows links, so a link yields the inode of its file. If stat fails the zeroed struct
// makes the result 0.
ino_t Inode(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_ino;
}

bool IsLink(const std::string& path) {
    struct stat status {};
    // lstat looks at the link itself, where stat would report on the file behind it. A path that
    // does not exist counts as no link.
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Whether the folder's file system can hold a file that has no name yet.
bool TakesUnnamedFiles(const std::string& folder) {
    // Tried out rather than looked up, since support depends on the file system. The probe never
    // gets a name, so closing it is all the cleanup needed. An open that fails for another reason
    // also counts as no support.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Opens files as the system does, except that a file without a name is refused with cause.
CAtomicFile::OpenFunction RefusingUnnamedFiles(int cause) {
    // The cause is captured by value because the returned function is called after this one has
    // ended.
    return [=](const std::string& path, int flags, mode_t mode) {
        // O_TMPFILE shares a bit with O_DIRECTORY on Linux, so the whole mask has to match; a test
        // for any common bit would also refuse the plain opening of a folder. Failure is a
        // negative errno, for instance -EINVAL, which keeps it apart from a file descriptor.
        if ((flags & O_TMPFILE) == O_TMPFILE) return -cause;
        return CAtomicFile::OpenWithTheSystem(path, flags, mode);
    };
}

// The old text has 28 characters and the new one 3, so a target overwritten without being cut
// would show a leftover tail. Mode 0640 differs from the 0644 a new file gets under the common
// umask, so finding it afterwards shows that it was carried over.
TEST_F(AtomicFileTest, CommitReplacesTheFileAndKeepsItsPermissions) {
    const std::string path = m_folder.Path("map.txt");
    WriteTextFile(path, "old contents that are longer");
    ::chmod(path.c_str(), 0640);

    CAtomicFile file;
    ASSERT_EQ(file.Open(path), 0);
    ASSERT_EQ(WriteText(file, "new"), 0);
    // Bytes already written must not show under the target's name until Commit.
    EXPECT_EQ(ReadTextFile(path), "old contents that are longer");
    // On other file systems a hidden file stands beside the target at this point, so the check
    // would fail there for no good reason.
    if (TakesUnnamedFiles(m_folder.Path())) {
        EXPECT_EQ(m_folder.Names(), std::set<std::string>{"map.txt"}) << "no name before commit";
    }
    ASSERT_EQ(file.Commit(), 0);

    EXPECT_EQ(ReadTextFile(path), "new");
    EXPECT_EQ(FileMode(path), 0640u);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"map.txt"});
}

TEST_F(AtomicFileTest, ANewFileGetsTheUsualPermissions) {
    // The umask belongs to the whole process and varies with whoever starts the tests, so it is
    // fixed here: 0666 without the bits of 022 gives 0644.
    const mode_t mask = ::umask(022);
    {
        CAtomicFile file;
        ASSERT_EQ(file.Open(m_folder.Path("fresh.txt")), 0);
        // Committing without a single Write is valid and yields an empty file.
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
        // Abandon closes the file for good, so a late Commit answers EBADF and leaves the target
        // alone.
        EXPECT_EQ(file.Commit(), EBADF);
    }
    {
        // The second round calls neither Commit nor Abandon. The destructor has to drop the
        // half-written data by itself.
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
    // A replacement by renaming needs permission on the folder only, so Open has to look at the
    // target itself to refuse a file with mode 0444. The device is refused although it can be
    // written, because a commit would put an ordinary file in its place. The remaining rows are a
    // folder, two unusable parents and an empty path.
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
    // A refused Open must not leave a temporary file either, so just the three names made above
    // may be there.
    EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"file", "folder", "locked"}));
}

// A link is followed to its file whether that file exists or not, so a dangling link gets its
// file created rather than being replaced by one. A relative link is read from its own folder.
TEST_F(AtomicFileTest, ALinkStaysALinkAndItsFileIsReplacedOrCreated) {
    ::mkdir(m_folder.Path("real").c_str(), 0755);
    ::mkdir(m_folder.Path("links").c_str(), 0755);
    // pointsTo is the text stored in the link, file is where following it must end, and exists
    // tells whether that file is written before the save.
    struct Case {
        const char* name;
        std::string pointsTo;
        std::string file;
        bool exists;
    };
    const Case cases[] = {
        {"absolute", m_folder.Path("real/a.txt"), m_folder.Path("real/a.txt"), true},
        {"relative", "../real/b.txt", m_folder.Path("real/b.txt"), true},
        {"dangling absolute", m_folder.Path("real/c.txt"), m_folder.Path("real/c.txt"), false},
        {"dangling relative", "../real/d.txt", m_folder.Path("real/d.txt"), false},
        // links/e.txt -> chain.txt -> ../real/e.txt, each read from the folder of its link.
        {"chain", "chain.txt", m_folder.Path("real/e.txt"), false},
    };
    // The middle link of the chain has to be there first, since the loop creates one link per case
    // and the last of them points to it.
    ASSERT_EQ(::symlink("../real/e.txt", m_folder.Path("links/chain.txt").c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.exists) WriteTextFile(c.file, "old");
        // The link takes the last part of the file's path: real/a.txt is reached through
        // links/a.txt.
        const std::string link = m_folder.Path("links/") + c.file.substr(c.file.rfind('/') + 1);
        ASSERT_EQ(::symlink(c.pointsTo.c_str(), link.c_str()), 0);

        CAtomicFile file;
        ASSERT_EQ(file.Open(link), 0);
        ASSERT_EQ(WriteText(file, "new"), 0);
        ASSERT_EQ(file.Commit(), 0);

        EXPECT_TRUE(IsLink(link));
        EXPECT_EQ(ReadTextFile(c.file), "new");
    }
    // Following e.txt passes through this link, and it must survive as well as the first one.
    EXPECT_TRUE(IsLink(m_folder.Path("links/chain.txt")));
    EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"links", "real"}));
}

TEST_F(AtomicFileTest, ALoopOfLinksIsRefusedAndNothingIsWritten) {
    // Two links point at each other, one by a relative and one by an absolute path, and a third
    // points at itself. Neither way of writing the path may hide the circle.
    ASSERT_EQ(::symlink("b.txt", m_folder.Path("a.txt").c_str()), 0);
    ASSERT_EQ(::symlink(m_folder.Path("a.txt").c_str(), m_folder.Path("b.txt").c_str()), 0);
    ASSERT_EQ(::symlink("self.txt", m_folder.Path("self.txt").c_str()), 0);
    for (const char* name : {"a.txt", "self.txt"}) {
        SCOPED_TRACE(name);
        CAtomicFile file;
        // Open has to give up with ELOOP instead of going round for ever or putting a file in the
        // place of a link.
        EXPECT_EQ(file.Open(m_folder.Path(name)), ELOOP);
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_TRUE(IsLink(m_folder.Path("a.txt")));
    EXPECT_TRUE(IsLink(m_folder.Path("b.txt")));
    EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"a.txt", "b.txt", "self.txt"}));
}

// The writer is killed before it commits, as by kill -9 during a save: the folder holds what it
// held before, byte for byte, and no temporary file.
TEST_F(AtomicFileTest, ASaveKilledHalfwayLeavesNothingBehind) {
    // SIGKILL lets no cleanup run, so a hidden file with a name would stay behind. Only a file
    // without a name disappears together with its process.
    if (!TakesUnnamedFiles(m_folder.Path())) GTEST_SKIP() << "no unnamed files on this file system";
    const std::string path = m_folder.Path("map.txt");
    const std::string old = "old contents\r\n" + std::string(5000, 'o');
    WriteTextFile(path, old);
    // The second target does not exist yet, and after the kill its name must still be absent.
    for (const std::string& target : {path, m_folder.Path("new.txt")}) {
        SCOPED_TRACE(target);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves by _exit or by the signal and never returns from the test, so the
        // cleanup of the fixture and its folder happens in the parent alone.
        if (child == 0) {
            CAtomicFile file;
            if (file.Open(target) != 0 || WriteText(file, std::string(3000, 'n')) != 0) _exit(1);
            ::kill(::getpid(), SIGKILL);
            // Reached only if the signal did not end the process. The parent then sees exit code
            // 2, while 1 stands for a failed Open or Write.
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_EQ(ReadTextFile(path), old);
        EXPECT_EQ(m_folder.Names(), std::set<std::string>{"map.txt"});
    }
}

// Where the file system has no unnamed files, the new contents go to a hidden file named after
// the target, with the same outcome once committed.
TEST_F(AtomicFileTest, WithoutUnnamedFilesAHiddenFileTakesTheNewContents) {
    const std::string path = m_folder.Path("map.txt");
    // Depending on kernel and file system, a missing O_TMPFILE shows up as any of these codes, and
    // each has to lead to the hidden file rather than to a failed Open.
    for (const int cause : {EOPNOTSUPP, EISDIR, EINVAL}) {
        SCOPED_TRACE(cause);
        WriteTextFile(path, "old contents");
        ::chmod(path.c_str(), 0640);
        CAtomicFile file(RefusingUnnamedFiles(cause));
        ASSERT_EQ(file.Open(path), 0);
        ASSERT_EQ(WriteText(file, "new"), 0);
        // Between Write and Commit the folder holds two names. Taking out the target leaves the
        // hidden one, whose full name the test cannot know beforehand.
        std::set<std::string> names = m_folder.Names();
        ASSERT_EQ(names.erase("map.txt"), 1u);
        ASSERT_EQ(names.size(), 1u);
        const std::string hidden = *names.begin();
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the name begins with this prefix.
        EXPECT_EQ(hidden.rfind(".map.txt.", 0), 0u) << hidden;
        EXPECT_EQ(ReadTextFile(m_folder.Path(hidden)), "new");
        EXPECT_EQ(ReadTextFile(path), "old contents");

        ASSERT_EQ(file.Commit(), 0);
        EXPECT_EQ(ReadTextFile(path), "new");
        EXPECT_EQ(FileMode(path), 0640u);
        EXPECT_EQ(m_folder.Names(), std::set<std::string>{"map.txt"});
    }
}

TEST_F(AtomicFileTest, AWriteTheSystemRefusesIsReportedAndLeavesTheOldFile) {
    const std::string path = m_folder.Path("map.txt");
    WriteTextFile(path, "old");
    // A file size limit makes the kernel refuse the write halfway, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Of the 10000 bytes written below, the first 4096 fit and the rest is refused, so the failure
    // comes with part of the data already out.
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    CAtomicFile file;
    // Results are only stored while the limit is in force. A failing ASSERT here would leave the
    // function and hand the small limit to the tests that follow.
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

// A shared folder: the file may be written, the folder takes no new file. The file is then
// rewritten in place, keeping its inode, permissions and links, and it stays whole until the
// first byte is written. Its earlier contents are kept aside from the open until the commit.
TEST_F(AtomicFileTest, AFolderRefusingNewFilesGetsTheFileRewrittenInPlace) {
    ::mkdir(m_folder.Path("real").c_str(), 0755);
    const std::string real = m_folder.Path("real/map.txt");
    const std::string link = m_folder.Path("link.txt");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    for (const int cause : {EACCES, EPERM}) {
        SCOPED_TRACE(cause);
        WriteTextFile(real, "old contents that are longer");
        ::chmod(real.c_str(), 0640);
        const ino_t inode = Inode(real);
        {
            CAtomicFile file(FolderRefusingNewFiles(cause));
            file.SetCopyFolder(CopyFolder());
            ASSERT_EQ(file.Open(link), 0);
            EXPECT_TRUE(file.WritesInPlace());
            file.Abandon();
            EXPECT_FALSE(file.TargetDamaged());
            EXPECT_EQ(ReadTextFile(real), "old contents that are longer");
            EXPECT_TRUE(CEarlierCopy::CopiesOf(CopyFolder(), real).empty());
        }
        CAtomicFile file(FolderRefusingNewFiles(cause));
        file.SetCopyFolder(CopyFolder());
        ASSERT_EQ(file.Open(link), 0);
        const std::vector<std::string> copies = CEarlierCopy::CopiesOf(CopyFolder(), real);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadTextFile(copies[0]), "old contents that are longer");
        ASSERT_EQ(WriteText(file, "new"), 0);
        ASSERT_EQ(WriteText(file, " text"), 0);
        ASSERT_EQ(file.Commit(), 0);
        EXPECT_FALSE(file.TargetDamaged());
        EXPECT_TRUE(NamesIn(CopyFolder()).empty()) << "the copy goes with the commit";

        EXPECT_EQ(ReadTextFile(real), "new text");
        EXPECT_EQ(Inode(real), inode);
        EXPECT_EQ(FileMode(real), 0640u);
        struct stat status {};
        ASSERT_EQ(::lstat(link.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode));
        EXPECT_EQ(m_folder.Names(), (std::set<std::string>{"link.txt", "real"}));
    }
    // Nothing written at all: the committed file is empty, as a new one would be.
    CAtomicFile file(FolderRefusingNewFiles(EACCES));
    file.SetCopyFolder(CopyFolder());
    ASSERT_EQ(file.Open(real), 0);
    ASSERT_EQ(file.Commit(), 0);
    EXPECT_EQ(ReadTextFile(real), "");
}

// Other causes would strike a rewrite too, once the old contents were gone; a missing file has
// nothing to rewrite; a file that cannot be opened either is the failure to report.
TEST_F(AtomicFileTest, OnlyAFolderDenyingNewFilesLeadsToARewriteAndOnlyItsFailureIsReported) {
    const std::string path = m_folder.Path("map.txt");
    WriteTextFile(path, "old");
    // newFileCause answers the attempt to create a file and existingFileCause the attempt to open
    // the one already there, where 0 lets it succeed.
    struct Case {
        const char* name;
        std::string target;
        int newFileCause;
        int existingFileCause;
        int expected;
    };
    // In the first two rows the existing file could be opened, yet the first error comes back and
    // no rewrite is tried. The last row has two different codes and so shows which one counts:
    // EPERM starts the rewrite, and its own ETXTBSY is reported.
    const Case cases[] = {
        {"disk full", path, ENOSPC, 0, ENOSPC},
        {"read-only file system", path, EROFS, 0, EROFS},
        {"no file to rewrite", m_folder.Path("new.txt"), EACCES, 0, EACCES},
        {"file refused as well", path, EACCES, EACCES, EACCES},
        {"file busy", path, EPERM, ETXTBSY, ETXTBSY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAtomicFile file(FolderRefusingNewFiles(c.newFileCause, c.existingFileCause));
        EXPECT_EQ(file.Open(c.target), c.expected);
        EXPECT_FALSE(file.IsOpen());
        // An Open that fails has cut nothing, so the file must not be called damaged.
        EXPECT_FALSE(file.TargetDamaged());
        EXPECT_EQ(file.Commit(), EBADF);
    }
    EXPECT_EQ(ReadTextFile(path), "old");
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"map.txt"});
}

// The system refuses a write halfway, as a full disk does: the earlier contents go back in.
TEST_F(AtomicFileTest, ARewriteInPlaceThatTheSystemCutsShortGetsTheEarlierContentsBack) {
    const std::string path = m_folder.Path("map.txt");
    WriteTextFile(path, "old");
    CAtomicFile file(FolderRefusingNewFiles(EACCES));
    file.SetCopyFolder(CopyFolder());
    ASSERT_EQ(file.Open(path), 0);
    int writeError = 0;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        writeError = WriteText(file, std::string(10000, 'x'));
    }
    EXPECT_EQ(writeError, EFBIG);
    EXPECT_EQ(ReadTextFile(path), std::string(4096, 'x')) << "cut short until given up";
    file.Abandon();
    EXPECT_FALSE(file.TargetDamaged());
    EXPECT_EQ(ReadTextFile(path), "old");
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"map.txt"});
    EXPECT_TRUE(NamesIn(CopyFolder()).empty());
}

}  // namespace
