#pragma once

#include <string>

// What the program's files in the user's state folder share: the folder made private to the
// user, and a lock file held with flock(2) by the process that owns its files, so that files
// left by a process that died can be told from those of one that runs.

// A name no other process uses, nor a process that had this one's id before: the process id,
// which keeps the names of running programs apart at a glance, and a random part.
std::string FreshFileStem();

// Makes each missing folder on the way, private to the user: 0, or the errno cause.
int MakePrivateFolders(const std::string& folder);

// The lock file of files whose owner is gone, locked by the caller and still under its name
// (an owner that removes its files unlinks the lock file before it lets go of it): the
// descriptor, or -1 when the lock is held or the file is gone.
int LockAbandoned(const std::string& lockPath);

// Claims a fresh lock file under lockPath: made and locked under claimPath, a name the
// searches skip, then renamed, so that no other process can see it unlocked. The descriptor,
// or minus the errno cause.
int ClaimLockFile(const std::string& claimPath, const std::string& lockPath);
