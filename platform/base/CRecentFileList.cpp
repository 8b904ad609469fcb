/*
 * Keeps recently used paths, newest first and without duplicates, and turns them into menu text.
 * ReadList and WriteList carry the list to and from a profile section under the names File1, File2
 * and so on, so the number in an entry's name is its rank. Lengths are counted in UTF-8
 * characters, not bytes.
 */
#include "CRecentFileList.h"

#include <algorithm>
#include <utility>

#include "IProfile.h"

namespace {

std::string EntryName(std::size_t index) { return "File" + std::to_string(index + 1); }

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) count += IsContinuationByte(c) ? 0 : 1;
    return count;
}

// The first count characters, never cutting a character's bytes apart.
std::string FirstChars(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // The count rises only on a character's first byte, so the loop stops where the next
        // character begins. With count 2, "aéb" ends at byte 3, after both bytes of "é".
        if (!IsContinuationByte(text[end]) && seen++ == count) break;
    }
    return text.substr(0, end);
}

// Keeps the file name whole and cuts the folders. "/home/ann/maps/city.txt" at 16 characters: the
// name "/city.txt" takes 9 and the gap 3, leaving 4, which gives "/hom.../city.txt".
std::string ShortenedPath(const std::string& path, std::size_t maxChars) {
    static const std::string kGap = "...";
    if (CharCount(path) <= maxChars) return path;
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash);
    const std::size_t nameChars = CharCount(name);
    // No room for folders: the result may exceed maxChars, and returning here keeps the unsigned
    // subtraction below from wrapping.
    if (nameChars + kGap.size() >= maxChars) return kGap + name;
    return FirstChars(path, maxChars - nameChars - kGap.size()) + kGap + name;
}

std::string WithAmpersandsDoubled(const std::string& text) {
    std::string doubled;
    for (char c : text) {
        doubled += c;
        if (c == '&') doubled += '&';
    }
    return doubled;
}

}  // namespace

CRecentFileList::CRecentFileList(std::string section, std::size_t maxSize)
    : m_section(std::move(section)), m_maxSize(maxSize) {}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty() || m_maxSize == 0) return;
    // Erasing first moves a known path to the front instead of listing it twice.
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > m_maxSize) m_paths.resize(m_maxSize);
}

void CRecentFileList::Remove(std::size_t index) {
    if (index < m_paths.size()) m_paths.erase(m_paths.begin() + static_cast<std::ptrdiff_t>(index));
}

// Index 0 with "/a&b" gives "&1 /a&&b": the single ampersand marks the access key, the doubled one
// shows as itself. Doubling comes after shortening, so a pair is never split. An index past the
// end throws.
std::string CRecentFileList::GetMenuText(std::size_t index, std::size_t maxChars) const {
    return '&' + std::to_string(index + 1) + ' ' +
           WithAmpersandsDoubled(ShortenedPath(m_paths.at(index), maxChars));
}

void CRecentFileList::ReadList(IProfile& profile) {
    m_paths.clear();
    for (std::size_t i = 0; i < m_maxSize; ++i) {
        const std::string path = profile.GetProfileString(m_section, EntryName(i));
        if (path.empty()) continue;
        // The first occurrence wins, which keeps the newer rank.
        if (std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end()) {
            m_paths.push_back(path);
        }
    }
}

void CRecentFileList::WriteList(IProfile& profile) const {
    // Without this, a list that shrank from four paths to two would leave the old File3 and File4
    // behind.
    profile.RemoveSection(m_section);
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        profile.WriteProfileString(m_section, EntryName(i), m_paths[i]);
    }
}
