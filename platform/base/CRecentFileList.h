#pragma once

#include <cstddef>
#include <string>
#include <vector>

class IProfile;

// The most recently used files, newest first, kept in a profile section as entries
// "File1", "File2", ... between runs.
class CRecentFileList {
public:
    CRecentFileList(std::string section, std::size_t maxSize);

    // Puts the path at the top; a path already in the list moves there, and the oldest entry
    // falls off when the list is full. Paths are compared exactly, as the file system does.
    void Add(const std::string& path);

    std::size_t GetSize() const { return m_maxSize; }
    std::size_t GetCount() const { return m_paths.size(); }
    const std::string& operator[](std::size_t index) const { return m_paths[index]; }
    // Takes the entry out, the others moving up; an index past the end does nothing.
    void Remove(std::size_t index);

    // The entry's menu text as desktop programs show it: "&1 /maps/level.map", numbered from 1
    // with the number as mnemonic, a path longer than maxChars characters shortened in the
    // middle (the file's name is kept whole), and each '&' of the path doubled so that it is
    // shown and never taken as a mnemonic.
    std::string GetMenuText(std::size_t index, std::size_t maxChars = kMenuTextChars) const;
    static constexpr std::size_t kMenuTextChars = 48;

    // Empty and duplicate entries in the profile are skipped.
    void ReadList(IProfile& profile);
    // Replaces the whole section, so no entry of an older, longer list is left behind.
    void WriteList(IProfile& profile) const;

private:
    std::string m_section;
    std::size_t m_maxSize;
    std::vector<std::string> m_paths;
};
