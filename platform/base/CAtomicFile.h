#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

#include "CArchive.h"

// A file being saved: the bytes go to a new file beside the target, and that file takes the
// target's place only when Commit succeeds, so a failed save never damages the earlier file.
// Where the file system allows it the new file has no name until then, so that a save cut
// short by a crash leaves nothing behind; elsewhere it is a hidden file named after the target.
// Where the folder refuses a new file but the target itself may be written (a shared folder),
// the target is rewritten in place instead: it is truncated at the first write, so a failure
// from then on leaves it incomplete, which TargetDamaged() tells.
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

    // Gets ready to replace path; 0 or the errno cause. A link, or a chain of them, is followed
    // to its file, which is created when missing; a loop is refused with ELOOP.
    // Refuses a folder, anything but a regular file, and a read-only file. An existing file
    // whose folder denies the temporary file is opened to be rewritten in place.
    int Open(const std::string& path);
    int Write(const char* data, std::size_t size) override;
    // Puts the written bytes on the disk and the new file in the target's place, keeping the
    // earlier file's permissions; 0 or the errno cause. On failure the target is untouched,
    // unless it was being rewritten in place and already truncated.
    int Commit();
    // Throws the new file away; the target is untouched unless TargetDamaged().
    void Abandon();

    bool IsOpen() const { return m_fd >= 0; }
    bool WritesInPlace() const { return m_inPlace; }
    // The target was truncated for rewriting in place and has not been committed whole: its
    // earlier contents are lost.
    bool TargetDamaged() const { return m_truncated && !m_committed; }

private:
    int CheckTarget();
    bool CreateUnnamedBesideTarget();
    int CreateBesideTarget();
    int NameUnnamedFile();
    int OpenTargetInPlace();
    int TruncateTargetOnce();
    int CommitInPlace();

    OpenFunction m_openFile;
    std::string m_targetPath;
    std::string m_tempPath;
    int m_fd = -1;
    bool m_keepMode = false;
    mode_t m_mode = 0;
    bool m_unnamed = false;
    bool m_inPlace = false;
    bool m_truncated = false;
    bool m_committed = false;
};
