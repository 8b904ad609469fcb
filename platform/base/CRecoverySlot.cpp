/*
 * Ties each recovery data file to a lock file whose open descriptor a slot object owns. Claim
 * makes a lock under a fresh name, while ClaimNewestOrphan scans the same folder for locks it can
 * take and returns the slot with the latest data. Moving a slot hands the descriptor on, and
 * releasing it closes the descriptor but leaves both files.
 */
#include "CRecoverySlot.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

#include "StateFolderFiles.h"

namespace {

constexpr const char* kLockEnding = ".lock";
constexpr const char* kDataEnding = ".recovery";
constexpr std::size_t kLockEndingLength = 5;

bool EndsWith(const std::string& text, const std::string& ending) {
    // The text must be longer than the ending, so a name that is only ".lock" does not match.
    return text.size() > ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
        return entry->pw_dir;
    }
    return {};
}

// Expects a path with the lock ending: "/s/ab.lock" loses its last 5 characters and gives
// "/s/ab.recovery".
std::string DataPathOf(const std::string& lockPath) {
    return lockPath.substr(0, lockPath.size() - kLockEndingLength) + kDataEnding;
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
    if (folder.empty() || MakePrivateFolders(folder) != 0) return std::nullopt;
    const std::string stem = FreshFileStem();
    const std::string lockPath = folder + "/" + stem + kLockEnding;
    const int fd = ClaimLockFile(folder + "/.claim-" + stem, lockPath);
    if (fd < 0) return std::nullopt;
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
        // The leading dot rules out "." and ".." as well as the ".claim-" names that Claim uses.
        if (name[0] == '.' || !EndsWith(name, kLockEnding)) continue;
        const std::string lockPath = folder + "/" + name;
        const int fd = LockAbandoned(lockPath);
        if (fd < 0) continue;
        // The slot owns the descriptor from here on, so a pass that skips it or finds it older
        // closes it on leaving the loop body.
        CRecoverySlot slot(fd, lockPath);
        struct stat data {};
        if (::stat(slot.m_dataPath.c_str(), &data) != 0 || !S_ISREG(data.st_mode)) {
            if (errno == ENOENT) slot.Discard();
            continue;
        }
        const timespec written = data.st_mtim;
        // Nanoseconds count only within the same second: 100 s 7 ns beats 100 s 5 ns. On an exact
        // tie the slot found first stays.
        if (!newest || written.tv_sec > newestTime.tv_sec ||
            (written.tv_sec == newestTime.tv_sec && written.tv_nsec > newestTime.tv_nsec)) {
            // The assignment closes the lock of the previous choice, whose files stay for a later
            // start.
            newest = std::move(slot);
            newestTime = written;
        }
    }
    return newest;
}

CRecoverySlot::CRecoverySlot(int lockFd, std::string lockPath)
    : m_lockFd(lockFd), m_lockPath(std::move(lockPath)), m_dataPath(DataPathOf(m_lockPath)) {}

// The source is left with -1, so its destructor cannot close the descriptor that now belongs here.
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
    // Without a lock, after a move or an earlier Discard, no file is touched. Otherwise the lock
    // is held until both files are unlinked.
    if (m_lockFd < 0) return;
    ::unlink(m_dataPath.c_str());
    ::unlink(m_lockPath.c_str());
    Release();
}

void CRecoverySlot::Release() {
    if (m_lockFd >= 0) ::close(m_lockFd);
    m_lockFd = -1;
}
