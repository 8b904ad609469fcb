#include "CommonShapeCells.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The bytes looked at together: room for eight cells of three digits and their separators.
constexpr int kWindow = 32;
// Cells taken at once when the window holds that many: a fixed count keeps the loop's branches
// predictable.
constexpr int32_t kBlock = 8;

struct WindowMasks {
    uint32_t separators;  // bit i: byte i is '|'
    uint32_t digits;      // bit i: byte i is a decimal digit
};

#if defined(__SSE2__)
WindowMasks MasksOf16(const char* bytes) {
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i digitValues = _mm_sub_epi8(window, _mm_set1_epi8('0'));
    const __m128i isDigit =
        _mm_cmpeq_epi8(_mm_min_epu8(digitValues, _mm_set1_epi8(9)), digitValues);
    const __m128i isSeparator = _mm_cmpeq_epi8(window, _mm_set1_epi8('|'));
    return {static_cast<uint32_t>(_mm_movemask_epi8(isSeparator)),
            static_cast<uint32_t>(_mm_movemask_epi8(isDigit))};
}
#endif

WindowMasks MasksOf(const char* bytes) {
#if defined(__SSE2__)
    const WindowMasks low = MasksOf16(bytes);
    const WindowMasks high = MasksOf16(bytes + 16);
    return {low.separators | high.separators << 16, low.digits | high.digits << 16};
#else
    WindowMasks masks{0, 0};
    for (int i = 0; i < kWindow; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        masks.separators |= uint32_t{byte == '|'} << i;
        masks.digits |= uint32_t{byte - unsigned{'0'} <= 9} << i;
    }
    return masks;
#endif
}

// The four bytes at bytes, the first one lowest.
uint32_t LittleEndianWord(const char* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap32(word);
#endif
    return word;
}

// The number of one to three digits at cell; the four bytes there must be readable. The digits
// are shifted to the word's third byte, so that the weights are always 100, 10 and 1 and the
// bytes after the number fall out of the three that count.
int32_t NumberAt(const char* cell, unsigned length) {
    uint32_t word = LittleEndianWord(cell);
    word = (word ^ 0x30303030u) << (8 * (3 - length));
    return static_cast<int32_t>((word & 0xFFu) * 100 + (word >> 8 & 0xFFu) * 10 +
                                (word >> 16 & 0xFFu));
}

// The count of leading digits in the four bytes at next, 0 unless one to three digits are
// followed by a byte that is no digit.
unsigned LeadingDigits(const char* next) {
    const uint32_t word = LittleEndianWord(next);
    // A byte is flagged unless it is a digit; the sum may carry into the byte above a flagged
    // one, which does not move the first flag.
    const uint32_t digits = word ^ 0x30303030u;
    const uint32_t flags = ((digits + 0x76767676u) | digits) & 0x80808080u;
    if (flags == 0) return 0;
    return static_cast<unsigned>(__builtin_ctz(flags)) / 8;
}

unsigned LowestBit(uint32_t mask) { return static_cast<unsigned>(__builtin_ctz(mask)); }

// The separators of the window that lie before its first byte that is neither digit nor '|'.
uint32_t SeparatorsInReach(const WindowMasks& masks) {
    const uint32_t others = ~(masks.separators | masks.digits);
    return masks.separators & ((others & (0u - others)) - 1);
}

// The separators of kBlock cells of two digits, and of three.
constexpr uint32_t kTwoDigitSeparators = 0x00924924u;
constexpr uint32_t kThreeDigitSeparators = 0x88888888u;

// Reads kBlock cells when the window holds them at a fixed width, the shape of nearly every
// saved file; returns the bytes they took, or 0. A fixed width needs no search for separators.
template <class Cell>
unsigned ReadFixedBlock(const char* next, const WindowMasks& masks, Cell* cells) {
    constexpr uint32_t kTwoDigitBytes = (1u << (3 * kBlock)) - 1;
    if ((masks.separators & kTwoDigitBytes) == kTwoDigitSeparators &&
        ((masks.separators | masks.digits) & kTwoDigitBytes) == kTwoDigitBytes) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(next);
#pragma GCC unroll 8
        for (int i = 0; i < kBlock; ++i) {
            cells[i] = static_cast<Cell>((bytes[3 * i] - '0') * 10 + (bytes[3 * i + 1] - '0') - 1);
        }
        return 3 * kBlock;
    }
    if (masks.separators == kThreeDigitSeparators && (masks.separators | masks.digits) == ~0u) {
#pragma GCC unroll 8
        for (int i = 0; i < kBlock; ++i)
            cells[i] = static_cast<Cell>(NumberAt(next + 4 * i, 3) - 1);
        return 4 * kBlock;
    }
    return 0;
}

