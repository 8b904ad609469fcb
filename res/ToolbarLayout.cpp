/*
 * Lists the ids of the two toolbars in display order and derives each button's picture from that
 * order. Each table is built on its first request and then shared.
 */
#include "ToolbarLayout.h"

#include <initializer_list>

#include "resource.h"

namespace {

// The pictures follow the buttons, so each button's image index is counted, not written.
std::vector<ToolbarButton> BuildButtons(std::initializer_list<unsigned> order) {
    std::vector<ToolbarButton> buttons;
    int image = 0;
    // Separators take -1 and leave the counter alone, so ID_FILE_SAVE gets 2 and ID_DELETE_MODE,
    // past a separator, gets 3.
    for (unsigned id : order) buttons.push_back({id, id == ID_SEPARATOR ? -1 : image++});
    return buttons;
}

}  // namespace

const std::vector<ToolbarButton>& ToolbarLayout::Buttons() {
    static const std::vector<ToolbarButton> buttons =
        BuildButtons({ID_OPEN_TILESET, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_DELETE_MODE,
                      ID_EXPAND_MAP, ID_SEPARATOR, ID_SHOW_COORDS});
    return buttons;
}

const std::vector<ToolbarButton>& ToolbarLayout::ToolButtons() {
    static const std::vector<ToolbarButton> buttons =
        BuildButtons({ID_TOOL_CLICK, ID_TOOL_BRUSH, ID_TOOL_RECTANGLE_FILL, ID_TOOL_REGION_FILL,
                      ID_TOOL_SELECT});
    return buttons;
}
