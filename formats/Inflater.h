#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Inflates a zlib or gzip stream into a buffer of the size the layer announces. The stream is
// never inflated beyond that buffer: one that would give more is refused when it passes it.
class Inflater {
public:
    enum class Status { Ok, Damaged, TooLong, TooShort };
    struct Result {
        Status status = Status::Ok;
        std::size_t size = 0;  // bytes written
    };

    static Result Inflate(const uint8_t* in, std::size_t inSize, uint8_t* out, std::size_t outSize);
    // The same, but handing the bytes over piece by piece as they come, so that a layer never
    // needs its 4 bytes a cell at once; take returning false stops it (as Damaged).
    using Taker = std::function<bool(const uint8_t* bytes, std::size_t size)>;
    static Result InflateEach(const uint8_t* in, std::size_t inSize, std::size_t outSize,
                              const Taker& take);
    // Deflate cannot shrink data more than about 1032 to 1: a stream smaller than this can never
    // fill outSize bytes, which lets a reader refuse it before allocating the layer.
    static bool CanFill(std::size_t inSize, std::size_t outSize) {
        return inSize >= outSize / 1032;
    }
};
