#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Writes value in decimal with no leading zeros, for the text writers that format numbers by
// hand; returns the end of the digits. Needs room for 20 bytes.
inline char* AppendDecimal(char* out, uint64_t value) {
    char digits[20];
    char* start = digits + sizeof digits;
    do {
        *--start = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    const auto length = static_cast<std::size_t>(digits + sizeof digits - start);
    std::memcpy(out, start, length);
    return out + length;
}
