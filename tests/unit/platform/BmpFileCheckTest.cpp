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

}  // namespace
