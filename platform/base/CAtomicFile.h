#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "CArchive.h"
#include "CEarlierCopy.h"
#include "DiskWrites.h"

// A file being saved: the bytes go to a new file beside the target, and that file takes the
// target's place only when Commit succeeds, so a failed save never damages the earlier file.
// Where the file system allows it the new file has no name until then, so that a save cut
// short by a crash leaves nothing behind; elsewhere it is a hidden file named after the target.
// Where the folder refuses a new file but the target itself may be written (a shared folder),
// the target is rewritten in place instead, and only once its earlier contents are kept in the
// copy folder (see CEarlierCopy) and on the disk: a failure puts them back, and the copy goes
// only once the new contents or the earlier ones are on the disk again. When they cannot be put
// back, the copy stays and KeptCopyPath() names it; a crash midway leaves it too, to be offered
// at the next start. Without a copy there is no rewrite in place: the save fails untouched.
class CAtomicFile : public IArchiveStream {
public:
    // Opens a file as open(2) does with these flags and mode: the descriptor, or minus the errno
    // cause. Tests pass their own to make the folder refuse the temporary file.
    using OpenFunction = std::function<int(const std::string& path, int flags, mode_t mode)>;

    // The OpenFunction that calls the system.
    static int OpenWithTheSystem(const std::string& path, int flags, mode_t mode);

    CAtomicFile();
    explicit CAtomicFile(OpenFunction openFile);
    // Abandons a file that was not committed.
    ~CAtomicFile() override;
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Where the earlier contents of a file rewritten in place are kept meanwhile: the program's
    // folder in the user's state folder. Without one, a folder refusing new files fails Open.
    void SetCopyFolder(std::string folder) { m_copyFolder = std::move(folder); }
    const std::string& CopyFolder() const { return m_copyFolder; }
    // How the bytes reach the disk; tests give their own to make a write or the sync fail.
    void SetDiskCalls(WriteFunction write, SyncFunction sync);

    // Gets ready to replace path; 0 or the errno cause. A link, or a chain of them, is followed
    // to its file, which is created when missing; a loop is refused with ELOOP.
    // Refuses a folder, anything but a regular file, and a read-only file. An existing file
    // whose folder denies the temporary file is opened to be rewritten in place once its
    // earlier contents are kept; when they cannot be, the cause is that of the copy folder and
    // CopyNotKept() tells it.
    int Open(const std::string& path);
    int Write(const char* data, std::size_t size) override;
    // Puts the written bytes on the disk and the new file in the target's place, keeping the
    // earlier file's permissions; 0 or the errno cause. On failure the target is as it was,
    // unless TargetDamaged().
    int Commit();
    // Throws the new file away; a target rewritten in place gets its earlier contents back.
    void Abandon();

    bool IsOpen() const { return m_fd >= 0; }
    bool WritesInPlace() const { return m_inPlace; }
    // Open failed because the target had to be rewritten in place and its earlier contents
    // could not be kept first.
    bool CopyNotKept() const { return m_copyNotKept; }
    // A rewrite in place failed and its earlier contents could not be put back either: the
    // target holds part of the new ones, the earlier ones are in KeptCopyPath().
    bool TargetDamaged() const { return !m_keptCopyPath.empty(); }
    const std::string& KeptCopyPath() const { return m_keptCopyPath; }

private:
    int CheckTarget();
    bool CreateUnnamedBesideTarget();
    int CreateBesideTarget();
    int NameUnnamedFile();
    int OpenTargetInPlace();
    int TruncateTargetOnce();
    int CommitInPlace();
    void PutEarlierContentsBack();

    OpenFunction m_openFile;
    WriteFunction m_writeFile = WriteAllWithTheSystem;
    SyncFunction m_syncFile = SyncWithTheSystem;
    std::string m_copyFolder;
    std::optional<CEarlierCopy> m_earlierCopy;
    std::string m_keptCopyPath;
    std::string m_targetPath;
    std::string m_tempPath;
    int m_fd = -1;
    bool m_keepMode = false;
    mode_t m_mode = 0;
    bool m_unnamed = false;
    bool m_inPlace = false;
    bool m_truncated = false;
    bool m_copyNotKept = false;
};
