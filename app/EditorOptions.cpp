/*
 * Sorts the command line into the three editor options and the rest, which keeps its order for the
 * framework. Parse walks the arguments once, passes each option's value to TakeValue and stops at
 * the first error, so m_error holds a single message. The rules about options used together are
 * checked after the walk, and only if it found no error.
 */
#include "EditorOptions.h"

#include <algorithm>

#include "CCommandLineInfo.h"
#include "MessageText.h"
#include "TileSizeText.h"
#include "resource.h"

namespace {

const std::string kOpen = "--open";
const std::string kTileset = "--tileset";
const std::string kTileSize = "--tile-size";

std::string Text(unsigned id) { return MessageText::Shown(id); }

}  // namespace

EditorOptions EditorOptions::Parse(const std::vector<std::string>& args, QtOptions qtOptions) {
    EditorOptions options;
    for (std::size_t i = 0; i < args.size() && options.m_error.empty(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        // Without a '=' the position is npos and substr takes the whole argument, so "--open" and
        // "--open=a.map" both give the name "--open".
        const std::string name = arg.substr(0, equals);
        if (name != kOpen && name != kTileset && name != kTileSize) {
            options.m_rest.push_back(arg);
            continue;
        }
        const bool last = i + 1 == args.size();
        if (name == kOpen) {
            // Tested on m_openGiven, not on m_open, because a bare "--open" at the end counts as
            // given yet leaves m_open without a value.
            if (options.m_openGiven) {
                options.m_error = MessageText::Format(Text(IDS_OPTION_GIVEN_TWICE), {name});
                break;
            }
            options.m_openGiven = true;
            // A desktop entry's "--open %f" started with no file chosen: nothing to open.
            if (equals == std::string::npos && last) continue;
        }
        if (equals != std::string::npos) {
            options.TakeValue(name, arg.substr(equals + 1));
        } else if (!last) {
            // Stepping i past the value keeps it from being read again as an option or put into
            // m_rest.
            options.TakeValue(name, args[++i]);
        } else {
            options.m_error = MessageText::Format(Text(IDS_CLI_MISSING_VALUE), {name});
        }
    }
    // Checked only after the loop, since --tile-size may stand before its --tileset.
    if (options.m_error.empty() && options.HasTileSize() && !options.m_tileset) {
        options.m_error = Text(IDS_TILE_SIZE_NEEDS_TILESET);
    }
    if (options.m_error.empty() && options.m_openGiven && options.HasPlainArgument(qtOptions)) {
        options.m_error = Text(IDS_OPEN_BESIDE_FILE);
    }
    return options;
}

// A file named for the framework's open path: an argument that is no flag. While Qt's options
// may still be in, every argument after a "-" may be the value of one (-platform offscreen):
// then that waits until they are out.
bool EditorOptions::HasPlainArgument(QtOptions qtOptions) const {
    const auto anyRest = [this](auto test) {
        return std::any_of(m_rest.begin(), m_rest.end(), test);
    };
    const auto isDashed = [](const std::string& arg) { return !arg.empty() && arg[0] == '-'; };
    if (qtOptions == QtOptions::StillIn && anyRest(isDashed)) return false;
    return anyRest(
        [](const std::string& arg) { return !arg.empty() && !CCommandLineInfo::FlagName(arg); });
}

bool EditorOptions::TakeValue(const std::string& name, const std::string& value) {
    // "--open=" arrives here with an empty value, as does an empty argument after "--open"; both
    // count as a missing value.
    if (value.empty()) {
        m_error = MessageText::Format(Text(IDS_CLI_MISSING_VALUE), {name});
        return false;
    }
    if (name == kOpen) {
        m_open = value;
        return true;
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
