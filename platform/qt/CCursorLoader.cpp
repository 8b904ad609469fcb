#include "CCursorLoader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include "CursorFileHeader.h"

namespace {

std::optional<QCursor> CursorFromBytes(const QByteArray& bytes) {
    const auto header = CursorFileHeader::Parse(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                static_cast<std::size_t>(bytes.size()));
    if (!header.IsValid()) return std::nullopt;

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Qt's cursor reader is not picked by content: name it.
    QImageReader reader(&buffer, "cur");
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    // The directory may claim another size than the image holds; the hot spot must lie on it.
    if (header.HotSpotX() >= image.width() || header.HotSpotY() >= image.height()) {
        return std::nullopt;
    }
    return QCursor(QPixmap::fromImage(image), header.HotSpotX(), header.HotSpotY());
}

}  // namespace

std::optional<QCursor> CCursorLoader::LoadCursorFromFile(const QString& path) {
    // Only a regular file: opening a FIFO or a device would block or never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileSize) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize) return std::nullopt;
    return CursorFromBytes(bytes);
}