// Reads kBlock cells, each ended by one of the separators, if they all fit the shape; returns
// the bytes they took, or 0.
template <class Cell>
unsigned ReadBlock(const char* next, uint32_t separators, Cell* cells) {
    // Guard bits past the window, so that a window with too few separators ends on them.
    uint64_t left = uint64_t{separators} | ~uint64_t{0} << kWindow;
    unsigned starts[kBlock + 1];
    unsigned lengths[kBlock];
    bool misfit = false;
    starts[0] = 0;
#pragma GCC unroll 8
    for (int i = 0; i < kBlock; ++i) {
        const auto at = static_cast<unsigned>(__builtin_ctzll(left));
        left &= left - 1;
        lengths[i] = at - starts[i];
        misfit |= lengths[i] - 1 > 2;
        starts[i + 1] = at + 1;
    }
    if (misfit || starts[kBlock] > kWindow) return 0;
#pragma GCC unroll 8
    for (int i = 0; i < kBlock; ++i) {
        cells[i] = static_cast<Cell>(NumberAt(next + starts[i], lengths[i]) - 1);
    }
    return starts[kBlock];
}

template <class Cell>
CommonShapeCells::Stop ReadRowOf(const char* next, const char* end, Cell* row, int32_t column,
                                 int32_t columns) {
    CommonShapeCells::Stop stop{next, column, nullptr, false};
    if (column == 0) {
        if (next != end && *next == '\n') {
            stop.lineStart = ++next;
        } else if (end - next >= 2 && next[0] == '\r' && next[1] == '\n') {
            stop.lineStart = next += 2;
        } else if (end - next < 2) {
            stop.wantsMoreBytes = true;
            return stop;
        }
        stop.next = next;
    }

    // The cells before the last, a window at a time: each cell runs from the window's start or
    // a separator to the next separator, before the first byte that is neither digit nor '|'.
    const int32_t last = columns - 1;
    while (column < last) {
        if (end - next < kWindow) {
            stop.wantsMoreBytes = true;
            break;
        }
        const WindowMasks masks = MasksOf(next);
        uint32_t separators = SeparatorsInReach(masks);
        if (last - column >= kBlock) {
            unsigned taken = ReadFixedBlock(next, masks, row + column);
            if (taken == 0) taken = ReadBlock(next, separators, row + column);
            if (taken != 0) {
                next += taken;
                column += kBlock;
                continue;
            }
        }
        unsigned start = 0;
        bool misfit = false;
        while (separators != 0 && column < last) {
            const unsigned at = LowestBit(separators);
            separators &= separators - 1;
            const unsigned length = at - start;
            if (length - 1 > 2) {
                misfit = true;
                break;
            }
            row[column++] = static_cast<Cell>(NumberAt(next + start, length) - 1);
            start = at + 1;
        }
        next += start;
        if (misfit || start == 0) break;
    }
    stop.next = next;
    stop.column = column;
    if (column != last) return stop;

    if (end - next < 4) {
        stop.wantsMoreBytes = true;
        return stop;
    }
    const unsigned length = LeadingDigits(next);
    if (length == 0) return stop;
    row[column] = static_cast<Cell>(NumberAt(next, length) - 1);
    stop.next = next + length;
    stop.column = columns;
    return stop;
}

}  // namespace

CommonShapeCells::Stop CommonShapeCells::ReadRow(const char* next, const char* end, int16_t* row,
                                                 int32_t column, int32_t columns) {
    return ReadRowOf(next, end, row, column, columns);
}

CommonShapeCells::Stop CommonShapeCells::ReadRow(const char* next, const char* end, int32_t* row,
                                                 int32_t column, int32_t columns) {
    return ReadRowOf(next, end, row, column, columns);
}
