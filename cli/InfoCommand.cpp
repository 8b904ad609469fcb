#include "InfoCommand.h"

#include <iostream>

#include "CommandLine.h"
#include "Diagnostics.h"
#include "MapInput.h"
#include "MapUsage.h"
#include "MessageText.h"
#include "resource.h"

namespace {

void PrintJson(const TileMap& map, const MapUsage& usage) {
    std::cout << "{\"columns\": " << map.columns << ", \"rows\": " << map.rows
              << ", \"usedColumns\": " << usage.usedColumns << ", \"usedRows\": " << usage.usedRows
              << ", \"paintedCells\": " << usage.paintedCells
              << ", \"distinctTiles\": " << usage.distinctTiles << ", \"largestTile\": ";
    if (usage.paintedCells == 0) {
        std::cout << "null";
    } else {
        std::cout << usage.largestTile;
    }
    std::cout << "}\n";
}

}  // namespace

int InfoCommand::Run(const std::vector<std::string>& args) {
    CommandLine line;
    if (auto error = line.Parse(args, {{"--help", "--json", "--drop-flips"}, {"--layer"}})) {
        return Diagnostics::Usage(*error);
    }
    if (line.Has("--help")) {
        std::cout << MessageText::Shown(IDS_CLI_HELP_INFO);
        return kExitOk;
    }
    if (line.Positional().size() != 1) {
        return Diagnostics::Usage(MessageText::Shown(IDS_CLI_ARGUMENT_COUNT));
    }
    TileMap map;
    ReadOptions options;
    options.layer = line.Value("--layer");
    options.dropFlips = line.Has("--drop-flips");
    if (const int status = MapInput::Read(line.Positional()[0], options, map)) return status;
    const MapUsage usage = MapUsage::Of(map);
    if (line.Has("--json")) {
        PrintJson(map, usage);
        return kExitOk;
    }
    const std::string largest = usage.paintedCells == 0 ? MessageText::Shown(IDS_CLI_NO_TILE)
                                                        : std::to_string(usage.largestTile);
    std::cout << MessageText::CliInfo(map.columns, map.rows, usage.usedColumns, usage.usedRows,
                                      usage.paintedCells, usage.distinctTiles, largest);
    return kExitOk;
}
