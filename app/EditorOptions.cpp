/*
 * Splits the arguments into the editor's own options and the rest, in one pass that stops at the
 * first error. Parse finds where an option's value sits, and TakeValue stores it or sets the
 * error. Whether a tile size has its tileset is checked after the pass, so the two may come in
 * either order.
 */
#include "EditorOptions.h"

#include "MessageText.h"
#include "TileSizeText.h"
#include "resource.h"

namespace {

const std::string kTileset = "--tileset";
const std::string kTileSize = "--tile-size";

std::string Text(unsigned id) { return MessageText::Shown(id); }

}  // namespace

EditorOptions EditorOptions::Parse(const std::vector<std::string>& args) {
    EditorOptions options;
    for (std::size_t i = 0; i < args.size() && options.m_error.empty(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        // Without '=' find gives npos, so substr keeps the whole argument; "--tile-size=32x32"
        // gives "--tile-size".
        const std::string name = arg.substr(0, equals);
        if (name != kTileset && name != kTileSize) {
            options.m_rest.push_back(arg);
            continue;
        }
        if (equals != std::string::npos) {
            options.TakeValue(name, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // ++i steps over the value, which would otherwise be examined as an argument itself.
            options.TakeValue(name, args[++i]);
        } else {
            options.m_error = MessageText::Format(Text(IDS_CLI_MISSING_VALUE), {name});
        }
    }
    if (options.m_error.empty() && options.HasTileSize() && !options.m_tileset) {
        options.m_error = Text(IDS_TILE_SIZE_NEEDS_TILESET);
    }
    return options;
}

bool EditorOptions::TakeValue(const std::string& name, const std::string& value) {
    if (value.empty()) {
        m_error = MessageText::Format(Text(IDS_CLI_MISSING_VALUE), {name});
        return false;
    }
    if (name == kTileset) {
        m_tileset = value;
        return true;
    }
    if (!ParseTileSize(value, m_tileWidth, m_tileHeight)) {
        m_error = Text(IDS_CLI_BAD_TILE_SIZE);
        return false;
    }
    return true;
}
