#include "BmpFileCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, std::size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, std::size_t at, uint32_t v) {
    Put16(b, at, v & 0xffff);
    Put16(b, at + 2, v >> 16);
}

// A BMP of width x height with a 40-byte header, a palette of `colours` entries and the given
// pixel bytes, every size field filled in as a writer would.
Bytes MakeBmp(int32_t width, int32_t height, uint16_t bits, uint32_t compression, uint32_t colours,
              const Bytes& pixels) {
    const uint32_t offset = 14 + 40 + colours * 4;
    // Sized once: growing it with insert() trips a false -Warray-bounds of GCC 12 at -O3.
    Bytes b(offset + pixels.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, offset);
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(width));
    Put32(b, 22, uint32_t(height));
    Put16(b, 26, 1);
    Put16(b, 28, bits);
    Put32(b, 30, compression);
    Put32(b, 34, uint32_t(pixels.size()));
    Put32(b, 38, 2835);
    Put32(b, 42, 2835);
    Put32(b, 46, colours);
    std::copy(pixels.begin(), pixels.end(), b.begin() + offset);
    Put32(b, 2, uint32_t(b.size()));
    return b;
}

// 3 x 2 pixels of 8 bits, 4 colours; rows padded to 4 bytes.
Bytes Plain8() { return MakeBmp(3, 2, 8, 0, 4, {0, 1, 2, 0, 3, 2, 1, 0}); }
// The same picture in RLE8: a run of 3, end of line, three literal pixels, end of bitmap.
Bytes Rle8(const Bytes& stream) { return MakeBmp(3, 2, 8, 1, 4, stream); }
const Bytes kGoodRle8 = {3, 1, 0, 0, 0, 3, 2, 1, 0, 0, 0, 1};

std::string Check(const Bytes& b) { return FindBmpDefect(b.data(), b.size()); }

// A BMP with a 40-byte header followed by colour masks (as bit-field files carry them), then
// the pixel bytes.
Bytes MakeMaskedBmp(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                    const std::vector<uint32_t>& masks, const Bytes& pixels) {
    Bytes b = MakeBmp(width, height, bits, compression, uint32_t(masks.size()), pixels);
    for (std::size_t i = 0; i < masks.size(); ++i) Put32(b, 54 + 4 * i, masks[i]);
    Put32(b, 46, 0);  // the masks are no palette
    return b;
}

// The uncompressed layouts the check admits: plain RGB, bit fields, bit fields with alpha.
struct Layout {
    const char* what;
    uint16_t bits;
    uint32_t compression;
    std::vector<uint32_t> masks;
};
const Layout kUncompressedLayouts[] = {
    {"RGB 24", 24, 0, {}},
    {"RGB 32", 32, 0, {}},
    {"bit fields 16", 16, 3, {0xf800, 0x07e0, 0x001f}},
    {"bit fields 32", 32, 3, {0xff0000, 0xff00, 0xff}},
    {"alpha bit fields 32", 32, 6, {0xff0000, 0xff00, 0xff, 0xff000000}},
    {"alpha bit fields 16, no alpha", 16, 6, {0x7c00, 0x03e0, 0x001f, 0}},
};

TEST(BmpFileCheck, WellFormedFilesPass) {
    EXPECT_EQ(Check(Plain8()), "");
    EXPECT_EQ(Check(Rle8(kGoodRle8)), "");
    // RLE4: a literal run of 3 nibbles (two bytes, padded to an even count), a delta, the end.
    EXPECT_EQ(Check(MakeBmp(4, 2, 4, 2, 4, {0, 3, 0x12, 0x30, 0, 2, 1, 1, 0, 1})), "");
    // Bit fields of 5-6-5 in 16 bits.
    Bytes fields = MakeBmp(1, 1, 16, 3, 0, {0, 0, 0, 0});
    const Bytes masks = {0, 0xf8, 0, 0, 0xe0, 0x07, 0, 0, 0x1f, 0, 0, 0};
    fields.insert(fields.begin() + 54, masks.begin(), masks.end());
    Put32(fields, 10, 66);
    Put32(fields, 2, uint32_t(fields.size()));
    EXPECT_EQ(Check(fields), "");
}

