/*
 * Picks the message language from the locale variables and installs the matching text lookup in
 * MessageText. Use has to run before the first message that should appear in the chosen language.
 */
#include "MessageLanguage.h"

#include <cstdlib>
#include <string_view>

#include "EnglishTranslation.h"
#include "MessageText.h"
#include "StringTable.h"

MessageLanguage::Language MessageLanguage::FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        // The first variable with a value ends the search: LC_ALL=C gives English even when LANG
        // is zh_CN.UTF-8.
        return std::string_view(value).rfind("zh", 0) == 0 ? Language::Chinese : Language::English;
    }
    return Language::English;
}

void MessageLanguage::Use(Language language) {
    MessageText::SetTextLookup(language == Language::English ? &English : nullptr);
}

std::string MessageLanguage::English(unsigned id) {
    const std::string_view source = StringTable::LoadString(id);
    // The table's own text is the key of the translation, so a changed table entry needs its
    // translation entry changed too.
    const auto translation = EnglishTranslation::Find(StringTable::kTranslationContext, source);
    return std::string(translation.value_or(source));
}
