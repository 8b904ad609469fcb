/*
 * Keeps a file's earlier bytes in a state folder while the file is rewritten in place, and gives
 * them back after a failure or a crash. Keep claims a locked record that names the target, then
 * fills the copy beside it; the object it hands out owns that lock through its descriptor.
 * PutBackInto and PutBack write the bytes back and leave the copy, and Discard ends its life on
 * the disk. After a crash, ClaimAbandoned starts from the records whose locks are free and takes
 * those locks over. CopiesOf only looks: it takes no lock and returns paths.
 */
#include "CEarlierCopy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "FilePath.h"
#include "StateFolderFiles.h"

namespace {

constexpr std::string_view kRecordEnding = ".target";
constexpr std::string_view kCopyEnding = ".earlier";
// Matches neither ending the two searches look for, so a half-written copy is never offered as a
// whole one.
constexpr std::string_view kPartEnding = ".part";
std::string RecordPathOf(const std::string& stem) { return stem + std::string(kRecordEnding); }
std::string CopyPathOf(const std::string& stem) { return stem + std::string(kCopyEnding); }
std::string PartPathOf(const std::string& stem) { return stem + std::string(kPartEnding); }

// A record holds one path; anything longer is no record of ours.
constexpr std::size_t kMaxRecord = 64 * 1024;

bool EndsWith(const std::string& text, std::string_view ending) {
    return text.size() > ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

struct CloseDir {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// A folder that cannot be opened gives the same empty list as an empty one. The names include "."
// and "..", which the callers' own tests drop.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) names.emplace_back(entry->d_name);
    return names;
}

// The file itself, with every link on the way resolved, for a file that exists; the path
// made absolute otherwise.
std::string AbsolutePathOf(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    return FullPath(path);
}

// FNV-1a: the same number for the same path in every build, unlike std::hash.
uint64_t PathHash(const std::string& path) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : path) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The file's name (shortened, never inside a character, so that the whole name stays within
// the system's limit) and the hash of its absolute path: what every copy of it starts with.
std::string NamePrefixOf(const std::string& absolute) {
    constexpr std::size_t kMaxNameKept = 100;
    // One byte more than is kept, to tell a name that fits from one to be cut and to see whether
    // the cut would split a character. With a two-byte UTF-8 character at bytes 99 and 100, byte
    // 100 is a continuation byte, so the cut moves back to 99 and the whole character goes.
    std::string name = FileTitle(absolute).substr(0, kMaxNameKept + 1);
    if (name.size() > kMaxNameKept) {
        std::size_t cut = kMaxNameKept;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    // Needs 19 bytes: two dots, 16 hexadecimal digits and the closing zero.
    char hash[24];
    std::snprintf(hash, sizeof hash, ".%016llx.",
                  static_cast<unsigned long long>(PathHash(absolute)));
    return name + hash;
}

// A new or renamed entry is sure to outlast a power failure only once the folder itself is synced;
// syncing the file does not cover its name.
int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = SyncWithTheSystem(fd);
    ::close(fd);
    return error;
}

// Copies from's bytes from where it stands to its end through write; size is how many.
int CopyBytes(int from, int to, const WriteFunction& write, off_t& size) {
    constexpr std::size_t kChunk = 1024 * 1024;
    std::vector<char> buffer(kChunk);
    size = 0;
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        if (const int error = write(to, buffer.data(), static_cast<std::size_t>(got))) {
            return error;
        }
        size += got;
    }
}

// The whole small file open at fd; nothing when it cannot be read or is no record.
std::optional<std::string> ReadRecord(int fd) {
    // Room for one byte over the limit, so that a record that is too long shows itself instead of
    // being cut to a wrong path.
    std::string text(kMaxRecord + 1, '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t got =
            ::pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    if (done == 0 || done > kMaxRecord) return std::nullopt;
    text.resize(done);
    return text;
}

std::optional<std::string> ReadRecordAt(const std::string& path) {
    // O_NONBLOCK keeps the open from hanging on a named pipe, and O_NOFOLLOW refuses a link in the
    // record's place.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> record = ReadRecord(fd);
    ::close(fd);
    return record;
}

timespec WrittenAt(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mtim;
}

}  // namespace

