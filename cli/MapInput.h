#pragma once

#include <string>

#include "MapFormat.h"
#include "MapModel.h"
#include "TiledDocument.h"

// Reads the map that a subcommand's IN names, in the format its extension asks for.
class MapInput {
public:
    // kExitOk with the map, or kExitFailed after reporting why.
    static int Read(const std::string& path, const ReadOptions& options, TileMap& map);
    // A Tiled map whole: every layer and tileset into model, the rest into document. Its
    // external tilesets are looked for beside it.
    static int ReadDocument(const std::string& path, MapModel& model,
                            std::optional<TiledDocument>& document);
    // Where the paths a map names start: its folder, or the working folder for standard input.
    static std::string FolderOf(const std::string& path);
};
