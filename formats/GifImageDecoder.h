#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ImagePixels;

// The first frame of a GIF file through giflib, drawn as the editor's loader draws it: on the
// logical screen, the part the frame leaves clear when it has a transparent colour and else the
// background colour, and the frame's part beyond the screen cut off.
class GifImageDecoder {
public:
    static bool Recognises(const uint8_t* data, std::size_t size);
    // Empty on success, else why not; the pixels are premultiplied.
    static std::string Decode(const uint8_t* data, std::size_t size, ImagePixels& pixels);
};
