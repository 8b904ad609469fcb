#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ImagePixels.h"
#include "PixelBuffer.h"

// A tileset image read without a display library, its type told by its content whatever its
// name: BMP (BmpImage's checks and pixels), PNG with its alpha, the first frame of a GIF, and
// JPEG. The size is checked from the header before any pixel is decoded, against the editor's
// limits. The pixels are 0xAARRGGBB premultiplied, as the compositor reads them and as the
// editor's loader holds an image (opaque wherever the image has no alpha).
class TilesetImage {
public:
    // Empty on success, else why not. On failure the image held so far is kept.
    std::string Load(const std::string& path);
    std::string Decode(const uint8_t* data, std::size_t size);

    uint32_t Width() const { return m_pixels.Width(); }
    uint32_t Height() const { return m_pixels.Height(); }
    const uint32_t* Row(uint32_t y) const { return m_pixels.Row(y); }
    uint32_t Pixel(uint32_t x, uint32_t y) const { return Row(y)[x]; }
    PixelBuffer Pixels() const { return m_pixels.Buffer(); }

private:
    ImagePixels m_pixels;
};
