#pragma once

#include <optional>
#include <string>

#include "Tileset.h"

// A tileset a map names by its file (.tsx, or .tsj/.json), read for what the map model needs:
// its image, whose path it gives as seen from the map's folder, and how the image is cut.
class ExternalTileset {
public:
    // mapFolder: where the map lies; source: the tileset's path as the map writes it. Nothing
    // when the file cannot be read or holds no tileset.
    static std::optional<Tileset> Read(const std::string& mapFolder, const std::string& source,
                                       uint32_t firstGid);
};