TEST(BmpFileCheck, DamageIsFound) {
    const struct {
        const char* what;
        std::function<Bytes()> make;
    } cases[] = {
        {"not a BMP",
         [] {
             Bytes b = Plain8();
             b[0] = 'P';
             return b;
         }},
        {"too short",
         [] {
             return Bytes{'B', 'M', 0, 0};
         }},
        {"pixels cut short",
         [] {
             Bytes b = Plain8();
             b.pop_back();
             Put32(b, 2, uint32_t(b.size()));
             Put32(b, 34, 0);
             return b;
         }},
        {"file size beyond the file",
         [] {
             Bytes b = Plain8();
             Put32(b, 2, 0x7fffffff);
             return b;
         }},
        {"image size beyond the file",
         [] {
             Bytes b = Plain8();
             Put32(b, 34, 0x7fffffff);
             return b;
         }},
        {"impossible density",
         [] {
             Bytes b = Plain8();
             Put32(b, 38, 30000000);
             return b;
         }},
        {"index past the palette",
         [] {
             Bytes b = Plain8();
             b.back() = 0;
             b[b.size() - 3] = 4;
             return b;
         }},
        {"run past the row",
         [] {
             return Rle8({4, 1, 0, 1});
         }},
        {"literal past the row",
         [] {
             return Rle8({0, 4, 1, 1, 1, 1, 0, 1});
         }},
        {"rows past the last",
         [] {
             return Rle8({0, 0, 0, 0, 0, 0, 0, 1});
         }},
        {"jump out of the image",
         [] {
             return Rle8({0, 2, 0, 2, 0, 1});
         }},
        {"no end mark",
         [] {
             return Rle8({3, 1, 0, 0});
         }},
        {"literal cut short",
         [] {
             return Rle8({0, 3, 1});
         }},
        {"run-length index past the palette",
         [] {
             return Rle8({3, 9, 0, 1});
         }},
        {"top-down run-length",
         [] {
             Bytes b = Rle8(kGoodRle8);
             Put32(b, 22, uint32_t(-2));
             return b;
         }},
        {"empty colour channel",
         [] {
             Bytes b = MakeBmp(1, 1, 16, 3, 0, {0, 0, 0, 0});
             const Bytes masks = {0, 0xf8, 0, 0, 0xe0, 0x07, 0, 0, 0, 0, 0, 0};
             b.insert(b.begin() + 54, masks.begin(), masks.end());
             Put32(b, 10, 66);
             Put32(b, 2, uint32_t(b.size()));
             return b;
         }},
    };
    for (const auto& c : cases) EXPECT_NE(Check(c.make()), "") << c.what;
}

TEST(BmpFileCheck, HugeClaimedSizesAreFoundWithoutWalkingThem) {
    // 3,000,000 x 2,000,000 pixels of 24 bits in a file of a few bytes.
    Bytes b = MakeBmp(3000000, 2000000, 24, 0, 0, Bytes(16, 0));
    Put32(b, 34, 0);
    EXPECT_NE(Check(b), "");
    // The largest width and height a header can claim: the pixel count passes 2^63.
    Bytes widest = MakeBmp(0x7fffffff, 0x7fffffff, 32, 0, 0, Bytes(16, 0));
    Put32(widest, 34, 0);
    EXPECT_NE(Check(widest), "");
}

