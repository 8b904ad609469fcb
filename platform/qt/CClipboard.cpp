/*
 * Passes one piece of data to and from Qt's clipboard in several MIME formats. Writing gathers the
 * formats into a single QMimeData and hands it over, while reading asks the clipboard anew on each
 * call and keeps nothing between calls. Plain text goes through Qt's text accessors as UTF-8,
 * other formats as raw bytes.
 */
#include "CClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <memory>

namespace {

// Null when there is no clipboard or it offers no data. The clipboard owns the result and may
// replace it, so use it at once and do not store it.
const QMimeData* HeldData() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard == nullptr ? nullptr : clipboard->mimeData();
}

QString FormatName(const std::string& format) { return QString::fromStdString(format); }

bool IsPlainText(const std::string& format) { return format == CClipboard::kPlainText; }

// Built from pointer and length, so zero bytes inside binary data survive.
std::string BytesOf(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

void CClipboard::Put(const std::vector<Data>& formats) {
    auto data = std::make_unique<QMimeData>();
    for (const Data& format : formats) {
        const QByteArray bytes(format.bytes.data(), static_cast<qsizetype>(format.bytes.size()));
        if (IsPlainText(format.format)) {
            data->setText(QString::fromUtf8(bytes));
        } else {
            data->setData(FormatName(format.format), bytes);
        }
    }
    // The clipboard owns the data from here on.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

bool CClipboard::Holds(const std::string& format) {
    const QMimeData* data = HeldData();
    if (data == nullptr) return false;
    return IsPlainText(format) ? data->hasText() : data->hasFormat(FormatName(format));
}

std::optional<CClipboard::Data> CClipboard::ReadFirstOf(const std::vector<std::string>& formats) {
    const QMimeData* data = HeldData();
    if (data == nullptr) return std::nullopt;
    for (const std::string& format : formats) {
        // The caller's order is the preference: the first format held wins, even if its data is
        // empty.
        if (!Holds(format)) continue;
        if (IsPlainText(format)) return Data{format, BytesOf(data->text().toUtf8())};
        return Data{format, BytesOf(data->data(FormatName(format)))};
    }
    return std::nullopt;
}

// Each UTF-16 unit yields at least one byte, so `bytes` units are enough to convert. The final cut
// may split a character: one byte of "é" is 0xC3 alone.
std::string CClipboard::TextStart(std::size_t bytes) {
    const QMimeData* data = HeldData();
    if (data == nullptr || !data->hasText()) return {};
    const QString text = data->text();
    // A UTF-16 unit is never more than 3 bytes of UTF-8.
    return BytesOf(text.left(static_cast<qsizetype>(bytes)).toUtf8()).substr(0, bytes);
}
