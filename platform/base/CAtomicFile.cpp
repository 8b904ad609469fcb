#include "CAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FilePath.h"

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Where the link at path points, read relative to the link's own folder.
int ReadLink(const std::string& path, std::string& pointsTo) {
    std::vector<char> text(PATH_MAX);
    const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) >= text.size()) return ENAMETOOLONG;
    if (length == 0) return ENOENT;
    pointsTo.assign(text.data(), static_cast<std::size_t>(length));
    if (pointsTo.front() != '/') pointsTo = FolderOf(path) + pointsTo;
    return 0;
}

// The file at the end of a chain of links (path itself when it is no link), which may not
// exist yet: saving over a dangling link creates its file, as over a working one it replaces
// it. A chain longer than the kernel would follow is taken for a loop.
int FollowLinks(const std::string& path, std::string& target) {
    constexpr int kMaxLinks = 40;
    target = path;
    for (int link = 0; link <= kMaxLinks; ++link) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(status.st_mode)) return 0;
        std::string next;
        if (const int error = ReadLink(target, next)) return error;
        target = std::move(next);
    }
    return ELOOP;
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
    const std::string folder = FolderOf(path);
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // the rename is done; a folder that cannot be synced does not undo it
    ::close(fd);
}

std::string ProcPathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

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

void CAtomicFile::SetDiskCalls(WriteFunction write, SyncFunction sync) {
    m_writeFile = std::move(write);
    m_syncFile = std::move(sync);
}

int CAtomicFile::Open(const std::string& path) {
    Abandon();
    m_inPlace = m_truncated = m_copyNotKept = false;
    m_keptCopyPath.clear();
    if (path.empty()) return EINVAL;
    if (const int error = FollowLinks(path, m_targetPath)) return error;
    if (const int error = CheckTarget()) return error;
    if (CreateUnnamedBesideTarget()) return 0;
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

// A file without a name until Commit gives it one, so that a save cut short by a crash or a
// kill leaves nothing behind. Any refusal (a file system or kernel without such files, a
// folder that takes no new file) leads to the named file, whose own errors are the ones told.
bool CAtomicFile::CreateUnnamedBesideTarget() {
    const std::string folder = FolderOf(m_targetPath);
    const int fd =
        m_openFile(folder.empty() ? "." : folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // The name is given through /proc, which needs no privilege; without it, no name could be.
    if (::access(ProcPathOf(fd).c_str(), F_OK) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_unnamed = true;
    return true;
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

// A complete unnamed file gets a fresh hidden name, then takes the target's place by rename as
// a named one does: linking cannot replace an existing file.
int CAtomicFile::NameUnnamedFile() {
    constexpr int kAttempts = 100;
    const std::string source = ProcPathOf(m_fd);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = TemporaryNameFor(m_targetPath);
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_tempPath = name;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// Not truncated yet: a failure before the first write still leaves the old file whole. The
// target was checked by name; should it have become a pipe since, opening must not wait. It is
// read once, for the copy of its earlier contents, before anything is written to it.
int CAtomicFile::OpenTargetInPlace() {
    const int fd = m_openFile(m_targetPath, O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
    if (fd < 0) return -fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return EACCES;
    }
    if (const int error = CEarlierCopy::Keep(m_copyFolder, m_targetPath, fd, m_earlierCopy)) {
        ::close(fd);
        m_copyNotKept = true;
        return error;
    }
    m_fd = fd;
    m_inPlace = true;
    return 0;
}

// Taken for truncated before the call: putting the earlier contents back over a file that was
// not cut after all does no harm. Copying them read the file to its end.
int CAtomicFile::TruncateTargetOnce() {
    if (!m_inPlace || m_truncated) return 0;
    m_truncated = true;
    if (::ftruncate(m_fd, 0) != 0) return errno;
    return ::lseek(m_fd, 0, SEEK_SET) < 0 ? errno : 0;
}

int CAtomicFile::Write(const char* data, std::size_t size) {
    if (!IsOpen()) return EBADF;
    if (const int error = TruncateTargetOnce()) return error;
    return m_writeFile(m_fd, data, size);
}

int CAtomicFile::Commit() {
    if (!IsOpen()) return EBADF;
    if (m_inPlace) return CommitInPlace();
    // Some file systems cannot hold permissions; the save goes on without them there.
    if (m_keepMode && ::fchmod(m_fd, m_mode) != 0) m_keepMode = false;
    int error = ::fsync(m_fd) != 0 ? errno : 0;
    if (error == 0 && m_unnamed) error = NameUnnamedFile();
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

// The file keeps its inode, so its permissions, owner and links stay as they were. Once the
// new contents are on the disk the earlier ones are no longer needed; a close that fails after
// that changes nothing on the disk.
int CAtomicFile::CommitInPlace() {
    int error = TruncateTargetOnce();
    if (error == 0) error = m_syncFile(m_fd);
    if (error != 0) {
        Abandon();
        return error;
    }
    if (m_earlierCopy) m_earlierCopy->Discard();
    m_earlierCopy.reset();
    ::close(m_fd);
    m_fd = -1;
    return 0;
}

// The copy goes only once the earlier contents are whole on the disk again; otherwise it stays
// for the user, its lock given up so that the next start offers it.
void CAtomicFile::PutEarlierContentsBack() {
    if (!m_earlierCopy) return;
    if (m_truncated) {
        if (m_earlierCopy->PutBackInto(m_fd, m_writeFile, m_syncFile) != 0) {
            m_keptCopyPath = m_earlierCopy->Path();
            m_earlierCopy.reset();
            return;
        }
        m_truncated = false;
    }
    m_earlierCopy->Discard();
    m_earlierCopy.reset();
}

void CAtomicFile::Abandon() {
    if (m_fd >= 0 && m_inPlace) PutEarlierContentsBack();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_unnamed = false;
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}
