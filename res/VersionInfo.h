#pragma once

#include <array>
#include <string_view>
#include <vector>

// The program's version block: the numeric versions and the Chinese (PRC) string table that
// names the file, the product and its maker.
class VersionInfo {
public:
    struct Value {
        std::string_view key;
        std::string_view text;
    };

    static constexpr std::array<unsigned, 4> kFileVersion = {1, 0, 0, 1};
    static constexpr std::array<unsigned, 4> kProductVersion = {1, 0, 0, 1};
    // Chinese (PRC), code page 936.
    static constexpr unsigned kLanguage = 0x0804;
    static constexpr unsigned kCodePage = 936;
    static constexpr std::string_view kStringTableKey = "080403a8";

    // In the block's order.
    static const std::vector<Value>& Values();
    // Empty for a key the block does not hold.
    static std::string_view Find(std::string_view key);
};
