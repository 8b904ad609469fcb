#include "EnglishTranslation.h"

#include <map>
#include <utility>

std::optional<std::string_view> EnglishTranslation::Find(std::string_view context,
                                                         std::string_view source) {
    using Key = std::pair<std::string_view, std::string_view>;
    static const std::map<Key, std::string_view> index = [] {
        std::map<Key, std::string_view> messages;
        for (const Message& message : Messages()) {
            messages.emplace(Key{message.context, message.source}, message.translation);
        }
        return messages;
    }();
    const auto found = index.find({context, source});
    if (found == index.end()) return std::nullopt;
    return found->second;
}
