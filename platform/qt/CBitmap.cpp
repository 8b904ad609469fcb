#include "CBitmap.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>

#include "BmpFileCheck.h"
#include "ImageEndCheck.h"
#include "RegularFile.h"

namespace {

// Reads up to count more bytes onto the end of bytes; false on a read error.
bool ReadMore(RegularFile& file, QByteArray& bytes, uint64_t count) {
    const qsizetype start = bytes.size();
    bytes.resize(start + static_cast<qsizetype>(count));
    const long long got = file.Read(bytes.data() + start, static_cast<std::size_t>(count));
    if (got < 0) return false;
    bytes.resize(start + static_cast<qsizetype>(got));
    return true;
}

// The bytes of the largest image the decoder will make, as it counts them (32 bits a pixel).
uint64_t DecoderLimitBytes() {
    const int megabytes = QImageReader::allocationLimit();
    return megabytes <= 0 ? UINT64_MAX : uint64_t(megabytes) << 20;
}

bool IsBmp(const QByteArray& head) { return head.startsWith("BM"); }

bool IsOpaque(const QImage& premultiplied) {
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x) {
            if (qAlpha(line[x]) != 255) return false;
        }
    }
    return true;
}

// What the views copy from: opaque RGB32, or premultiplied ARGB32 where some pixel is not
// opaque, which the copies then blend over the background. Null when memory runs out.
QImage PaintPixels(const QImage& image) {
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (premultiplied.isNull() || !IsOpaque(premultiplied)) return premultiplied;
    return premultiplied.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QStringList CBitmap::ReadableSuffixes() {
    QStringList suffixes;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        suffixes << QString::fromLatin1(format).toLower();
    suffixes.sort();
    suffixes.removeDuplicates();
    return suffixes;
}

CBitmap::LoadResult CBitmap::Load(const QString& path) {
    // Opened without waiting and checked by its descriptor: a pipe or a device would block
    // the open or never end the read.
    RegularFile file(QFile::encodeName(path).toStdString());
    if (!file.IsOpen()) return LoadResult::Refused;
    if (file.Size() > kMaxFileBytes) return LoadResult::TooLarge;
    QByteArray bytes;
    if (!ReadMore(file, bytes, std::min<uint64_t>(file.Size(), kBmpHeadSize))) {
        return LoadResult::Refused;
    }
    if (!IsBmp(bytes)) {
        // Other formats hold no size that tells how much of the file is the image.
        if (!ReadMore(file, bytes, file.Size() - uint64_t(bytes.size()))) {
            return LoadResult::Refused;
        }
        return DecodeOtherFormat(bytes);
    }
    const std::optional<uint64_t> wanted = BytesToRead(bytes, file.Size());
    if (!wanted) return LoadResult::TooLarge;
    // Read once: the bytes checked are the bytes decoded.
    if (uint64_t(bytes.size()) < *wanted &&
        !ReadMore(file, bytes, *wanted - uint64_t(bytes.size()))) {
        return LoadResult::Refused;
    }
    return Decode(bytes);
}

CBitmap::LoadResult CBitmap::LoadFromBytes(QByteArray bytes) {
    if (uint64_t(bytes.size()) > kMaxFileBytes) return LoadResult::TooLarge;
    if (!IsBmp(bytes)) return DecodeOtherFormat(bytes);
    const std::optional<uint64_t> wanted = BytesToRead(bytes, uint64_t(bytes.size()));
    if (!wanted) return LoadResult::TooLarge;
    bytes.truncate(static_cast<qsizetype>(*wanted));
    return Decode(bytes);
}

std::optional<uint64_t> CBitmap::BytesToRead(const QByteArray& head, uint64_t fileSize) {
    if (fileSize > kMaxFileBytes) return std::nullopt;
    const BmpExtent extent =
        FindBmpExtent(reinterpret_cast<const uint8_t*>(head.constData()), std::size_t(head.size()));
    // A layout the checks leave to the decoder: the whole file, which is below the limit.
    if (extent.bytes == 0) return fileSize;
    if (extent.pixels > DecoderLimitBytes() / 4) return std::nullopt;
    if (fileSize > extent.bytes && fileSize - extent.bytes > kMaxTrailingBytes) {
        return std::nullopt;
    }
    return std::min(fileSize, extent.bytes);
}

CBitmap::LoadResult CBitmap::Decode(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    if (!FindBmpDefect(data, static_cast<std::size_t>(bytes.size())).empty()) {
        return LoadResult::Refused;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return LoadResult::Refused;
    // Kept as opaque 32-bit pixels: block copies then need no conversion on every paint.
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull()) return LoadResult::Refused;
    m_image = std::move(pixels);
    return LoadResult::Loaded;
}

// The format is told by the content alone: a name's suffix may lie. The size is checked from
// the header before any pixel is decoded, and a decoder that would fill in a missing part is
// never given a file cut short.
CBitmap::LoadResult CBitmap::DecodeOtherFormat(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead()) return LoadResult::Refused;
    if (IsImageCutShort(reinterpret_cast<const uint8_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size()))) {
        return LoadResult::Truncated;
    }
    const QSize size = reader.size();
    if (size.isValid() &&
        uint64_t(size.width()) * uint64_t(size.height()) > DecoderLimitBytes() / 4) {
        return LoadResult::TooLarge;
    }
    const QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return LoadResult::Damaged;
    QImage pixels = PaintPixels(image);
    if (pixels.isNull()) return LoadResult::Refused;
    m_image = std::move(pixels);
    return LoadResult::Loaded;
}
