#include "MagnifierCursor.h"

#include <QImage>
#include <QPixmap>

namespace {

constexpr int kSize = 32;
// Row by row, kSize characters each: 'K' black, 'w' white, ' ' transparent. The lens's ring is
// centred on kHotSpot.
constexpr char kPicture[] =
    "                                "
    "      wwwwwwwww                 "
    "     wwKKKKKKKww                "
    "   wwwKKKKKKKKKwww              "
    "   wKKKKwwwwwKKKKw              "
    "  wwKKwww   wwwKKww             "
    " wwKKww       wwKKww            "
    " wKKKw         wKKKw            "
    " wKKww         wwKKw            "
    " wKKw           wKKw            "
    " wKKw           wKKw            "
    " wKKw           wKKw            "
    " wKKww         wwKKw            "
    " wKKKw         wKKKw            "
    " wwKKww       wwKKww            "
    "  wwKKwww   wwwKKKw             "
    "   wKKKKwwwwwKKKKKww            "
    "   wwwKKKKKKKKKKKKKww           "
    "     wwKKKKKKKwwwKKKww          "
    "      wwwwwwwww wwKKKww         "
    "                 wwKKKww        "
    "                  wwKKKww       "
    "                   wwKKKw       "
    "                    wwKKw       "
    "                     wwww       "
    "                                "
    "                                "
    "                                "
    "                                "
    "                                "
    "                                "
    "                                ";
static_assert(sizeof(kPicture) == kSize * kSize + 1, "a square picture");
constexpr QPoint kHotSpot(10, 10);

QImage MagnifierImage() {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const char ink = kPicture[y * kSize + x];
            image.setPixel(x, y, ink == 'K' ? 0xff000000 : ink == 'w' ? 0xffffffff : 0);
        }
    }
    return image;
}

}  // namespace

QCursor MagnifierCursor() {
    return QCursor(QPixmap::fromImage(MagnifierImage()), kHotSpot.x(), kHotSpot.y());
}