int CEarlierCopy::Keep(const std::string& folder, const std::string& target, int fd,
                       std::optional<CEarlierCopy>& copy) {
    copy.reset();
    if (folder.empty()) return ENOENT;
    if (const int error = MakePrivateFolders(folder)) return error;
    const std::string absolute = AbsolutePathOf(target);
    const std::string name = NamePrefixOf(absolute) + FreshFileStem();
    const std::string stem = folder + "/" + name;
    // The claim's name starts with a dot, which ClaimAbandoned skips. A negative result carries
    // the errno cause.
    const int lockFd = ClaimLockFile(folder + "/.claim-" + name, RecordPathOf(stem));
    if (lockFd < 0) return -lockFd;
    // From here the object owns the lock, so each failure below can clean up through Discard.
    CEarlierCopy made(lockFd, stem, absolute);
    int error = WriteAllWithTheSystem(lockFd, absolute.data(), absolute.size());
    if (error == 0) error = SyncWithTheSystem(lockFd);
    if (error == 0) error = made.CopyFrom(fd);
    // The last step before success: the caller may start overwriting the target only when the copy
    // can be found again after a crash.
    if (error == 0) error = SyncFolder(folder);
    if (error != 0) {
        made.Discard();
        return error;
    }
    copy = std::move(made);
    return 0;
}

