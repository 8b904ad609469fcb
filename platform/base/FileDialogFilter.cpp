#include "FileDialogFilter.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

FileDialogFilter::FileDialogFilter(const std::string& filter, const std::string& initialName,
                                   NameKind kind) {
    // Pairs of name and patterns; the list ends at the first empty name ("||").
    const std::vector<std::string> fields = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].empty()) break;
        std::vector<std::string> patterns = SplitPatterns(fields[i + 1]);
        if (!patterns.empty()) m_entries.push_back({fields[i], std::move(patterns)});
    }
    if (kind == NameKind::PatternOrName && HasWildcards(initialName)) {
        UseWildcardName(initialName);
    } else {
        m_initialName = initialName;
    }
}

bool FileDialogFilter::HasWildcards(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

std::vector<std::string> FileDialogFilter::SplitPatterns(const std::string& patterns) {
    std::vector<std::string> result;
    for (const std::string& part : Split(patterns, ';')) {
        std::string pattern = Trimmed(part);
        if (pattern.empty()) continue;
        // On Windows "*.*" matches names without a dot too.
        result.push_back(pattern == "*.*" ? "*" : pattern);
    }
    return result;
}

// A wildcard name lists the files it matches: pick the filter with exactly those patterns, or
// offer the name as a filter of its own in front of the others.
void FileDialogFilter::UseWildcardName(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    std::string pattern = name;
    if (slash != std::string::npos) {
        m_initialFolder = slash == 0 ? "/" : name.substr(0, slash);
        pattern = name.substr(slash + 1);
    }
    const std::vector<std::string> patterns = SplitPatterns(pattern);
    if (patterns.empty()) return;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].patterns == patterns) {
            m_selected = i;
            return;
        }
    }
    m_entries.insert(m_entries.begin(), Entry{pattern, patterns});
    m_selected = 0;
}
