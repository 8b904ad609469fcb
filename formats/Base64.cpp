/*
 * Decodes Base64 into the caller's buffer, four characters to three bytes. A table sorts
 * characters into sextets, skipped, padding and bad; the main loop stops at padding, then the last
 * short group is written and the rest checked. Failures report the bytes already written and the
 * position reached.
 */
#include "Base64.h"

#include <array>

namespace {

// Sextets take 0 to 63, so the marks start above them.
constexpr uint8_t kSkip = 64;
constexpr uint8_t kPad = 65;
constexpr uint8_t kBad = 66;

constexpr std::array<uint8_t, 256> MakeValues() {
    std::array<uint8_t, 256> values{};
    for (uint8_t& v : values) v = kBad;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint8_t i = 0; i < 64; ++i) values[static_cast<uint8_t>(alphabet[i])] = i;
    for (char c : {' ', '\t', '\r', '\n'}) values[static_cast<uint8_t>(c)] = kSkip;
    values['='] = kPad;
    return values;
}
constexpr std::array<uint8_t, 256> kValues = MakeValues();

uint8_t ValueOf(char c, bool skipBackslash) {
    if (c == '\\' && skipBackslash) return kSkip;
    return kValues[static_cast<uint8_t>(c)];
}

}  // namespace

Base64::Result Base64::Decode(std::string_view text, uint8_t* out, std::size_t capacity,
                              bool skipBackslash) {
    Result result;
    uint32_t quad = 0;
    int held = 0;  // sextets in quad
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        const uint8_t value = ValueOf(text[at], skipBackslash);
        if (value == kSkip) continue;
        if (value == kPad) break;
        if (value == kBad) return {Status::Invalid, result.size, at};
        quad = quad << 6 | value;
        if (++held < 4) continue;
        // Checked before writing; size never exceeds capacity, so the subtraction cannot wrap.
        if (capacity - result.size < 3) return {Status::TooLong, result.size, at};
        out[result.size++] = static_cast<uint8_t>(quad >> 16);
        out[result.size++] = static_cast<uint8_t>(quad >> 8);
        out[result.size++] = static_cast<uint8_t>(quad);
        quad = 0;
        held = 0;
    }
    // A last group of one sextet cannot hold a byte: the text was cut short.
    if (held == 1) return {Status::Invalid, result.size, at};
    const std::size_t tail = held == 0 ? 0 : static_cast<std::size_t>(held - 1);
    if (capacity - result.size < tail) return {Status::TooLong, result.size, at};
    // Aligns a short group as if it were full. "TQ" holds 19 and 16, or 1232; shifted by 12 and
    // read from bit 16, it gives 77, one byte.
    quad <<= 6 * (4 - held);
    for (std::size_t i = 0; i < tail; ++i)
        out[result.size++] = static_cast<uint8_t>(quad >> (16 - 8 * i));
    // After the padding only more padding and white space may follow.
    for (; at < text.size(); ++at) {
        const uint8_t value = ValueOf(text[at], skipBackslash);
        if (value != kSkip && value != kPad) return {Status::Invalid, result.size, at};
    }
    return result;
}
