/*
 * Reads bitmap and icon resources back through Qt's resource paths and checks them twice: first
 * the raw header bytes, which show how a picture is stored, then the image Qt decodes from them.
 * The small readers at the top pick little-endian numbers out of the bytes for the header checks.
 * The last test samples single pixels to check what the program icon shows.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QVector>

// The pictures compiled into the program from res/tessary.qrc, as the toolbar and the window
// expect them.

namespace {

// A resource that cannot be opened gives an empty array, which the callers' size assertions turn
// into a test failure.
QByteArray ReadResource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The low byte comes first: 0x28 0x00 reads as 40. The casts keep bytes from 0x80 up from being
// sign-extended. Nothing checks the range here, so callers assert the size first.
unsigned U16(const QByteArray& bytes, int at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

unsigned U32(const QByteArray& bytes, int at) { return U16(bytes, at) | U16(bytes, at + 2) << 16; }

// Compared whole with the decoded colour table, so both the order and the count of 16 matter.
const QVector<QRgb> kStandardPalette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// The toolbar's six pictures and the editing tools' five, 16 pixels wide each.
TEST(ResourceImages, ToolbarsAreBottomUpFourBitBitmapsWithTheStandardPalette) {
    const struct {
        const char* path;
        unsigned width;
    } strips[] = {{":/toolbar.bmp", 96}, {":/edittools.bmp", 80}};
    for (const auto& strip : strips) {
        SCOPED_TRACE(strip.path);
        const QByteArray bmp = ReadResource(strip.path);
        // 14 bytes of file header and 40 of info header; every fixed offset read below lies inside
        // them.
        ASSERT_GE(bmp.size(), 54);
        EXPECT_EQ(bmp.left(2), "BM");
        EXPECT_EQ(U32(bmp, 14), 40u);          // info header size
        EXPECT_EQ(U32(bmp, 18), strip.width);  // width
        EXPECT_EQ(U32(bmp, 22), 15u);          // height, positive: rows stored bottom-up
        EXPECT_EQ(U16(bmp, 28), 4u);           // bits per pixel
        EXPECT_EQ(U32(bmp, 30), 0u);           // no compression
        EXPECT_EQ(U32(bmp, 2), unsigned(bmp.size()));

        QImage image;
        ASSERT_TRUE(image.loadFromData(bmp, "BMP"));
        EXPECT_EQ(image.colorTable(), kStandardPalette);
    }
}

struct IconFile {
    const char* path;
    // In the order the images are stored in the file, since they are compared by index.
    QVector<QSize> sizes;
};

class ResourceIcons : public testing::TestWithParam<IconFile> {};

TEST_P(ResourceIcons, HoldSixteenColourImagesOfTheirSizes) {
    const QByteArray ico = ReadResource(GetParam().path);
    ASSERT_GE(ico.size(), 6);
    EXPECT_EQ(U16(ico, 2), 1u);  // an icon
    const int count = static_cast<int>(U16(ico, 4));
    ASSERT_EQ(count, GetParam().sizes.size());
    for (int i = 0; i < count; ++i) {
        // A 6-byte header, then 16 bytes for each image: the second entry starts at 22 and ends at
        // 38.
        const int entry = 6 + 16 * i;
        ASSERT_LE(entry + 16, ico.size());
        EXPECT_EQ(static_cast<unsigned char>(ico[entry + 2]), 16) << "colours of image " << i;
        EXPECT_EQ(U16(ico, entry + 6), 4u) << "bits per pixel of image " << i;
    }

    QImageReader reader(GetParam().path, "ico");
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << "image " << i;
        EXPECT_EQ(image.size(), GetParam().sizes[i]);
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}

INSTANTIATE_TEST_SUITE_P(Qrc, ResourceIcons,
                         testing::Values(IconFile{":/mainframe.ico", {{32, 32}}},
                                         IconFile{":/mapdoc.ico", {{32, 32}, {16, 16}}}));

// The program's icon: a 5 x 5 grid of 5-pixel cells between black lines, one pixel apart.
TEST(ResourceImages, ProgramIconShowsTheMapGrid) {
    QImageReader reader(":/mainframe.ico", "ico");
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(32, 32));
    // Cells repeat every 6 pixels, line included, so adding 3 hits the middle: column 4 is sampled
    // at x = 27, inside its pixels 25 to 29.
    auto cell = [&image](int row, int col) { return image.pixel(col * 6 + 3, row * 6 + 3); };
    int red = 0, green = 0, dark = 0;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const QRgb colour = cell(row, col);
            // Red counts in any cell, green only in the last column and grey only in the middle
            // row.
            red += colour == 0xFFFF0000;
            green += colour == 0xFF008000 && col == 4;
            dark += colour == 0xFF808080 && row == 2;
        }
        EXPECT_EQ(image.pixel(row * 6, 15), 0xFF000000u) << "grid line " << row;
    }
    EXPECT_EQ(cell(0, 0), 0xFFFF0000u);
    EXPECT_EQ(red, 1);
    EXPECT_EQ(green, 1);
    EXPECT_EQ(dark, 2);
}

}  // namespace
