#pragma once

#include <string>

// The per-user settings store the framework keeps its values in, as section/entry pairs.
class IProfile {
public:
    virtual ~IProfile() = default;
    virtual std::string GetProfileString(const std::string& section, const std::string& entry,
                                         const std::string& fallback = {}) = 0;
    virtual void WriteProfileString(const std::string& section, const std::string& entry,
                                    const std::string& value) = 0;
    virtual int GetProfileInt(const std::string& section, const std::string& entry,
                              int fallback) = 0;
    virtual void WriteProfileInt(const std::string& section, const std::string& entry,
                                 int value) = 0;
    // Removes a whole section with every entry below it.
    virtual void RemoveSection(const std::string& section) = 0;
    // Removes every setting of this application (and its parent key when that is left empty).
    virtual void RemoveAll() = 0;
};
