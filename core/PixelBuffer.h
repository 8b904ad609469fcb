#pragma once

#include <cstddef>
#include <cstdint>

// Pixels of 32 bits, 0xAARRGGBB as a uint32_t (in memory on this little-endian machine the
// bytes B, G, R, A: QImage's 32-bit layout), their colour premultiplied by their alpha as in
// QImage::Format_ARGB32_Premultiplied. Opaque pixels (alpha 0xff: QImage::Format_RGB32,
// BmpImage) need no conversion.
//
// Pixels held by someone else, rows top first, each `stride` pixels after the one above it
// (QImage::bytesPerLine() / 4): a tileset's image as the compositor reads it.
struct PixelBuffer {
    const uint32_t* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    std::size_t stride = 0;

    bool HasPixels() const { return pixels != nullptr && width != 0 && height != 0; }
    const uint32_t* Row(uint32_t y) const { return pixels + y * stride; }
};

// How the compositor writes alpha: premultiplied for a QImage in
// Format_ARGB32_Premultiplied, straight (colour not multiplied) for a PNG file.
enum class PixelAlpha { Premultiplied, Straight };

// Where composed pixels go: row r of the composed rectangle starts at pixels + r * stride, and
// each row holds the rectangle's width.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    std::size_t stride = 0;
    PixelAlpha alpha = PixelAlpha::Premultiplied;
};
