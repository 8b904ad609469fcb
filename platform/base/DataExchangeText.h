#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// How dialog data exchange turns an unsigned member into edit-field text and back.
namespace DataExchangeText {

// Only this many characters of a field are read; the rest is never looked at.
inline constexpr std::size_t kMaxReadLength = 63;

// Decimal digits, as "%u" writes them.
std::string FormatUnsigned(std::uint32_t value);

// Reads the text as "%u" does: leading white space skipped, an optional '+' or '-', then decimal
// digits up to the first non-digit; the rest is ignored. A minus sign wraps modulo 2^32. Nothing
// when no digit can be read, and also when the digits exceed 4294967295: wrapping such a value
// would store a number the user never typed.
std::optional<std::uint32_t> ParseUnsigned(const std::string& text);

}  // namespace DataExchangeText
