#include "PngImageDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "ImagePixels.h"
#include "MessageText.h"
#include "resource.h"

namespace {

// What the callbacks share with the decoder. Plain data: libpng leaves the functions that read
// by a long jump.
struct PngSource {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    bool cutShort = false;
    char error[128] = {};
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->size - source->at < count) {
        source->cutShort = true;
        png_error(png, "the file ends early");
    }
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

void RaiseError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "%s", message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// The read structures, destroyed however the decoding ends.
class PngReader {
public:
    explicit PngReader(PngSource& source) {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, RaiseError, IgnoreWarning);
        if (m_png != nullptr) m_info = png_create_info_struct(m_png);
        if (m_info != nullptr) png_set_read_fn(m_png, &source, ReadBytes);
    }
    ~PngReader() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool IsReady() const { return m_info != nullptr; }
    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

// The two steps that libpng may leave by a long jump hold nothing that needs destroying.
bool ReadHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    return true;
}

// What the rows are read into: 8-bit samples, or 16-bit ones for an image of 16-bit colour
// or alpha, which the editor's loader premultiplies before it rounds them to 8 bits.
bool IsWide(png_structp png, png_infop info) {
    return png_get_bit_depth(png, info) == 16 &&
           png_get_color_type(png, info) != PNG_COLOR_TYPE_GRAY;
}

// Into rows of 0xAARRGGBB (bytes B, G, R, A), or when wide of 16-bit B, G, R, A; alpha straight.
bool ReadRows(png_structp png, png_infop info, bool wide, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_expand(png);
    if (wide) {
        png_set_swap(png);
    } else {
        png_set_scale_16(png);
    }
    png_set_gray_to_rgb(png);
    png_set_filler(png, wide ? 0xffff : 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) !=
        std::size_t{png_get_image_width(png, info)} * (wide ? 8 : 4)) {
        png_error(png, "an unexpected pixel layout");
    }
    png_read_image(png, rows);
    return true;
}

// A 16-bit sample times a 16-bit alpha, then the result, as 8 bits, each rounded as the editor's
// loader rounds them.
uint32_t Premultiplied16(uint32_t sample, uint32_t alpha) {
    const uint32_t product = sample * alpha;
    return (product + (product >> 16) + 0x8000u) >> 16;
}
uint32_t To8Bits(uint32_t sample) { return (sample + 0x80u - ((sample + 0x80u) >> 8)) >> 8; }

void FromWideRows(const std::vector<uint16_t>& wide, ImagePixels& pixels) {
    const uint16_t* in = wide.data();
    for (uint32_t y = 0; y < pixels.Height(); ++y) {
        uint32_t* out = pixels.Row(y);
        for (uint32_t x = 0; x < pixels.Width(); ++x, in += 4) {
            const uint32_t alpha = in[3];
            uint32_t pixel = To8Bits(alpha) << 24;
            for (int c = 0; c < 3; ++c) {
                const uint32_t sample = alpha == 0xffff ? in[c] : Premultiplied16(in[c], alpha);
                pixel |= To8Bits(sample) << (8 * c);
            }
            out[x] = pixel;
        }
    }
}

}  // namespace

bool PngImageDecoder::Recognises(const uint8_t* data, std::size_t size) {
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

std::string PngImageDecoder::Decode(const uint8_t* data, std::size_t size, ImagePixels& pixels) {
    PngSource source{data, size};
    PngReader reader(source);
    if (!reader.IsReady()) return MessageText::Shown(IDS_IMAGE_NO_MEMORY);
    const auto failure = [&source] {
        return source.cutShort ? MessageText::Shown(IDS_IMAGE_TRUNCATED)
                               : MessageText::ImageDamagedBecause(source.error);
    };
    // libpng's own limits would let through sides up to a million; the pixel count decides.
    png_set_user_limits(reader.Png(), PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_uint_32 width = 0, height = 0;
    if (!ReadHeader(reader.Png(), reader.Info(), width, height)) return failure();
    // The editor's decoder counts a 16-bit colour image at eight bytes a pixel.
    const bool wide = IsWide(reader.Png(), reader.Info());
    const uint64_t most = wide ? ImagePixels::kMaxPixels / 2 : ImagePixels::kMaxPixels;
    if (std::string refusal = pixels.Allocate(width, height, most); !refusal.empty()) {
        return refusal;
    }
    std::vector<uint16_t> wideRows;
    std::vector<png_bytep> rows;
    try {
        if (wide) wideRows.resize(std::size_t{width} * height * 4);
        rows.resize(height);
    } catch (const std::bad_alloc&) {
        return MessageText::Shown(IDS_IMAGE_NO_MEMORY);
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = wide ? reinterpret_cast<png_bytep>(wideRows.data() + std::size_t{y} * width * 4)
                       : reinterpret_cast<png_bytep>(pixels.Row(y));
    }
    if (!ReadRows(reader.Png(), reader.Info(), wide, rows.data())) return failure();
    if (wide) {
        FromWideRows(wideRows, pixels);
    } else {
        pixels.Premultiply();
    }
    return {};
}
