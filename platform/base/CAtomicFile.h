#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/base/CArchive.h"

// A file being saved: the bytes go to a new file beside the target, and that file takes the
// target's place only when Commit succeeds, so a failed save never damages the earlier file.
class CAtomicFile : public IArchiveStream {
public:
    CAtomicFile() = default;
    // Abandons a file that was not committed.
    ~CAtomicFile() override;
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Gets ready to replace path (a link is followed to its file); 0 or the errno cause.
    // Refuses a folder, anything but a regular file, and a read-only file.
    int Open(const std::string& path);
    int Write(const char* data, std::size_t size) override;
    // Puts the written bytes on the disk and the new file in the target's place, keeping the
    // earlier file's permissions; 0 or the errno cause. On failure the target is untouched.
    int Commit();
    // Throws the new file away; the target is untouched.
    void Abandon();

    bool IsOpen() const { return m_fd >= 0; }

private:
    int CheckTarget();
    int CreateBesideTarget();

    std::string m_targetPath;
    std::string m_tempPath;
    int m_fd = -1;
    bool m_keepMode = false;
    mode_t m_mode = 0;
};
