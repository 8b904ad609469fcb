/*
 * Implements the profile interface on nested maps, so a test can plant or inspect settings
 * directly through the public map. Numbers are kept as decimal text, so the string and integer
 * methods work on the same entries.
 */
#pragma once

#include <map>
#include <string>

#include "IProfile.h"

// A settings store held in memory, as section -> entry -> text.
class MemoryProfile : public IProfile {
public:
    std::map<std::string, std::map<std::string, std::string>> m_sections;
    // Stays true once RemoveAll has run, which tells a full wipe from a store that is merely
    // empty.
    bool m_removedAll = false;

    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& fallback) override {
        const auto found = Find(section, entry);
        return found ? *found : fallback;
    }
    void WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value) override {
        m_sections[section][entry] = value;
    }
    int GetProfileInt(const std::string& section, const std::string& entry, int fallback) override {
        const auto found = Find(section, entry);
        // The fallback covers only a missing entry; std::stoi throws on text that does not begin
        // with a number.
        return found ? std::stoi(*found) : fallback;
    }
    void WriteProfileInt(const std::string& section, const std::string& entry, int value) override {
        m_sections[section][entry] = std::to_string(value);
    }
    void RemoveSection(const std::string& section) override { m_sections.erase(section); }
    void RemoveAll() override {
        m_sections.clear();
        m_removedAll = true;
    }

private:
    // Uses find rather than operator[], so a miss creates no empty section. The pointer leads into
    // the map and is valid until that entry is erased.
    const std::string* Find(const std::string& section, const std::string& entry) const {
        const auto s = m_sections.find(section);
        if (s == m_sections.end()) return nullptr;
        const auto e = s->second.find(entry);
        return e == s->second.end() ? nullptr : &e->second;
    }
};
