#pragma once

#include <string>

#include "MapFormat.h"

// Reads the map that a subcommand's IN names, in the format its extension asks for.
class MapInput {
public:
    // kExitOk with the map, or kExitFailed after reporting why.
    static int Read(const std::string& path, const ReadOptions& options, TileMap& map);
};
