#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "CAtomicFile.h"
#include "DiskWrites.h"
#include "FolderRefusingNewFiles.h"

// Writes as the system does, except that the write numbered failAt (0 is the first) puts only
// half of its bytes on the disk and fails with cause, as a disk that fills up does; with
// failingAfter, every later write fails alike, so the earlier contents cannot go back either.
inline WriteFunction WritesFailingAt(std::size_t failAt, int cause, bool failingAfter = false) {
    auto calls = std::make_shared<std::size_t>(0);
    return [=](int fd, const char* data, std::size_t size) {
        const std::size_t call = (*calls)++;
        if (call < failAt || (call > failAt && !failingAfter)) {
            return WriteAllWithTheSystem(fd, data, size);
        }
        WriteAllWithTheSystem(fd, data, size / 2);
        return cause;
    };
}

// Syncs as the system does, except that the first `failures` syncs fail with cause.
inline SyncFunction SyncsFailing(int cause, std::size_t failures) {
    auto calls = std::make_shared<std::size_t>(0);
    return [=](int fd) { return (*calls)++ < failures ? cause : SyncWithTheSystem(fd); };
}

// Saves pieces into the existing file at path in place, as into a folder that takes no new
// file, its earlier contents kept in copyFolder, in a child process that is killed (SIGKILL)
// halfway through its write numbered killAt (0 is the first), as by kill -9 or a power loss.
// Whether the child died so.
inline bool SaveInPlaceKilledAt(const std::string& path, const std::string& copyFolder,
                                const std::vector<std::string>& pieces, std::size_t killAt) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        CAtomicFile file(FolderRefusingNewFiles(EACCES));
        file.SetCopyFolder(copyFolder);
        std::size_t calls = 0;
        file.SetDiskCalls(
            [&](int fd, const char* data, std::size_t size) {
                if (calls++ == killAt) {
                    WriteAllWithTheSystem(fd, data, size / 2);
                    ::kill(::getpid(), SIGKILL);
                }
                return WriteAllWithTheSystem(fd, data, size);
            },
            SyncWithTheSystem);
        if (file.Open(path) != 0) _exit(1);
        for (const std::string& piece : pieces) {
            if (file.Write(piece.data(), piece.size()) != 0) _exit(2);
        }
        _exit(3);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
