/*
 * Turns byte offsets into line and column by noting the newlines once, in the constructor. Few
 * newlines are kept as a sorted list and found by binary search; many are kept as one bit a byte
 * and counted up to the offset. PlaceOf picks the search that matches the form the constructor
 * filled.
 */
#include "LineIndex.h"

#include <algorithm>
#include <bitset>
#include <cstring>

namespace {

template <typename Take>
void ForEachLineEnd(std::string_view bytes, Take take) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (const char* next = begin;
         next != end && (next = static_cast<const char*>(std::memchr(next, '\n', end - next)));
         ++next) {
        take(static_cast<std::size_t>(next - begin));
    }
}

}  // namespace

LineIndex::LineIndex(std::string_view bytes) : m_size(bytes.size()) {
    const auto lineEnds = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    // With 8-byte offsets, 6400 bytes allow 800 bytes of list: 100 newlines are listed, 101 switch
    // to bits.
    m_keepsOffsets = lineEnds * sizeof(std::size_t) <= bytes.size() / 8;
    if (m_keepsOffsets) {
        m_lineEndOffsets.reserve(lineEnds);
        ForEachLineEnd(bytes, [this](std::size_t offset) { m_lineEndOffsets.push_back(offset); });
        return;
    }
    // The extra word lets BitsBefore index the word of offset == m_size, even when the size is a
    // multiple of 64.
    m_lineEndBits.assign(bytes.size() / 64 + 1, 0);
    ForEachLineEnd(bytes, [this](std::size_t offset) {
        m_lineEndBits[offset / 64] |= uint64_t{1} << offset % 64;
    });
}

LineIndex::Place LineIndex::PlaceOf(std::size_t offset) const {
    if (offset > m_size) offset = m_size;
    const Before before = m_keepsOffsets ? OffsetsBefore(offset) : BitsBefore(offset);
    return {before.lineEnds + 1, offset - before.lineStart + 1};
}

LineIndex::Before LineIndex::OffsetsBefore(std::size_t offset) const {
    const auto after = std::lower_bound(m_lineEndOffsets.begin(), m_lineEndOffsets.end(), offset);
    const auto lineEnds = static_cast<uint64_t>(after - m_lineEndOffsets.begin());
    return {lineEnds, after == m_lineEndOffsets.begin() ? 0 : *(after - 1) + 1};
}

LineIndex::Before LineIndex::BitsBefore(std::size_t offset) const {
    uint64_t lineEnds = 0;
    const std::size_t fullWords = offset / 64;
    for (std::size_t word = 0; word < fullWords; ++word) {
        lineEnds += std::bitset<64>(m_lineEndBits[word]).count();
    }
    // Keeps the bits below offset; at a multiple of 64 the mask is 0.
    const uint64_t partMask = (uint64_t{1} << offset % 64) - 1;
    lineEnds += std::bitset<64>(m_lineEndBits[fullWords] & partMask).count();
    std::size_t lineStart = offset;
    while (lineStart > 0 && !IsLineEnd(lineStart - 1)) --lineStart;
    return {lineEnds, lineStart};
}
