#pragma once

#include <QImage>
#include <QString>

// A bitmap object whose image can be replaced while views keep pointing at the object.
class CBitmap {
public:
    CBitmap() = default;

    // Loads an image file at its own size; on failure the object keeps the image it held.
    bool LoadFromFile(const QString& path);
    void DeleteObject() { m_image = QImage(); }
    bool IsLoaded() const { return !m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};
