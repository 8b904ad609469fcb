#pragma once

#include <cstdint>

// The flips a painted cell may carry beside its tile number, as Tiled's files keep them in the
// top bits of a global tile id: bit 31 mirrors the tile left to right, bit 30 top to bottom, and
// bit 29 swaps its axes, which is done before the other two (so horizontal with diagonal turns
// the tile a quarter clockwise). A cell's flips are those three bits moved down by 29, so that
// they pass to and from a gid with one shift. Tiled's fourth bit (hexagonal turns) is not kept.
using TileFlips = uint8_t;

constexpr TileFlips kNoFlips = 0;
constexpr TileFlips kFlipDiagonal = 1;
constexpr TileFlips kFlipVertical = 2;
constexpr TileFlips kFlipHorizontal = 4;
constexpr TileFlips kAllFlips = kFlipDiagonal | kFlipVertical | kFlipHorizontal;

constexpr int kGidFlipShift = 29;

constexpr TileFlips FlipsOfGid(uint32_t gid) {
    return static_cast<TileFlips>((gid >> kGidFlipShift) & kAllFlips);
}

constexpr uint32_t GidBitsOfFlips(TileFlips flips) {
    return static_cast<uint32_t>(flips & kAllFlips) << kGidFlipShift;
}

// The flips of a cell whose picture is mirrored left to right: the mirror comes after the
// cell's own flips, so only its horizontal bit changes.
constexpr TileFlips FlipsMirroredHorizontally(TileFlips flips) {
    return static_cast<TileFlips>(flips ^ kFlipHorizontal);
}

constexpr TileFlips FlipsMirroredVertically(TileFlips flips) {
    return static_cast<TileFlips>(flips ^ kFlipVertical);
}

// A quarter turn clockwise is the axes swapped, then mirrored left to right. Put after the
// cell's own flips, the swap trades their horizontal and vertical bits.
constexpr TileFlips FlipsTurnedClockwise(TileFlips flips) {
    const bool horizontal = (flips & kFlipHorizontal) != 0;
    const bool vertical = (flips & kFlipVertical) != 0;
    return static_cast<TileFlips>((flips & kFlipDiagonal ? 0 : kFlipDiagonal) |
                                  (vertical ? 0 : kFlipHorizontal) |
                                  (horizontal ? kFlipVertical : 0));
}

// The axes swapped, then mirrored top to bottom.
constexpr TileFlips FlipsTurnedCounterclockwise(TileFlips flips) {
    const bool horizontal = (flips & kFlipHorizontal) != 0;
    const bool vertical = (flips & kFlipVertical) != 0;
    return static_cast<TileFlips>((flips & kFlipDiagonal ? 0 : kFlipDiagonal) |
                                  (vertical ? kFlipHorizontal : 0) |
                                  (horizontal ? 0 : kFlipVertical));
}
