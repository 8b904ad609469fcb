// The display-free BMP reader for tilesets: pixel layouts and refusals. Its pixels are compared
// with the editor's own loader on the BMP Suite in the GUI tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BmpImage.h"

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

// A BMP file with a 40-byte header; rows as given (already padded), palette entries as BGRA.
std::vector<uint8_t> MakeBmp(int32_t width, int32_t height, uint16_t bits,
                             const std::vector<uint32_t>& palette, const std::vector<uint8_t>& rows,
                             uint32_t compression = 0) {
    std::vector<uint8_t> b = {'B', 'M'};
    const uint32_t offset = 14 + 40 + 4 * uint32_t(palette.size());
    Put32(b, offset + uint32_t(rows.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, uint32_t(width));
    Put32(b, uint32_t(height));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, compression);
    Put32(b, uint32_t(rows.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, uint32_t(palette.size()));
    Put32(b, 0);
    for (uint32_t entry : palette) Put32(b, entry);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

}  // namespace

TEST(BmpImage, ReadsPaletteRowsBottomUpAndDirectRowsTopDown) {
    // 3 x 2, 8 bits: each row padded to 4 bytes; the file's first row is the image's last.
    const auto palette =
        MakeBmp(3, 2, 8, {0x00ff0000, 0x0000ff00, 0x000000ff}, {2, 1, 0, 0, /* top: */ 0, 0, 1, 0});
    BmpImage image;
    ASSERT_EQ(image.Decode(palette.data(), palette.size()), "");
    ASSERT_EQ(image.Width(), 3u);
    ASSERT_EQ(image.Height(), 2u);
    EXPECT_EQ(image.Pixel(0, 0), 0xffff0000u);
    EXPECT_EQ(image.Pixel(2, 0), 0xff00ff00u);
    EXPECT_EQ(image.Pixel(0, 1), 0xff0000ffu);
    EXPECT_EQ(image.Pixel(2, 1), 0xffff0000u);

    // 2 x 2, 24 bits top-down (negative height), blue-green-red bytes, rows padded to 8.
    const auto direct = MakeBmp(2, -2, 24, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
    ASSERT_EQ(image.Decode(direct.data(), direct.size()), "");
    EXPECT_EQ(image.Pixel(0, 0), 0xff030201u);
    EXPECT_EQ(image.Pixel(1, 0), 0xff060504u);
    EXPECT_EQ(image.Pixel(1, 1), 0xff0c0b0au);
}

TEST(BmpImage, RefusesWhatItCannotDecodeFaithfully) {
    const auto good = MakeBmp(2, 2, 24, {}, std::vector<uint8_t>(16, 0));
    std::vector<uint8_t> cut(good.begin(), good.end() - 5);
    std::vector<uint8_t> notBmp = good;
    notBmp[0] = 'X';
    const auto rle = MakeBmp(2, 2, 8, {0, 0}, {2, 1, 0, 1}, 1);
    const auto noPixels = MakeBmp(0, 2, 24, {}, {});
    for (const std::vector<uint8_t>* bytes :
         std::initializer_list<const std::vector<uint8_t>*>{&cut, &notBmp, &rle, &noPixels}) {
        BmpImage image;
        EXPECT_NE(image.Decode(bytes->data(), bytes->size()), "");
    }
    BmpImage image;
    EXPECT_NE(image.Load("/nonexistent/tiles.bmp"), "");
    EXPECT_NE(image.Load("/dev/null"), "");
}

TEST(BmpImage, LoadsTheTilesetFixture) {
    BmpImage image;
    ASSERT_EQ(image.Load(TESSARY_TILESET_FIXTURES "/tiles-256x64.bmp"), "");
    EXPECT_EQ(image.Width(), 256u);
    EXPECT_EQ(image.Height(), 64u);
}
