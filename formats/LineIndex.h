#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Where each line of a file starts, taken before a parser may overwrite bytes of it, so that an
// offset found later still gives its line and column. One bit a byte: the file's size / 8.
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
    bool IsLineEnd(std::size_t offset) const {
        return (m_lineEnds[offset / 64] >> offset % 64) & 1u;
    }

    std::size_t m_size;
    std::vector<uint64_t> m_lineEnds;
};
