/*
 * Tests the parser that reads the directory at the start of a cursor file and reports size, hot
 * spot and image position, or the cause of a refusal. Most cases begin with the well-formed bytes
 * from MakeCursor and change one or two fields with PutU16 and PutU32, so the expected error has
 * one clear cause. Other cases read real files from the test data, which are skipped when absent,
 * and the program's own eraser cursor, which must be there. That last test also looks past the
 * directory into the image's own header.
 */
#include "CursorFileHeader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Error = CursorFileHeader::Error;

// A file that cannot be opened gives an empty vector and no error, which the parser then refuses
// as too short.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CursorFileHeader Parse(const Bytes& bytes) {
    return CursorFileHeader::Parse(bytes.data(), bytes.size());
}

// Stores the low byte first, as cursor files do: 0x4D42 becomes 42 4D. The position is not
// checked, so both bytes must already exist in the vector.
void PutU16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    // Each round shifts the next higher byte down, so 0xFFFFFFF0 is stored as F0 FF FF FF.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Offsets of the fields, counted from the start of the file.
enum Field : std::size_t {
    kReserved = 0,
    kType = 2,
    kCount = 4,
    // The 6-byte file header ends here and the first 16-byte directory entry begins, reaching up
    // to byte 21. Width and height take one byte each, while the hot spot coordinates take two.
    kWidth = 6,
    kHeight = 7,
    kHotX = 10,
    kHotY = 12,
    kImageSize = 14,
    kImageOffset = 18,
};

// A well-formed one-image cursor directory followed by `imageSize` bytes of image.
Bytes MakeCursor(std::uint32_t imageSize = 40) {
    // 22 is the 6-byte header plus one 16-byte entry. Fields not set below stay zero, and with the
    // default size the file has 62 bytes.
    Bytes bytes(22 + imageSize, 0);
    PutU16(bytes, kType, 2);
    PutU16(bytes, kCount, 1);
    bytes[kWidth] = 32;
    bytes[kHeight] = 32;
    // The two coordinates differ, so a parser that swapped them would be noticed.
    PutU16(bytes, kHotX, 3);
    PutU16(bytes, kHotY, 5);
    PutU32(bytes, kImageSize, imageSize);
    // The image starts directly behind the directory and ends exactly at the end of the file, so
    // one more byte of size already reaches outside.
    PutU32(bytes, kImageOffset, 22);
    return bytes;
}

const std::filesystem::path kCursorFolder = std::filesystem::path(TESSARY_TESTDATA_DIR) / "cursors";

TEST(CursorFileHeader, ReadsAWellFormedDirectory) {
    const auto header = Parse(MakeCursor());
    ASSERT_TRUE(header.IsValid());
    EXPECT_EQ(header.ImageCount(), 1);
    EXPECT_EQ(header.Width(), 32);
    EXPECT_EQ(header.Height(), 32);
    EXPECT_EQ(header.HotSpotX(), 3);
    EXPECT_EQ(header.HotSpotY(), 5);
    EXPECT_EQ(header.ImageOffset(), 22u);
    EXPECT_EQ(header.ImageSize(), 40u);
}

TEST(CursorFileHeader, ZeroWidthAndHeightMean256) {
    Bytes bytes = MakeCursor();
    bytes[kWidth] = 0;
    bytes[kHeight] = 0;
    // 255 is the last column and row of a 256-pixel image. If the zero sizes were taken literally,
    // this hot spot would lie outside and the header would be refused.
    PutU16(bytes, kHotX, 255);
    PutU16(bytes, kHotY, 255);
    const auto header = Parse(bytes);
    ASSERT_TRUE(header.IsValid());
    EXPECT_EQ(header.Width(), 256);
    EXPECT_EQ(header.Height(), 256);
}

struct MalformedCase {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*spoil)(Bytes&);
    Error expected;
};

// Found by GoogleTest through the argument's type, so a failure shows the case name instead of the
// raw bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.what; }

class CursorFileHeaderMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(CursorFileHeaderMalformed, IsRefusedWithItsCause) {
    Bytes bytes = MakeCursor();
    GetParam().spoil(bytes);
    const auto header = Parse(bytes);
    EXPECT_FALSE(header.IsValid());
    EXPECT_EQ(header.GetError(), GetParam().expected);
}

