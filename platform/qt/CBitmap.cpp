#include "platform/qt/CBitmap.h"

#include <QImageReader>

bool CBitmap::LoadFromFile(const QString& path) {
    QImageReader reader(path, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return false;
    m_image = std::move(image);
    return true;
}
