#pragma once

#include <string>
#include <string_view>
#include <vector>

// One command as the user meets it. The prompt and tooltip are the two fields of the command's
// string in the string table; both are empty when it has none.
struct CommandInfo {
    unsigned id;
    std::string name;  // "ID_FILE_SAVE"
    std::string_view prompt;
    std::string_view tooltip;
};

// Every command that the menu, the toolbar, the accelerators or a message map names. Menu
// texts, buttons and keys are looked up by id in MenuLayout, ToolbarLayout and
// AcceleratorTable, so each is written in one place.
class CommandTable {
public:
    static const std::vector<CommandInfo>& All();
    // Null for an id that names no command.
    static const CommandInfo* Find(unsigned id);
};
