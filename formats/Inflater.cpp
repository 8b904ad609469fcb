#include "Inflater.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int kZlibOrGzip = 15 + 32;

// zlib counts in unsigned int: feed it at most that much at a time.
uInt Piece(std::size_t left) { return static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX)); }

class Stream {
public:
    Stream() : m_ok(inflateInit2(&m_z, kZlibOrGzip) == Z_OK) {}
    ~Stream() {
        if (m_ok) inflateEnd(&m_z);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool Ok() const { return m_ok; }
    z_stream& Z() { return m_z; }

private:
    z_stream m_z{};
    bool m_ok;
};

}  // namespace

Inflater::Result Inflater::Inflate(const uint8_t* in, std::size_t inSize, uint8_t* out,
                                   std::size_t outSize) {
    Stream stream;
    if (!stream.Ok()) return {Status::Damaged, 0};
    z_stream& z = stream.Z();
    std::size_t inLeft = inSize;
    std::size_t written = 0;
    z.next_in = const_cast<Bytef*>(in);
    for (;;) {
        if (z.avail_in == 0) {
            z.avail_in = Piece(inLeft);
            inLeft -= z.avail_in;
        }
        uint8_t spare = 0;
        const bool full = written == outSize;
        // Once the buffer is full, one spare byte tells whether the stream wants to give more.
        z.next_out = full ? &spare : out + written;
        z.avail_out = full ? 1 : Piece(outSize - written);
        const uInt room = z.avail_out;
        const int status = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = room - z.avail_out;
        if (full && produced > 0) return {Status::TooLong, written};
        written += produced;
        if (status == Z_STREAM_END) {
            return {written == outSize ? Status::Ok : Status::TooShort, written};
        }
        if (status == Z_BUF_ERROR && z.avail_in == 0 && inLeft == 0) {
            return {Status::Damaged, written};  // the stream ends before its end mark
        }
        if (status != Z_OK && status != Z_BUF_ERROR) return {Status::Damaged, written};
    }
}
