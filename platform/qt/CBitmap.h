#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// A bitmap object whose image can be replaced while views keep pointing at the object.
class CBitmap {
public:
    enum class LoadResult {
        Loaded,
        Refused,    // missing, unreadable, not a regular file, a damaged BMP or no image at all
        TooLarge,   // larger than the editor takes, or far larger than its image needs
        Damaged,    // an image of another format that its decoder cannot read
        Truncated,  // an image of another format whose file ends before the image does
    };

    // No file above this size is read at all: four times the largest BMP that Qt's decoder
    // turns into an image (its default allocation limit of 256 MiB, a 32-bit 8192 x 8192
    // file), so that no loadable tileset is refused, while a huge or sparse file costs nothing.
    static constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;
    // Bytes beyond what the header accounts for that a file may carry (a writer's trailing
    // metadata); more, and the file is not the image it says it is.
    static constexpr uint64_t kMaxTrailingBytes = uint64_t{1} << 20;

    CBitmap() = default;

    // Loads an image file at its own size; on failure the object keeps the image it held.
    // A file is taken as BMP by its first bytes, whatever its name, and checked as such; any
    // other image goes to the decoder of its format.
    LoadResult Load(const QString& path);
    bool LoadFromFile(const QString& path) { return Load(path) == LoadResult::Loaded; }
    // Load() for the bytes of a whole file already in memory: the same size rules, checks and
    // decoding.
    LoadResult LoadFromBytes(QByteArray bytes);
    void DeleteObject() { m_image = QImage(); }
    bool IsLoaded() const { return !m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage& Image() const { return m_image; }
    // Whether some pixel lets the background show through; such an image is held as
    // premultiplied ARGB32, every other one as RGB32.
    bool HasTransparency() const { return m_image.format() == QImage::Format_ARGB32_Premultiplied; }

    // The file suffixes of every image format that loads, lower case, sorted, such as "png".
    static QStringList ReadableSuffixes();

private:
    // How many bytes of a file of fileSize, whose first bytes are head, to read; none when the
    // file is too large.
    static std::optional<uint64_t> BytesToRead(const QByteArray& head, uint64_t fileSize);
    LoadResult Decode(const QByteArray& bytes);
    LoadResult DecodeOtherFormat(const QByteArray& bytes);

    QImage m_image;
};
