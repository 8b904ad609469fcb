#include "ImageEndCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

bool CutShort(const Bytes& bytes) { return IsImageCutShort(bytes.data(), bytes.size()); }

// The structure of a baseline JPEG: SOI, an APP0 segment, a table, SOS, entropy-coded data with
// a stuffed 0xFF, a restart marker and fill bytes, then EOI. The pixels need not decode.
Bytes Jpeg() {
    return Join({{0xFF, 0xD8},
                 {0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F'},
                 {0xFF, 0xDB, 0x00, 0x04, 0x00, 0x11},
                 {0xFF, 0xDA, 0x00, 0x04, 0x01, 0x02},
                 {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xFF},
                 {0xFF, 0xD9}});
}

// A GIF of two frames: the screen with a global colour table, a graphic control extension,
// the first image with its data in two sub-blocks, then a second image and the trailer.
Bytes Gif() {
    const Bytes screen = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0};
    const Bytes colors = {255, 0, 0, 0, 0, 255};
    const Bytes control = {0x21, 0xF9, 4, 0, 10, 0, 0, 0};
    const Bytes image = {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 1, 0x05, 0};
    return Join({screen, colors, control, image, image, {0x3B}});
}

// Where the first image's data ends in Gif(): everything after it may be cut.
constexpr std::size_t kGifFirstImageEnd = 13 + 6 + 8 + 17;

TEST(ImageEndCheck, WholeFilesAndTrailingBytesAreNotCutShort) {
    EXPECT_FALSE(CutShort(Jpeg()));
    EXPECT_FALSE(CutShort(Join({Jpeg(), {0x00, 0x00, 0xFF}})));
    EXPECT_FALSE(CutShort(Gif()));
    // Stray bytes between segments are skipped, as the decoder does.
    Bytes stray = Jpeg();
    stray.insert(stray.begin() + 2, {0x00, 0x01});
    EXPECT_FALSE(CutShort(stray));
}

TEST(ImageEndCheck, AJpegCutAnywhereBeforeItsEndIsCutShort) {
    const Bytes whole = Jpeg();
    for (std::size_t size = 3; size < whole.size(); ++size) {
        EXPECT_TRUE(CutShort(Bytes(whole.begin(), whole.begin() + long(size)))) << size;
    }
}

TEST(ImageEndCheck, AGifIsCutShortOnlyBeforeItsFirstImageEnds) {
    const Bytes whole = Gif();
    for (std::size_t size = 6; size < whole.size(); ++size) {
        EXPECT_EQ(CutShort(Bytes(whole.begin(), whole.begin() + long(size))),
                  size < kGifFirstImageEnd)
            << size;
    }
}

TEST(ImageEndCheck, LengthsPastTheEndAndOtherFormatsAreJudgedSafely) {
    // A segment length or sub-block size larger than the file is cut short, never read past.
    Bytes longSegment = Jpeg();
    longSegment[4] = 0xFF;
    EXPECT_TRUE(CutShort(longSegment));
    Bytes longBlock = Gif();
    longBlock[13 + 6 + 8 + 11] = 200;
    EXPECT_TRUE(CutShort(longBlock));
    // Other files are left to their decoders.
    const std::vector<Bytes> others = {
        {}, {0xFF, 0xD8}, {'B', 'M', 1, 2}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}};
    for (const Bytes& other : others) EXPECT_FALSE(CutShort(other)) << other.size();
    EXPECT_FALSE(IsImageCutShort(nullptr, 0));
}

}  // namespace
