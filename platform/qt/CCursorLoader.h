#pragma once

#include <QCursor>
#include <QString>
#include <optional>

// Builds a mouse cursor from a Windows cursor file (.cur), hot spot included.
class CCursorLoader {
public:
    // Larger files are refused unread: the biggest real cursor (256 x 256, 32 bits) is ~270 KB.
    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

    // Reads the file at `path`, taken relative to the current directory when not absolute.
    // Gives nothing when the file is missing, unreadable, not a regular file, too large,
    // malformed, or holds an image that Qt cannot decode.
    static std::optional<QCursor> LoadCursorFromFile(const QString& path);
};