// Several cases sit right at a limit. 21 bytes is one less than header and entry need, an image of
// 41 bytes from offset 22 ends at 63 in a 62-byte file, and hot spot 32 is the first column
// outside 0 to 31. The last argument turns each case's text into its test name, so the texts must
// be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, CursorFileHeaderMalformed,
    testing::Values(
        MalformedCase{"Empty", [](Bytes& b) { b.clear(); }, Error::TooShort},
        MalformedCase{"FiveBytes", [](Bytes& b) { b.resize(5); }, Error::TooShort},
        MalformedCase{"EntryCutShort", [](Bytes& b) { b.resize(21); }, Error::TooShort},
        MalformedCase{"SecondEntryCutShort",
                      [](Bytes& b) {
                          // Two entries need 6 + 2 * 16 = 38 bytes, and the resize leaves 37. The
                          // first entry is complete, so checking that one alone would not be
                          // enough.
                          PutU16(b, kCount, 2);
                          b.resize(6 + 16 + 15);
                      },
                      Error::TooShort},
        MalformedCase{"AnIcon", [](Bytes& b) { PutU16(b, kType, 1); }, Error::NotACursor},
        MalformedCase{"ABitmap", [](Bytes& b) { PutU16(b, kReserved, 0x4D42); }, Error::NotACursor},
        MalformedCase{"NoEntries", [](Bytes& b) { PutU16(b, kCount, 0); }, Error::NoImages},
        MalformedCase{"EmptyImage", [](Bytes& b) { PutU32(b, kImageSize, 0); },
                      Error::ImageOutsideFile},
        MalformedCase{"ImageInsideDirectory", [](Bytes& b) { PutU32(b, kImageOffset, 6); },
                      Error::ImageOutsideFile},
        MalformedCase{"ImageEndsOneBytePastFile", [](Bytes& b) { PutU32(b, kImageSize, 41); },
                      Error::ImageOutsideFile},
        MalformedCase{"ImageStartsPastFile", [](Bytes& b) { PutU32(b, kImageOffset, 1000); },
                      Error::ImageOutsideFile},
        // Offset plus size wraps around in 32 bits to a small number.
        MalformedCase{"ImageEndWrapsAround",
                      [](Bytes& b) {
                          // The sum is 0x10 in 32 bits, well inside the 62 bytes, so a check that
                          // adds in 32 bits would accept an image starting far past the end.
                          PutU32(b, kImageOffset, 0xFFFFFFF0u);
                          PutU32(b, kImageSize, 0x20);
                      },
                      Error::ImageOutsideFile},
        MalformedCase{"HotSpotRightOfImage", [](Bytes& b) { PutU16(b, kHotX, 32); },
                      Error::HotSpotOutside},
        MalformedCase{"HotSpotBelowImage", [](Bytes& b) { PutU16(b, kHotY, 0xFFFF); },
                      Error::HotSpotOutside}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.what; });

TEST(CursorFileHeader, NoTruncationIsAcceptedOrReadPastItsEnd) {
    const Bytes whole = MakeCursor();
    // Runs from 0 to 61 bytes. Up to 21 the directory itself is cut, and from 22 on the directory
    // is whole but the image it names is not.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        // A buffer of exactly `size` bytes, so that the address sanitizer sees any over-read.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(Parse(cut).IsValid()) << size << " bytes";
    }
    // A null pointer with length 0 is a permitted call and must be refused without being read.
    EXPECT_FALSE(CursorFileHeader::Parse(nullptr, 0).IsValid());
}

struct RealCursor {
    const char* file;
    int width, height, hotSpotX, hotSpotY;
};

class CursorFileHeaderRealFile : public testing::TestWithParam<RealCursor> {};

TEST_P(CursorFileHeaderRealFile, GivesTheHotSpotItsDirectoryHolds) {
    const auto path = kCursorFolder / GetParam().file;
    // Skips instead of failing, so the suite can also run where the test data is not installed.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "test data not found: " << path;
    const auto header = Parse(ReadFile(path));
    ASSERT_TRUE(header.IsValid());
    EXPECT_EQ(header.ImageCount(), 1);
    EXPECT_EQ(header.Width(), GetParam().width);
    EXPECT_EQ(header.Height(), GetParam().height);
    EXPECT_EQ(header.HotSpotX(), GetParam().hotSpotX);
    EXPECT_EQ(header.HotSpotY(), GetParam().hotSpotY);
}

