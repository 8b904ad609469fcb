#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DiskWrites.h"

// The earlier contents of a file that is being rewritten in place, kept in the program's state
// folder until the new contents are on the disk, so that neither a failure nor a crash midway
// leaves the user without the one or the other. A copy is two files named after the file (its
// name, a hash of its absolute path, then a fresh part): NAME.HASH.FRESH.target holds the
// file's absolute path and is locked with flock(2) while its writer runs, and
// NAME.HASH.FRESH.earlier holds the bytes as they were, under that name only once they are
// complete and on the disk. A copy whose lock nobody holds was left by a writer that died
// midway. The lock goes when the object goes; the files stay unless Discard() removes them.
class CEarlierCopy {
public:
    // Copies the file open for reading at fd, found at target, into folder (made, private to
    // the user, when missing): 0 once the copy and the folder's names are on the disk, with the
    // copy in copy; else the errno cause, and nothing is left in folder.
    static int Keep(const std::string& folder, const std::string& target, int fd,
                    std::optional<CEarlierCopy>& copy);
    // The copies in folder whose writers are gone, each locked for the caller, oldest first.
    // What such a writer left before its copy was complete is removed on the way.
    static std::vector<CEarlierCopy> ClaimAbandoned(const std::string& folder);
    // The copies in folder kept of the file at path, whether their writers run or not.
    static std::vector<std::string> CopiesOf(const std::string& folder, const std::string& path);

    CEarlierCopy(CEarlierCopy&& other) noexcept;
    CEarlierCopy& operator=(CEarlierCopy&& other) noexcept;
    CEarlierCopy(const CEarlierCopy&) = delete;
    CEarlierCopy& operator=(const CEarlierCopy&) = delete;
    // Lets go of the lock and leaves the files.
    ~CEarlierCopy();

    // The file holding the earlier contents, and the absolute path of the file they were of.
    const std::string& Path() const { return m_copyPath; }
    const std::string& TargetPath() const { return m_targetPath; }

    // Writes the kept bytes over the file open for writing at fd from its start, cuts it to
    // their length and puts it on the disk: 0 or the errno cause. The copy stays.
    int PutBackInto(int fd, const WriteFunction& write = WriteAllWithTheSystem,
                    const SyncFunction& sync = SyncWithTheSystem) const;
    // The same into the file at TargetPath(), which is made again when it is gone.
    int PutBack() const;
    // Removes the copy, then its lock file, and lets go of the lock.
    void Discard();

private:
    CEarlierCopy(int lockFd, std::string stem, std::string targetPath);
    int CopyFrom(int fd) const;
    void Release();

    int m_lockFd = -1;
    std::string m_stem;  // the folder and the name without its ending
    std::string m_copyPath;
    std::string m_targetPath;
};
