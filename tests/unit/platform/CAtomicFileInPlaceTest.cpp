// The rewrite in place of a file whose folder takes no new file: its earlier contents are kept
// aside first, put back when the save fails, and left for the user when even that fails or
// the writer dies midway.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CAtomicFile.h"
#include "CEarlierCopy.h"
#include "DiskFaults.h"
#include "FileSizeLimit.h"
#include "FolderRefusingNewFiles.h"
#include "TempFolder.h"

namespace {

// The earlier file, larger than one piece, and the new text in three pieces of another size.
const std::string kEarlier = "5|2\r\n" + std::string(5000, 'e');
const std::vector<std::string> kPieces = {std::string(3000, 'a'), std::string(3000, 'b'),
                                          std::string(3000, 'c')};

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

struct FileStamp {
    ino_t inode;
    timespec modified;
    bool operator==(const FileStamp& other) const {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileStamp StampOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return {status.st_ino, status.st_mtim};
}

class InPlaceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.IsValid() && m_state.IsValid());
        WriteTextFile(m_path, kEarlier);
    }

    // A save file for the shared folder, its earlier contents kept in the copy folder.
    std::unique_ptr<CAtomicFile> SharedFolderFile() const {
        auto file = std::make_unique<CAtomicFile>(FolderRefusingNewFiles(EACCES));
        file->SetCopyFolder(m_copies);
        return file;
    }
    // Writes the pieces until one fails: 0 or its cause.
    static int WritePieces(CAtomicFile& file) {
        for (const std::string& piece : kPieces) {
            if (const int error = file.Write(piece.data(), piece.size())) return error;
        }
        return 0;
    }
    std::string NewText() const { return kPieces[0] + kPieces[1] + kPieces[2]; }
    // The one copy left, kept at copy, is claimed as a start claims it and put back.
    void PutTheLeftCopyBack(const std::string& copy) {
        std::vector<CEarlierCopy> left = CEarlierCopy::ClaimAbandoned(m_copies);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].Path(), copy);
        EXPECT_EQ(left[0].TargetPath(), RealPath(m_path));
        ASSERT_EQ(left[0].PutBack(), 0);
        left[0].Discard();
        EXPECT_EQ(ReadTextFile(m_path), kEarlier);
        EXPECT_EQ(NamesIn(m_copies), std::set<std::string>{});
    }

    TempFolder m_folder;
    TempFolder m_state;
    std::string m_path = m_folder.Path("map.txt");
    std::string m_copies = m_state.Path("org/app");
};

