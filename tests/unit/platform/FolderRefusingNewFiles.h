#pragma once

#include <fcntl.h>

#include <string>

#include "CAtomicFile.h"

// Opens files as a shared folder does where this user may write its files but add none: every
// new file is refused with newFileCause, and an existing file opened for writing with
// existingFileCause unless that is 0. Works alike for the superuser, whom folder permissions
// would not stop. A new file without a name is a new file too.
inline CAtomicFile::OpenFunction FolderRefusingNewFiles(int newFileCause,
                                                        int existingFileCause = 0) {
    return [=](const std::string& path, int flags, mode_t mode) {
        if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) return -newFileCause;
        if (existingFileCause != 0) return -existingFileCause;
        return CAtomicFile::OpenWithTheSystem(path, flags, mode);
    };
}
