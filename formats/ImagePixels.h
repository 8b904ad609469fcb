#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PixelBuffer.h"

// The pixels of a decoded tileset image, rows top first, and the editor's limit on their
// number. A decoder allocates them once it has read the image's size from its header, before it
// decodes a pixel, writes them as 0xAARRGGBB with straight alpha, and then hands them to the
// compositor premultiplied, as the editor's loader converts its images.
class ImagePixels {
public:
    // As many as the editor's image decoder makes: its allocation limit of 256 MiB at four
    // bytes a pixel.
    static constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

    // Why an image of that size is refused; empty if it is not.
    static std::string SizeRefusal(uint64_t width, uint64_t height,
                                   uint64_t maxPixels = kMaxPixels);
    // Room for width x height pixels, all 0 (clear), the old ones dropped; empty on success,
    // else why not (no pixels, too many, or no memory).
    std::string Allocate(uint64_t width, uint64_t height, uint64_t maxPixels = kMaxPixels);
    void Adopt(uint32_t width, uint32_t height, std::vector<uint32_t> pixels);
    // Straight pixels to premultiplied ones, or, for an image of a format without alpha,
    // to opaque ones whatever their alpha byte says.
    void Premultiply();
    void MakeOpaque();

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    uint32_t* Row(uint32_t y) { return m_pixels.data() + std::size_t{y} * m_width; }
    const uint32_t* Row(uint32_t y) const { return m_pixels.data() + std::size_t{y} * m_width; }
    PixelBuffer Buffer() const { return {m_pixels.data(), m_width, m_height, m_width}; }

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint32_t> m_pixels;
};
