/*
 * Checks how slots in a state folder carry an editor's map past a crash: a claim gives a running
 * editor a slot of its own, its data goes to the slot's path, and a later start may claim the
 * newest slot that nobody holds. A crash is played either by a forked child that kills itself or
 * by letting a claimed slot go out of scope without Discard. Discard is the orderly end and must
 * leave the folder empty.
 */
#include "CRecoverySlot.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

// lstat does not follow links, so a dangling link would count as existing too.
bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// The temporary stream is closed at the end of the statement, so the data is in the file when the
// function returns.
void WriteData(const CRecoverySlot& slot, const std::string& text) {
    std::ofstream(slot.DataPath(), std::ios::binary) << text;
}

// Sets the data file's time, so that which slot is newest does not depend on the clock.
void SetWritten(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Sets an environment variable for one scope, putting back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid after
        // setenv changes the variable.
        if (const char* old = std::getenv(name)) m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* m_name;
    // Empty when the variable was not set, which the destructor restores by unsetting it and not
    // by setting an empty value.
    std::optional<std::string> m_old;
};

class RecoverySlotTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.IsValid()); }
    TempFolder m_root;
    // Must be declared after m_root, which its initializer uses. None of its three levels exists
    // yet, so a claim has to create them.
    std::string m_folder = m_root.Path("state/org/app");
};

TEST(RecoverySlotFolder, FollowsTheStateHomeWhenItIsAbsolute) {
    ScopedEnv home("HOME", "/home/someone");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"/var/state", "/var/state/组织/应用"},
        {"relative/state", "/home/someone/.local/state/组织/应用"},
        {"", "/home/someone/.local/state/组织/应用"},
        {nullptr, "/home/someone/.local/state/组织/应用"},
    };
    for (const auto& [state, expected] : cases) {
        ScopedEnv scoped("XDG_STATE_HOME", state);
        EXPECT_EQ(CRecoverySlot::FolderFor("组织", "应用"), expected) << (state ? state : "unset");
    }
}

TEST_F(RecoverySlotTest, EachClaimGetsItsOwnSlotInAPrivateFolder) {
    std::optional<CRecoverySlot> first = CRecoverySlot::Claim(m_folder);
    std::optional<CRecoverySlot> second = CRecoverySlot::Claim(m_folder);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->DataPath(), second->DataPath());
    EXPECT_EQ(first->DataPath().rfind(m_folder + "/", 0), 0u);
    struct stat status {};
    ASSERT_EQ(::stat(m_folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // Running editors' maps are nobody else's to offer.
    WriteData(*first, "a");
    WriteData(*second, "b");
    EXPECT_FALSE(CRecoverySlot::ClaimNewestOrphan(m_folder));
}

TEST_F(RecoverySlotTest, AClaimFailsWhereNoFolderCanBeMade) {
    std::ofstream(m_root.Path("file")) << "x";
    EXPECT_FALSE(CRecoverySlot::Claim(m_root.Path("file/below")));
    EXPECT_FALSE(CRecoverySlot::Claim(""));
}

TEST_F(RecoverySlotTest, TheSlotOfAKilledEditorIsOffered) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::optional<CRecoverySlot> slot = CRecoverySlot::Claim(m_folder);
        if (slot) WriteData(*slot, "kept");
        // SIGKILL ends the child at once, so no destructor tidies the slot and the child never
        // returns into the test runner.
        std::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::optional<CRecoverySlot> orphan = CRecoverySlot::ClaimNewestOrphan(m_folder);
    ASSERT_TRUE(orphan);
    // While one start holds it, another start does not offer it too.
    EXPECT_FALSE(CRecoverySlot::ClaimNewestOrphan(m_folder));
    const std::string data = orphan->DataPath();
    orphan->Discard();
    EXPECT_FALSE(Exists(data));
    EXPECT_TRUE(NamesIn(m_folder).empty());
    EXPECT_FALSE(CRecoverySlot::ClaimNewestOrphan(m_folder));
}

TEST_F(RecoverySlotTest, TheNewestOrphanIsOfferedAndTheOthersWaitForLaterStarts) {
    std::string older;
    std::string newer;
    {
        std::optional<CRecoverySlot> a = CRecoverySlot::Claim(m_folder);
        std::optional<CRecoverySlot> b = CRecoverySlot::Claim(m_folder);
        // Claimed but never written to, so it has nothing to offer and must not turn up as an
        // orphan.
        std::optional<CRecoverySlot> empty = CRecoverySlot::Claim(m_folder);
        ASSERT_TRUE(a && b && empty);
        WriteData(*a, "newer");
        WriteData(*b, "older");
        // The slot claimed first gets the later time, so picking by claim order would offer the
        // wrong one.
        SetWritten(a->DataPath(), 2000000000);
        SetWritten(b->DataPath(), 1000000000);
        newer = a->DataPath();
        older = b->DataPath();
    }  // all three editors end without discarding, as a crash leaves them

    std::optional<CRecoverySlot> first = CRecoverySlot::ClaimNewestOrphan(m_folder);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->DataPath(), newer);
    // Removes the newest slot, which lets the next search reach the older one.
    first->Discard();
    std::optional<CRecoverySlot> second = CRecoverySlot::ClaimNewestOrphan(m_folder);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->DataPath(), older);
    second->Discard();
    // The slot that never kept a map was cleared away on the way.
    EXPECT_TRUE(NamesIn(m_folder).empty());
}

TEST_F(RecoverySlotTest, DiscardRemovesBothFilesAndLetsGo) {
    std::optional<CRecoverySlot> slot = CRecoverySlot::Claim(m_folder);
    ASSERT_TRUE(slot);
    WriteData(*slot, "kept");
    slot->Discard();
    EXPECT_TRUE(NamesIn(m_folder).empty());
}

}  // namespace
