#include "CAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>

#include "FilePath.h"

namespace {

// The file a link points to, or the path itself when it is no link or a dangling one.
std::string FollowLink(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

// A hidden name in the target's folder; the file's own name is shortened so that the
// temporary name stays within the system's limit.
std::string TemporaryNameFor(const std::string& target) {
    constexpr std::size_t kMaxNameKept = 200;
    const std::size_t slash = target.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp",
                  static_cast<unsigned>(std::random_device{}()));
    return target.substr(0, nameStart) + "." + target.substr(nameStart, kMaxNameKept) + suffix;
}

void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // the rename is done; a folder that cannot be synced does not undo it
    ::close(fd);
}

// Only a folder that denies new files is worth a rewrite in place; any other cause, such as a
// full disk, would strike the rewrite too, after the old contents were gone.
bool FolderDeniesNewFiles(int error) { return error == EACCES || error == EPERM; }

}  // namespace

int CAtomicFile::OpenWithTheSystem(const std::string& path, int flags, mode_t mode) {
    const int fd = ::open(path.c_str(), flags, mode);
    return fd >= 0 ? fd : -errno;
}

CAtomicFile::CAtomicFile() : m_openFile(OpenWithTheSystem) {}

CAtomicFile::CAtomicFile(OpenFunction openFile) : m_openFile(std::move(openFile)) {}

CAtomicFile::~CAtomicFile() { Abandon(); }

int CAtomicFile::Open(const std::string& path) {
    Abandon();
    m_inPlace = m_truncated = m_committed = false;
    if (path.empty()) return EINVAL;
    m_targetPath = FollowLink(path);
    if (const int error = CheckTarget()) return error;
    const int error = CreateBesideTarget();
    // m_keepMode: the target exists as a regular file this user may write.
    if (FolderDeniesNewFiles(error) && m_keepMode) return OpenTargetInPlace();
    return error;
}

int CAtomicFile::CheckTarget() {
    m_keepMode = false;
    struct stat status {};
    if (::stat(m_targetPath.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(status.st_mode)) return EISDIR;
    // Replacing a device or a pipe by a plain file would be no save at all.
    if (!S_ISREG(status.st_mode)) return EACCES;
    // Replacing by rename needs no right to the file itself; keep its protection anyway.
    if (IsReadOnlyFile(m_targetPath)) return EACCES;
    m_keepMode = true;
    m_mode = status.st_mode & 0777;
    return 0;
}

int CAtomicFile::CreateBesideTarget() {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = TemporaryNameFor(m_targetPath);
        const int fd = m_openFile(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_tempPath = name;
            return 0;
        }
        if (-fd != EEXIST) return -fd;
    }
    return EEXIST;
}

// Not truncated yet: a failure before the first write still leaves the old file whole. The
// target was checked by name; should it have become a pipe since, opening must not wait.
int CAtomicFile::OpenTargetInPlace() {
    const int fd = m_openFile(m_targetPath, O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
    if (fd < 0) return -fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return EACCES;
    }
    m_fd = fd;
    m_inPlace = true;
    return 0;
}

int CAtomicFile::TruncateTargetOnce() {
    if (!m_inPlace || m_truncated) return 0;
    if (::ftruncate(m_fd, 0) != 0) return errno;
    m_truncated = true;
    return 0;
}

int CAtomicFile::Write(const char* data, std::size_t size) {
    if (!IsOpen()) return EBADF;
    if (const int error = TruncateTargetOnce()) return error;
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int CAtomicFile::Commit() {
    if (!IsOpen()) return EBADF;
    if (m_inPlace) return CommitInPlace();
    // Some file systems cannot hold permissions; the save goes on without them there.
    if (m_keepMode && ::fchmod(m_fd, m_mode) != 0) m_keepMode = false;
    int error = ::fsync(m_fd) != 0 ? errno : 0;
    if (::close(m_fd) != 0 && error == 0) error = errno;
    m_fd = -1;
    if (error == 0 && ::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0) error = errno;
    if (error != 0) {
        Abandon();
        return error;
    }
    m_tempPath.clear();
    SyncFolderOf(m_targetPath);
    return 0;
}

// The file keeps its inode, so its permissions, owner and links stay as they were.
int CAtomicFile::CommitInPlace() {
    int error = TruncateTargetOnce();
    if (error == 0 && ::fsync(m_fd) != 0) error = errno;
    if (::close(m_fd) != 0 && error == 0) error = errno;
    m_fd = -1;
    if (error == 0) m_committed = true;
    return error;
}

void CAtomicFile::Abandon() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}
