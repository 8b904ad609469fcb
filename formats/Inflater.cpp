/*
 * Inflates zlib or gzip data in pieces of at most 64 KiB and compares the total with the size the
 * caller expects. InflateEach does the work and passes each piece to a callback; Inflate is the
 * same with a callback that copies into one buffer.
 */
#include "Inflater.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace {

// The largest window, 15 bits, plus 32, which lets zlib tell a zlib header from a gzip one.
constexpr int kZlibOrGzip = 15 + 32;

// zlib counts in unsigned int: feed it at most that much at a time.
uInt Piece(std::size_t left) { return static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX)); }

// Owns zlib's state, which is freed only if it was set up. It is not copied, because that state
// belongs to this one z_stream.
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
    // The copy needs no bounds check, as InflateEach hands over at most outSize bytes in all.
    std::size_t at = 0;
    return InflateEach(in, inSize, outSize, [&](const uint8_t* bytes, std::size_t size) {
        std::copy(bytes, bytes + size, out + at);
        at += size;
        return true;
    });
}

Inflater::Result Inflater::InflateEach(const uint8_t* in, std::size_t inSize, std::size_t outSize,
                                       const Taker& take) {
    constexpr std::size_t kPiece = 64 * 1024;
    uint8_t piece[kPiece];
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
        const bool full = written == outSize;
        // Once the output is full, one spare byte tells whether the stream wants to give more.
        z.next_out = piece;
        // For an outSize of 100000 the room is 65536, then 34464, then the 1 spare byte.
        z.avail_out = full ? 1 : Piece(std::min(kPiece, outSize - written));
        const uInt room = z.avail_out;
        const int status = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = room - z.avail_out;
        // The spare byte is not handed to take, so the caller does not see more than outSize
        // bytes.
        if (full && produced > 0) return {Status::TooLong, written};
        if (produced > 0 && !take(piece, produced)) return {Status::Damaged, written};
        written += produced;
        if (status == Z_STREAM_END) {
            return {written == outSize ? Status::Ok : Status::TooShort, written};
        }
        // Z_BUF_ERROR alone means no progress was possible in this call; it is final only when no
        // input is left to feed.
        if (status == Z_BUF_ERROR && z.avail_in == 0 && inLeft == 0) {
            return {Status::Damaged, written};  // the stream ends before its end mark
        }
        if (status != Z_OK && status != Z_BUF_ERROR) return {Status::Damaged, written};
    }
}
