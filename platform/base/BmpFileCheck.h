#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Checks the bytes of a BMP file for the damage an image decoder would quietly paper over:
// sizes that claim more than the file holds, pixel data cut short, run-length data that writes
// outside the image or never ends, palette indices past the palette, bit-field masks with an
// empty channel, and header values no real file carries. What the decoder refuses by itself
// (unknown header sizes, bit counts, planes) is left to it.
//
// Returns an empty string for a file that may be decoded, otherwise what is wrong with it.
std::string FindBmpDefect(const uint8_t* data, std::size_t size);

// The bytes at the start of a BMP file that FindBmpExtent() needs.
inline constexpr std::size_t kBmpHeadSize = 14 + 40;

// How far into a BMP file its image reaches, by its header: bytes is the end of its pixel data
// (for run-length data, of the longest encoding the image could have) or the end of the
// sizes the header gives, whichever is the last; FindBmpDefect() needs no byte beyond it.
// pixels is the width times the height. Both 0 for a file whose layout or compression the
// checks leave to the decoder.
struct BmpExtent {
    uint64_t bytes = 0;
    uint64_t pixels = 0;
};
BmpExtent FindBmpExtent(const uint8_t* head, std::size_t size);
