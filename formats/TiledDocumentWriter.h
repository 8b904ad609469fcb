#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "MapFormat.h"
#include "MapModel.h"
#include "MovedPaths.h"
#include "TiledDocument.h"
#include "TiledOutput.h"

// Writes a Tiled document back with the model's layers and tilesets, and tells what a format
// would not keep of it.
class TiledDocumentWriter {
public:
    static std::vector<std::string> Losses(const TiledDocument& document, TiledFileFormat format);
    static bool Write(const TiledDocument& document, const MapModel& model, TiledFileFormat format,
                      std::ostream& out, FormatError& error,
                      const MovedPaths& moved = MovedPaths());
    // The elements and cells to write, brought up to date with the model.
    static TiledOutput Output(const TiledDocument& document, const MapModel& model);
};
