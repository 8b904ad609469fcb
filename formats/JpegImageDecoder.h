#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ImagePixels;

// JPEG files through libjpeg: baseline and progressive, grey, colour and CMYK (taken as the
// editor's loader takes it, as Adobe's inverted CMYK), all opaque.
class JpegImageDecoder {
public:
    static bool Recognises(const uint8_t* data, std::size_t size);
    // Empty on success, else why not.
    static std::string Decode(const uint8_t* data, std::size_t size, ImagePixels& pixels);
};
