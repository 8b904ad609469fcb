#pragma once

#include <cstddef>
#include <functional>

// How the save code puts bytes on the disk. Tests give their own functions to make the disk
// fail at the write they choose.

// Writes all of the bytes at the descriptor's offset, as write(2) repeated until done: 0 or the
// errno cause.
using WriteFunction = std::function<int(int fd, const char* data, std::size_t size)>;
// Puts what was written to the descriptor's file on the disk, as fsync(2): 0 or the errno cause.
using SyncFunction = std::function<int(int fd)>;

int WriteAllWithTheSystem(int fd, const char* data, std::size_t size);
int SyncWithTheSystem(int fd);
