/*
 * Draws the first image of a GIF held in memory onto a canvas the size of the logical screen.
 * Decode opens giflib over a GifSource and walks the records, noting the transparent index on the
 * way, until an image descriptor turns up. The frame's size check and the allocation come between
 * that descriptor and DrawFrame, which pulls the lines through giflib in file order. Failures come
 * back as a message, and an empty string means success. The transparent index also picks the last
 * step: premultiplying or making opaque.
 */
#include "GifImageDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "ImageEndCheck.h"
#include "ImagePixels.h"
#include "MessageText.h"
#include "resource.h"

namespace {

// What the editor's loader gives an index beyond the colour table, and the transparent colour:
// white, clear.
constexpr uint32_t kBeyondTable = 0x00ffffffu;
// Outside 0 to 255, so no pixel byte compares equal to it and DrawFrame then draws them all.
constexpr int kNoTransparentIndex = -1;
constexpr uint8_t kGraphicControlTransparent = 0x01;

struct GifSource {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
};

// giflib's input callback. At the end of the data it returns fewer bytes than asked, which giflib
// takes as a failed read. The position never passes size, so the subtraction cannot wrap.
int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    const std::size_t taken = std::min<std::size_t>(std::size_t(count), source->size - source->at);
    std::memcpy(out, source->data + source->at, taken);
    source->at += taken;
    return static_cast<int>(taken);
}

struct CloseGif {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, CloseGif>;

// GifErrorString gives null for a code it does not know, hence the fallback text.
std::string Damaged(int gifError) {
    const char* why = GifErrorString(gifError);
    return MessageText::ImageDamagedBecause(why != nullptr ? why : "giflib");
}

// Skips an extension, noting the transparent index of a graphic control extension.
bool ReadExtension(GifFileType* gif, int& transparentIndex) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    // Byte 0 is the block's length, byte 1 holds the flags and byte 4 the transparent index, so at
    // least 4 data bytes are needed. A later control block replaces an earlier one, and one
    // without the flag clears the index again.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        transparentIndex =
            (block[1] & kGraphicControlTransparent) != 0 ? block[4] : kNoTransparentIndex;
    }
    // The remaining sub-blocks must be read up to the null that ends them, or the next record
    // would be looked for in the middle of this one.
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

// The frame's colours: its own table, else the global one; clear white beyond the table.
std::array<uint32_t, 256> Palette(const GifFileType* gif) {
    // With all 256 entries filled, any pixel byte is a valid index, however short the file's table
    // is.
    std::array<uint32_t, 256> palette;
    palette.fill(kBeyondTable);
    const ColorMapObject* map =
        gif->Image.ColorMap != nullptr ? gif->Image.ColorMap : gif->SColorMap;
    if (map == nullptr) return palette;
    const int count = std::min(map->ColorCount, 256);
    for (int i = 0; i < count; ++i) {
        const GifColorType& c = map->Colors[i];
        palette[std::size_t(i)] =
            0xff000000u | uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
    }
    return palette;
}

