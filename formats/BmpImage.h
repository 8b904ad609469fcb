#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A tileset image decoded from a BMP file without a display library: opaque 0xffRRGGBB pixels,
// top row first, as the editor holds its tilesets. Reads uncompressed files of 1, 4, 8, 16, 24
// and 32 bits a pixel (16 and 32 also with colour masks), with the header sizes of the usual
// writers; a file the editor's damage check refuses is refused too.
class BmpImage {
public:
    // Empty on success, else why not (the damage check's words, or a short reason).
    std::string Load(const std::string& path);
    std::string Decode(const uint8_t* data, std::size_t size);

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    const uint32_t* Row(uint32_t y) const { return m_pixels.data() + std::size_t{y} * m_width; }
    uint32_t Pixel(uint32_t x, uint32_t y) const { return Row(y)[x]; }
    // The pixels, rows top first, taken out of the image, which is left empty.
    std::vector<uint32_t> ReleasePixels();

private:
    struct Layout;

    std::string DecodeRows(const uint8_t* data, std::size_t size, const Layout& layout);

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint32_t> m_pixels;
};
