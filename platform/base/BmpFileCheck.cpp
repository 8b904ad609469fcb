#include "BmpFileCheck.h"

#include <algorithm>

namespace {

constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;
constexpr std::size_t kFileHeaderSize = 14;
// Over 25,000 dots per inch: no scanner or screen makes such a file.
constexpr int64_t kMaxPixelsPerMetre = 1000000;

uint32_t U16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

struct Header {
    uint32_t fileSize = 0;
    uint32_t dataOffset = 0;
    uint32_t headerSize = 0;
    int64_t width = 0;
    int64_t height = 0;  // negative: rows run top-down
    uint32_t bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t imageSize = 0;
    int64_t xDensity = 0;
    int64_t yDensity = 0;
    uint32_t colorsUsed = 0;
};

// The fields the checks need; false for a header layout the decoder is left to judge.
bool ReadHeader(const uint8_t* data, std::size_t size, Header& h) {
    h.fileSize = U32(data + 2);
    h.dataOffset = U32(data + 10);
    h.headerSize = U32(data + 14);
    const uint8_t* info = data + kFileHeaderSize;
    if (h.headerSize == 12 && size >= kFileHeaderSize + 12) {
        h.width = U16(info + 4);
        h.height = int16_t(U16(info + 6));
        h.bitCount = U16(info + 10);
        return true;
    }
    if (h.headerSize < 40 || size < kFileHeaderSize + 40) return false;
    h.width = I32(info + 4);
    h.height = I32(info + 8);
    h.bitCount = U16(info + 14);
    h.compression = U32(info + 16);
    h.imageSize = U32(info + 20);
    h.xDensity = I32(info + 24);
    h.yDensity = I32(info + 28);
    h.colorsUsed = U32(info + 32);
    return true;
}

uint32_t PaletteLimit(const Header& h) {
    const uint32_t full = 1u << h.bitCount;
    return h.colorsUsed == 0 ? full : std::min(h.colorsUsed, full);
}

bool IsBitFields(const Header& h) {
    return (h.compression == kBitFields || h.compression == kAlphaBitFields) &&
           (h.bitCount == 16 || h.bitCount == 32);
}

bool IsRle(const Header& h) {
    return (h.compression == kRle8 && h.bitCount == 8) ||
           (h.compression == kRle4 && h.bitCount == 4);
}

int64_t Rows(const Header& h) { return h.height < 0 ? -h.height : h.height; }

// The bytes of a row of uncompressed pixels, padded to 4 bytes; 0 for a bit count no decoder
// takes uncompressed.
int64_t Stride(const Header& h) {
    const bool known = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 16 ||
                       h.bitCount == 24 || h.bitCount == 32;
    return known ? (h.width * h.bitCount + 31) / 32 * 4 : 0;
}

// The masks follow a 40-byte header and lie inside any longer one, at the same place. An alpha
// mask, where there is one, may be empty: the image is then opaque.
std::string CheckBitFields(const uint8_t* data, std::size_t size, const Header& h) {
    const std::size_t masks = kFileHeaderSize + 40;
    const std::size_t count = h.compression == kAlphaBitFields ? 4 : 3;
    if (size < masks + 4 * count) return "the colour masks are cut short";
    for (int channel = 0; channel < 3; ++channel) {
        if (U32(data + masks + 4 * channel) == 0) return "a colour channel has no bits";
    }
    return {};
}

// Uncompressed rows, whatever the compression field says of their colours.
std::string CheckPixelLength(std::size_t size, const Header& h) {
    const int64_t stride = Stride(h);
    // stride x rows can pass 2^63 for a forged header: compare by division instead.
    const int64_t available = int64_t(size) - int64_t(h.dataOffset);
    if (available < 0 || stride > available / Rows(h)) return "the pixel data is cut short";
    return {};
}

std::string CheckPlainPixels(const uint8_t* data, std::size_t size, const Header& h) {
    if (Stride(h) == 0) return {};
    if (std::string defect = CheckPixelLength(size, h); !defect.empty()) return defect;
    if (h.bitCount > 8) return {};
    const int64_t stride = Stride(h);
    const int64_t rows = Rows(h);
    const uint32_t limit = PaletteLimit(h);
    const uint32_t mask = (1u << h.bitCount) - 1;
    for (int64_t row = 0; row < rows; ++row) {
        const uint8_t* line = data + h.dataOffset + row * stride;
        for (int64_t x = 0; x < h.width; ++x) {
            const int64_t bit = x * h.bitCount;
            const uint32_t shift = 8 - h.bitCount - uint32_t(bit % 8);
            if (((line[bit / 8] >> shift) & mask) >= limit)
                return "a pixel lies outside the palette";
        }
    }
    return {};
}

// Walks the run-length data as a decoder would, without writing any pixel.
class RleWalk {
public:
    RleWalk(const uint8_t* data, std::size_t size, const Header& h)
        : m_at(data + h.dataOffset),
          m_end(data + size),
          m_width(h.width),
          m_height(h.height),
          m_four(h.compression == kRle4),
          m_limit(PaletteLimit(h)) {}

