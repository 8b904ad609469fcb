/*
 * Keeps crash-recovery slots as pairs of files sharing a stem, and uses flock to tell running
 * owners from dead ones. Claim makes a new locked slot and merely names its data file;
 * ClaimNewestOrphan walks the folder, locks slots whose owner is gone and returns the one with the
 * latest data. The open descriptor in m_lockFd stands for ownership: moving a slot hands it on,
 * and closing it frees the slot for others.
 */
#include "CRecoverySlot.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>

namespace {

constexpr const char* kLockEnding = ".lock";
constexpr const char* kDataEnding = ".recovery";
// Must stay the length of kLockEnding, as DataPathOf cuts this many characters: "/r/12-ab.lock"
// becomes "/r/12-ab.recovery".
constexpr std::size_t kLockEndingLength = 5;

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() > ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// A missing or relative HOME falls back to the password database; an empty result becomes an empty
// folder path, which Claim refuses.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
        return entry->pw_dir;
    }
    return {};
}

// Each missing folder on the way is made private to the user.
bool MakeFolders(const std::string& folder) {
    // The search starts at 1 to step over a leading slash: "/a/b" makes "/a", then "/a/b" once
    // find returns npos.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // mkdir reports EEXIST for a plain file of that name too, so the end result is checked to be a
    // folder.
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The process id keeps names of running editors apart at a glance; the random part keeps a
// reused id from meeting a crashed editor's files.
std::string FreshStem() {
    std::random_device random;
    char stem[48];
    std::snprintf(stem, sizeof stem, "%ld-%08x%08x", static_cast<long>(::getpid()),
                  static_cast<unsigned>(random()), static_cast<unsigned>(random()));
    return stem;
}

std::string DataPathOf(const std::string& lockPath) {
    return lockPath.substr(0, lockPath.size() - kLockEndingLength) + kDataEnding;
}

// The lock of a slot whose owner is gone: locked by us and still under its name (an owner that
// discards its slot unlinks the lock file before it lets go of it).
int LockAbandoned(const std::string& lockPath) {
    // O_NONBLOCK keeps a FIFO of this name from stalling the open; O_NOFOLLOW makes a symbolic
    // link fail.
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat held {};
    struct stat named {};
    // LOCK_NB fails at once while an owner lives. Inode and device are compared after locking,
    // because the file may have been unlinked or replaced since the open, and a lock on it would
    // then guard nothing others can find.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 ||
        ::stat(lockPath.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
        held.st_dev != named.st_dev || !S_ISREG(held.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string CRecoverySlot::FolderFor(const std::string& organization,
                                     const std::string& application) {
    std::string base;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
        base = state;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) return {};
        base = home + "/.local/state";
    }
    return base + "/" + organization + "/" + application;
}

std::optional<CRecoverySlot> CRecoverySlot::Claim(const std::string& folder) {
    if (folder.empty() || !MakeFolders(folder)) return std::nullopt;
    const std::string stem = FreshStem();
    // Locked under a name the search skips, then renamed: no other editor can see it unlocked.
    const std::string claimPath = folder + "/.claim-" + stem;
    const int fd = ::open(claimPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    const std::string lockPath = folder + "/" + stem + kLockEnding;
    // flock belongs to the open file, not to its name, so the lock survives the rename.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(claimPath.c_str(), lockPath.c_str()) != 0) {
        ::unlink(claimPath.c_str());
        ::close(fd);
        return std::nullopt;
    }
    return CRecoverySlot(fd, lockPath);
}

std::optional<CRecoverySlot> CRecoverySlot::ClaimNewestOrphan(const std::string& folder) {
    struct CloseDir {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
    if (!dir) return std::nullopt;
    std::optional<CRecoverySlot> newest;
    timespec newestTime{};
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name[0] == '.' || !EndsWith(name, kLockEnding)) continue;
        const std::string lockPath = folder + "/" + name;
        const int fd = LockAbandoned(lockPath);
        if (fd < 0) continue;
        // The slot now owns the descriptor, so leaving this round by continue also lets go of the
        // lock.
        CRecoverySlot slot(fd, lockPath);
        struct stat data {};
        if (::stat(slot.m_dataPath.c_str(), &data) != 0 || !S_ISREG(data.st_mode)) {
            if (errno == ENOENT) slot.Discard();
            continue;
        }
        const timespec written = data.st_mtim;
        // Nanoseconds decide within one second: 100 s 5 ns beats 100 s 3 ns. On a tie the first
        // one found stays.
        if (!newest || written.tv_sec > newestTime.tv_sec ||
            (written.tv_sec == newestTime.tv_sec && written.tv_nsec > newestTime.tv_nsec)) {
            // Assigning releases the lock of the previous best but leaves its files.
            newest = std::move(slot);
            newestTime = written;
        }
    }
    return newest;
}

// m_dataPath is built from the member, as the parameter has been moved from by then; m_lockPath
// must therefore stay declared before it.
CRecoverySlot::CRecoverySlot(int lockFd, std::string lockPath)
    : m_lockFd(lockFd), m_lockPath(std::move(lockPath)), m_dataPath(DataPathOf(m_lockPath)) {}

CRecoverySlot::CRecoverySlot(CRecoverySlot&& other) noexcept
    : m_lockFd(std::exchange(other.m_lockFd, -1)),
      m_lockPath(std::move(other.m_lockPath)),
      m_dataPath(std::move(other.m_dataPath)) {}

CRecoverySlot& CRecoverySlot::operator=(CRecoverySlot&& other) noexcept {
    if (this != &other) {
        Release();
        m_lockFd = std::exchange(other.m_lockFd, -1);
        m_lockPath = std::move(other.m_lockPath);
        m_dataPath = std::move(other.m_dataPath);
    }
    return *this;
}

CRecoverySlot::~CRecoverySlot() { Release(); }

void CRecoverySlot::Discard() {
    // A slot moved from or already discarded must not unlink anything. The data file goes first:
    // if the process dies in between, the remaining lock file still leads a later search to the
    // slot, while a lone data file would not be found.
    if (m_lockFd < 0) return;
    ::unlink(m_dataPath.c_str());
    ::unlink(m_lockPath.c_str());
    Release();
}

void CRecoverySlot::Release() {
    if (m_lockFd >= 0) ::close(m_lockFd);
    m_lockFd = -1;
}
