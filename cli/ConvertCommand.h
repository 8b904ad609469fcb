#pragma once

#include <string>
#include <vector>

#include "MapFormat.h"

class CommandLine;

// convert IN OUT [--tileset IMAGE --tile-size WxH] [--layer NAME] [--drop-flips] [--force]
class ConvertCommand {
public:
    static int Run(const std::vector<std::string>& args);

private:
    // The tileset as the output file names it; kExitOk or the status after reporting why.
    static int TilesetFor(const CommandLine& line, const std::string& out, TilesetInfo& tileset);
};
