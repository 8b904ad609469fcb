#pragma once

#include <optional>
#include <string>

// One editor's place for its kept-aside map in the recovery folder: a lock file, held with
// flock(2) while its owner runs, and the data file beside it. A lock that nobody holds belongs
// to an editor that ended without removing its files, that is, one that crashed; its map is
// offered at the next start. The lock goes when the object goes; the files stay unless
// Discard() removes them.
class CRecoverySlot {
public:
    // $XDG_STATE_HOME/organization/application, or ~/.local/state/... when that is unset or
    // not absolute; empty when no home folder is known.
    static std::string FolderFor(const std::string& organization, const std::string& application);

    // A fresh slot of this process in folder (made, private to the user, when missing); nothing
    // when the folder or the lock cannot be made.
    static std::optional<CRecoverySlot> Claim(const std::string& folder);
    // Locks the slot of a crashed editor whose data file is the newest; nothing when no editor
    // crashed with a map kept aside. Empty slots of crashed editors are removed on the way;
    // older ones are left for later starts.
    static std::optional<CRecoverySlot> ClaimNewestOrphan(const std::string& folder);

    CRecoverySlot(CRecoverySlot&& other) noexcept;
    CRecoverySlot& operator=(CRecoverySlot&& other) noexcept;
    CRecoverySlot(const CRecoverySlot&) = delete;
    CRecoverySlot& operator=(const CRecoverySlot&) = delete;
    // Lets go of the lock and leaves the files.
    ~CRecoverySlot();

    const std::string& DataPath() const { return m_dataPath; }
    // Removes the data file, then the lock file, and lets go of the lock.
    void Discard();

private:
    CRecoverySlot(int lockFd, std::string lockPath);
    void Release();

    int m_lockFd = -1;
    std::string m_lockPath;
    std::string m_dataPath;
};
