/*
 * Turns cells, names and values into the text of Tiled's XML and JSON formats, and answers
 * beforehand whether they can be written. Output gathers in a fixed buffer that Flush hands to the
 * stream, so the writing methods share m_used as the count of bytes still waiting. CanWrite has to
 * pass before Gids runs, because Gids does not look at whether a cell converts. The escaping
 * methods replace what a format cannot hold, while HasXmlControl and IsUtf8 let a caller find such
 * text first.
 */
#include "TiledTextWriter.h"

#include <algorithm>

#include <cstring>

#include "DecimalText.h"
#include "MessageText.h"
#include "TiledGids.h"
#include "resource.h"

namespace {

// The common gids of one or two digits without a division loop.
inline char* AppendGid(char* out, uint32_t gid) {
    if (gid < 10) {
        *out = static_cast<char>('0' + gid);
        return out + 1;
    }
    // One division gives both digits: 47 / 10 = 4 and 47 % 10 = 7. The caller must have made room,
    // as the buffer's end is not checked here.
    if (gid < 100) {
        out[0] = static_cast<char>('0' + gid / 10);
        out[1] = static_cast<char>('0' + gid % 10);
        return out + 2;
    }
    return AppendDecimal(out, gid);
}

}  // namespace

bool TiledTextWriter::CanWrite(const TileMap& map, const TilesetInfo* tileset, FormatError& error) {
    error = {};
    if (tileset == nullptr) {
        error.message = MessageText::Shown(IDS_TILED_NEEDS_TILESET);
        return false;
    }
    if (tileset->tileWidth == 0 || tileset->tileHeight == 0 ||
        tileset->tileWidth > tileset->imageWidth || tileset->tileHeight > tileset->imageHeight) {
        error.message = MessageText::TileSizeRefused(tileset->imageWidth, tileset->imageHeight,
                                                     tileset->tileWidth, tileset->tileHeight);
        return false;
    }
    // The cell loop below divides by columns to tell a bad cell's place, so an empty map has to be
    // turned away first.
    if (map.columns == 0 || map.rows == 0 ||
        map.cells.size() != std::size_t{map.columns} * map.rows) {
        error.message = MessageText::Shown(IDS_TILED_WRITE_FAILED);
        return false;
    }
    // In a map 10 columns wide, cell 23 is reported as column 23 % 10 = 3, row 23 / 10 = 2.
    for (std::size_t i = 0; i < map.cells.size(); ++i) {
        uint32_t gid = 0;
        if (!TiledGids::ToGid(map.cells[i], gid)) {
            error.message =
                MessageText::TiledCellTooLarge(i % map.columns, i / map.columns, map.cells[i]);
            return false;
        }
    }
    return true;
}

std::string_view TiledTextWriter::TilesetName(std::string_view imagePath) {
    // Both kinds of slash end a folder, and only the last dot starts the extension:
    // maps/town.v2.png gives town.v2.
    const std::size_t slash = imagePath.find_last_of("/\\");
    std::string_view name =
        slash == std::string_view::npos ? imagePath : imagePath.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A dot in first place belongs to the name, so .png stays as it is instead of becoming empty.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

void TiledTextWriter::MakeRoom(std::size_t size) {
    // size must not exceed kBufferSize: a flush empties the buffer but cannot make it larger.
    if (kBufferSize - m_used < size) Flush();
}

bool TiledTextWriter::Flush() {
    if (m_used > 0) m_out.write(m_buffer, static_cast<std::streamsize>(m_used));
    // The count is reset even when the write failed, so later text still finds room; the stream's
    // own state carries the failure to the return value.
    m_used = 0;
    m_out.flush();
    return static_cast<bool>(m_out);
}

void TiledTextWriter::Text(std::string_view text) {
    while (!text.empty()) {
        // One free byte is enough to go on, so long text goes out in pieces: 100000 bytes into an
        // empty buffer are copied as 65536 and then 34464.
        MakeRoom(1);
        const std::size_t piece = std::min(text.size(), kBufferSize - m_used);
        std::memcpy(m_buffer + m_used, text.data(), piece);
        m_used += piece;
        text.remove_prefix(piece);
    }
}

void TiledTextWriter::Number(uint64_t value) {
    // AppendDecimal writes straight into the buffer, so room comes first; 64 bits need at most 20
    // digits, within kLongestPiece.
    MakeRoom(kLongestPiece);
    m_used = static_cast<std::size_t>(AppendDecimal(m_buffer + m_used, value) - m_buffer);
}

void TiledTextWriter::XmlEscaped(std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                Text("&amp;");
                break;
            case '<':
                Text("&lt;");
                break;
            case '>':
                Text("&gt;");
                break;
            case '"':
                Text("&quot;");
                break;
            case '\t':
            case '\n':
            case '\r':
                Text(std::string_view(&c, 1));
                break;
            default:
                // XML has no way to hold the other control characters, not even escaped.
                if (static_cast<unsigned char>(c) < 0x20) {
                    Text("\xef\xbf\xbd");
                } else {
                    Text(std::string_view(&c, 1));
                }
        }
    }
}

