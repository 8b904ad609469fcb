/*
 * Holds a decoded image's pixels and converts their alpha in place. Allocate checks the size
 * through SizeRefusal and clears the buffer, a decoder fills the rows, and then one of Premultiply
 * or MakeOpaque finishes them.
 */
#include "ImagePixels.h"

#include <new>

#include "MessageText.h"
#include "resource.h"

namespace {

// The colour times alpha / 255, rounded as the editor's loader premultiplies.
uint32_t Premultiplied(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 255) return argb;
    // Red and blue are multiplied together, 16 bits apart. With alpha at most 254 each sum stays
    // below 65536, so blue does not carry into red. For 255 at alpha 128: 32640 + 127 + 128 =
    // 32895, shifted by 8 gives 128.
    uint32_t redBlue = (argb & 0xff00ffu) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    uint32_t green = ((argb >> 8) & 0xffu) * alpha;
    green = (green + ((green >> 8) & 0xffu) + 0x80u) & 0xff00u;
    return alpha << 24 | green | redBlue;
}

}  // namespace

std::string ImagePixels::SizeRefusal(uint64_t width, uint64_t height, uint64_t maxPixels) {
    if (width == 0 || height == 0) return MessageText::Shown(IDS_IMAGE_DAMAGED);
    // Each side below 2^32, so the product fits.
    if (width > UINT32_MAX || height > UINT32_MAX || width * height > maxPixels) {
        return MessageText::ImageTooLarge(width, height, maxPixels);
    }
    return {};
}

std::string ImagePixels::Allocate(uint64_t width, uint64_t height, uint64_t maxPixels) {
    std::string refusal = SizeRefusal(width, height, maxPixels);
    if (!refusal.empty()) return refusal;
    // A refused size leaves the old image as it was; running out of memory leaves an empty one of
    // 0 x 0.
    m_width = m_height = 0;
    m_pixels.clear();
    try {
        m_pixels.assign(static_cast<std::size_t>(width * height), 0);
    } catch (const std::bad_alloc&) {
        m_pixels = {};
        return MessageText::Shown(IDS_IMAGE_NO_MEMORY);
    }
    m_width = static_cast<uint32_t>(width);
    m_height = static_cast<uint32_t>(height);
    return {};
}

// Nothing is checked here: pixels must hold width * height entries, or Row points outside them.
void ImagePixels::Adopt(uint32_t width, uint32_t height, std::vector<uint32_t> pixels) {
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
}

// To be run once per image, since a second run would darken translucent pixels again.
void ImagePixels::Premultiply() {
    for (uint32_t& pixel : m_pixels) pixel = Premultiplied(pixel);
}

void ImagePixels::MakeOpaque() {
    for (uint32_t& pixel : m_pixels) pixel |= 0xff000000u;
}
