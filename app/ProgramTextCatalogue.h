#pragma once

#include <string>
#include <vector>

// Every text the editor shows through ProgramText, each once per context, in table order: the
// string table, the menu layout, the dialog templates. The translation file is kept in step
// with it, and a test checks that each has a translation.
class ProgramTextCatalogue {
public:
    struct Entry {
        std::string context;
        std::string source;
        std::string where;  // the table and id or place, for people reading a list
    };

    static std::vector<Entry> Entries();
    // The command-line companion's and the outside formats' messages (ids 400 to 499): only the
    // companion shows them, and it has no translation.
    static bool IsEditorString(unsigned id);
};
