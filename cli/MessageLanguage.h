#pragma once

#include <string>

// The language of the companion's messages, chosen from the locale as command-line programs
// choose it: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides,
// Chinese for a value starting with "zh", English for any other ("C" and "POSIX" too) and when
// none is set. The English is the editor's translation of the same texts.
class MessageLanguage {
public:
    enum class Language { Chinese, English };

    static Language FromEnvironment();
    // MessageText shows the texts in that language from now on.
    static void Use(Language language);
    // A string-table entry as the English translation has it; the table's own text where the
    // translation has none.
    static std::string English(unsigned id);
};
