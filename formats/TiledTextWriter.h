#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "MapFormat.h"

// Writes the text of the Tiled formats to a stream through a buffer: markup, escaped values,
// and a map's cells as gids with digits written by hand, so that a large map is fast to write.
class TiledTextWriter {
public:
    explicit TiledTextWriter(std::ostream& out) : m_out(out) {}
    ~TiledTextWriter() { Flush(); }
    TiledTextWriter(const TiledTextWriter&) = delete;
    TiledTextWriter& operator=(const TiledTextWriter&) = delete;

    // Whether the map and its tileset can be written; says why not in error.
    static bool CanWrite(const TileMap& map, const TilesetInfo* tileset, FormatError& error);
    // The tileset's name: its image's file name without folder and extension.
    static std::string_view TilesetName(std::string_view imagePath);

    void Text(std::string_view text);
    void Number(uint64_t value);
    // A control character XML cannot hold (all below U+0020 but tab, line feed and carriage
    // return) is written as U+FFFD; see HasXmlControl.
    void XmlEscaped(std::string_view text);
    static bool HasXmlControl(std::string_view text);
    // Whether text is a number as JSON writes it (no leading zeros, no '+', no lone '.').
    static bool IsJsonNumber(std::string_view text);
    // JSON holds UTF-8 only: a byte that starts no whole UTF-8 character is written as U+FFFD,
    // so that the file stays readable (see IsUtf8, which the writer's caller asks first).
    void JsonEscaped(std::string_view text);
    // Whether text is whole UTF-8 characters, none of them a surrogate or beyond U+10FFFF.
    static bool IsUtf8(std::string_view text);
    // Whether text may stand as an XML element's or attribute's name: a letter, '_', ':' or a
    // character beyond ASCII first, then those, digits, '-' and '.'.
    static bool IsXmlName(std::string_view text);
    // Each row's gids with separator between them, rowEnd between rows.
    void Gids(const TileMap& map, std::string_view separator, std::string_view rowEnd);

    // False when the stream failed at some point.
    bool Flush();

private:
    static constexpr std::size_t kBufferSize = 64 * 1024;
    static constexpr std::size_t kLongestPiece = 32;

    void MakeRoom(std::size_t size);

    std::ostream& m_out;
    std::size_t m_used = 0;
    char m_buffer[kBufferSize];
};