// A failure at the first, a middle or the last write, or when the commit puts the bytes on the
// disk: the file holds its earlier contents again, on the disk, and no copy is left.
TEST_F(InPlaceTest, AFailureAtAnyWriteOrAtTheCommitPutsTheEarlierContentsBack) {
    struct Case {
        const char* name;
        std::optional<std::size_t> failingWrite;  // else the commit's sync fails
        bool givenUpByDestructor;
    };
    const Case cases[] = {
        {"first write", 0, false},
        {"middle write", 1, true},
        {"last write", 2, false},
        {"commit", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTextFile(m_path, kEarlier);
        const FileStamp before = StampOf(m_path);
        {
            std::unique_ptr<CAtomicFile> file = SharedFolderFile();
            const int cause = c.failingWrite ? ENOSPC : EIO;
            file->SetDiskCalls(
                c.failingWrite ? WritesFailingAt(*c.failingWrite, cause)
                               : WriteFunction(WriteAllWithTheSystem),
                c.failingWrite ? SyncFunction(SyncWithTheSystem) : SyncsFailing(cause, 1));
            ASSERT_EQ(file->Open(m_path), 0);
            const int writeError = WritePieces(*file);
            EXPECT_EQ(writeError, c.failingWrite ? cause : 0);
            if (writeError == 0) {
                EXPECT_EQ(file->Commit(), cause);
            }
            if (c.givenUpByDestructor) {
                file.reset();
            } else {
                file->Abandon();
                EXPECT_FALSE(file->TargetDamaged());
            }
        }
        EXPECT_EQ(ReadTextFile(m_path), kEarlier);
        EXPECT_EQ(StampOf(m_path).inode, before.inode);
        EXPECT_EQ(m_folder.Names(), std::set<std::string>{"map.txt"});
        EXPECT_EQ(NamesIn(m_copies), std::set<std::string>{});
    }
}

// The earlier contents cannot go back in either: the file holds part of the new ones or is
// not known to be on the disk, and the copy stays, named, for the next start to offer, which
// can put it back.
TEST_F(InPlaceTest, WhenTheEarlierContentsCannotGoBackTheCopyStaysAndIsNamed) {
    struct Case {
        const char* name;
        bool failWrites;  // else every sync fails
    };
    for (const Case& c : {Case{"the disk stays full", true}, Case{"the disk fails", false}}) {
        SCOPED_TRACE(c.name);
        WriteTextFile(m_path, kEarlier);
        std::string kept;
        {
            std::unique_ptr<CAtomicFile> file = SharedFolderFile();
            file->SetDiskCalls(
                c.failWrites ? WritesFailingAt(1, ENOSPC, true)
                             : WriteFunction(WriteAllWithTheSystem),
                c.failWrites ? SyncFunction(SyncWithTheSystem) : SyncsFailing(EIO, SIZE_MAX));
            ASSERT_EQ(file->Open(m_path), 0);
            const int error = WritePieces(*file);
            if (error == 0) {
                EXPECT_EQ(file->Commit(), EIO);
            } else {
                EXPECT_EQ(error, ENOSPC);
                file->Abandon();
            }
            ASSERT_TRUE(file->TargetDamaged());
            kept = file->KeptCopyPath();
        }
        // A failing sync may have left the earlier bytes in the file, but not on the disk.
        if (c.failWrites) {
            EXPECT_TRUE(ReadTextFile(m_path) != kEarlier);
        }
        EXPECT_EQ(kept.rfind(m_copies + "/map.txt.", 0), 0u) << kept;
        EXPECT_EQ(ReadTextFile(kept), kEarlier);
        EXPECT_EQ(CEarlierCopy::CopiesOf(m_copies, m_path), std::vector<std::string>{kept});

        PutTheLeftCopyBack(kept);
    }
}

// Without a copy there is no rewrite: the open fails with the copy folder's cause and the file
// is not touched, not even opened for a write that could cut it.
TEST_F(InPlaceTest, WhenNoCopyCanBeKeptTheFileIsNotRewrittenAtAll) {
    WriteTextFile(m_state.Path("a-file"), "x");
    struct Case {
        const char* name;
        std::string copyFolder;
        std::optional<rlim_t> sizeLimit;
        int expected;
    };
    const Case cases[] = {
        {"no state folder", "", std::nullopt, ENOENT},
        {"a file in its way", m_state.Path("a-file/app"), std::nullopt, ENOTDIR},
        {"the state disk full", m_copies, 1000, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileStamp before = StampOf(m_path);
        CAtomicFile file(FolderRefusingNewFiles(EACCES));
        file.SetCopyFolder(c.copyFolder);
        int error = 0;
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(*c.sizeLimit);
            error = file.Open(m_path);
        }
        EXPECT_EQ(error, c.expected);
        EXPECT_TRUE(file.CopyNotKept());
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.Write("x", 1), EBADF);
        EXPECT_EQ(ReadTextFile(m_path), kEarlier);
        EXPECT_EQ(StampOf(m_path), before);
        EXPECT_EQ(m_folder.Names(), std::set<std::string>{"map.txt"});
        EXPECT_EQ(NamesIn(m_copies), std::set<std::string>{});
    }
    // A folder that takes new files needs no copy.
    CAtomicFile file;
    ASSERT_EQ(file.Open(m_path), 0);
    EXPECT_FALSE(file.CopyNotKept());
}

// kill -9 at the first, a middle or the last write: the file is cut short, but its earlier
// contents lie whole in the copy, which nobody holds any more and which puts them back.
TEST_F(InPlaceTest, ASaveKilledAtAnyWriteLeavesTheEarlierContentsToPutBack) {
    for (const std::size_t killAt : {0u, 1u, 2u}) {
        SCOPED_TRACE(killAt);
        WriteTextFile(m_path, kEarlier);
        ASSERT_TRUE(SaveInPlaceKilledAt(m_path, m_copies, kPieces, killAt));

        const std::string cut = ReadTextFile(m_path);
        EXPECT_LT(cut.size(), NewText().size());
        EXPECT_EQ(NewText().compare(0, cut.size(), cut), 0) << "part of the new text";
        const std::vector<std::string> copies = CEarlierCopy::CopiesOf(m_copies, m_path);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadTextFile(copies[0]), kEarlier);

        PutTheLeftCopyBack(copies[0]);
    }
}

// While the save runs its copy is known by the file's name but is nobody else's to put back.
TEST_F(InPlaceTest, TheCopyOfARunningSaveIsFoundButNotClaimed) {
    std::unique_ptr<CAtomicFile> file = SharedFolderFile();
    ASSERT_EQ(file->Open(m_path), 0);
    ASSERT_EQ(WritePieces(*file), 0);
    EXPECT_EQ(CEarlierCopy::CopiesOf(m_copies, m_path).size(), 1u);
    EXPECT_TRUE(CEarlierCopy::ClaimAbandoned(m_copies).empty());
    EXPECT_EQ(NamesIn(m_copies).size(), 2u) << "the copy and its record";
    ASSERT_EQ(file->Commit(), 0);
    EXPECT_EQ(ReadTextFile(m_path), NewText());
    EXPECT_EQ(NamesIn(m_copies), std::set<std::string>{});
}

}  // namespace
