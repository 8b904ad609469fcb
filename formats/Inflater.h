#pragma once

#include <cstddef>
#include <cstdint>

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
    // Deflate cannot shrink data more than about 1032 to 1: a stream smaller than this can never
    // fill outSize bytes, which lets a reader refuse it before allocating the layer.
    static bool CanFill(std::size_t inSize, std::size_t outSize) {
        return inSize >= outSize / 1032;
    }
};
