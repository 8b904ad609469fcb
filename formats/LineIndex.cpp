/*
 * Marks each line feed of a text as one bit, then finds an offset's line by counting the bits
 * before it and its column by walking back to the nearest one.
 */
#include "LineIndex.h"

#include <bitset>
#include <cstring>

// The extra word keeps an offset equal to the size in range when the size is a multiple of 64.
LineIndex::LineIndex(std::string_view bytes)
    : m_size(bytes.size()), m_lineEnds(bytes.size() / 64 + 1, 0) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (const char* next = begin;
         next != end && (next = static_cast<const char*>(std::memchr(next, '\n', end - next)));
         ++next) {
        const auto offset = static_cast<std::size_t>(next - begin);
        m_lineEnds[offset / 64] |= uint64_t{1} << offset % 64;
    }
}

LineIndex::Place LineIndex::PlaceOf(std::size_t offset) const {
    if (offset > m_size) offset = m_size;
    uint64_t lineEndsBefore = 0;
    const std::size_t fullWords = offset / 64;
    for (std::size_t word = 0; word < fullWords; ++word) {
        lineEndsBefore += std::bitset<64>(m_lineEnds[word]).count();
    }
    // Keeps the bits below offset: 70 gives word 1 and mask 0x3f. A line feed thus belongs to the
    // line it ends.
    const uint64_t partMask = (uint64_t{1} << offset % 64) - 1;
    lineEndsBefore += std::bitset<64>(m_lineEnds[fullWords] & partMask).count();

    std::size_t lineStart = offset;
    while (lineStart > 0 && !IsLineEnd(lineStart - 1)) --lineStart;
    return {lineEndsBefore + 1, offset - lineStart + 1};
}
