#include "CBitmap.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <filesystem>
#include <system_error>

#include "BmpFileCheck.h"

bool CBitmap::LoadFromFile(const QString& path) {
    // A pipe or a device would block the open or never end the read.
    std::error_code error;
    if (!std::filesystem::is_regular_file(QFile::encodeName(path).toStdString(), error)) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Read once: the bytes checked are the bytes decoded.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    if (!FindBmpDefect(data, static_cast<std::size_t>(bytes.size())).empty()) return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return false;
    // Kept as opaque 32-bit pixels: block copies then need no conversion on every paint.
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull()) return false;
    m_image = std::move(pixels);
    return true;
}
