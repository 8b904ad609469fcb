/*
 * Paints an XOR-patterned image, saves it as a BMP and loads that file into one static CBitmap.
 */
#include "BenchTileset.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include "CBitmap.h"

CBitmap& BenchTileset() {
    static CBitmap tileset;
    static QTemporaryDir dir;
    if (!tileset.IsLoaded()) {
        QImage image(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            // Pixel (3, 5) gets red 3, green 5 and blue 6.
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x, y, (x ^ y) & 0xff));
        }
        const QString path = dir.filePath(QStringLiteral("tiles.bmp"));
        image.save(path, "BMP");
        tileset.LoadFromFile(path);
    }
    return tileset;
}
