/*
 * Answers questions about paths in two ways: the full path and title are worked out from the text,
 * while existence and write protection are asked of the file system at each call and can change
 * afterwards.
 */
#include "FilePath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

std::string FullPath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return path;
    // Works on the text alone, so the file need not exist and symbolic links stay unresolved:
    // "maps/../a.txt" in "/home" becomes "/home/a.txt".
    return absolute.lexically_normal().string();
}

std::string FileTitle(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& path) {
    struct stat status {};
    // A folder counts as existing too; a link whose target is gone does not.
    return ::stat(path.c_str(), &status) == 0;
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat status {};
    // A missing file is not read-only, so a new name passes.
    if (::stat(path.c_str(), &status) != 0) return false;
    return ::access(path.c_str(), W_OK) != 0 || (status.st_mode & 0222) == 0;
}
