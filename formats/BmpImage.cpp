/*
 * Turns the bytes of a BMP file into opaque pixels, top row first. Load reads the file and passes
 * it to Decode, which checks the headers, gathers a Layout of palette or colour channels, and
 * allocates the pixels; DecodeRows then fills them row by row. Each step reports failure as a
 * non-empty text, and the image is to be used only after an empty one.
 */
#include "BmpImage.h"

#include <array>
#include <new>

#include "BmpFileCheck.h"
#include "ImageFile.h"

namespace {

constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;
constexpr std::size_t kFileHeaderSize = 14;
// 268,435,456 pixels, which take 1 GiB at four bytes each.
constexpr uint64_t kMaxPixels = uint64_t{1} << 28;

uint32_t U16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }

// One channel of a colour mask, as 8 bits.
struct Channel {
    uint32_t mask = 0;
    unsigned shift = 0;
    unsigned bits = 0;

    // Finds the lowest set bit, then the length of the run of ones from there: 0x03e0 gives shift
    // 5 and bits 5. A mask of 0 has to return first, since the search for a set bit would never
    // end.
    static Channel Of(uint32_t mask) {
        Channel c{mask, 0, 0};
        if (mask == 0) return c;
        while ((mask >> c.shift & 1u) == 0) ++c.shift;
        while (c.shift + c.bits < 32 && (mask >> (c.shift + c.bits) & 1u) != 0) ++c.bits;
        return c;
    }
    // A 5-bit 31 becomes 31 << 3 = 248, and a 10-bit 1023 becomes 1023 >> 2 = 255. A channel with
    // no mask reads as 0.
    uint32_t Value(uint32_t pixel) const {
        if (bits == 0) return 0;
        const uint32_t v = (pixel & mask) >> shift;
        // Widened by a shift, as the editor's loader does, without filling the low bits.
        if (bits >= 8) return v >> (bits - 8);
        return v << (8 - bits);
    }
};

}  // namespace

// What DecodeRows needs from the headers. A non-empty palette marks the pixels as indices;
// otherwise the channels take them apart.
struct BmpImage::Layout {
    uint32_t dataOffset = 0;
    uint32_t bitCount = 0;
    bool topDown = false;
    std::vector<uint32_t> palette;
    std::array<Channel, 3> channels;  // red, green, blue
};

std::string BmpImage::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (std::string why = ReadImageFile(path, bytes); !why.empty()) return why;
    return Decode(bytes.data(), bytes.size());
}

std::vector<uint32_t> BmpImage::ReleasePixels() {
    std::vector<uint32_t> pixels = std::move(m_pixels);
    // A moved-from vector has no promised content, so it is cleared to match the zero size.
    m_pixels.clear();
    m_width = m_height = 0;
    return pixels;
}