// The data length is checked whatever the compression field says of the colours: a header
// claiming 5700 x 5700 pixels over 64 bytes of data once passed as bit fields and showed as a
// huge black tileset.
TEST(BmpFileCheck, PixelDataCutShortIsFoundForEveryUncompressedLayout) {
    for (const Layout& layout : kUncompressedLayouts) {
        SCOPED_TRACE(layout.what);
        const std::size_t stride = (3 * layout.bits + 31) / 32 * 4;
        Bytes whole = MakeMaskedBmp(3, 2, layout.bits, layout.compression, layout.masks,
                                    Bytes(2 * stride, 0x11));
        EXPECT_EQ(Check(whole), "");
        Bytes shortByOne = whole;
        shortByOne.pop_back();
        Put32(shortByOne, 2, uint32_t(shortByOne.size()));
        Put32(shortByOne, 34, 0);
        EXPECT_EQ(Check(shortByOne), "the pixel data is cut short");
        Bytes huge =
            MakeMaskedBmp(5700, 5700, layout.bits, layout.compression, layout.masks, Bytes(64, 0));
        EXPECT_EQ(Check(huge), "the pixel data is cut short");
    }
}

TEST(BmpFileCheck, AlphaBitFieldsNeedTheirFourthMask) {
    Bytes b = MakeMaskedBmp(1, 1, 32, 6, {0xff0000, 0xff00, 0xff, 0}, Bytes(4, 0));
    EXPECT_EQ(Check(b), "");
    b.resize(54 + 14);
    Put32(b, 10, 54);
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 34, 0);
    EXPECT_EQ(Check(b), "the colour masks are cut short");
}

BmpExtent Extent(const Bytes& b) {
    return FindBmpExtent(b.data(), std::min(b.size(), kBmpHeadSize));
}

TEST(BmpFileCheck, ExtentIsReadFromTheHeadAlone) {
    // 3 x 2 pixels of 8 bits after a palette of 4: 54 + 16 + 2 rows of 4 bytes.
    const Bytes plain = Plain8();
    EXPECT_EQ(Extent(plain).pixels, 6u);
    EXPECT_EQ(Extent(plain).bytes, 14u + 40 + 16 + 256 * 4);  // no less than the largest palette
    Bytes wide = MakeBmp(3000, 2, 24, 0, 0, {});
    EXPECT_EQ(Extent(wide).bytes, 54u + 2 * 9000);
    // Sizes the header gives count too, so that the checks see every byte they look at.
    Put32(wide, 2, 1000000);
    EXPECT_EQ(Extent(wide).bytes, 1000000u);
    // Run-length data: room for a two-byte run per pixel, a line end per row, the end mark.
    const Bytes rle = MakeBmp(3000, 2, 8, 1, 4, {});
    EXPECT_EQ(Extent(rle).bytes, 70u + 2 * 6000 + 2 * 2 + 2);
    // Top-down rows, the largest claim a header can make (no overflow), and the bit fields.
    Bytes topDown = MakeBmp(3000, -2, 24, 0, 0, {});
    EXPECT_EQ(Extent(topDown).bytes, 54u + 2 * 9000);
    const Bytes widest = MakeBmp(0x7fffffff, 0x7fffffff, 32, 0, 0, {});
    EXPECT_EQ(Extent(widest).bytes, 54u + uint64_t(0x7fffffff) * 4 * 0x7fffffff);
    const Bytes fields = MakeMaskedBmp(5700, 5700, 32, 3, {0xff0000, 0xff00, 0xff}, Bytes(64, 0));
    EXPECT_EQ(Extent(fields).bytes, 66u + 5700ull * 5700 * 4);
    EXPECT_EQ(Extent(fields).pixels, 5700ull * 5700);
}

TEST(BmpFileCheck, ExtentIsZeroWhereTheDecoderJudges) {
    Bytes notBmp = Plain8();
    notBmp[0] = 'P';
    Bytes jpeg = MakeBmp(4, 4, 24, 4, 0, Bytes(16, 0));
    Bytes twoBits = MakeBmp(4, 4, 2, 0, 0, Bytes(16, 0));
    Bytes unknownHeader = Plain8();
    Put32(unknownHeader, 14, 20);
    for (const Bytes& b : {notBmp, jpeg, twoBits, unknownHeader, Bytes{'B', 'M'}}) {
        EXPECT_EQ(Extent(b).bytes, 0u);
        EXPECT_EQ(Extent(b).pixels, 0u);
    }
}

}  // namespace
