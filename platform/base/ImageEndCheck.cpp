#include "ImageEndCheck.h"

#include <cstring>

namespace {

bool StartsWith(const uint8_t* data, std::size_t size, const char* signature) {
    const std::size_t length = std::strlen(signature);
    return size >= length && std::memcmp(data, signature, length) == 0;
}

// Markers that stand alone, without a length: restart markers, TEM, and SOI itself.
bool IsStandaloneMarker(uint8_t marker) {
    return marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7);
}

// Past the entropy-coded data that starts at i: the position of the 0xFF of the next marker
// that ends it (a stuffed 0xFF 0x00, a restart marker or fill bytes do not), or size.
std::size_t SkipEntropyData(const uint8_t* data, std::size_t size, std::size_t i) {
    for (; i + 1 < size; ++i) {
        if (data[i] != 0xFF) continue;
        const uint8_t next = data[i + 1];
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) return i;
    }
    return size;
}

// Every scan of a progressive file comes before EOI, so the file is whole once EOI is reached.
bool JpegReachesEnd(const uint8_t* data, std::size_t size) {
    std::size_t i = 2;
    for (;;) {
        // The decoder skips stray bytes between segments, and so does this walk.
        while (i < size && data[i] != 0xFF) ++i;
        while (i < size && data[i] == 0xFF) ++i;
        if (i >= size) return false;
        const uint8_t marker = data[i++];
        if (marker == 0xD9) return true;
        if (IsStandaloneMarker(marker)) continue;
        if (i + 2 > size) return false;
        const std::size_t length = (std::size_t{data[i]} << 8) | data[i + 1];
        if (length < 2 || length > size - i) return false;
        i += length;
        if (marker == 0xDA) i = SkipEntropyData(data, size, i);
    }
}

// Past a chain of GIF sub-blocks starting at i, or 0 when the data ends inside it.
std::size_t SkipSubBlocks(const uint8_t* data, std::size_t size, std::size_t i) {
    for (;;) {
        if (i >= size) return 0;
        const std::size_t length = data[i++];
        if (length == 0) return i;
        if (length > size - i) return 0;
        i += length;
    }
}

std::size_t ColorTableBytes(uint8_t flags) {
    return (flags & 0x80) != 0 ? 3 * (std::size_t{1} << ((flags & 0x07) + 1)) : 0;
}

bool GifFirstImageIsWhole(const uint8_t* data, std::size_t size) {
    constexpr std::size_t kScreenEnd = 13;  // signature and logical screen descriptor
    if (size < kScreenEnd) return false;
    std::size_t i = kScreenEnd + ColorTableBytes(data[10]);
    for (;;) {
        if (i >= size) return false;
        const uint8_t block = data[i++];
        if (block == 0x21) {  // an extension: its label, then its sub-blocks
            if (i >= size || (i = SkipSubBlocks(data, size, i + 1)) == 0) return false;
        } else if (block == 0x2C) {  // the first image: descriptor, colours, code size, data
            constexpr std::size_t kDescriptorBytes = 9;
            if (kDescriptorBytes > size - i) return false;
            i += kDescriptorBytes + ColorTableBytes(data[i + 8]) + 1;
            return i <= size && SkipSubBlocks(data, size, i) != 0;
        } else {
            return true;  // the trailer or an unknown block: the decoder judges
        }
    }
}

}  // namespace

bool IsImageCutShort(const uint8_t* data, std::size_t size) {
    if (data == nullptr) return false;
    if (StartsWith(data, size, "\xFF\xD8\xFF")) return !JpegReachesEnd(data, size);
    if (StartsWith(data, size, "GIF87a") || StartsWith(data, size, "GIF89a")) {
        return !GifFirstImageIsWhole(data, size);
    }
    return false;
}