// Under a name no search takes until the bytes are complete and on the disk: a writer that
// dies while copying leaves no copy that could be put back over the intact file.
int CEarlierCopy::CopyFrom(int fd) const {
    const std::string part = PartPathOf(m_stem);
    const int out = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) return errno;
    off_t size = 0;
    // The caller's descriptor may stand anywhere; it is left at the end of the file.
    int error = ::lseek(fd, 0, SEEK_SET) < 0 ? errno : 0;
    if (error == 0) error = CopyBytes(fd, out, WriteAllWithTheSystem, size);
    if (error == 0) error = SyncWithTheSystem(out);
    // Close can be the first to report a failed write, but it must not hide an earlier cause.
    if (::close(out) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(part.c_str(), m_copyPath.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(part.c_str());
    return error;
}

std::vector<CEarlierCopy> CEarlierCopy::ClaimAbandoned(const std::string& folder) {
    std::vector<CEarlierCopy> copies;
    for (const std::string& name : NamesIn(folder)) {
        if (name[0] == '.' || !EndsWith(name, kRecordEnding)) continue;
        const std::string lockPath = folder + "/" + name;
        const int fd = LockAbandoned(lockPath);
        if (fd < 0) continue;
        const std::string stem = lockPath.substr(0, lockPath.size() - kRecordEnding.size());
        const std::optional<std::string> target = ReadRecord(fd);
        // Takes the lock over at once, so every way out of this pass releases it unless the copy
        // is moved into the result.
        CEarlierCopy copy(fd, stem, target.value_or(std::string()));
        struct stat status {};
        if (::lstat(copy.m_copyPath.c_str(), &status) != 0) {
            // Its writer died before the copy was complete, or while removing it.
            if (errno == ENOENT) copy.Discard();
            continue;
        }
        // A copy whose record cannot be read stays on the disk, since nothing says where it
        // belongs.
        if (S_ISREG(status.st_mode) && target) copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(), [](const CEarlierCopy& a, const CEarlierCopy& b) {
        const timespec first = WrittenAt(a.m_copyPath);
        const timespec second = WrittenAt(b.m_copyPath);
        return first.tv_sec != second.tv_sec ? first.tv_sec < second.tv_sec
                                             : first.tv_nsec < second.tv_nsec;
    });
    return copies;
}

std::vector<std::string> CEarlierCopy::CopiesOf(const std::string& folder,
                                                const std::string& path) {
    const std::string absolute = AbsolutePathOf(path);
    const std::string prefix = NamePrefixOf(absolute);
    std::vector<std::string> copies;
    for (const std::string& name : NamesIn(folder)) {
        if (name.rfind(prefix, 0) != 0 || !EndsWith(name, kCopyEnding)) continue;
        const std::string copy = folder + "/" + name;
        const std::string stem = copy.substr(0, copy.size() - kCopyEnding.size());
        // The prefix holds only a shortened name and a hash, so the full path in the record
        // decides. An unreadable record equals no path.
        if (ReadRecordAt(RecordPathOf(stem)) == absolute) copies.push_back(copy);
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// The copy's path is built from the member, as the parameter has been moved from by then; this
// relies on m_stem being declared before m_copyPath.
CEarlierCopy::CEarlierCopy(int lockFd, std::string stem, std::string targetPath)
    : m_lockFd(lockFd),
      m_stem(std::move(stem)),
      m_copyPath(CopyPathOf(m_stem)),
      m_targetPath(std::move(targetPath)) {}

// The source is left with -1, so its destructor does not close the lock that has moved here.
CEarlierCopy::CEarlierCopy(CEarlierCopy&& other) noexcept
    : m_lockFd(std::exchange(other.m_lockFd, -1)),
      m_stem(std::move(other.m_stem)),
      m_copyPath(std::move(other.m_copyPath)),
      m_targetPath(std::move(other.m_targetPath)) {}

CEarlierCopy& CEarlierCopy::operator=(CEarlierCopy&& other) noexcept {
    if (this != &other) {
        Release();
        m_lockFd = std::exchange(other.m_lockFd, -1);
        m_stem = std::move(other.m_stem);
        m_copyPath = std::move(other.m_copyPath);
        m_targetPath = std::move(other.m_targetPath);
    }
    return *this;
}

CEarlierCopy::~CEarlierCopy() { Release(); }

int CEarlierCopy::PutBackInto(int fd, const WriteFunction& write, const SyncFunction& sync) const {
    const int source = ::open(m_copyPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (source < 0) return errno;
    off_t size = 0;
    int error = ::lseek(fd, 0, SEEK_SET) < 0 ? errno : 0;
    if (error == 0) error = CopyBytes(source, fd, write, size);
    // Cutting comes after writing: 10 kept bytes over a 25-byte file replace the first 10, then
    // the other 15 go.
    if (error == 0 && ::ftruncate(fd, size) != 0) error = errno;
    if (error == 0) error = sync(fd);
    ::close(source);
    return error;
}

// The file keeps its inode where it still has one: a folder that takes no new file is why the
// copy was made.
int CEarlierCopy::PutBack() const {
    // There is no O_TRUNC, so the present contents are not emptied before the copy has been
    // opened. A pipe without a reader fails here instead of blocking.
    const int fd = ::open(m_targetPath.c_str(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) return errno;
    struct stat status {};
    int error = ::fstat(fd, &status) != 0 ? errno : 0;
    if (error == 0 && !S_ISREG(status.st_mode)) error = EACCES;
    if (error == 0) error = PutBackInto(fd);
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The copy goes before its record. A crash in between leaves a record alone, which ClaimAbandoned
// clears away; the other order could leave a copy that neither search finds. The lock is held to
// the end, and a moved-from object does nothing.
void CEarlierCopy::Discard() {
    if (m_lockFd < 0) return;
    ::unlink(m_copyPath.c_str());
    ::unlink(PartPathOf(m_stem).c_str());
    ::unlink(RecordPathOf(m_stem).c_str());
    SyncFolder(m_stem.substr(0, m_stem.find_last_of('/')));
    Release();
}

void CEarlierCopy::Release() {
    if (m_lockFd >= 0) ::close(m_lockFd);
    // Makes a second call harmless; otherwise it could close an unrelated file that had been given
    // the same number.
    m_lockFd = -1;
}
