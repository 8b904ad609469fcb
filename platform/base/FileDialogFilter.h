#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The file dialog's filter text "Name|pattern;pattern|...||" and initial file name, read into
// the list of filters a dialog offers, the one it starts with, and what goes in its name field.
class FileDialogFilter {
public:
    struct Entry {
        std::string name;                   // shown to the user, e.g. "BMP Files (*.bmp)"
        std::vector<std::string> patterns;  // e.g. "*.bmp"; "*.*" is read as "*", every file
    };

    // What the initial name is: a pattern the program wrote, such as "*.bmp", or the name of a
    // file, which "*" and "?" may be part of on this system.
    enum class NameKind { PatternOrName, FileName };

    FileDialogFilter(const std::string& filter, const std::string& initialName,
                     NameKind kind = NameKind::PatternOrName);

    // Empty when the dialog lists every file without offering a filter.
    const std::vector<Entry>& Entries() const { return m_entries; }
    std::size_t SelectedEntry() const { return m_selected; }
    // The name to fill in; empty when the initial name was taken as a wildcard pattern.
    const std::string& InitialName() const { return m_initialName; }
    // The folder part of a wildcard initial name such as "/maps/*.txt", else empty.
    const std::string& InitialFolder() const { return m_initialFolder; }

    static bool HasWildcards(const std::string& name);

private:
    static std::vector<std::string> SplitPatterns(const std::string& patterns);
    void UseWildcardName(const std::string& name);

    std::vector<Entry> m_entries;
    std::size_t m_selected = 0;
    std::string m_initialName;
    std::string m_initialFolder;
};
