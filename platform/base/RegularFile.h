#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "FileIdentity.h"

// A regular file opened for reading, closed when the object goes. The open never waits: the
// path is opened without blocking and the open descriptor, not the path, is checked, so a
// path swapped for a named pipe or a device between a check and the open cannot stall us.
class RegularFile {
public:
    // Opens path; see Error() for the outcome.
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // 0 once open; otherwise the errno of the open or the check: EISDIR for a folder, EACCES
    // for anything else that is not a regular file (pipes, devices, sockets).
    int Error() const { return m_error; }
    // The file's size when it was opened.
    uint64_t Size() const { return m_size; }
    // Which version of the file was opened, so that a later change on the disk can be told.
    const FileIdentity& Identity() const { return m_identity; }
    // Reads up to size bytes, retrying interrupted and short reads; fewer only at the end of
    // the file. -1 on a read error.
    long long Read(char* into, std::size_t size);

private:
    int m_fd = -1;
    int m_error = 0;
    uint64_t m_size = 0;
    FileIdentity m_identity;
};
