#include "DataExchangeText.h"

#include <limits>

namespace DataExchangeText {

namespace {

// The C locale's white space; locale-independent on purpose.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatUnsigned(std::uint32_t value) { return std::to_string(value); }

std::optional<std::uint32_t> ParseUnsigned(const std::string& text) {
    // Cutting at a byte count reads the same as cutting at a character count here: every
    // character that can take part in the number is ASCII, and any other character ends it.
    const std::size_t end = text.size() < kMaxReadLength ? text.size() : kMaxReadLength;
    std::size_t pos = 0;
    while (pos < end && IsSpace(text[pos])) ++pos;

    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= end || !IsDigit(text[pos])) return std::nullopt;

    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t magnitude = 0;
    for (; pos < end && IsDigit(text[pos]); ++pos) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        if (magnitude > kMax) return std::nullopt;
    }
    const auto value = static_cast<std::uint32_t>(magnitude);
    return negative ? static_cast<std::uint32_t>(0u - value) : value;
}

}  // namespace DataExchangeText
