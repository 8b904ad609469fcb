#pragma once

#include "IProfile.h"

// The languages the program shows its texts in.
enum class Language { Chinese, English };

// The language chosen in the settings, applied when the program starts. Chinese unless
// English was chosen, whatever the system's language.
class LanguageChoice {
public:
    static constexpr const char* kSection = "Settings";
    static constexpr const char* kEntry = "Language";

    static Language Read(IProfile& profile);
    static void Write(IProfile& profile, Language language);
};
