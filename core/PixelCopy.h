#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Copies of a few pixels, as a zoomed-out cell's row is: the usual widths spelled out, so that
// a row is a move or two rather than a call.
namespace PixelCopy {

template <std::size_t kCount>
inline void CopyFixed(const uint32_t* from, uint32_t* to) {
    std::memcpy(to, from, kCount * sizeof(uint32_t));
}

// Fewer than 16 pixels in moves of 8, 4, 2 and 1, each taken or not as the count's bits say:
// a cell's width is the same from cell to cell, so the branches are foreseen.
inline void CopyFewPixels(const uint32_t* from, uint32_t count, uint32_t* to) {
    if ((count & 8) != 0) {
        CopyFixed<8>(from, to);
        from += 8;
        to += 8;
    }
    if ((count & 4) != 0) {
        CopyFixed<4>(from, to);
        from += 4;
        to += 4;
    }
    if ((count & 2) != 0) {
        CopyFixed<2>(from, to);
        from += 2;
        to += 2;
    }
    if ((count & 1) != 0) *to = *from;
}

inline void CopyPixels(const uint32_t* from, uint32_t count, uint32_t* to) {
    switch (count) {
        case 16:
            return CopyFixed<16>(from, to);
        case 32:
            return CopyFixed<32>(from, to);
        default:
            if (count < 16) return CopyFewPixels(from, count, to);
            std::memcpy(to, from, std::size_t{count} * sizeof(uint32_t));
    }
}

}  // namespace PixelCopy
