#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Where each line of a file starts, taken before a parser may overwrite bytes of it, so that an
// offset found later still gives its line and column. A file of few lines (a Tiled map whose
// layers are each a line of base64) keeps the offsets of its line ends; one of many lines keeps
// one bit a byte. Either way it takes at most the file's size / 8.
class LineIndex {
public:
    struct Place {
        uint64_t line = 0;    // 1-based
        uint64_t column = 0;  // 1-based, in bytes
    };

    explicit LineIndex(std::string_view bytes);

    // The place of the byte at offset; an offset at or past the end means the end of the file.
    Place PlaceOf(std::size_t offset) const;

private:
    struct Before {
        uint64_t lineEnds = 0;
        std::size_t lineStart = 0;
    };
    Before OffsetsBefore(std::size_t offset) const;
    Before BitsBefore(std::size_t offset) const;
    bool IsLineEnd(std::size_t offset) const {
        return (m_lineEndBits[offset / 64] >> offset % 64) & 1u;
    }

    std::size_t m_size;
    bool m_keepsOffsets;
    std::vector<std::size_t> m_lineEndOffsets;
    std::vector<uint64_t> m_lineEndBits;
};
