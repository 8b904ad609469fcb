/*
 * Turns the attributes and layer data of a parsed TMX document into checked numbers, sizes and
 * encodings before cells are read. CheckEncoding runs first, because CanFill and ReadChunk choose
 * their test by the encoding it stores. The checks that can refuse input do so through the
 * LayerBlockReader's Fail or CheckSize, handing over a pointer or name from the document so that
 * the error can be placed. The string views produced here borrow the document's bytes, so the
 * document must outlive them.
 */
#include "TmxNodes.h"

#include <charconv>
#include <cstring>
#include <utility>

#include "MessageText.h"

namespace TmxNodes {

namespace {

// Counts direct children only; a tile nested deeper, such as inside a chunk, does not count
// towards its data element.
std::size_t CountTiles(pugi::xml_node holder) {
    std::size_t count = 0;
    for (pugi::xml_node tile : holder.children("tile")) {
        (void)tile;
        ++count;
    }
    return count;
}

}  // namespace

std::string Unescaped(std::string_view raw) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string text;
    // One pass that never looks at its own output, so "&amp;lt;" becomes "&lt;" and not "<".
    for (std::size_t at = 0; at < raw.size();) {
        bool replaced = false;
        for (const auto& [name, c] : kNamed) {
            if (raw.compare(at, name.size(), name) == 0) {
                text.push_back(c);
                at += name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced && raw.compare(at, 2, "&#") == 0) {
            const bool hex = raw.compare(at, 3, "&#x") == 0;
            const std::size_t digits = at + (hex ? 3 : 2);
            const std::size_t end = raw.find(';', digits);
            uint32_t code = 0;
            const char* first = raw.data() + digits;
            // Without a closing semicolon the range is left empty, which the test below refuses.
            const char* last = end == std::string_view::npos ? first : raw.data() + end;
            const auto [ptr, ec] = std::from_chars(first, last, code, hex ? 16 : 10);
            // The digits must reach right up to the semicolon: "&#65;" gives 'A', while "&#6x;"
            // and "&#;" fall through and are copied as they stand.
            if (ec == std::errc() && ptr == last && last != first && code <= 0x10FFFF) {
                if (code < 0x80) {
                    text.push_back(static_cast<char>(code));
                } else if (code < 0x800) {
                    text.push_back(static_cast<char>(0xC0 | code >> 6));
                    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                } else if (code < 0x10000) {
                    // UTF-8 in three bytes: 0x20AC gives 0xE2, 0x82, 0xAC.
                    text.push_back(static_cast<char>(0xE0 | code >> 12));
                    text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
                    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                } else {
                    text.push_back(static_cast<char>(0xF0 | code >> 18));
                    text.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
                    text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
                    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                }
                at = end + 1;
                replaced = true;
            }
        }
        // An ampersand that starts no known reference is kept as plain text, and the scan goes on
        // at the next character.
        if (!replaced) text.push_back(raw[at++]);
    }
    return text;
}

bool ReadNumber(pugi::xml_attribute attribute, int64_t least, int64_t most, int64_t fallback,
                int64_t& value, LayerBlockReader& reader) {
    // Only a missing attribute takes the fallback, which is not checked against the range; an
    // empty one fails below.
    if (!attribute) {
        value = fallback;
        return true;
    }
    const char* first = attribute.value();
    const char* last = first + std::strlen(first);
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole text must be the number, so "12px", "+5" and " 5" are refused, as is a value too
    // large for 64 bits. After a failure, value may hold an out-of-range number.
    if (ec == std::errc() && ptr == last && value >= least && value <= most) return true;
    return reader.Fail(MessageText::TiledBadNumber(attribute.name(), least, most), first);
}

bool IsNamed(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

std::string_view TextOf(pugi::xml_node holder) {
    const char* text = holder.text().get();
    // pugixml returns a static empty string when there is no text; the element's name is used
    // instead because it points into the file, which an error position needs.
    if (*text == '\0') return std::string_view(holder.name(), 0);
    return std::string_view(text, std::strlen(text));
}

bool CheckEncoding(pugi::xml_node data, Encoding& chosen, LayerBlockReader& reader) {
    // An absent attribute reads as an empty string, which here stands for tile elements or for
    // uncompressed base64.
    chosen.encoding = data.attribute("encoding").value();
    chosen.compression = data.attribute("compression").value();
    if (chosen.encoding != "csv" && chosen.encoding != "base64" && !chosen.encoding.empty()) {
        return reader.Fail(MessageText::TiledBadEncoding(chosen.encoding),
                           data.attribute("encoding").value());
    }
    // Compression matters only for base64, so whatever the attribute says beside CSV or tile
    // elements is ignored.
    if (chosen.encoding != "base64") chosen.compression = {};
    if (chosen.compression != "zlib" && chosen.compression != "gzip" &&
        !chosen.compression.empty()) {
        return reader.Fail(MessageText::TiledBadCompression(chosen.compression),
                           data.attribute("compression").value());
    }
    return true;
}

bool CanFill(pugi::xml_node holder, const Encoding& encoding, uint64_t cells,
             LayerBlockReader& reader) {
    // Tile elements must match exactly, so a 3 x 2 block needs six; encoded text is judged by its
    // length alone, without decoding.
    const bool fits = encoding.encoding.empty()
                          ? CountTiles(holder) == cells
                          : LayerBlockReader::CanFill(encoding.encoding, encoding.compression,
                                                      TextOf(holder).size(), cells);
    if (fits) return true;
    return reader.Fail(MessageText::TiledDataCannotFill(cells), holder.name());
}

bool ReadChunk(pugi::xml_node node, const Encoding& encoding, Chunk& chunk,
               LayerBlockReader& reader) {
    constexpr int64_t kLeast = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    chunk.node = node;
    // A chunk may lie at negative coordinates, but its sides are at least 1.
    if (!ReadNumber(node.attribute("x"), kLeast, kMost, 0, chunk.x, reader) ||
        !ReadNumber(node.attribute("y"), kLeast, kMost, 0, chunk.y, reader) ||
        !ReadNumber(node.attribute("width"), 1, kLargestCount, 1, chunk.width, reader) ||
        !ReadNumber(node.attribute("height"), 1, kLargestCount, 1, chunk.height, reader)) {
        return false;
    }
    const auto width = static_cast<uint64_t>(chunk.width);
    const auto height = static_cast<uint64_t>(chunk.height);
    // The size check comes first and stops the rest on failure. Both sides are below 2^32, so
    // their product cannot overflow 64 bits.
    return reader.CheckSize(width, height, node.name()) &&
           CanFill(node, encoding, width * height, reader);
}

bool ReadLayerSize(pugi::xml_node map, pugi::xml_node layer, uint64_t& columns, uint64_t& rows,
                   LayerBlockReader& reader) {
    int64_t mapColumns = 0;
    int64_t mapRows = 0;
    int64_t width = 0;
    int64_t height = 0;
    // The map's size is read first because it is the layer's fallback: a 40 x 30 map with a layer
    // giving only width 20 yields 20 x 30. A bad map size fails even if the layer gives both
    // sides.
    if (!ReadNumber(map.attribute("width"), 1, kLargestCount, 1, mapColumns, reader) ||
        !ReadNumber(map.attribute("height"), 1, kLargestCount, 1, mapRows, reader) ||
        !ReadNumber(layer.attribute("width"), 1, kLargestCount, mapColumns, width, reader) ||
        !ReadNumber(layer.attribute("height"), 1, kLargestCount, mapRows, height, reader)) {
        return false;
    }
    columns = static_cast<uint64_t>(width);
    rows = static_cast<uint64_t>(height);
    return reader.CheckSize(columns, rows, layer.name());
}

}  // namespace TmxNodes
