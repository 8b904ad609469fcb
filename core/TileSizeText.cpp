/*
 * Splits the text at its first x and reads each side as a strict count, width first.
 */
#include "TileSizeText.h"

#include <charconv>
#include <system_error>

namespace {

bool ParseCount(const char* begin, const char* end, uint32_t& value) {
    const auto [next, problem] = std::from_chars(begin, end, value);
    // Signs, spaces, overflow and leftovers all fail: "16x32x8" leaves "32x8", where reading stops
    // at the x.
    return problem == std::errc() && next == end && value >= 1;
}

}  // namespace

bool ParseTileSize(std::string_view text, uint32_t& width, uint32_t& height) {
    const std::size_t by = text.find_first_of("xX");
    if (by == std::string_view::npos) return false;
    const char* begin = text.data();
    return ParseCount(begin, begin + by, width) &&
           ParseCount(begin + by + 1, begin + text.size(), height);
}