// mask_1 and mask_L claim 8 image bytes where the image takes more: the claim still lies
// inside the file, so the directory is accepted and decoding is left to the image reader.
INSTANTIATE_TEST_SUITE_P(Testdata, CursorFileHeaderRealFile,
                         testing::Values(RealCursor{"24bipp-6x6.cur", 6, 6, 4, 1},
                                         RealCursor{"24bipp-256x256.cur", 256, 256, 254, 254},
                                         RealCursor{"sample.cur", 23, 42, 1, 24},
                                         RealCursor{"deerstalker.cur", 32, 32, 0, 0},
                                         RealCursor{"mask_1.cur", 1, 4, 0, 0},
                                         RealCursor{"mask_L.cur", 1, 4, 0, 0}),
                         [](const testing::TestParamInfo<RealCursor>& info) {
                             // Test names may not contain dots or hyphens, so "24bipp-6x6.cur"
                             // becomes "24bipp_6x6_cur".
                             std::string name = info.param.file;
                             for (char& c : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(CursorFileHeader, RefusesTheRealFileWithoutEntries) {
    const auto path = kCursorFolder / "no_cursors.cur";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "test data not found: " << path;
    // Checks the cause and not just the refusal, since an unreadable file would give TooShort
    // instead.
    EXPECT_EQ(Parse(ReadFile(path)).GetError(), Error::NoImages);
}

// Our own cursor: one 32 x 32 image stored as a device-independent bitmap whose header gives
// the doubled height of colour bits plus mask, hot spot at the eraser's rubbing corner.
TEST(CursorFileHeader, OurEraserCursorIsARealCursorFile) {
    const Bytes bytes = ReadFile(std::filesystem::path(TESSARY_SOURCE_DIR) / "res/eraser.cur");
    const auto header = Parse(bytes);
    // Has to stop the test on failure, because the code below reads from the image at the offset
    // the header gives.
    ASSERT_TRUE(header.IsValid());
    EXPECT_EQ(header.ImageCount(), 1);
    EXPECT_EQ(header.Width(), 32);
    EXPECT_EQ(header.Height(), 32);
    EXPECT_EQ(header.HotSpotX(), 1);
    EXPECT_EQ(header.HotSpotY(), 30);
    // The image must reach exactly to the end of the file, with no bytes left over behind it.
    EXPECT_EQ(header.ImageOffset() + header.ImageSize(), bytes.size());

    const std::uint8_t* info = bytes.data() + header.ImageOffset();
    auto u32 = [info](int at) {
        std::uint32_t value = 0;
        // Goes from the highest byte down, shifting the value left each time, so the bytes 28 00
        // 00 00 give 40.
        for (int i = 3; i >= 0; --i) value = value << 8 | info[at + i];
        return value;
    };
    EXPECT_EQ(u32(0), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(u32(4), 32u);
    // The height field covers the colour rows and the mask rows together, so 32 pixels are stored
    // as 64.
    EXPECT_EQ(u32(8), 64u);
    const unsigned bitCount = info[14] | info[15] << 8;
    // Bitmap rows are padded to 4 bytes, but 32 pixels fill whole groups of 4 at any usual depth,
    // so no padding has to be added. At 32 bits this gives 4096 bytes.
    const std::size_t colourBytes = 32 * 32 * bitCount / 8;
    // The mask has one bit per pixel, so a row of 32 takes 4 bytes and the whole mask 128.
    const std::size_t maskBytes = 32 * 4;
    // A palette has 4 bytes for each of its 2^bitCount colours: 64 bytes at 4 bits, 1024 at 8.
    // Deeper images store colours directly and have none.
    const std::size_t paletteBytes = bitCount <= 8 ? (4u << bitCount) : 0;
    // For a 32-bit image the sum is 40 + 0 + 4096 + 128 = 4264 bytes.
    EXPECT_EQ(header.ImageSize(), 40 + paletteBytes + colourBytes + maskBytes);
}

}  // namespace
