#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct stat;

// Which version of a file lies on the disk, told without reading it: its size, the time of its
// last change to the nanosecond, and which file it is (inode and device). A program that saves
// by putting a new file in the old one's place changes the inode; one that writes into the file
// changes the time.
class FileIdentity {
public:
    FileIdentity() = default;
    explicit FileIdentity(const struct stat& status);

    // The file the path leads to, links followed; nothing when there is none.
    static std::optional<FileIdentity> Of(const std::string& path);

    bool operator==(const FileIdentity& other) const;
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }

private:
    uint64_t m_size = 0;
    int64_t m_modifiedSeconds = 0;
    int64_t m_modifiedNanoseconds = 0;
    uint64_t m_inode = 0;
    uint64_t m_device = 0;
};
