#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The system clipboard, holding one piece of data in several formats at once, each named by its
// MIME type. "text/plain" is handed over as UTF-8 text, so that every program that pastes text
// takes it.
class CClipboard {
public:
    static constexpr const char* kPlainText = "text/plain";

    struct Data {
        std::string format;
        std::string bytes;
    };

    // Replaces what the clipboard holds with these formats of one piece of data.
    static void Put(const std::vector<Data>& formats);
    // Whether the clipboard holds data in this format.
    static bool Holds(const std::string& format);
    // The data in the first of these formats that the clipboard holds; none when it holds none.
    static std::optional<Data> ReadFirstOf(const std::vector<std::string>& formats);
    // Up to the first `bytes` bytes of the clipboard's plain text, for a look at its shape.
    static std::string TextStart(std::size_t bytes);
};
