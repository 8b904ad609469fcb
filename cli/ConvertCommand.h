#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "MapFormat.h"
#include "MapFormats.h"

class CommandLine;

// convert IN OUT [--tileset IMAGE --tile-size WxH] [--layer NAME] [--drop-flips] [--force]
// Between TMX and TMJ the whole map goes over; into any other format, one layer.
class ConvertCommand {
public:
    static int Run(const std::vector<std::string>& args);
    // TMX or TMJ, read whole into a map model.
    static bool IsTiled(MapFormatKind kind);

private:
    using Writing = std::function<bool(std::ostream& out, FormatError& error)>;

    static int ConvertWhole(const CommandLine& line, const std::string& in, const std::string& out,
                            MapFormatKind outKind);
    // Writes the output file with the editor's save code; kExitOk or the status after saying why.
    static int WriteOut(const std::string& out, bool replace, const Writing& write);
    // The tileset as the output file names it; kExitOk or the status after reporting why.
    static int TilesetFor(const CommandLine& line, const std::string& out, TilesetInfo& tileset);
};
