/*
 * Keeps a bounded list of map entries in memory and mirrors it in a profile section. The
 * constructor loads it through Read; Remember moves an entry to the front, cuts the tail and
 * rewrites the section through Write. Map paths pass through CanonicalPath in both Remember and
 * Find, so lookups are plain string comparisons. Encode and Decode stand between the paths and the
 * profile, with Utf8SequenceLength telling which bytes form valid sequences.
 */
#include "RememberedTilesets.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "FilePath.h"
#include "IProfile.h"
#include "TileSizeText.h"

namespace {

const char* const kSection = "Remembered Tilesets";

// Numbers in the profile start at 1: index 0 of "Map" gives "Map1".
std::string EntryName(const char* field, std::size_t index) {
    return field + std::to_string(index + 1);
}

// The length of the well-formed UTF-8 sequence starting at text[at], or 0.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t at) {
    // char may be signed, so bytes from 0x80 up are made unsigned before the range tests.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // low and high bound the second byte only; some leads narrow them to keep out overlong forms
    // and code points past U+10FFFF. E0 80 80 fails, as E0 needs a second byte of at least A0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Checked before the later bytes are read, so a sequence cut off by the end of the text counts
    // as malformed.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

RememberedTilesets::RememberedTilesets(IProfile& profile, std::size_t limit)
    : m_profile(profile), m_limit(limit) {
    Read();
}

std::optional<RememberedTilesets::Entry> RememberedTilesets::Find(
    const std::string& mapPath) const {
    const std::string key = CanonicalPath(mapPath);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&key](const Entry& entry) { return entry.mapPath == key; });
    if (found == m_entries.end()) return std::nullopt;
    return *found;
}

void RememberedTilesets::Remember(const std::string& mapPath, const std::string& tilesetPath,
                                  uint32_t tileWidth, uint32_t tileHeight) {
    if (mapPath.empty() || tilesetPath.empty() || m_limit == 0) return;
    // Built before the erase, so the arguments may refer to strings inside m_entries.
    Entry entry{CanonicalPath(mapPath), tilesetPath, tileWidth, tileHeight};
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&entry](const Entry& e) { return e.mapPath == entry.mapPath; }),
                    m_entries.end());
    m_entries.insert(m_entries.begin(), std::move(entry));
    if (m_entries.size() > m_limit) m_entries.resize(m_limit);
    Write();
}

std::string RememberedTilesets::CanonicalPath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    // weakly_canonical accepts a path whose last parts do not exist yet, and with the error code
    // it reports file system failures instead of throwing; what FullPath gives then serves as the
    // key.
    const std::filesystem::path canonical =
        std::filesystem::weakly_canonical(FullPath(path), error);
    return error ? FullPath(path) : canonical.string();
}

std::string RememberedTilesets::Encode(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        const auto byte = static_cast<unsigned char>(path[i]);
        const std::size_t length = Utf8SequenceLength(path, i);
        // A malformed byte is escaped alone and the scan resumes at the next one. '%' is escaped
        // too, or Decode would take it for the start of an escape: "50%" becomes "50%25".
        if (length == 0 || byte < 0x20 || byte == 0x7F || byte == '%') {
            AppendEscaped(out, byte);
            ++i;
            continue;
        }
        out.append(path, i, length);
        i += length;
    }
    return out;
}

std::optional<std::string> RememberedTilesets::Decode(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // Both digits must be there: "%4" is refused, while in "%41" the last digit sits at i + 2.
        if (i + 2 >= value.size()) return std::nullopt;
        const int high = HexValue(value[i + 1]);
        const int low = HexValue(value[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

void RememberedTilesets::Read() {
    m_entries.clear();
    // Every number up to the limit is tried, so a gap or a damaged entry does not hide the ones
    // after it.
    for (std::size_t i = 0; i < m_limit; ++i) {
        const std::optional<std::string> map =
            Decode(m_profile.GetProfileString(kSection, EntryName("Map", i)));
        const std::optional<std::string> tileset =
            Decode(m_profile.GetProfileString(kSection, EntryName("Tileset", i)));
        Entry entry;
        if (!map || !tileset || map->empty() || tileset->empty() ||
            !ParseTileSize(m_profile.GetProfileString(kSection, EntryName("TileSize", i)),
                           entry.tileWidth, entry.tileHeight)) {
            continue;
        }
        entry.mapPath = *map;
        entry.tilesetPath = *tileset;
        // The list is newest first, so the first of two entries for one map is the one kept.
        const bool repeated =
            std::any_of(m_entries.begin(), m_entries.end(),
                        [&entry](const Entry& e) { return e.mapPath == entry.mapPath; });
        if (!repeated) m_entries.push_back(std::move(entry));
    }
}

// Replaces the whole section, so no entry of a longer list is left behind.
void RememberedTilesets::Write() const {
    m_profile.RemoveSection(kSection);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        m_profile.WriteProfileString(kSection, EntryName("Map", i), Encode(entry.mapPath));
        m_profile.WriteProfileString(kSection, EntryName("Tileset", i), Encode(entry.tilesetPath));
        m_profile.WriteProfileString(
            kSection, EntryName("TileSize", i),
            std::to_string(entry.tileWidth) + 'x' + std::to_string(entry.tileHeight));
    }
}
