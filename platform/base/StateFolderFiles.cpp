/*
 * Names, creates and locks files so that a held flock shows their owner is running: ClaimLockFile
 * publishes a lock file that is already locked, and LockAbandoned succeeds only where the lock is
 * free. Both hand the caller an open descriptor, which must stay open for as long as the lock is
 * needed.
 */
#include "StateFolderFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

std::string FreshFileStem() {
    std::random_device random;
    char stem[48];
    std::snprintf(stem, sizeof stem, "%ld-%08x%08x", static_cast<long>(::getpid()),
                  static_cast<unsigned>(random()), static_cast<unsigned>(random()));
    return stem;
}

int MakePrivateFolders(const std::string& folder) {
    // Starting at 1 passes over a leading slash: "/a/b" makes "/a", then the whole path once find
    // returns npos.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    // EEXIST is also what mkdir reports for a plain file, hence this check.
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

int LockAbandoned(const std::string& lockPath) {
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat held {};
    struct stat named {};
    // The owner may unlink the file between the open and the lock, so the locked inode is compared
    // with the one now under the name.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 ||
        ::stat(lockPath.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
        held.st_dev != named.st_dev || !S_ISREG(held.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ClaimLockFile(const std::string& claimPath, const std::string& lockPath) {
    const int fd = ::open(claimPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return -errno;
    // The lock belongs to the open file, not to its name, and so survives the rename.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(claimPath.c_str(), lockPath.c_str()) != 0) {
        const int error = errno;
        ::unlink(claimPath.c_str());
        ::close(fd);
        return -error;
    }
    return fd;
}
