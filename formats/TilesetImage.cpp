/*
 * Tells an image's type from its bytes, has the matching decoder fill a fresh image, and takes
 * that over only when no reason for failure came back. Load reads a file and passes its bytes to
 * Decode, which can also be called on bytes already in memory.
 */
#include "TilesetImage.h"

#include <vector>

#include "BmpImage.h"
#include "GifImageDecoder.h"
#include "ImageFile.h"
#include "JpegImageDecoder.h"
#include "MessageText.h"
#include "PngImageDecoder.h"
#include "resource.h"

std::string TilesetImage::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (std::string why = ReadImageFile(path, bytes); !why.empty()) return why;
    return Decode(bytes.data(), bytes.size());
}

std::string TilesetImage::Decode(const uint8_t* data, std::size_t size) {
    ImagePixels decoded;
    std::string why;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        BmpImage bmp;
        why = bmp.Decode(data, size);
        if (why.empty()) {
            // The size is read before ReleasePixels gives the pixels away, as a call's arguments
            // have no fixed order of evaluation.
            const uint32_t width = bmp.Width(), height = bmp.Height();
            decoded.Adopt(width, height, bmp.ReleasePixels());
        }
    } else if (PngImageDecoder::Recognises(data, size)) {
        why = PngImageDecoder::Decode(data, size, decoded);
    } else if (GifImageDecoder::Recognises(data, size)) {
        why = GifImageDecoder::Decode(data, size, decoded);
    } else if (JpegImageDecoder::Recognises(data, size)) {
        why = JpegImageDecoder::Decode(data, size, decoded);
    } else {
        why = MessageText::Shown(IDS_IMAGE_UNKNOWN_TYPE);
    }
    if (why.empty()) m_pixels = std::move(decoded);
    return why;
}
