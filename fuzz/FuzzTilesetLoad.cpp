// Feeds arbitrary bytes through the whole tileset load: the size rules, the BMP checks or, for
// other formats, the cut-short check and the header's size, then Qt's decoders and the
// conversion to the pixels the views paint. Nothing may crash, read
// outside its buffers or allocate without bound; a refusal is a fine outcome.

#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

#include "CBitmap.h"

namespace {

// The decoder's complaints about broken files would flood the fuzzer's output.
void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(DropMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    CBitmap bitmap;
    bitmap.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
