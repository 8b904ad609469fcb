#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Standard base64 (with or without "=" padding) as the Tiled formats store layer data. White
// space between the characters is skipped; so is "\" when the text comes raw from a JSON string,
// where "/" may be written "\/".
class Base64 {
public:
    enum class Status { Ok, Invalid, TooLong };
    struct Result {
        Status status = Status::Ok;
        std::size_t size = 0;       // bytes written
        std::size_t badOffset = 0;  // into the text, where it is not base64 (Invalid)
    };

    // Never writes more than capacity bytes: TooLong as soon as the text would.
    static Result Decode(std::string_view text, uint8_t* out, std::size_t capacity,
                         bool skipBackslash);
    // An upper bound of what a text of that size decodes to.
    static std::size_t MaxDecodedSize(std::size_t textSize) { return textSize / 4 * 3 + 3; }
};
