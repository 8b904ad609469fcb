#include "platform/qt/CBitmap.h"

#include <QImageReader>

bool CBitmap::LoadFromFile(const QString& path) {
    QImageReader reader(path, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return false;
    // Kept as opaque 32-bit pixels: block copies then need no conversion on every paint.
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull()) return false;
    m_image = std::move(pixels);
    return true;
}
