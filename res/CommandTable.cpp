/*
 * Builds one list of commands, each with its id, name, prompt and tooltip, and looks commands up
 * in it by id. The first call to All builds the list: the commands written out here, then the run
 * of recent-file ids. It does not change afterwards, so the pointers that Find returns stay good
 * while the program runs. Prompts and tooltips are taken from StringTable, so no wording is
 * repeated here.
 */
#include "res/CommandTable.h"

#include <algorithm>
#include <string>
#include <utility>

#include "res/StringTable.h"
#include "res/resource.h"

namespace {

struct NamedId {
    unsigned id;
    const char* name;
};

const NamedId kCommands[] = {
    {ID_OPEN_TILESET, "ID_OPEN_TILESET"},
    {ID_FILE_OPEN, "ID_FILE_OPEN"},
    {ID_FILE_SAVE, "ID_FILE_SAVE"},
    {ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS"},
    {ID_FILE_PRINT, "ID_FILE_PRINT"},
    {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW"},
    {ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP"},
    {ID_APP_EXIT, "ID_APP_EXIT"},
    {ID_DELETE_MODE, "ID_DELETE_MODE"},
    {ID_EXPAND_MAP, "ID_EXPAND_MAP"},
    {ID_VIEW_TOOLBAR, "ID_VIEW_TOOLBAR"},
    {ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR"},
    {ID_WINDOW_SPLIT, "ID_WINDOW_SPLIT"},
    {ID_SHOW_COORDS, "ID_SHOW_COORDS"},
    {ID_APP_ABOUT, "ID_APP_ABOUT"},
    {ID_NEXT_PANE, "ID_NEXT_PANE"},
    {ID_PREV_PANE, "ID_PREV_PANE"},
    {ID_FILE_NEW, "ID_FILE_NEW"},
    {ID_EDIT_UNDO, "ID_EDIT_UNDO"},
    {ID_EDIT_CUT, "ID_EDIT_CUT"},
    {ID_EDIT_COPY, "ID_EDIT_COPY"},
    {ID_EDIT_PASTE, "ID_EDIT_PASTE"},
    {ID_FILE_PRINT_DIRECT, "ID_FILE_PRINT_DIRECT"},
    {ID_FILE_CLOSE, "ID_FILE_CLOSE"},
};

CommandInfo MakeInfo(unsigned id, std::string name) {
    return {id, std::move(name), StringTable::Prompt(id), StringTable::Tooltip(id)};
}

std::vector<CommandInfo> BuildTable() {
    std::vector<CommandInfo> table;
    for (const NamedId& command : kCommands) table.push_back(MakeInfo(command.id, command.name));
    // Both ends are included, so the ids between them must be consecutive. The number in the name
    // counts from 1: the id two past the first gives 2 + 1, "ID_FILE_MRU_FILE3".
    for (unsigned id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id) {
        table.push_back(MakeInfo(id, "ID_FILE_MRU_FILE" + std::to_string(id - ID_FILE_MRU_FILE1 + 1)));
    }
    return table;
}

}  // namespace

const std::vector<CommandInfo>& CommandTable::All() {
    static const std::vector<CommandInfo> table = BuildTable();
    return table;
}

const CommandInfo* CommandTable::Find(unsigned id) {
    const std::vector<CommandInfo>& table = All();
    // A scan from the front, since the table keeps the order it was built in and is not sorted by
    // id.
    auto it = std::find_if(table.begin(), table.end(),
                           [id](const CommandInfo& command) { return command.id == id; });
    return it != table.end() ? &*it : nullptr;
}