    std::string Run() {
        while (m_end - m_at >= 2) {
            const uint32_t count = m_at[0];
            const uint32_t value = m_at[1];
            m_at += 2;
            std::string defect = count > 0 ? Encoded(count, value) : Escape(value);
            if (!defect.empty()) return defect;
            if (m_done) return {};
        }
        return "the run-length data has no end mark";
    }

private:
    std::string Encoded(uint32_t count, uint32_t value) {
        if (!IndexFits(m_four ? value >> 4 : value) || (m_four && !IndexFits(value & 15))) {
            return "a pixel lies outside the palette";
        }
        return Advance(count);
    }

    std::string Escape(uint32_t value) {
        if (value == 0) {  // end of line
            m_x = 0;
            ++m_y;
            return m_y > m_height ? "the run-length data runs past the last row" : std::string();
        }
        if (value == 1) {  // end of bitmap
            m_done = true;
            return {};
        }
        if (value == 2) {  // delta
            if (m_end - m_at < 2) return "the run-length data has no end mark";
            const int64_t dx = m_at[0], dy = m_at[1];
            m_at += 2;
            m_x += dx;
            m_y += dy;
            if (m_x > m_width || m_y >= m_height) return "a run-length jump leaves the image";
            return {};
        }
        return Absolute(value);
    }

    std::string Absolute(uint32_t count) {
        const std::size_t bytes = m_four ? (count + 1) / 2 : count;
        const std::size_t padded = bytes + (bytes & 1);
        if (std::size_t(m_end - m_at) < padded) return "the run-length data is cut short";
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t byte = m_at[m_four ? i / 2 : i];
            const uint32_t index = m_four ? (i % 2 == 0 ? byte >> 4 : byte & 15) : byte;
            if (!IndexFits(index)) return "a pixel lies outside the palette";
        }
        m_at += padded;
        return Advance(count);
    }

    std::string Advance(uint32_t count) {
        if (m_y >= m_height || m_x + count > m_width) return "a run-length run leaves the image";
        m_x += count;
        return {};
    }

    bool IndexFits(uint32_t index) const { return index < m_limit; }

    const uint8_t* m_at;
    const uint8_t* m_end;
    int64_t m_width, m_height;
    bool m_four;
    uint32_t m_limit;
    int64_t m_x = 0, m_y = 0;
    bool m_done = false;
};

std::string CheckSizes(std::size_t size, const Header& h) {
    if (h.fileSize > size) return "the file is shorter than its header says";
    if (h.dataOffset > size) return "the pixel data lies past the end of the file";
    if (h.imageSize > size - h.dataOffset) return "the pixel data is larger than the file";
    if (h.xDensity > kMaxPixelsPerMetre || h.yDensity > kMaxPixelsPerMetre) {
        return "the pixel density is impossible";
    }
    return {};
}

}  // namespace

std::string FindBmpDefect(const uint8_t* data, std::size_t size) {
    if (data == nullptr || size < kFileHeaderSize + 4) return "the file is too short";
    if (data[0] != 'B' || data[1] != 'M') return "the file is not a BMP image";
    Header h;
    if (!ReadHeader(data, size, h)) return {};
    if (std::string defect = CheckSizes(size, h); !defect.empty()) return defect;
    if (h.width <= 0 || h.height == 0) return {};
    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    if (rle && h.height < 0) return "run-length data cannot run top-down";
    if (IsBitFields(h)) {
        if (std::string defect = CheckBitFields(data, size, h); !defect.empty()) return defect;
        return CheckPixelLength(size, h);
    }
    if (h.compression == kRgb) return CheckPlainPixels(data, size, h);
    if (IsRle(h)) return RleWalk(data, size, h).Run();
    return {};
}

BmpExtent FindBmpExtent(const uint8_t* head, std::size_t size) {
    BmpExtent extent;
    if (head == nullptr || size < kFileHeaderSize + 4 || head[0] != 'B' || head[1] != 'M') {
        return extent;
    }
    Header h;
    if (!ReadHeader(head, size, h) || h.width <= 0 || h.height == 0) return extent;
    const uint64_t width = uint64_t(h.width);
    const uint64_t rows = uint64_t(Rows(h));
    uint64_t pixelBytes = 0;
    if (IsRle(h)) {
        // The longest encoding: a two-byte run for every pixel, an end of line for every row,
        // an end of bitmap. Real encoders stay well below it.
        pixelBytes = 2 * width * rows + 2 * rows + 2;
    } else if ((h.compression == kRgb && Stride(h) != 0) || IsBitFields(h)) {
        pixelBytes = uint64_t(Stride(h)) * rows;
    } else {
        return extent;
    }
    // The checks also look as far as the sizes the header gives, and a decoder as far as the
    // masks and the largest palette, wherever the pixel data starts.
    const uint64_t headers = kFileHeaderSize + std::min<uint64_t>(h.headerSize, 124) + 16 + 256 * 4;
    extent.bytes = std::max({uint64_t(h.dataOffset) + pixelBytes, uint64_t(h.fileSize),
                             uint64_t(h.dataOffset) + h.imageSize, headers});
    extent.pixels = width * rows;
    return extent;
}
