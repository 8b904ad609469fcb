/*
 * Fills numbered placeholders in one pass from left to right: both public functions put their
 * arguments into an array whose length tells Format which numbers are valid.
 */
#include "FrameworkStrings.h"

namespace {

// Each "%n" of pattern with the n-th of args, n from 1 to args' count; the arguments are never
// scanned.
template <std::size_t N>
std::string Format(std::string_view pattern, const std::string_view (&args)[N]) {
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = pattern.find('%'); at != std::string_view::npos;
         at = pattern.find('%', at + 1)) {
        if (at + 1 >= pattern.size()) break;
        const std::size_t index = static_cast<std::size_t>(pattern[at + 1] - '1');
        // With two arguments "%3" gives index 2 and is skipped; from stays put, so the text is
        // copied unchanged later.
        if (pattern[at + 1] < '1' || index >= N) continue;
        text.append(pattern.substr(from, at - from));
        text.append(args[index]);
        from = at + 2;
        // Together with the loop's own step this passes the digit: in "%1%2" the search resumes at
        // 2.
        ++at;
    }
    text.append(pattern.substr(from));
    return text;
}

}  // namespace

std::string FormatString1(std::string_view pattern, std::string_view arg) {
    const std::string_view args[] = {arg};
    return Format(pattern, args);
}

std::string FormatString2(std::string_view pattern, std::string_view arg1, std::string_view arg2) {
    const std::string_view args[] = {arg1, arg2};
    return Format(pattern, args);
}