namespace {

// The length of the whole UTF-8 character text starts with; 0 when it starts none.
std::size_t Utf8Length(std::string_view text) {
    // The first byte is read at once, so text must not be empty; both callers check for the end of
    // their text before asking.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) return 1;
    std::size_t length = 0;
    uint32_t code = 0;
    if ((first & 0xe0) == 0xc0) {
        length = 2;
        code = first & 0x1fu;
    } else if ((first & 0xf0) == 0xe0) {
        length = 3;
        code = first & 0x0fu;
    } else if ((first & 0xf8) == 0xf0) {
        length = 4;
        code = first & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    // Each following byte adds six bits: e2 82 ac gives 2, then 2 << 6 | 2 = 0x82, then 0x82 << 6
    // | 0x2c = 0x20ac.
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3fu);
    }
    // Indexed by length: the smallest code that needs so many bytes. c0 af decodes to 0x2f, below
    // 0x80, and is refused as overlong.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = code < kLeast[length];
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    return overlong || surrogate || code > 0x10ffff ? 0 : length;
}

}  // namespace

bool TiledTextWriter::IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Length(text.substr(at));
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool TiledTextWriter::IsJsonNumber(std::string_view text) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at > start;
    };
    if (at < text.size() && text[at] == '-') ++at;
    // A leading zero stands alone: in 01 the scan stops after the 0, and the final comparison with
    // the length fails.
    if (at < text.size() && text[at] == '0') {
        ++at;
    } else if (!digits()) {
        return false;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits()) return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!digits()) return false;
    }
    return at == text.size();
}

bool TiledTextWriter::HasXmlControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
}

bool TiledTextWriter::IsXmlName(std::string_view text) {
    const auto starts = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
               c >= 0x80;
    };
    const auto follows = [&](unsigned char c) {
        return starts(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    };
    if (text.empty() || !starts(static_cast<unsigned char>(text[0])) || !IsUtf8(text)) return false;
    for (const char c : text.substr(1)) {
        if (!follows(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

void TiledTextWriter::JsonEscaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t length = Utf8Length(text.substr(at));
        if (length == 0) {
            // One byte is skipped, not the length its first bits promised, so the scan resumes at
            // the next whole character.
            Text("\\ufffd");
            ++at;
            continue;
        }
        if (c == '"' || c == '\\') {
            const char escaped[2] = {'\\', c};
            Text(std::string_view(escaped, 2));
        } else if (byte < 0x20) {
            const char escaped[6] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
            Text(std::string_view(escaped, 6));
        } else {
            Text(text.substr(at, length));
        }
        at += length;
    }
}

void TiledTextWriter::Gids(const TileMap& map, std::string_view separator,
                           std::string_view rowEnd) {
    for (uint32_t y = 0; y < map.rows; ++y) {
        if (y > 0) Text(rowEnd);
        const int32_t* row = map.cells.data() + std::size_t{y} * map.columns;
        for (uint32_t x = 0; x < map.columns; ++x) {
            // Separator and gid bypass Text, so their room is made in one go; a separator has to
            // fit the buffer beside kLongestPiece.
            MakeRoom(kLongestPiece + separator.size());
            char* out = m_buffer + m_used;
            if (x > 0) {
                std::memcpy(out, separator.data(), separator.size());
                out += separator.size();
            }
            uint32_t gid = 0;
            // The result is not looked at: CanWrite, run beforehand, refuses a map with a cell
            // that has no gid.
            TiledGids::ToGid(row[x], gid);
            m_used = static_cast<std::size_t>(AppendGid(out, gid) - m_buffer);
        }
    }
}
