#pragma once

#include <string_view>
#include <vector>

// The program's string table: the document template string, the application name, the idle and
// indicator texts, each command's "prompt\ntooltip" string, and the program's messages.
class StringTable {
public:
    struct Entry {
        unsigned id;
        std::string_view text;
    };

    // The context of the table's texts in the translation files; both programs look their
    // English up in it.
    static constexpr const char* kTranslationContext = "StringTable";

    // The text with that id, or empty when the table holds none.
    static std::string_view LoadString(unsigned id);
    static bool Contains(unsigned id);
    // Every entry, ascending by id.
    static const std::vector<Entry>& Entries();

    // Field index of a string whose fields are separated by separator; empty past the last one.
    // A command's prompt is field 0, its tooltip field 1.
    static std::string_view ExtractSubString(std::string_view text, unsigned index,
                                             char separator = '\n');
    static std::string_view Prompt(unsigned commandId) {
        return ExtractSubString(LoadString(commandId), 0);
    }
    static std::string_view Tooltip(unsigned commandId) {
        return ExtractSubString(LoadString(commandId), 1);
    }
};