// The frame's rows in the order the file holds them: interlaced in four passes.
std::vector<uint32_t> RowOrder(uint32_t height, bool interlaced) {
    std::vector<uint32_t> order;
    order.reserve(height);
    if (!interlaced) {
        for (uint32_t y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    // For a height of 10 the passes give rows 0 8, then 4, then 2 6, then 1 3 5 7 9.
    constexpr uint32_t kStart[] = {0, 4, 2, 1};
    constexpr uint32_t kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (uint32_t y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
    }
    return order;
}

// Expects pixels already allocated at the screen's size and all clear, and the image descriptor
// already read. On failure the rows drawn so far stay in pixels.
std::string DrawFrame(GifFileType* gif, int transparentIndex, ImagePixels& pixels) {
    const GifImageDesc& frame = gif->Image;
    const auto left = static_cast<uint32_t>(frame.Left);
    const auto top = static_cast<uint32_t>(frame.Top);
    const auto width = static_cast<uint32_t>(frame.Width);
    const auto height = static_cast<uint32_t>(frame.Height);
    const std::array<uint32_t, 256> palette = Palette(gif);
    const bool partial =
        left != 0 || top != 0 || width < pixels.Width() || height < pixels.Height();
    // The background shows only where the frame leaves part of the screen uncovered, so a frame
    // that covers it skips the fill.
    if (partial && transparentIndex == kNoTransparentIndex && gif->SColorMap != nullptr) {
        const uint32_t background = palette[std::size_t(gif->SBackGroundColor) & 0xff];
        for (uint32_t y = 0; y < pixels.Height(); ++y) {
            std::fill_n(pixels.Row(y), pixels.Width(), background);
        }
    }
    std::vector<GifPixelType> line(width);
    for (const uint32_t y : RowOrder(height, frame.Interlace)) {
        // Lines come from one continuous compressed stream, so a row below the screen must still
        // be read before it is skipped.
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) return Damaged(gif->Error);
        if (uint64_t{top} + y >= pixels.Height()) continue;
        uint32_t* out = pixels.Row(top + y);
        // The sums are taken in 64 bits so they cannot wrap. On a screen 100 wide, a frame 20 wide
        // at left 90 draws its first 10 pixels.
        for (uint32_t x = 0; x < width && uint64_t{left} + x < pixels.Width(); ++x) {
            // A transparent pixel is left unwritten and keeps the clear 0 from the allocation.
            if (line[x] != transparentIndex) out[left + x] = palette[line[x]];
        }
    }
    return {};
}

}  // namespace

bool GifImageDecoder::Recognises(const uint8_t* data, std::size_t size) {
    return size >= 6 &&
           (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

std::string GifImageDecoder::Decode(const uint8_t* data, std::size_t size, ImagePixels& pixels) {
    // giflib, like the editor's decoder, would take a frame cut short as a whole one.
    if (IsImageCutShort(data, size)) return MessageText::Shown(IDS_IMAGE_TRUNCATED);
    // giflib keeps a pointer to this, so it is declared before gif and destroyed after it.
    GifSource source{data, size};
    int error = 0;
    const GifFile gif(DGifOpen(&source, ReadBytes, &error));
    if (!gif) return Damaged(error);
    // Refuses a bad screen size before any record is read; the pixels are allocated only once an
    // image has been found.
    if (std::string refusal =
            ImagePixels::SizeRefusal(uint32_t(gif->SWidth), uint32_t(gif->SHeight));
        !refusal.empty()) {
        return refusal;
    }
    int transparentIndex = kNoTransparentIndex;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return Damaged(gif->Error);
        if (type == IMAGE_DESC_RECORD_TYPE) break;
        // The file ended properly but held no image.
        if (type == TERMINATE_RECORD_TYPE) return MessageText::Shown(IDS_IMAGE_DAMAGED);
        if (type == EXTENSION_RECORD_TYPE && !ReadExtension(gif.get(), transparentIndex)) {
            return Damaged(gif->Error);
        }
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return Damaged(gif->Error);
    // Its lines are decoded even where they fall off the screen: a frame far larger than any
    // image that loads would only cost time.
    const GifImageDesc& frame = gif->Image;
    // Each side can reach 65535, so the product is taken in 64 bits. A frame of 8192 x 8192 is
    // exactly the limit and passes; one more row is refused.
    if (uint64_t(uint32_t(frame.Width)) * uint32_t(frame.Height) > ImagePixels::kMaxPixels) {
        return MessageText::ImageTooLarge(uint32_t(frame.Width), uint32_t(frame.Height),
                                          ImagePixels::kMaxPixels);
    }
    if (std::string refusal = pixels.Allocate(uint32_t(gif->SWidth), uint32_t(gif->SHeight));
        !refusal.empty()) {
        return refusal;
    }
    // The line buffer and the row order are allocated in DrawFrame and may throw.
    try {
        if (std::string failure = DrawFrame(gif.get(), transparentIndex, pixels);
            !failure.empty()) {
            return failure;
        }
    } catch (const std::bad_alloc&) {
        return MessageText::Shown(IDS_IMAGE_NO_MEMORY);
    }
    // An index beyond the colour table ends as opaque white here, and as 0 when premultiplied.
    if (transparentIndex == kNoTransparentIndex) {
        pixels.MakeOpaque();
    } else {
        pixels.Premultiply();
    }
    return {};
}
