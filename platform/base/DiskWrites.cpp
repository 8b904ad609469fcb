/*
 * Writes and syncs through the system calls, turning failures into errno values.
 */
#include "DiskWrites.h"

#include <unistd.h>

#include <cerrno>

int WriteAllWithTheSystem(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // Zero bytes written sets no errno and would repeat forever, so it ends as EIO.
        if (written == 0) return EIO;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int SyncWithTheSystem(int fd) { return ::fsync(fd) != 0 ? errno : 0; }