std::string BmpImage::Decode(const uint8_t* data, std::size_t size) {
    // At least 54 bytes, so the fixed header fields read below, up to info + 35, lie inside the
    // data.
    if (size < kFileHeaderSize + 40 || data[0] != 'B' || data[1] != 'M') return "not a BMP file";
    std::string defect = FindBmpDefect(data, size);
    if (!defect.empty()) return defect;
    const uint8_t* info = data + kFileHeaderSize;
    const uint32_t headerSize = U32(info);
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124) {
        return "an unsupported BMP header";
    }
    const auto width = static_cast<int32_t>(U32(info + 4));
    const auto height = static_cast<int32_t>(U32(info + 8));
    Layout layout;
    layout.dataOffset = U32(data + 10);
    layout.bitCount = U16(info + 14);
    const uint32_t compression = U32(info + 16);
    layout.topDown = height < 0;
    // INT32_MIN is refused because its negation, needed for a top-down height, does not fit in
    // int32_t.
    if (width <= 0 || height == 0 || height == INT32_MIN) return "the image has no pixels";
    m_width = static_cast<uint32_t>(width);
    m_height = static_cast<uint32_t>(height < 0 ? -height : height);
    // Multiplied in 64 bits, as the product of two 31-bit lengths can overflow 32.
    if (uint64_t{m_width} * m_height > kMaxPixels) return "the image is too large";

    if (U16(info + 12) != 1) return "the image must have one plane";
    const uint32_t bits = layout.bitCount;
    const bool masked = compression == kBitFields && (bits == 16 || bits == 32);
    if (compression != kRgb && !masked) return "a compressed BMP file";
    if (bits == 1 || bits == 4 || bits == 8) {
        // A count of 0 stands for the full palette, 16 entries at 4 bits.
        const uint32_t used = U32(info + 32);
        if (used > (1u << bits)) return "the palette is larger than the bit count allows";
        const uint32_t count = used == 0 ? (1u << bits) : used;
        const std::size_t at = kFileHeaderSize + headerSize;
        if (at + std::size_t{count} * 4 > size) return "the palette is cut short";
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* entry = data + at + std::size_t{i} * 4;
            // Entries are stored blue, green, red; the fourth byte is ignored and alpha set to
            // opaque.
            layout.palette.push_back(0xff000000u | uint32_t{entry[2]} << 16 |
                                     uint32_t{entry[1]} << 8 | entry[0]);
        }
    } else if (masked) {
        // The masks follow a 40-byte header; later headers hold them in place.
        const std::size_t at = kFileHeaderSize + 40;
        if (at + 12 > size) return "the colour masks are cut short";
        for (std::size_t c = 0; c < 3; ++c)
            layout.channels[c] = Channel::Of(U32(data + at + 4 * c));
    } else if (bits == 16) {
        // Without masks, 16-bit pixels hold five bits per channel and the top bit is unused.
        layout.channels = {Channel::Of(0x7c00), Channel::Of(0x03e0), Channel::Of(0x001f)};
    } else if (bits == 24 || bits == 32) {
        layout.channels = {Channel::Of(0xff0000), Channel::Of(0xff00), Channel::Of(0xff)};
    } else {
        return "an unsupported bit count";
    }
    try {
        m_pixels.assign(std::size_t{m_width} * m_height, 0xff000000u);
    } catch (const std::bad_alloc&) {
        return "not enough memory for the image";
    }
    return DecodeRows(data, size, layout);
}

std::string BmpImage::DecodeRows(const uint8_t* data, std::size_t size, const Layout& layout) {
    const uint32_t bits = layout.bitCount;
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) /
    // 32 * 4 = 16 bytes.
    const std::size_t stride = (std::size_t{m_width} * bits + 31) / 32 * 4;
    // The offset is compared first so that the subtraction cannot wrap; dividing by the stride, at
    // least 4 here, avoids a product that could overflow.
    if (layout.dataOffset > size || (size - layout.dataOffset) / stride < m_height) {
        return "the pixel data is cut short";
    }
    for (uint32_t fileRow = 0; fileRow < m_height; ++fileRow) {
        const uint8_t* in = data + layout.dataOffset + std::size_t{fileRow} * stride;
        // Files are stored bottom row first unless the height was negative: with 3 rows, file row
        // 0 goes to y 2.
        const uint32_t y = layout.topDown ? fileRow : m_height - 1 - fileRow;
        uint32_t* out = m_pixels.data() + std::size_t{y} * m_width;
        for (uint32_t x = 0; x < m_width; ++x) {
            if (!layout.palette.empty()) {
                const std::size_t bit = std::size_t{x} * bits;
                // The leftmost pixel sits in a byte's highest bits. At 4 bits, x = 0 shifts by 4
                // and x = 1 by 0, both from byte 0.
                const uint32_t index = (in[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // The damage check has refused indices past the palette.
                out[x] = index < layout.palette.size() ? layout.palette[index] : 0xff000000u;
                continue;
            }
            uint32_t pixel = 0;
            if (bits == 16) pixel = U16(in + 2 * std::size_t{x});
            if (bits == 24) pixel = U16(in + 3 * std::size_t{x}) | uint32_t{in[3 * x + 2]} << 16;
            if (bits == 32) pixel = U32(in + 4 * std::size_t{x});
            out[x] = 0xff000000u | layout.channels[0].Value(pixel) << 16 |
                     layout.channels[1].Value(pixel) << 8 | layout.channels[2].Value(pixel);
        }
    }
    return {};
}
