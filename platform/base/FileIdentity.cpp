/*
 * Copies five fields of a stat result into a value that can be kept and compared later, so two
 * snapshots are equal only when size, modification time, inode and device all agree.
 */
#include "FileIdentity.h"

#include <sys/stat.h>

FileIdentity::FileIdentity(const struct stat& status)
    : m_size(static_cast<uint64_t>(status.st_size)),
      m_modifiedSeconds(static_cast<int64_t>(status.st_mtim.tv_sec)),
      m_modifiedNanoseconds(static_cast<int64_t>(status.st_mtim.tv_nsec)),
      m_inode(static_cast<uint64_t>(status.st_ino)),
      m_device(static_cast<uint64_t>(status.st_dev)) {}

std::optional<FileIdentity> FileIdentity::Of(const std::string& path) {
    struct stat status {};
    // A failed stat gives the same empty result whatever its cause, be it a missing file or a
    // folder on the way that may not be searched.
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity(status);
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    return m_size == other.m_size && m_modifiedSeconds == other.m_modifiedSeconds &&
           m_modifiedNanoseconds == other.m_modifiedNanoseconds && m_inode == other.m_inode &&
           m_device == other.m_device;
}
