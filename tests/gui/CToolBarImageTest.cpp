/*
 * Checks how SplitToolbarStrip cuts a toolbar bitmap into one icon per button and makes the
 * button-face grey transparent. It is given strips drawn in memory, sizes that fit no button, and
 * the program's own bitmap from the Qt resources. The icons are turned back into images so that
 * sizes and single pixels can be compared.
 */
#include "CToolBarImage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

constexpr QRgb kFace = 0xFFC0C0C0;

// ARGB32 keeps alpha apart from the colour, so pixel() can be compared with plain constants. QIcon
// may give a smaller pixmap than asked for, which is why the size is worth checking too.
QImage IconImage(const QIcon& icon, QSize size) {
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Three 4 x 3 pictures on the face grey. Each has its own colour at (i, 1), and colours close to
// the grey, which must survive: only the exact grey is the button face.
QImage ThreeButtonStrip() {
    QImage strip(12, 3, QImage::Format_RGB32);
    strip.fill(kFace);
    const QRgb marks[] = {0xFF000000, 0xFFFFFFFF, 0xFF808080};
    for (int i = 0; i < 3; ++i) {
        // Button i begins at x = 4 * i and its mark sits i pixels further in, at x = 0, 5 and 10.
        // A cut in the wrong place or order would move a mark.
        strip.setPixel(i * 4 + i, 1, marks[i]);
        strip.setPixel(i * 4 + 3, 2, 0xFFC0C0C1);
        strip.setPixel(i * 4, 0, 0xFFC1C0C0);
    }
    return strip;
}

TEST(CToolBarImage, CutsOneIconPerButtonWithTheFaceTransparent) {
    const auto icons = CToolBarImage::SplitToolbarStrip(ThreeButtonStrip(), 4, 3);
    ASSERT_EQ(icons.size(), 3u);
    const QRgb marks[] = {0xFF000000, 0xFFFFFFFF, 0xFF808080};
    for (int i = 0; i < 3; ++i) {
        const QImage image = IconImage(icons[i], {4, 3});
        ASSERT_EQ(image.size(), QSize(4, 3));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                // The three exceptions lie on different rows, so at most one of them applies to a
                // pixel.
                QRgb expected = 0;  // transparent
                if (x == i && y == 1) expected = marks[i];
                if (x == 3 && y == 2) expected = 0xFFC0C0C1;
                if (x == 0 && y == 0) expected = 0xFFC1C0C0;
                EXPECT_EQ(image.pixel(x, y), expected) << "button " << i << " at " << x << "," << y;
            }
        }
    }
}

TEST(CToolBarImage, TakesWholeButtonsOnlyFromTheTopRows) {
    QImage strip(10, 5, QImage::Format_RGB32);
    strip.fill(0xFF0000FF);
    const auto icons = CToolBarImage::SplitToolbarStrip(strip, 4, 3);
    // 10 / 4 gives two whole buttons; the last two columns and the lowest two rows are left out.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(IconImage(icons[1], {4, 3}).size(), QSize(4, 3));
}

TEST(CToolBarImage, GivesNothingForAStripThatHoldsNoButton) {
    QImage strip(12, 3, QImage::Format_RGB32);
    strip.fill(kFace);
    struct Case {
        QImage strip;
        int width, height;
    };
    // A null image, sizes of zero or below, and a button one pixel wider (13 against 12) or taller
    // (4 against 3) than the strip.
    const Case cases[] = {
        {QImage(), 4, 3}, {strip, 0, 3}, {strip, 4, 0},  {strip, -4, 3},
        {strip, 13, 3},   {strip, 4, 4}, {strip, 4, -1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(CToolBarImage::SplitToolbarStrip(c.strip, c.width, c.height).empty())
            << c.width << " x " << c.height;
    }
}

// The program's own strip: six pictures, each drawn on the face grey.
TEST(CToolBarImage, SplitsTheProgramsToolbarIntoSixPictures) {
    const QImage strip(":/toolbar.bmp");
    // 96 / 16 gives the six pictures. A resource that failed to load would be a null image and
    // stop the test here.
    ASSERT_EQ(strip.size(), QSize(96, 15));
    const auto icons = CToolBarImage::SplitToolbarStrip(strip, 16, 15);
    ASSERT_EQ(icons.size(), 6u);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const QImage image = IconImage(icons[i], {16, 15});
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
        }
        // Of 240 pixels, more than 30 must be opaque and at least one must not be.
        EXPECT_GT(opaque, 16 * 15 / 8) << "picture " << i << " is nearly empty";
        EXPECT_LT(opaque, 16 * 15) << "picture " << i << " has no face showing";
    }
}

}  // namespace
