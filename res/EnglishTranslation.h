#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The English translation (res/translations/tessary2d_en.ts) compiled in as a table, for the
// programs that show their texts without Qt. It holds what the editor's compiled translation
// holds, each finished translation, and finds one as Qt's translator does: by its context and
// its Chinese source text.
class EnglishTranslation {
public:
    struct Message {
        std::string_view context;
        std::string_view source;
        std::string_view translation;
    };

    // Every finished translation, in the file's order. Generated at build time.
    static const std::vector<Message>& Messages();
    // The translation of source in context; nothing where the file has no finished one.
    static std::optional<std::string_view> Find(std::string_view context, std::string_view source);
};
