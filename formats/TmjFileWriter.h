#pragma once

#include <ostream>

#include "TiledOutput.h"

// Writes a map's elements as TMJ, shaped as Tiled's JSON shapes what TMX holds, each tile
// layer's data from its cells in the layer's encoding. What JSON cannot hold (see
// TiledDocument::Losses) is left out.
class TmjFileWriter {
public:
    // False when the stream failed.
    static bool Write(const TiledOutput& output, std::ostream& out);

    // Whether a value that a TMX file wrote as text is a JSON number, boolean or string there.
    static TiledValueKind KindOf(const TiledElement& element, const TiledAttribute& attribute);
};
