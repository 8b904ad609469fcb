#include "ToolbarLayout.h"

#include "resource.h"

namespace {

// The pictures follow the buttons, so each button's image index is counted, not written.
std::vector<ToolbarButton> BuildButtons() {
    const unsigned order[] = {
        ID_OPEN_TILESET, ID_FILE_OPEN,  ID_FILE_SAVE, ID_SEPARATOR,
        ID_DELETE_MODE,  ID_EXPAND_MAP, ID_SEPARATOR, ID_SHOW_COORDS,
    };
    std::vector<ToolbarButton> buttons;
    int image = 0;
    for (unsigned id : order) buttons.push_back({id, id == ID_SEPARATOR ? -1 : image++});
    return buttons;
}

}  // namespace

const std::vector<ToolbarButton>& ToolbarLayout::Buttons() {
    static const std::vector<ToolbarButton> buttons = BuildButtons();
    return buttons;
}
