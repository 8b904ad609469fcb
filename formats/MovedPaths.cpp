/*
 * Rewrites relative paths for a new folder by joining them to the old one and expressing the
 * result relative to the new. This is done on the text of the paths, so the files need not exist.
 */
#include "MovedPaths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string AbsoluteFolder(const std::string& folder) {
    std::error_code error;
    const fs::path absolute =
        fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), error);
    return (error ? fs::path(folder) : absolute).lexically_normal().generic_string();
}

}  // namespace

MovedPaths::MovedPaths(const std::string& from, const std::string& to, Absolute absolute)
    : m_from(AbsoluteFolder(from)),
      m_to(AbsoluteFolder(to)),
      m_relativeAbsolute(absolute == Absolute::MadeRelative) {
    m_moves = m_relativeAbsolute || fs::path(m_from) != fs::path(m_to);
}

std::string MovedPaths::Rebased(const std::string& path) const {
    if (!m_moves || path.empty()) return path;
    const fs::path given(path);
    if (given.is_absolute() && !m_relativeAbsolute) return path;
    const fs::path file =
        (given.is_absolute() ? given : fs::path(m_from) / given).lexically_normal();
    // From /a/maps to /a/out, img/t.png becomes ../maps/img/t.png. The result is empty when the
    // roots differ, as between drives.
    const fs::path relative = file.lexically_relative(m_to);
    return (relative.empty() ? file : relative).generic_string();
}
