#include "JpegImageDecoder.h"

// libjpeg's header needs the standard I/O declarations before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <new>
#include <vector>

#include "ImageEndCheck.h"
#include "ImagePixels.h"
#include "MessageText.h"
#include "resource.h"

namespace {

// libjpeg's error manager with where its errors jump to. Plain data.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool cutShort = false;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void ExitOnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings about damaged data are passed over, as the editor's loader passes them over; the
// data running out is a file cut short.
void NoteWarning(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) errors->cutShort = true;
}

// The steps that libjpeg may leave by a long jump hold nothing that needs destroying.
bool ReadHeader(jpeg_decompress_struct* info, JpegErrors* errors) {
    if (setjmp(errors->jump)) return false;
    jpeg_read_header(info, TRUE);
    return true;
}

// Each of 4 bytes C, M, Y, K, stored inverted: the colour is each of C, M, Y times K.
void CmykToArgb(const JSAMPLE* in, uint32_t width, uint32_t* out) {
    for (uint32_t x = 0; x < width; ++x, in += 4) {
        const uint32_t k = in[3];
        out[x] = 0xff000000u | (k * in[0] / 255) << 16 | (k * in[1] / 255) << 8 | k * in[2] / 255;
    }
}

// Rows of 0xffRRGGBB (bytes B, G, R, A, the alpha byte filled in); cmykRow is room for a row of
// 4-byte CMYK samples.
bool ReadRows(jpeg_decompress_struct* info, JpegErrors* errors, ImagePixels* pixels,
              JSAMPLE* cmykRow) {
    if (setjmp(errors->jump)) return false;
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(info);
    if (info->output_width != pixels->Width() || info->output_height != pixels->Height()) {
        ERREXIT(info, JERR_IMAGE_TOO_BIG);
    }
    while (info->output_scanline < info->output_height) {
        uint32_t* out = pixels->Row(info->output_scanline);
        JSAMPROW row = cmyk ? cmykRow : reinterpret_cast<JSAMPROW>(out);
        jpeg_read_scanlines(info, &row, 1);
        if (cmyk) CmykToArgb(cmykRow, info->output_width, out);
    }
    return true;
}

// libjpeg's decompression object, destroyed however the decoding ends.
class JpegReader {
public:
    JpegReader(const uint8_t* data, std::size_t size) {
        m_info.err = jpeg_std_error(&m_errors.manager);
        m_errors.manager.error_exit = ExitOnError;
        m_errors.manager.emit_message = NoteWarning;
        m_created = CreateAndOpen(data, size);
    }
    ~JpegReader() { jpeg_destroy_decompress(&m_info); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    bool IsReady() const { return m_created; }
    jpeg_decompress_struct* Info() { return &m_info; }
    JpegErrors* Errors() { return &m_errors; }

private:
    bool CreateAndOpen(const uint8_t* data, std::size_t size) {
        if (setjmp(m_errors.jump)) return false;
        jpeg_create_decompress(&m_info);
        jpeg_mem_src(&m_info, data, static_cast<unsigned long>(size));
        return true;
    }

    jpeg_decompress_struct m_info{};
    JpegErrors m_errors{};
    bool m_created = false;
};

}  // namespace

bool JpegImageDecoder::Recognises(const uint8_t* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::string JpegImageDecoder::Decode(const uint8_t* data, std::size_t size, ImagePixels& pixels) {
    // libjpeg, like the editor's decoder, would fill the part of a file cut short with grey.
    if (IsImageCutShort(data, size)) return MessageText::Shown(IDS_IMAGE_TRUNCATED);
    JpegReader reader(data, size);
    if (!reader.IsReady()) return MessageText::Shown(IDS_IMAGE_NO_MEMORY);
    const auto failure = [&reader] {
        return reader.Errors()->cutShort
                   ? MessageText::Shown(IDS_IMAGE_TRUNCATED)
                   : MessageText::ImageDamagedBecause(reader.Errors()->message);
    };
    if (!ReadHeader(reader.Info(), reader.Errors())) return failure();
    const jpeg_decompress_struct& info = *reader.Info();
    if (std::string refusal = pixels.Allocate(info.image_width, info.image_height);
        !refusal.empty()) {
        return refusal;
    }
    std::vector<JSAMPLE> cmykRow;
    try {
        cmykRow.resize(std::size_t{info.image_width} * 4);
    } catch (const std::bad_alloc&) {
        return MessageText::Shown(IDS_IMAGE_NO_MEMORY);
    }
    if (!ReadRows(reader.Info(), reader.Errors(), &pixels, cmykRow.data())) return failure();
    if (reader.Errors()->cutShort) return MessageText::Shown(IDS_IMAGE_TRUNCATED);
    return {};
}
