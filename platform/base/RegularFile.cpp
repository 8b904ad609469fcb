/*
 * Opens a path without blocking, checks the descriptor with fstat and keeps it only for a regular
 * file; otherwise the object holds an errno and no descriptor. Size and identity come from that
 * same fstat, so they describe the very file that Read reads.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

RegularFile::RegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        m_error = errno;
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        m_error = errno;
    } else if (S_ISDIR(status.st_mode)) {
        m_error = EISDIR;
    } else if (!S_ISREG(status.st_mode)) {
        m_error = EACCES;
    } else {
        // Reads of a regular file then behave as usual (a file lock or a FUSE file may block).
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) m_error = errno;
    }
    if (m_error != 0) {
        ::close(fd);
        // m_fd is still -1, so the destructor does not close this descriptor again.
        return;
    }
    m_fd = fd;
    m_size = static_cast<uint64_t>(status.st_size);
    m_identity = FileIdentity(status);
}

RegularFile::~RegularFile() {
    if (m_fd >= 0) ::close(m_fd);
}

long long RegularFile::Read(char* into, std::size_t size) {
    if (m_fd < 0) return -1;
    std::size_t got = 0;
    while (got < size) {
        // After 60 of 100 bytes, the next call asks for 40 at into + 60.
        const ssize_t n = ::read(m_fd, into + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(got);
}
