#pragma once

#include <string>
#include <vector>

// Every text the programs show translated, each once per context, in table order: the string
// table (the command-line companion's messages too, which it translates from the same file),
// the menu layout, the dialog templates. The translation file is kept in step with it, and a
// test checks that each has a translation.
class ProgramTextCatalogue {
public:
    struct Entry {
        std::string context;
        std::string source;
        std::string where;  // the table and id or place, for people reading a list
    };

    static std::vector<Entry> Entries();
};
