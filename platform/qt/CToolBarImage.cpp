/*
 * Turns one picture strip into separate toolbar icons: the whole strip is first made transparent
 * where it is background grey, then cut from left to right into pictures that start at its top
 * edge.
 */
#include "CToolBarImage.h"

#include <QPixmap>

namespace {

QImage WithButtonFaceTransparent(const QImage& strip) {
    QImage image = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops alpha, so opaque grey 0xFFC0C0C0 compares equal to 0xC0C0C0; writing
            // 0 also clears alpha.
            if ((line[x] & RGB_MASK) == CToolBarImage::kButtonFace) line[x] = 0;
        }
    }
    return image;
}

}  // namespace

std::vector<QIcon> CToolBarImage::SplitToolbarStrip(const QImage& strip, int buttonWidth,
                                                    int buttonHeight) {
    std::vector<QIcon> icons;
    if (strip.isNull() || buttonWidth <= 0 || buttonHeight <= 0) return icons;
    if (strip.height() < buttonHeight || strip.width() < buttonWidth) return icons;
    const QImage image = WithButtonFaceTransparent(strip);
    // Division drops a partial picture: 100 pixels at width 16 give 6 icons.
    const int count = image.width() / buttonWidth;
    icons.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QImage picture = image.copy(i * buttonWidth, 0, buttonWidth, buttonHeight);
        icons.emplace_back(QPixmap::fromImage(picture));
    }
    return icons;
}
