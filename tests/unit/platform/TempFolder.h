#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

// Every name in folder, hidden ones included; none when it does not exist.
inline std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessary-XXXXXX").string();
        // mkdtemp creates the directory and overwrites the X's in place, so pattern holds the real
        // name only after the call; on failure m_path stays empty.
        if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // Give back write permission that a test took away, or the removal fails.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would share m_path, and the first destructor to run would delete the folder under the
    // other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool IsValid() const { return !m_path.empty(); }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

    // Every name in the folder, hidden ones included.
    std::set<std::string> Names() const { return NamesIn(m_path); }

private:
    std::string m_path;
};

inline void WriteTextFile(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is flushed before a
    // test reads it back.
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline unsigned FileMode(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // Drops the file type bits: 0100644 becomes 0644.
    return status.st_mode & 0777;
}
