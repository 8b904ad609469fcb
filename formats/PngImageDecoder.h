#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ImagePixels;

// PNG files through libpng, every colour type, bit depth and interlacing: palette and grey
// expanded, a tRNS colour made transparent, 16-bit samples rounded to 8 (16-bit colour
// premultiplied first), no gamma applied: as the editor's loader shows them.
class PngImageDecoder {
public:
    static bool Recognises(const uint8_t* data, std::size_t size);
    // Empty on success, else why not; the pixels are premultiplied.
    static std::string Decode(const uint8_t* data, std::size_t size, ImagePixels& pixels);
};
