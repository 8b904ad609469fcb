#pragma once

#include <ostream>

#include "TiledOutput.h"

// Writes a map's elements as TMX, indented as Tiled indents them, each tile layer's data from
// its cells in the layer's encoding.
class TmxFileWriter {
public:
    // False when the stream failed.
    static bool Write(const TiledOutput& output, std::ostream& out);
};
