#include "CRecentFileList.h"

#include <algorithm>
#include <utility>

#include "IProfile.h"

namespace {

std::string EntryName(std::size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

CRecentFileList::CRecentFileList(std::string section, std::size_t maxSize)
    : m_section(std::move(section)), m_maxSize(maxSize) {}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty() || m_maxSize == 0) return;
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > m_maxSize) m_paths.resize(m_maxSize);
}

void CRecentFileList::ReadList(IProfile& profile) {
    m_paths.clear();
    for (std::size_t i = 0; i < m_maxSize; ++i) {
        const std::string path = profile.GetProfileString(m_section, EntryName(i));
        if (path.empty()) continue;
        if (std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end()) {
            m_paths.push_back(path);
        }
    }
}

void CRecentFileList::WriteList(IProfile& profile) const {
    profile.RemoveSection(m_section);
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        profile.WriteProfileString(m_section, EntryName(i), m_paths[i]);
    }
}
