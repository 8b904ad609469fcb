// The display-free tileset reader: each image type's pixels as the compositor reads them, and
// the refusals of damaged, cut short, hostile and unknown files. Its pixels are compared with
// the editor's Qt loader in the GUI tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BmpImage.h"
#include "ImagePixels.h"
#include "MessageText.h"
#include "TilesetImage.h"
#include "resource.h"

namespace {

std::string Fixture(const std::string& name) { return TESSARY_TILESET_FIXTURES "/" + name; }

std::vector<uint8_t> Bytes(const std::string& name) {
    std::ifstream in(Fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Decode(TilesetImage& image, const std::vector<uint8_t>& bytes) {
    return image.Decode(bytes.data(), bytes.size());
}

// Where the PNG's last image data chunk ends: what follows (text chunks, IEND) holds no pixel, so
// the editor takes a file cut there as whole.
std::size_t PngImageDataEnd(const std::vector<uint8_t>& png) {
    std::size_t end = 0;
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length = std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                                   std::size_t{png[at + 2]} << 8 | png[at + 3];
        const std::size_t next = at + 12 + length;
        if (std::equal(png.begin() + at + 4, png.begin() + at + 8, "IDAT")) end = next;
        at = next;
    }
    return end;
}

bool IsOpaque(const TilesetImage& image) {
    for (uint32_t y = 0; y < image.Height(); ++y) {
        for (uint32_t x = 0; x < image.Width(); ++x) {
            if (image.Pixel(x, y) >> 24 != 0xff) return false;
        }
    }
    return true;
}

}  // namespace

TEST(TilesetImage, EachTypeLoadsAtItsSizeWithItsPixelsPremultiplied) {
    // The decoder's rounding of a JPEG's colours is its own; they match the editor's (the GUI
    // tests), whatever they are.
    constexpr uint32_t kAny = 1;
    const struct {
        const char* file;
        uint32_t width, height;
        bool opaque;
        uint32_t x, y, pixel;
    } cases[] = {
        {"tiles-256x64.bmp", 256, 64, true, 0, 0, 0xff000000},
        {"alpha-2x2.png", 2, 2, false, 0, 0, 0xffff0000},
        {"alpha-2x2.png", 2, 2, false, 1, 0, 0x80008000},  // green at 128
        {"alpha-2x2.png", 2, 2, false, 0, 1, 0},           // clear blue
        {"alpha-2x2.png", 2, 2, false, 1, 1, 0x4032190d},  // 200, 100, 50 at 64
        // Two bits a pixel; tRNS makes entry 0 clear and entry 1 half, entry 3 has none.
        {"indexed-trns.png", 4, 2, false, 0, 0, 0},
        {"indexed-trns.png", 4, 2, false, 1, 0, 0x7f7d4000},
        {"indexed-trns.png", 4, 2, false, 3, 0, 0xff5a5af0},
        {"indexed-trns.png", 4, 2, false, 1, 1, 0xff00c864},
        // 16 bits rounded to 8: 0x0080 to 0, 0x7f80 to 127.
        {"rgba16-3x2.png", 3, 2, false, 0, 0, 0xffff007f},
        {"gray4-trns.png", 5, 3, false, 0, 0, 0xff000000},
        {"gray4-trns.png", 5, 3, false, 3, 0, 0},  // grey 3 is the transparent one
        {"gray4-trns.png", 5, 3, false, 1, 0, 0xff111111},
        {"interlaced-16x12.png", 16, 12, true, 5, 4, 0xff40ff40},
        // The first frame on its 8 x 6 screen at 1,1; the second frame, all green, is not shown.
        {"transparent-two-frames.gif", 8, 6, false, 0, 0, 0},
        {"transparent-two-frames.gif", 8, 6, false, 2, 2, 0xff0000ff},
        {"transparent-two-frames.gif", 8, 6, false, 5, 3, 0xffff0000},
        {"transparent-two-frames.gif", 8, 6, false, 3, 3, 0},
        // Rows in four passes: 0 and 4, then 2, then 1, 3 and 5.
        {"interlaced-3x6.gif", 3, 6, true, 0, 1, 0xffcc0033},
        {"interlaced-3x6.gif", 3, 6, true, 1, 2, 0xff990066},
        {"interlaced-3x6.gif", 3, 6, true, 2, 4, 0xff3300cc},
        {"offset-frame.gif", 7, 5, true, 2, 1, 0xffffa500},
        {"offset-frame.gif", 7, 5, true, 3, 1, 0xff0000ff},
        {"gray-16x16.jpg", 16, 16, true, 0, 0, 0xffffffff},
        {"cmyk-16x16.jpg", 16, 16, true, 0, 0, kAny},
        {"progressive-16x16.jpg", 16, 16, true, 0, 0, kAny},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TilesetImage image;
        ASSERT_EQ(image.Load(Fixture(c.file)), "");
        ASSERT_EQ(image.Width(), c.width);
        ASSERT_EQ(image.Height(), c.height);
        EXPECT_EQ(IsOpaque(image), c.opaque);
        if (c.pixel != kAny) {
            EXPECT_EQ(image.Pixel(c.x, c.y), c.pixel) << c.x << "," << c.y;
        }
        const PixelBuffer buffer = image.Pixels();
        EXPECT_EQ(buffer.Row(c.y)[c.x], image.Pixel(c.x, c.y));
    }
}

TEST(TilesetImage, AGreyJpegIsGreyAndABmpHasTheBmpReadersPixels) {
    TilesetImage grey;
    ASSERT_EQ(grey.Load(Fixture("gray-16x16.jpg")), "");
    for (uint32_t y = 0; y < 16; ++y) {
        const uint32_t p = grey.Pixel(7, y);
        EXPECT_EQ(p & 0xff, p >> 8 & 0xff);
        EXPECT_EQ(p & 0xff, p >> 16 & 0xff);
    }
    EXPECT_GT(grey.Pixel(0, 0) & 0xff, grey.Pixel(0, 15) & 0xff);  // white at the top

    TilesetImage image;
    BmpImage bmp;
    ASSERT_EQ(image.Load(Fixture("tiles-256x64.bmp")), "");
    ASSERT_EQ(bmp.Load(Fixture("tiles-256x64.bmp")), "");
    for (uint32_t y = 0; y < 64; ++y) {
        ASSERT_TRUE(std::equal(bmp.Row(y), bmp.Row(y) + 256, image.Row(y))) << y;
    }
}

// Files cut anywhere: a refusal, the file ending early, never a half-drawn image.
TEST(TilesetImage, AFileCutShortIsRefused) {
    const std::string truncated = MessageText::Shown(IDS_IMAGE_TRUNCATED);
    for (const char* file : {"alpha-2x2.png", "interlaced-16x12.png", "offset-frame.gif",
                             "interlaced-3x6.gif", "gray-16x16.jpg", "progressive-16x16.jpg"}) {
        SCOPED_TRACE(file);
        const std::vector<uint8_t> whole = Bytes(file);
        // Past the signature: from there on the type is known and only the end is missing. A
        // GIF's image is whole without its trailer byte.
        std::size_t end = whole.size();
        if (whole[1] == 'P') end = PngImageDataEnd(whole);
        if (whole[0] == 'G') end = whole.size() - 1;
        for (std::size_t size = 8; size < end; ++size) {
            TilesetImage image;
            const std::string why = image.Decode(whole.data(), size);
            ASSERT_NE(why, "") << size;
            // Cut inside the header a PNG may also be damaged by its own account.
            if (size > whole.size() / 2) {
                EXPECT_EQ(why, truncated) << size;
            }
        }
    }
    // Only the first frame of a GIF is shown: one cut inside its second frame loads whole.
    const std::vector<uint8_t> frames = Bytes("transparent-two-frames.gif");
    TilesetImage image;
    EXPECT_EQ(image.Decode(frames.data(), frames.size() - 10), "");
}

TEST(TilesetImage, HostileSizesAreRefusedFromTheHeaderAtOnce) {
    std::vector<uint8_t> hugeJpeg = Bytes("gray-16x16.jpg");
    // The frame header's height and width, after its marker, length and precision.
    for (std::size_t i = 2; i + 8 < hugeJpeg.size(); ++i) {
        if (hugeJpeg[i] == 0xff && hugeJpeg[i + 1] == 0xc0) {
            // 60000 each: larger than any tileset, within what libjpeg itself takes.
            for (std::size_t k = 5; k < 9; k += 2) {
                hugeJpeg[i + k] = 0xea;
                hugeJpeg[i + k + 1] = 0x60;
            }
            break;
        }
    }
    const struct {
        std::vector<uint8_t> bytes;
        uint64_t width, height;
    } cases[] = {
        {Bytes("huge-ihdr.png"), 100000, 100000},
        {Bytes("huge-screen.gif"), 65535, 65535},
        {hugeJpeg, 60000, 60000},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        TilesetImage image;
        EXPECT_EQ(Decode(image, c.bytes),
                  MessageText::ImageTooLarge(c.width, c.height, ImagePixels::kMaxPixels));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
}

TEST(TilesetImage, WhatIsNoImageItReadsIsRefusedAndTheImageHeldIsKept) {
    TilesetImage image;
    ASSERT_EQ(image.Load(Fixture("alpha-2x2.png")), "");
    const std::string unknown = MessageText::Shown(IDS_IMAGE_UNKNOWN_TYPE);
    std::vector<uint8_t> badCrc = Bytes("alpha-2x2.png");
    badCrc[30] ^= 0x40;  // inside IHDR, whose check sum no longer holds
    std::vector<uint8_t> noFrame = Bytes("interlaced-3x6.gif");
    noFrame.resize(13 + 3 * 8);  // the screen and its colours, then the trailer at once
    noFrame.push_back(';');
    const struct {
        std::vector<uint8_t> bytes;
        std::string why;
    } cases[] = {
        {{}, unknown},
        {{'P', 'K', 3, 4}, unknown},
        {{0, 0, 2, 0, 1, 0}, unknown},  // a cursor file's header
        {badCrc, MessageText::ImageDamagedBecause("IHDR: CRC error")},
        {noFrame, MessageText::Shown(IDS_IMAGE_DAMAGED)},
        {{'B', 'M', 0, 0}, "not a BMP file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(image, c.bytes), c.why);
        ASSERT_EQ(image.Width(), 2u);
        EXPECT_EQ(image.Pixel(0, 0), 0xffff0000u);
    }
    EXPECT_NE(image.Load("/nonexistent/tiles.png"), "");
    EXPECT_NE(image.Load("/dev/null"), "");
    EXPECT_EQ(image.Width(), 2u);
}
