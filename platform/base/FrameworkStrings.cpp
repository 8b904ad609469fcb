/*
 * Builds the result in one pass from left to right, searching on behind each marker in the
 * pattern, not in the result.
 */
#include "FrameworkStrings.h"

std::string FormatString1(std::string_view pattern, std::string_view arg) {
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = pattern.find("%1"); at != std::string_view::npos;
         at = pattern.find("%1", from)) {
        text.append(pattern.substr(from, at - from));
        text.append(arg);
        from = at + 2;
    }
    text.append(pattern.substr(from));
    return text;
}
