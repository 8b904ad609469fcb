#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IProfile;

// The tileset and tile size each map file was last opened or saved with, newest first, kept in
// a profile section so that reopening a map needs no retyping. Entries are numbered and hold
// the map's path as a value, so no path can reach into the profile's key syntax.
class RememberedTilesets {
public:
    static constexpr std::size_t kDefaultLimit = 200;

    struct Entry {
        std::string mapPath;  // canonical
        std::string tilesetPath;
        uint32_t tileWidth = 0;
        uint32_t tileHeight = 0;
    };

    // Reads the section; damaged or repeated entries are skipped.
    explicit RememberedTilesets(IProfile& profile, std::size_t limit = kDefaultLimit);

    // The entry for the map at that path, however the path is spelled.
    std::optional<Entry> Find(const std::string& mapPath) const;
    // Puts the map's entry first, replacing an older one; the oldest entry falls off beyond the
    // limit. Written to the profile at once, so that a crash later loses nothing.
    void Remember(const std::string& mapPath, const std::string& tilesetPath, uint32_t tileWidth,
                  uint32_t tileHeight);

    const std::vector<Entry>& Entries() const { return m_entries; }

    // The path made absolute with its links resolved, so that two spellings of one file meet.
    static std::string CanonicalPath(const std::string& path);
    // A path as a profile value: '%', control bytes and bytes that are no UTF-8 are written as
    // %XX, so that any byte string survives a text store; Decode gives it back.
    static std::string Encode(const std::string& path);
    static std::optional<std::string> Decode(const std::string& value);

private:
    void Read();
    void Write() const;

    IProfile& m_profile;
    std::size_t m_limit;
    std::vector<Entry> m_entries;
};
