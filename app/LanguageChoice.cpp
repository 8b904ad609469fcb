/*
 * Stores the language as a short code under one profile entry and reads it back. Only the English
 * code is compared, so the Chinese one merely has to differ from it.
 */
#include "LanguageChoice.h"

#include <string>

namespace {

constexpr const char* kChinese = "zh_CN";
constexpr const char* kEnglish = "en";

}  // namespace

Language LanguageChoice::Read(IProfile& profile) {
    // Anything but English, an unknown value too, keeps the default.
    return profile.GetProfileString(kSection, kEntry) == kEnglish ? Language::English
                                                                  : Language::Chinese;
}

void LanguageChoice::Write(IProfile& profile, Language language) {
    profile.WriteProfileString(kSection, kEntry,
                               language == Language::English ? kEnglish : kChinese);
}
