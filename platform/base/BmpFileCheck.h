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
